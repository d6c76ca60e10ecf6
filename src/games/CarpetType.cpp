// Carpet: a carpet of twenty single cards, four foundations up in suit from the Ace on its
// side, and a stock turned one card at a time onto the waste, never again. A place of the
// carpet holds one card: an emptied place takes any card.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Places = 20, Foundations = 4, StockCards = 32;

// Aces from the carpet and the waste go home, even with automatic play off; with it on, safe
// cards follow one per tick.
void Carpet_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto carpet = g.Tableau.First(Places);
  PlaceBaseCards(foundations, carpet, g.Waste, 1, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, carpet, g.Waste, RuleSuitUp, 1, true);
  g.WinOrStuckCheck(Foundations);
}

void SetupCarpet(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToFoundation>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  // The foundations in a column left of the carpet, the carpet in four rows of five.
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(10, 115 + 105 * (i - 1)).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(Foundations).Rule(RuleSuitUp).CardVal(1);
  for (int i = 1; i <= Places; ++i)
    g.Tableau[i] = g.Pile(140 + 80 * ((i - 1) % 5), 115 + 105 * ((i - 1) / 5)).Spread(0, 0).Tag(pkReserve)
                       .Empty(seOutline).DeckTag(Places).Add<&G::CellAdd>().Double<&G::SendToFoundation>();

  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int i = 1; i <= Places; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int k = 1; k <= StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);

  g.BaseRank = 1;
  g.InstallTimer<&Carpet_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Places)};
}

constexpr int CarpetGames[] = {17};

}  // namespace

extern constinit const TFamily CarpetFamily{"Carpet", CarpetGames, &SetupCarpet};

}  // namespace Games
