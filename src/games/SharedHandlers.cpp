// Handlers several families share: refusals, cells, foundations, stocks, tableau runs,
// Uni_Timer, and the pieces the families' own handlers are made of.
#include <vector>

#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;

using namespace Runs;

void TGameRules::DenyHandler(TDeck*, TCard*&, bool& Action, bool) { Action = false; }

void TGameRules::AddToFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->CardsCount() < 13 && RuleSuitUp(Sender->TopCard(), ACard);
}

void TGameRules::AddSuitUp(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = RuleSuitUp(Sender->TopCard(), ACard);
}

void TGameRules::CellAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && !Sender->TopCard();
}

void TGameRules::AnySuitFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || Sender->CardsCount() >= 13) return;
  if (TCard* top = Sender->TopCard())
    Action = RuleAnyUp(top, ACard);
  else
    Action = ACard->Face() && ACard->Rank() == Sender->CardVal;
}

void TGameRules::TakeBackExceptAce(TDeck*, TCard*& ACard, bool& Action, bool) {
  Action = !ACard || ACard->Rank() != 1;
}

bool TGameRules::SendTopCard(TDeck* Sender, TCardRule rule, int n) {
  TCard* card = Sender->TopCard();
  if (!card) return false;
  if (n == 0) n = Foundation.Count();
  for (int f = 1; f <= n; ++f) {
    // A full foundation ends where the next pack's base would wrap on: it takes nothing.
    if (!Foundation[f] || Foundation[f]->CardsCount() >= 13 || !rule(Foundation[f]->TopCard(), card)) continue;
    card->SetSelected(false);
    Board1->SelectedDeck = nullptr;
    Foundation[f]->MoveCards(card);
    return true;
  }
  return false;
}

void TGameRules::SendToFoundation(TDeck* Sender) { SendTopCard(Sender, RuleSuitUp); }

void TGameRules::CastleDoubleClick(TDeck* Sender) { SendTopCard(Sender, RuleSuitUp, 4); }

void TGameRules::TurnUpExposed(TDeck* Source, TDeck*, TCard*) {
  if (TCard* top = Source ? Source->TopCard() : nullptr; top && !top->Face()) top->SetFace(true);
}

void TGameRules::DealOneToWaste(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!clicked || !Sender->TopCard() || !Waste || !ACard) return;
  ACard->SetFace(true);
  Waste->MoveCards(ACard);
}

void TGameRules::DealOneCounted(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!clicked || !Sender->TopCard() || !Waste) return;
  TCard* top = Sender->TopCard();
  top->SetFace(true);
  Waste->MoveCards(top);
  if (Board1->Rotation_Counter() == Board1->Rotation_Number) Sender->SetShowEmpty(seRedCross);
  (void)ACard;
}

void TGameRules::RedealCounted(TDeck* Sender) {
  if (Board1->Rotation_Counter() == Board1->Rotation_Number || !Waste) return;
  Sender->TurnOver(Waste, true);
  Board1->SetRotation_Counter(Board1->Rotation_Counter() + 1);
}

// The draw fan starts where the waste's top card lies.
void TGameRules::PlaceDrawFan() {
  const TCard* top = Waste->TopCard();
  DrawFan->SetPos(top ? top->Left() : Waste->Left(), top ? top->Top() : Waste->Top());
}

void TGameRules::DealThree(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!clicked || !Sender->TopCard() || !ACard || !Waste || !DrawFan) return;
  Board1->Animate = false;
  Board1->BeginGroup();
  if (DrawFan->TopCard()) Waste->MoveCards(DrawFan->CardAt(DrawFan->CardsCount()));
  PlaceDrawFan();
  ACard->SetFace(true);
  DrawFan->MoveCards(ACard);
  for (int i = 0; i < 2; ++i) {
    if (TCard* top = Sender->TopCard()) {
      top->SetFace(true);
      DrawFan->MoveCards(top);
    }
  }
  Board1->EndGroup();
  Board1->Animate = true;
  if (Board1->Rotation_Counter() != -1 && Board1->Rotation_Counter() == Board1->Rotation_Number)
    Sender->SetShowEmpty(seRedCross);
}

