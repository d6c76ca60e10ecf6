#pragma once
// The game on the headless platform, driven by the actions of kardenza-cli: deal a game
// with a number, apply clicks, ticks, undo and redo, and describe the table as JSON.

#include <string>
#include <vector>

#include "framework/Main_F.h"
#include "cli/IniSettings.h"
#include "headless/Headless.h"
#include "platform/SettingsStore.h"

namespace Cli {

struct TOptions {
  int EmptyColAnswer = Platform::mrOk;  // --empty-col=column|single|cancel
  int KingAnswer = 0;                   // --king=SUIT (1..4; 0 the first offered)
  // --data-dir: the program's data folder, whose players, lists and log the table uses as
  // the program does, its clock starting at the real date and time; empty, nothing is read
  // or written and the clock starts on a fixed day. ConfigFile: the settings file (--config,
  // else what the program would use); empty, the settings of a first start that are not
  // kept. A game played writes the player list's values back into it.
  std::string DataDir;
  std::string ConfigFile;
  // A settings file that is not there is refused (it was named with --config), or read as
  // a first start and created (the program's own file, not there yet).
  bool ConfigMustExist = true;
  // How long a writer waits for another one on the data folder.
  int LockWaitMs = Platform::DefaultLockWaitMs;
};

// The settings file the program itself uses: $KARDENZA_CONFIG, else
// $XDG_CONFIG_HOME (or ~/.config) + "/Quillet Cards/Kardenza.ini"; empty without a home.
std::string ProgramConfigFile();

// "column", "single" or "cancel" as the column question's answer; false for anything else.
bool ParseEmptyColAnswer(const std::string& text, int& answer);

class TDriver {
 public:
  explicit TDriver(const TOptions& options = {});

  // With a data folder: reads the settings file and starts the table as the program's
  // window does (players, statistics, lists). False with a message when the data folder is
  // no folder or cannot be read, or the settings file cannot be read.
  bool Start(std::string& error);
  // With a data folder, what closing the program's window does to its data files: a win
  // still being announced is counted first, a game in progress counts as lost, and the
  // player list's values and "players.dat" are written, merged with what other writers
  // put there meanwhile. False with a message when anything of it failed (see also
  // Main.DataMessages, which holds every data file's trouble of the run).
  bool Close(std::string& error);
  // Whether a data file of the run could not be written (a record not logged, say).
  bool DataFailed() const;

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
  TIniFileStore Store;
  Framework::TMain_F Main;

 private:
  void Settle();
  std::string ConfigFile;
  bool ConfigMustExist = true;
};

}  // namespace Cli
