#include <gtest/gtest.h>

#include "unit/cli/KeptActions.h"

namespace {

// Kept wins replayed from the deal: New Manner and Barricade (rows dealt onto every pile,
// empty or not, single cards down in any suit, foundations up in any suit) and Vassal (no
// stock, foundations that start from the cards dealt to them), Brigade (runs through empty
// columns, reserve cards played out) and Intrigue (a stock that feeds the Queens' row,
// piles up from the Sixes and down from the Fives) and Granny's Patience (a single pass
// through the stock, runs in alternate colours through the empty columns) and Canister
// (ordered runs moved as a unit, no stock).
TEST(FoundationRowsWins, EachKeptWinIsWonAgain) {
  const struct {
    int Game;
    std::int32_t Number;
  } wins[] = {{51, 1}, {52, 1}, {56, 5}, {59, 1}, {110, 2}, {130, 1}, {138, 3}};
  for (const auto& w : wins)
    ExpectKeptWin(w.Game, w.Number, std::to_string(w.Game) + "-" + std::to_string(w.Number) + ".actions");
}

}  // namespace
