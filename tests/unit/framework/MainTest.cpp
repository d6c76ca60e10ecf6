/*
 * Drives a real main form over a fake platform, clock and settings store, and checks what a player
 * would see: menu items, captions, status panels, card piles and player records. A test usually
 * picks game 108, deals through Deal_MIClick and clicks the stock as its first move, because a
 * game counts as started, and so can be paused or lost, from that move on. The clock is set by
 * hand before a step that reads it. The tests at the end need no form and check the free functions
 * for panel widths, shuffle numbers, the shuffle history and the clock seed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/Main_F.h"
#include "games/Catalogue.h"
#include "support/TableBuilder.h"
#include "unit/framework/MainFixture.h"

using namespace Cardscmp;
using Framework::TMain_F;

namespace {

struct MainTest : TMainFixture {
  void SetUp() override { Main.FormCreate(); }
  // The result of FindItem is used unchecked, so the name must be that of an item in the main
  // menu.
  bool Enabled(const std::string& item) const { return Framework::FindItem(Main.MainMenu, item)->Enabled; }
  // Joins the descriptions of the decks in the order Decks() gives them, so two deals can be
  // compared as plain strings.
  std::string Layout() const {
    std::string out;
    for (const TDeck* d : Main.Decks()) out += Fakes::TTable::Describe(d) + "|";
    return out;
  }
};

TEST_F(MainTest, FirstStartShowsGameOneOnAnEmptyTable) {
  EXPECT_EQ(Main.Game, 1);
  EXPECT_EQ(Main.Caption, "Topsy-Turvy Queens");
  EXPECT_EQ(Main.ClientWidth, 779);
  EXPECT_EQ(Main.ClientHeight, 568);
  EXPECT_EQ(Main.WindowLeft, 10);
  EXPECT_EQ(Main.WindowTop, 8);
  EXPECT_TRUE(Main.StatusBarVisible);
  EXPECT_TRUE(Main.Decks().empty());
  EXPECT_TRUE(Enabled("Deal_MI"));
  EXPECT_FALSE(Enabled("Replay1"));
  EXPECT_FALSE(Enabled("Pause1"));
  EXPECT_FALSE(Enabled("SaveAs1"));
  EXPECT_FALSE(Framework::FindItem(Main.MainMenu, "AddtoFavorites1")->Visible);
}

// The time is 3:25:07.5, so the number is the millisecond of the day: 205 minutes make 12300
// seconds, 7 more make 12307, and with the half second the number is 12307500. The rest checks
// that a finished deal leaves the table idle, recording, with an empty history and its rule timer
// running.
TEST_F(MainTest, ARandomDealTakesItsNumberFromTheUtcClock) {
  Main.Game = 108;
  Main.ApplyGameSettings();
  Fake.Clock.Utc = 46377.0 + (3 * 3600 + 25 * 60 + 7.5) / 86400.0;
  Main.Deal_MIClick();
  EXPECT_EQ(Main.GameNumber, ((3 * 60 + 25) * 60 + 7) * 1000 + 500);
  EXPECT_EQ(Main.Caption, "Klondike [#" + std::to_string(Main.GameNumber) + "]");
  ASSERT_FALSE(Main.ShuffleHistory.empty());
  EXPECT_EQ(Main.ShuffleHistory.front(), std::to_string(Main.GameNumber));
  EXPECT_TRUE(Main.Board1->RuleTimer().Enabled());
  EXPECT_TRUE(Enabled("Replay1"));
  EXPECT_FALSE(Main.Board1->Busy);
  EXPECT_TRUE(Main.Board1->Recording);
  EXPECT_TRUE(Main.Board1->History.empty());
  EXPECT_EQ(Main.Lists.RecentGames().front(), 108);
}

TEST_F(MainTest, RestartDealsTheSameLayoutAndCountsTheAbandonedGame) {
  Main.Game = 108;
  Main.GameNumber = 4711;
  // Makes the next deal use GameNumber instead of drawing one from the clock. The deal sets it
  // back to 0, so a test that wants a fixed layout again must set it again.
  Main.UseStoredNumber = 1;
  Main.Deal_MIClick();
  EXPECT_EQ(Main.UseStoredNumber, 0);
  const std::string dealt = Layout();
  // A loss is counted for a started game, so this move is what makes the following restart cost
  // one. The second restart finds a fresh deal without a move and leaves Lost at 1.
  Main.Stock->Click();
  EXPECT_TRUE(Enabled("Pause1")) << "the first move starts the game";
  Main.Replay1Click();
  EXPECT_EQ(Layout(), dealt);
  EXPECT_EQ(Main.Players.ActiveBlock().Records[108].Lost, 1);
  EXPECT_EQ(Main.Players.ActiveBlock().Records[108].TotalScore, -42);
  Main.Replay1Click();
  EXPECT_EQ(Main.Players.ActiveBlock().Records[108].Lost, 1) << "an untouched deal is not a loss";
}

TEST_F(MainTest, AGameWithoutItsSetupSaysSoAndDealsNothing) {
  // Looks for the first game without a setup. The range test stands first so that HasSetup is not
  // asked about GameCount itself, which is one past the last game.
  int game = 0;
  while (game < Games::GameCount && Games::TGameRules::HasSetup(game)) ++game;
  if (game == Games::GameCount) GTEST_SKIP() << "every game is built";
  Main.Game = game;
  Main.Deal_MIClick();
  EXPECT_TRUE(Main.Decks().empty());
  EXPECT_NE(Main.Notice.find(Games::GameInfo(game).Name), std::string::npos);
  EXPECT_FALSE(Main.Board1->Busy);
}

TEST_F(MainTest, UndoPolicyDecidesTheMenu) {
  Main.Game = 108;
  Main.UseStoredNumber = 1;
  Main.GameNumber = 99;
  Main.Deal_MIClick();
  // Gives the history one move to undo. Redo stays disabled in all three cases since nothing has
  // been undone yet.
  Main.Stock->Click();
  const struct {
    int Option;
    bool Undo, Redo;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, false}};
  for (const auto& c : cases) {
    Main.UndoOption = c.Option;
    Main.MenuRefresh();
    EXPECT_EQ(Enabled("Undo1"), c.Undo) << c.Option;
    EXPECT_EQ(Enabled("Redo1"), c.Redo) << c.Option;
  }
  // The loop has left UndoOption at 2, so undo is allowed here. The stock returns to the 24 cards
  // it has after a deal: 52 less the 28 of the tableau.
  Main.NewUndo1Click();
  EXPECT_EQ(Main.Stock->CardsCount(), 24);
  EXPECT_FALSE(Main.Board1->RuleTimer().Enabled()) << "undo leaves the timer stopped";
  EXPECT_TRUE(Enabled("Redo1"));
  // Option 0 blocks redo as well, although there is an undone move to repeat: the stock keeps its
  // 24 cards.
  Main.UndoOption = 0;
  Main.MenuRefresh();
  Main.NewRedo1Click();
  EXPECT_EQ(Main.Stock->CardsCount(), 24);
}

TEST_F(MainTest, PauseHidesTheTableAndResumeDoesNotCountThePause) {
  Main.Game = 108;
  Main.Deal_MIClick();
  // The fake clock counts in days. The game starts at 100.0 and is resumed at 100.5, so StartTime
  // moves forward by the half day of the pause and the elapsed time is still zero.
  Fake.Clock.Time = 100.0;
  Main.Stock->Click();
  EXPECT_EQ(Main.Board1->StartTime, 100.0);
  Main.Pause1Click();
  EXPECT_TRUE(Main.Paused);
  EXPECT_EQ(Main.StatusTexts()[4], "Paused ");
  for (const TDeck* d : Main.Decks()) EXPECT_FALSE(d->Visible());
  Fake.Clock.Time = 100.5;
  EXPECT_TRUE(Main.Command("Deal_MI")) << "a command while paused only resumes";
  EXPECT_FALSE(Main.Paused);
  EXPECT_EQ(Main.Board1->StartTime, 100.5);
  EXPECT_TRUE(Main.Tableau[7]->TopCard()->Visible());
  EXPECT_FALSE(Main.Stock->CardAt(2)->Visible()) << "a squared pile shows only its top";
  EXPECT_TRUE(Main.Tableau[7]->CardAt(3)->Visible());
}

TEST_F(MainTest, StatusPanelsFollowTheTable) {
  Main.Game = 108;
  Main.UseStoredNumber = 1;
  Main.Deal_MIClick();
  auto t = Main.StatusTexts();
  EXPECT_EQ(t[0], "Player: Default");
  EXPECT_EQ(t[1], "Redeals: 2");
  EXPECT_EQ(t[2], "Score: $-42");
  EXPECT_EQ(t[3], "");
  EXPECT_EQ(t[4], "0:00:00  ");
  Fake.Clock.Time = 10.0;
  Main.Stock->Click();
  // Times are fractions of a day, so 3725 seconds after the first move must read as 1 hour, 2
  // minutes and 5 seconds.
  Fake.Clock.Time = 10.0 + (3600 + 2 * 60 + 5) / 86400.0;
  EXPECT_EQ(Main.ClockText(), "1:02:05  ");
}

TEST_F(MainTest, ClosingWritesSettingsAndLists) {
  Main.Game = 108;
  Main.Deal_MIClick();
  // Without this move the deal would be untouched, and closing would have no abandoned game to
  // count as lost.
  Main.Stock->Click();
  Main.FormClose();
  EXPECT_EQ(Main.Players.ActiveBlock().Records[108].Lost, 1);
  EXPECT_EQ(Store.ReadString("Cards", "Game"), "108");
  EXPECT_EQ(Store.ReadString("Players", "U1"), "Default");
  EXPECT_TRUE(std::filesystem::exists(Dir / "custom.dat"));
  // The exact size pins the format of the file: a record that grows or shrinks shows up here.
  EXPECT_EQ(std::filesystem::file_size(Dir / "players.dat"), 4824u);
  EXPECT_TRUE(Store.ReadBinary("", "Game_Options").has_value());
}

TEST(StatusPanels, WidthsFollowTheirTextsAndPanelThreeTakesTheRest) {
  // Ten units a character make the sums easy to follow: "Player: Ann" has 11 characters, so 110
  // and a margin of 20 give 130. Panel three gets what is left of the window, 779 - 130 - 130 - 10
  // = 509. In the second call the other panels need more than the 100 available, and the rest
  // stops at 0.
  const auto width = [](const std::string& t) { return static_cast<int>(t.size()) * 10; };
  const auto w = Framework::StatusPanelWidths({"Player: Ann", "", "", "", "0:00:00  "}, width, 779);
  EXPECT_EQ(w[0], 130);
  EXPECT_EQ(w[1], 0) << "no redeals: no panel";
  EXPECT_EQ(w[2], 0) << "no score: no panel";
  EXPECT_EQ(w[4], 130);
  EXPECT_EQ(w[3], 779 - 130 - 130 - 10);
  const auto s = Framework::StatusPanelWidths({"P", "Redeals: 2", "Score: $-42", "", ""}, width, 100);
  EXPECT_EQ(s[1], 120);
  EXPECT_EQ(s[2], 130) << "wide enough for three digits whatever the score";
  EXPECT_EQ(s[3], 0) << "never negative";
}

// The upper bound is the largest signed 32-bit value, so 2147483648 is one too many. Leading zeros
// are accepted, while a sign, a trailing letter or an empty text gives no value.
TEST(ShuffleNumber, AcceptsOneTo2147483647) {
  const struct {
    const char* Text;
    std::optional<std::int32_t> Value;
  } cases[] = {{"1", 1},          {"2147483647", 2147483647}, {"0", std::nullopt},
               {"", std::nullopt}, {"2147483648", std::nullopt}, {"12a", std::nullopt},
               {"-5", std::nullopt}, {"007", 7}};
  for (const auto& c : cases) EXPECT_EQ(Framework::ParseShuffleNumber(c.Text), c.Value) << c.Text;
}

TEST(ShuffleHistory, NewestFirstTenAtMostNoDuplicates) {
  std::vector<std::string> h;
  // Eleven entries go in and the oldest, "1", drops out, leaving 11 down to 2. Pushing "5"
  // afterwards moves the entry already there to the front.
  for (int i = 1; i <= 11; ++i) Framework::PushHistory(h, std::to_string(i));
  ASSERT_EQ(h.size(), 10u);
  EXPECT_EQ(h.front(), "11");
  EXPECT_EQ(h.back(), "2");
  Framework::PushHistory(h, "5");
  EXPECT_EQ(h.front(), "5");
  EXPECT_EQ(h.size(), 10u);
}

TEST(ClockSeed, IsTheMillisecondOfTheUtcDay) {
  EXPECT_EQ(Framework::ClockSeed(46377.0), 0u);
  EXPECT_EQ(Framework::ClockSeed(46377.5), 43200000u);
  // The last millisecond of the day. A double cannot hold this fraction exactly, so the case also
  // checks that the tiny error does not tip the result to a neighbouring millisecond.
  EXPECT_EQ(Framework::ClockSeed(46377.0 + 86399.999 / 86400.0), 86399999u);
}

}  // namespace
