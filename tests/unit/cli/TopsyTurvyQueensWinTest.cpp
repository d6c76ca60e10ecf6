#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// Kept wins of Topsy-Turvy Queens and King's Secrets, replayed from the deal: cards turned
// from the stock, runs in suit moved between the columns, redeals that reveal the secrets,
// Kings and the cards after them played home by the rule timer and by double clicks.
TEST(TopsyTurvyQueensWins, EachKeptWinIsWonAgain) {
  const struct {
    int Game;
    std::int32_t Number;
  } wins[] = {{1, 1}, {2, 1}};
  for (const auto& w : wins) {
    const std::string file = std::to_string(w.Game) + "-" + std::to_string(w.Number) + ".actions";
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
