// WindMill: two packs around a mill. The mill in the middle starts with an Ace and builds up
// in any suit, round after round, until it holds 52 cards; four corners take a King and
// build down in any suit to the Ace; eight sails hold one card each. The stock is turned
// one card at a time and never again; the game has no rule timer, so nothing moves by
// itself, and the win is noticed when the last card arrives.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Sails = 8, Corners = 4, MillCards = 52;

// The mill is the game's draw fan; the sails are SmallPiles 1..8, the corners 9..12.
TDeck* Corner(const G& g, int i) { return g.SmallPiles[Sails + i]; }

// ---- handlers --------------------------------------------------------------------------------

// Up in any suit, a King followed by an Ace, four rounds.
void MillAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->CardsCount() < MillCards && RuleAnyUp(Sender->TopCard(), ACard);
}

// A King on an empty corner, then down in any suit to the Ace.
void CornerAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  if (TCard* top = Sender->TopCard())
    Action = top->Rank() != 1 && RuleAnyDown(top, ACard);
  else
    Action = ACard->Rank() == 13;
}

// The top card goes to the mill when it fits there, else to the first corner that takes it.
void MillDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  TDeck* targets[1 + Corners] = {g.DrawFan, Corner(g, 1), Corner(g, 2), Corner(g, 3), Corner(g, 4)};
  for (TDeck* d : targets) {
    if (!d || d == Sender) continue;
    TCard* c = card;
    bool accept = true;
    d->OnAddWithRule(d, c, accept, false);
    if (!accept) continue;
    g.SendCard(card, d);
    return;
  }
}

// Won when the mill and the four corners are full.
void MillAfterMove(G& g, TDeck*, TDeck*, TCard*) {
  bool won = g.DrawFan && g.DrawFan->CardsCount() == MillCards;
  for (int i = 1; i <= Corners; ++i) won = won && Corner(g, i) && Corner(g, i)->CardsCount() == 13;
  if (won && !g.Won) g.GameWon();
}

// ---- the setup -----------------------------------------------------------------------------

// The mill's grid: five columns and five rows of places, the mill in the middle.
constexpr int GridLeft = 190, GridTop = 5, StepX = 80, StepY = 105;
constexpr int PlaceLeft(int column) { return GridLeft + StepX * column; }
constexpr int PlaceTop(int row) { return GridTop + StepY * row; }

struct TPlace {
  int Column, Row;
};
// The sails: two arms up, two down, two left, two right, nearest to the mill first.
constexpr TPlace SailPlaces[Sails] = {{2, 1}, {2, 0}, {3, 2}, {4, 2}, {2, 3}, {2, 4}, {1, 2}, {0, 2}};
constexpr TPlace CornerPlaces[Corners] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};

void SetupWindMill(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&MillDoubleClick>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  g.DrawFan = g.Pile(PlaceLeft(2), PlaceTop(2)).Spread(0, 0).Tag(pkWaste).Empty(seFoundation).CardVal(1)
                  .Select<&G::DenyHandler>().Add<&MillAdd>().After<&MillAfterMove>();
  for (int i = 1; i <= Sails; ++i) {
    const TPlace& p = SailPlaces[i - 1];
    g.SmallPiles[i] = g.Pile(PlaceLeft(p.Column), PlaceTop(p.Row)).Spread(0, 0).Tag(pkReserve).Empty(seOutline)
                          .Add<&G::CellAdd>().Double<&MillDoubleClick>();
  }
  for (int i = 1; i <= Corners; ++i) {
    const TPlace& p = CornerPlaces[i - 1];
    g.SmallPiles[Sails + i] = g.Pile(PlaceLeft(p.Column), PlaceTop(p.Row)).Spread(0, 0).Tag(pkWaste)
                                  .Empty(seFoundation).CardVal(13).Add<&CornerAdd>().Double<&MillDoubleClick>()
                                  .After<&MillAfterMove>();
  }

  g.GatherCards(g.Waste, 2);
  // The first pack's first Ace, the bottom card of the gathering pile, starts the mill.
  g.DrawFan->TakeCardFrom(g.Waste, g.Waste->CardsCount());
  g.DrawFan->TopCard()->SetFace(true);
  for (int i = 1; i <= Sails; ++i) g.DealTo(g.SmallPiles[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the mill's Ace.
  g.Board1->SetScore(-99);

  g.InterchangeablePiles = {g.SmallPiles.Range(1, Sails), g.SmallPiles.Range(Sails + 1, Sails + Corners)};
}

constexpr int WindMillGames[] = {0};

}  // namespace

extern constinit const TFamily WindMillFamily{"WindMill", WindMillGames, &SetupWindMill};

}  // namespace Games
