// Sultan: two packs. The King of Hearts sits as the sultan in the middle of a square of
// eight foundations, seven Kings and an Ace of Hearts, which build up in suit: each King
// round the corner from the Ace to the Queen, the Ace to the Queen. Eight single-card
// places (the divan) flank the square; the stock is turned one card at a time, three
// passes in all.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Builders = 8, Places = 8, Passes = 3, Packs = 2;

// The cards the deal lays on Foundation[1..9], by suit and rank: the square row by row,
// the sultan last.
constexpr struct {
  int Suit, Rank;
} Court[Builders + 1] = {{Spades, 13}, {Hearts, 13}, {Spades, 13}, {Diamonds, 13}, {Diamonds, 13},
                         {Clubs, 13},  {Hearts, 1},  {Clubs, 13},  {Hearts, 13}};

// Where each foundation lies: a three-by-three square whose middle is the sultan's.
constexpr struct {
  int Left, Top;
} Square[Builders + 1] = {{300, 57}, {380, 57}, {460, 57}, {300, 162}, {460, 162},
                          {300, 267}, {380, 267}, {460, 267}, {380, 162}};

// The position, counted from the top, of the first card of that suit and rank in the pile.
int PositionOf(const TDeck* pile, int suit, int rank) {
  int n = 1;
  for (const TCard* c = pile->TopCard(); c; c = c->Below, ++n)
    if (c->Suit() == suit && c->Rank() == rank) return n;
  return 0;
}

bool AllHome(const G& g) {
  int home = 0;
  for (int f = 1; f <= Builders + 1; ++f) home += g.Foundation[f]->CardsCount();
  return home == 52 * Packs;
}

// Every card that fits goes home, one per tick, with automatic play on: a card of the divan
// or of the waste has nothing else to wait for. No base cards arrive: the deal laid them.
void Sultan_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  if (!g.Foundation[1]) return;
  if (g.AutoplayOff == 0)
    AutoToFoundationUp(g.Foundation.First(Builders), g.Tableau.First(Places), g.Waste, RuleSuitUp, 1, false);
  if (AllHome(g)) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

// The sultan takes nothing: only the eight builders are asked.
void SultanDoubleClick(G& g, TDeck* Sender) { g.SendTopCard(Sender, RuleSuitUp, Builders); }

void SetupSultan(G& g) {
  TBoard& b = *g.Board1;
  b.SetRotation_Counter(1);
  b.Rotation_Number = Passes;

  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&SultanDoubleClick>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
  for (int i = 1; i <= Builders + 1; ++i) {
    TPileBuilder f = g.Pile(Square[i - 1].Left, Square[i - 1].Top).Empty(seFoundation).Select<&G::DenyHandler>();
    if (i <= Builders)
      f.Add<&G::AddToFoundation>().DeckTag(Builders).Rule(RuleSuitUp).CardVal(Court[i - 1].Rank);
    else
      f.Add<&G::DenyHandler>().CardVal(13);
    g.Foundation[i] = f;
  }
  // The divan: four places left of the square and four right of it.
  for (int i = 1; i <= Places; ++i)
    g.Tableau[i] = g.Pile(i <= 4 ? 200 : 560, 5 + 105 * ((i - 1) % 4)).Spread(0, 0).Tag(pkReserve)
                       .Empty(seOutline).DeckTag(Places).Add<&G::CellAdd>().Double<&SultanDoubleClick>();

  g.GatherCards(g.Waste, Packs);
  for (int i = 1; i <= Builders + 1; ++i) {
    g.Foundation[i]->TakeCardFrom(g.Waste, PositionOf(g.Waste, Court[i - 1].Suit, Court[i - 1].Rank));
    g.Foundation[i]->TopCard()->SetFace(true);
  }
  for (int i = 1; i <= Places; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The nine cards laid on the foundations count already.
  b.SetScore(-59);

  g.BaseRank = 1;
  b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  g.InstallTimer<&Sultan_Timer>();
  // The builders differ by their base cards, and which of them a card reaches first is part
  // of the position; only the divan's places are alike.
  g.InterchangeablePiles = {g.Tableau.First(Places)};
}

constexpr int SultanGames[] = {34};

}  // namespace

extern constinit const TFamily SultanFamily{"Sultan", SultanGames, &SetupSultan};

}  // namespace Games
