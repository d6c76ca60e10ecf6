// Brigade: one pack dealt face up, no stock. The four Aces start the foundations, which build
// up in suit; seven columns of five build down in any suit, runs moving through the empty
// columns; thirteen single reserve cards are played onto the columns or the foundations.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 4, Columns = 7, ColumnCards = 5, Reserves = 13;

// With automatic play on, safe cards go home one per tick, from the columns first.
void Brigade_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  TDeck* sources[Columns + Reserves] = {};
  for (int i = 1; i <= Columns; ++i) sources[i - 1] = g.Tableau[i];
  for (int i = 1; i <= Reserves; ++i) sources[Columns + i - 1] = g.Reserve[i];
  if (g.AutoplayOff == 0)
    AutoToFoundationUp(g.Foundation.First(Foundations), sources, nullptr, RuleSuitUp, 1, true);
  g.WinOrStuckCheck(Foundations);
}

void SetupBrigade(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(10, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  // The foundations in a column at the right, the reserves in two rows at the top left.
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(660, 5 + 105 * (i - 1)).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddSuitUp>().DeckTag(Foundations).Rule(RuleSuitUp).CardVal(1).Wait(true);
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 85 * (i - 1), 220).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&G::AnyDownTableauAdd>().Double<&G::SendToFoundation>();
  for (int i = 1; i <= Reserves; ++i)
    g.Reserve[i] = g.Pile(10 + 85 * ((i - 1) % 7) + 42 * ((i - 1) / 7), 5 + 105 * ((i - 1) / 7))
                       .Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                       .Double<&G::SendToFoundation>();

  g.GatherCards(g.Waste, 1);
  // Counted from the top of the ordered pack: the Aces of Spades, Hearts, Diamonds, Clubs.
  for (int i = 1; i <= Foundations; ++i) {
    g.Foundation[i]->TakeCardFrom(g.Waste, 13 + 12 * (i - 1));
    g.Foundation[i]->TopCard()->SetFace(true);
  }
  for (int i = 1; i <= Columns; ++i)
    for (int k = 1; k <= ColumnCards; ++k) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  g.Board1->SetScore(-52);
  g.FreePile(g.Waste);

  g.BaseRank = 1;
  g.InstallTimer<&Brigade_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Columns), g.Reserve.First(Reserves)};
}

constexpr int BrigadeGames[] = {59};

}  // namespace

extern constinit const TFamily BrigadeFamily{"Brigade", BrigadeGames, &SetupBrigade};

}  // namespace Games
