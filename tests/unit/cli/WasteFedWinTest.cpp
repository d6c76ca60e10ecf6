#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// A kept win of each game: its deal, its handlers and its timer, played to the end.
TEST(Cli, WasteFedDealsAreWonByTheirKeptActions) {
  const struct {
    int Game;
    std::int32_t Number;
    const char* Actions;
  } wins[] = {
      {8, 32, "sir-tommy-8-32.actions"},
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
