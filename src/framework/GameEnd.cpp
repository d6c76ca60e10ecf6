// The main window's part in a won game: from the rules' report to the table cleared after
// the win dialog, and the statistics window's entry point.
#include "framework/GameEnd.h"

#include <algorithm>

#include "engine/Sounds.h"
#include "framework/GameSelection.h"
#include "framework/StatisticsRules.h"

namespace Framework {

using namespace Cardscmp;

TWinDlgData WinDlgData(const std::string& caption, const Records::TWinSummary& win) {
  TWinDlgData d;
  d.Caption = caption;
  d.TimeLabel2 = " " + DurationText(win.Duration);
  d.TimeLabel4 = " " + BestTimeText(win.PreviousBestTime);
  const bool noBestOfAll = !(win.BestTimeOfAll > 0) || win.BestTimeOfAll > NoBestTimeLimit;
  d.TimeLabel6 = " " + (noBestOfAll ? std::string(NoTimeText) : DurationText(win.BestTimeOfAll));
  d.WonLabel = " " + std::to_string(win.Won) + "  (" + std::to_string(win.Ratio) + "%)";
  d.LostLabel = " " + std::to_string(win.Lost) + "  (" + std::to_string(100 - win.Ratio) + "%)";
  d.TotalLabel = " " + std::to_string(win.Total);
  d.BestWLLabel = " " + std::to_string(win.BestRatioOfAll) + "%";
  if (win.NewPersonalBest) d.Memo.emplace_back(YourBestTimeMessage);
  if (win.NewBestTime) d.Memo.emplace_back(BestTimeMessage);
  if (win.NewBestRatio) d.Memo.emplace_back(BestRatioMessage);
  return d;
}

void TMain_F::GameWon() {
  if (WinRunning) return;  // the same win reported twice
  TGameRules::GameWon();
  if (ShownBySolver) {
    // The solver's win, shown on a game given up: the table stays as won, nothing counts.
    Board1->RuleTimer().OnTimer = {};
    Board1->SetGameStarted(0);
    return;
  }
  WinRunning = true;
  ++WonCount;
  TTimer& timer = Board1->RuleTimer();
  // The game's handler is done for: a click ending while the caption flashes would
  // otherwise start it again.
  timer.OnTimer = {};
  // Messages are processed while the caption flashes; no command or click may touch the
  // finished table meanwhile.
  const bool busy = Board1->Busy, moving = MoveInProgress;
  Board1->Busy = true;
  MoveInProgress = true;
  for (int i = 0; i < WinFlashCount; ++i) {
    GetPlatform().Clock->Delay(WinFlashDelay);
    if (WinFace) WinFace->FlashCaption();
  }
  Board1->Busy = busy;
  MoveInProgress = moving;
  if (Board1->MyPlaySound) PlaySoundData(*GetPlatform().Sound, WinSound());
  SaveFinishedGame();
  Board1->SetGameStarted(0);
  // The rest runs once the game's handler has returned.
  timer.SetInterval(RuleTimerInterval);
  timer.OnTimer = TNotifyEvent::Of<&TMain_F::Game_over_Pre_Timer>(this);
  timer.Start();
}

void TMain_F::Game_over_Pre_Timer() {
  TTimer& timer = Board1->RuleTimer();
  Resume();
  timer.Stop();
  const std::string caption(Games::GameInfo(Games::IsGame(Game) ? Game : 0).Name);
  if (WinFace && WinFace->ShowWinBitmap()) {
    ClearTableAll();
    View().RepaintNow();
  }
  WinCardCount = 0;
  timer.OnTimer = TNotifyEvent::Of<&TMain_F::Game_over_Timer>(this);
  timer.SetInterval(WinAnimationInterval);
  timer.Start();
  Board1->Busy = true;  // the player's commands wait for the dialog
  GetPlatform().Clock->Delay(0);
  Board1->Busy = false;

  // The best time and ratio of all players are taken before this win counts.
  const Records::TWinSummary win =
      Players.RecordWin(Game, Board1->Score(), Board1->EndTime - Board1->StartTime);
  AppendLogRecord(true);
  const int result = WinFace ? WinFace->ShowWinDlg(WinDlgData(caption, win)) : WinDlgCancel;

  if (WinFace) WinFace->HideWinBitmap();
  ClearTableAll();
  View().RepaintNow();
  Board1->ClearHistory();
  if (result == WinDlgNewGame)
    Redeal = true;
  else
    ApplyGameSettings();
  Board1->SetScore(NoScore);
  timer.Stop();
  timer.SetInterval(RuleTimerInterval);
  timer.OnTimer = {};  // nothing left to animate: no click may start the timer again
  WinCardCount = 0;
  WinRunning = false;
  Changed(&IMainFace::StatusChanged);
  if (WinFace) WinFace->WinSequenceEnded();
}

void TMain_F::Game_over_Timer() {
  const int width = std::max(0, WinFace ? WinFace->ClientWidth() : ClientWidth);
  const int height = std::max(0, WinFace ? WinFace->ClientHeight() : ClientHeight);
  const int y = static_cast<int>(Generator.Random(static_cast<std::uint32_t>(height)));
  const int k = static_cast<int>(Generator.Random(103)) + 1;
  const int x = static_cast<int>(Generator.Random(static_cast<std::uint32_t>(width)));
  TCard* card = Cards[static_cast<std::size_t>(k)];
  if (!card || card->Visible()) return;
  card->SetFace(true);
  card->SetPos(x, y);
  card->BringToFront();
  card->Show();
  if (++WinCardCount < WinAnimationCards) return;
  ClearTableAll();  // stops the rule timer with the rest
  WinCardCount = 0;
  Board1->RuleTimer().Start();
}

int TMain_F::Statistics1Click(const std::function<int(const std::string& caption)>& show) {
  if (!show || Board1->Busy || MoveInProgress) return GameDlgCancel;
  SaveGameSettings();
  const int opener = Players.ActivePlayer();
  const int game = Game;
  const std::int32_t number = GameNumber;
  const int result = show(StatisticsCaption(Players.ActiveName()));
  if (result != GameDlgReplay) return result;
  // The log has set the game and number to replay; the deal given up is still the old one.
  const int replayGame = Game;
  const std::int32_t replayNumber = GameNumber;
  Game = game;
  GameNumber = number;
  RecordAbandoned();
  Game = replayGame;
  GameNumber = replayNumber;
  GameChosen(GameDlgReplay, -1, opener);
  return result;
}

}  // namespace Framework
