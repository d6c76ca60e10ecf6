// Turncoats: twelve piles that take a card one rank above or below their top card in the
// other colour, four foundations up in suit from the Ace, and a stock that deals a card onto
// each of the twelve piles at a click, never redealt. An empty pile is filled only from the
// stock.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Piles = 12, Foundations = 4, StockCards = 40;

// One rank up or down in the other colour (a King and an Ace follow each other); nothing on
// an empty pile. Cards move one at a time.
void TurncoatsAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  TCard* top = Sender->TopCard();
  Action = ACard && top && Runs::AltColourUpOrDownWrapping(top, ACard);
}

// Aces from the piles go home, even with automatic play off; with it on, safe cards follow.
void Turncoats_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto piles = g.Tableau.First(Piles);
  PlaceBaseCards(foundations, piles, nullptr, 1, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, piles, nullptr, RuleSuitUp, 1, true);
  g.WinOrStuckCheck(Foundations);
}

void SetupTurncoats(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(10, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealRow>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(618 + 76 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(Foundations).Rule(RuleSuitUp).CardVal(1);
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(10 + 76 * (i - 1), 125).Spread(0, 18).Tag(pkReserve)
                       .Empty(seOutline).CanShow().DeckTag(Piles).Add<&TurncoatsAdd>()
                       .Double<&G::SendToFoundation>();

  g.GatherCards(g.Waste, 1);
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int k = 1; k <= StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);
  g.Board1->SetScore(-52);
  g.DealRowPiles = Piles;
  g.FreePile(g.Waste);

  g.InstallTimer<&Turncoats_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations)};
}

constexpr int TurncoatsGames[] = {12};

}  // namespace

extern constinit const TFamily TurncoatsFamily{"Turncoats", TurncoatsGames, &SetupTurncoats};

}  // namespace Games
