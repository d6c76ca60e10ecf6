/*
 * Plays a Klondike game to its end and follows what the program does from there. The fixture deals
 * a table one card short of the win, and a fake face records the flashes, the bitmap and the
 * dialog data and supplies the dialog's answer. Fake time and ticks drive the rest: one tick finds
 * the win and hands the rule timer over, the next runs the win sequence, and a new deal waits for
 * redeal_TM. Tests look at the state between these steps or from inside the open dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/Sounds.h"
#include "framework/GameEnd.h"
#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "framework/SavedGames.h"
#include "platform/Files.h"
#include "records/GameLog.h"
#include "support/TableBuilder.h"
#include "unit/framework/MainFixture.h"

using namespace Cardscmp;
using Framework::TMain_F;
using Framework::TWinDlgData;

namespace {

// Clock values count in days, so one second is 1/86400 and 247 * Second is 4 minutes 7 seconds.
constexpr double Second = 1.0 / 86400.0;

// The face of the win sequence: counts what it was asked, answers the dialog as told, and
// lets a test look at the table while the dialog is "open".
struct TFakeWinFace : TMain_F::IWinFace {
  int Flashes = 0;
  bool BitmapLoads = true;
  int BitmapShown = 0, BitmapHidden = 0, Ended = 0;
  // What the dialog returns: Cancel leaves the table empty, while WinDlgNewGame asks for a new
  // deal.
  int Answer = Framework::WinDlgCancel;
  std::vector<TWinDlgData> Shown;
  std::function<void()> WhileShown;
  void FlashCaption() override { ++Flashes; }
  bool ShowWinBitmap() override {
    ++BitmapShown;
    return BitmapLoads;
  }
  void HideWinBitmap() override { ++BitmapHidden; }
  int ClientWidth() const override { return 779; }
  int ClientHeight() const override { return 568; }
  int ShowWinDlg(const TWinDlgData& data) override {
    // Stored before the callback runs, and kept as a copy so that tests can read it after the
    // sequence.
    Shown.push_back(data);
    if (WhileShown) WhileShown();
    return Answer;
  }
  void WinSequenceEnded() override { ++Ended; }
};

struct GameEnd : TMainFixture {
  TFakeWinFace Face;
  const double T0 = 46377.5;

  void SetUp() override {
    Main.FormCreate();
    Main.WinFace = &Face;
    // Sound is off on a new table, so the win sound would not be played without this.
    Main.Board1->MyPlaySound = true;
    DealOneCardFromTheWin();
  }

  // Returns a reference, so tests can also set the history that a win is compared with.
  Records::TStatRecord& Record(int player = -1) { return Main.Players.Block(player).Records[108]; }

  // Klondike with every card home but the King of Spades, which lies on the first column.
  void DealOneCardFromTheWin() {
    Main.Game = 108;
    Main.ApplyGameSettings();
    Main.GameNumber = 4711;
    Main.UseStoredNumber = 1;
    Main.Deal_MIClick();
    for (TDeck* d : Main.Decks())
      while (TCard* c = d->TopCard()) {
        // Removing the card is what brings the loop to its end. Hiding it as well keeps it out of
        // VisibleCards.
        d->RemoveCard(c);
        c->Hide();
      }
    const char* suits = "CDHS";
    // Foundations count from 1 and the suit string from 0, so foundation 2 gets "AD* 2D* " and so
    // on. The fourth run stops at the Queen, which leaves 51 cards home and the King of Spades to
    // play.
    for (int f = 1; f <= 4; ++f) {
      std::string run;
      for (const char r : std::string(f == 4 ? "A23456789TJQ" : "A23456789TJQK")) run += std::string{r, suits[f - 1], '*', ' '};
      Fakes::LayCards(Main, Main.Foundation[f], run);
    }
    Fakes::LayCards(Main, Main.Tableau[1], "KS*");
  }
  // The player plays the King home at T0 and the tick after `duration` finds the game won.
  void PlayTheLastCard(double duration) {
    Fake.Clock.Time = T0;
    // The first click picks the King up and the second puts it down. Both happen at T0, which
    // becomes the start time of the game.
    Main.Tableau[1]->Click();
    Main.Foundation[4]->Click();
    ASSERT_EQ(Main.Foundation[4]->CardsCount(), 13);
    // The clock moves on before the tick, because the tick that finds the win also stamps the end
    // time. The difference is then exactly the wanted duration.
    Fake.Clock.Time = T0 + duration;
    Fake.Timers.Tick();
  }
  // ... and the tick after that runs the win sequence to its end.
  const TWinDlgData& Win(double duration) {
    PlayTheLastCard(duration);
    Fake.Timers.Tick();
    EXPECT_FALSE(Face.Shown.empty());
    // A static empty record gives the caller something valid to refer to if the dialog did not
    // appear. Otherwise the reference points into Face.Shown and holds until the next dialog is
    // added.
    static const TWinDlgData none;
    return Face.Shown.empty() ? none : Face.Shown.back();
  }
  std::vector<int> VisibleCards() const {
    std::vector<int> ids;
    // The window's cards are numbered 1 to 104, so index and card ID agree here.
    for (int i = 1; i <= 104; ++i)
      if (Main.Cards[i]->Visible()) ids.push_back(i);
    return ids;
  }
};

TEST_F(GameEnd, TheTickThatFindsTheWinFlashesPlaysKeepsTheGameAndHandsOver) {
  PlayTheLastCard(247 * Second);
  EXPECT_TRUE(Main.InWinSequence());
  EXPECT_EQ(Main.WonCount, 1);
  EXPECT_EQ(Face.Flashes, 6);
  // Six flashes with at least 80 ms of waiting each, 480 ms in all.
  EXPECT_GE(Fake.Clock.Delayed, 6 * 80);
  ASSERT_FALSE(Fake.Sound.Played.empty());
  EXPECT_EQ(Fake.Sound.Played.back(), WinSound());
  EXPECT_EQ(Main.Board1->GameStarted(), 0);
  // The flashing takes time too, so the end must have been stamped before it for the difference to
  // stay at 247 seconds.
  EXPECT_NEAR(Main.Board1->EndTime - Main.Board1->StartTime, 247 * Second, 1e-9);

  // "LF.lpg": the won game, finished, with its whole history.
  const auto bytes = Platform::ReadFileBytes(Dir / Framework::FinishedGameFileName, 1 << 20);
  ASSERT_TRUE(bytes);
  Framework::TSavedGame kept;
  // Reads the file back through the decoder, so this also proves that the kept game can be loaded
  // again.
  ASSERT_EQ(Framework::DecodeSavedGame(*bytes, kept), Framework::TSavedGameError::None);
  EXPECT_TRUE(kept.Finished);
  EXPECT_EQ(kept.Game, 108);
  EXPECT_EQ(kept.GameNumber, 4711);

  // Nothing is counted before the handler has returned; the win sequence comes next.
  EXPECT_EQ(Record().Won, 0);
  TTimer& timer = Main.Board1->RuleTimer();
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 80);
  // The handler has been exchanged but not yet run. The dialog must not open from inside the
  // game's own tick.
  EXPECT_TRUE(timer.OnTimer.Is<&TMain_F::Game_over_Pre_Timer>());
  EXPECT_TRUE(Face.Shown.empty());
}

TEST_F(GameEnd, TheWinSequenceCountsLogsShowsTheDialogAndLeavesAnEmptyTable) {
  const int score = Main.Board1->Score() + 5;  // the King scores on its way home
  // While the dialog is open: the win is counted and logged, the bitmap covers a
  // cleared table and the animation runs every 200 ms.
  Face.WhileShown = [&] {
    EXPECT_EQ(Record().Won, 1);
    EXPECT_EQ(Record().TotalScore, score);
    EXPECT_NEAR(Record().BestTime, 247 * Second, 1e-9);
    const auto log = Records::ReadLogFile(Main.Files.Log());
    ASSERT_TRUE(log);
    ASSERT_EQ(log->Records.size(), 1u);
    const Records::TLogRecord& r = log->Records[0];
    EXPECT_EQ(r.Game, 108);
    EXPECT_EQ(r.GameNumber, 4711);
    EXPECT_TRUE(r.IsWon());
    EXPECT_EQ(r.Score, score);
    EXPECT_EQ(r.Moves, Main.Board1->MoveCount);
    // The log takes the time of the King's move, not the time of the win.
    EXPECT_DOUBLE_EQ(r.Started, T0);
    EXPECT_NEAR(r.Duration, 247 * Second, 1e-9);
    EXPECT_EQ(r.Player, "Default");
    EXPECT_EQ(Face.BitmapShown, 1);
    EXPECT_TRUE(Main.Decks().empty());
    EXPECT_TRUE(VisibleCards().empty());
    TTimer& timer = Main.Board1->RuleTimer();
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 200);
    // A second exchange of the handler: by the time the dialog is open, the card animation has
    // taken over the rule timer.
    EXPECT_TRUE(timer.OnTimer.Is<&TMain_F::Game_over_Timer>());
  };
  const TWinDlgData& d = Win(247 * Second);
  EXPECT_EQ(d.Caption, "Klondike");
  // 247 seconds are 4 minutes and 7 seconds. The spaces are part of the label text and are
  // compared too.
  EXPECT_EQ(d.TimeLabel2, " 00:04:07  ");
  EXPECT_EQ(d.WonLabel, " 1  (100%)");
  EXPECT_EQ(d.LostLabel, " 0  (0%)");
  EXPECT_EQ(d.TotalLabel, " 1");

  // Cancel: an empty table under the game's name, no score, the timer stopped.
  EXPECT_EQ(Face.BitmapHidden, 1);
  EXPECT_EQ(Face.Ended, 1);
  EXPECT_FALSE(Main.InWinSequence());
  EXPECT_TRUE(Main.Decks().empty());
  EXPECT_TRUE(VisibleCards().empty());
  EXPECT_EQ(Main.Caption, "Klondike");
  EXPECT_FALSE(Main.RedealPending());
  EXPECT_EQ(Main.Board1->Score(), NoScore);
  EXPECT_TRUE(Main.Board1->History.empty());
  EXPECT_FALSE(Main.Board1->RuleTimer().Enabled());
  EXPECT_EQ(Main.Board1->RuleTimer().Interval(), 80);
  // Closing now records nothing more.
  Main.FormClose();
  // The game is already booked as won. Counting it again as an abandoned one would show up as a
  // loss here and as a second log record.
  EXPECT_EQ(Record().Lost, 0);
  EXPECT_EQ(Records::ReadLogFile(Main.Files.Log())->Records.size(), 1u);
}

TEST_F(GameEnd, NewGameDealsTheSameGameAgain) {
  // Kept from before the win, because the sequence replaces this handler twice and the new deal
  // has to put it back.
  const auto klondikeTimer = Main.Board1->RuleTimer().OnTimer;
  ASSERT_TRUE(klondikeTimer);
  Face.Answer = Framework::WinDlgNewGame;
  Win(60 * Second);
  ASSERT_TRUE(Main.RedealPending());
  EXPECT_TRUE(Main.Decks().empty()) << "the deal waits for the deferred timer";
  // The test calls the deferred handler itself. Up to here the answer has only been noted and the
  // table is still empty.
  Main.redeal_TM();
  EXPECT_EQ(Main.Game, 108);
  // Klondike lays 28 of its 52 cards in the columns, so a fresh deal leaves 24 in the stock.
  EXPECT_EQ(Main.Stock->CardsCount(), 24);
  EXPECT_NE(Main.GameNumber, 4711) << "a fresh number from the clock";
  EXPECT_EQ(Main.Caption, "Klondike [#" + std::to_string(Main.GameNumber) + "]");
  EXPECT_TRUE(Main.Board1->RuleTimer().OnTimer == klondikeTimer) << "the game's timer, not the win sequence's";
}

TEST_F(GameEnd, WithoutTheBitmapTheFinishedLayoutStaysUnderTheDialog) {
  Face.BitmapLoads = false;
  std::size_t decks = 0;
  // The count has to be taken while the dialog is open, as the piles are gone once it closes.
  Face.WhileShown = [&] { decks = Main.Decks().size(); };
  Win(60 * Second);
  EXPECT_GT(decks, 0u);
  EXPECT_TRUE(Main.Decks().empty());
}

TEST_F(GameEnd, APauseBeforeTheSequenceIsResumed) {
  PlayTheLastCard(60 * Second);
  Main.Pause1Click();
  ASSERT_TRUE(Main.Paused);
  // This one tick must both lift the pause and run the sequence. If the pause held, the dialog
  // would not open.
  Fake.Timers.Tick();
  EXPECT_FALSE(Main.Paused);
  EXPECT_EQ(Face.Shown.size(), 1u);
}

TEST_F(GameEnd, NoClickOrCommandRunsTheGameAgainWhileTheCaptionFlashes) {
  // The caption flashes while messages are processed: a click on a pile then must
  // neither move a card nor restart the game's handler.
  int clicks = 0;
  struct TClickingFace : TFakeWinFace {
    TMain_F* Main = nullptr;
    int* Clicks = nullptr;
    void FlashCaption() override {
      // The base class still counts the flash. The click and the deal command then arrive in the
      // middle of the handler, as they can when messages are processed.
      TFakeWinFace::FlashCaption();
      Main->Foundation[1]->Click();
      Main->Deal_MIClick();
      ++*Clicks;
    }
  } face;
  face.Main = &Main;
  face.Clicks = &clicks;
  Main.WinFace = &face;
  PlayTheLastCard(60 * Second);
  // Proves that all six flashes made the attempt, so the unchanged pile and game number below mean
  // something.
  EXPECT_EQ(clicks, 6);
  EXPECT_EQ(Main.Foundation[1]->CardsCount(), 13);
  EXPECT_EQ(Main.GameNumber, 4711);
  EXPECT_TRUE(Main.Board1->RuleTimer().OnTimer.Is<&TMain_F::Game_over_Pre_Timer>());
  EXPECT_EQ(Main.WonCount, 1);
}

// The dialog's fields and record messages for the player's and everybody's history.
TEST_F(GameEnd, TheDialogShowsTimesRatiosAndTheRecordsThisWinSets) {
  Records::TPlayerListEditor editor(Main.Players, -1);
  ASSERT_TRUE(editor.Add("Zoe").Changed);  // sorts after "Default"
  const int other = 1;
  ASSERT_EQ(Main.Players.Name(other), "Zoe");
  // The two records are the histories before the win. The best times and the best ratio shown are
  // those old values too: with 500 seconds before and 300 now, the label still says 00:08:20. The
  // memo holds what this win improves. Beating just one's own time gives "Your Best Time", and
  // beating everybody's gives "Best Time". One win in 1000 games rounds to 0%, which is no better
  // than 0, so no ratio message appears.
  const struct {
    const char* Name;
    Records::TStatRecord Mine, Theirs;
    double Duration;
    std::vector<std::string> Memo;
    const char *YourBest, *BestOfAll, *Won, *Lost, *Total, *BestRatio;
  } cases[] = {
      {"first win by anyone", {}, {}, 300 * Second, {"Best Time", "Best W/L Ratio"},
       " ##:##:##", " ##:##:##", " 1  (100%)", " 0  (0%)", " 1", " 0%"},
      {"first win whose ratio rounds to 0", {.Lost = 999}, {}, 300 * Second, {"Best Time"},
       " ##:##:##", " ##:##:##", " 1  (0%)", " 999  (100%)", " 1000", " 0%"},
      {"faster than before, slower than another's best",
       {.Lost = 0, .Won = 1, .BestTime = 500 * Second}, {.Lost = 0, .Won = 3, .BestTime = 100 * Second},
       300 * Second, {"Your Best Time"}, " 00:08:20  ", " 00:01:40  ", " 2  (100%)", " 0  (0%)", " 2", " 100%"},
      {"faster than everybody", {.Lost = 0, .Won = 1, .BestTime = 500 * Second},
       {.Lost = 0, .Won = 3, .BestTime = 400 * Second}, 300 * Second, {"Best Time"}, " 00:08:20  ",
       " 00:06:40  ", " 2  (100%)", " 0  (0%)", " 2", " 100%"},
      // Ratios round halves to even: 5 of 8 is 62, 3 of 8 is 38, so both players have 62.
      {"slower, and a ratio only equal to the best", {.Lost = 3, .Won = 4, .BestTime = 100 * Second},
       {.Lost = 3, .Won = 5, .BestTime = 200 * Second}, 300 * Second, {}, " 00:01:40  ", " 00:01:40  ",
       " 5  (62%)", " 3  (38%)", " 8", " 62%"},
      // 6 of 7 was 86; 7 of 8 is 87.5, which rounds to 88.
      {"a better ratio", {.Lost = 1, .Won = 6, .BestTime = 100 * Second},
       {.Lost = 3, .Won = 5, .BestTime = 200 * Second}, 300 * Second, {"Best W/L Ratio"}, " 00:01:40  ",
       " 00:01:40  ", " 7  (88%)", " 1  (12%)", " 8", " 86%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both histories are set again for each case, because the win before has changed the player's
    // record. The table needs a new deal as well, since the dialog leaves it empty.
    Record(0) = c.Mine;
    Record(other) = c.Theirs;
    DealOneCardFromTheWin();
    const TWinDlgData& d = Win(c.Duration);
    EXPECT_EQ(d.Memo, c.Memo);
    EXPECT_EQ(d.TimeLabel2, " 00:05:00  ");
    EXPECT_EQ(d.TimeLabel4, c.YourBest);
    EXPECT_EQ(d.TimeLabel6, c.BestOfAll);
    EXPECT_EQ(d.WonLabel, c.Won);
    EXPECT_EQ(d.LostLabel, c.Lost);
    EXPECT_EQ(d.TotalLabel, c.Total);
    EXPECT_EQ(d.BestWLLabel, c.BestRatio);
    // A best time of 0 means that there is none yet. Taking the minimum with it would make 0 the
    // record.
    const double best = c.Mine.BestTime > 0 ? std::min(c.Mine.BestTime, c.Duration) : c.Duration;
    EXPECT_NEAR(Record(0).BestTime, best, 1e-9);
    // The other player's record is read for comparison and must come out unchanged.
    EXPECT_EQ(Record(other), c.Theirs);
  }
}

TEST_F(GameEnd, TheAnimationDrawsFromTheGeneratorAndNeverShowsCard104) {
  std::set<int> seen;
  Face.WhileShown = [&] {
    // A copy of the program's generator tells where each card must land: y, card, x.
    Games::TGenerator g = Main.Generator;
    int placed = 0;
    bool restarted = false;
    // Placing 90 different cards out of 103 takes about 210 draws on average, so 600 ticks leave
    // ample room for a restart.
    for (int tick = 0; tick < 600; ++tick) {
      // The draws have to come in the program's order and with its ranges, or the copy drifts
      // apart at once. 568 and 779 are the client size the fake face reports.
      const int y = static_cast<int>(g.Random(568));
      // Random(103) gives 0 to 102, so the card is one of 1 to 103 and 104 cannot come up.
      const int k = static_cast<int>(g.Random(103)) + 1;
      const int x = static_cast<int>(g.Random(779));
      // Must be read before the tick, which makes the card visible. A card that already lies on
      // the table uses up its three draws but is not counted as placed.
      const bool hidden = !Main.Cards[k]->Visible();
      Fake.Timers.Tick();
      ASSERT_EQ(Main.Generator.Seed, g.Seed) << "three draws a tick";
      if (!hidden) continue;
      ++placed;
      // The 90th card is cleared with the others, so at most 89 lie on the table and the checks
      // for a placed card are skipped for it.
      if (placed == 90) {
        EXPECT_TRUE(VisibleCards().empty()) << "the 90th card clears the table";
        EXPECT_EQ(Main.WinCardCount, 0);
        EXPECT_TRUE(Main.Board1->RuleTimer().Enabled()) << "and the rain goes on";
        placed = 0;
        restarted = true;
        continue;
      }
      const TCard* card = Main.Cards[k];
      EXPECT_TRUE(card->Visible());
      EXPECT_TRUE(card->Face());
      EXPECT_EQ(card->Left(), x);
      EXPECT_EQ(card->Top(), y);
      EXPECT_EQ(Main.ZOrder().back(), card) << "brought to the front";
      EXPECT_EQ(Main.WinCardCount, placed);
      for (const int id : VisibleCards()) seen.insert(id);
    }
    EXPECT_TRUE(restarted);
  };
  Win(60 * Second);
  // Without a single card seen, the next check would pass for the wrong reason.
  EXPECT_FALSE(seen.empty());
  EXPECT_EQ(seen.count(104), 0u);
  EXPECT_TRUE(VisibleCards().empty()) << "closing the dialog clears the table";
}

TEST_F(GameEnd, TheStatisticsWindowsReplayDealsTheLoggedGameAndCountsTheOldOneLost) {
  Fake.Clock.Time = T0;
  Main.Tableau[1]->Click();  // the deal is started
  Main.Tableau[2]->Click();
  ASSERT_EQ(Main.Board1->GameStarted(), 1);
  std::string caption;
  // The lambda takes the place of the window. It changes the game and the number before it
  // returns, as a replay from the log does.
  const int result = Main.Statistics1Click([&](const std::string& c) {
    caption = c;
    Main.Game = 109;  // what "&Replay the game" of the log does
    Main.GameNumber = 77;
    return Framework::GameDlgReplay;
  });
  EXPECT_EQ(result, Framework::GameDlgReplay);
  EXPECT_EQ(caption, "Statistics for player 'Default'");
  // Main.Game is already 109 by now, so the loss has to be booked under the game that was on the
  // table, and the log record must carry its old number.
  EXPECT_EQ(Main.Players.ActiveBlock().Records[108].Lost, 1);
  EXPECT_EQ(Main.Players.ActiveBlock().Records[109].Lost, 0);
  const auto log = Records::ReadLogFile(Main.Files.Log());
  ASSERT_TRUE(log);
  ASSERT_EQ(log->Records.size(), 1u);
  EXPECT_EQ(log->Records[0].Game, 108);
  EXPECT_EQ(log->Records[0].GameNumber, 4711);
  ASSERT_TRUE(Main.RedealPending());
  // The deal again waits for the deferred handler, which must use the number chosen in the window
  // and not a fresh one.
  Main.redeal_TM();
  EXPECT_EQ(Main.Game, 109);
  EXPECT_EQ(Main.GameNumber, 77);
  EXPECT_EQ(Main.Caption, "Klondike II [#77]");

  // Closed normally, the window changes nothing.
  EXPECT_EQ(Main.Statistics1Click([](const std::string&) { return Framework::GameDlgCancel; }),
            Framework::GameDlgCancel);
  // Without a replay no new deal is asked for, and the piles stay on the table.
  EXPECT_FALSE(Main.RedealPending());
  EXPECT_EQ(Main.Decks().empty(), false);
}

}  // namespace