void TGameRules::RedealThree(TDeck* Sender) {
  const int counter = Board1->Rotation_Counter();
  if (!(counter < Board1->Rotation_Number || counter == -1) || !Waste || !DrawFan) return;
  if (DrawFan->TopCard()) Waste->MoveCards(DrawFan->CardAt(DrawFan->CardsCount()));
  PlaceDrawFan();
  Sender->TurnOver(Waste, true);
  if (Board1->Rotation_Counter() != -1) Board1->SetRotation_Counter(Board1->Rotation_Counter() + 1);
}

void TGameRules::DealRow(TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  if (!clicked || !Sender->TopCard()) return;
  Board1->BeginGroup();
  for (int i = 1; i <= DealRowPiles; ++i) {
    TCard* top = Sender->TopCard();
    if (!top || !Tableau[i]) break;
    top->SetFace(true);
    Tableau[i]->MoveCards(top);
  }
  Board1->EndGroup();
}

void TGameRules::StockMarkAfterUndo(TDeck*) {
  if (!Stock) return;
  const bool exhausted = Board1->Rotation_Counter() == Board1->Rotation_Number;
  if (GameButton) GameButton->Enabled = !Stock->TopCard() && !exhausted;
  if (GameButton) GameButton->Invalidate();
  Stock->SetShowEmpty(exhausted ? seRedCross : seGreenRing);
  Stock->Invalidate();
}

void TGameRules::StockMarkAfterRedo(TDeck* Sender) {
  StockMarkAfterUndo(Sender);
  DrawFanAfterRedo(Sender);
}

// A draw places the fan on the waste's top card without a record of its own; when redo has
// just replayed a draw (a group that deals from the stock onto the fan), the fan and the
// cards it received go back onto the waste's top card, where the draw had put them.
void TGameRules::DrawFanAfterRedo(TDeck*) {
  if (!DrawFan || !Waste || !Stock || !DrawFan->TopCard()) return;
  const auto& history = Board1->History;
  int i = Board1->HistoryPos;
  if (i < 0 || history[static_cast<std::size_t>(i)].Kind != rkGroupEnd) return;
  bool draw = false;
  for (--i; i >= 0 && history[static_cast<std::size_t>(i)].Kind != rkGroupBegin; --i) {
    const TMoveRecord& r = history[static_cast<std::size_t>(i)];
    draw = draw || (r.IsMove() && r.SourceID == Stock->DeckID() && r.DestID == DrawFan->DeckID());
  }
  if (!draw) return;
  const TCard* top = Waste->TopCard();
  const int dx = (top ? top->Left() : Waste->Left()) - DrawFan->Left();
  const int dy = (top ? top->Top() : Waste->Top()) - DrawFan->Top();
  if (!dx && !dy) return;
  DrawFan->SetPos(DrawFan->Left() + dx, DrawFan->Top() + dy);
  for (TCard* c = DrawFan->TopCard(); c; c = c->Below) c->SetPos(c->Left() + dx, c->Top() + dy);
}

void TGameRules::RunOntoCard(TDeck* Sender, TCard*& ACard, bool& Action, TFits run, TFits onto) {
  TCard* top = Sender->TopCard();
  TDeck* source = ACard->HostDeck;
  if (source && source->Tag == pkColumn && run(ACard->Below, ACard)) {
    TCard* x = ACard;
    while (run(x->Below, x) && x->Below->Face() && !onto(top, x)) x = x->Below;
    if (onto(top, x)) {
      ACard = x;
      Action = true;
    }
    return;
  }
  Action = onto(top, ACard);
}

