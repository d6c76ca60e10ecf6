// FreeCell-type games: every card dealt face up into columns, single-card cells beside
// them, runs moved through free spaces one card at a time.
#include <vector>

#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

bool AltColourDownFits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return OppositeColour(L, U) && RuleAnyDown(L, U);
}

bool SuitDownFits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return RuleSuitDown(L, U);
}

bool SuitUpOrDownFits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return RuleSuitUp(L, U) || RuleSuitDown(L, U);
}

// One game of the family that differs from FreeCell only in numbers and handlers.
struct TFreeCellRow {
  int Game;
  int Columns, ColumnStep;          // at 10 + step * (i - 1), top 115, VShift 20
  int Cells, CellStep;              // after the columns in Tableau, at 10 + step * k, top 5
  int FoundationLeft, FoundationTop, FoundationDx, FoundationDy;
  bool FoundationRule;              // Rule and DeckTag for Uni_Timer (Castle's timer reads none)
  bool Wait;
  int Rounds, LastRoundTo;          // rounds over the columns, then one card each to T1..LastRoundTo
  TDeckEvent (*ColumnAdd)(G*);
  TDeckEEvent (*ColumnDouble)(G*);
  TNotifyEvent (*Timer)(G*);
};

constexpr TFreeCellRow FreeCellRows[] = {
    {32, 8, 78, 4, 75, 330, 5, 75, 0, true, true, 6, 4, &TDeckEvent::Of<&G::FreeCellTableauAdd>,
     &TDeckEEvent::Of<&G::FreeCellDoubleClick>, &TNotifyEvent::Of<&G::Uni_Timer>},
    {145, 8, 78, 4, 75, 330, 5, 75, 0, true, false, 6, 4, &TDeckEvent::Of<&G::SuitDownTableauAdd>,
     &TDeckEEvent::Of<&G::FreeCellDoubleClick>, &TNotifyEvent::Of<&G::Uni_Timer>},
    {61, 8, 78, 8, 78, 650, 5, 0, 100, true, false, 5, 12, &TDeckEvent::Of<&G::SuitDownTableauAdd>,
     &TDeckEEvent::Of<&G::FreeCellDoubleClick>, &TNotifyEvent::Of<&G::Uni_Timer>},
    {28, 10, 75, 2, 75, 460, 5, 75, 0, false, true, 4, 12, &TDeckEvent::Of<&G::CastleTableauAdd>,
     &TDeckEEvent::Of<&G::CastleDoubleClick>, &TNotifyEvent::Of<&G::Castle_Timer>},
};

}  // namespace

std::span<const TSetupEntry> FreeCellTypeSetups() {
  static const TSetupEntry setups[] = {
      {32, &G::SetupFreeCellType},
      {145, &G::SetupFreeCellType},
      {61, &G::SetupFreeCellType},
      {28, &G::SetupFreeCellType},
      {141, &G::SetupStalactites},
  };
  return setups;
}

void TGameRules::SetupFreeCellType() {
  const TFreeCellRow* row = &FreeCellRows[0];
  for (const TFreeCellRow& r : FreeCellRows)
    if (r.Game == Game) row = &r;
  const int columns = row->Columns;
  const int piles = columns + row->Cells;

  Waste = Pile(100, 410).Spread(2, 2).Tag(1).Empty(seNothing);
  Stock = Pile(10, 410).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i) {
    TPileBuilder f = Pile(row->FoundationLeft + row->FoundationDx * (i - 1),
                          row->FoundationTop + row->FoundationDy * (i - 1))
                         .Empty(seFoundation).Select<&G::DenyHandler>().Add<&G::AddToFoundation>()
                         .CardVal(1).Wait(row->Wait);
    if (row->FoundationRule) f.Rule(RuleSuitUp).DeckTag(4);
    Foundation[i] = f;
  }
  // The cells are created before the columns but follow them in Tableau, so that the
  // tableau sources of the automatic moves take in the cells too.
  for (int i = columns + 1; i <= piles; ++i)
    Tableau[i] = Pile(10 + row->CellStep * (i - columns - 1), 5).Tag(0).Empty(seGreenRing)
                     .Add<&G::CellAdd>().Double<&G::SendToFoundation>();
  for (int i = 1; i <= columns; ++i) {
    Tableau[i] = Pile(10 + row->ColumnStep * (i - 1), 115).Spread(0, 20).Tag(4).Empty(seOutline).CanShow();
    Tableau[i]->OnAddWithRule = row->ColumnAdd(this);
    Tableau[i]->OnDoubleSelect = row->ColumnDouble(this);
  }
  Tableau[1]->DeckTag = piles;  // a count the timer reads, not a difference between columns
  InterchangeablePiles = {Tableau.First(columns), Tableau.Range(columns + 1, piles), Foundation.First(4)};

  GatherCards(Waste, 1);
  Board1->SetScore(-52);
  for (int round = 1; round <= row->Rounds; ++round)
    for (int i = 1; i <= columns; ++i) DealTo(Tableau[i], Waste, true);
  for (int i = 1; i <= row->LastRoundTo; ++i) DealTo(Tableau[i], Waste, true);

  Free(Waste);
  Free(Stock);
  Waste = Stock = nullptr;
  Board1->RuleTimer().OnTimer = row->Timer(this);
}

