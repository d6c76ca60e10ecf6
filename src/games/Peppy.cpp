// Peppy: two packs, eight foundations that start from the Jacks and build up in any suit
// round the corner (Jack, Queen, King, Ace, … Ten), four piles that the stock feeds one card
// at a click, and two face-up reserves of seventeen and ten cards. Nothing is built
// anywhere but on the foundations: only the top card of a pile or a reserve can be played.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Piles = 4, Reserves = 2, BaseJack = 11;
constexpr int ReserveCards[Reserves] = {17, 10};

// One card onto the shortest of the four piles (the leftmost of the shortest), so that a
// click covers one top card only and each card is seen as it comes.
void PeppyDeal(G& g, TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  TCard* top = Sender->TopCard();
  if (!clicked || !top) return;
  TDeck* pile = g.Tableau[1];
  for (int i = 2; i <= Piles; ++i)
    if (g.Tableau[i]->CardsCount() < pile->CardsCount()) pile = g.Tableau[i];
  top->SetFace(true);
  pile->MoveCards(top);
}

// Jacks from the piles and the reserves go home, even with automatic play off; with it on,
// safe cards follow one per tick.
void Peppy_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  TDeck* sources[Piles + Reserves] = {};
  for (int i = 1; i <= Piles; ++i) sources[i - 1] = g.Tableau[i];
  for (int i = 1; i <= Reserves; ++i) sources[Piles + i - 1] = g.Reserve[i];
  PlaceBaseCards(foundations, sources, nullptr, BaseJack, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, sources, nullptr, RuleAnyUp, BaseJack, true);
  g.WinOrStuckCheck(Foundations);
}

void SetupPeppy(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(10, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&PeppyDeal>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(110 + 78 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AnyUpFoundationAdd>().DeckTag(Foundations).Rule(RuleAnyUp).CardVal(BaseJack)
                          .Wait(true);
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(10 + 85 * (i - 1), 125).Spread(0, 16).Tag(pkReserve).Empty(seOutline).CanShow()
                       .DeckTag(Piles).Add<&G::DenyHandler>().Double<&G::AnyUpToFoundation>();
  // Fanned to the right beside the piles, so that every card shows.
  for (int i = 1; i <= Reserves; ++i)
    g.Reserve[i] = g.Pile(370, 125 + 120 * (i - 1)).Spread(15, 0).Tag(pkWaste).Empty(seNothing)
                       .Add<&G::DenyHandler>().Double<&G::AnyUpToFoundation>();

  g.GatherCards(g.Waste, 2);
  // The first foundation starts with the first pack's Jack of Clubs, counted from the top of
  // the ordered packs, before any random draw.
  g.Foundation[1]->TakeCardFrom(g.Waste, 104 - BaseJack + 1);
  g.Foundation[1]->TopCard()->SetFace(true);
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= Reserves; ++i)
    for (int k = 1; k <= ReserveCards[i - 1]; ++k) g.DealTo(g.Reserve[i], g.Waste, true);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the foundation's Jack.
  g.Board1->SetScore(-99);
  g.FreePile(g.Waste);

  g.BaseRank = BaseJack;
  g.InstallTimer<&Peppy_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Reserve.First(Reserves)};
}

constexpr int PeppyGames[] = {50};

}  // namespace

extern constinit const TFamily PeppyFamily{"Peppy", PeppyGames, &SetupPeppy};

}  // namespace Games