void TGameRules::SequenceAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, TFits run, TFits onto,
                             int stopAtRank) {
  Action = false;
  TCard* c = ACard;
  if (!c) return;
  if (Sender->TopCard()) {
    RunOntoCard(Sender, ACard, Action, run, onto);
    return;
  }
  Action = true;
  TDeck* source = c->HostDeck;
  if (SingleCardsToSpaces || !clicked || !source || source->Tag != pkColumn || !run(c->Below, c)) return;
  switch (AskEmptyColumn()) {
    case TColumnChoice::Column:
      ACard = RunBottom(c, run, [stopAtRank](const TCard* below) { return below->Rank() != stopAtRank; });
      break;
    case TColumnChoice::Single:
      break;
    case TColumnChoice::Cancel:
      ACard = nullptr;
      break;
  }
}

void TGameRules::AltDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  TCard* c = ACard;
  if (!c) return;
  if (Sender->TopCard()) {
    RunOntoCard(Sender, ACard, Action, AltColourDownWrapping, AltColourDownWrapping);
    return;
  }
  if (c->HostDeck && c->HostDeck->Tag == pkColumn) c = RunBottom(c, AltColourDownWrapping);
  if (c->Rank() == 13) {
    ACard = c;
    Action = true;
  }
}

void TGameRules::SequenceTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (ACard && ACard->HostDeck && ACard->HostDeck->Tag == pkNoRunsOut) return;
  SequenceAdd(Sender, ACard, Action, clicked, AltColourDown, AltColourDown);
}

// Alternate colours down (a King on an Ace too), runs through the free spaces.
void TGameRules::KingAlbertTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  FreeSpaceTableauAdd(Sender, ACard, Action, clicked, AltColourDownWrapping);
}

// In suit down (a King on an Ace too), runs through the free spaces.
void TGameRules::SuitDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  FreeSpaceTableauAdd(Sender, ACard, Action, clicked, SuitDownWrapping);
}

void TGameRules::FreeSpaceTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, TFits fits) {
  Action = false;
  TCard* c = ACard;
  if (!c || !c->HostDeck) return;
  TDeck* source = c->HostDeck;
  std::vector<TDeck*> spaces;
  for (int i = 1, n = Tableau.Count(); i <= n; ++i)
    if (Tableau[i] != Sender && !Tableau[i]->TopCard()) spaces.push_back(Tableau[i]);
  const int e = static_cast<int>(spaces.size());
  // A run never starts in the waste: the cards below its top lie there by chance.
  const bool runs = source != Waste;

  // The k cards above x go to the first k free spaces (top card first), x onto the
  // target, and the cards come back in reverse order: the run arrives as it was, and
  // the whole transfer is one step of the history.
  const auto moveRun = [&](TCard* x, int k) {
    const bool group = !Board1->GroupOpen;
    if (group) Board1->BeginGroup();
    for (int i = 0; i < k; ++i) spaces[static_cast<std::size_t>(i)]->MoveCards(source->TopCard());
    Sender->MoveCards(x);
    for (int i = k - 1; i >= 0; --i) Sender->MoveCards(spaces[static_cast<std::size_t>(i)]->TopCard());
    if (group) Board1->EndGroup();
    ACard = nullptr;  // everything has moved
  };
  // The lowest card of the run above which at most `limit` cards lie and, with `onto`,
  // which fits the target's top card; the cards above it counted in k.
  const auto lowest = [&](int limit, const TCard* onto, int& k) {
    TCard* x = c;
    k = 0;
    while (k < limit && fits(x->Below, x) && !(onto && fits(onto, x))) {
      x = x->Below;
      ++k;
    }
    return x;
  };

  TCard* top = Sender->TopCard();
  int k = 0;
  if (!top) {
    Action = true;
    if (!clicked || !runs || e == 0 || !fits(c->Below, c)) return;
    switch (AskEmptyColumn()) {
      case TColumnChoice::Column:
        moveRun(lowest(e, nullptr, k), k);
        break;
      case TColumnChoice::Single:
        break;
      case TColumnChoice::Cancel:
        ACard = nullptr;
        break;
    }
    return;
  }
  if (runs && e > 0 && !fits(top, c)) {
    TCard* x = lowest(static_cast<int>(Cards.size()), top, k);
    if (!fits(top, x) || k > e) return;
    Action = true;
    if (clicked)
      moveRun(x, k);
    else
      ACard = x;
    return;
  }
  Action = fits(top, c);
}

