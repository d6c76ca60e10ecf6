// Three Fir-trees: two packs, three trees of sixteen face-up cards (five rows from a single
// tip down to five cards, and a trunk under the middle of the lowest row), a stock turned one
// card at a time onto the waste. A tree card that no card lies on goes onto the waste when it
// is one rank above or below the waste's top card, in any suit (a King and an Ace follow each
// other). The trees take no cards; the game is won when all three are cleared.
#include <array>

#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int TreeCards = 16, Trees = 3, StockCards = 56;
constexpr int Trunk = 16;

// Where a tree's cards lie, from the tip down: row r (1..5) holds r cards, then the trunk.
struct TTreePlace {
  int Row, Index;  // Index 1..Row within the row; the trunk is row 6, index 3 of 5
};
constexpr std::array<TTreePlace, TreeCards + 1> Places = [] {
  std::array<TTreePlace, TreeCards + 1> p{};
  int i = 1;
  for (int r = 1; r <= 5; ++r)
    for (int j = 1; j <= r; ++j) p[static_cast<std::size_t>(i++)] = {r, j};
  p[Trunk] = {6, 3};
  return p;
}();

constexpr int PlaceOf(int row, int index) { return row * (row - 1) / 2 + index; }

// The tree's piles: Tableau, Reserve and Foundation each hold one tree.
TPiles<52>& TreeOf(G& g, int tree) { return tree == 1 ? g.Tableau : tree == 2 ? g.Reserve : g.Foundation; }

// Whether place i of a tree is free: no card of the row below (or the trunk) lies on it.
bool Free(TPiles<52>& tree, int i) {
  const TTreePlace p = Places[static_cast<std::size_t>(i)];
  if (p.Row == 6) return true;
  if (p.Row == 5) return p.Index != 3 || !tree[Trunk]->TopCard();
  return !tree[static_cast<std::size_t>(PlaceOf(p.Row + 1, p.Index))]->TopCard() &&
         !tree[static_cast<std::size_t>(PlaceOf(p.Row + 1, p.Index + 1))]->TopCard();
}

// The tree and place a pile is, false for a pile of no tree.
bool Locate(G& g, const TDeck* pile, TPiles<52>*& tree, int& place) {
  for (int t = 1; t <= Trees; ++t)
    for (int i = 1; i <= TreeCards; ++i)
      if (TreeOf(g, t)[static_cast<std::size_t>(i)] == pile) {
        tree = &TreeOf(g, t);
        place = i;
        return true;
      }
  return false;
}

bool IsFree(G& g, const TDeck* pile) {
  TPiles<52>* tree = nullptr;
  int place = 0;
  return Locate(g, pile, tree, place) && Free(*tree, place);
}

// Only a card that no other card covers may be taken.
void TreeSelect(G& g, TDeck* Sender, TCard*&, bool& Action, bool) { Action = IsFree(g, Sender); }

// A free tree card one rank above or below the top card, any suit, round the corner; the
// empty waste takes nothing.
void FirtreeWasteAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && top && ACard->HostDeck && ACard == ACard->HostDeck->TopCard() && IsFree(g, ACard->HostDeck) &&
           (RuleAnyUp(top, ACard) || RuleAnyDown(top, ACard));
}

void SendToWaste(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card || !g.Waste) return;
  TCard* c = card;
  bool accept = true;
  FirtreeWasteAdd(g, g.Waste, c, accept, false);
  if (accept) g.SendCard(card, g.Waste);
}

// Won with the three trees cleared; otherwise the stuck check.
void Firtree_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  bool cleared = true;
  for (int t = 1; t <= Trees && cleared; ++t)
    for (int i = 1; i <= TreeCards && cleared; ++i) cleared = !TreeOf(g, t)[static_cast<std::size_t>(i)]->TopCard();
  if (cleared) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

// Three trees side by side below the stock and the waste; each row is half a card lower than
// the one above and half a step wider on each side, so its cards cover the two above them.
constexpr int TreeTop = 115, RowStep = 46, CardStep = 63, TreeWidth = 4 * CardStep + 71, TreeGap = 10;

void SetupThreeFirTrees(G& g) {
  // The waste scores: every card played onto it counts.
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                .Add<&FirtreeWasteAdd>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  for (int t = 1; t <= Trees; ++t) {
    const int left = 10 + (TreeWidth + TreeGap) * (t - 1);
    for (int i = 1; i <= TreeCards; ++i) {
      const TTreePlace p = Places[static_cast<std::size_t>(i)];
      const int x = left + CardStep * (p.Index - 1) + CardStep * (5 - (p.Row == 6 ? 5 : p.Row)) / 2;
      const int y = TreeTop + RowStep * (p.Row - 1);
      TreeOf(g, t)[static_cast<std::size_t>(i)] = g.Pile(x, y).Spread(0, 0).Tag(pkReserve).Empty(seNothing)
                                                      .Select<&TreeSelect>().Add<&G::DenyHandler>()
                                                      .Double<&SendToWaste>();
    }
  }

  g.GatherCards(g.Waste, 2);
  for (int t = 1; t <= Trees; ++t)
    for (int i = 1; i <= TreeCards; ++i) g.DealTo(TreeOf(g, t)[static_cast<std::size_t>(i)], g.Waste, true);
  for (int k = 1; k <= StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);
  // Set once the deal has taken every card off the scoring waste.
  g.Board1->SetScore(-104);

  g.InstallTimer<&Firtree_Timer>();
}

constexpr int ThreeFirTreesGames[] = {30};

}  // namespace

extern constinit const TFamily ThreeFirTreesFamily{"Three Fir-trees", ThreeFirTreesGames, &SetupThreeFirTrees};

}  // namespace Games
