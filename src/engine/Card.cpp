/*
 * Turns a card's value, side and back number into a picture and passes mouse input on to its pile
 * or board. The value and back are kept whichever side shows, and turning the card applies the
 * stored one for the new side. Changes of side or value are reported to the pile before they are
 * stored, and a recording board also gets a history record of the turn.
 */
#include "engine/Card.h"

#include <algorithm>

#include "engine/Board.h"
#include "engine/Deck.h"

namespace Cardscmp {

TCard::TCard(TForm& owner) : TControl(owner) {
  SetBounds(0, 0, CardWidth, CardHeight);
  SetCardBack(1);
}

void TCard::SetPicture(const TPicture& picture) {
  Pic = picture;
  // SetBounds repaints only when the bounds change, so the new picture needs its own Invalidate.
  SetBounds(Left(), Top(), CardWidth, CardHeight);
  Invalidate();
}

void TCard::SetCardFace(int value) {
  if (HostDeck && value != Value) HostDeck->NoteChange();
  Value = value;
  if (!IsFaceUp) return;
  // A value outside the encoding keeps whatever picture the card shows.
  if (const int entry = FacePictureOf(value)) SetPicture(TPicture{entry, nullptr});
}

void TCard::SetCardBack(int value) {
  Back = value;
  if (IsFaceUp) return;
  if (value == CustomBackNumber) {
    // Without a custom picture the card keeps the picture it has.
    if (const auto& custom = Owner().CustomBack) SetPicture(TPicture{CustomBackNumber, custom});
    return;
  }
  // Back 1 gives entry 53; 20 gives 72, which is clamped to 65.
  SetPicture(TPicture{std::clamp(value + 52, FirstBackPicture, LastBackPicture), nullptr});
}

void TCard::SetFace(bool value) {
  // Must run before IsFaceUp changes, or the comparison would find no turn to record.
  if (HostDeck && HostDeck->HostBoard() && HostDeck->HostBoard()->Recording && value != IsFaceUp)
    HostDeck->HostBoard()->RecordMove(0, 0, 1, CardID, HostDeck->Left(), HostDeck->Top(), 0);
  if (HostDeck && value != IsFaceUp) HostDeck->NoteChange();
  IsFaceUp = value;
  // Each of these two returns before touching the picture unless its side is showing, so at most
  // one sets it.
  SetCardFace(Value);
  SetCardBack(Back);
}

void TCard::SetSelected(bool value) {
  if (value == IsSelected) return;
  IsSelected = value;
  Invalidate();
}

bool TCard::AutoMove() {
  TCard* candidate = this;  // shared by every try: a handler's replacement carries over
  for (const bool foundations : {true, false}) {
    for (TDeck* d : Owner().Decks()) {
      if ((d->ShowEmpty() == seFoundation) != foundations) continue;
      if (d == HostDeck || !d->OnAddWithRule) continue;
      bool action = false;
      d->OnAddWithRule(d, candidate, action, false);
      if (!action) continue;
      const TBoard* table = d->HostBoard();
      if (table && table->SelectedDeck && table->SelectedDeck != d) d->Click();
      return true;
    }
  }
  return false;
}

void TCard::Click() {
  SetCursor(crDefault);
  if (!Owner().MoveInProgress && HostDeck) HostDeck->Click();
}

void TCard::DblClick() {
  if (HostDeck) HostDeck->DblClick();
}

void TCard::MouseDown(TMouseButton button, TShiftState, int, int) {
  if (button != TMouseButton::Right || !HostDeck) return;
  TBoard* board = HostDeck->HostBoard();
  if (!board || !HostDeck->CanShowCard || !IsFaceUp) return;
  board->ShownCard = this;
  View().RevealCard(*this);
}

void TCard::MouseMove(TShiftState shift, int x, int y) {
  if (!HostDeck) return;
  TBoard* board = HostDeck->HostBoard();
  if (board && board->SelectedDeck) {
    // Converts to the pile's coordinates: x 5 on a card at 120 in a pile at 100 becomes 25.
    HostDeck->MouseMove(shift, x + Left() - HostDeck->Left(), y + Top() - HostDeck->Top());
    return;
  }
  HostDeck->ShowCardCount();
  HostDeck->SetCursor(crDefault);
  SetCursor(crDefault);
}

void TCard::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (!HostDeck || !HostDeck->HostBoard()) return;
  TBoard* board = HostDeck->HostBoard();
  if (button == TMouseButton::Left && shift.Ctrl) {
    // The pile's top card is offered even when the click landed on a covered one.
    if (TCard* top = HostDeck->TopCard()) top->AutoMove();
  } else if (button == TMouseButton::Right && board->ShownCard) {
    board->MouseUp(button, shift, x, y);
  }
}

}  // namespace Cardscmp
