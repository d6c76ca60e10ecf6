// Handlers several families share: refusals, cells, foundations, stocks, tableau runs,
// Uni_Timer, and the pieces the families' own handlers are made of.
#include <array>
#include "games/GameRules.h"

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

bool TGameRules::AskMoveColumn(TCard*& ACard) {
  switch (AskEmptyColumn()) {
    case TColumnChoice::Column:
      return true;
    case TColumnChoice::Single:
      return false;
    case TColumnChoice::Cancel:
      break;
  }
  ACard = nullptr;
  return false;
}

void TGameRules::SendCard(TCard* card, TDeck* pile) {
  card->SetSelected(false);
  Board1->SelectedDeck = nullptr;
  pile->MoveCards(card);
}

bool TGameRules::SendTopCard(TDeck* Sender, TCardRule rule, int n, int capacity) {
  TCard* card = Sender->TopCard();
  if (!card) return false;
  if (n == 0) n = Foundation.Count();
  for (int f = 1; f <= n; ++f) {
    // A full foundation ends where the next pack's base would wrap on: it takes nothing.
    if (!Foundation[f] || Foundation[f]->CardsCount() >= capacity || !rule(Foundation[f]->TopCard(), card)) continue;
    SendCard(card, Foundation[f]);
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

void TGameRules::UnderFanSelect(TDeck*, TCard*&, bool& Action, bool) { Action = !DrawFan || !DrawFan->TopCard(); }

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

void TGameRules::StockMarkAfterUndo(TDeck* Sender) {
  DrawFanOntoWaste(Sender);
  if (!Stock) return;
  const bool exhausted = Board1->Rotation_Counter() == Board1->Rotation_Number;
  if (GameButton) GameButton->Enabled = !Stock->TopCard() && !exhausted;
  if (GameButton) GameButton->Invalidate();
  Stock->SetShowEmpty(exhausted ? seRedCross : seGreenRing);
  Stock->Invalidate();
}

void TGameRules::StockMarkAfterRedo(TDeck* Sender) { StockMarkAfterUndo(Sender); }

// A draw puts the fan on the waste's top card without a record of its own, and the waste
// under a fan that holds cards cannot change: after an undo or a redo, whatever it was, the
// fan belongs there.
void TGameRules::DrawFanOntoWaste(TDeck*) {
  if (!DrawFan || !Waste || !Waste->OnSelect.Is<&TGameRules::UnderFanSelect>()) return;
  const TCard* top = Waste->TopCard();
  const int dx = (top ? top->Left() : Waste->Left()) - DrawFan->Left();
  const int dy = (top ? top->Top() : Waste->Top()) - DrawFan->Top();
  if (!dx && !dy) return;
  DrawFan->SetPos(DrawFan->Left() + dx, DrawFan->Top() + dy);
  for (TCard* c = DrawFan->TopCard(); c; c = c->Below) c->SetPos(c->Left() + dx, c->Top() + dy);
}

void TGameRules::RunOntoCard(TDeck* Sender, TCard*& ACard, bool& Action, TFits run, TFits onto) {
  RunOntoCard(Sender, ACard, Action, run, onto, ACard->HostDeck && ACard->HostDeck->Tag == pkColumn);
}

void TGameRules::RunOntoCard(TDeck* Sender, TCard*& ACard, bool& Action, TFits run, TFits onto, bool runs) {
  TCard* top = Sender->TopCard();
  if (runs && run(ACard->Below, ACard)) {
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
  if (AskMoveColumn(ACard))
    ACard = RunBottom(c, run, [stopAtRank](const TCard* below) { return below->Rank() != stopAtRank; });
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
  TCard* top = Sender->TopCard();
  // The common question first: a single card onto one that it fits.
  if (top && fits(top, c)) {
    Action = true;
    return;
  }
  TDeck* source = c->HostDeck;
  // A run never starts in the waste: the cards below its top lie there by chance.
  if (source == Waste) {
    Action = !top;
    return;
  }
  // The other empty columns, in their order; only the first e entries are set (the search
  // asks this for every card and column, so the array is not cleared).
  std::array<TDeck*, decltype(Tableau)::Size> spaces;
  int e = 0;
  for (std::size_t i = 1; i <= decltype(Tableau)::Size && Tableau[i]; ++i)
    if (Tableau[i] != Sender && !Tableau[i]->TopCard()) spaces[static_cast<std::size_t>(e++)] = Tableau[i];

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

  int k = 0;
  if (!top) {
    Action = true;
    if (!clicked || e == 0 || !fits(c->Below, c)) return;
    if (AskMoveColumn(ACard)) moveRun(lowest(e, nullptr, k), k);
    return;
  }
  if (e == 0) return;
  TCard* x = lowest(static_cast<int>(Cards.size()), top, k);
  if (!fits(top, x) || k > e) return;
  Action = true;
  if (clicked)
    moveRun(x, k);
  else
    ACard = x;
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

// Double click of games whose foundations judge cards by their own add handler.
void TGameRules::SendToAcceptingFoundation(TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (int f = 1, n = Foundation.Count(); f <= n; ++f) {
    TDeck* d = Foundation[f];
    TCard* c = card;
    bool accept = true;
    if (d->OnAddWithRule) d->OnAddWithRule(d, c, accept, false);
    if (!d->OnAddWithRule || !accept || c != card) continue;
    SendCard(card, d);
    return;
  }
}

// ---- Forty Thieves type, also dealt by Castle, Bisley and other games; CheckStuckTimer --

// ---- Canfield and the games that take its reserve, foundations or columns -------------

// Round the corner from the base, thirteen cards at most: with two packs a full foundation
// would otherwise take the other pack's base of its suit, and the game could not be won. An
// empty foundation takes nothing: base cards arrive by the rule timer.
void TGameRules::CanfieldFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->CardsCount() < 13 && RuleSuitUp(Sender->TopCard(), ACard);
}

// A column emptied by the move is refilled at once from the reserve (SmallPiles[1]); a move
// from the reserve uncovers its next card.
void TGameRules::CanfieldTableauAfterMove(TDeck* Source, TDeck*, TCard*) {
  if (!Source) return;
  TDeck* reserve = SmallPiles[1];
  if (Source->Tag == pkColumn) {
    if (!Source->TopCard() && reserve && reserve->TopCard()) Source->MoveCards(reserve->TopCard());
  } else if (Source->Tag == pkReserve) {
    if (TCard* top = Source->TopCard(); top && !top->Face()) top->SetFace(true);
  }
}

// Never onto a King: the foundations that go round the corner are played on by the timer.
void TGameRules::SendToFoundationBelowKing(TDeck* Sender) {
  const TCardRule belowKing = [](const TCard* top, const TCard* card) {
    return top && top->Rank() != 13 && RuleSuitUp(top, card);
  };
  SendTopCard(Sender, belowKing, 4);
}

// Down in any suit (a King on an Ace too); runs move as a unit from any pile but the waste,
// and an empty column takes any card, asking column or single card for a run.
void TGameRules::AnyDownRunAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  TCard* c = ACard;
  if (!c) return;
  const TFits fits = AnyDownWrapping;
  TDeck* source = c->HostDeck;
  if (!Sender->TopCard()) {
    Action = true;
    if (!clicked || source == Waste || !fits(c->Below, c) || (source && source->Tag == pkNoColumnQuestion)) return;
    if (AskMoveColumn(ACard)) {
      // The card below is known to fit; from there on the run stops above an Ace.
      TCard* x = c->Below;
      while (x->Below && fits(x->Below, x) && x->Below->Rank() != 1) x = x->Below;
      ACard = x;
    }
    return;
  }
  // The waste is squared: the cards under its top are not a run the player can see.
  RunOntoCard(Sender, ACard, Action, fits, fits, source != Waste);
}

// ---- foundations asked in turn: Even and Odd, Boulevard ------------------------------

// ---- the Forty Thieves type's piles, also dealt by the Castle, Bisley and other games;
// the stuck-check timer ------------------------------------------------------------------

void TGameRules::AnyDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  FreeSpaceTableauAdd(Sender, ACard, Action, clicked, AnyDownWrapping);
}

void TGameRules::SuitDownRunAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  SequenceAdd(Sender, ACard, Action, clicked, SuitDownWrapping, SuitDownWrapping);
}

