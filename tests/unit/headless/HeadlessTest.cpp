#include "headless/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Timer.h"

namespace Headless {
namespace {

using Platform::ITimerBackend;

// A few timers whose callbacks log their name; a test gives a callback extra work.
struct TimerBench : testing::Test {
  TManualTimers Timers;
  std::vector<std::string> Log;
  std::vector<std::unique_ptr<ITimerBackend>> Owned;

  // Owned keeps the timer alive and the caller gets a plain pointer, which stays valid while Owned
  // grows but not once its entry is reset. Entries stand in creation order, so a test can reach
  // the third timer as Owned[2].
  ITimerBackend* Make(const std::string& name, std::function<void()> extra = {}) {
    Owned.push_back(Timers.CreateTimer([this, name, extra] {
      // Logged before the extra work, because that work may destroy the very timer that is
      // calling.
      Log.push_back(name);
      if (extra) extra();
    }));
    return Owned.back().get();
  }
};

TEST_F(TimerBench, TickFiresOnlyStartedTimersOnceInCreationOrder) {
  ITimerBackend* a = Make("a");
  Make("b");
  ITimerBackend* c = Make("c");
  EXPECT_EQ(Timers.TickStarted(), 0);
  // c starts first and has the shorter interval, yet a fires first: neither the order of starting
  // nor the interval counts in a tick, only the order of creation.
  c->Start(5);
  a->Start(80);
  EXPECT_EQ(Timers.StartedIntervals(), (std::vector<int>{80, 5}));
  EXPECT_EQ(Timers.TickStarted(), 2);
  // A started timer stays started after firing, so the second tick fires both again.
  EXPECT_EQ(Timers.TickStarted(), 2);
  a->Stop();
  EXPECT_EQ(Timers.TickStarted(), 1);
  EXPECT_EQ(Log, (std::vector<std::string>{"a", "c", "a", "c", "c"}));
  // Stopped and never started timers count as live too; only destroying them takes them off the
  // list.
  EXPECT_EQ(Timers.LiveCount(), 3u);
  Owned.clear();
  EXPECT_EQ(Timers.LiveCount(), 0u);
  EXPECT_EQ(Timers.TickStarted(), 0);
}

TEST_F(TimerBench, CallbacksMayChangeTheRegistryDuringATick) {
  // a stops b and destroys c before their turn; d destroys itself; e creates and starts a
  // new timer, which waits for the next tick.
  ITimerBackend* b = nullptr;
  ITimerBackend* created = nullptr;
  Make("a", [&] {
    b->Stop();
    Owned[2].reset();
  });
  b = Make("b");
  Make("c");
  Make("d", [&] { Owned[3].reset(); });
  Make("e", [&] {
    // e fires again on the second tick and must not add another timer then.
    if (created) return;
    created = Make("new");
    created->Start(1);
  });
  for (auto& t : Owned) t->Start(80);

  // Of the five started timers a, d and e fire: b was stopped and c destroyed before their turn,
  // and the new one waits.
  EXPECT_EQ(Timers.TickStarted(), 3);
  EXPECT_EQ(Log, (std::vector<std::string>{"a", "d", "e"}));
  EXPECT_EQ(Timers.LiveCount(), 4u);  // a, b (stopped), e, new

  Log.clear();
  EXPECT_EQ(Timers.TickStarted(), 3);
  EXPECT_EQ(Log, (std::vector<std::string>{"a", "e", "new"}));
}

// Owners need not destroy their timers before the factory: starting, stopping and destroying must
// all cope with a registry that is gone.
TEST(ManualTimers, TimerMayOutliveItsFactory) {
  std::unique_ptr<ITimerBackend> timer;
  {
    TManualTimers timers;
    timer = timers.CreateTimer([] {});
  }
  timer->Start(10);  // nothing left to register with: harmless
  timer->Stop();
  timer.reset();
}

// The engine's timer on top: a one-shot that stops itself, as a deferred deal does.
struct TOneShot {
  // The handler is bound to this object's address, so the object must stay where it is while the
  // timer can fire.
  explicit TOneShot(Platform::ITimerFactory& f) : Timer(f, 5) {
    Timer.OnTimer = Cardscmp::TNotifyEvent::Of<&TOneShot::Fired>(this);
  }
  void Fired() {
    ++Count;
    Timer.Stop();
  }
  Cardscmp::TTimer Timer;
  int Count = 0;
};

TEST(ManualTimers, DriveTheEngineTimer) {
  TManualTimers timers;
  TOneShot shot(timers);
  shot.Timer.Start();
  EXPECT_EQ(timers.TickStarted(), 1);
  // Fired stopped the timer from inside its own callback, so the second tick finds nothing to
  // fire.
  EXPECT_EQ(timers.TickStarted(), 0);
  EXPECT_EQ(shot.Count, 1);
  EXPECT_FALSE(timers.AnyStarted());
}

TEST(SteppingClock, StandsStillUntilMovedAndNeverDrifts) {
  // Arguments are the start in days, the step in milliseconds and the local offset in minutes, so
  // 60 puts Now 1/24 of a day ahead of UtcNow.
  TSteppingClock clock(46377.5, 80, 60);  // 2026-12-21 12:00 UTC, local one hour ahead
  EXPECT_DOUBLE_EQ(clock.UtcNow(), 46377.5);
  EXPECT_DOUBLE_EQ(clock.Now(), 46377.5 + 1.0 / 24);
  EXPECT_DOUBLE_EQ(clock.UtcNow(), 46377.5);  // reading it moves nothing

  clock.Advance();
  EXPECT_EQ(clock.ElapsedMs(), 80);
  clock.Delay(1000);
  // A negative delay is ignored and time never runs backwards: 80 + 1000 leaves 1080.
  clock.Delay(-5);
  EXPECT_EQ(clock.ElapsedMs(), 1080);

  EXPECT_DOUBLE_EQ(clock.UtcNow(), 46377.5 + 1080.0 / 86400000);

  // A day's worth of 80 ms steps lands exactly one day later.
  TSteppingClock day(46377.5, 80);
  // 1080000 steps of 80 ms are 86400000 ms, one day. The comparison is exact on purpose: adding a
  // rounded fraction of a day at each step would gather an error and miss it.
  for (int i = 0; i < 1080000; ++i) day.Advance();
  EXPECT_EQ(day.UtcNow(), 46378.5);
}

TEST(SteppingClock, DefaultsToANeutralDay) {
  const TSteppingClock clock;
  EXPECT_DOUBLE_EQ(clock.Now(), 36526.0);  // 2000-01-01
  EXPECT_EQ(clock.Step(), 80);
}

TEST(AnsweringDialogs, PoliciesAnswerWhatEachBoxOffers) {
  using B = Platform::TMsgButtons;
  struct TCase {
    B Buttons;
    int Affirmative, Negative;
  };
  // A box with only OK gives OK under both policies, and where both No and Cancel are offered the
  // negative answer is Cancel.
  const TCase cases[] = {
      {B::Ok, Platform::mrOk, Platform::mrOk},
      {B::OkCancel, Platform::mrOk, Platform::mrCancel},
      {B::YesNo, Platform::mrYes, Platform::mrNo},
      {B::YesNoCancel, Platform::mrYes, Platform::mrCancel},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Buttons));
    TAnsweringDialogs yes;
    EXPECT_EQ(yes.MessageBox("t", "c", Platform::TMsgIcon::Question, c.Buttons), c.Affirmative);
    TAnsweringDialogs no(TAnsweringDialogs::TPolicy::Negative);
    EXPECT_EQ(no.MessageBox("t", "c", Platform::TMsgIcon::Question, c.Buttons), c.Negative);
  }
}

