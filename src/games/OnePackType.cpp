// One Pack: seven columns of five face-up cards are cleared onto a single foundation, each
// card one rank above or below its top card in any suit; the card turned from the stock may
// go onto the foundation whatever it is, and starts a new sequence there. There is no rule
// timer: the game is won when the last column card reaches the foundation.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Columns = 7, ColumnCards = 5, StockCards = 16;

// On a card only; from the waste any card, from a column one rank up or down in any suit (a
// King and an Ace follow each other).
void OnePackFoundationAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  TCard* top = Sender->TopCard();
  Action = ACard && top && (ACard->HostDeck == g.Waste || RuleAnyUp(top, ACard) || RuleAnyDown(top, ACard));
}

// The top card goes onto the foundation when it may.
void OnePackDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  TDeck* f = g.Foundation[1];
  if (!card || !f) return;
  TCard* c = card;
  bool accept = true;
  OnePackFoundationAdd(g, f, c, accept, false);
  if (!accept) return;
  g.SendCard(card, f);
}

// Won with every column cleared.
void OnePackAfterMove(G& g, TDeck*, TDeck*, TCard*) {
  for (int i = 1; i <= Columns; ++i)
    if (g.Tableau[i]->TopCard()) return;
  if (!g.Won) g.GameWon();
}

void SetupOnePack(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&OnePackDoubleClick>();
  g.Stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  g.Foundation[1] = g.Pile(280, 5).Empty(seFoundation).Select<&G::DenyHandler>().Add<&OnePackFoundationAdd>()
                        .DeckTag(1);
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 90 * (i - 1), 125).Spread(0, 17).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&G::DenyHandler>().Double<&OnePackDoubleClick>();

  g.GatherCards(g.Waste, 1);
  g.DealTo(g.Foundation[1], g.Waste, true);
  for (int round = 1; round <= ColumnCards; ++round)
    for (int i = 1; i <= Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int k = 1; k <= StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the foundation's card.
  g.Board1->SetScore(-47);
  // Watched only from now on: during the deal the columns are still empty.
  TPileBuilder(g, g.Foundation[1]).After<&OnePackAfterMove>();

  g.InterchangeablePiles = {g.Tableau.First(Columns)};
}

constexpr int OnePackGames[] = {11};

}  // namespace

extern constinit const TFamily OnePackFamily{"One Pack", OnePackGames, &SetupOnePack};

}  // namespace Games
