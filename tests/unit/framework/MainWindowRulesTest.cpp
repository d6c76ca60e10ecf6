// What the main window's face asks of TMain_F when the player uses the window itself:
// commands and input while paused or busy, help pages, the middle button, minimising and
// restoring, and where the window's geometry is kept.

#include <gtest/gtest.h>

#include <optional>

#include "framework/Main_F.h"
#include "unit/framework/MainFixture.h"

using Framework::TCommandNow;
using Framework::TWindowGeometry;

namespace {

constexpr int Klondike = 108;

// Stands in for the window: it reports the geometry a test puts into Window, and none until then.
struct TWindowFace : Framework::IMainFace {
  std::optional<TWindowGeometry> Window;
  std::optional<TWindowGeometry> WindowGeometry() const override { return Window; }
};

struct MainWindowRulesTest : TMainFixture {
  TWindowFace Face;

  void SetUp() override {
    // Set before FormCreate so that the form has its face from the start.
    Main.Face = &Face;
    Main.FormCreate();
  }

  // Klondike dealt and its first move made: a game in progress that can be paused.
  void PlayKlondike() {
    // The stored number 99 gives the same layout on each run. The stock click then takes cards off
    // the 24, which is how later checks can tell whether an undo or a new deal has happened.
    Main.Game = Klondike;
    Main.UseStoredNumber = 1;
    Main.GameNumber = 99;
    Main.Deal_MIClick();
    Main.Stock->Click();
    ASSERT_EQ(Main.Board1->GameStarted(), 1);
    ASSERT_LT(Main.Stock->CardsCount(), 24);
    InStock = Main.Stock->CardsCount();
  }
  // The baseline for "nothing happened": a deal or an undo would bring the stock back to 24.
  int InStock = 0;  // after the first move
  const Appearance::TGameOption& Options(int game) const {
    return Main.Settings.GameOptions[static_cast<std::size_t>(game)];
  }
};

// The first CommandNow for a name ends the pause and answers Resumed, and the second finds the
// game running and answers Run. CommandNow decides but does not carry out the command: the stock
// is unchanged although Run was answered for Undo1 and Deal_MI. Exit1 is let through with the game
// still paused.
TEST_F(MainWindowRulesTest, WhilePausedEveryCommandButExitOnlyResumes) {
  PlayKlondike();
  for (const char* name : {"Deal_MI", "Game_MI", "SelectShuffle1", "OpenGame1", "SaveAs1", "Statistics1", "Undo1",
                           "Deck1", "Contents1", "About1", "WebHome1"}) {
    Main.Pause1Click();
    ASSERT_TRUE(Main.Paused);
    EXPECT_EQ(Main.CommandNow(name), TCommandNow::Resumed) << name;
    EXPECT_FALSE(Main.Paused) << name;
    EXPECT_EQ(Main.CommandNow(name), TCommandNow::Run) << name;
  }
  EXPECT_EQ(Main.Stock->CardsCount(), InStock) << "no command ran while paused";
  Main.Pause1Click();
  EXPECT_EQ(Main.CommandNow("Exit1"), TCommandNow::Run);
  EXPECT_TRUE(Main.Paused);
}

TEST_F(MainWindowRulesTest, WhileTheTableIsBusyCommandsAndInputDoNothing) {
  PlayKlondike();
  Main.Pause1Click();
  // Set by hand on a paused game, so that each call below has a pause it could end. Busy outranks
  // even Exit1, which a mere pause lets through.
  Main.Board1->Busy = true;
  EXPECT_EQ(Main.CommandNow("Deal_MI"), TCommandNow::Nothing);
  EXPECT_EQ(Main.CommandNow("Exit1"), TCommandNow::Nothing);
  // True tells the caller to drop the input. It is returned here without a resume, so it must not
  // be read as "the game was resumed".
  EXPECT_TRUE(Main.ResumeOnInput()) << "the input is swallowed";
  Main.MenuOpened("Game1");
  Main.MiddleButtonUp();
  EXPECT_FALSE(Main.Restored());
  EXPECT_TRUE(Main.Paused);
  Main.Board1->Busy = false;
  EXPECT_EQ(Main.Stock->CardsCount(), InStock);
}

TEST_F(MainWindowRulesTest, KeysClicksAndTheGameAndPlayMenusResumeAPausedGame) {
  PlayKlondike();
  EXPECT_FALSE(Main.ResumeOnInput()) << "not paused: the input goes on";
  Main.Pause1Click();
  EXPECT_TRUE(Main.ResumeOnInput());
  EXPECT_FALSE(Main.Paused);
  for (const char* menu : {"Game1", "Play1"}) {
    Main.Pause1Click();
    // Opening these two menus ends the pause before an item is picked, while the Help menu leaves
    // the game paused.
    Main.MenuOpened(menu);
    EXPECT_FALSE(Main.Paused) << menu;
  }
  Main.Pause1Click();
  Main.MenuOpened("Help1");
  EXPECT_TRUE(Main.Paused);
}

// A game's page is 100 plus its index, so 108 gives 208. Items that open no help page give no
// value, which differs from 0, the contents.
TEST_F(MainWindowRulesTest, EachHelpItemOpensItsPage) {
  Main.Game = Klondike;
  const struct {
    const char* Item;
    std::optional<int> Context;
  } cases[] = {{"Contents1", 0},   {"GameHelp1", 100 + Klondike}, {"QuickStart1", 22},
               {"HowTo1", 402},    {"About1", std::nullopt},      {"Deal_MI", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Main.HelpContext(c.Item), c.Context) << c.Item;
  Main.Game = 1000;  // never a game index: the first game's page
  EXPECT_EQ(Main.HelpContext("GameHelp1"), 100);
}

TEST_F(MainWindowRulesTest, TheMiddleButtonUndoesAsTheUndoOptionAllows) {
  PlayKlondike();
  Main.UndoOption = 0;
  Main.MiddleButtonUp();
  EXPECT_EQ(Main.Stock->CardsCount(), InStock) << "undo option 0 allows no undo";
  Main.UndoOption = 2;
  // One press on a paused game does both things: it resumes and then takes back the stock move,
  // which brings the pile to 24.
  Main.Pause1Click();
  Main.MiddleButtonUp();
  EXPECT_FALSE(Main.Paused);
  EXPECT_EQ(Main.Stock->CardsCount(), 24);
  Main.MiddleButtonUp();
  EXPECT_EQ(Main.Stock->CardsCount(), 24) << "nothing left to undo";
}

// Both calls return whether they changed the pause: Minimised is true when it paused the game,
// Restored when it resumed one. A repeated call therefore returns false and leaves the state
// alone.
TEST_F(MainWindowRulesTest, MinimisingPausesOnceAndRestoringResumes) {
  Main.Game = Klondike;
  Main.Deal_MIClick();
  EXPECT_FALSE(Main.Minimised()) << "before the first move there is nothing to pause";
  EXPECT_FALSE(Main.Paused);
  Main.Stock->Click();
  EXPECT_TRUE(Main.Minimised());
  EXPECT_TRUE(Main.Paused);
  // Minimising reaches the core twice (the command and the window-state change): the
  // second must not resume the game.
  EXPECT_FALSE(Main.Minimised());
  EXPECT_TRUE(Main.Paused);
  EXPECT_TRUE(Main.Restored());
  EXPECT_FALSE(Main.Paused);
  EXPECT_FALSE(Main.Restored());
}

TEST_F(MainWindowRulesTest, TheGameBeingLeftKeepsTheWindowUnlessItIsMaximised) {
  Main.Game = Klondike;
  Main.ApplyGameSettings();
  Face.Window = TWindowGeometry{.Left = 40, .Top = 30, .ClientWidth = 900, .ClientHeight = 650};
  // Leaving a game stores the face's geometry in that game's options before the place of the new
  // game is taken over. Game 108 keeps 40, 30 and 900 by 650, and the window moves to where game 6
  // has its own.
  Main.ChooseGame(6);
  EXPECT_EQ(Options(Klondike).Left, 40);
  EXPECT_EQ(Options(Klondike).Top, 30);
  EXPECT_EQ(Options(Klondike).Width, 900);
  EXPECT_EQ(Options(Klondike).Height, 650);
  EXPECT_EQ(Main.WindowLeft, Options(6).Left) << "the new game takes its own place";

  // A copy, since Options returns a reference into the settings that ChooseGame may write to.
  const Appearance::TGameOption before = Options(6);
  // A maximised window says nothing about the size the player chose, so 1920 by 1000 must not
  // reach the options of game 6. The state is kept apart, as one flag for the whole program.
  Face.Window = TWindowGeometry{.Left = 0, .Top = 0, .ClientWidth = 1920, .ClientHeight = 1000, .Maximised = true};
  Main.ChooseGame(Klondike);
  EXPECT_EQ(Options(6).Left, before.Left);
  EXPECT_EQ(Options(6).Width, before.Width);
  EXPECT_TRUE(Main.Settings.Maximised) << "the next start opens maximised";

  Face.Window = TWindowGeometry{.Left = 70, .Top = 60, .ClientWidth = 800, .ClientHeight = 600};
  // Closing stores the geometry for the current game as a change of game does, and clears the
  // maximised flag again.
  Main.FormClose();
  EXPECT_EQ(Options(Klondike).Left, 70);
  EXPECT_EQ(Options(Klondike).Height, 600);
  EXPECT_FALSE(Main.Settings.Maximised);
}

}  // namespace
