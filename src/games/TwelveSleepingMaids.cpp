// Twelve Sleeping Maids: eight foundations start from the Jacks, which go there by themselves,
// and build down in any suit round the corner (Jack to Ace, then King and Queen). Cards come
// from eight face-up reserves, the waste of a single-pass stock and twelve face-down piles,
// the sleeping maids, which wake once the stock is spent: then the top card of each lies face
// up, and the card below turns up when it is played. Nothing is built anywhere but on the
// foundations.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Reserves = 8, Maids = 12, MaidCards = 4, BaseJack = 11;

// On a card only, one rank down in any suit; a foundation of 13 cards is complete and takes
// no more (with two packs the next Jack would follow its Queen). Only a pile's top card goes.
void MaidsFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && ACard->HostDeck && ACard->HostDeck->TopCard() == ACard && Sender->CardsCount() < 13 &&
           RuleAnyDown(Sender->TopCard(), ACard);
}

bool StockSpent(const G& g) { return g.Stock && !g.Stock->TopCard(); }

// The maids wake when the stock's last card reaches the waste.
void MaidsWake(G& g, TDeck*, TDeck*, TCard*) {
  if (!StockSpent(g)) return;
  for (int i = 1; i <= Maids; ++i)
    if (TCard* top = g.Tableau[i]->TopCard(); top && !top->Face()) top->SetFace(true);
}

// A card played from an awake maid turns up the one below it.
void MaidsFoundationAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  if (StockSpent(g) && Source && Source->Tag == pkReserve) g.TurnUpExposed(Source, Dest, ACard);
}

// Jacks go to empty foundations from anywhere they lie on top, even with automatic play off;
// with it on, safe cards follow.
void Maids_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto reserves = g.Reserve.First(Reserves);
  const auto maids = g.Tableau.First(Maids);
  PlaceBaseCards(foundations, reserves, g.Waste, BaseJack, true);
  PlaceBaseCards(foundations, maids, nullptr, BaseJack, true);
  if (g.AutoplayOff == 0) {
    AutoToFoundationDown(foundations, reserves, g.Waste, RuleAnyDown, BaseJack, true);
    AutoToFoundationDown(foundations, maids, nullptr, RuleAnyDown, BaseJack, true);
  }
  g.WinOrStuckCheck(Foundations);
}

void SetupTwelveSleepingMaids(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToAcceptingFoundation>();
  g.Stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(260 + 82 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&MaidsFoundationAdd>().DeckTag(Foundations).Rule(RuleAnyDown).CardVal(BaseJack)
                          .Wait(true);
  for (int i = 1; i <= Reserves; ++i)
    g.Reserve[i] = g.Pile(162 + 76 * (i - 1), 125).Spread(2, 2).Tag(pkWaste).Empty(seOutline)
                       .Add<&G::DenyHandler>().Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Maids; ++i)
    g.Tableau[i] = g.Pile(10 + 76 * (i - 1), 245).Spread(0, 10).Tag(pkReserve).Empty(seOutline).CanShow()
                       .DeckTag(Maids).Add<&G::DenyHandler>().Double<&G::SendToAcceptingFoundation>();

  g.GatherCards(g.Waste, 2);
  for (int i = 1; i <= Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  for (int round = 1; round <= MaidCards; ++round)
    for (int i = 1; i <= Maids; ++i) g.DealTo(g.Tableau[i], g.Waste, false);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  g.Board1->SetScore(-104);
  // Watched only from now on: the deal leaves the gathering pile through the waste.
  TPileBuilder(g, g.Waste).After<&MaidsWake>();
  for (int i = 1; i <= Foundations; ++i) TPileBuilder(g, g.Foundation[i]).After<&MaidsFoundationAfterMove>();

  g.InstallTimer<&Maids_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Reserve.First(Reserves), g.Tableau.First(Maids)};
}

constexpr int TwelveSleepingMaidsGames[] = {16};

}  // namespace

extern constinit const TFamily TwelveSleepingMaidsFamily{"Twelve Sleeping Maids", TwelveSleepingMaidsGames,
                                                         &SetupTwelveSleepingMaids};

}  // namespace Games
