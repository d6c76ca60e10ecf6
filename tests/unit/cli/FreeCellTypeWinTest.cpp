#include <gtest/gtest.h>

#include <fstream>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// A kept win of each game: its deal, its handlers and its timer, played to the end.
TEST(Cli, FreeCellTypeDealsAreWonByTheirKeptActions) {
  const struct {
    int Game;
    std::int32_t Number;
    const char* Actions;
  } wins[] = {
      {32, 3, "freecell-32-3.actions"},    {145, 1, "bakers-game-145-1.actions"},
      {61, 3, "eight-off-61-3.actions"},   {28, 3, "castle-28-3.actions"},
      {141, 1, "stalactites-141-1.actions"},
  };
  for (const auto& w : wins) {
    SCOPED_TRACE(w.Actions);
    const auto actions = ReadActions(w.Actions);
    ASSERT_FALSE(actions.empty());
    Cli::TDriver d;
    std::string error;
    ASSERT_TRUE(d.Deal(w.Game, w.Number, error)) << error;
    for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error)) << error;
    EXPECT_NE(d.TableJson().find("\"won\": true"), std::string::npos);
  }
}

}  // namespace
