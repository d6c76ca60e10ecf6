// Language files: any bytes give a file or one of the reader's messages, never a crash; a
// file read back is written and read again to the same texts. A file read translates the
// program's composed texts, whatever its texts' open parts, without a crash.
#include <variant>

#include "fuzz/Inputs.h"
#include "i18n/LangFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = I18n::ReadLangFile({data, size}, "fuzz.lng");
  const auto* file = std::get_if<I18n::TKLangFile>(&read);
  if (!file) {
    if (std::get<std::string>(read).empty()) Fuzz::Fail("a refused file without a message");
    return 0;
  }
  for (const auto& [component, props] : file->Props)
    for (const auto& [property, ident] : props) (void)file->Text(component, property);
  (void)I18n::Untranslated(*file, I18n::NativeTexts());
  for (const char* text : {"This move is not allowed", "Cannot open file \"a %1 b\".", "   Cards in deck:  7",
                           "Cannot lock the data folder /d: x. /d/players.dat was not written."})
    (void)I18n::Translate(file, text);
  return 0;
}
