/*
 * Checks one language file against the program's native texts and prints a JSON report of those it
 * leaves untranslated; messages go to stderr, so stdout holds JSON or nothing.
 */
#include "cli/LangCheckCommand.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <variant>

#include "framework/Json.h"
#include "i18n/LangFile.h"

namespace Cli {

int LangCheckCommand(const std::vector<std::string>& args) {
  // args[0] is not read here; the file is args[1].
  if (args.size() != 2) {
    std::cerr << "usage: kardenza-cli lang-check FILE\n";
    return 2;
  }
  std::ifstream in(args[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot read the language file " << args[1] << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto read = I18n::ReadLangFile(bytes, args[1]);
  // The result holds either an error text or the parsed file, so returning here keeps the std::get
  // below from throwing.
  if (const auto* error = std::get_if<std::string>(&read)) {
    std::cerr << args[1] << ": " << *error << "\n";
    return 1;
  }
  const I18n::TKLangFile& file = std::get<I18n::TKLangFile>(read);
  const auto& native = I18n::NativeTexts();
  const auto missing = I18n::Untranslated(file, native);
  Framework::TJson j;
  j.BeginObject().Key("file").Value(args[1]);
  j.Key("language").Value(file.Names.empty() ? std::string() : file.Names.front());
  // Counts the native texts, not the entries of the file.
  j.Key("texts").Value(static_cast<long long>(native.size()));
  j.Key("untranslated").BeginArray();
  for (const I18n::TNativeText& t : missing) {
    j.BeginObject();
    j.Key("component").Value(t.Component);
    j.Key("property").Value(t.Property);
    j.Key("text").Value(t.Text);
    j.EndObject();
  }
  j.EndArray().EndObject();
  std::cout << j.Text() << "\n";
  // Status 1 also follows a full report: one missing text gives 1, none gives 0.
  return missing.empty() ? 0 : 1;
}

}  // namespace Cli
