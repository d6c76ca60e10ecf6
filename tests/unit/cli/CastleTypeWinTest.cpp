/*
 * Replays a kept list of actions for each game in the table and expects the final table to report
 * a win. Each row ties an action file to the game and deal number it was played on, because the
 * same actions on another deal would not fit.
 */
#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// A kept win of each game: its deal, its handlers and its timer, played to the end.
TEST(Cli, CastleTypeDealsAreWonByTheirKeptActions) {
  const struct {
    int Game;
    std::int32_t Number;
    const char* Actions;
  } wins[] = {
      {121, 1, "masterpiece-121-1.actions"},
      {122, 3, "stay-at-home-122-3.actions"},
      {124, 1, "favorite-124-1.actions"},
      {123, 1, "beleaguered-castle-123-1.actions"},
      {125, 5, "beleaguered-castle-ii-125-5.actions"},
      {126, 3, "fortress-126-3.actions"},
      {127, 3, "citadel-127-3.actions"},
      {128, 3, "streets-and-alleys-128-3.actions"},
      {129, 3, "chessboard-129-3.actions"},
      {146, 5, "avenue-146-5.actions"},
      {158, 1, "congress-158-1.actions"},
      {159, 9, "sheaf-159-9.actions"},
  };
  for (const auto& w : wins) {
    SCOPED_TRACE(w.Actions);
    const auto actions = ReadActions(w.Actions);
    // ASSERT leaves the whole test, so the first row that fails also keeps the later rows from
    // running.
    ASSERT_FALSE(actions.empty());
    // A new driver for each row keeps the state of one game out of the next.
    Cli::TDriver d;
    std::string error;
    ASSERT_TRUE(d.Deal(w.Game, w.Number, error)) << error;
    for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error)) << error;
    EXPECT_NE(d.TableJson().find("\"won\": true"), std::string::npos);
  }
}

}  // namespace
