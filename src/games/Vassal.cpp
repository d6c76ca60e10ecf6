// Vassal: two packs dealt face up, no stock. Eight foundations each start from the card the
// deal puts there and build up in any suit round the corner until they hold thirteen cards;
// four piles of twelve cards and twelve small reserves give their top cards to them. Nothing
// is built anywhere but on the foundations.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Piles = 4, PileCards = 12, Reserves = 12;
constexpr int ReserveCards[Reserves] = {7, 5, 2, 4, 3, 3, 3, 3, 4, 4, 3, 7};

constexpr int RankAbove(int rank) { return rank % 13 + 1; }

// With automatic play on, a top card goes home when it need not compete for its place: at
// least as many foundations wait for its rank as there are top cards of that rank. One card
// a tick.
void Vassal_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  TDeck* sources[Piles + Reserves] = {};
  for (int i = 1; i <= Piles; ++i) sources[i - 1] = g.Tableau[i];
  for (int i = 1; i <= Reserves; ++i) sources[Piles + i - 1] = g.Reserve[i];
  if (g.AutoplayOff == 0 && !g.MoveInProgress) {
    int places[14] = {}, offered[14] = {};
    for (int f = 1; f <= Foundations; ++f)
      if (const TCard* top = g.Foundation[f]->TopCard(); top && g.Foundation[f]->CardsCount() < 13)
        ++places[RankAbove(top->Rank())];
    for (TDeck* s : sources)
      if (const TCard* top = s->TopCard(); top && top->Face()) ++offered[top->Rank()];
    for (TDeck* s : sources) {
      const TCard* top = s->TopCard();
      if (!top || !top->Face() || places[top->Rank()] < offered[top->Rank()]) continue;
      if (g.SendTopCard(s, RuleAnyUp, Foundations)) break;
    }
  }
  g.WinOrStuckCheck(Foundations);
}

void SetupVassal(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(10, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(10 + 85 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AnyUpFoundationAdd>().DeckTag(Foundations).Rule(RuleAnyUp);
  // The long piles fanned to the right down the left side, the reserves in two rows beside.
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(10, 125 + 105 * (i - 1)).Spread(12, 0).Tag(pkReserve).Empty(seOutline)
                       .DeckTag(Piles).Add<&G::DenyHandler>().Double<&G::AnyUpToFoundation>();
  for (int i = 1; i <= Reserves; ++i)
    g.Reserve[i] = g.Pile(270 + 85 * ((i - 1) % 6), 125 + 205 * ((i - 1) / 6)).Spread(0, 14).Tag(pkReserve)
                       .Empty(seOutline).CanShow().Add<&G::DenyHandler>().Double<&G::AnyUpToFoundation>();

  g.GatherCards(g.Waste, 2);
  // Each foundation's first card fixes where it starts and ends.
  for (int i = 1; i <= Foundations; ++i) g.Foundation[i]->CardVal = g.DealTo(g.Foundation[i], g.Waste, true)->Rank();
  for (int i = 1; i <= Piles; ++i)
    for (int k = 1; k <= PileCards; ++k) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= Reserves; ++i)
    for (int k = 1; k <= ReserveCards[i - 1]; ++k) g.DealTo(g.Reserve[i], g.Waste, true);
  // The start score already counts the foundations' cards.
  g.Board1->SetScore(-64);
  g.FreePile(g.Waste);

  g.InstallTimer<&Vassal_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Piles), g.Reserve.First(Reserves)};
}

constexpr int VassalGames[] = {56};

}  // namespace

extern constinit const TFamily VassalFamily{"Vassal", VassalGames, &SetupVassal};

}  // namespace Games
