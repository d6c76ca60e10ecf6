// Strip: the pack in four strips of thirteen; the top card of a strip goes onto one of six
// foundations, any card onto an empty one and then up or down by one in any suit, until all
// the cards are home.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 6, Strips = 4;

bool UpOrDown(const TCard* top, const TCard* card) { return RuleAnyUp(top, card) || RuleAnyDown(top, card); }

void StripFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  TCard* top = Sender->TopCard();
  Action = ACard && (top ? UpOrDown(top, ACard) : ACard->Face());
}

// A double click builds on the first foundation that takes the card, and starts an empty one
// only when none does.
void StripDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  TDeck* to = nullptr;
  for (int f = 1; f <= Foundations && !to; ++f)
    if (g.Foundation[f]->TopCard() && UpOrDown(g.Foundation[f]->TopCard(), card)) to = g.Foundation[f];
  for (int f = 1; f <= Foundations && !to; ++f)
    if (!g.Foundation[f]->TopCard()) to = g.Foundation[f];
  if (!to) return;
  g.SendCard(card, to);
}

// The game has no rule timer: each card arriving on a foundation checks the win and the
// stuck state.
void StripAfterMove(G& g, TDeck*, TDeck*, TCard*) {
  bool home = true;
  for (int i = 1; i <= Strips; ++i) home = home && !g.Tableau[i]->TopCard();
  if (home) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
}

void SetupStrip(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(600, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(5 + 80 * (i - 1), 5).Spread(2, 2).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&StripFoundationAdd>().After<&StripAfterMove>();
  for (int i = 1; i <= Strips; ++i)
    g.Tableau[i] = g.Pile(5, 120 + 105 * (i - 1)).Spread(30, 0).Tag(pkPlain).Empty(seNothing).CanShow()
                       .Add<&G::DenyHandler>().Double<&StripDoubleClick>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int i = 1; i <= Strips; ++i)
    for (int k = 1; k <= 13; ++k) g.DealTo(g.Tableau[i], g.Waste, true);
  g.FreePile(g.Waste);
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Strips)};
}

constexpr int StripGames[] = {86};

}  // namespace

extern constinit const TFamily StripFamily{"Strip", StripGames, &SetupStrip};

}  // namespace Games
