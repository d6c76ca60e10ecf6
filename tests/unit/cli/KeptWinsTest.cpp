#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// Kept wins of games with rules of their own, each replayed from the deal through the
// driver until the game is won.
TEST(KeptWins, EachIsWonAgain) {
  const struct {
    const char* File;
    int Game;
    std::int32_t Number;
  } wins[] = {
      {"cornfield-60-53.actions", 60, 53},  // foundations down in suit from the Kings
      {"voracious-62-9.actions", 62, 9},  // every fitting card played home at once
      {"alternations-64-29.actions", 64, 29},  // face-down cards turned up as they are freed
      {"aces-up-65-2.actions", 65, 2},  // discards, spaces filled, rows dealt from the stock
      {"twelve-sleeping-maids-ii-66-1.actions", 66, 1},  // reserve cards woken by clicks, three passes
      {"six-by-six-68-1.actions", 68, 1},  // runs in suit onto any suit, rows from the stock
      {"even-and-odd-73-1.actions", 73, 1},  // foundations by twos, spaces filled from the waste
      {"boulevard-74-83.actions", 74, 83},  // the same in suit, three passes
      {"strip-86-1.actions", 86, 1},  // no rule timer: the last move home wins
      {"complicated-89-30.actions", 89, 30},  // rows from the stock, foundations that give back
      {"four-leaf-clovers-96-2.actions", 96, 2},  // one foundation through the whole pack
      {"russian-solitaire-98-16.actions", 98, 16},  // face-up cards moved with all on them
      {"colorado-82-66.actions", 82, 66},  // twenty single cards played up and down in suit, one stock
      {"ants-95-1.actions", 95, 1},  // foundations up or down in any suit, rows from the stock
      {"overage-101-5.actions", 101, 5},  // three passes through the stock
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
