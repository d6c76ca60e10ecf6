// kardenza-cli: deal, play and inspect games without a display. Prints JSON on stdout;
// bad input gives a message on stderr and a non-zero exit (2 for a command line it cannot
// take, 1 for what failed while doing it), and so does every data file it cannot write.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/Driver.h"
#include "cli/LangCheckCommand.h"
#include "cli/LogCommand.h"
#include "cli/PlayersCommand.h"
#include "cli/ScoresCommand.h"
#include "cli/SolveCommand.h"
#include "cli/SolveStatsCommand.h"

namespace {

int Usage() {
  std::cerr << Cli::UsageText();
  return 2;
}

// Also used for an action the driver refuses, which comes to light only after the table has been
// dealt.
int Refuse(const std::string& message) {
  std::cerr << "kardenza-cli: " << message << "\n";
  return 2;
}

int Fail(const std::string& message) {
  std::cerr << message << "\n";
  return 1;
}

// The whole text must be a number within lo..hi: "12x" stops at the x and fails, and so do an
// empty text, a leading space and a plus sign. out may already be changed when this returns false,
// so use it only after true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

// What the run had to say about the data files; 1 when one of them could not be written.
int SayData(const Cli::TDriver& driver, int status) {
  // The messages go to stderr, which leaves stdout to the JSON.
  for (const Platform::TDataMessage& m : driver.Main.DataMessages) std::cerr << m.Text << "\n";
  // An earlier failure keeps its own status: 2 stays 2, while 0 becomes 1 when a data message is
  // marked as failed.
  return status == 0 && driver.DataFailed() ? 1 : status;
}

int Print(const std::string& json) {
  std::string error;
  return Cli::WriteOutput(json, error) ? 0 : Fail(error);
}

int OpenCommand(const std::vector<std::string>& args) {
  Cli::TArgs parsed;
  std::string error;
  // With an empty table of options, anything that starts with "--" is refused.
  if (!Cli::ParseArgs(args, 1, {}, "open", parsed, error)) return Refuse(error);
  if (parsed.Words.size() != 1) return Refuse("open needs one FILE");
  Cli::TDriver driver;
  // Fail runs first, as an argument, so the reason is printed ahead of the data messages.
  if (!driver.Open(parsed.Words[0], error)) return SayData(driver, Fail(error));
  return SayData(driver, Print(driver.TableJson()));
}

// deal, play, hints and save.
int GameCommand(const std::vector<std::string>& args) {
  const std::string& command = args[0];
  static constexpr Cli::TKnownOption Answers[] = {{"--empty-col", "column, single or cancel"}, {"--king", "a suit 1..4"}};
  static constexpr Cli::TKnownOption PlayOptions[] = {{"--empty-col", "column, single or cancel"},
                                                     {"--king", "a suit 1..4"},
                                                     {"--data-dir", "a folder"},
                                                     {"--config", "a settings file"}};
  static constexpr Cli::TKnownOption SaveOptions[] = {
      {"--empty-col", "column, single or cancel"}, {"--king", "a suit 1..4"}, {"--out", "a file"}};
  // The three arrays have different lengths and thus different types; the explicit spans give the
  // conditional one common type.
  const std::span<const Cli::TKnownOption> known = command == "play"   ? std::span<const Cli::TKnownOption>(PlayOptions)
                                                  : command == "save" ? std::span<const Cli::TKnownOption>(SaveOptions)
                                                                      : std::span<const Cli::TKnownOption>(Answers);
  Cli::TArgs parsed;
  std::string error;
  if (!Cli::ParseArgs(args, 1, known, command, parsed, error)) return Refuse(error);
  if (parsed.Words.size() < 2) return Refuse(command + " needs GAME and NUMBER");
  long long game = 0, number = 0;
  if (!ParseInt(parsed.Words[0], 0, 159, game)) return Refuse("GAME must be 0..159: " + parsed.Words[0]);
  if (!ParseInt(parsed.Words[1], 0, 2147483647, number))
    return Refuse("NUMBER must be 0..2147483647: " + parsed.Words[1]);
  // The check for two words above makes begin() + 2 valid. The actions are not examined here:
  // Apply judges each one when its turn comes.
  const std::vector<std::string> actions(parsed.Words.begin() + 2, parsed.Words.end());
  if (command == "deal" && !actions.empty()) return Refuse("deal takes no actions: " + actions.front());

  Cli::TOptions options;
  if (const std::string* v = parsed.Value("--empty-col"); v && !Cli::ParseEmptyColAnswer(*v, options.EmptyColAnswer))
    return Refuse("--empty-col must be column, single or cancel: " + *v);
  if (const std::string* v = parsed.Value("--king")) {
    long long suit = 0;
    if (!ParseInt(*v, 1, 4, suit)) return Refuse("--king must be a suit 1..4: " + *v);
    options.KingAnswer = static_cast<int>(suit);
  }
  if (const std::string* v = parsed.Value("--data-dir")) options.DataDir = *v;
  if (const std::string* v = parsed.Value("--config")) {
    // Relies on DataDir having been filled just above, so the two options may stand in either
    // order on the command line.
    if (options.DataDir.empty()) return Refuse("--config goes with --data-dir");
    options.ConfigFile = *v;
  } else if (!options.DataDir.empty()) {
    // The program's own settings file may be absent, as on a first run: with ConfigMustExist
    // false, Start does not insist on it.
    options.ConfigFile = Cli::ProgramConfigFile();
    options.ConfigMustExist = false;
  }
  const std::string* out = parsed.Value("--out");
  if (command == "save" && !out) return Refuse("save needs --out FILE");

  // The options have all been checked by now, so a mistake in them ends the run before a driver is
  // built.
  Cli::TDriver driver(options);
  // The order is fixed: Start, Deal, the actions, Save, the output, Close. Each early return from
  // here to the save skips Close, so a run that ends on a refused action does not merge its
  // statistics into the data folder.
  if (!driver.Start(error)) return SayData(driver, Fail(error));
  if (!driver.Deal(static_cast<int>(game), static_cast<std::int32_t>(number), error)) return SayData(driver, Fail(error));
  for (const std::string& a : actions)
    if (!driver.Apply(a, error)) return SayData(driver, Refuse(error));
  // Saved before anything is printed, so a failed save gives no table on stdout.
  if (command == "save" && !driver.Save(*out, error)) return SayData(driver, Fail(error));
  const int printed = Print(command == "hints" ? driver.HintsJson() : driver.TableJson());
  // The data folder is written even when the output could not be: the game was played.
  const bool closed = driver.Close(error);
  // A failed print keeps its status. The text Close left in error is not printed here because it
  // is a copy of one of the driver's data messages, which SayData prints.
  return SayData(driver, printed != 0 ? printed : closed ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // No arguments at all is a mistake, with the usage on stderr and status 2; help that was asked
  // for goes through Print and ends with 0.
  if (args.empty()) return Usage();
  // "help", "--help", or any command with --help: the usage, on stdout.
  for (const std::string& a : args)
    if (a == "--help" || a == "-h" || (&a == &args.front() && Cli::IsHelp(a))) return Print(Cli::UsageText());
  // Each command receives the whole list with its own name at index 0, which is why OpenCommand
  // and GameCommand parse from index 1.
  const std::string& command = args[0];
  if (command == "log") return Cli::LogCommand(args);
  if (command == "lang-check") return Cli::LangCheckCommand(args);
  if (command == "players") return Cli::PlayersCommand(args);
  if (command == "solve") return Cli::SolveCommand(args);
  if (command == "solve-stats") return Cli::SolveStatsCommand(args);
  if (command == "hiscores") return Cli::HiScoresCommand(args);
  if (command == "history") return Cli::HistoryCommand(args);
  if (command == "publish") return Cli::PublishCommand(args);
  if (command == "open") return OpenCommand(args);
  // A command added here also needs its place in GameCommand, which treats a name it does not
  // single out like deal: the Answers options and the table as output.
  if (command == "deal" || command == "play" || command == "hints" || command == "save") return GameCommand(args);
  std::cerr << "kardenza-cli: unknown command " << command << "\n";
  return Usage();
}