void TGameRules::Uni_Timer() {
  Board1->RuleTimer().Stop();
  TDeck* f1 = Foundation[1];
  TDeck* t1 = Tableau[1];
  if (!f1) return;
  const int n = f1->DeckTag;
  const int m = t1 ? t1->DeckTag : 0;
  const auto foundations = Foundation.First(n);
  const auto tableau = Tableau.First(m);
  PlaceBaseCards(foundations, tableau, Waste, f1->CardVal, true);
  if (AutoplayOff == 0) {
    if (f1->Rule == RuleSuitUp || f1->Rule == RuleAnyUp || f1->Rule == RuleAltColourUp)
      AutoToFoundationUp(foundations, tableau, Waste, f1->Rule, f1->CardVal, f1->Wait);
    else
      AutoToFoundationDown(foundations, tableau, Waste, f1->Rule, f1->CardVal, f1->Wait);
  }
  WinOrStuckCheck(n);
}

// ---- descending foundations: Cornfield -------------------------------------------------

// In suit down; an empty pile takes nothing (its base arrives by the timer). A full pile
// takes nothing either: a King would otherwise wrap onto its Ace.
void TGameRules::SuitDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->CardsCount() < 13 && RuleSuitDown(Sender->TopCard(), ACard);
}

void TGameRules::SuitDownToFoundation(TDeck* Sender) {
  if (Foundation[1]) SendTopCard(Sender, RuleSuitDown, Foundation[1]->DeckTag);
}

// ---- runs down in any suit: Alternations ---------------------------------------------

// A run moves as a unit onto a card one rank higher, and into an empty column when the
// player asks for the whole run; a run stops above an Ace. The cards under the waste's top
// lie there by chance, so nothing from the waste counts as a run.
void TGameRules::AnyDownRunAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  const auto fits = [](const TCard* L, const TCard* U) { return !U || (L && RuleAnyDown(L, U)); };
  Action = false;
  TCard* c = ACard;
  if (!c || !c->HostDeck) return;
  TDeck* source = c->HostDeck;
  const bool run = source != Waste && fits(c->Below, c);
  TCard* top = Sender->TopCard();
  if (!top) {
    Action = true;
    if (!clicked || !run || source->Tag == pkNoColumnQuestion) return;
    switch (AskEmptyColumn()) {
      case TColumnChoice::Column:
        do c = c->Below;
        while (c->Below && fits(c->Below, c) && c->Below->Rank() != 1);
        ACard = c;
        break;
      case TColumnChoice::Single:
        break;
      case TColumnChoice::Cancel:
        ACard = nullptr;
        break;
    }
    return;
  }
  if (run) {
    TCard* x = c;
    while (fits(x->Below, x) && x->Below->Face() && !fits(top, x)) x = x->Below;
    if (fits(top, x)) {
      ACard = x;
      Action = true;
    }
    return;
  }
  Action = fits(top, c);
}

// ---- foundations asked in turn: Even and Odd, Boulevard ------------------------------

void TGameRules::AskFoundationsDoubleClick(TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (int f = 1, n = Foundation.Count(); f <= n; ++f) {
    TDeck* pile = Foundation[f];
    if (!pile->OnAddWithRule) continue;
    TCard* asked = card;
    bool accept = true;
    pile->OnAddWithRule(pile, asked, accept, false);
    if (!accept || asked != card) continue;
    card->SetSelected(false);
    Board1->SelectedDeck = nullptr;
    pile->MoveCards(card);
    return;
  }
}

}  // namespace Games
