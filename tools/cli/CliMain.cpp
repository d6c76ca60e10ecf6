// kardenza-cli: deal, play and inspect games without a display. Prints JSON on stdout;
// bad input gives a message on stderr and a non-zero exit.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Driver.h"
#include "cli/LangCheckCommand.h"
#include "cli/LogCommand.h"
#include "cli/PlayersCommand.h"
#include "cli/SolveCommand.h"

namespace {

int Usage() {
  std::cerr << "usage: kardenza-cli deal GAME NUMBER\n"
               "       kardenza-cli play GAME NUMBER [ACTION...] [--empty-col=column|single|cancel] [--king=SUIT]\n"
               "                         [--data-dir DIR [--config FILE]]\n"
               "       kardenza-cli players --data-dir DIR [--config FILE]\n"
               "       kardenza-cli hints GAME NUMBER [ACTION...]\n"
               "       kardenza-cli log FILE\n"
               "       kardenza-cli lang-check FILE\n"
               "       kardenza-cli save GAME NUMBER [ACTION...] --out FILE\n"
               "       kardenza-cli open FILE\n"
               "       kardenza-cli solve GAME NUMBER [ACTION...] [--max-states N] [--max-seconds S]\n"
               "actions: click:ID dbl:ID ctrl:ID right:ID tick settle undo redo hint newgame restart\n"
               "         empty-col:column|single|cancel king:SUIT (the dialogs' answers from then on)\n";
  return 2;
}

bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "log") return Cli::LogCommand(args);
  if (!args.empty() && args[0] == "lang-check") return Cli::LangCheckCommand(args);
  if (!args.empty() && args[0] == "players") return Cli::PlayersCommand(args);
  if (!args.empty() && args[0] == "solve") return Cli::SolveCommand(args);
  if (!args.empty() && args[0] == "open") {
    if (args.size() != 2) return Usage();
    Cli::TDriver driver;
    std::string error;
    if (!driver.Open(args[1], error)) {
      std::cerr << error << "\n";
      return 1;
    }
    std::cout << driver.TableJson() << "\n";
    return 0;
  }
  if (args.size() < 3) return Usage();
  const std::string command = args[0];
  if (command != "deal" && command != "play" && command != "hints" && command != "save") return Usage();
  long long game = 0, number = 0;
  if (!ParseInt(args[1], 0, 159, game)) {
    std::cerr << "GAME must be 0..159: " << args[1] << "\n";
    return 2;
  }
  if (!ParseInt(args[2], 0, 2147483647, number)) {
    std::cerr << "NUMBER must be 0..2147483647: " << args[2] << "\n";
    return 2;
  }
  Cli::TOptions options;
  std::vector<std::string> actions;
  std::string out;  // save: the file to write
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (a.rfind("--out=", 0) == 0) {
      out = a.substr(6);
    } else if (a == "--data-dir" && i + 1 < args.size()) {
      options.DataDir = args[++i];
    } else if (a == "--config" && i + 1 < args.size()) {
      options.ConfigFile = args[++i];
    } else if (a.rfind("--empty-col=", 0) == 0) {
      if (!Cli::ParseEmptyColAnswer(a.substr(12), options.EmptyColAnswer)) return Usage();
    } else if (a.rfind("--king=", 0) == 0) {
      long long suit = 0;
      if (!ParseInt(a.substr(7), 1, 4, suit)) return Usage();
      options.KingAnswer = static_cast<int>(suit);
    } else {
      actions.push_back(a);
    }
  }
  if (command == "deal" && !actions.empty()) return Usage();
  // Only a game played through writes the data folder, as the program's window does.
  if (command != "play" && !options.DataDir.empty()) return Usage();
  if (options.DataDir.empty() && !options.ConfigFile.empty()) return Usage();
  if ((command == "save") == out.empty()) return Usage();

  Cli::TDriver driver(options);
  std::string error;
  if (!driver.Start(error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!driver.Deal(static_cast<int>(game), static_cast<std::int32_t>(number), error)) {
    std::cerr << error << "\n";
    return 1;
  }
  for (const std::string& a : actions) {
    if (!driver.Apply(a, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }
  if (command == "save" && !driver.Save(out, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << (command == "hints" ? driver.HintsJson() : driver.TableJson()) << "\n";
  if (!driver.Close(error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}
