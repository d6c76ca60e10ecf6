// Russian Solitaire: seven columns, most of them face down under five face-up cards; any
// face-up card moves together with every card lying on it onto a card of its suit one rank
// higher, and the foundations build up in suit from the Aces.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Columns = 7;
constexpr int PileCards[Columns] = {1, 6, 7, 8, 9, 10, 11};

// The lowest face-up card of the source that fits the target's top card moves with all the
// cards on it, ordered or not; nothing goes on an empty column.
void RussianTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  TCard* top = Sender->TopCard();
  TCard* x = ACard;
  if (!top || !x) return;
  const bool column = x->HostDeck && x->HostDeck->Tag == pkColumn;
  while (column && !RuleSuitDown(top, x) && x->Below && x->Below->Face()) x = x->Below;
  if (!RuleSuitDown(top, x)) return;
  ACard = x;
  Action = true;
}

void Russian_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(4);
  const auto tableau = g.Tableau.First(Columns);
  PlaceBaseCards(foundations, tableau, nullptr, 1, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, tableau, nullptr, RuleSuitUp, 1, true);
  g.WinOrStuckCheck(4);
}

void SetupRussianSolitaire(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(10, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(280 + 90 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().After<&G::TurnUpExposed>().DeckTag(4).Rule(RuleSuitUp)
                          .CardVal(1).Wait(true);
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 90 * (i - 1), 120).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&RussianTableauAdd>().Double<&G::SendToFoundation>()
                       .After<&G::TurnUpExposed>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  // Pile by pile; the top five cards of each lie face up.
  for (int i = 1; i <= Columns; ++i) {
    const int n = PileCards[i - 1];
    for (int k = 1; k <= n; ++k) g.DealTo(g.Tableau[i], g.Waste, k > n - 5);
  }
  g.BaseRank = 1;
  g.FreePile(g.Waste);
  g.InstallTimer<&Russian_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(4), g.Tableau.First(Columns)};
}

constexpr int RussianSolitaireGames[] = {98};

}  // namespace

extern constinit const TFamily RussianSolitaireFamily{"Russian Solitaire", RussianSolitaireGames,
                                                      &SetupRussianSolitaire};

}  // namespace Games