void TGameRules::RefillSpace(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->TopCard() || Source == Stock || Source == Waste || Source->Tag == pkNoRefill) return;
  if (TCard* top = Waste ? Waste->TopCard() : nullptr) {
    Source->MoveCards(top);
  } else if (TCard* top = Stock ? Stock->TopCard() : nullptr) {
    top->SetFace(true);
    Source->MoveCards(top);
  }
}

void TGameRules::ReserveSuitDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = RuleSuitDown(top, ACard) && top->Rank() != 1;
}

void TGameRules::ElmaDoubleClick(TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  const auto sendTo = [&](TDeck* pile, TCardRule rule, int notOn) {
    const TCard* top = pile ? pile->TopCard() : nullptr;
    if (!rule(top, card) || top->Rank() == notOn) return false;
    SendCard(card, pile);
    return true;
  };
  for (int f = 1; f <= 4; ++f)
    if (sendTo(Foundation[f], RuleSuitUp, 13)) return;
  for (int r = 1; r <= 4; ++r)
    if (sendTo(Reserve[r], RuleSuitDown, 1)) return;
}

void TGameRules::AltColourFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->CardsCount() < 13 && RuleAltColourUp(Sender->TopCard(), ACard);
}

void TGameRules::AltColourToFoundation(TDeck* Sender) {
  if (Foundation[1]) SendTopCard(Sender, RuleAnyUpAltColour, Foundation[1]->DeckTag);
}

