#include "engine/Control.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Deck.h"
#include "engine/Timer.h"

namespace Cardscmp {

TControl::TControl(TForm& owner) : OwnerForm(&owner) { owner.ZOrderAppend(this); }

TControl::~TControl() { OwnerForm->ZOrderRemove(this); }

Platform::IBoardView& TControl::View() const { return OwnerForm->View(); }

void TControl::SetBounds(int left, int top, int width, int height) {
  const TRect next{left, top, width, height};
  if (next == Bounds) return;
  if (IsVisible) Invalidate();
  Bounds = next;
  if (IsVisible) Invalidate();
}

void TControl::SetVisible(bool v) {
  if (v == IsVisible) return;
  IsVisible = v;
  Invalidate();
}

void TControl::SetCursor(int id) {
  if (id == CursorId) return;
  CursorId = id;
  if (OwnerForm->Watched) View().CursorChanged(*this);
}

void TControl::BringToFront() {
  if (!OwnerForm->Watched) return;
  auto& paint = OwnerForm->Paint;
  auto it = std::find(paint.begin(), paint.end(), this);
  if (it == paint.end() || it + 1 == paint.end()) return;
  std::rotate(it, it + 1, paint.end());
  if (IsVisible) Invalidate();
}

void TControl::Invalidate() {
  OwnerForm->Wake();
  if (OwnerForm->Watched) View().Invalidate(*this);
}

void TForm::Wake() {
  ++Activity;
  if (RuleTimer && RuleTimer->Sleeping()) RuleTimer->Wake();
}

TForm::TForm(Platform::TPlatform platform) : Plat(Platform::WithDefaults(platform)) {}

TForm::~TForm() {
  // Controls unregister from the paint order as they go; free the newest first.
  Captured = nullptr;
  Dispatching = nullptr;
  while (!Components.empty()) Components.pop_back();
}

void TForm::Free(TControl* control) {
  auto it = std::find_if(Components.begin(), Components.end(),
                         [control](const auto& c) { return c.get() == control; });
  if (it == Components.end()) return;
  if (Captured == control) Captured = nullptr;
  if (Dispatching == control) Dispatching = nullptr;
  Components.erase(it);
  CachesValid = false;
}

std::vector<TControl*> TForm::ComponentList() const {
  std::vector<TControl*> out;
  out.reserve(Components.size());
  for (const auto& c : Components) out.push_back(c.get());
  return out;
}

void TForm::Recache() const {
  CachedDecks.clear();
  CachedCards.clear();
  for (const auto& c : Components) {
    if (TDeck* d = c->AsDeck()) CachedDecks.push_back(d);
    if (TCard* card = c->AsCard()) CachedCards.push_back(card);
  }
  CachesValid = true;
}

const std::vector<TDeck*>& TForm::DeckCache() const {
  if (!CachesValid) Recache();
  return CachedDecks;
}

const std::vector<TCard*>& TForm::CardCache() const {
  if (!CachesValid) Recache();
  return CachedCards;
}

TCard* TForm::FindCard(int cardId) const {
  for (TCard* card : CardCache())
    if (card->CardID == cardId) return card;
  return nullptr;
}

TDeck* TForm::FindDeck(int deckId) const {
  for (TDeck* deck : DeckCache())
    if (deck->DeckID() == deckId) return deck;
  return nullptr;
}

TControl* TForm::ControlAt(int x, int y) const {
  // The table lies under everything whatever its place in the paint order.
  TControl* board = nullptr;
  for (auto it = Paint.rbegin(); it != Paint.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || !c->Enabled || !c->BoundsRect().Contains(x, y)) continue;
    if (c->AsBoard()) {
      if (!board) board = c;
      continue;
    }
    return c;
  }
  return board;
}

void TForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  Wake();
  TControl* target = ControlAt(x, y);
  Captured = target;
  CapturedClickPending = target && button == TMouseButton::Left;
  if (target) target->MouseDown(button, shift, x - target->Left(), y - target->Top());
}

void TForm::DoubleClick(TMouseButton button, TShiftState shift, int x, int y) {
  TControl* target = ControlAt(x, y);
  Captured = target;
  CapturedClickPending = false;  // the release of a double click is no click
  if (!target) return;
  shift.Double = true;
  if (button == TMouseButton::Left) target->DblClick();
  // The double click may have freed or moved things; only press what is still there.
  if (Captured == target) target->MouseDown(button, shift, x - target->Left(), y - target->Top());
}

void TForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  Wake();
  TControl* target = Captured;
  const bool click = CapturedClickPending && button == TMouseButton::Left;
  Captured = nullptr;
  CapturedClickPending = false;
  if (!target) {
    target = ControlAt(x, y);
    if (!target) return;
  } else if (click && target->BoundsRect().Contains(x, y)) {
    // The click may free the control (a table cleared from a handler); check afterwards.
    Dispatching = target;
    target->Click();
    if (Dispatching != target) return;
    Dispatching = nullptr;
  }
  target->MouseUp(button, shift, x - target->Left(), y - target->Top());
}

