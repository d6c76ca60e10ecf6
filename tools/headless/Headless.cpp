/*
 * Stands in for timers, clock and dialogs so that the program can run without a display or real
 * waiting. THeadless owns all three and lends them out through Platform(). Time moves only when
 * told to: Tick advances the clock and then fires the started timers. Dialogs answer at once from
 * a script or a policy and keep a record of what was asked. Timers and their factory share a
 * registry that the timers hold weakly, so either side may be destroyed first.
 */
#include "Headless.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Headless {

// --- TManualTimers ---------------------------------------------------------------------

struct TManualTimers::TRegistry {
  // Interval is only recorded: a tick fires the started timers whatever their interval.
  struct TEntry {
    std::uint64_t Id;
    bool Started = false;
    int Interval = 0;
    // Shared so a callback that destroys its own timer keeps running on a live function.
    std::shared_ptr<std::function<void()>> OnTick;
  };
  std::vector<TEntry> Entries;  // creation order
  // Ids are never reused, so an id kept after its timer is gone cannot match a newer timer.
  std::uint64_t NextId = 1;

  // The pointer is good only until Entries changes, so it must not be kept across a callback.
  TEntry* Find(std::uint64_t id) {
    const auto it = std::find_if(Entries.begin(), Entries.end(), [id](const TEntry& e) { return e.Id == id; });
    return it == Entries.end() ? nullptr : &*it;
  }
};

namespace {

class TManualTimer final : public Platform::ITimerBackend {
 public:
  TManualTimer(std::weak_ptr<TManualTimers::TRegistry> registry, std::uint64_t id)
      : Registry(std::move(registry)), Id(id) {}
  ~TManualTimer() override {
    // When the factory and its registry are gone, lock() gives null and there is nothing to
    // remove. Start and Stop do nothing in that case too.
    if (const auto r = Registry.lock())
      std::erase_if(r->Entries, [this](const auto& e) { return e.Id == Id; });
  }
  void Start(int intervalMs) override {
    if (const auto r = Registry.lock())
      if (auto* e = r->Find(Id)) {
        e->Started = true;
        e->Interval = intervalMs;
      }
  }
  void Stop() override {
    if (const auto r = Registry.lock())
      if (auto* e = r->Find(Id)) e->Started = false;
  }

 private:
  std::weak_ptr<TManualTimers::TRegistry> Registry;
  std::uint64_t Id;
};

}  // namespace

TManualTimers::TManualTimers() : Registry(std::make_shared<TRegistry>()) {}
TManualTimers::~TManualTimers() = default;

// The new timer is not started. It fires only after its Start has been called.
std::unique_ptr<Platform::ITimerBackend> TManualTimers::CreateTimer(std::function<void()> onTick) {
  const std::uint64_t id = Registry->NextId++;
  Registry->Entries.push_back({id, false, 0, std::make_shared<std::function<void()>>(std::move(onTick))});
  return std::make_unique<TManualTimer>(Registry, id);
}

int TManualTimers::TickStarted() {
  // Callbacks may create, stop or destroy timers (the registry's vector may reallocate),
  // so walk a snapshot of ids and look each one up again before firing it.
  // The local reference keeps the registry alive even if a callback ends the factory.
  const std::shared_ptr<TRegistry> registry = Registry;
  std::vector<std::uint64_t> due;
  for (const auto& e : registry->Entries)
    if (e.Started) due.push_back(e.Id);
  int fired = 0;
  for (const std::uint64_t id : due) {
    const auto* e = registry->Find(id);
    // A timer stopped or destroyed by an earlier callback is skipped, and one created during the
    // round waits for the next. If 1, 2 and 3 are due and the callback of 1 stops 2 and starts a
    // new 4, then 1 and 3 fire and the result is 2.
    if (!e || !e->Started) continue;
    // Copying the shared pointer keeps the function alive when the callback erases its entry. The
    // entry pointer is not used after the call.
    const auto onTick = e->OnTick;
    ++fired;
    if (*onTick) (*onTick)();
  }
  return fired;
}

std::size_t TManualTimers::LiveCount() const { return Registry->Entries.size(); }

std::size_t TManualTimers::StartedCount() const {
  return static_cast<std::size_t>(
      std::count_if(Registry->Entries.begin(), Registry->Entries.end(), [](const auto& e) { return e.Started; }));
}

std::vector<int> TManualTimers::StartedIntervals() const {
  std::vector<int> out;
  for (const auto& e : Registry->Entries)
    if (e.Started) out.push_back(e.Interval);
  return out;
}

// --- TSteppingClock --------------------------------------------------------------------

namespace {
constexpr double MsPerDay = 86400000.0;
}

// startDay is in UTC; the offset is applied only in Now. A negative step becomes 0, so the clock
// can't run backwards.
TSteppingClock::TSteppingClock(double startDay, int stepMs, int utcOffsetMinutes)
    : StartDay(startDay), StepMs(stepMs > 0 ? stepMs : 0), UtcOffsetMinutes(utcOffsetMinutes) {}

