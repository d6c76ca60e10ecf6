#include <gtest/gtest.h>

#include "unit/cli/KeptActions.h"

namespace {

// Kept wins, each replayed from its deal: Sultan (foundations started by the deal, three
// passes, won by its rule timer with the sultan left alone), Four Packs (every card of the
// stock placed on a column, any suit), Eight Sages (columns fed only from the waste, two
// passes), Banner (the Eight started by the rule timer, rows begun by any card), Masquerade
// (rows dealt from the stock, runs onto empty columns), Eight Sphinxes (runs in any suit,
// one pass), Braid (the base rank dealt, places refilled by the moves).
TEST(Cli, SultanToBraidDealsAreWonByTheirKeptActions) {
  const struct {
    int Game;
    std::int32_t Number;
    const char* Actions;
  } wins[] = {
      {34, 1, "sultan-34-1.actions"},
      {35, 1, "four-packs-35-1.actions"},
      {119, 1, "eight-sages-119-1.actions"},
      {41, 147, "banner-41-147.actions"},
      {42, 1, "masquerade-42-1.actions"},
      {46, 1, "eight-sphinxes-46-1.actions"},
      {47, 1, "braid-47-1.actions"},
  };
  for (const auto& w : wins) ExpectKeptWin(w.Game, w.Number, w.Actions);
}

}  // namespace
