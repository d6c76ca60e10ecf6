#include <gtest/gtest.h>

#include "engine/Events.h"

using namespace Cardscmp;

namespace {
struct TGame {
  int Calls = 0;
  void DenyHandler(TDeck*, TCard*&, bool& action, bool) {
    ++Calls;
    action = false;
  }
  void OtherHandler(TDeck*, TCard*&, bool&, bool) { ++Calls; }
};
struct TDerivedGame : TGame {};
}  // namespace

TEST(MethodPointer, ComparesByObjectAndFunction) {
  TGame g1, g2;
  const auto deny1 = TDeckEvent::Of<&TGame::DenyHandler>(&g1);
  EXPECT_EQ(deny1, TDeckEvent::Of<&TGame::DenyHandler>(&g1));
  EXPECT_NE(deny1, TDeckEvent::Of<&TGame::DenyHandler>(&g2));
  EXPECT_NE(deny1, TDeckEvent::Of<&TGame::OtherHandler>(&g1));
  EXPECT_NE(deny1, TDeckEvent{});
  EXPECT_TRUE(deny1.Is<&TGame::DenyHandler>());
  EXPECT_FALSE(deny1.Is<&TGame::OtherHandler>());
  EXPECT_FALSE(TDeckEvent{}.Assigned());
}

TEST(MethodPointer, CallsThroughAndPassesAnswersBack) {
  TDerivedGame g;
  const auto deny = TDeckEvent::Of<&TGame::DenyHandler>(&g);
  TCard* card = nullptr;
  bool action = true;
  deny(nullptr, card, action, true);
  EXPECT_FALSE(action);
  EXPECT_EQ(g.Calls, 1);
  TDeckEvent none;
  none(nullptr, card, action, true);  // an unassigned event does nothing
  EXPECT_EQ(g.Calls, 1);
}
