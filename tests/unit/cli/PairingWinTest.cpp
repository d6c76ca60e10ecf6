#include <gtest/gtest.h>

#include <string>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// Kept wins of the pairing games, each replayed from the deal through the driver: pairs made
// by two clicks and by double clicks, Kings discarded alone, stocks turned, dealt in rows or
// refilling the emptied piles, until every card lies on the discard pile.
TEST(PairingTypeWins, EachKeptWinIsWonAgain) {
  const struct {
    int Game;
    std::int32_t Number;
  } wins[] = {{69, 1}, {70, 8}, {71, 7}, {72, 7}, {83, 6}, {87, 1}, {92, 5}};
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
