/*
 * Tests the hi-score list: how RankPlayers picks, orders and formats the players of one game, and
 * how TTopScores lays the result out as a table. ListOf turns rows of names and records into a
 * player list by encoding a stat block for each and loading the bytes. RankPlayers gives bare
 * values, and TTopScores adds the marks and the decimal sign when drawing. Field is the shared
 * sample, and its order matters because ties are settled by it.
 */
#include "records/TopScores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Records {
namespace {

constexpr int Game = 108;
// Best times are fractions of a day, so a minute is 1/1440.
constexpr double Minute = 1.0 / 1440;

struct TPlayerRow {
  std::string Name;
  TStatRecord Record;  // of Game; every other record is empty
};

// Takes plain ints to keep the tables short; counts above 65535 would be cut to 16 bits.
TStatRecord Rec(int won, int lost, int totalScore, double bestTime) {
  TStatRecord r;
  r.Won = static_cast<std::uint16_t>(won);
  r.Lost = static_cast<std::uint16_t>(lost);
  r.TotalScore = totalScore;
  r.BestTime = bestTime;
  return r;
}

// The players in list order, as loaded from the settings and "players.dat".
TPlayerList ListOf(const std::vector<TPlayerRow>& rows) {
  Appearance::TSettings settings;
  // The count has to match the names pushed below and the blocks in dat.
  settings.Players = static_cast<int>(rows.size());
  std::vector<std::uint8_t> dat;
  for (const TPlayerRow& s : rows) {
    settings.PlayerNames.push_back(s.Name);
    TStatBlock block;
    block.Records[Game] = s.Record;
    // The blocks are laid end to end in list order, and only that position ties a block to its
    // name.
    const auto bytes = block.Encode();
    dat.insert(dat.end(), bytes.begin(), bytes.end());
  }
  TPlayerList list;
  list.Load(settings, dat);
  return list;
}

std::vector<std::string> Names(const std::vector<TTopScore>& ranked) {
  std::vector<std::string> out;
  for (const TTopScore& s : ranked) out.push_back(s.Name);
  return out;
}

std::vector<std::string> Values(const std::vector<TTopScore>& ranked) {
  std::vector<std::string> out;
  for (const TTopScore& s : ranked) out.push_back(s.Value);
  return out;
}

// Ties in every criterion: Ann and Cy share a best time, a total and an average; Eve and
// Fay a ratio. Bob has played but never won; Dee has a stray best time and no game.
const std::vector<TPlayerRow> Field = {
    {"Ann", Rec(3, 1, 400, 5 * Minute)}, {"Bob", Rec(0, 4, -200, 0)},         {"Cy", Rec(1, 3, 400, 5 * Minute)},
    {"Dee", Rec(0, 0, 0, 2 * Minute)},   {"Eve", Rec(2, 2, 100, 3 * Minute)}, {"Fay", Rec(1, 1, 0, 10 * Minute)},
};

// Best time needs a win, so Bob is absent there, yet he ranks last in the others, with an average
// of -200 / 4 = -50. Dee has no game and appears nowhere, despite the stray time. Ann's ratio is 3
// of 4, or 75.0. Ann comes before Cy at 400 and Eve before Fay at 50.0 because they do so in the
// list.
TEST(TopScores, EachCriterionRanksThePlayersWhoPlayedBestFirstAndTiesInListOrder) {
  const TPlayerList players = ListOf(Field);
  const struct {
    TTopScoreCriterion By;
    std::vector<std::string> Names, Values;
  } cases[] = {
      {TTopScoreCriterion::BestTime,
       {"Eve", "Ann", "Cy", "Fay"},
       {"00:03:00  ", "00:05:00  ", "00:05:00  ", "00:10:00  "}},
      {TTopScoreCriterion::TotalScore, {"Ann", "Cy", "Eve", "Fay", "Bob"}, {"400", "400", "100", "0", "-200"}},
      {TTopScoreCriterion::AverageScore,
       {"Ann", "Cy", "Eve", "Fay", "Bob"},
       {"100.00", "100.00", "25.00", "0.00", "-50.00"}},
      {TTopScoreCriterion::Ratio, {"Ann", "Eve", "Fay", "Cy", "Bob"}, {"75.0", "50.0", "50.0", "25.0", "0.0"}},
  };
  for (const auto& c : cases) {
    const auto ranked = RankPlayers(players, Game, c.By);
    EXPECT_EQ(Names(ranked), c.Names) << static_cast<int>(c.By);
    EXPECT_EQ(Values(ranked), c.Values) << static_cast<int>(c.By);
  }
  // Player is the position in the player list counted from 0, not the rank, so a ranked row can be
  // traced back to its player.
  EXPECT_EQ(RankPlayers(players, Game, TTopScoreCriterion::TotalScore)[1].Player, 2) << "Cy is entry 2 of the list";
}

TEST(TopScores, AGameNobodyPlayedRanksNobody) {
  const TPlayerList players = ListOf(Field);
  // Game + 1 is a valid record with nothing played, while -1 and StatRecordCount lie just outside
  // the records and must not be used as an index.
  for (int by = 0; by < TopScoreCriterionCount; ++by) {
    EXPECT_TRUE(RankPlayers(players, Game + 1, static_cast<TTopScoreCriterion>(by)).empty());
    EXPECT_TRUE(RankPlayers(players, -1, static_cast<TTopScoreCriterion>(by)).empty());
    EXPECT_TRUE(RankPlayers(players, StatRecordCount, static_cast<TTopScoreCriterion>(by)).empty());
  }
}

TEST(TopScores, OnlyTheBestTenAreShown) {
  std::vector<TPlayerRow> twelve;
  // P1 has 10 points and 1 minute, P12 has 120 points and 12 minutes. The two criteria therefore
  // order the players in opposite ways and leave out opposite ends.
  for (int i = 1; i <= 12; ++i) twelve.push_back({"P" + std::to_string(i), Rec(1, 0, i * 10, i * Minute)});
  const TPlayerList players = ListOf(twelve);
  const auto byTotal = RankPlayers(players, Game, TTopScoreCriterion::TotalScore);
  ASSERT_EQ(byTotal.size(), 10u);
  EXPECT_EQ(byTotal.front().Name, "P12");
  EXPECT_EQ(byTotal.back().Name, "P3") << "the two lowest totals are left out";
  const auto byTime = RankPlayers(players, Game, TTopScoreCriterion::BestTime);
  ASSERT_EQ(byTime.size(), 10u);
  EXPECT_EQ(byTime.front().Name, "P1");
  EXPECT_EQ(byTime.back().Name, "P10");
}

TEST(TopScores, AWinOfADayOrMoreRanksBelowQuickerOnesThoughItsClockTextWraps) {
  // One day and 60 minutes is 25 hours. The text drops the full day and shows 01:00:00, while the
  // ranking goes by the stored number.
  const TPlayerList players = ListOf({{"Slow", Rec(1, 0, 0, 1 + 60 * Minute)}, {"Quick", Rec(1, 0, 0, 5 * Minute)}});
  const auto ranked = RankPlayers(players, Game, TTopScoreCriterion::BestTime);
  EXPECT_EQ(Names(ranked), (std::vector<std::string>{"Quick", "Slow"}));
  EXPECT_EQ(Values(ranked), (std::vector<std::string>{"00:05:00  ", "01:00:00  "}));
}

TEST(TopScores, TheTableHasItsHeaderRowRanksAndMarksAndFollowsGameAndCriterion) {
  const TPlayerList players = ListOf(Field);
  TTopScores table(players, Game, ',');
  EXPECT_EQ(table.Criterion(), TTopScoreCriterion::BestTime) << "opens by best time";
  // The header is row 0, so four ranked players make five rows and row 5 is already past the end.
  EXPECT_EQ(table.RowCount(), 5);
  EXPECT_EQ(table.CellText(0, 0), "");
  EXPECT_EQ(table.CellText(0, 1), "Player");
  EXPECT_EQ(table.CellText(0, 2), "Best Time");
  EXPECT_EQ(table.DrawnText(1, 0), "1");
  EXPECT_EQ(table.DrawnText(4, 0), "4");
  EXPECT_EQ(table.DrawnText(1, 1), "Eve");
  EXPECT_EQ(table.DrawnText(1, 2), "00:03:00  ") << "times carry no mark";
  EXPECT_EQ(table.DrawnText(5, 1), "") << "below the table";

  const struct {
    TTopScoreCriterion By;
    std::string Title, First, Last;
  } marks[] = {
      {TTopScoreCriterion::TotalScore, "Total Score", "$400", "$-200"},
      {TTopScoreCriterion::AverageScore, "Average Score", "$100,00", "$-50,00"},
      {TTopScoreCriterion::Ratio, "W/L Ratio", "75,0%", "0,0%"},
  };
  // One table is switched through the criteria, so its rows must be worked out anew: best time
  // ranked four players, these rank five with Bob. The dollar sign goes before the minus and the
  // percent sign after the number, and the comma given to the constructor replaces the decimal
  // point.
  for (const auto& m : marks) {
    table.SetCriterion(m.By);
    EXPECT_EQ(table.CellText(0, 2), m.Title);
    EXPECT_EQ(table.RowCount(), 6) << m.Title;
    EXPECT_EQ(table.DrawnText(1, 2), m.First) << m.Title;
    EXPECT_EQ(table.DrawnText(5, 2), m.Last) << m.Title;
    EXPECT_EQ(table.DrawnText(0, 2), m.Title) << "the header is not marked";
  }

  // Changing the game keeps the criterion, so the header still shows the one set by the last pass
  // of the loop.
  table.SetGame(Game + 1);
  EXPECT_EQ(table.RowCount(), 1) << "only the header row";
  EXPECT_EQ(table.CellText(0, 2), "W/L Ratio");
  EXPECT_EQ(HiScoresCaption("Klondike"), "Hi-Scores for game 'Klondike'");
}

}  // namespace
}  // namespace Records
