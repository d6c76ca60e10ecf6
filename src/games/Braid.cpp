// Braid: two packs. Twenty single cards lie as the braid, twelve more as side places; the
// card dealt to the first foundation fixes the base rank of all eight, which build up in
// suit round the corner, thirteen cards each. Braid and places give cards only to the
// foundations; an emptied place is filled from the waste, else from the stock. The stock is
// turned one card at a time, three passes.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Places = 12, BraidCards = 20, Foundations = 8, Passes = 3;

// A card of the base rank on top of a place, of the braid or of the waste starts an empty
// foundation, with automatic play off too; nothing else moves by itself.
void Braid_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  if (!g.Foundation[1]) return;
  const auto foundations = g.Foundation.First(Foundations);
  PlaceBaseCards(foundations, g.Tableau.First(Places), g.Waste, g.BaseRank, true);
  PlaceBaseCards(foundations, g.Reserve.First(BraidCards), nullptr, g.BaseRank, true);
  g.WinOrStuckCheck(Foundations);
}

void SetupBraid(G& g) {
  TBoard& b = *g.Board1;
  b.SetRotation_Counter(1);
  b.Rotation_Number = Passes;

  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToFoundation>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
  // A card leaving a place for a foundation is replaced there (RefillSpace on the
  // foundations); the braid is not refilled.
  // The braid in two rows of ten under the foundations, the places in a row below it.
  for (int i = 1; i <= Places; ++i)
    g.Tableau[i] = g.Pile(10 + 77 * (i - 1), 350).Spread(0, 0).Tag(pkReserve)
                       .Empty(seOutline).DeckTag(Places).Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  for (int i = 1; i <= BraidCards; ++i)
    g.Reserve[i] = g.Pile(10 + 77 * ((i - 1) % 10), 130 + 105 * ((i - 1) / 10)).Spread(0, 0).Tag(pkNoRefill)
                       .Empty(seNothing).DeckTag(BraidCards).Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(192 + 77 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().After<&G::RefillSpace>().DeckTag(Foundations).Rule(RuleSuitUp)
                          .CardVal(1).Wait(true);

  g.GatherCards(g.Waste, 2);
  for (int i = 1; i <= Places; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= BraidCards; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  // The first foundation's card is the base of all eight.
  g.BaseRank = g.DealTo(g.Foundation[1], g.Waste, true)->Rank();
  for (int i = 1; i <= Foundations; ++i) g.Foundation[i]->CardVal = g.BaseRank;
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score counts the foundation's card already.
  b.SetScore(-99);

  b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  g.InstallTimer<&Braid_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Places), g.Reserve.First(BraidCards)};
}

constexpr int BraidGames[] = {47};

}  // namespace

extern constinit const TFamily BraidFamily{"Braid", BraidGames, &SetupBraid};

}  // namespace Games
