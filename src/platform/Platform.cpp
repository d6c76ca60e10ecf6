/*
 * Gives each platform interface an implementation that does nothing or answers at once, and merges
 * these into a partly filled TPlatform. NullPlatform hands out pointers to one shared set of
 * objects, and WithDefaults puts them where a member is null. The objects hold no state, so
 * callers can share them without affecting each other.
 */
#include "platform/Platform.h"

namespace Platform {
namespace {

class TNullView final : public IBoardView {
 public:
  bool HasSurface() const override { return false; }
  void Invalidate(const Cardscmp::TControl&) override {}
  void RepaintNow() override {}
  void AnimationFrame(const Cardscmp::TCard&, TPoint, TPoint) override {}
  void AnimationEnd(const Cardscmp::TCard&) override {}
  void RevealCard(const Cardscmp::TCard&) override {}
  void RestoreReveal(const Cardscmp::TCard&) override {}
  void ShowCardCount(const std::string&) override {}
  void CursorChanged(const Cardscmp::TControl&) override {}
  void NudgePointer() override {}
};

class TNullDialogs final : public IDialogs {
 public:
  int MessageBox(const std::string&, const std::string&, TMsgIcon, TMsgButtons buttons) override {
    // The answer has to be a button the box offers: Yes where there is a Yes, otherwise OK.
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? mrYes : mrOk;
  }
  int EmptyColDlg() override { return mrOk; }
  // 0 would mean cancelled, so the first offered suit is taken: {3, 4} gives 3.
  int SuitForm(const std::vector<int>& suits) override { return suits.empty() ? 0 : suits.front(); }
};

class TNullSound final : public ISoundPlayer {
 public:
  void Play(const TSoundImage&) override {}
};

class TNullTimer final : public ITimerBackend {
 public:
  void Start(int) override {}
  void Stop() override {}
};

class TNullTimers final : public ITimerFactory {
 public:
  std::unique_ptr<ITimerBackend> CreateTimer(std::function<void()>) override {
    // onTick is dropped, but the caller still gets an object to start and stop.
    return std::make_unique<TNullTimer>();
  }
};

class TNullClock final : public IClock {
 public:
  double Now() const override { return 0.0; }
  double UtcNow() const override { return 0.0; }
  void Delay(int) override {}
};

}  // namespace

TPlatform NullPlatform() {
  // Statics outlive the call, so the returned raw pointers stay valid and nobody has to free them.
  static TNullView view;
  static TNullDialogs dialogs;
  static TNullSound sound;
  static TNullTimers timers;
  static TNullClock clock;
  return TPlatform{&view, &dialogs, &sound, &timers, &clock};
}

TPlatform WithDefaults(TPlatform p) {
  const TPlatform n = NullPlatform();
  if (!p.View) p.View = n.View;
  if (!p.Dialogs) p.Dialogs = n.Dialogs;
  if (!p.Sound) p.Sound = n.Sound;
  if (!p.Timers) p.Timers = n.Timers;
  if (!p.Clock) p.Clock = n.Clock;
  return p;
}

}  // namespace Platform
