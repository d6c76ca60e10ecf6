// Intrigue: two packs. The eight Queens each start a pile in the middle row, which the stock
// feeds: a click deals one card onto the shortest pile of a Queen that is out, and a Queen
// dealt starts the next pile instead. From the tops of the Queens' piles the Sixes start
// eight piles that build up in any suit to the King (the Queens left out: a King goes on a
// Jack), and the Fives eight piles that build down in any suit to the Ace. The game is won
// when every card but the Queens lies on those sixteen piles.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Queens = 8, Ups = 8, Downs = 8, UpBase = 6, DownBase = 5;
constexpr int UpCards = 7, DownCards = 5;  // Six to King without the Queen; Five to Ace

// One rank up in any suit from a Six, a King straight on a Jack, nothing on a King.
bool UpRule(const TCard* A, const TCard* B) {
  if (!A || !B || !A->Face() || !B->Face() || B->Rank() == 12) return false;
  return A->Rank() == 11 ? B->Rank() == 13 : A->Rank() < 11 && B->Rank() == A->Rank() + 1;
}

// One rank down in any suit from a Five, nothing on an Ace.
bool DownRule(const TCard* A, const TCard* B) { return A && A->Rank() > 1 && RuleAnyDown(A, B); }

// Only the top card of a pile moves; an empty pile takes nothing (its base card comes by the
// rule timer).
void IntrigueUpAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && ACard->HostDeck && ACard->HostDeck->TopCard() == ACard && UpRule(Sender->TopCard(), ACard);
}
void IntrigueDownAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && ACard->HostDeck && ACard->HostDeck->TopCard() == ACard && DownRule(Sender->TopCard(), ACard);
}

// One card onto the shortest Queen's pile that is out (the leftmost of the shortest), so the
// stock spreads over the row and the player sees each card come; a Queen goes to the first
// empty place of the row instead and starts a pile of its own.
void IntrigueDeal(G& g, TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  TCard* top = Sender->TopCard();
  if (!clicked || !top) return;
  TDeck* pile = nullptr;
  for (int i = 1; i <= Queens; ++i) {
    TDeck* q = g.Foundation[i];
    if (top->Rank() == 12 ? !q->TopCard() : q->TopCard() && (!pile || q->CardsCount() < pile->CardsCount())) {
      pile = q;
      if (top->Rank() == 12) break;
    }
  }
  if (!pile) return;
  top->SetFace(true);
  pile->MoveCards(top);
}

// The top card of a Queen's pile goes onto the first up pile, else the first down pile,
// that takes it.
void IntrigueDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (auto* piles : {&g.Reserve, &g.Tableau})
    for (int i = 1; i <= Ups; ++i) {  // as many up piles as down piles
      TDeck* d = (*piles)[i];
      if ((piles == &g.Reserve ? UpRule : DownRule)(d->TopCard(), card)) {
        g.SendCard(card, d);
        return;
      }
    }
}

// Sixes and Fives on top of the Queens' piles start their piles, even with automatic play
// off; with it on, safe cards follow, and a King goes onto a Jack whenever one is free.
void Intrigue_Timer(G& g) {
  TBoard& b = *g.Board1;
  b.RuleTimer().Stop();
  const auto queens = g.Foundation.First(Queens);
  const auto ups = g.Reserve.First(Ups);
  const auto downs = g.Tableau.First(Downs);
  PlaceBaseCards(ups, queens, nullptr, UpBase, true);
  PlaceBaseCards(downs, queens, nullptr, DownBase, true);
  if (g.AutoplayOff == 0 && !g.MoveInProgress) {
    AutoToFoundationUp(ups, queens, nullptr, UpRule, UpBase, true);
    AutoToFoundationDown(downs, queens, nullptr, DownRule, DownBase, true);
    for (TDeck* q : queens) {
      TCard* top = q->TopCard();
      if (!top || top->Rank() != 13) continue;
      for (TDeck* up : ups)
        if (UpRule(up->TopCard(), top)) {
          up->MoveCards(top);
          break;
        }
    }
  }
  bool won = true;
  for (TDeck* d : ups) won = won && d->CardsCount() == UpCards;
  for (TDeck* d : downs) won = won && d->CardsCount() == DownCards;
  if (won) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  b.RuleTimer().Start();
}

void SetupIntrigue(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(10, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&IntrigueDeal>();
  // The Queens' row holds no score: its cards are still to be played.
  for (int i = 1; i <= Queens; ++i)
    g.Foundation[i] = g.Pile(110 + 82 * (i - 1), 220).Spread(0, 16).Tag(pkReserve).Empty(seOutline).CanShow()
                          .Add<&G::DenyHandler>().CardVal(12)
                          .Double<&IntrigueDoubleClick>();
  for (int i = 1; i <= Ups; ++i)
    g.Reserve[i] = g.Pile(110 + 82 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                       .Add<&IntrigueUpAdd>().CardVal(UpBase).Wait(true);
  for (int i = 1; i <= Downs; ++i)
    g.Tableau[i] = g.Pile(110 + 82 * (i - 1), 110).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                       .Add<&IntrigueDownAdd>().CardVal(DownBase).Wait(true);

  g.GatherCards(g.Waste, 2);
  // The first Queen's pile starts with the first pack's Queen of Clubs, counted from the top
  // of the ordered packs, before any random draw.
  g.Foundation[1]->TakeCardFrom(g.Waste, 104 - 12 + 1);
  g.Foundation[1]->TopCard()->SetFace(true);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  g.Board1->SetScore(-104);
  g.FreePile(g.Waste);

  g.InstallTimer<&Intrigue_Timer>();
  // The stock feeds the Queens' row in its order: there the piles differ.
  g.InterchangeablePiles = {g.Reserve.First(Ups), g.Tableau.First(Downs)};
}

constexpr int IntrigueGames[] = {110};

}  // namespace

extern constinit const TFamily IntrigueFamily{"Intrigue", IntrigueGames, &SetupIntrigue};

}  // namespace Games
