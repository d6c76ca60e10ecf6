/*
 * Tests the chart of a player's past scores, from reading the game log to the numbers drawn.
 * LoadScoreHistory picks one player's scores of one game out of the log, ScoreSeries cuts them to
 * a limit and derives the values, their average and a moving average, and TScoreHistoryWindow
 * joins the two with the chosen player, game and limit. The first tests feed in plain score lists,
 * while those on the ScoreHistoryLog fixture write a real log in a temporary folder. The window
 * test is one sequence of changes, where later expectations rest on the state left by earlier
 * calls.
 */
#include "records/ScoreHistory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

#include "records/GameLog.h"

namespace Records {
namespace {

namespace fs = std::filesystem;
using Scores = std::vector<std::int32_t>;

// Only the heights, so that a test can compare them without spelling out the deal numbers.
std::vector<double> Ys(const TChartSeries& s) {
  std::vector<double> out;
  for (const TChartPoint& p : s.Points) out.push_back(p.Y);
  return out;
}

std::vector<double> Xs(const TChartSeries& s) {
  std::vector<double> out;
  for (const TChartPoint& p : s.Points) out.push_back(p.X);
  return out;
}

// With period 3 the third point of 10, 20, 30, 40, 50 is (10 + 20 + 30) / 3 = 20 and the fourth is
// (20 + 30 + 40) / 3 = 30, as the 10 has dropped out. The last row adds up INT_MAX twice, so the
// sum has to be kept in something wider than 32 bits.
TEST(MovingAverage, AveragesThePeriodUpToEachPointAndWhatThereIsAtTheStart) {
  const struct {
    Scores In;
    int Period;
    std::vector<double> Out;
  } cases[] = {
      {{}, 2, {}},
      {{40}, 2, {40}},                          // one point: itself
      {{10, 20, 30, 40}, 2, {10, 15, 25, 35}},  // the start averages what there is
      {{10, 20, 30, 40, 50}, 3, {10, 15, 20, 30, 40}},
      {{-5, 5, -5, 5}, 2, {-5, 0, 0, 0}},
      {{7, 8}, 10, {7, 7.5}},  // a period longer than the series
      {{INT_MAX, INT_MAX, INT_MIN}, 3, {INT_MAX, INT_MAX, (2.0 * INT_MAX + INT_MIN) / 3}},
  };
  for (const auto& c : cases) {
    const auto got = MovingAverage(c.In, c.Period);
    // The sizes have to match before the loop indexes both lists.
    ASSERT_EQ(got.size(), c.Out.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.Out[i]) << i;
  }
}

TEST(ScoreSeries, ThePeriodGrowsWithTheDealsShown) {
  // The rows fit deals / 12 + 2 in whole numbers: 35 gives 2 + 2 = 4, 36 gives 3 + 2 = 5 and 20000
  // gives 1666 + 2 = 1668.
  const struct { int Deals, Period; } cases[] = {{0, 2}, {1, 2}, {11, 2}, {12, 3}, {35, 4}, {36, 5}, {20000, 1668}};
  for (const auto& c : cases) {
    EXPECT_EQ(MovingAveragePeriod(c.Deals), c.Period) << c.Deals;
    EXPECT_EQ(ScoreSeries(Scores(static_cast<std::size_t>(c.Deals), 1), NoScoreLimit).Period, c.Period) << c.Deals;
  }
}

// Sums of 25 and -25 over two deals give 12 and -12, so the fraction is dropped on both sides of
// zero rather than rounded down.
TEST(ScoreSeries, TheAverageIsAWholeNumberTowardsZeroDrawnFromFirstToLastDeal) {
  const struct {
    Scores In;
    std::int64_t Average;
  } cases[] = {{{10, 15}, 12}, {{-10, -15}, -12}, {{5}, 5}, {{INT_MAX, INT_MAX}, INT_MAX}, {{1, 1, 2}, 1}};
  for (const auto& c : cases) {
    const TScoreSeries s = ScoreSeries(c.In, NoScoreLimit);
    EXPECT_EQ(s.AverageScore, c.Average);
    const double n = static_cast<double>(c.In.size());
    const double a = static_cast<double>(c.Average);
    // The line has two points even for a single deal, where both lie at 1.
    EXPECT_EQ(s.Average.Points, (std::vector<TChartPoint>{{1, a}, {n, a}}));
  }
  // No deals must not lead to a division by zero: the series are empty but keep their names, and
  // the average is 0. The blanks at the end of the third name belong to it.
  const TScoreSeries none = ScoreSeries({}, NoScoreLimit);
  EXPECT_TRUE(none.Values.Points.empty());
  EXPECT_TRUE(none.Average.Points.empty());
  EXPECT_TRUE(none.Moving.Points.empty());
  EXPECT_EQ(none.AverageScore, 0);
  EXPECT_EQ(none.Values.Name, "Score Values");
  EXPECT_EQ(none.Average.Name, "Average Score");
  EXPECT_EQ(none.Moving.Name, "Graph of Averages   ");
}

TEST(ScoreSeries, ALimitKeepsTheMostRecentDealsNumberedFromOne) {
  Scores hundred(100);
  std::iota(hundred.begin(), hundred.end(), 1);  // deal k scored k
  const TScoreSeries last30 = ScoreSeries(hundred, 30);
  std::vector<double> xs(30), ys(30);
  std::iota(xs.begin(), xs.end(), 1);
  std::iota(ys.begin(), ys.end(), 71);
  EXPECT_EQ(Xs(last30.Values), xs);
  EXPECT_EQ(Ys(last30.Values), ys);
  // The sum of 71 to 100 is 2565, and 2565 / 30 = 85.5 becomes 85.
  EXPECT_EQ(last30.AverageScore, (71 + 100) * 30 / 2 / 30);
  // Taken from the 30 deals shown, 30 / 12 + 2 = 4; all 100 would give 10.
  EXPECT_EQ(last30.Period, 4);
  EXPECT_DOUBLE_EQ(Ys(last30.Moving).front(), 71) << "the moving average starts afresh with the deals shown";
  EXPECT_EQ(ScoreSeries(hundred, NoScoreLimit).Values.Points.size(), 100u);
  EXPECT_EQ(ScoreSeries(hundred, 100).Values.Points.size(), 100u);
  // A limit of 0 or -3 shows nothing, so neither can stand for "no limit"; NoScoreLimit has to be
  // a value apart from them.
  EXPECT_TRUE(ScoreSeries(hundred, 0).Values.Points.empty());
  EXPECT_TRUE(ScoreSeries(hundred, -3).Values.Points.empty());
}

TEST(ScoreCount, TheFieldTakesDigitsAndItsNumberIsTheLimit) {
  const struct {
    const char* Text;
    int Limit;
  } limits[] = {{"30", 30},
                {"0", 0},
                {"007", 7},
                {"", NoScoreLimit},
                {"12a", NoScoreLimit},
                {"-5", NoScoreLimit},
                {"99999", 99999},
                {"99999999999999999999", INT_MAX}};
  // Text that is empty or holds something other than digits gives no limit at all, while a number
  // too large for an int stops at INT_MAX.
  for (const auto& c : limits) EXPECT_EQ(ScoreCountLimit(c.Text), c.Limit) << c.Text;

  for (const char32_t key : {U'0', U'5', U'9', U'\b', U'\r'}) EXPECT_TRUE(ScoreCountKeyAccepted(key));
  // The last key is a digit three of another script: only 0 to 9 are taken as digits.
  for (const char32_t key : {U'a', U' ', U'-', U'.', U'\u0663'}) EXPECT_FALSE(ScoreCountKeyAccepted(key));

  const struct {
    const char* Text;
    int Direction;
    const char* Stepped;
  } steps[] = {{"30", 1, "40"},     {"30", -1, "20"},     {"0", -1, "0"}, {"4995", 1, "5000"},
               {"9000", 1, "5000"}, {"9000", -1, "4990"}, {"", 1, "10"},  {"5", -1, "0"}};
  // A step is 10 and the result stays within 0 to 5000. The typed number is brought into that
  // range first, so 9000 steps down to 4990, not 8990. An empty field counts as 0.
  for (const auto& c : steps) EXPECT_EQ(ScoreCountStepped(c.Text, c.Direction), c.Stepped) << c.Text;
}

class ScoreHistoryLog : public testing::Test {
 protected:
  fs::path Dir = fs::temp_directory_path() / ("kardenza-history-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
  TLogFiles Files = TLogFiles::In(Dir);

  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }

