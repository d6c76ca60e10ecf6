#include <gtest/gtest.h>

#include "engine/Timer.h"
#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

// A rule timer as the games have it: every tick stops it, looks at the table, maybe moves
// a card, and starts it again.
struct IdleTimerTest : ::testing::Test {
  TTable t;
  TTimer& timer = *t.Form->RuleTimer;
  TDeck* pile = t.Pile(0, 0, 0, 18);
  TDeck* other = t.Pile(200, 0, 0, 18);
  int Ticks = 0;
  int MovesLeft = 0;  // the handler moves a card on each tick while this lasts
  void OnTick() {
    ++Ticks;
    timer.Stop();
    if (MovesLeft > 0 && pile->TopCard()) {
      --MovesLeft;
      other->MoveCards(pile->TopCard());
    }
    timer.Start();
  }
  void SetUp() override {
    t.Lay(pile, "9D* 8C* 7H* 6S*");
    timer.OnTimer = TNotifyEvent::Of<&IdleTimerTest::OnTick>(this);
    timer.SleepWhenIdle(&t.Form->Activity, 3);
    timer.Start();
  }
  bool BackendRunning() const {
    for (const auto& s : t.Fake.Timers.Timers())
      if (s->Started) return true;
    return false;
  }
  void TickTimes(int n) {
    for (int i = 0; i < n; ++i) t.Fake.Timers.Tick();
  }
};

TEST_F(IdleTimerTest, ATimerWithNothingToDoSleepsAndTheNextChangeWakesIt) {
  MovesLeft = 2;
  TickTimes(2);  // two ticks that move a card each
  EXPECT_EQ(other->CardsCount(), 2);
  EXPECT_FALSE(timer.Sleeping());
  TickTimes(3);  // three with nothing to do
  EXPECT_TRUE(timer.Sleeping());
  EXPECT_TRUE(timer.Enabled()) << "asleep, not stopped: the game still sees its timer on";
  EXPECT_FALSE(BackendRunning()) << "no more wake-ups";
  TickTimes(20);
  EXPECT_EQ(Ticks, 5) << "no tick while asleep";

  // A change of the table (the player's move) wakes it, and it goes on as before.
  MovesLeft = 1;
  pile->TopCard()->SetSelected(true);
  EXPECT_FALSE(timer.Sleeping());
  EXPECT_TRUE(BackendRunning());
  TickTimes(1);
  EXPECT_EQ(other->CardsCount(), 3);
  TickTimes(3);
  EXPECT_TRUE(timer.Sleeping());
}

TEST_F(IdleTimerTest, InputAndARestartWakeItAndAStopEndsTheSleep) {
  TickTimes(3);
  ASSERT_TRUE(timer.Sleeping());
  t.Form->MouseDown(TMouseButton::Left, {}, 500, 500);  // a press on the bare table
  EXPECT_FALSE(timer.Sleeping());
  t.Form->MouseUp(TMouseButton::Left, {}, 500, 500);
  TickTimes(3);
  ASSERT_TRUE(timer.Sleeping());
  timer.Start();  // started again by the program: awake
  EXPECT_FALSE(timer.Sleeping());
  EXPECT_TRUE(BackendRunning());
  TickTimes(3);
  ASSERT_TRUE(timer.Sleeping());
  timer.Stop();
  EXPECT_FALSE(timer.Sleeping());
  EXPECT_FALSE(timer.Enabled());
  t.Form->Wake();
  EXPECT_FALSE(BackendRunning()) << "a stopped timer stays stopped";
}

TEST(IdleTimer, WithoutSleepWhenIdleATimerTicksForever) {
  TTable t;
  TTimer& timer = *t.Form->RuleTimer;
  int ticks = 0;
  struct TCount {
    int* N;
    TTimer* T;
    void Tick() {
      ++*N;
      T->Stop();
      T->Start();
    }
  } count{&ticks, &timer};
  timer.OnTimer = TNotifyEvent::Of<&TCount::Tick>(&count);
  timer.Start();
  for (int i = 0; i < 50; ++i) t.Fake.Timers.Tick();
  EXPECT_EQ(ticks, 50);
  EXPECT_FALSE(timer.Sleeping());
}

}  // namespace
