/*
 * Keeps the table's score, clock stamps and selection, and measures how much room the piles take.
 * The setters raise their events after storing the value, so a handler reads the new state. The
 * rule timer belongs to the board, while the form holds a plain pointer to it for waking it on
 * activity.
 */
#include "engine/Board.h"

#include <algorithm>

#include "engine/Card.h"
#include "engine/Deck.h"

namespace Cardscmp {

// The table lies at the window's top-left and is larger than any window.
inline constexpr int BoardExtent = 8192;

TBoard::TBoard(TForm& owner)
    : TControl(owner),
      Timer(std::make_unique<TTimer>(*owner.GetPlatform().Timers, RuleTimerInterval)) {
  SetBounds(0, 0, BoardExtent, BoardExtent);
  History.reserve(HistoryReserve);
  owner.RuleTimer = Timer.get();
}

TBoard::~TBoard() {
  // Clears the form's pointer only while it still names this timer, so another board's timer stays
  // registered.
  if (Owner().RuleTimer == Timer.get()) Owner().RuleTimer = nullptr;
}

void TBoard::SetScore(int value) {
  ScoreValue = value;
  OnScoreChange(nullptr);
}

void TBoard::SetGameStarted(int value) {
  // Storing 1 again while started leaves StartTime alone.
  if (Started == 0 && value == 1) {
    Started = 1;
    StartTime = Owner().GetPlatform().Clock->Now();
    OnGameStarted(nullptr);
  } else if (Started == 1 && value == 0) {
    Started = 0;
    EndTime = Owner().GetPlatform().Clock->Now();
  } else {
    Started = value;
  }
}

void TBoard::SetRotation_Counter(int value) {
  RotationCounter = value;
  OnRotationChange(nullptr);
}

int TBoard::NeededWidth() const {
  int needed = 0;
  for (const TDeck* d : Owner().Decks()) {
    int w = d->Left() + d->Width() + 15;
    // A pile at 10, 71 wide, with its top card 40 further right needs 10 + 71 + 15 + 40 = 136.
    if (const TCard* top = d->TopCard()) w += top->Left() - d->Left();
    needed = std::max(needed, w);
  }
  return needed;
}

int TBoard::NeededHeight() const {
  int needed = 0;
  for (const TDeck* d : Owner().Decks()) {
    int h = d->Top() + d->Height() + 30;
    if (const TCard* top = d->TopCard()) h += top->Top() - d->Top();
    needed = std::max(needed, h);
  }
  return needed;
}

void TBoard::MouseUp(TMouseButton, TShiftState, int, int) {
  if (!ShownCard) return;
  View().RestoreReveal(*ShownCard);
  ShownCard = nullptr;
}

void TBoard::ClearSelection() {
  if (!SelectedDeck) return;
  if (TCard* top = SelectedDeck->TopCard()) top->SetSelected(false);
  SelectedDeck = nullptr;
}

}  // namespace Cardscmp
