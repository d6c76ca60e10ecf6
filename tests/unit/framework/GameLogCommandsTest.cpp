/*
 * Plays deals through the main window's own commands and then reads the log file back, so writing
 * and reading are checked together. A deal counts as started with its first move; leaving it after
 * that, by a new deal, a restart, another game or closing, has to add one lost record. Playing
 * time comes from the fixture's fake clock, which stands still until a test advances it. Tests
 * that choose another game must call redeal_TM before they can move again, because choosing only
 * leaves the deal pending.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "records/GameLog.h"
#include "unit/framework/MainFixture.h"

namespace {

constexpr int Klondike = 108;
// The clock counts in days, so a minute is 1/1440.
constexpr double Minute = 1.0 / 1440;

struct GameLogCommandsTest : TMainFixture {
  void SetUp() override {
    Main.FormCreate();
    Main.Game = Klondike;
    Main.ApplyGameSettings();
  }

  // Both fields must be set before the click: the flag makes the deal use the given number.
  void Deal(std::int32_t number) {
    Main.GameNumber = number;
    Main.UseStoredNumber = 1;
    Main.Deal_MIClick();
  }
  // One move: the stock turns a card (the clock starts here).
  void Move() { Main.Stock->Click(); }
  // A log that can't be read comes back as an empty list, so emptiness alone doesn't prove that no
  // file was written.
  std::vector<Records::TLogRecord> Log() const {
    const auto contents = Records::ReadLogFile(Main.Files.Log());
    return contents ? contents->Records : std::vector<Records::TLogRecord>{};
  }
};

TEST_F(GameLogCommandsTest, AnAbandonedKlondikeDealAppendsOneRecordWithItsFields) {
  Deal(4711);
  // Taken before the move, yet exactly the expected start, since the clock hasn't been advanced in
  // between.
  const double start = Fake.Clock.Time;
  Move();
  const int moves = Main.Board1->MoveCount;
  const int score = Main.Board1->Score();
  ASSERT_GT(moves, 0);
  Fake.Clock.Time += 5 * Minute;
  Main.Deal_MIClick();  // a new deal abandons this one

  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  const Records::TLogRecord& r = log[0];
  EXPECT_EQ(r.GameNumber, 4711);
  EXPECT_EQ(r.Game, Klondike);
  EXPECT_EQ(r.Won, 0);
  EXPECT_EQ(r.Score, score);
  EXPECT_EQ(r.Moves, moves);
  EXPECT_DOUBLE_EQ(r.Started, start);
  // The tolerance is in days too: 1e-9 is less than a tenth of a millisecond.
  EXPECT_NEAR(r.Duration, 5 * Minute, 1e-9);
  EXPECT_EQ(r.Player, "Default");
  EXPECT_EQ(r.Comment, "");
  EXPECT_EQ(Main.Players.ActiveBlock().Records[Klondike].Lost, 1) << "the statistics count it too";
}

TEST_F(GameLogCommandsTest, ADealLeftBeforeItsFirstMoveIsNotLogged) {
  Deal(1);
  Main.Deal_MIClick();
  Main.ChooseGame(Klondike);
  Main.FormClose();
  EXPECT_TRUE(Log().empty());
  EXPECT_FALSE(std::filesystem::exists(Main.Files.Log()));
}

TEST_F(GameLogCommandsTest, EveryWayOfAbandoningLogsALossOnce) {
  Deal(11);
  Move();
  Main.Replay1Click();  // restart
  Move();
  Main.ChooseGame(Klondike);  // another game
  Main.redeal_TM();
  Move();
  Main.FormClose();  // closing
  const auto log = Log();
  ASSERT_EQ(log.size(), 3u);
  for (const auto& r : log) EXPECT_EQ(r.Won, 0);
  EXPECT_EQ(log[0].GameNumber, 11);
  EXPECT_EQ(log[1].GameNumber, 11) << "a restart plays the same number again";
}

TEST_F(GameLogCommandsTest, AGameWithoutScoreLogsZeroAndAPausedClockStopsTheDuration) {
  Deal(5);
  Move();
  // Set after the move, so that the record is made from the no-score marker, which has to be
  // logged as 0.
  Main.Board1->SetScore(Cardscmp::NoScore);
  Fake.Clock.Time += 2 * Minute;
  Main.Pause1Click();
  // Of the 62 minutes that pass, the record may hold only the first 2.
  Fake.Clock.Time += 60 * Minute;
  Main.FormClose();  // "&Exit" is the one command a pause lets through
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Score, 0);
  EXPECT_NEAR(log[0].Duration, 2 * Minute, 1e-9);
}

TEST_F(GameLogCommandsTest, AWinIsLoggedWithTheTablesPlayingTime) {
  Deal(7);
  Move();
  Fake.Clock.Time += 3 * Minute;
  Main.Board1->SetGameStarted(0);  // the win ends the clock
  Fake.Clock.Time += 10 * Minute;  // the win dialog stays open a while
  // Called directly with the won flag; 13 minutes have passed by now, but the table stopped
  // counting at 3.
  ASSERT_TRUE(Main.AppendLogRecord(true));
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Won, 1);
  EXPECT_NEAR(log[0].Duration, 3 * Minute, 1e-9);
}

TEST_F(GameLogCommandsTest, TheLossGoesToThePlayerWhoPlayedTheDeal) {
  Main.Players.Load(Main.Settings, {});
  Records::TPlayerListEditor editor(Main.Players, 0);
  editor.Add("Zara Longname Exceeding");  // cut to 20 on entry
  Main.Players.SetActivePlayer(0);
  Deal(3);
  Move();
  // Select Solitaire's drop-down made Zara active; the deal was Default's.
  Main.Players.SetActivePlayer(1);
  // Player 1 is active by now, so the final 0 names the one who gets the loss.
  Main.GameChosen(Framework::GameDlgOk, Klondike, 0);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].Player, "Default");
  Main.redeal_TM();
  Move();
  Main.FormClose();
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[1].Player, Records::LogPlayerName(Main.Players.Name(1)));
}

}  // namespace