TEST(AnsweringDialogs, ScriptComesFirstAndEveryQuestionIsRecorded) {
  using B = Platform::TMsgButtons;
  TAnsweringDialogs dialogs;
  dialogs.Script({Platform::mrNo, Platform::mrYes, Platform::mrCancel});
  EXPECT_EQ(dialogs.MessageBox("Start again?", "Kardenza", Platform::TMsgIcon::Question, B::YesNo), Platform::mrNo);
  // Yes is not on an OK/Cancel box: the scripted answer is spent, the policy answers.
  EXPECT_EQ(dialogs.MessageBox("Second", "", Platform::TMsgIcon::Warning, B::OkCancel), Platform::mrOk);
  EXPECT_EQ(dialogs.MessageBox("Third", "", Platform::TMsgIcon::None, B::YesNoCancel), Platform::mrCancel);
  EXPECT_EQ(dialogs.ScriptLeft(), 0u);
  // The script is used up, so the default policy answers, and it says yes.
  EXPECT_EQ(dialogs.MessageBox("Fourth", "", Platform::TMsgIcon::None, B::YesNo), Platform::mrYes);

  const auto& asked = dialogs.Asked();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].Text, "Start again?");
  EXPECT_EQ(asked[0].Caption, "Kardenza");
  EXPECT_EQ(asked[0].Icon, Platform::TMsgIcon::Question);
  EXPECT_EQ(asked[0].Buttons, B::YesNo);
  EXPECT_EQ(asked[0].Answer, Platform::mrNo);
  // The record holds the answer that was given, not the scripted Yes that did not fit the box.
  EXPECT_EQ(asked[1].Answer, Platform::mrOk);
  dialogs.ClearAsked();
  EXPECT_TRUE(dialogs.Asked().empty());
}

