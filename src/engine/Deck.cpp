/*
 * Keeps a pile as a chain of cards running from the top down through Below, with the cards'
 * places, the count and the foundation score following each card added or taken out. A first click
 * selects a pile through OnSelect; a click on another pile puts the question to OnAddWithRule and,
 * if allowed, hands the card to MoveCards, which takes out, flies and adds the run card by card.
 * The table's SelectedDeck and InClick and the form's MoveInProgress tie these steps together and
 * turn away input that arrives in the middle.
 */
#include "engine/Deck.h"

#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Sounds.h"

namespace Cardscmp {

namespace {
// The pile's cards from the bottom up.
std::vector<TCard*> BottomUp(TCard* top) {
  std::vector<TCard*> cards;
  for (TCard* c = top; c; c = c->Below) cards.push_back(c);
  return {cards.rbegin(), cards.rend()};
}
}  // namespace

std::string CardCountText(int count) {
  std::string n = std::to_string(count);
  // Pads on the left, so 7 becomes "  7"; longer numbers are not cut.
  if (n.size() < 3) n.insert(0, 3 - n.size(), ' ');
  return "   Cards in deck: " + n;
}

TDeck::TDeck(TForm& owner) : TControl(owner) {
  SetBounds(0, 0, CardWidth, CardHeight);
  SetGShift(0);
  SetVShift(0);
}

void TDeck::SetHostBoard(TBoard* board) {
  if (!board) return;
  Board = board;
  // Each call takes a fresh ID, even for the same table. Move records name piles by this number,
  // so a second call would cut a pile off from its earlier records.
  ID = ++board->IDCounter;
}

void TDeck::SetShowEmpty(int value) {
  if (value == EmptyLook) return;
  EmptyLook = value;
  Invalidate();
}

void TDeck::SetVShift(int value) {
  VertShift = value;
  if (Squared()) {
    // A squared pile creeps by one shift for every 9 cards, and the bounds leave room for nine
    // such steps: a shift of 2 adds 18.
    SetHeight(CardHeight + 9 * VertShift);
  } else if (Count > 1) {
    // The bottom card stays put and each card above is placed from the one below it, hence the
    // walk from the bottom up.
    const auto cards = BottomUp(Topmost);
    for (std::size_t i = 1; i < cards.size(); ++i)
      cards[i]->SetTop(cards[i - 1]->Top() + VertShift);
  }
}

void TDeck::SetGShift(int value) {
  HShift = value;
  if (Squared()) {
    SetWidth(CardWidth + 9 * HShift);
  } else if (Count > 1) {
    const auto cards = BottomUp(Topmost);
    for (std::size_t i = 1; i < cards.size(); ++i)
      cards[i]->SetLeft(cards[i - 1]->Left() + HShift);
  }
}

void TDeck::ScoreCard(int sign) {
  // Taking a card off a foundation gives its points back, so undoing a move also undoes its score.
  if (Board && EmptyLook == seFoundation) Board->SetScore(Board->Score() + sign * Board->ScorePerCard);
}

// The card must already be out of its former pile: its Below link is overwritten here, which would
// break a chain it still belonged to.
void TDeck::AddCard(TCard* card) {
  if (!card) return;
  card->Below = Topmost;
  if (!Topmost) {
    card->SetPos(Left(), Top());
  } else if (!Squared()) {
    card->SetPos(Topmost->Left() + HShift, Topmost->Top() + VertShift);
  } else {
    Topmost->Hide();
    // Count does not include the new card yet, so the first nine cards lie at offset 0 and the
    // tenth is the first to move by one shift.
    const int k = Count / 9;
    card->SetPos(Left() + HShift * k, Top() + VertShift * k);
  }
  card->HostDeck = this;
  Topmost = card;
  ++Count;
  NoteChange();
  Invalidate();
  ScoreCard(+1);
}

// Returns nil for the top card as well as for a card of another pile, since nothing lies on it in
// either case.
TCard* TDeck::Remove(TCard* card, bool slide) {
  if (!card || card->HostDeck != this) return nullptr;
  TCard* result = nullptr;
  if (card == Topmost) {
    Topmost = card->Below;
    if (Topmost) Topmost->Show();
  } else {
    // Every card above slides down one place into the place of the card under it.
    TCard* x = Topmost;
    // Going from the top down, each card reads the place of the one below before that one moves in
    // turn.
    while (x && x->Below != card) {
      if (slide) x->SetPos(x->Below->Left(), x->Below->Top());
      x = x->Below;
    }
    if (!x) return nullptr;  // not reachable: the links are broken; leave them alone
    if (slide) x->SetPos(card->Left(), card->Top());
    x->Below = card->Below;
    // A covered card of a squared pile was hidden by AddCard.
    card->Show();
    result = x;
  }
  card->HostDeck = nullptr;
  card->Below = nullptr;
  --Count;
  NoteChange();
  Invalidate();
  ScoreCard(-1);
  return result;
}

TCard* TDeck::CardAt(int n) const {
  if (!Topmost || n > Count) return nullptr;
  TCard* c = Topmost;
  for (int i = 2; i <= n && c; ++i) c = c->Below;
  return c;
}

void TDeck::TakeCardFrom(TDeck* source, int n) {
  TForm& form = Owner();
  if (form.MoveInProgress || !source || source->Count == 0 || source->Count < n) return;
  form.MoveInProgress = true;
  TCard* c = source->CardAt(n);
  source->RemoveCard(c);
  AddCard(c);
  c->Show();
  c->BringToFront();
  // Cleared before the event, because a handler that moves cards itself would be refused while it
  // is set.
  form.MoveInProgress = false;
  if (OnAfterMove) OnAfterMove(source, this, c);
}

// Runs between Remove and AddCard, so Topmost is still the card that the flying one will land on.
void TDeck::AnimateMove(TDeck* source, TCard* card) {
  if (Board) Board->HintCount = 0;
  if (!source || !card) return;
  card->BringToFront();
  const TPoint s{card->Left(), card->Top()};
  TPoint t = Topmost ? TPoint{Topmost->Left(), Topmost->Top()} : TPoint{Left(), Top()};
  if (Topmost && !Squared()) t = {t.X + HShift, t.Y + VertShift};
  if (Board && Board->Animate && View().HasSurface()) {
    for (int i = 1; i <= 6; ++i) {
      // Multiplying before dividing keeps the frames joined and the last one exact: from 0 to 100
      // the stops are 16, 33, 50, 66, 83 and 100.
      const TPoint p{s.X + (t.X - s.X) * (i - 1) / 6, s.Y + (t.Y - s.Y) * (i - 1) / 6};
      const TPoint q{s.X + (t.X - s.X) * i / 6, s.Y + (t.Y - s.Y) * i / 6};
      View().AnimationFrame(*card, p, q);
    }
    View().AnimationEnd(*card);
  }
  if (!source->TopCard()) {
    source->Invalidate();
    View().RepaintNow();
  }
  card->SetPos(t.X, t.Y);
}

void TDeck::MoveCards(TCard* card) {
  TForm& form = Owner();
  TBoard* board = Board;
  TDeck* source = card ? card->HostDeck : nullptr;
  if (board) {
    board->Busy = true;
    // Any move, automatic ones included, drops the player's selection.
    board->ClearSelection();
  }
  // A card already on this pile has nowhere to go (moving it would cycle its run forever).
  if (!card || source == this || (source && form.MoveInProgress)) {
    if (board) board->Busy = false;
    return;
  }
  if (!source) {
    AddCard(card);
  } else {
    form.MoveInProgress = true;
    const bool recording = board && board->Recording;
    if (recording) {
      // What the handler records falls into the same group as the move, so one undo takes back
      // both.
      if (OnAfterMove) board->BeginGroup();
      // Only the lowest card is recorded; replaying the move carries the cards above it along.
      board->RecordMove(source->DeckID(), ID, 0, card->CardID, source->Left(), source->Top(),
                        board->Animate ? 1 : 0);
    }
    TCard* last = nullptr;
    // Where nobody watches the run fly, its cards need not slide down the source on the way:
    // each is placed on this pile anyway.
    const bool slide = form.Watched;
    // The run goes over from its lowest card up, which keeps its order: of 9, 8, 7 the 9 lands
    // first, and Remove names the 8 as next.
    for (TCard* x = card; x;) {
      if (board && board->MyPlaySound) PlaySoundData(*form.GetPlatform().Sound, SelectSound());
      TCard* above = source->Remove(x, slide);
      x->Hide();
      View().RepaintNow();
      AnimateMove(source, x);
      AddCard(x);
      x->Show();
      View().RepaintNow();
      last = x;
      x = above;
    }
    form.MoveInProgress = false;
    // Replay turns Recording off, so undo and redo do not raise the event again; the handler's own
    // records are replayed instead.
    if (recording && OnAfterMove) {
      OnAfterMove(source, this, last);
      board->EndGroup();
    }
  }
  if (board) board->Busy = false;
  View().NudgePointer();
}

void TDeck::TurnOver(TDeck* source, bool flip) {
  if (!source || source == this) return;  // a pile turned onto itself would never empty
  if (Board && Board->Recording) Board->RecordTurnOver(source->DeckID(), ID, flip);
  if (Board && Board->MyPlaySound) PlaySoundData(*Owner().GetPlatform().Sound, TurnSound());
  // The order is reversed, as the source's top card ends up at the bottom. Turning the pile back
  // with the same flip restores both order and faces, which undo relies on.
  while (TCard* c = source->TopCard()) {
    source->RemoveCard(c);
    c->Show();
    if (flip) c->SetFace(!c->Face());
    AddCard(c);
    c->BringToFront();
  }
}

// A click stops the rule timer for its duration and starts it again at its end whenever it
// then has a handler (a handler may install one, as the win sequence does).
void TDeck::StopRuleTimer() {
  if (TTimer* timer = Owner().RuleTimer; timer && timer->HasHandler()) timer->Stop();
}

void TDeck::StartRuleTimer() {
  if (TTimer* timer = Owner().RuleTimer; timer && timer->HasHandler()) timer->Start();
}

void TDeck::ShowCardCount() {
  if (Board) View().ShowCardCount(CardCountText(Count));
}

void TDeck::Click() {
  TForm& form = Owner();
  if (form.MoveInProgress) return;
  StopRuleTimer();
  if (TBoard* t = Board) {
    if (t->InClick) return;  // the click being handled restarts the timer when it ends
    t->InClick = true;
    t->SetGameStarted(1);
    bool action = true;
    if (Topmost && !t->SelectedDeck) {
      TCard* candidate = Topmost;  // a replacement by the handler is ignored here
      // Without a handler the action stays true and the pile is selected.
      if (OnSelect) OnSelect(this, candidate, action, true);
      if (action) {
        t->SelectedDeck = this;
        Topmost->SetSelected(true);
      }
    } else if (!Topmost && !t->SelectedDeck) {
      if (OnEmptySelect) {
        t->SetGameStarted(1);
        OnEmptySelect(this);
        t->SetGameStarted(1);
      }
    } else if (t->SelectedDeck == this) {
      if (Topmost) Topmost->SetSelected(false);
      t->SelectedDeck = nullptr;
    } else if (TDeck* previous = t->SelectedDeck; !previous->TopCard()) {
      t->SelectedDeck = nullptr;
    } else {
      TCard* candidate = previous->TopCard();
      // The rule may replace the candidate with a lower card of the run, so the card that was
      // highlighted is remembered apart.
      TCard* first = candidate;
      candidate->SetSelected(false);
      t->SelectedDeck = nullptr;
      if (OnAddWithRule) OnAddWithRule(this, candidate, action, true);
      if (action && candidate) {
        t->SetGameStarted(1);
        MoveCards(candidate);
      } else if (!action && candidate) {
        if (t->WarnEnabled) {
          form.GetPlatform().Dialogs->MessageBox("This move is not allowed", "Kardenza",
                                                 Platform::TMsgIcon::Information,
                                                 Platform::TMsgButtons::Ok);
          if (first->HostDeck && first->HostDeck->TopCard())
            first->HostDeck->TopCard()->SetSelected(false);
        } else {
          // Keep the selection so the player can try another pile.
          t->SelectedDeck = previous;
          if (candidate->HostDeck && candidate->HostDeck->TopCard())
            candidate->HostDeck->TopCard()->SetSelected(true);
        }
      }
    }
    t->InClick = false;
  }
  StartRuleTimer();
}

void TDeck::DblClick() {
  TForm& form = Owner();
  if (form.MoveInProgress) return;
  StopRuleTimer();
  // The first click of the pair has normally selected the pile; if it dropped an earlier selection
  // instead, the double click does nothing.
  if (Topmost && Board && Board->SelectedDeck == this && OnDoubleSelect) {
    Board->SetGameStarted(1);
    OnDoubleSelect(this);
  }
  StartRuleTimer();
}

TCard* TDeck::WouldTakeFrom() const {
  if (!Board || !Board->SelectedDeck || Board->SelectedDeck == this) return nullptr;
  TCard* candidate = Board->SelectedDeck->TopCard();
  if (!candidate) return nullptr;
  bool action = true;
  // With clicked false the rule only answers. A pile without a rule takes the top card.
  if (OnAddWithRule) OnAddWithRule(const_cast<TDeck*>(this), candidate, action, false);
  return action ? candidate : nullptr;
}

void TDeck::MouseMove(TShiftState, int, int) {
  ShowCardCount();
  if (Board && Board->SelectedDeck && Board->SelectedDeck != this && OnAddWithRule) {
    if (WouldTake()) {
      SetCursor(crDownArrow);
      // The top card lies over the pile and has its own cursor, so both must change.
      if (Topmost) Topmost->SetCursor(crDownArrow);
      return;
    }
  }
  if (Topmost) Topmost->SetCursor(crDefault);
  SetCursor(crDefault);
}

void TDeck::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // While the table has a ShownCard, a right-button release over a pile is passed on to the table.
  if (button == TMouseButton::Right && Board && Board->ShownCard) Board->MouseUp(button, shift, x, y);
}

}  // namespace Cardscmp
