#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// Kept wins of the games played from a one-card stock beside foundations, columns and a
// reserve, each replayed from the deal: Rectangle (a base other than the Ace, dealt to the
// first foundation, single cards on the columns) and Desire (a reserve played from its top,
// runs in suit), Doubt (three passes through the stock), Stairs (runs in alternate colours
// that may ask column or single card), Difficult Sequence (foundations in alternate
// colours), King Solomon's Cave (a stock turned again as often as the player likes) and
// Fortune's Favor (emptied columns refilled from the waste and the stock).
TEST(StockAndWasteWins, EachKeptWinIsWonAgain) {
  const struct {
    int Game;
    std::int32_t Number;
  } wins[] = {{43, 7}, {44, 1}, {45, 4}, {48, 2}, {49, 1}, {102, 1}, {150, 1}};
  for (const auto& w : wins) ExpectKeptWin(w.Game, w.Number, std::to_string(w.Game) + "-" + std::to_string(w.Number) + ".actions");
}

}  // namespace
