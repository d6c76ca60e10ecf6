// Four Leaf Clovers: thirteen fans of four, built up or down in any suit, played onto one
// foundation that climbs from an Ace through the whole pack, any suit, round the corner.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Piles = 13;

bool FitsHome(const TDeck* home, const TCard* card) {
  const TCard* top = home->TopCard();
  return card && card->Face() && (top ? home->CardsCount() < 52 && RuleAnyUp(top, card) : card->Rank() == 1);
}

void FourLeafFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) { Action = FitsHome(Sender, ACard); }

// One card at a time, one rank up or down in any suit; nothing on an empty pile.
void FourLeafTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  TCard* top = Sender->TopCard();
  Action = top && ACard && (RuleAnyUp(top, ACard) || RuleAnyDown(top, ACard));
}

void FourLeafDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!FitsHome(g.Foundation[1], card)) return;
  g.SendCard(card, g.Foundation[1]);
}

// An Ace starts the empty foundation by itself; with autoplay on, the first top card that
// fits follows, one a tick. Won with the whole pack home.
void Four_Leaf_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  TDeck* home = g.Foundation[1];
  for (int i = 1; i <= Piles; ++i) {
    TCard* top = g.Tableau[i]->TopCard();
    if ((!home->TopCard() || g.AutoplayOff == 0) && FitsHome(home, top)) {
      home->MoveCards(top);
      break;
    }
  }
  if (home->CardsCount() == 52) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

void SetupFourLeafClovers(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(600, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Foundation[1] = g.Pile(5, 5).Spread(2, 2).Empty(seFoundation).CardVal(1).Select<&G::DenyHandler>()
                        .Add<&FourLeafFoundationAdd>();
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(5 + 76 * (i - 1), 120).Spread(0, 18).Tag(pkPlain).Empty(seOutline).CanShow()
                       .Add<&FourLeafTableauAdd>().Double<&FourLeafDoubleClick>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int round = 1; round <= 4; ++round)
    for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  g.FreePile(g.Waste);
  // Autoplay takes the first fitting pile in their order, so no two piles are alike.
  g.InstallTimer<&Four_Leaf_Timer>();
}

constexpr int FourLeafCloversGames[] = {96};

}  // namespace

extern constinit const TFamily FourLeafCloversFamily{"Four Leaf Clovers", FourLeafCloversGames,
                                                     &SetupFourLeafClovers};

}  // namespace Games
