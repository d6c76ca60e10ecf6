#include <gtest/gtest.h>

#include "unit/cli/KeptActions.h"

namespace {

// Kept wins of more games of the table, each replayed from the deal:
// Pharaoh (rows dealt onto piles, redealt by the table's push button, won without a rule
// timer), Three Fir-trees (cards freed row by row, played onto the waste up or down, won by
// the rule timer with cards left in the stock), Binding (rows onto piles refilled from a
// reserve, redealt from the empty stock, Sevens home by the rule timer), Guards Collar
// (columns up or down in any suit, Jacks home by the same rule timer), Stacks and Cruel
// (columns picked up and dealt again in fours by the stock), Locked Cards (seven redeals
// that unlock the face-down cards, runs in alternating colours, Aces home by the rule timer).
TEST(TableGamesMoreWins, EachKeptWinIsWonAgain) {
  const struct {
    int Game;
    std::int32_t Number;
  } wins[] = {{13, 1}, {30, 1}, {31, 1}, {157, 62}, {33, 1}, {111, 1}, {152, 1}};
  for (const auto& w : wins)
    ExpectKeptWin(w.Game, w.Number, std::to_string(w.Game) + "-" + std::to_string(w.Number) + ".actions");
}

}  // namespace
