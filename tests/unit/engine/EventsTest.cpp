/*
 * Checks that an event remembers both an object and a function, and that calling it reaches that
 * function on that object. Members and free functions are bound with the same Of and told apart
 * with Is. Answers travel back through reference parameters, so the tests read the flag after the
 * call.
 */
#include <gtest/gtest.h>

#include "engine/Events.h"

using namespace Cardscmp;

namespace {
struct TGame {
  int Calls = 0;
  // Counts by 1 where FreeDeny counts by 10, so the total shows which of the two ran.
  void DenyHandler(TDeck*, TCard*&, bool& action, bool) {
    ++Calls;
    action = false;
  }
  void OtherHandler(TDeck*, TCard*&, bool&, bool) { ++Calls; }
};
// Adds nothing: it is there to show that a handler of the base class can be bound to a derived
// object.
struct TDerivedGame : TGame {};
// A handler kept outside the class, as a family of games keeps its own.
void FreeDeny(TGame& g, TDeck*, TCard*&, bool& action, bool) {
  g.Calls += 10;
  action = false;
}
void FreeOther(TGame&, TDeck*, TCard*&, bool&, bool) {}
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
  // The count of 1 from the call before must stay as it is.
  none(nullptr, card, action, true);  // an unassigned event does nothing
  EXPECT_EQ(g.Calls, 1);
}

TEST(MethodPointer, FreeFunctionsBindToTheirObjectAndCompareAsMembersDo) {
  TGame g1, g2;
  const auto deny = TDeckEvent::Of<&FreeDeny>(&g1);
  EXPECT_EQ(deny, TDeckEvent::Of<&FreeDeny>(&g1));
  EXPECT_NE(deny, TDeckEvent::Of<&FreeDeny>(&g2));
  EXPECT_NE(deny, TDeckEvent::Of<&FreeOther>(&g1));
  // The object is the same and both functions refuse, yet the events differ, because the bound
  // function is part of the comparison.
  EXPECT_NE(deny, TDeckEvent::Of<&TGame::DenyHandler>(&g1));
  EXPECT_TRUE(deny.Is<&FreeDeny>());
  EXPECT_FALSE(deny.Is<&TGame::DenyHandler>());
  TCard* card = nullptr;
  bool action = true;
  deny(nullptr, card, action, true);
  EXPECT_FALSE(action);
  EXPECT_EQ(g1.Calls, 10);
  EXPECT_EQ(g2.Calls, 0);
}
