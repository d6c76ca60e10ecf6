#include <gtest/gtest.h>

#include <fstream>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// Kept wins of the Klondike family, each replayed from the deal through the driver: a stock
// game turned one card at a time, one with counted redeals, and King Albert, whose runs
// travel through the empty columns.
TEST(KlondikeTypeWins, EachKeptWinIsWonAgain) {
  const struct {
    int Game;
    std::int32_t Number;
    const char* File;
  } wins[] = {{117, 16, "thumb-and-pouch-117-16.actions"},
              {155, 2, "blind-alleys-155-2.actions"},
              {6, 1, "king-albert-6-1.actions"}};
  for (const auto& w : wins) {
    const std::string file = w.File;
    const auto actions = ReadActions(file);
    ASSERT_FALSE(actions.empty()) << file;
    Cli::TDriver d;
    std::string error;
    ASSERT_TRUE(d.Deal(w.Game, w.Number, error)) << error;
    for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error)) << file << ": " << error;
    EXPECT_NE(d.TableJson().find("\"won\": true"), std::string::npos) << file;
  }
}

}  // namespace