TEST(AnsweringDialogs, MoveDialogsAnswerFromTheirSettings) {
  TAnsweringDialogs dialogs;
  EXPECT_EQ(dialogs.EmptyColDlg(), Platform::mrOk);  // the dialog's default: the column
  dialogs.EmptyColAnswer = Platform::mrYes;
  EXPECT_EQ(dialogs.EmptyColDlg(), Platform::mrYes);
  dialogs.EmptyColAnswer = Platform::mrNo;  // not a button of that dialog
  EXPECT_EQ(dialogs.EmptyColDlg(), Platform::mrCancel);
  // The answer that was not on offer still counts as a question asked.
  EXPECT_EQ(dialogs.EmptyColAsked, 3);

  struct TCase {
    int KingAnswer;
    std::vector<int> Offered;
    int Chosen;
  };
  // An answer of 0 picks the first King offered. Any other value must be among those offered, or
  // the result is 0, as it is when nothing is offered.
  const TCase cases[] = {
      {0, {2, 4}, 2}, {4, {2, 4}, 4}, {3, {2, 4}, 0}, {-1, {2, 4}, 0}, {0, {}, 0},
  };
  for (const TCase& c : cases) {
    dialogs.KingAnswer = c.KingAnswer;
    EXPECT_EQ(dialogs.SuitForm(c.Offered), c.Chosen) << "answer " << c.KingAnswer;
  }
  // Every call is recorded, the one with an empty offer included.
  ASSERT_EQ(dialogs.KingsOffered.size(), 5u);
  EXPECT_EQ(dialogs.KingsOffered[0], (std::vector<int>{2, 4}));
}

TEST(Headless, PlatformIsCompleteAndTicksMoveTheClockThenTheTimers) {
  THeadless headless(36526.0, 80);
  const Platform::TPlatform p = headless.Platform();
  ASSERT_TRUE(p.View && p.Dialogs && p.Sound && p.Timers && p.Clock);
  EXPECT_FALSE(p.View->HasSurface());
  EXPECT_EQ(p.Timers, &headless.Timers);
  EXPECT_EQ(p.Clock, &headless.Clock);
  EXPECT_EQ(p.Dialogs, &headless.Dialogs);

  std::vector<double> seen;
  auto timer = p.Timers->CreateTimer([&] { seen.push_back(p.Clock->UtcNow()); });
  EXPECT_EQ(headless.Tick(), 0);
  timer->Start(80);
  EXPECT_EQ(headless.Tick(), 1);
  ASSERT_EQ(seen.size(), 1u);
  // The first tick fired nothing but still moved the clock, so the callback sees two steps, 160
  // ms. Had the timers fired before the clock moved, it would see 80.
  EXPECT_DOUBLE_EQ(seen[0], 36526.0 + 160.0 / 86400000);
}

}  // namespace
}  // namespace Headless
