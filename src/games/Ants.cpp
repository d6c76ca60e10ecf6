// Ants: four foundations started with random cards, built up or down in any suit; the stock
// deals a row over four piles whose top cards go only to the foundations.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Piles = 4;

bool OneAway(const TCard* top, const TCard* card) {
  return !top || RuleAnyUp(top, card) || RuleAnyDown(top, card);
}

// One rank up or down from the top card, in any suit, King and Ace next to each other; an
// empty foundation takes any card.
void AntsFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && OneAway(Sender->TopCard(), ACard);
}

// Onto the first foundation that takes the card.
void AntsDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (int f = 1; f <= Piles; ++f) {
    TDeck* pile = g.Foundation[f];
    if (!pile || !OneAway(pile->TopCard(), card)) continue;
    card->SetSelected(false);
    g.Board1->SelectedDeck = nullptr;
    pile->MoveCards(card);
    return;
  }
}

// Won when the whole pack is home.
void AntsAfterMove(G& g, TDeck*, TDeck*, TCard*) {
  int home = 0;
  for (int f = 1; f <= Piles; ++f) home += g.Foundation[f]->CardsCount();
  if (home == 52) g.GameWon();
}

void AntsDeal(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.DealRow(Sender, ACard, Action, clicked);
}

void SetupAnts(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>().Select<&AntsDeal>();
  for (int i = 1; i <= Piles; ++i)
    g.Foundation[i] = g.Pile(200 + 90 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&AntsFoundationAdd>().After<&AntsAfterMove>().DeckTag(Piles);
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(200 + 90 * (i - 1), 130).Spread(0, 18).Tag(pkPlain).Empty(seOutline).CanShow()
                       .DeckTag(Piles).Add<&G::DenyHandler>().Double<&AntsDoubleClick>();
  g.DealRowPiles = Piles;

  g.GatherCards(g.Waste, 1);
  // Every card dealt onto a foundation counts 5, as one played there.
  g.Board1->SetScore(-52);
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Foundation[i], g.Waste, true);
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  g.FreePile(g.Waste);
  g.InstallTimer<&G::CheckStuckTimer>();
  g.InterchangeablePiles = {g.Foundation.First(Piles)};
}

constexpr int AntsGames[] = {95};

}  // namespace

extern constinit const TFamily AntsFamily{"Ants", AntsGames, &SetupAnts};

}  // namespace Games
