// Constitution: eight foundations, each started by the card the deal puts on it and built up
// in any suit round the corner to thirteen cards; eight reserve cards and eight piles whose
// top cards are played to the foundations and which take nothing; a stock that deals a row
// onto the piles, never redealt.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Reserves = 8, Piles = 8;
// Cards each pile holds after the deal.
constexpr int PileCards[Piles + 1] = {0, 3, 4, 3, 2, 2, 3, 4, 3};

void SetupConstitution(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(5, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealRow>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(110 + 82 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AnySuitFoundationAdd>().DeckTag(Foundations);
  for (int i = 1; i <= Reserves; ++i)
    g.Reserve[i] = g.Pile(110 + 82 * (i - 1), 120).Tag(pkWaste).Empty(seOutline).Add<&G::DenyHandler>()
                       .Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(110 + 82 * (i - 1), 235).Spread(0, 18).Tag(pkReserve).Empty(seOutline).CanShow()
                       .DeckTag(Piles).Add<&G::DenyHandler>().Double<&G::SendToAcceptingFoundation>();

  g.GatherCards(g.Waste, 2);
  // Each foundation's base is the rank of the card dealt onto it.
  for (int i = 1; i <= Foundations; ++i) g.Foundation[i]->CardVal = g.DealTo(g.Foundation[i], g.Waste, true)->Rank();
  for (int i = 1; i <= Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  for (int i = 1; i <= Piles; ++i)
    for (int k = 1; k <= PileCards[i]; ++k) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  g.Board1->SetScore(-64);
  g.DealRowPiles = Piles;
  g.FreePile(g.Waste);

  g.InstallTimer<&G::Simple_Timer>();
  g.InterchangeablePiles = {g.Reserve.First(Reserves)};
}

constexpr int ConstitutionGames[] = {118};

}  // namespace

extern constinit const TFamily ConstitutionFamily{"Constitution", ConstitutionGames, &SetupConstitution};

}  // namespace Games
