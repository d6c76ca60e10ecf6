// New Manner and Barricade: two packs, eight foundations up in any suit from the Ace, piles
// of three face-up cards that build down in any suit one card at a time, and a stock that
// deals a row onto every pile at each click, never redealt. An empty pile is filled only by
// the stock. The two games differ only in the number of piles.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, PileCards = 3;

// Aces from the piles go home, even with automatic play off; with it on, safe cards follow
// one per tick: the moves of Uni_Timer, on the piles the setup tagged for it.
void New_Manner_Timer(G& g) { g.Uni_Timer(); }
void Barricade_Timer(G& g) { g.Uni_Timer(); }

struct TPos {
  int Left, Top;
};

// Where the piles lie (left, top in pixels); i counts from 1.
struct TLayout {
  TPos Stock;
  TPos (*FoundationAt)(int i);
  TPos (*PileAt)(int i);
  int PileVShift;
};

// Stock and foundations across the top, two rows of nine piles below.
constexpr TLayout NineAndNineLayout{
    .Stock = {10, 5}, .FoundationAt = [](int i) { return TPos{110 + 78 * (i - 1), 5}; },
    .PileAt = [](int i) { return TPos{10 + 85 * ((i - 1) % 9), 115 + 220 * ((i - 1) / 9)}; }, .PileVShift = 12};
// Two rows of six piles with room to grow, the foundations in two columns at the right and
// the stock below them.
constexpr TLayout SixAndSixLayout{
    .Stock = {659, 430}, .FoundationAt = [](int i) { return TPos{620 + 78 * ((i - 1) % 2), 5 + 105 * ((i - 1) / 2)}; },
    .PileAt = [](int i) { return TPos{10 + 100 * ((i - 1) % 6), 5 + 275 * ((i - 1) / 6)}; }, .PileVShift = 13};

struct TNewMannerRow {
  int Game;
  int Piles;
  const TLayout* At;
  TBinder<TNotifyEvent> Timer;
};

constexpr TNewMannerRow NewMannerGames[] = {
    {.Game = 51, .Piles = 18, .At = &NineAndNineLayout, .Timer = Bind<&New_Manner_Timer>},
    {.Game = 52, .Piles = 12, .At = &SixAndSixLayout, .Timer = Bind<&Barricade_Timer>},
};

void SetupNewManner(G& g) {
  const TNewMannerRow& row = RowOf(NewMannerGames, g.Game);
  const TLayout& at = *row.At;
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(at.Stock.Left, at.Stock.Top).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(at.Stock.Left, at.Stock.Top).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealRow>();
  for (int i = 1; i <= Foundations; ++i) {
    const TPos p = at.FoundationAt(i);
    g.Foundation[i] = g.Pile(p.Left, p.Top).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AnyUpFoundationAdd>().DeckTag(Foundations).Rule(RuleAnyUp).CardVal(1).Wait(true);
  }
  for (int i = 1; i <= row.Piles; ++i) {
    const TPos p = at.PileAt(i);
    g.Tableau[i] = g.Pile(p.Left, p.Top).Spread(0, at.PileVShift).Tag(pkReserve).Empty(seOutline).CanShow()
                       .DeckTag(row.Piles).Add<&G::AnyDownAdd>().Double<&G::AnyUpToFoundation>();
  }

  g.GatherCards(g.Waste, 2);
  for (int round = 1; round <= PileCards; ++round)
    for (int i = 1; i <= row.Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  g.Board1->SetScore(-104);
  g.DealRowPiles = row.Piles;
  g.FreePile(g.Waste);

  g.BaseRank = 1;
  g.InstallTimer(row.Timer(&g));
  // The stock deals its rows onto the piles in their order: there they differ.
  g.InterchangeablePiles = {g.Foundation.First(Foundations)};
}

constexpr auto NewMannerGameIndices = GamesOf(NewMannerGames);

}  // namespace

extern constinit const TFamily NewMannerFamily{"New Manner", NewMannerGameIndices, &SetupNewManner};

}  // namespace Games