void TGameRules::Elma_Timer() {
  Board1->RuleTimer().Stop();
  if (!Foundation[1] || !Reserve[1]) return;
  const auto foundations = Foundation.First(4);
  const auto reserves = Reserve.First(4);
  const auto tableau = Tableau.First(8);
  if (AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, Waste, RuleSuitUp, 1, Foundation[1]->Wait);
    AutoToFoundationDown(reserves, tableau, Waste, RuleSuitDown, 13, Reserve[1]->Wait);
  }
  bool won = true;
  for (int i = 1; i <= 4; ++i) won = won && Foundation[i]->CardsCount() == 13 && Reserve[i]->CardsCount() == 13;
  if (won) {
    GameWon();
    return;
  }
  SetYouAreStuck(StuckCheck());
  Board1->RuleTimer().Start();
}

void TGameRules::AddSuitDownOrEmpty(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && (!top || RuleSuitDown(top, ACard));
}

void TGameRules::CheckStuckTimer() {
  Board1->RuleTimer().Stop();
  SetYouAreStuck(StuckCheck());
  Board1->RuleTimer().Start();
}

// ---- the games whose piles are fed only from the waste or the stock ----------------------

// Only a card from the waste (the pile of Tag 1) comes here, onto any card or an empty pile;
// nothing moves from one tableau pile to another.
void TGameRules::FromWasteOnlyAdd(TDeck*, TCard*& ACard, bool& Action, bool) {
  Action = ACard && ACard->HostDeck && ACard->HostDeck->Tag == pkWaste;
}

// Up in any suit onto the first of four foundations that is not yet full.
void TGameRules::SirTommyDoubleClick(TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (int f = 1; f <= 4; ++f) {
    TDeck* pile = Foundation[f];
    if (!pile || pile->CardsCount() > 12 || !RuleAnyUp(pile->TopCard(), card)) continue;
    SendCard(card, pile);
    return;
  }
}

// The first of up to eight foundations whose own rule takes the card receives it.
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
    SendCard(card, pile);
    return;
  }
}

// ---- single cards up or down in suit ------------------------------------------------------

// Any card on an empty pile; otherwise one rank up or down in suit, round the corner.
void TGameRules::SuitUpOrDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && (!top || RuleSuitUp(top, ACard) || RuleSuitDown(top, ACard));
}

// One rank down in any suit onto a card, round the corner; an empty pile takes nothing.
void TGameRules::AnyDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = RuleAnyDown(Sender->TopCard(), ACard);
}

// ---- Bisley- and Fan-type games and the games of the table that play by their rules ----

void TGameRules::SuitDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->CardsCount() < 13 && RuleSuitDown(Sender->TopCard(), ACard);
}

namespace {

// Up in suit onto a pile that is not finished: nothing goes onto a King.
bool SuitUpBelowKing(const TCard* A, const TCard* B) { return RuleSuitUp(A, B) && A->Rank() != 13; }
}  // namespace

// Onto the Ace piles up in suit (never onto a finished one), else onto the King piles down.
void TGameRules::BisleyDoubleClick(TDeck* Sender) {
  TCard* x = Sender->TopCard();
  if (!x || SendTopCard(Sender, SuitUpBelowKing, 4)) return;
  for (int r = 1; r <= 4; ++r)
    if (Reserve[r] && RuleSuitDown(Reserve[r]->TopCard(), x)) {
      SendCard(x, Reserve[r]);
      return;
    }
}

void TGameRules::SuitDownToFoundation(TDeck* Sender) {
  SendTopCard(Sender, RuleSuitDown, Foundation[1] ? Foundation[1]->DeckTag : 0);
}

// ---- runs down in any suit: Alternations ---------------------------------------------

