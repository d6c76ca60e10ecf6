#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// Kept wins of games with families of their own, each replayed from the deal: Topsy-Turvy
// Queens and King's Secrets (redeals that reveal the secrets, runs in suit, Kings home by the
// rule timer), In a frame and Steeplechase (one pass, bases other than the Ace), One Pack (won
// by a handler, without a rule timer), Turncoats (a stock that deals rows), Carpet (one-card
// places), Short Solitaire (draws of three, redealt), Egyptian Pyramid (spaces filled only
// from the waste), the two Napoleons (three passes, Kings to spaces), Simple (rows dealt
// onto piles that take nothing, each foundation with a base of its own) and Triple Union (won
// by its rule timer with the piles cleared, any card on an empty foundation).
TEST(TableGamesWins, EachKeptWinIsWonAgain) {
  const struct {
    int Game;
    std::int32_t Number;
  } wins[] = {{1, 1}, {2, 1}, {4, 9}, {11, 3}, {12, 2}, {17, 1}, {18, 1}, {19, 5}, {21, 1}, {22, 1}, {25, 1}, {26, 1}, {29, 1}};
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
