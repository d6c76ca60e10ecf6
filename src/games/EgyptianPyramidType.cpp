// Egyptian Pyramid: two packs, eight foundations that start with a King and build up in suit
// through the Ace to the Queen, nine piles laid as a pyramid that build down in any suit one
// card at a time, and a stock turned one card at a time onto the waste, never again. An
// emptied pile of the pyramid is filled only from the waste.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Piles = 9, King = 13;

// Down in any suit, a King on an Ace too; an empty pile takes any card from the waste and
// nothing from the other piles.
void PyramidAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  if (TCard* top = Sender->TopCard())
    Action = RuleAnyDown(top, ACard);
  else
    Action = ACard->HostDeck == g.Waste;
}

struct TPlace {
  int Left, Top;
};
// Rows of one, three and five piles under the foundations.
constexpr TPlace PyramidPlaces[Piles] = {{380, 125}, {300, 230}, {380, 230}, {460, 230}, {220, 335},
                                         {300, 335}, {380, 335}, {460, 335}, {540, 335}};

void SetupEgyptianPyramid(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToAcceptingFoundation>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(192 + 73 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(Foundations).Rule(RuleSuitUp).CardVal(King).Wait(true);
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(PyramidPlaces[i - 1].Left, PyramidPlaces[i - 1].Top).Spread(2, 2).Tag(pkReserve)
                       .Empty(seOutline).DeckTag(Piles).Add<&PyramidAdd>().Double<&G::SendToAcceptingFoundation>();

  g.GatherCards(g.Waste, 2);
  g.Board1->SetScore(-104);
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);

  g.BaseRank = King;
  g.InstallTimer<&G::Uni_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Piles)};
}

constexpr int EgyptianPyramidGames[] = {21};

}  // namespace

extern constinit const TFamily EgyptianPyramidFamily{"Egyptian Pyramid", EgyptianPyramidGames, &SetupEgyptianPyramid};

}  // namespace Games
