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
  // --data-dir: the program's data folder, whose players, lists and log the table uses as
  // the program does; empty, nothing is read or written. --config: its settings file,
  // read only (empty: the settings of a first start).
  std::string DataDir;
  std::string ConfigFile;
};

// "column", "single" or "cancel" as the column question's answer; false for anything else.
bool ParseEmptyColAnswer(const std::string& text, int& answer);

class TDriver {
 public:
  explicit TDriver(const TOptions& options = {});

  // With a data folder: reads the settings file and starts the table as the program's
  // window does (players, statistics, lists). False with a message when the settings file
  // cannot be read.
  bool Start(std::string& error);
  // With a data folder, what closing the program's window does to its data files: a win
  // still being announced is counted first, a game in progress counts as lost, and
  // "players.dat" is written. False with a message when it cannot be written.
  bool Close(std::string& error);

  // False with a message for a game that has no setup.
  bool Deal(int game, std::int32_t number, std::string& error);
  // One action of the play syntax; false with a message when it cannot be understood.
  bool Apply(const std::string& action, std::string& error);

  // Writes the game as it stands to a saved-game file; false with a message when it cannot.
  bool Save(const std::string& file, std::string& error);
  // Opens a saved game as the program does; false with a message for a file it refuses.
  bool Open(const std::string& file, std::string& error);

  std::string TableJson() const;
  std::string HintsJson();

  Headless::THeadless Platform;
  Platform::TMemorySettingsStore Store;
  Framework::TMain_F Main;

 private:
  void Settle();
  std::string ConfigFile;
};

}  // namespace Cli
