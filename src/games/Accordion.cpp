// Accordion: the pack dealt into a row of single cards; a pile goes onto the pile just left
// of it or onto the third to its left when their top cards share suit or rank, until one
// pile holds the whole pack.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Piles = 52, PerRow = 13;

int IndexOf(const G& g, const TDeck* pile) {
  for (int i = 1; i <= Piles; ++i)
    if (g.Tableau[i] == pile) return i;
  return 0;
}

// The non-empty pile `steps` piles left of pile i (empty places do not count); 0: none.
int LeftNeighbour(const G& g, int i, int steps) {
  for (int j = i - 1; j >= 1; --j)
    if (g.Tableau[j]->TopCard() && --steps == 0) return j;
  return 0;
}

bool Matches(const TCard* a, const TCard* b) { return a->Suit() == b->Suit() || a->Rank() == b->Rank(); }

// The whole pile of the selected card moves onto its first or third neighbour on the left.
void AccordionAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || !ACard->HostDeck || !Sender->TopCard()) return;
  TDeck* source = ACard->HostDeck;
  const int from = IndexOf(g, source), to = IndexOf(g, Sender);
  if (!from || !to || !Matches(Sender->TopCard(), source->TopCard())) return;
  if (to != LeftNeighbour(g, from, 1) && to != LeftNeighbour(g, from, 3)) return;
  ACard = source->CardAt(source->CardsCount());
  Action = true;
}

// A double click does the move onto the next pile when it fits, else onto the third.
void AccordionDoubleClick(G& g, TDeck* Sender) {
  const int from = IndexOf(g, Sender);
  TCard* top = Sender->TopCard();
  if (!from || !top) return;
  for (const int steps : {1, 3}) {
    const int to = LeftNeighbour(g, from, steps);
    if (!to || !Matches(g.Tableau[to]->TopCard(), top)) continue;
    top->SetSelected(false);
    g.Board1->SelectedDeck = nullptr;
    g.Tableau[to]->MoveCards(Sender->CardAt(Sender->CardsCount()));
    return;
  }
}

// Won when one pile holds the pack; no automatic moves.
void Accordion_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  int filled = 0;
  for (int i = 1; i <= Piles; ++i) filled += g.Tableau[i]->TopCard() ? 1 : 0;
  if (filled == 1) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

// Four rows of thirteen, read left to right and row after row.
void SetupAccordion(G& g) {
  g.Waste = g.Pile(5, 450).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>();
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(5 + 75 * ((i - 1) % PerRow), 5 + 110 * ((i - 1) / PerRow)).Spread(2, 2)
                       .Empty(seNothing).DeckTag(i == 1 ? Piles : 0).Add<&AccordionAdd>()
                       .Double<&AccordionDoubleClick>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  g.InstallTimer<&Accordion_Timer>();
}

constexpr int AccordionGames[] = {63};

}  // namespace

extern constinit const TFamily AccordionFamily{"Accordion", AccordionGames, &SetupAccordion};

}  // namespace Games
