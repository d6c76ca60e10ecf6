// kardenza-langc SOURCE OUT: compiles a language file's text form into the binary file the
// program reads. A bad source gives its line on stderr and a non-zero exit.
#include <fstream>
#include <iostream>
#include <iterator>
#include <variant>

#include "i18n/LangFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kardenza-langc SOURCE.txt OUT.lng\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "kardenza-langc: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), {});
  const auto compiled = I18n::CompileLangSource(source);
  if (const auto* error = std::get_if<std::string>(&compiled)) {
    std::cerr << argv[1] << ": " << *error << "\n";
    return 1;
  }
  const auto bytes = I18n::WriteLangFile(std::get<I18n::TKLangFile>(compiled));
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "kardenza-langc: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
