// Triple Union: eighteen face-up piles of three cards are cleared onto seventeen foundations,
// each a run going up in any suit (a King and an Ace follow each other). Any card starts a run
// on an empty foundation. The game is won when every pile is cleared.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Piles = 18, Foundations = 17, PileCards = 3, PerRow = 9;

// The top card of a pile: any card on an empty foundation, else one rank up in any suit.
void TripleAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && ACard->Face() && ACard->HostDeck && ACard->HostDeck->TopCard() == ACard &&
           (!Sender->TopCard() || RuleAnyUp(Sender->TopCard(), ACard));
}

// The top card continues the first run it fits, else starts one on the first empty foundation.
void TripleDoubleClick(G& g, TDeck* Sender) {
  if (g.SendTopCard(Sender, RuleAnyUp, Foundations, 52)) return;
  TCard* card = Sender->TopCard();
  if (!card || !card->Face()) return;
  for (int f = 1; f <= Foundations; ++f)
    if (!g.Foundation[f]->TopCard()) {
      card->SetSelected(false);
      g.Board1->SelectedDeck = nullptr;
      g.Foundation[f]->MoveCards(card);
      return;
    }
}

// Nothing moves by itself: which foundation a card starts or joins is the player's choice.
// Won with every pile cleared.
void Triple_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  bool won = true;
  for (int i = 1; i <= Piles; ++i) won = won && !g.Tableau[i]->TopCard();
  if (won) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

void SetupTripleUnion(G& g) {
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(10 + 80 * ((i - 1) % PerRow), 5 + 140 * ((i - 1) / PerRow)).Spread(0, 18)
                       .Tag(pkReserve).Empty(seOutline).CanShow().DeckTag(Piles).Add<&G::DenyHandler>()
                       .Double<&TripleDoubleClick>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(10 + 80 * ((i - 1) % PerRow), 285 + 110 * ((i - 1) / PerRow))
                          .Empty(seFoundation).Select<&G::DenyHandler>().Add<&TripleAdd>().DeckTag(Foundations);

  // The last foundation gathers the pack and is empty again after the deal.
  TDeck* gather = g.Foundation[Foundations];
  g.GatherCards(gather, 1);
  for (int round = 1; round <= PileCards; ++round)
    for (int i = 1; i <= Piles; ++i)
      if (gather->TopCard()) g.DealTo(g.Tableau[i], gather, true);
  g.Board1->SetScore(-52);

  g.InstallTimer<&Triple_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Piles)};
}

constexpr int TripleUnionGames[] = {29};

}  // namespace

extern constinit const TFamily TripleUnionFamily{"Triple Union", TripleUnionGames, &SetupTripleUnion};

}  // namespace Games
