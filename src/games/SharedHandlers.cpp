// Handlers many games share: refusals, foundations, stocks, tableau runs, Uni_Timer.
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;

namespace {

// U may lie on L in an alternate-colour descending run (a King may go on an Ace).
bool AltDownFits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return OppositeColour(L, U) && RuleAnyDown(L, U);
}

// The same, with nothing built on an Ace.
bool SequenceFits(const TCard* L, const TCard* U) {
  return AltDownFits(L, U) && (!U || L->Rank() != 1);
}

// Onto a non-empty pile: the part of C's ordered run that fits on the target's top card
// moves; otherwise the single card if it fits.
template <class Fits>
void RunOntoCard(TDeck* target, TCard*& card, bool& action, Fits fits) {
  TCard* top = target->TopCard();
  TDeck* source = card->HostDeck;
  if (source && source->Tag == 4 && fits(card->Below, card)) {
    TCard* x = card;
    while (fits(x->Below, x) && x->Below->Face() && !fits(top, x)) x = x->Below;
    if (fits(top, x)) {
      card = x;
      action = true;
    }
    return;
  }
  action = fits(top, card);
}

}  // namespace

void TGameRules::DenyHandler(TDeck*, TCard*&, bool& Action, bool) { Action = false; }

void TGameRules::AddToFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->CardsCount() < 13 && RuleSuitUp(Sender->TopCard(), ACard);
}

void TGameRules::AddSuitUp(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = RuleSuitUp(Sender->TopCard(), ACard);
}

void TGameRules::AddSuitDownOrEmpty(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = !Sender->TopCard() || RuleSuitDown(Sender->TopCard(), ACard);
}

void TGameRules::SendToFoundation(TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  const int n = Foundation.Count();
  for (int f = 1; f <= n; ++f) {
    if (!RuleSuitUp(Foundation[f]->TopCard(), card)) continue;
    card->SetSelected(false);
    Board1->SelectedDeck = nullptr;
    Foundation[f]->MoveCards(card);
    return;
  }
}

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

void TGameRules::RedealAndMark(TDeck* Sender) {
  if (Board1->Rotation_Counter() == Board1->Rotation_Number || !Waste) return;
  Board1->SetRotation_Counter(Board1->Rotation_Counter() + 1);
  Sender->TurnOver(Waste, true);
  if (Board1->Rotation_Counter() == Board1->Rotation_Number) Sender->SetShowEmpty(seRedCross);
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

void TGameRules::AltDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  TCard* c = ACard;
  if (!c) return;
  if (!Sender->TopCard()) {
    if (c->HostDeck && c->HostDeck->Tag == 4)
      while (AltDownFits(c->Below, c)) c = c->Below;
    if (c->Rank() == 13) {
      ACard = c;
      Action = true;
    }
    return;
  }
  RunOntoCard(Sender, ACard, Action, AltDownFits);
}

void TGameRules::SequenceTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  TCard* c = ACard;
  if (!c) return;
  TDeck* source = c->HostDeck;
  if (source && source->Tag == 15) return;
  if (Sender->TopCard()) {
    RunOntoCard(Sender, ACard, Action, SequenceFits);
    return;
  }
  Action = true;
  if (Game == 37 || Game == 55 || !clicked || !source || source->Tag != 4 || !SequenceFits(c->Below, c))
    return;
  switch (EmptyColDlg()) {
    case Platform::mrOk: {
      TCard* x = c;
      while (SequenceFits(x->Below, x) && x->Below->Face()) x = x->Below;
      ACard = x;
      break;
    }
    case Platform::mrYes:
      break;
    default:
      ACard = nullptr;
      break;
  }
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

void TGameRules::CheckStuckTimer() {
  Board1->RuleTimer().Stop();
  SetYouAreStuck(StuckCheck());
  Board1->RuleTimer().Start();
}

}  // namespace Games
