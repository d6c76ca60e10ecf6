#pragma once
// Fakes of the platform layer for tests: a view that records what the engine asked of it,
// scripted message boxes, timers that tick only when told, a clock that stands still
// until moved, and a sound player that counts.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace Fakes {

class TRecordingView : public Platform::IBoardView {
 public:
  bool Surface = true;
  int Invalidations = 0;
  int Repaints = 0;
  int Nudges = 0;
  struct TFrame {
    int CardID;
    Platform::TPoint P, Q;
  };
  std::vector<TFrame> Frames;
  int AnimationsEnded = 0;
  std::vector<int> Revealed;   // CardIDs revealed
  std::vector<int> Restored;   // CardIDs whose reveal was put back
  std::vector<std::string> CardCounts;
  int CursorChanges = 0;

  bool HasSurface() const override { return Surface; }
  void Invalidate(const Cardscmp::TControl&) override { ++Invalidations; }
  void RepaintNow() override { ++Repaints; }
  void AnimationFrame(const Cardscmp::TCard& card, Platform::TPoint p, Platform::TPoint q) override;
  void AnimationEnd(const Cardscmp::TCard&) override { ++AnimationsEnded; }
  void RevealCard(const Cardscmp::TCard& card) override;
  void RestoreReveal(const Cardscmp::TCard& card) override;
  void ShowCardCount(const std::string& text) override { CardCounts.push_back(text); }
  void CursorChanged(const Cardscmp::TControl&) override { ++CursorChanges; }
  void NudgePointer() override { ++Nudges; }
};

class TScriptedDialogs : public Platform::IDialogs {
 public:
  struct TAsked {
    std::string Text, Caption;
    Platform::TMsgIcon Icon;
    Platform::TMsgButtons Buttons;
  };
  std::vector<TAsked> Asked;
  std::deque<int> Answers;  // consumed in order; OK/Yes when empty
  int MessageBox(const std::string& text, const std::string& caption, Platform::TMsgIcon icon,
                 Platform::TMsgButtons buttons) override;
  // Answers of the two move dialogs; each question is counted.
  int EmptyColAnswer = Platform::mrOk;
  int KingAnswer = 0;  // 0: the first suit offered
  int EmptyColAsked = 0;
  std::vector<std::vector<int>> KingsOffered;
  int EmptyColDlg() override {
    ++EmptyColAsked;
    return EmptyColAnswer;
  }
  int SuitForm(const std::vector<int>& suits) override {
    KingsOffered.push_back(suits);
    return KingAnswer ? KingAnswer : (suits.empty() ? 0 : suits.front());
  }
};

class TCountingSound : public Platform::ISoundPlayer {
 public:
  std::vector<Platform::TSoundImage> Played;
  void Play(const Platform::TSoundImage& image) override { Played.push_back(image); }
};

// Timers that tick only through Tick(); each remembers its interval and state.
class TManualTimers : public Platform::ITimerFactory {
 public:
  struct TState {
    bool Started = false;
    int Interval = 0;
    std::function<void()> OnTick;
  };
  std::unique_ptr<Platform::ITimerBackend> CreateTimer(std::function<void()> onTick) override;
  // Fires every started timer once.
  void Tick();
  const std::vector<std::shared_ptr<TState>>& Timers() const { return States; }

 private:
  std::vector<std::shared_ptr<TState>> States;
};

class TManualClock : public Platform::IClock {
 public:
  double Time = 46377.5;  // 2026-12-21 12:00
  double Utc = 46377.5;
  int Delayed = 0;
  double Now() const override { return Time; }
  double UtcNow() const override { return Utc; }
  void Delay(int ms) override { Delayed += ms; }
};

// All fakes together.
struct TFakePlatform {
  TRecordingView View;
  TScriptedDialogs Dialogs;
  TCountingSound Sound;
  TManualTimers Timers;
  TManualClock Clock;
  Platform::TPlatform Get() { return {&View, &Dialogs, &Sound, &Timers, &Clock}; }
};

}  // namespace Fakes
