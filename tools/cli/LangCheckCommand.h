#pragma once
// kardenza-cli lang-check FILE: the program's texts a language file leaves untranslated.

#include <string>
#include <vector>

namespace Cli {

// Prints {"file", "language", "texts", "untranslated": [{"component", "property",
// "text"}]} and returns 0 when nothing is left, 1 when something is, or when the file
// cannot be read (the reason on stderr).
int LangCheckCommand(const std::vector<std::string>& args);

}  // namespace Cli