  // The name passes through LogPlayerName, so the log holds its shortened form while a test can go
  // on using the full one.
  void Log(const std::string& player, int game, std::int32_t score) {
    TLogRecord r;
    r.Player = LogPlayerName(player);
    r.Game = game;
    r.Score = score;
    ASSERT_TRUE(AddLogRecord(Files, r));
  }
  static TPlayerList Players(std::vector<std::string> names, int active) {
    Appearance::TSettings s;
    // Read before the names are moved away on the next line; afterwards the size could no longer
    // be relied on.
    s.Players = static_cast<int>(names.size());
    s.PlayerNames = std::move(names);
    s.Active_Player = active;
    TPlayerList list;
    // No statistics are passed in, since only the names and the active player matter here.
    list.Load(s, {});
    return list;
  }
};

TEST_F(ScoreHistoryLog, OnePlayersScoresOfOneGameInTheOrderPlayed) {
  const std::string longName = "Bartholomew Fitzgerald-Smythe";  // kept as 20 characters in the log
  Log("Ann", 108, 10);
  Log("Bob", 108, 99);
  Log("ann", 108, 98);  // another player: names count exactly
  Log("Ann", 32, 97);
  Log("Ann", 108, -20);
  Log(longName, 108, 5);
  Log("Ann", 108, 30);
  {
    // These bytes do not make up a whole record. Reading must leave them out and still return the
    // scores before them.
    std::ofstream tail(Files.Log, std::ios::binary | std::ios::app);
    tail << "a record cut short";
  }
  EXPECT_EQ(LoadScoreHistory(Files.Log, "Ann", 108), (Scores{10, -20, 30}));
  EXPECT_EQ(LoadScoreHistory(Files.Log, "Ann", 32), (Scores{97}));
  // Looked up by its full 29 characters, so the search has to shorten the name the same way as the
  // log does.
  EXPECT_EQ(LoadScoreHistory(Files.Log, longName, 108), (Scores{5}));
  EXPECT_TRUE(LoadScoreHistory(Files.Log, "Cy", 108).empty());
  EXPECT_TRUE(LoadScoreHistory(Dir / "none.dat", "Ann", 108).empty());
  EXPECT_TRUE(LoadScoreHistory(Dir, "Ann", 108).empty()) << "a folder is no log";
}

TEST_F(ScoreHistoryLog, TheWindowFollowsItsPlayerGameAndLimit) {
  for (int i = 1; i <= 40; ++i) Log("Bob", 108, i);
  Log("Ann", 108, 7);
  Log("Bob", 2, 50);
  const TPlayerList players = Players({"Ann", "Bob"}, 1);
  TScoreHistoryWindow w(players, Files.Log, 108);
  EXPECT_EQ(w.PlayerNames(), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(w.InitialPlayer(), 1);
  EXPECT_EQ(w.PlayerName(), "Bob");
  EXPECT_FALSE(w.ShowLast());
  EXPECT_EQ(w.CountText(), "30");
  EXPECT_EQ(w.Limit(), NoScoreLimit);
  EXPECT_EQ(w.Series().Values.Points.size(), 40u) << "every deal until the limit is switched on";

  w.SetShowLast(true);
  EXPECT_EQ(w.Series().Values.Points.size(), 30u);
  // Of 40 scores the last 30 are 11 to 40, and the first of them becomes deal 1.
  EXPECT_EQ(w.Series().Values.Points.front(), (TChartPoint{1, 11}));
  w.SetCountText("5");
  EXPECT_EQ(Ys(w.Series().Values), (std::vector<double>{36, 37, 38, 39, 40}));
  w.SetCountText("");
  EXPECT_EQ(w.Series().Values.Points.size(), 40u) << "an empty field shows up to 20000";
  w.SetCountText("0");
  EXPECT_TRUE(w.Series().Values.Points.empty());
  // The field still holds 0; switching the limit off must bring all deals back regardless.
  w.SetShowLast(false);
  EXPECT_EQ(w.Series().Values.Points.size(), 40u);

  w.GameChange(2);
  EXPECT_EQ(w.Scores(), (Scores{50}));
  // Player and game are chosen independently: the new player is shown with game 2, the one last
  // selected.
  w.PlayerChange(0);
  EXPECT_EQ(w.PlayerName(), "Ann");
  EXPECT_TRUE(w.Series().Values.Points.empty()) << "Ann never played game 2: an empty chart";
  EXPECT_TRUE(w.Series().Average.Points.empty());
  w.GameChange(108);
  EXPECT_EQ(w.Scores(), (Scores{7}));
  // Games end at 159 and this list has two players, so both numbers are out of range. The calls
  // must leave the window as it was rather than show an empty chart.
  w.GameChange(160);
  w.PlayerChange(5);
  EXPECT_EQ(w.Game(), 108) << "no such game";
  EXPECT_EQ(w.PlayerName(), "Ann") << "no such player";
}

}  // namespace
}  // namespace Records
