#pragma once
// kardenza-cli's command lines: the words of a command and the options it takes, each
// "--name VALUE" or "--name=VALUE", with a message that names the option for every mistake.
// And the output: JSON on stdout, which must really get there.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Cli {

struct TKnownOption {
  std::string_view Name;   // "--data-dir"
  std::string_view Needs;  // what its value is, for "--data-dir needs a folder"
};

struct TArgs {
  std::vector<std::string> Words;  // what is no option, in order
  std::vector<std::pair<std::string, std::string>> Options;
  // The value given last for the option; null when it was not given.
  const std::string* Value(std::string_view name) const;
};

// Splits args[from..] into words and the options of `known`. False with a message for an
// option without its value (or an empty one, or one that is the next option), and for an
// option `command` does not take.
bool ParseArgs(std::span<const std::string> args, std::size_t from, std::span<const TKnownOption> known,
               std::string_view command, TArgs& out, std::string& error);

// "--help", "-h" or "help": the usage is wanted.
bool IsHelp(std::string_view arg);

// The usage of every command.
std::string UsageText();

// Writes the text and a line end to stdout and makes sure it got there (a full disk, a
// closed pipe); false with a message otherwise.
bool WriteOutput(const std::string& text, std::string& error);

}  // namespace Cli
