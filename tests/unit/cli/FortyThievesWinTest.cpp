#include <gtest/gtest.h>

#include <string>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// Kept wins of the Forty Thieves family, each replayed from the deal through the driver:
// stocks turned card by card (Bureau's twice), runs moved through empty columns or whole,
// refilled spaces, dealt Aces, autoplay and double clicks, until every foundation is full.
TEST(FortyThievesTypeWins, EachKeptWinIsWonAgain) {
  const struct {
    int Game;
    std::int32_t Number;
    const char* File;
  } wins[] = {
      {15, 5, "15-5.actions"},
      {27, 5, "forty-thieves-27-5.actions"},
      {36, 5, "36-5.actions"},
      {38, 1, "38-1.actions"},
      {39, 1, "39-1.actions"},
      {40, 4, "40-4.actions"},
      {57, 2, "57-2.actions"},
      {75, 1, "75-1.actions"},
      {76, 4, "76-4.actions"},
      {77, 2, "77-2.actions"},
      {78, 1, "78-1.actions"},
      {79, 1, "79-1.actions"},
      {116, 4, "116-4.actions"},
      {149, 3, "149-3.actions"},
  };
  for (const auto& w : wins) {
    const auto actions = ReadActions(w.File);
    ASSERT_FALSE(actions.empty()) << w.File;
    Cli::TDriver d;
    std::string error;
    ASSERT_TRUE(d.Deal(w.Game, w.Number, error)) << error;
    for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error)) << w.File << ": " << error;
    EXPECT_NE(d.TableJson().find("\"won\": true"), std::string::npos) << w.File;
  }
}

}  // namespace
