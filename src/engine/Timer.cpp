/*
 * Drives one handler from a platform backend and can pause that backend while ticks bring no
 * change, leaving the timer enabled.
 */
#include "engine/Timer.h"

namespace Cardscmp {

TTimer::TTimer(Platform::ITimerFactory& factory, int intervalMs)
    : Backend(factory.CreateTimer([this] { Fire(); })), IntervalMs(intervalMs) {}

// The backend's callback captures this, so ticks are stopped before the members go away.
TTimer::~TTimer() { Backend->Stop(); }

void TTimer::SetInterval(int ms) {
  IntervalMs = ms;
  if (IsEnabled) Backend->Start(IntervalMs);
}

void TTimer::SetEnabled(bool enabled) {
  // A sleeping timer still counts as enabled, so it must be woken before the equality test returns
  // early.
  if (enabled && Asleep) Wake();
  IdleTicks = 0;
  if (enabled == IsEnabled) return;
  IsEnabled = enabled;
  Asleep = false;
  if (enabled)
    Backend->Start(IntervalMs);
  else
    Backend->Stop();
}

void TTimer::Fire() {
  if (!IsEnabled || Asleep) return;
  const std::uint64_t before = Activity ? *Activity : 0;
  // Saved beforehand because a handler that calls Start resets IdleTicks.
  const int idle = IdleTicks;
  OnTimer();
  if (!Activity || !IsEnabled) return;
  // The handler's own restart cleared the count; a tick that changed nothing adds one.
  IdleTicks = *Activity == before ? idle + 1 : 0;
  if (IdleTicks >= IdleLimit) {
    Asleep = true;
    Backend->Stop();
  }
}

void TTimer::SleepWhenIdle(const std::uint64_t* activity, int idleTicks) {
  Activity = activity;
  IdleLimit = idleTicks < 1 ? 1 : idleTicks;
  IdleTicks = 0;
}

void TTimer::Wake() {
  IdleTicks = 0;
  if (!Asleep) return;
  Asleep = false;
  if (IsEnabled) Backend->Start(IntervalMs);
}

}  // namespace Cardscmp
