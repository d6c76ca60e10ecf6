#pragma once
// The card table: the selection, score, clock stamps, pass counter, switches, the rule
// timer every game uses, the next-move hints and the move history with undo and redo.

#include <array>
#include <memory>
#include <vector>

#include "engine/Control.h"
#include "engine/MoveRecord.h"
#include "engine/Timer.h"

namespace Cardscmp {

inline constexpr int NoScore = -1000;
inline constexpr int RuleTimerInterval = 80;
inline constexpr int MaxHints = 500;
inline constexpr int HistoryReserve = 400;

struct THint {
  TDeck* Dest = nullptr;
  TCard* Card = nullptr;
};

class TBoard : public TControl {
 public:
  explicit TBoard(TForm& owner);
  ~TBoard() override;
  TBoard* AsBoard() override { return this; }

  bool WarnEnabled = true;
  int Pattern_Type = 0;
  bool MyPlaySound = false;
  int IDCounter = 0;
  int Rotation_Number = 0;
  TCard* ShownCard = nullptr;
  TBoardEvent OnScoreChange, OnGameStarted, OnAfterUndo, OnAfterRedo, OnRotationChange;
  bool GroupOpen = false;
  bool Busy = false;
  bool Recording = true;
  bool Animate = true;
  bool ShowEmptyPiles = false;
  bool InClick = false;
  int MoveCount = 0;
  int HistoryPos = -1;
  bool UndoAvailable = false;
  bool RedoAvailable = false;
  std::vector<TMoveRecord> History;
  std::array<THint, MaxHints> Hints{};
  int HintCount = 0;
  int HintIndex = 0;
  TDeck* SelectedDeck = nullptr;
  int ScorePerCard = 5;
  double StartTime = 0;
  double EndTime = 0;

  int Score() const { return ScoreValue; }
  void SetScore(int value);
  int GameStarted() const { return Started; }
  void SetGameStarted(int value);
  int Rotation_Counter() const { return RotationCounter; }
  void SetRotation_Counter(int value);

  // The engine's rule timer: 80 ms, one handler at a time.
  TTimer& RuleTimer() { return *Timer; }

  // Client size the main window needs to show every pile and its cards.
  int NeededWidth() const;
  int NeededHeight() const;

  // History (records are appended at HistoryPos; whatever was undone after it is dropped).
  void RecordMove(int sourceId, int destId, int flip, int cardId, int sourceLeft,
                  int sourceTop, int animated);
  void RecordRotation();
  void RecordTurnOver(int sourceId, int destId, bool flip);
  void BeginGroup();
  void EndGroup();
  void TruncateHistory();
  // One step back / forward. False when a record names a pile or card that is not on the
  // table: the step stops there quietly and HistoryPos stays on the last record done.
  bool Undo();
  bool Redo();
  // Puts back every record after the history position `pos` one by one, where Undo would
  // take a card's consecutive moves as one step; for a caller with positions of its own
  // to return to (the solver). OnAfterUndo is raised once. False as Undo.
  bool UndoTo(int pos);
  void ClearHistory();

  // Releasing a mouse button over the table puts back a revealed card's area.
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The pointer moves over the bare table (no pile, no card under it).
  TNotifyEvent OnMouseMove;
  void MouseMove(TShiftState, int, int) override { OnMouseMove(); }

  // Drops the selection: un-highlights the selected pile's top card.
  void ClearSelection();

 private:
  bool ReplayAction(const TMoveRecord& r, bool undo);
  bool UndoTurnOver(const TMoveRecord& r);
  bool RedoTurnOver(const TMoveRecord& r);
  void AppendRecord(const TMoveRecord& r);

  std::unique_ptr<TTimer> Timer;
  int ScoreValue = NoScore;
  int Started = 0;
  int RotationCounter = 0;
};

}  // namespace Cardscmp
