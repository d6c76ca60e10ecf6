/*
 * Checks how a player's stored records become sorted text cells in the statistics window, and how
 * the clearing dialog resets them. Tests write records straight into the player blocks, and log
 * records into the log file, before they open a TStatWindow or TClearStatistics on Main. The
 * window builds its rows when it opens and again on Fill, on a tab change or on a change of
 * player. Its tab passes through Main.Settings.StatState, which is read at opening and written by
 * Close.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "framework/StatisticsRules.h"
#include "records/GameLog.h"
#include "unit/framework/MainFixture.h"

using Framework::TClearStatistics;
using Framework::TStatWindow;
using namespace Framework;

namespace {

// Num / Den is rounded to Decimals places with ties going away from zero: 625 / 100 is 6.25 and
// becomes 6.3. A zero denominator gives zero, and -1 / 300 rounds to 0.00 without a minus sign.
// Once the whole part has more digits than Precision the text turns to an exponent: 99999999 has
// eight and stays, 100000000 has nine and becomes 1.0000000E+8.
TEST(StatTexts, FixedPointRoundsHalfAwayFromZeroExactly) {
  const struct {
    std::int64_t Num, Den;
    int Decimals, Precision;
    char Separator;
    const char* Text;
  } cases[] = {
      {200, 3, 1, 7, '.', "66.7"},
      {300, 3, 2, 8, '.', "100.00"},
      {-450, 2, 2, 8, '.', "-225.00"},
      {625, 100, 1, 7, '.', "6.3"},  // 6.25 is exact in binary: no banker's rounding here
      {-625, 100, 1, 7, '.', "-6.3"},
      {0, 0, 1, 7, '.', "0.0"},
      {-1, 300, 2, 8, '.', "0.00"},
      {200, 3, 1, 7, ',', "66,7"},
      {99999999, 1, 2, 8, '.', "99999999.00"},
      {100000000, 1, 2, 8, '.', "1.0000000E+8"},
      {-2147483647, 1, 2, 8, ',', "-2,1474836E+9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FixedText(c.Num, c.Den, c.Decimals, c.Precision, c.Separator), c.Text) << c.Num << "/" << c.Den;
}

// The value is a fraction of a day, and the two trailing spaces are part of the text. Rounding to
// milliseconds comes before cutting to seconds: 3599.9996 s becomes 3600.000 and shows a full
// hour, while 3599.4 s loses its fraction and shows 00:59:59.
TEST(StatTexts, TimesAreHoursMinutesSecondsOfTheDay) {
  const double second = 1.0 / 86400;
  const struct {
    double Days;
    const char* Text;
  } cases[] = {
      {247 * second, "00:04:07  "},
      {0.5, "12:00:00  "},
      {1.25, "06:00:00  "},                   // a day and more wraps round
      {3599.9996 * second, "01:00:00  "},     // milliseconds rounded first
      {3599.4 * second, "00:59:59  "},        // then the seconds cut
  };
  for (const auto& c : cases) EXPECT_EQ(DurationText(c.Days), c.Text) << c.Days;
  // Zero or less means that no time has been recorded.
  EXPECT_EQ(BestTimeText(0), "##:##:##");
  EXPECT_EQ(BestTimeText(-0.5), "##:##:##");
  EXPECT_EQ(BestTimeText(0.5), "12:00:00  ");
}

// The reverse of the cell texts. Text that is no number reads as 0 instead of failing.
TEST(StatTexts, CellTextsReadBackInTheSeparatorTheyWereWrittenIn) {
  EXPECT_DOUBLE_EQ(CellValue("66,7", ','), 66.7);
  EXPECT_DOUBLE_EQ(CellValue("-225.00"), -225);
  EXPECT_DOUBLE_EQ(CellValue("1,0000000E+8", ','), 1e8);
  EXPECT_DOUBLE_EQ(CellValue("300"), 300);
  EXPECT_DOUBLE_EQ(CellValue("Klondike"), 0);
  EXPECT_DOUBLE_EQ(CellValue(""), 0);
}

// Klondike, index 108, is the current game throughout, so it is the row the window selects and
// shows in bold.
struct StatWindow : TMainFixture {
  void SetUp() override {
    Main.FormCreate();
    Main.Game = 108;
  }
  // Player -1 stands for the active player. The result is a reference into the live block, so
  // assigning to it changes what a window reads the next time it fills.
  Records::TStatRecord& Rec(int game, int player = -1) {
    return Main.Players.Block(player).Records[static_cast<std::size_t>(game)];
  }
  // Takes the bare cell text, without the dollar and percent signs that DrawnText adds.
  static std::vector<std::string> Column(const TStatWindow& w, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < w.RowCount(); ++r) out.push_back(w.CellText(r, column));
    return out;
  }
  static std::vector<int> Games(const TStatWindow& w) {
    std::vector<int> out;
    for (int r = 0; r < w.RowCount(); ++r) out.push_back(w.RowGame(r));
    return out;
  }
  int AddPlayer(const char* name) {
    Records::TPlayerListEditor editor(Main.Players, -1);
    editor.Add(name);
    for (int i = 0; i < Main.Players.PlayerCount(); ++i)
      if (Main.Players.Name(i) == name) return i;
    return -1;
  }
};

TEST_F(StatWindow, APlayerWhoNeverPlayedSeesZerosOrOneEmptyRow) {
  TStatWindow w(Main);
  ASSERT_EQ(w.RowCount(), 160);
  for (int r = 0; r < w.RowCount(); ++r) {
    EXPECT_EQ(w.DrawnText(r, scTotal), "0");
    EXPECT_EQ(w.DrawnText(r, scRatio), "0.0%");
    EXPECT_EQ(w.DrawnText(r, scScore), "$0");
    EXPECT_EQ(w.DrawnText(r, scAverage), "$0.00");
    EXPECT_EQ(w.DrawnText(r, scBestTime), "##:##:##");
    if (r > 0) {
      // Strictly less, so the opening order has no two names that compare equal.
      EXPECT_LT(CompareListText(w.CellText(r - 1, scGame), w.CellText(r, scGame)), 0);
    }
  }
  EXPECT_FALSE(w.PublishEnabled());
  w.TabChange(StatTabFilled);
  // With nothing played the list holds one blank row whose game is -1, so row 0 exists even then.
  EXPECT_EQ(w.RowCount(), 1);
  EXPECT_EQ(w.RowGame(0), -1);
  for (int c = 0; c < StatColumnCount; ++c) EXPECT_EQ(w.DrawnText(0, c), "") << c;
  EXPECT_FALSE(w.PublishEnabled());
}

TEST_F(StatWindow, CellsShowCountsRatioScoreAverageAndTime) {
  // Two wins in three games give 66.7%, 300 over three games gives $100.00, and 247 seconds give
  // 00:04:07.
  Rec(108) = {.Lost = 1, .Won = 2, .TotalScore = 300, .BestTime = 247.0 / 86400};
  // The average follows the sign of the score: -450 over two games is -225.00.
  Rec(109) = {.Lost = 2, .Won = 0, .TotalScore = -450};
  Main.Settings.StatState = StatTabFilled;
  TStatWindow w(Main);
  ASSERT_EQ(w.RowCount(), 2);
  EXPECT_EQ(w.Tab(), StatTabFilled);
  const std::vector<std::string> klondike = {"Klondike", "3", "2", "1", "66.7%", "$300", "$100.00", "00:04:07  "};
  const std::vector<std::string> second = {"Klondike II", "2", "0", "2", "0.0%", "$-450", "$-225.00", "##:##:##"};
  for (int c = 0; c < StatColumnCount; ++c) {
    EXPECT_EQ(w.DrawnText(0, c), klondike[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(w.DrawnText(1, c), second[static_cast<std::size_t>(c)]) << c;
  }
  // The cell itself holds the plain number; the percent sign is added only in drawing.
  EXPECT_EQ(w.CellText(0, scRatio), "66.7");
  EXPECT_TRUE(w.IsBold(0)) << "the current game's row";
  EXPECT_FALSE(w.IsBold(1));
  EXPECT_TRUE(w.PublishEnabled());
  TStatWindow comma(Main, ',');
  EXPECT_EQ(comma.DrawnText(0, scAverage), "$100,00");
}

TEST_F(StatWindow, HeaderClicksSortAscendingThenDescending) {
  // Ratios 25, 50, 75 and 100 on four games whose names sort another way.
  Rec(108) = {.Lost = 3, .Won = 1};                          // Klondike 25
  Rec(109) = {.Lost = 0, .Won = 1, .BestTime = 0.25};        // Klondike II 100
  Rec(0) = {.Lost = 1, .Won = 1};                            // WindMill 50
  Rec(105) = {.Lost = 1, .Won = 3, .BestTime = 0.125};       // 75
  Main.Settings.StatState = StatTabFilled;
  TStatWindow w(Main);
  // The names in opening order, to be compared with the reversed list at the end.
  const std::string gameNames[] = {w.CellText(0, scGame), w.CellText(1, scGame), w.CellText(2, scGame),
                                   w.CellText(3, scGame)};
  EXPECT_EQ(w.SortDir(scGame), 1) << "opened sorted by game";
  // A column that has not been clicked stands at -1, and a click flips the sign, so the first
  // click sorts ascending. Game opens at 1, which is why its first click sorts descending.
  EXPECT_EQ(w.SortDir(scRatio), -1);

  w.ColumnClick(scRatio);
  EXPECT_EQ(Column(w, scRatio), (std::vector<std::string>{"25.0", "50.0", "75.0", "100.0"}));
  EXPECT_EQ(w.SortDir(scRatio), 1);
  w.ColumnClick(scRatio);
  EXPECT_EQ(Column(w, scRatio), (std::vector<std::string>{"100.0", "75.0", "50.0", "25.0"}));
  EXPECT_EQ(w.SortDir(scRatio), -1);
  // Each row stays one game's row.
  EXPECT_EQ(w.RowGame(0), 109);
  EXPECT_EQ(w.CellText(0, scGame), "Klondike II");
  // The selected game follows its row.
  EXPECT_EQ(w.SelectedName(), "Klondike");
  // Klondike has the lowest ratio, 25, and so stands last of the four rows.
  EXPECT_EQ(w.SelectedRow(), 3);

  // "Best Time" sorts as text: rows without a time first.
  w.ColumnClick(scBestTime);
  // The character # comes before the digits. The times are 0.125 and 0.25 of a day, or three and
  // six hours.
  EXPECT_EQ(Column(w, scBestTime),
            (std::vector<std::string>{"##:##:##", "##:##:##", "03:00:00  ", "06:00:00  "}));

  // Straight after filling, "Game" goes the other way round.
  w.Fill();
  w.ColumnClick(scGame);
  EXPECT_EQ(w.CellText(0, scGame), gameNames[3]);
  EXPECT_EQ(w.CellText(3, scGame), gameNames[0]);
  EXPECT_EQ(w.SortDir(scGame), -1);
}

TEST_F(StatWindow, EqualValuesKeepTheOrderOfTheirColumnList) {
  // Every count is 0: the exchange sort moves nothing, so the rows come in game index
  // order (the column's own list), not in the name order the window opened with.
  TStatWindow w(Main);
  // If the name order already began with game 0, the test could not tell the two orders apart.
  ASSERT_NE(w.RowGame(0), 0);
  w.ColumnClick(scWon);
  const auto games = Games(w);
  for (int r = 0; r < 160; ++r) EXPECT_EQ(games[static_cast<std::size_t>(r)], r);
  w.ColumnClick(scWon);
  // The second click turns the whole list round, equal values included, so the last game index
  // comes first.
  EXPECT_EQ(w.RowGame(0), 159);
}

TEST_F(StatWindow, TabsSelectionAndScrolling) {
  TStatWindow w(Main);
  const int row = w.CurrentGameRow();
  // The row must lie well below a view of 14 rows, or the first scroll check would have nothing to
  // scroll.
  ASSERT_GE(row, 20);
  EXPECT_EQ(w.SelectedRow(), row);
  // The selected row becomes the last visible one. With row 30 and 14 visible rows the top would
  // be 30 - 13 = 17, showing rows 17 to 30.
  EXPECT_EQ(w.ScrollTop(14), row - 13);
  EXPECT_EQ(w.ScrollTop(row + 1), 0) << "the last visible row itself stays";
  EXPECT_EQ(w.ScrollTop(row + 2), 0);
  w.SelectRow(5);
  const std::string name = w.CellText(5, scGame);
  EXPECT_EQ(w.SelectedName(), name);
  w.ColumnClick(scGame);
  // Reversing 160 rows sends row 5 to 159 - 5 = 154, and the selection goes along with its game.
  EXPECT_EQ(w.SelectedRow(), 159 - 5);
  EXPECT_EQ(w.CellText(159 - 5, scGame), name);

  // Written after the window was opened; the tab change below rebuilds the rows and so picks it
  // up.
  Rec(108) = {.Lost = 1};
  w.TabChange(StatTabFilled);
  EXPECT_EQ(w.RowCount(), 1);
  EXPECT_EQ(w.SelectedRow(), 0);
  EXPECT_EQ(w.SelectedName(), "Klondike");
  w.Close();
  EXPECT_EQ(Main.Settings.StatState, 1);
  w.TabChange(StatTabAll);
  // The selection is on the first row of the full list; it does not go back to the current game's
  // row, which lies at 20 or below.
  EXPECT_EQ(w.SelectedRow(), 0);
  w.Close();
  EXPECT_EQ(Main.Settings.StatState, 0);
  EXPECT_EQ(w.HiScoresCaption(), "Hi-Scores for game 'Klondike'");
}

TEST_F(StatWindow, AnotherPlayerShowsTheirBlockUnderTheirName) {
  const int zoe = AddPlayer("Zoe");
  Rec(108, zoe) = {.Lost = 0, .Won = 4, .TotalScore = 20};
  Main.Settings.StatState = StatTabFilled;
  TStatWindow w(Main);
  EXPECT_EQ(w.Player(), Main.Players.ActivePlayer());
  // The active player has no games, so the window opens on the blank row.
  EXPECT_EQ(w.RowGame(0), -1);
  w.PlayerChange(zoe);
  EXPECT_EQ(w.Caption, "Statistics for player 'Zoe'");
  EXPECT_EQ(w.PlayerName(), "Zoe");
  ASSERT_EQ(w.RowGame(0), 108);
  // A score of 20 over four games.
  EXPECT_EQ(w.DrawnText(0, scAverage), "$5.00");
  EXPECT_TRUE(w.PublishEnabled());
  EXPECT_EQ(Main.Players.ActiveName(), "Default") << "the drop-down only shows";
}

// --- Clearing -----------------------------------------------------------------------------

struct ClearStat : StatWindow {
  Records::TLogFiles Files() const { return {Main.Files.Log(), Main.Files.LogTmp()}; }
  void Log(const char* player, int game) {
    Records::TLogRecord r;
    r.Player = player;
    r.Game = game;
    // The directory has to be there before the first record is written.
    std::filesystem::create_directories(Dir);
    ASSERT_TRUE(Records::AddLogRecord(Files(), r));
  }
  // Player and game of each record in file order, so one comparison shows both what was removed
  // and that the rest kept its order.
  std::vector<std::pair<std::string, int>> Logged() const {
    std::vector<std::pair<std::string, int>> out;
    if (const auto log = Records::ReadLogFile(Main.Files.Log()))
      for (const auto& r : log->Records) out.emplace_back(r.Player, r.Game);
    return out;
  }
  // Gives both players the same three records, and the log six: Default's three, then Zoe's three.
  // The 9 in Reserved is a marker that shows whether clearing touches those bytes.
  void Fill(int zoe) {
    for (const int g : {108, 109, 0})
      for (const int p : {0, zoe}) Rec(g, p) = {.Lost = 1, .Won = 2, .TotalScore = 7, .BestTime = 0.1, .Reserved = {9}};
    for (const char* p : {"Default", "Zoe"})
      for (const int g : {108, 109, 0}) Log(p, g);
  }
};

TEST_F(ClearStat, OpensOnTheCurrentGameAndAsksBeforeClearing) {
  TClearStatistics c(Main);
  ASSERT_EQ(c.Rows().size(), 160u);
  for (std::size_t r = 1; r < c.Rows().size(); ++r)
    EXPECT_LT(CompareListText(c.Rows()[r - 1].Name, c.Rows()[r].Name), 0);
  // Only the current game's row is selected at opening.
  for (int r = 0; r < 160; ++r) EXPECT_EQ(c.IsSelected(r), c.Rows()[static_cast<std::size_t>(r)].Game == 108);
  EXPECT_EQ(c.Method, ClearSelectedGames);
  EXPECT_FALSE(c.ClearLog);
  const Records::TPlayerMessage q = c.Question();
  EXPECT_EQ(q.Text, "Are you sure you want to clear statistics for selected game(s) for player 'Default'?");
  EXPECT_EQ(q.Caption, "Clear Statistics");
  EXPECT_EQ(q.Buttons, Platform::TMsgButtons::YesNo);
  EXPECT_EQ(q.Icon, Platform::TMsgIcon::Question);
  EXPECT_TRUE(q.DefaultNo);
  c.Method = ClearAllGames;
  EXPECT_EQ(c.Question().Text, "Are you sure you want to clear all statistics for player 'Default'?");
}

TEST_F(ClearStat, NoKeepsEverythingAndTheDialogOpen) {
  const int zoe = AddPlayer("Zoe");
  Fill(zoe);
  TClearStatistics c(Main);
  c.SetSelected(c.RowOf(109), true);
  c.ClearLog = true;
  // A copy of the whole block, taken to show that refusing changes nothing in it.
  const auto before = Main.Players.ActiveBlock();
  int asked = 0;
  // The dialog asks through this callback, and its return value decides whether anything is
  // cleared.
  EXPECT_FALSE(c.OkClick([&](const Records::TPlayerMessage&) {
    ++asked;
    return Platform::mrNo;
  }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Main.Players.ActiveBlock(), before);
  EXPECT_EQ(Logged().size(), 6u);
  // The selection survives the refusal, so the player can go on from where they were.
  EXPECT_TRUE(c.IsSelected(c.RowOf(108)));
  EXPECT_TRUE(c.IsSelected(c.RowOf(109)));
}

TEST_F(ClearStat, SelectedGamesOfOnePlayerWithTheirLogRecords) {
  const int zoe = AddPlayer("Zoe");
  Fill(zoe);
  TClearStatistics c(Main);
  // The change of player comes before the question, and both its text and the clearing then go by
  // the player chosen.
  c.PlayerChange(zoe);
  EXPECT_NE(c.Question().Text.find("'Zoe'"), std::string::npos);
  c.SetSelected(c.RowOf(109), true);  // with 108, selected at opening
  c.ClearLog = true;
  EXPECT_TRUE(c.OkClick([](const Records::TPlayerMessage&) { return Platform::mrYes; }));
  for (const int g : {108, 109}) {
    EXPECT_EQ(Rec(g, zoe).Total(), 0) << g;
    EXPECT_EQ(Rec(g, zoe).TotalScore, 0);
    EXPECT_EQ(Rec(g, zoe).BestTime, 0);
    EXPECT_EQ(Rec(g, zoe).Reserved[0], 9) << "reserved bytes are kept";
  }
  EXPECT_EQ(Rec(0, zoe).Won, 2);
  EXPECT_EQ(Rec(108, 0).Won, 2) << "another player's records stay";
  // The two Zoe records for the selected games are gone; her game 0 and all of Default's records
  // remain in their old order.
  EXPECT_EQ(Logged(), (std::vector<std::pair<std::string, int>>{
                          {"Default", 108}, {"Default", 109}, {"Default", 0}, {"Zoe", 0}}));
}

TEST_F(ClearStat, AllGamesWithOrWithoutTheLog) {
  const int zoe = AddPlayer("Zoe");
  Fill(zoe);
  {
    TClearStatistics c(Main);
    c.Method = ClearAllGames;
    EXPECT_TRUE(c.OkClick([](const Records::TPlayerMessage&) { return Platform::mrYes; }));
    EXPECT_FALSE(Main.Players.ActiveBlock().AnyPlayed());
    EXPECT_EQ(Logged().size(), 6u) << "the log stays unless asked";
  }
  // A second dialog for the same player, whose statistics are already empty, so what changes now
  // is the log. Clear is called directly and asks no question.
  TClearStatistics c(Main);
  c.Method = ClearAllGames;
  c.ClearLog = true;
  c.Clear();
  EXPECT_EQ(Logged(), (std::vector<std::pair<std::string, int>>{{"Zoe", 108}, {"Zoe", 109}, {"Zoe", 0}}));
  EXPECT_TRUE(Main.Players.Block(zoe).AnyPlayed());
}

}  // namespace
