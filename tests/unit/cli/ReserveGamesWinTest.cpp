#include <gtest/gtest.h>

#include "unit/cli/KeptActions.h"

namespace {

// A kept win of each game, replayed from its deal: Constitution (rows dealt onto piles that
// take nothing, bases set by the deal).
TEST(Cli, ReserveGamesAreWonByTheirKeptActions) {
  ExpectKeptWin(118, 1, "constitution-118-1.actions");
}

}  // namespace
