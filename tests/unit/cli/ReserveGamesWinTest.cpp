#include <gtest/gtest.h>

#include "unit/cli/KeptActions.h"

namespace {

// A kept win of each game, replayed from its deal: Constitution (rows dealt onto piles that
// take nothing, bases set by the deal), Guard of Honour and Terrace (a base the player
// chooses, a waste turned over once or never, no rule timer: the last move wins) and Vague,
// Toad and Double Toad (a stock turned up card by card and played from itself).
TEST(Cli, ReserveGamesAreWonByTheirKeptActions) {
  ExpectKeptWin(118, 1, "constitution-118-1.actions");
  ExpectKeptWin(131, 2, "guard-of-honour-131-2.actions");
  ExpectKeptWin(132, 38, "terrace-132-38.actions");
  ExpectKeptWin(134, 1, "vague-134-1.actions");
  ExpectKeptWin(142, 6, "toad-142-6.actions");
  ExpectKeptWin(144, 13, "double-toad-144-13.actions");
}

}  // namespace
