/*
 * Stands in for the platform while a test drives the engine: view calls and questions are recorded
 * for later checks, answers come from a queue, and timers fire only when the test calls Tick. Each
 * timer shares its state with the factory that made it, which is how Tick reaches it.
 */
#include "support/FakePlatform.h"

#include "engine/Card.h"

namespace Fakes {

void TRecordingView::AnimationFrame(const Cardscmp::TCard& card, Platform::TPoint p,
                                    Platform::TPoint q) {
  Frames.push_back({card.CardID, p, q});
}

void TRecordingView::RevealCard(const Cardscmp::TCard& card) { Revealed.push_back(card.CardID); }

void TRecordingView::RestoreReveal(const Cardscmp::TCard& card) { Restored.push_back(card.CardID); }

int TScriptedDialogs::MessageBox(const std::string& text, const std::string& caption,
                                 Platform::TMsgIcon icon, Platform::TMsgButtons buttons) {
  Asked.push_back({text, caption, icon, buttons});
  if (!Answers.empty()) {
    const int a = Answers.front();
    Answers.pop_front();
    return a;
  }
  // With no answer queued the question is agreed to, using a button the box really has.
  return buttons == Platform::TMsgButtons::YesNo || buttons == Platform::TMsgButtons::YesNoCancel
             ? Platform::mrYes
             : Platform::mrOk;
}

namespace {
class TManualTimer : public Platform::ITimerBackend {
 public:
  explicit TManualTimer(std::shared_ptr<TManualTimers::TState> s) : State(std::move(s)) {}
  // The factory keeps the state after the timer is gone; without its callback Tick passes it over.
  ~TManualTimer() override { State->OnTick = nullptr; }
  void Start(int interval) override {
    State->Started = true;
    State->Interval = interval;
  }
  void Stop() override { State->Started = false; }

 private:
  std::shared_ptr<TManualTimers::TState> State;
};
}  // namespace

std::unique_ptr<Platform::ITimerBackend> TManualTimers::CreateTimer(std::function<void()> onTick) {
  auto state = std::make_shared<TState>();
  state->OnTick = std::move(onTick);
  States.push_back(state);
  return std::make_unique<TManualTimer>(state);
}

void TManualTimers::Tick() {
  const auto snapshot = States;  // a tick may create or destroy timers
  // Started is read just before each call, so a timer stopped by an earlier callback does not
  // fire, and one created meanwhile waits for the next Tick.
  for (const auto& s : snapshot)
    if (s->Started && s->OnTick) {
      const auto onTick = s->OnTick;  // the callback may destroy its own timer
      onTick();
    }
}

}  // namespace Fakes