void TForm::MouseMove(TShiftState shift, int x, int y) {
  TControl* target = Captured ? Captured : ControlAt(x, y);
  if (target) target->MouseMove(shift, x - target->Left(), y - target->Top());
}

TCard* TForm::BeginDrag() {
  TControl* pressed = Captured;
  Captured = nullptr;
  CapturedClickPending = false;
  TCard* card = pressed ? pressed->AsCard() : nullptr;
  TDeck* deck = card ? card->HostDeck : nullptr;
  TBoard* board = deck ? deck->HostBoard() : nullptr;
  if (!board || MoveInProgress || board->Busy || !card->Face() || !card->Visible()) return nullptr;
  if (board->SelectedDeck && board->SelectedDeck != deck) board->SelectedDeck->Click();
  if (board->SelectedDeck != deck && deck->TopCard()) deck->Click();
  // The pick-up may have moved things (a handler of the pile's own); carry only what is
  // still there.
  if (board->SelectedDeck != deck || card->HostDeck != deck) return nullptr;
  // What the piles' rules would take, asked as questions: a covered card that no rule moves
  // is not carried, only the run above it that does move.
  const auto depth = [deck](const TCard* c) {
    int n = 0;
    for (const TCard* x = deck->TopCard(); x && x != c; x = x->Below) ++n;
    return n;
  };
  TCard* lowest = nullptr;
  for (TDeck* other : Decks()) {
    if (other == deck || other->HostBoard() != board || !other->Visible() || !other->Enabled) continue;
    TCard* from = other->WouldTakeFrom();
    if (from && from->HostDeck == deck && (!lowest || depth(from) > depth(lowest))) lowest = from;
  }
  return lowest && depth(card) > depth(lowest) ? lowest : card;
}

TDeck* TForm::DropTarget(int x, int y) const {
  const TControl* under = ControlAt(x, y);
  TDeck* deck = nullptr;
  if (under && under->AsDeck())
    deck = const_cast<TControl*>(under)->AsDeck();
  else if (under && under->AsCard())
    deck = under->AsCard()->HostDeck;
  TBoard* board = deck ? deck->HostBoard() : nullptr;
  if (!board || !board->SelectedDeck || board->SelectedDeck == deck) return nullptr;
  return deck->WouldTake() ? deck : nullptr;
}

bool TForm::EndDrag(int x, int y) {
  TDeck* target = MoveInProgress ? nullptr : DropTarget(x, y);
  TBoard* board = target ? target->HostBoard() : nullptr;
  if (!board) {
    // Nowhere to go: let go of the cards, as a click on their own pile does.
    for (const TControl* c : Paint)
      if (const TBoard* b = const_cast<TControl*>(c)->AsBoard(); b && b->SelectedDeck && !MoveInProgress) {
        b->SelectedDeck->Click();
        break;
      }
    return false;
  }
  TDeck* source = board->SelectedDeck;
  TCard* moving = source->TopCard();
  const bool animate = board->Animate;
  board->Animate = false;
  target->Click();
  board->Animate = animate;
  return moving && moving->HostDeck != source;
}

TPoint TForm::ClickPoint(const TDeck& pile) {
  const TCard* top = pile.TopCard();
  const TRect r = top ? top->BoundsRect() : pile.BoundsRect();
  return {r.Left + std::min(r.Width, CardWidth) / 2, r.Top + std::min(r.Height, CardHeight) / 2};
}

TDeck* TForm::PileToward(const TDeck* from, int dx, int dy) const {
  std::vector<TDeck*> piles;
  for (TDeck* d : Decks())
    if (d->Visible() && d->Enabled) piles.push_back(d);
  if (piles.empty()) return nullptr;
  if (!from) {
    // The first pile reading the table as a page: top row first, then from the left.
    return *std::min_element(piles.begin(), piles.end(), [](const TDeck* a, const TDeck* b) {
      return std::pair(a->Top(), a->Left()) < std::pair(b->Top(), b->Left());
    });
  }
  // Piles are judged by where they lie, not by how far their cards spread: the columns of
  // a row stay a row however long they grow.
  const TPoint at{from->Left(), from->Top()};
  TDeck* best = nullptr;
  long bestScore = 0;
  for (TDeck* d : piles) {
    if (d == from) continue;
    const long x = d->Left() - at.X, y = d->Top() - at.Y;
    const long along = x * dx + y * dy;
    const long aside = std::labs(x * dy) + std::labs(y * dx);
    // Only what lies within 45 degrees of the arrow; straight ahead beats off to the side.
    if (along <= 0 || aside > along) continue;
    const long score = along + 3 * aside;
    if (!best || score < bestScore) {
      best = d;
      bestScore = score;
    }
  }
  return best;
}

void TForm::ZOrderRemove(TControl* c) {
  auto it = std::find(Paint.begin(), Paint.end(), c);
  if (it != Paint.end()) Paint.erase(it);
}

void TForm::ZOrderAppend(TControl* c) { Paint.push_back(c); }

}  // namespace Cardscmp
