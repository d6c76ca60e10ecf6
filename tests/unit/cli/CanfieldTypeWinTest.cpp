#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// A kept win of each game: its deal, its handlers and its timer, played to the end.
TEST(Cli, CanfieldTypeDealsAreWonByTheirKeptActions) {
  const struct {
    int Game;
    std::int32_t Number;
    const char* Actions;
  } wins[] = {
      {3, 4, "canfield-3-4.actions"},
      {90, 33, "chameleon-90-33.actions"},
      {91, 1, "storehause-91-1.actions"},
      {147, 1, "rainbow-147-1.actions"},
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
