/*
 * Splits a command line into plain words and options, and supplies the usage text and the checked
 * write to stdout. ParseArgs sorts the arguments into a TArgs by the caller's table of options,
 * and Value then looks options up in it. Parsing stops at the first mistake, leaving what was read
 * so far in the TArgs, so a caller must check the result before using it.
 */
#include "cli/Args.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Cli {

const std::string* TArgs::Value(std::string_view name) const {
  // The pointer returned leads into Options, so it holds only while this TArgs lives unchanged.
  const std::string* value = nullptr;
  for (const auto& [option, v] : Options)
    if (option == name) value = &v;
  return value;
}

bool ParseArgs(std::span<const std::string> args, std::size_t from, std::span<const TKnownOption> known,
               std::string_view command, TArgs& out, std::string& error) {
  out = {};
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Two dashes make an option; "-h" or "-5" counts as a word.
    if (a.rfind("--", 0) != 0) {
      out.Words.push_back(a);
      continue;
    }
    // The first '=' splits, so "--out=a=b" gives the value "a=b". Without one, eq is npos and the
    // name is the whole argument.
    const std::size_t eq = a.find('=');
    const std::string name = a.substr(0, eq);
    const TKnownOption* option = nullptr;
    for (const TKnownOption& k : known)
      if (k.Name == name) option = &k;
    if (!option) {
      error = std::string(command) + " has no option " + name;
      return false;
    }
    std::string value;
    if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // Stepping i here keeps the value from being read again as a word. A value that itself
      // begins with "--" needs the '=' form.
      value = args[++i];
    }
    // "--out=", "--out" at the end and "--out --king" all arrive here with an empty value.
    if (value.empty()) {
      error = name + " needs " + std::string(option->Needs);
      return false;
    }
    out.Options.emplace_back(name, value);
  }
  return true;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h" || arg == "help"; }

std::string UsageText() {
  return "usage: kardenza-cli deal GAME NUMBER\n"
         "       kardenza-cli play GAME NUMBER [ACTION...] [--empty-col=column|single|cancel] [--king=SUIT]\n"
         "                         [--data-dir DIR [--config FILE]]\n"
         "       kardenza-cli players --data-dir DIR [--config FILE]\n"
         "       kardenza-cli hints GAME NUMBER [ACTION...]\n"
         "       kardenza-cli log FILE\n"
         "       kardenza-cli lang-check FILE\n"
         "       kardenza-cli save GAME NUMBER [ACTION...] --out FILE\n"
         "       kardenza-cli open FILE\n"
         "       kardenza-cli hiscores --data-dir DIR [--config FILE] GAME [--by time|total|average|ratio]\n"
         "       kardenza-cli history --data-dir DIR [--config FILE] PLAYER GAME [--last N]\n"
         "       kardenza-cli publish --data-dir DIR [--config FILE] PLAYER [--name N] [--city C] [--email E]\n"
         "       kardenza-cli solve GAME NUMBER [ACTION...] [--max-states N] [--max-seconds S]\n"
         "       kardenza-cli solve-stats GAME FROM TO [--jobs N] [--max-states N] [--max-seconds S]\n"
         "                         [--shard K/N]\n"
         "       kardenza-cli help | --help | COMMAND --help\n"
         "actions: click:ID dbl:ID ctrl:ID right:ID button tick settle undo redo hint newgame restart\n"
         "         empty-col:column|single|cancel king:SUIT (the dialogs' answers from then on)\n"
         "--data-dir: the program's data folder; the statistics and log records of a game played\n"
         "            land there as the program records them. The settings file is --config,\n"
         "            else $KARDENZA_CONFIG, else the program's own; play writes its players back.\n";
}

bool WriteOutput(const std::string& text, std::string& error) {
  // Cleared so that a failure that sets no errno is reported as "write error" and not with an
  // older cause.
  errno = 0;
  // stdout may be buffered, so a full disk can show up as late as the flush.
  const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fputc('\n', stdout) != EOF &&
                  std::fflush(stdout) == 0;
  if (ok) return true;
  error = std::string("cannot write the output: ") + (errno ? std::strerror(errno) : "write error");
  return false;
}

}  // namespace Cli