void TGameRules::SetupStalactites() {
  Waste = Pile(100, 390).Spread(2, 2).Tag(1).Empty(seNothing);
  Stock = Pile(10, 5).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i)
    Foundation[i] = Pile(305 + 75 * (i - 1), 105).Empty(seFoundation)
                        .Select<&G::DenyHandler>().Add<&G::AnySuitFoundationAdd>();
  for (int i = 1; i <= 4; ++i)
    Reserve[i] = Pile(305 + 75 * (i - 1), 5).Empty(seNothing).Select<&G::DenyHandler>();
  for (int i = 9; i <= 10; ++i)
    Tableau[i] = Pile(i == 9 ? 10 : 95, 5).Tag(5).Empty(seGreenRing)
                     .Add<&G::CellAdd>().Double<&G::StalactitesDoubleClick>();
  for (int i = 1; i <= 8; ++i)
    Tableau[i] = Pile(5 + 75 * (i - 1), 210).Spread(0, 14).Empty(seOutline).CanShow()
                     .Add<&G::DenyHandler>().Double<&G::StalactitesDoubleClick>();

  GatherCards(Waste, 1);
  Board1->SetScore(-52);
  for (int i = 1; i <= 4; ++i) DealTo(Reserve[i], Waste, true);
  for (int round = 1; round <= 6; ++round)
    for (int i = 1; i <= 8; ++i) DealTo(Tableau[i], Waste, true);
  // Each foundation starts one rank above its reserve card and ends with that card.
  for (int i = 1; i <= 4; ++i) Foundation[i]->CardVal = Reserve[i]->TopCard()->Rank() % 13 + 1;
  // Each foundation is paired with the reserve above it, so only the columns and the cells
  // are alike.
  InterchangeablePiles = {Tableau.First(8), Tableau.Range(9, 10)};

  Free(Waste);
  Free(Stock);
  Waste = Stock = nullptr;
  InstallTimer<&G::Stalactites_Timer>();
}

void TGameRules::CellAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && !Sender->TopCard();
}

void TGameRules::FreeCellTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  FreeSpaceTableauAdd(Sender, ACard, Action, clicked, AltColourDownFits);
}

void TGameRules::SuitDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  FreeSpaceTableauAdd(Sender, ACard, Action, clicked, SuitDownFits);
}

void TGameRules::CastleTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  FreeSpaceTableauAdd(Sender, ACard, Action, clicked, SuitUpOrDownFits);
}

void TGameRules::FreeSpaceTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, TFits Fits) {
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
    for (int i = 0; i < k; ++i) spaces[i]->MoveCards(source->TopCard());
    Sender->MoveCards(x);
    for (int i = k - 1; i >= 0; --i) Sender->MoveCards(spaces[i]->TopCard());
    if (group) Board1->EndGroup();
    ACard = nullptr;  // everything has moved
  };

  TCard* top = Sender->TopCard();
  if (!top) {
    Action = true;
    if (!clicked || !runs || e == 0 || !Fits(c->Below, c)) return;
    switch (EmptyColDlg()) {
      case Platform::mrOk: {
        TCard* x = c;
        int k = 0;
        while (k < e && Fits(x->Below, x)) {
          x = x->Below;
          ++k;
        }
        moveRun(x, k);
        break;
      }
      case Platform::mrYes:
        break;
      default:
        ACard = nullptr;
        break;
    }
    return;
  }
  if (runs && e > 0 && !Fits(top, c)) {
    TCard* x = c;
    int k = 0;
    while (Fits(x->Below, x) && !Fits(top, x)) {
      x = x->Below;
      ++k;
    }
    if (!Fits(top, x) || k > e) return;
    Action = true;
    if (clicked)
      moveRun(x, k);
    else
      ACard = x;
    return;
  }
  Action = Fits(top, c);
}

void TGameRules::FreeCellDoubleClick(TDeck* Sender) { SendToFoundation(Sender); }

void TGameRules::CastleDoubleClick(TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (int f = 1; f <= 4; ++f) {
    if (!Foundation[f] || !RuleSuitUp(Foundation[f]->TopCard(), card)) continue;
    card->SetSelected(false);
    Board1->SelectedDeck = nullptr;
    Foundation[f]->MoveCards(card);
    return;
  }
}

void TGameRules::AnySuitFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || Sender->CardsCount() >= 13) return;
  if (TCard* top = Sender->TopCard())
    Action = RuleAnyUp(top, ACard);
  else
    Action = ACard->Face() && ACard->Rank() == Sender->CardVal;
}

void TGameRules::StalactitesDoubleClick(TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  const auto sendTo = [&](TDeck* pile) {
    card->SetSelected(false);
    Board1->SelectedDeck = nullptr;
    pile->MoveCards(card);
  };
  for (int f = 1; f <= 4; ++f) {
    TDeck* pile = Foundation[f];
    if (!pile) continue;
    TCard* top = pile->TopCard();
    // The thirteenth card of a foundation is its reserve card, which the timer plays.
    if ((!top && pile->CardVal == card->Rank()) || (top && RuleAnyUp(top, card) && pile->CardsCount() <= 11)) {
      sendTo(pile);
      return;
    }
  }
  if (Sender->Tag == 5) return;
  for (int i = 9; i <= 10; ++i) {
    if (Tableau[i] && !Tableau[i]->TopCard()) {
      sendTo(Tableau[i]);
      return;
    }
  }
}

void TGameRules::Castle_Timer() {
  Board1->RuleTimer().Stop();
  const auto foundations = Foundation.First(4);
  const auto tableau = Tableau.First(10);
  PlaceBaseCards(foundations, tableau, nullptr, 1, true);
  if (AutoplayOff == 0) AutoToFoundationUp(foundations, tableau, nullptr, RuleSuitUp, 1, true);
  WinOrStuckCheck(4);
}

void TGameRules::Stalactites_Timer() {
  Board1->RuleTimer().Stop();
  for (int i = 1; i <= 4; ++i) {
    TCard* card = Reserve[i] ? Reserve[i]->TopCard() : nullptr;
    if (card && Foundation[i] && RuleAnyUp(Foundation[i]->TopCard(), card)) Foundation[i]->MoveCards(card);
  }
  WinOrStuckCheck(4);
}

}  // namespace Games
