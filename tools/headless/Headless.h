#pragma once
// The platform without a display: timers that tick only when the driver says so, a clock
// that steps, dialogs answered from a script. kardenza-cli, soak runs and benchmarks run
// the core on it; everything here is deterministic.

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace Headless {

// Timers that never tick by themselves. The factory keeps a registry of its live timers in
// creation order; TickStarted() fires each timer that was started when the tick began.
class TManualTimers final : public Platform::ITimerFactory {
 public:
  TManualTimers();
  ~TManualTimers() override;
  TManualTimers(const TManualTimers&) = delete;
  TManualTimers& operator=(const TManualTimers&) = delete;

  std::unique_ptr<Platform::ITimerBackend> CreateTimer(std::function<void()> onTick) override;

  // Fires every timer started at the moment of the call once, in creation order. A timer a
  // callback stops or destroys before its turn is skipped; one created or started during
  // the tick waits for the next. Returns how many fired.
  int TickStarted();

  std::size_t LiveCount() const;
  std::size_t StartedCount() const;
  bool AnyStarted() const { return StartedCount() > 0; }
  // The intervals of the started timers, in creation order.
  std::vector<int> StartedIntervals() const;

  struct TRegistry;

 private:
  std::shared_ptr<TRegistry> Registry;  // timers outliving the factory hold it weakly
};

// A clock that stands still until the driver moves it: Now() and UtcNow() start at the
// given day count (local time = UTC + the offset) and move by the step on each Advance().
// Delay(ms) moves it by ms at once instead of waiting.
class TSteppingClock final : public Platform::IClock {
 public:
  // 2000-01-01 00:00, a neutral day for reproducible runs.
  static constexpr double DefaultStart = 36526.0;

  explicit TSteppingClock(double startDay = DefaultStart, int stepMs = 80, int utcOffsetMinutes = 0);

  double Now() const override;
  double UtcNow() const override;
  void Delay(int ms) override;

  void Advance() { AdvanceMs(StepMs); }
  void AdvanceMs(std::int64_t ms);
  void SetStep(int ms) { StepMs = ms > 0 ? ms : 0; }
  int Step() const { return StepMs; }
  // Milliseconds since the start.
  std::int64_t ElapsedMs() const { return Elapsed; }

 private:
  double StartDay;
  int StepMs;
  int UtcOffsetMinutes;
  std::int64_t Elapsed = 0;  // counted in whole ms so long runs never drift
};

// Milliseconds since 1970-01-01 as a day count since 1899-12-30.
constexpr double UnixMsToDayCount(std::int64_t ms) { return 25569.0 + static_cast<double>(ms) / 86400000.0; }
// A stepping clock that starts at the system's date and time now, in UTC with the local
// offset, for runs whose records should carry the real date and time.
TSteppingClock WallClockStart(int stepMs = 80);

// Modal questions answered without a person. Message boxes take the queue of scripted
// answers while it lasts, then the default policy; the two move dialogs answer from their
// settings. Every question is recorded.
class TAnsweringDialogs final : public Platform::IDialogs {
 public:
  // Affirmative answers OK / Yes; Negative answers Cancel / No (OK for a box with only OK).
  enum class TPolicy { Affirmative, Negative };

  struct TQuestion {
    std::string Text;
    std::string Caption;
    Platform::TMsgIcon Icon;
    Platform::TMsgButtons Buttons;
    int Answer;
  };

  explicit TAnsweringDialogs(TPolicy policy = TPolicy::Affirmative) : Policy(policy) {}

  int MessageBox(const std::string& text, const std::string& caption, Platform::TMsgIcon icon,
                 Platform::TMsgButtons buttons) override;
  // "Move to empty column...": EmptyColAnswer (mrOk the column, mrYes the single card,
  // mrCancel); anything else counts as Cancel.
  int EmptyColDlg() override;
  // "Select the King": KingAnswer when that suit is offered, 0 (cancel) when it is not;
  // KingAnswer 0 takes the first suit offered, a negative one always cancels.
  int SuitForm(const std::vector<int>& suits) override;

  int EmptyColAnswer = Platform::mrOk;
  int KingAnswer = 0;
  int EmptyColAsked = 0;
  std::vector<std::vector<int>> KingsOffered;

  void SetPolicy(TPolicy policy) { Policy = policy; }
  TPolicy GetPolicy() const { return Policy; }
  // Queues answers (TModalResult values) for the next questions. A scripted answer the box
  // does not offer is used up and replaced by the policy's answer.
  void Script(std::initializer_list<int> answers);
  void Push(int answer) { Scripted.push_back(answer); }
  std::size_t ScriptLeft() const { return Scripted.size(); }

  const std::vector<TQuestion>& Asked() const { return Questions; }
  void ClearAsked() { Questions.clear(); }

  // The answer `policy` gives to a box with these buttons.
  static int DefaultAnswer(TPolicy policy, Platform::TMsgButtons buttons);
  static bool Offers(Platform::TMsgButtons buttons, int answer);

 private:
  TPolicy Policy;
  std::deque<int> Scripted;
  std::vector<TQuestion> Questions;
};

// One headless platform: manual timers, a stepping clock, answering dialogs, and the
// null platform's view (no surface) and sound (silent).
class THeadless {
 public:
  explicit THeadless(double startDay = TSteppingClock::DefaultStart, int stepMs = 80);
  explicit THeadless(const TSteppingClock& clock);
  THeadless(const THeadless&) = delete;
  THeadless& operator=(const THeadless&) = delete;

  Platform::TPlatform Platform();

  // One step of the event loop: the clock moves by its step, then the started timers fire.
  int Tick();

  TManualTimers Timers;
  TSteppingClock Clock;
  TAnsweringDialogs Dialogs;
};

}  // namespace Headless
