// Simple: eight foundations, each starting one rank above the card of the reserve that lies
// over it and building up in any suit round the corner until it ends with that rank. The
// stock deals a row onto eight piles that take nothing else; the top cards of the piles and
// the reserve cards are played to the foundations. The base cards go home by themselves.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Reserves = 8, Piles = 8;

void SetupSimple(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(5, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealRow>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(110 + 82 * (i - 1), 120).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AnySuitFoundationAdd>().DeckTag(Foundations);
  for (int i = 1; i <= Reserves; ++i)
    g.Reserve[i] = g.Pile(110 + 82 * (i - 1), 5).Tag(pkWaste).Empty(seOutline).Add<&G::DenyHandler>()
                       .Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(110 + 82 * (i - 1), 240).Spread(0, 18).Tag(pkReserve).Empty(seOutline).CanShow()
                       .DeckTag(Piles).Add<&G::DenyHandler>().Double<&G::SendToAcceptingFoundation>();

  g.GatherCards(g.Waste, 2);
  for (int i = 1; i <= Reserves; ++i) {
    const TCard* mark = g.DealTo(g.Reserve[i], g.Waste, true);
    g.Foundation[i]->CardVal = mark->Rank() % 13 + 1;
  }
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  g.Board1->SetScore(-104);
  g.DealRowPiles = Piles;
  g.FreePile(g.Waste);

  g.InstallTimer<&G::Simple_Timer>();
  g.InterchangeablePiles = {g.Tableau.First(Piles)};
}

constexpr int SimpleGames[] = {22};

}  // namespace

extern constinit const TFamily SimpleFamily{"Simple", SimpleGames, &SetupSimple};

}  // namespace Games