// Elapsed is whole milliseconds and is divided only here, so steps add up without rounding error.
// From day 45000, 43200000 ms gives 45000.5.
double TSteppingClock::UtcNow() const { return StartDay + static_cast<double>(Elapsed) / MsPerDay; }

double TSteppingClock::Now() const {
  return StartDay + static_cast<double>(Elapsed + std::int64_t{UtcOffsetMinutes} * 60000) / MsPerDay;
}

// Returns immediately: the delay is added to the clock instead of being slept.
void TSteppingClock::Delay(int ms) {
  if (ms > 0) AdvanceMs(ms);
}

void TSteppingClock::AdvanceMs(std::int64_t ms) {
  if (ms > 0) Elapsed += ms;
}

TSteppingClock WallClockStart(int stepMs) {
  const auto now = std::chrono::system_clock::now();
  const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // tm_gmtoff is in seconds, so 7200 becomes 120 minutes. If the local time can't be found the
  // offset is 0. It is taken once and stays fixed as the clock advances.
  const long offset = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
  return TSteppingClock(UnixMsToDayCount(ms), stepMs, static_cast<int>(offset / 60));
}

// --- TAnsweringDialogs -----------------------------------------------------------------

bool TAnsweringDialogs::Offers(Platform::TMsgButtons buttons, int answer) {
  using B = Platform::TMsgButtons;
  switch (buttons) {
    case B::Ok: return answer == Platform::mrOk;
    case B::OkCancel: return answer == Platform::mrOk || answer == Platform::mrCancel;
    case B::YesNo: return answer == Platform::mrYes || answer == Platform::mrNo;
    case B::YesNoCancel:
      return answer == Platform::mrYes || answer == Platform::mrNo || answer == Platform::mrCancel;
  }
  return false;
}

int TAnsweringDialogs::DefaultAnswer(TPolicy policy, Platform::TMsgButtons buttons) {
  using B = Platform::TMsgButtons;
  const bool yes = buttons == B::YesNo || buttons == B::YesNoCancel;
  // The affirmative policy picks Yes where there is one and Ok otherwise. The other branch picks
  // Cancel where it is offered, No for a plain yes/no question, and Ok when that is the only
  // button.
  if (policy == TPolicy::Affirmative) return yes ? Platform::mrYes : Platform::mrOk;
  switch (buttons) {
    case B::Ok: return Platform::mrOk;
    case B::YesNo: return Platform::mrNo;
    case B::OkCancel:
    case B::YesNoCancel: return Platform::mrCancel;
  }
  return Platform::mrCancel;
}

void TAnsweringDialogs::Script(std::initializer_list<int> answers) {
  Scripted.insert(Scripted.end(), answers.begin(), answers.end());
}

int TAnsweringDialogs::MessageBox(const std::string& text, const std::string& caption, Platform::TMsgIcon icon,
                                  Platform::TMsgButtons buttons) {
  int answer = DefaultAnswer(Policy, buttons);
  if (!Scripted.empty()) {
    const int scripted = Scripted.front();
    // A scripted answer is used up even when the box doesn't offer it. With mrOk scripted, a YesNo
    // box takes it off the queue and gets the policy's answer, and that given answer is what
    // Questions records.
    Scripted.pop_front();
    if (Offers(buttons, scripted)) answer = scripted;
  }
  Questions.push_back({text, caption, icon, buttons, answer});
  return answer;
}

int TAnsweringDialogs::EmptyColDlg() {
  ++EmptyColAsked;
  const int a = EmptyColAnswer;
  // Only Ok and Yes pass through; any other configured value counts as Cancel.
  return a == Platform::mrOk || a == Platform::mrYes ? a : Platform::mrCancel;
}

int TAnsweringDialogs::SuitForm(const std::vector<int>& suits) {
  KingsOffered.push_back(suits);
  // 0 means no suit chosen. For the suits {2, 4}, a KingAnswer of 0 gives 2, 4 gives 4, and 3 or a
  // negative number gives 0. The offer is recorded in each case.
  if (KingAnswer < 0 || suits.empty()) return 0;
  if (KingAnswer == 0) return suits.front();
  return std::find(suits.begin(), suits.end(), KingAnswer) != suits.end() ? KingAnswer : 0;
}

// --- THeadless -------------------------------------------------------------------------

THeadless::THeadless(double startDay, int stepMs) : Clock(startDay, stepMs) {}

THeadless::THeadless(const TSteppingClock& clock) : Clock(clock) {}

Platform::TPlatform THeadless::Platform() {
  const Platform::TPlatform null = Platform::NullPlatform();
  // The result points into this object, so it must not be used after the THeadless is gone. View
  // and sound come from the null platform.
  return Platform::TPlatform{null.View, &Dialogs, null.Sound, &Timers, &Clock};
}

int THeadless::Tick() {
  // The clock moves first, so a callback that reads it sees the time of its own tick.
  Clock.Advance();
  return Timers.TickStarted();
}

}  // namespace Headless