// Ace piles up and King piles down from the columns and the stock; every empty column
// takes the stock's top card at once.
void TGameRules::Colorado_Timer() {
  Board1->RuleTimer().Stop();
  TDeck* f1 = Foundation[1];
  TDeck* r1 = Reserve[1];
  if (!f1 || !r1 || !Tableau[1]) return;
  const auto foundations = Foundation.First(f1->DeckTag);
  const auto reserves = Reserve.First(r1->DeckTag);
  const int columns = Tableau[1]->DeckTag;
  const auto tableau = Tableau.First(columns);
  PlaceBaseCards(foundations, tableau, Stock, f1->CardVal, false);
  PlaceBaseCards(reserves, tableau, Stock, r1->CardVal, false);
  if (AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, Stock, f1->Rule, f1->CardVal, f1->Wait);
    AutoToFoundationDown(reserves, tableau, Stock, r1->Rule, r1->CardVal, r1->Wait);
  }
  for (int i = 1; i <= columns; ++i) {
    TCard* top = Stock ? Stock->TopCard() : nullptr;
    if (!top || Tableau[i]->TopCard()) continue;
    top->SetFace(true);
    Tableau[i]->MoveCards(top);
  }
  TTimer& timer = Board1->RuleTimer();
  bool won = true;
  for (const auto& piles : {foundations, reserves})
    for (TDeck* d : piles) won = won && d && d->CardsCount() == 13;
  if (won) {
    GameWon();
    return;
  }
  SetYouAreStuck(StuckCheck());
  timer.Start();
}

void TGameRules::DeckStockSelect(TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  if (!clicked || !Sender->TopCard() || !Tableau[1]) return;
  const int n = Tableau[1]->DeckTag;
  std::vector<TDeckNEvent> after;
  for (int i = 1; i <= n; ++i) {
    after.push_back(Tableau[i]->OnAfterMove);
    Tableau[i]->OnAfterMove = {};
  }
  Board1->BeginGroup();
  for (int i = 1; i <= n; ++i) {
    TCard* top = Sender->TopCard();
    if (!top) break;
    top->SetFace(true);
    Tableau[i]->MoveCards(top);
  }
  Board1->EndGroup();
  for (int i = 1; i <= n; ++i) Tableau[i]->OnAfterMove = after[static_cast<std::size_t>(i - 1)];
}

void TGameRules::StartAfresh() {
  Board1->ClearHistory();
  SetCanSave(false);
}

}  // namespace Games

// ---- Simple, Constitution ----

namespace Games {

void TGameRules::Simple_Timer() {
  Board1->RuleTimer().Stop();
  if (!MoveInProgress) {
    for (int f = 1; f <= Foundation.Count(); ++f) {
      TDeck* home = Foundation[f];
      if (home->TopCard()) continue;
      TCard* base = nullptr;
      for (auto* piles : {&Tableau, &Reserve})
        for (int i = 1; !base && i <= piles->Count(); ++i)
          if (TCard* top = (*piles)[i]->TopCard(); top && top->Face() && top->Rank() == home->CardVal) base = top;
      // One card a tick, as the player could follow it.
      if (base) {
        home->MoveCards(base);
        break;
      }
    }
  }
  WinOrStuckCheck(Foundation.Count());
}

// ---- Pharaoh, Binding, Stacks, Cruel ----------------------------------------------------

bool TGameRules::GatherPilesToStock(int n, const std::function<void()>& deal) {
  if (!Stock || Stock->TopCard() || n < 1) return false;
  bool any = false;
  for (int i = 1; i <= n; ++i) any = any || Tableau[i]->TopCard();
  if (!any) return false;
  TDeck* first = Tableau[1];
  const TDeckNEvent after = first->OnAfterMove;
  first->OnAfterMove = {};
  const bool animate = Board1->Animate;
  Board1->Animate = false;
  Board1->BeginGroup();
  for (int i = 2; i <= n; ++i)
    if (const int count = Tableau[i]->CardsCount()) first->MoveCards(Tableau[i]->CardAt(count));
  Stock->TurnOver(first, true);
  if (Board1->Rotation_Counter() != -1) Board1->SetRotation_Counter(Board1->Rotation_Counter() + 1);
  first->OnAfterMove = after;
  if (deal) deal();
  Board1->EndGroup();
  Board1->Animate = animate;
  return true;
}

}  // namespace Games

// ---- Peppy, New Manner, Barricade, Vassal ----

namespace Games {

void TGameRules::AnyUpFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->CardsCount() < 13 && RuleAnyUp(Sender->TopCard(), ACard);
}

void TGameRules::AnyUpToFoundation(TDeck* Sender) { SendTopCard(Sender, RuleAnyUp); }

}  // namespace Games

// ---- Vague, Toad, Depot, Double Toad ----

namespace Games {

void TGameRules::StockTopSelect(TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  TCard* top = Sender->TopCard();
  Action = top && top->Face();
  if (clicked && top && !top->Face()) top->SetFace(true);
}

}  // namespace Games
