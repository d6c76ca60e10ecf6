#include "engine/Timer.h"

namespace Cardscmp {

TTimer::TTimer(Platform::ITimerFactory& factory, int intervalMs)
    : Backend(factory.CreateTimer([this] { Fire(); })), IntervalMs(intervalMs) {}

TTimer::~TTimer() { Backend->Stop(); }

void TTimer::SetInterval(int ms) {
  IntervalMs = ms;
  if (IsEnabled) Backend->Start(IntervalMs);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == IsEnabled) return;
  IsEnabled = enabled;
  if (enabled)
    Backend->Start(IntervalMs);
  else
    Backend->Stop();
}

void TTimer::Fire() {
  if (IsEnabled) OnTimer();
}

}  // namespace Cardscmp
