#pragma once
// The game on the headless platform, driven by the actions of kardenza-cli: deal a game
// with a number, apply clicks, ticks, undo and redo, and describe the table as JSON.

#include <string>
#include <vector>

#include "framework/Main_F.h"
#include "headless/Headless.h"
#include "platform/SettingsStore.h"

namespace Cli {

struct TOptions {
  int EmptyColAnswer = Platform::mrOk;  // --empty-col=column|single|cancel
  int KingAnswer = 0;                   // --king=SUIT (1..4; 0 the first offered)
};

class TDriver {
 public:
  explicit TDriver(const TOptions& options = {});

  // False with a message for a game whose setup does not exist yet.
  bool Deal(int game, std::int32_t number, std::string& error);
  // One action of the play syntax; false with a message when it cannot be understood.
  bool Apply(const std::string& action, std::string& error);

  std::string TableJson() const;
  std::string HintsJson();

  Headless::THeadless Platform;
  Platform::TMemorySettingsStore Store;
  Framework::TMain_F Main;

 private:
  void Settle();
};

}  // namespace Cli
