#include <gtest/gtest.h>

#include "cli/Driver.h"
#include "unit/cli/KeptActions.h"

namespace {

// A kept win of each Bisley- and Fan-type game, replayed from its deal: its handlers, its
// stock and redeals and its rule timer, played to the end.
TEST(Cli, BisleyAndFanTypeDealsAreWonByTheirKeptActions) {
  const struct {
    int Game;
    std::int32_t Number;
    const char* Actions;
  } wins[] = {
      {10, 1, "bisley-10-1.actions"},
      {37, 1, "martha-37-1.actions"},
      {55, 1, "martha-plus-55-1.actions"},
      {84, 1, "royal-family-84-1.actions"},
      {88, 2, "caprice-88-2.actions"},
      {97, 1, "bakers-dozen-97-1.actions"},
      {115, 1, "blockade-115-1.actions"},
      {120, 3, "star-120-3.actions"},
      {135, 1, "good-measure-135-1.actions"},
      {136, 1, "spanish-patience-136-1.actions"},
      {137, 1, "castles-in-spain-137-1.actions"},
      {139, 4, "scotch-patience-139-4.actions"},
      {7, 2, "troika-7-2.actions"},
      {14, 1, "flower-garden-14-1.actions"},
      {24, 2, "shamrocks-24-2.actions"},
      {53, 9, "alternative-53-9.actions"},      // through a redeal
      {54, 2, "beautiful-lutecia-54-2.actions"},  // through a redeal
      {140, 2, "trefoil-140-2.actions"},           // through both redeals
  };
  for (const auto& w : wins) ExpectKeptWin(w.Game, w.Number, w.Actions);
}

}  // namespace

namespace {

// Royal Family's redeal shuffles the columns anew: the history starts again and the game can
// no longer be saved.
TEST(Cli, ARedealThatDealsAnewEndsSavingTheGame) {
  Cli::TDriver d;
  std::string error;
  ASSERT_TRUE(d.Deal(84, 1, error)) << error;
  const auto actions = ReadActions("royal-family-84-1.actions");
  ASSERT_GE(actions.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(d.Apply(actions[i], error)) << error;
  ASSERT_TRUE(d.Main.CanSave());
  ASSERT_TRUE(d.Apply("click:1", error)) << error;  // the empty stock
  EXPECT_FALSE(d.Main.CanSave());
  EXPECT_EQ(d.Main.Board1->HistoryPos, -1);
  EXPECT_EQ(d.Main.Board1->Rotation_Counter(), 2);
}

}  // namespace
