#pragma once
// Language files: the binary format the program reads (TKLangFile), the text form a
// translator edits and its compiler into that format (the writer's side), and the lookup
// of a window component's translated property.
//
// Texts are UTF-8 in memory and Windows-1252 in the file.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace I18n {

inline constexpr const char* NativeLanguage = "Native";
inline constexpr const char* BadSignatureMessage = "Not a language file or old version (1.1)";
inline constexpr const char* BadVersionMessage = "Can't read this version of language file";
// Said of a file that ends before its tables do (the machinery's own addition).
inline constexpr const char* ShortFileMessage = "The language file is incomplete or damaged";

struct TkFontItem {
  std::string Name;
  std::uint16_t Value = 0;
  std::uint8_t Flag = 0;
  bool operator==(const TkFontItem&) const = default;
};

struct TKLangStr {
  std::uint16_t Ident = 0;
  std::string Text;
  bool operator==(const TKLangStr&) const = default;
};

// A property of a component: its name and the identifier of its text.
using TkLangProp = std::pair<std::string, std::uint16_t>;

struct TKLangFile {
  double Version = 3.1;
  bool Native = false;
  bool HasLocale = false;
  std::vector<TkFontItem> Fonts;
  std::vector<std::string> Names;  // the file's name list; the first is the language's own name
  std::map<std::string, std::vector<TkLangProp>> Props;  // component → its properties
  std::vector<TKLangStr> Strings;

  // The text of a component's property; nothing when the index does not name it, or
  // names an identifier the string table lacks (then `error`, when given, says
  // "Can't find language string. [C.P]").
  std::optional<std::string> Text(const std::string& component, const std::string& property,
                                  std::string* error = nullptr) const;
  // A text by its identifier; nothing, and "No such Ident number (N)" in `error`, when none.
  std::optional<std::string> ByIdent(std::uint16_t ident, std::string* error = nullptr) const;
};

// Reads a whole file; the error message otherwise. `fileName` decides, for files without
// a native flag, whether they are the native language's ("native.lng").
std::variant<TKLangFile, std::string> ReadLangFile(std::span<const std::uint8_t> data,
                                                   const std::string& fileName = {});

// Writes a file of version 3.10, the layout ReadLangFile reads.
std::vector<std::uint8_t> WriteLangFile(const TKLangFile& file);

// The text form, one entry a line:
//   # a comment
//   Language = Deutsch
//   [Options]                 the window (its objectName)
//   OkBtn.Caption = &OK       a component's property
//   Undoredo_RG.Items[0] = …  an item of a list property
// Blank lines and comments are skipped; "\n" in a text stands for a line break. Component
// names in the file are "Window.Component". The error names the line.
std::variant<TKLangFile, std::string> CompileLangSource(const std::string& source);

// A language name as a file name: ".lng" appended unless the lower-cased name holds it.
std::string LangFileName(const std::string& language);

// The texts of the program a translation must cover: component "Window.Component",
// property, native text.
struct TNativeText {
  std::string Component;
  std::string Property;
  std::string Text;
};

// The texts a file leaves untranslated: every native text whose property the file lacks
// (or gives no text).
std::vector<TNativeText> Untranslated(const TKLangFile& file, const std::vector<TNativeText>& native);

// The source of the program's own texts (the native language's file) and its entries.
std::string_view NativeSource();
const std::vector<TNativeText>& NativeTexts();

// The window whose entries are the texts the program composes while it runs (messages,
// status texts, headers, list items): "[Strings]", each entry "Name.Text". A text may leave
// parts open as %1 … %9, filled in when the program composes it.
inline constexpr const char* StringsWindow = "Strings";

// A text the program shows, in the language of `file`: the translation of the [Strings]
// entry it was composed from, with the parts the entry leaves open carried over (each
// translated in turn, so a composed text inside another is translated too); blanks around
// it are kept. A text no entry matches, or that the file leaves untranslated, comes back
// as it is; so does every text when `file` is nullptr (the native language).
std::string Translate(const TKLangFile* file, std::string_view text);
// The [Strings] entry `name` in the language of `file`, for a text whose native words mean
// different things in different places ("Average"); `native` where the file has none.
std::string StringText(const TKLangFile* file, std::string_view name, std::string_view native);

}  // namespace I18n
