// Six By Six: six columns of six, two Aces already home, and a small stock that deals a
// row over the columns; any card goes on one a rank higher, but only runs in suit move.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

constexpr int Columns = 6;

// Down in any suit; wraps.
constexpr TFits AnyDownWrapping = &Detail::Fits<&RuleAnyDown, true>;

// A card goes on any card one rank higher; a run in suit moves with it, and an empty column
// takes any card or, asked, the whole run in suit.
void SixBySixTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.SequenceAdd(Sender, ACard, Action, clicked, SuitDownWrapping, AnyDownWrapping);
}

// A click on the stock deals one card onto each column while cards last, as one step.
void SixBySixDeal(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.DealRow(Sender, ACard, Action, clicked);
}

void SetupSixBySix(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&SixBySixDeal>();
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(240 + 80 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddSuitUp>().DeckTag(4).Rule(RuleSuitUp).CardVal(1).Wait(true);
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 95 * (i - 1), 125).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&SixBySixTableauAdd>().Double<&G::SendToFoundation>();
  g.DealRowPiles = Columns;

  g.GatherCards(g.Waste, 1);
  // Counted from the top of the ordered pack, before any random draw: the Aces of Spades
  // and Hearts.
  for (int i = 1; i <= 2; ++i) {
    g.Foundation[i]->TakeCardFrom(g.Waste, 13 + 12 * (i - 1));
    g.Foundation[i]->TopCard()->SetFace(true);
  }
  for (int i = 1; i <= Columns; ++i)
    for (int k = 1; k <= 6; ++k) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the two Aces.
  g.Board1->SetScore(-42);
  g.BaseRank = 1;
  g.FreePile(g.Waste);
  g.InstallTimer<&G::Uni_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(4)};
}

constexpr int SixBySixGames[] = {68};

}  // namespace

extern constinit const TFamily SixBySixFamily{"Six By Six", SixBySixGames, &SetupSixBySix};

}  // namespace Games
