#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// A kept win of Forty Thieves, replayed from the deal: the stock turned card by card, runs
// in suit moved through the empty columns, Aces and safe cards played by the rule timer
// and the rest sent home by double clicks, until all eight foundations are full.
TEST(Cli, FortyThievesDealFiveIsWonByItsKeptActions) {
  const auto actions = ReadActions("forty-thieves-27-5.actions");
  ASSERT_FALSE(actions.empty());
  Cli::TDriver d;
  std::string error;
  ASSERT_TRUE(d.Deal(27, 5, error)) << error;
  for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error)) << error;
  EXPECT_NE(d.TableJson().find("\"won\": true"), std::string::npos);
}

}  // namespace
