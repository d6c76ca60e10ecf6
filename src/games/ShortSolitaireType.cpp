// Short Solitaire: one pack without its low cards' usual place: the foundations start with a
// Three and build up in any suit through the King and the Ace to the Two, and the six columns
// build down in any suit, an empty one taking only a Two. The stock is drawn three cards at a
// time and turned again as often as the player likes.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Columns = 6, ColumnCards = 4, Foundations = 4, BaseRank = 3, Two = 2;

// Down in any suit; a King on an Ace and an Ace on a Two too.
bool AnyDownWrapping(const TCard* L, const TCard* U) { return !U || (L && RuleAnyDown(L, U)); }

// Up in any suit on a card, thirteen at most; the Threes arrive by the rule timer.
void ShortFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->CardsCount() < 13 && RuleAnyUp(Sender->TopCard(), ACard);
}

// Runs in any suit move together; an empty column takes a Two with the run it heads.
void ShortTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  if (Sender->TopCard()) {
    G::RunOntoCard(Sender, ACard, Action, AnyDownWrapping, AnyDownWrapping);
    return;
  }
  TCard* head = Runs::RunHeadOfRank(ACard, AnyDownWrapping, Two, ACard->HostDeck && ACard->HostDeck->Tag == pkColumn);
  if (!head) return;
  ACard = head;
  Action = true;
}

// Threes from the columns, the fan and the waste go home, even with automatic play off; with
// it on, safe cards follow, the fan's before the waste's.
void Short_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto tableau = g.Tableau.First(Columns);
  PlaceBaseCards(foundations, tableau, g.DrawFan, BaseRank, true);
  const TDeck* draw = g.DrawFan->TopCard() ? g.DrawFan : g.Waste;  // the fan first
  if (TCard* top = draw->TopCard(); top && top->Rank() == BaseRank) g.MoveToFirstEmptyFoundation(top, Foundations);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, g.DrawFan, RuleAnyUp, BaseRank, true);
    if (!g.DrawFan->TopCard()) AutoToFoundationUp(foundations, tableau, g.Waste, RuleAnyUp, BaseRank, true);
  }
  g.WinOrStuckCheck(Foundations);
}

void SetupShortSolitaire(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Select<&G::UnderFanSelect>()
                .Add<&G::DenyHandler>().Double<&G::SendToAcceptingFoundation>();
  g.DrawFan = g.Pile(100, 5).Spread(15, 0).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                  .Double<&G::SendToAcceptingFoundation>();
  g.Stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .Select<&G::DealThree>().EmptyClick<&G::RedealThree>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(230 + 76 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&ShortFoundationAdd>().DeckTag(Foundations).Rule(RuleAnyUp).CardVal(BaseRank);
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 90 * (i - 1), 125).Spread(0, 17).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&ShortTableauAdd>().Double<&G::SendToAcceptingFoundation>();

  g.GatherCards(g.Waste, 1);
  // The first foundation starts with the first suit's Three, counted from the top of the
  // ordered pack, before any random draw.
  g.Foundation[1]->TakeCardFrom(g.Waste, 52 - BaseRank + 1);
  g.Foundation[1]->TopCard()->SetFace(true);
  for (int i = 1; i <= Columns; ++i)
    for (int k = 1; k <= ColumnCards; ++k) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the foundation's Three.
  g.Board1->SetScore(-47);

  g.BaseRank = BaseRank;
  g.Board1->OnAfterUndo = TBoardEvent::Of<&G::DrawFanOntoWaste>(&g);
  g.Board1->OnAfterRedo = TBoardEvent::Of<&G::DrawFanOntoWaste>(&g);
  g.InstallTimer<&Short_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Columns)};
}

constexpr int ShortSolitaireGames[] = {18};

}  // namespace

extern constinit const TFamily ShortSolitaireFamily{"Short Solitaire", ShortSolitaireGames, &SetupShortSolitaire};

}  // namespace Games
