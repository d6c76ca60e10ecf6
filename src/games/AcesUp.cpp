// Aces Up: four columns fed a row at a time from the stock; a top card goes to the discard
// pile while another column shows a higher card of its suit (Aces rank highest), until only
// the four Aces are left.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Columns = 4;

int High(const TCard* c) { return c->Rank() == 1 ? 14 : c->Rank(); }

// Whether the card, the top card of a column, may be discarded.
bool Beaten(const G& g, const TCard* card) {
  if (!card || !card->Face() || !card->HostDeck || card->HostDeck->TopCard() != card) return false;
  bool fromColumn = false;
  for (int i = 1; i <= Columns; ++i) fromColumn = fromColumn || g.Tableau[i] == card->HostDeck;
  if (!fromColumn) return false;
  for (int i = 1; i <= Columns; ++i) {
    const TCard* top = g.Tableau[i]->TopCard();
    if (top && top != card && top->Suit() == card->Suit() && High(top) > High(card)) return true;
  }
  return false;
}

void AcesUpFoundationAdd(G& g, TDeck*, TCard*& ACard, bool& Action, bool) { Action = Beaten(g, ACard); }

// A click on the stock deals one card onto each column, as one step.
void AcesUpDeal(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.DealRow(Sender, ACard, Action, clicked);
}

void Discard(G& g, TCard* card) {
  g.SendCard(card, g.Foundation[1]);
}

void AcesUpDoubleClick(G& g, TDeck* Sender) {
  if (TCard* top = Sender->TopCard(); Beaten(g, top)) Discard(g, top);
}

// The game offers no automatic play: the timer only notices the win, when the discard pile
// holds all but the four Aces, and the stuck state.
void Aces_Up_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  if (g.Foundation[1]->CardsCount() == 48) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

void SetupAcesUp(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&AcesUpDeal>();
  g.Foundation[1] = g.Pile(520, 5).Spread(2, 2).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                        .Add<&AcesUpFoundationAdd>();
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(130 + 90 * (i - 1), 5).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(i == 1 ? Columns : 0).Add<&G::CellAdd>().Double<&AcesUpDoubleClick>();
  g.DealRowPiles = Columns;

  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int i = 1; i <= Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  g.FreePile(g.Waste);
  g.InstallTimer<&Aces_Up_Timer>();
}

constexpr int AcesUpGames[] = {65};

}  // namespace

extern constinit const TFamily AcesUpFamily{"Aces Up", AcesUpGames, &SetupAcesUp};

}  // namespace Games
