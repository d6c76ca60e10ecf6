#pragma once
// A timer with an interval, an enabled switch and one handler, on a platform backend
// (QTimer in the program, a manual tick in tests and headless runs).

#include <cstdint>
#include <memory>

#include "engine/Events.h"
#include "platform/Platform.h"

namespace Cardscmp {

class TTimer {
 public:
  TTimer(Platform::ITimerFactory& factory, int intervalMs);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  int Interval() const { return IntervalMs; }
  void SetInterval(int ms);
  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool enabled);
  void Start() { SetEnabled(true); }
  void Stop() { SetEnabled(false); }

  TNotifyEvent OnTimer;
  bool HasHandler() const { return OnTimer.Assigned(); }

  // One tick: runs the handler when enabled. Backends call it; so do headless drivers.
  void Fire();

  // A timer that restarts itself on every tick may sleep once `idleTicks` ticks in a row
  // changed nothing the counter `activity` counts: it stays enabled but its backend stops
  // until Wake. The ticks it sleeps through would have found nothing to do either.
  void SleepWhenIdle(const std::uint64_t* activity, int idleTicks);
  bool Sleeping() const { return Asleep; }
  void Wake();

 private:
  std::unique_ptr<Platform::ITimerBackend> Backend;
  int IntervalMs;
  bool IsEnabled = false;
  const std::uint64_t* Activity = nullptr;
  int IdleLimit = 0, IdleTicks = 0;
  bool Asleep = false;
};

}  // namespace Cardscmp
