/*
 * Reads, writes and compiles language files, and translates program texts with them.
 * CompileLangSource turns an editable source into a TKLangFile, WriteLangFile packs one into bytes
 * and ReadLangFile unpacks it, giving a message in place of the file on failure. A property holds
 * an identifier, which leads to the text, so Text goes through ByIdent. Translate starts from a
 * finished native text instead: it finds the entry that text was built from in an index made once
 * from NativeTexts, then fills in the translated entry with the open parts, each translated in
 * turn.
 */
#include "i18n/LangFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <sstream>

#include "platform/ByteStream.h"
#include "platform/Cp1252.h"

namespace I18n {

namespace {

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, which bytes outside ASCII are where char is
  // signed; hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  // '\r' counts as a blank, so a source with CRLF line ends leaves nothing behind after
  // std::getline.
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// One length byte and that many characters.
std::string ReadString(Platform::TByteReader& in) {
  const std::size_t n = in.U8();
  const auto raw = in.Bytes(n);
  return Platform::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
}

void WriteString(Platform::TByteWriter& out, const std::string& text) {
  std::string bytes = Platform::Utf8ToCp1252(text);
  // The cut comes after the conversion: the length byte counts CP1252 bytes, and with one byte per
  // character no character is split.
  if (bytes.size() > 255) bytes.resize(255);
  out.U8(static_cast<std::uint8_t>(bytes.size()));
  out.Raw({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// "3.10" → 3.1; nothing when it is not a decimal number.
std::optional<double> ParseVersion(std::string_view text) {
  const auto dot = text.find('.');
  int whole = 0;
  if (std::from_chars(text.data(), text.data() + (dot == std::string_view::npos ? text.size() : dot), whole).ec !=
      std::errc())
    return std::nullopt;
  // "3.10" gives 3 + 1 * 0.1 + 0 * 0.01. The sum is not exact in binary, so versions are compared
  // through Above and its small tolerance.
  double value = whole, scale = 0.1;
  if (dot != std::string_view::npos)
    for (char c : text.substr(dot + 1)) {
      // A zero byte or a blank ends the number, so a version shorter than its four-byte field may
      // be padded.
      if (c == '\0' || c == ' ') break;
      if (c < '0' || c > '9') return std::nullopt;
      value += (c - '0') * scale;
      scale /= 10;
    }
  return value;
}

// Versions compare to one decimal beyond the file's own digits: 3.10 is 3.1.
bool Above(double version, double limit) { return version > limit + 1e-9; }

}  // namespace

// The first string with the identifier wins. The error text is written only on failure, and a null
// pointer is accepted.
std::optional<std::string> TKLangFile::ByIdent(std::uint16_t ident, std::string* error) const {
  for (const TKLangStr& s : Strings)
    if (s.Ident == ident) return s.Text;
  if (error) *error = "No such Ident number (" + std::to_string(ident) + ")";
  return std::nullopt;
}

// Names are compared without regard to case. An unknown component or property returns nothing and
// leaves the error untouched; the error is set only when the property exists but its identifier
// leads to no string.
std::optional<std::string> TKLangFile::Text(const std::string& component, const std::string& property,
                                            std::string* error) const {
  const auto it = std::find_if(Props.begin(), Props.end(),
                               [&](const auto& p) { return Lower(p.first) == Lower(component); });
  if (it == Props.end()) return std::nullopt;
  for (const TkLangProp& prop : it->second)
    if (Lower(prop.first) == Lower(property)) {
      auto text = ByIdent(prop.second);
      if (!text && error) *error = "Can't find language string. [" + component + "." + property + "]";
      return text;
    }
  return std::nullopt;
}

std::variant<TKLangFile, std::string> ReadLangFile(std::span<const std::uint8_t> data, const std::string& fileName) {
  Platform::TByteReader in(data);
  TKLangFile file;
  const auto signature = in.Bytes(2);
  // Ok is tested before the bytes are indexed, as a file shorter than two bytes has no signature
  // to look at.
  if (!in.Ok() || signature[0] != 'L' || signature[1] != 'F') return std::string(BadSignatureMessage);
  const auto versionBytes = in.Bytes(4);
  if (!in.Ok()) return std::string(ShortFileMessage);
  const auto version =
      ParseVersion(std::string_view(reinterpret_cast<const char*>(versionBytes.data()), versionBytes.size()));
  if (!version) return std::string(BadSignatureMessage);
  if (Above(*version, 3.1)) return std::string(BadVersionMessage);
  file.Version = *version;
  if (in.AtEnd()) return file;  // an empty file: header only
  // Files above 3.0 carry the native flag as a byte; for older ones the ending of the file name
  // decides, in any case of letters.
  if (Above(file.Version, 3.0))
    file.Native = in.U8() != 0;
  else
    file.Native = Lower(fileName).ends_with("native.lng");
  // Up to version 2.0 the locale block is always there; later a byte tells whether it follows.
  file.HasLocale = Above(file.Version, 2.0) ? in.U8() != 0 : true;
  if (file.HasLocale) {
    // None of the locale values is kept, but each must be read past in exactly this order: the
    // strings vary in length, and one missed step would shift everything after it.
    ReadString(in);  // currency
    in.Skip(2);      // currency formats
    in.Skip(3);      // thousand and decimal separators, currency decimals
    in.Skip(1);      // date separator
    ReadString(in);
    ReadString(in);  // short and long date formats
    in.Skip(1);      // time separator
    for (int i = 0; i < 4; ++i) ReadString(in);    // AM, PM, short and long time formats
    for (int i = 0; i < 38; ++i) ReadString(in);   // month and day names
    in.Skip(7 * 4 + 2 + 1);
  }
  const std::uint8_t option = in.U8();
  (void)option;  // a flag of the file; nothing here depends on it
  in.Skip(10);
  in.U8();  // the font table's flag
  const std::uint32_t fonts = in.U32();
  // The count comes from the file and may be far too large, so the loop also ends as soon as the
  // reader fails. The loops below do the same.
  for (std::uint32_t i = 0; in.Ok() && i < fonts; ++i) {
    TkFontItem font;
    font.Name = ReadString(in);
    font.Value = in.U16();
    font.Flag = in.U8();
    if (in.Ok()) file.Fonts.push_back(std::move(font));
  }
  in.Skip(20);
  const std::uint16_t names = in.U16();
  for (std::uint16_t i = 0; in.Ok() && i < names; ++i) file.Names.push_back(ReadString(in));
  const std::uint16_t components = in.U16();
  for (std::uint16_t c = 0; in.Ok() && c < components; ++c) {
    const std::string component = ReadString(in);
    const std::uint16_t count = in.U16();
    // Creates the component even when it has no properties; a component listed twice has its
    // properties appended to the first list.
    auto& props = file.Props[component];
    for (std::uint16_t p = 0; in.Ok() && p < count; ++p) {
      std::string name = ReadString(in);
      const std::uint16_t ident = in.U16();
      props.emplace_back(std::move(name), ident);
    }
  }
  // Offsets are collected first, since the texts they point to begin after the last record and
  // their area is known only then.
  struct TRecord {
    std::uint16_t Ident;
    std::int64_t Offset;
  };
  std::vector<TRecord> records;
  const std::uint16_t strings = in.U16();
  const bool wide = Above(file.Version, 1.5);
  for (std::uint16_t i = 0; in.Ok() && i < strings; ++i) {
    in.U8();
    const std::uint16_t ident = in.U16();
    // Both widths are signed and widened to 64 bits, so -1, the mark of an empty text, reads the
    // same from old and new files.
    const std::int64_t offset = wide ? std::int64_t{in.I32()} : std::int64_t{in.I16()};
    in.U16();
    records.push_back({ident, offset});
  }
  // A loop cut short by a failed read ends up here, before any offset is used.
  if (!in.Ok()) return std::string(ShortFileMessage);
  const auto area = in.Bytes(in.Remaining());
  for (const TRecord& r : records) {
    TKLangStr s{r.Ident, {}};
    if (r.Offset >= 0) {
      // An offset equal to the area's size passes this test but finds no closing zero byte below,
      // so it is refused there, before begin is dereferenced.
      if (static_cast<std::size_t>(r.Offset) > area.size()) return std::string(ShortFileMessage);
      const auto begin = area.begin() + r.Offset;
      const auto end = std::find(begin, area.end(), std::uint8_t{0});
      if (end == area.end()) return std::string(ShortFileMessage);
      s.Text = Platform::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&*begin),
                                                       static_cast<std::size_t>(end - begin)));
    } else if (r.Offset != -1) {
      return std::string(ShortFileMessage);
    }
    file.Strings.push_back(std::move(s));
  }
  return file;
}

// The layout is that of 3.10 whatever file.Version says: the native and locale bytes are present
// and offsets take 32 bits. The order of fields must match ReadLangFile step by step.
std::vector<std::uint8_t> WriteLangFile(const TKLangFile& file) {
  Platform::TByteWriter out;
  out.Raw(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("LF3.10"), 6));
  out.U8(file.Native ? 1 : 0);
  out.U8(0);  // no locale block
  out.U8(0);  // option byte
  out.Zeros(10);
  out.U8(file.Fonts.empty() ? 0 : 1);
  out.U32(static_cast<std::uint32_t>(file.Fonts.size()));
  for (const TkFontItem& f : file.Fonts) {
    WriteString(out, f.Name);
    out.U16(f.Value);
    out.U8(f.Flag);
  }
  out.Zeros(20);
  out.U16(static_cast<std::uint16_t>(file.Names.size()));
  for (const std::string& n : file.Names) WriteString(out, n);
  out.U16(static_cast<std::uint16_t>(file.Props.size()));
  for (const auto& [component, props] : file.Props) {
    WriteString(out, component);
    out.U16(static_cast<std::uint16_t>(props.size()));
    for (const auto& [name, ident] : props) {
      WriteString(out, name);
      out.U16(ident);
    }
  }
  // Records go straight to the output while their texts gather here, to be appended after the last
  // record. The texts "Yes", "" and "No" get the offsets 0, -1 and 4, as "Yes" takes four bytes
  // with its closing zero.
  std::string area;
  out.U16(static_cast<std::uint16_t>(file.Strings.size()));
  for (const TKLangStr& s : file.Strings) {
    out.U8(0);
    out.U16(s.Ident);
    if (s.Text.empty()) {
      out.I32(-1);
    } else {
      out.I32(static_cast<std::int32_t>(area.size()));
      area += Platform::Utf8ToCp1252(s.Text);
      area.push_back('\0');
    }
    out.U16(0);
  }
  out.Raw({reinterpret_cast<const std::uint8_t*>(area.data()), area.size()});
  return out.Take();
}

std::variant<TKLangFile, std::string> CompileLangSource(const std::string& source) {
  TKLangFile file;
  std::istringstream in(source);
  std::string line, window;
  int number = 0;
  std::map<std::string, std::uint16_t> known;  // "component.property" → its identifier
  while (std::getline(in, line)) {
    ++number;
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    const auto where = [&](const std::string& what) { return "line " + std::to_string(number) + ": " + what; };
    if (t.front() == '[') {
      if (t.back() != ']' || t.size() < 3) return where("a window is written [Name]");
      window = Trim(t.substr(1, t.size() - 2));
      continue;
    }
    // Only the first "=" separates, so the text itself may contain more of them.
    const auto eq = t.find('=');
    if (eq == std::string::npos) return where("no \"=\"");
    const std::string key = Trim(t.substr(0, eq));
    std::string text = Trim(t.substr(eq + 1));
    // Turns each written backslash and n into one line break; ++p then steps past the break just
    // put in.
    for (std::size_t p = 0; (p = text.find("\\n", p)) != std::string::npos;) text.replace(p, 2, "\n"), ++p;
    if (window.empty()) {
      if (Lower(key) == "language") {
        // Each name goes to the front, so with several such lines the last one given comes first.
        file.Names.insert(file.Names.begin(), text);
        continue;
      }
      if (Lower(key) == "native") {
        file.Native = text == "1";
        continue;
      }
      return where("\"" + key + "\" before any [Window]");
    }
    const auto dot = key.find('.');
    // The key is split at its first dot: "A.B.C" is component A with property "B.C".
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) return where("write Component.Property");
    const std::string component = window + "." + key.substr(0, dot);
    const std::string property = key.substr(dot + 1);
    // Keys are compared in lower case because Text ignores case too: of two spellings, one could
    // never be reached.
    if (known.count(Lower(component + "." + property))) return where("\"" + key + "\" given twice");
    // Identifiers are 16 bits wide; 65535 is the last one, and the next would wrap round to 0.
    if (file.Strings.size() >= 0xFFFF) return where("too many texts");
    const auto ident = static_cast<std::uint16_t>(file.Strings.size() + 1);
    known[Lower(component + "." + property)] = ident;
    file.Props[component].emplace_back(property, ident);
    file.Strings.push_back({ident, text});
  }
  if (file.Names.empty()) return std::string("no \"Language = NAME\" line");
  return file;
}

std::string LangFileName(const std::string& language) {
  // The extension is looked for anywhere in the name, in any case of letters, and such a name is
  // returned unchanged.
  if (Lower(language).find(".lng") != std::string::npos) return language;
  return language + ".lng";
}

std::vector<TNativeText> Untranslated(const TKLangFile& file, const std::vector<TNativeText>& native) {
  std::vector<TNativeText> missing;
  for (const TNativeText& t : native) {
    const auto text = file.Text(t.Component, t.Property);
    // An empty translation counts as missing, just as Translate and StringText fall back on the
    // native text for it.
    if (!text || text->empty()) missing.push_back(t);
  }
  return missing;
}

// Compiled on the first call and kept for the life of the program, so the reference stays valid.
// If the source does not compile, the list is empty.
const std::vector<TNativeText>& NativeTexts() {
  static const std::vector<TNativeText> texts = [] {
    std::vector<TNativeText> out;
    const auto compiled = CompileLangSource(std::string(NativeSource()));
    if (const auto* file = std::get_if<TKLangFile>(&compiled))
      for (const auto& [component, props] : file->Props)
        for (const auto& [property, ident] : props) out.push_back({component, property, *file->ByIdent(ident)});
    return out;
  }();
  return texts;
}

namespace {

// A [Strings] entry as the pieces a composed text is matched against: the literal texts
// between its open parts and, for each open part, its number.
struct TPattern {
  std::string Component;
  std::vector<std::string> Literals;  // one more than Holes
  std::vector<int> Holes;             // 1 … 9, in the order they appear
};

TPattern Split(const TNativeText& t) {
  // Literals starts with one empty string and gains one per open part, which keeps it one longer
  // than Holes. "%1 of %2" gives the literals "", " of ", "" and the holes 1, 2. A "%" without a
  // digit from 1 to 9 after it is plain text.
  TPattern p{t.Component, {{}}, {}};
  const std::string& s = t.Text;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 1 < s.size() && s[i + 1] >= '1' && s[i + 1] <= '9') {
      p.Holes.push_back(s[i + 1] - '0');
      p.Literals.emplace_back();
      ++i;
    } else {
      p.Literals.back().push_back(s[i]);
    }
  }
  return p;
}

struct TStringIndex {
  // std::less<> allows a lookup by string_view without building a string.
  std::map<std::string, std::string, std::less<>> Fixed;  // native text → component
  std::vector<TPattern> Patterns;                         // the entries with open parts
};

const TStringIndex& Strings() {
  static const TStringIndex index = [] {
    TStringIndex out;
    // The dot belongs to the prefix, so a window whose name merely begins the same way is not
    // taken in.
    const std::string prefix = std::string(StringsWindow) + ".";
    for (const TNativeText& t : NativeTexts()) {
      if (t.Component.rfind(prefix, 0) != 0 || t.Property != "Text") continue;
      TPattern p = Split(t);
      if (p.Holes.empty()) {
        // A text two entries share is found as the first by name ("ColumnAverage" before
        // "DifficultyAverage"); the other is asked for by its name (StringText).
        out.Fixed.emplace(t.Text, t.Component);
      } else {
        out.Patterns.push_back(std::move(p));
      }
    }
    return out;
  }();
  return index;
}

// Every way `text` is `p` filled in, as its open parts (at most a few dozen ways: each open
// part but the last ends at one of the places its following literal occurs).
std::vector<std::vector<std::string>> Matches(const TPattern& p, std::string_view text) {
  std::vector<std::vector<std::string>> out;
  const std::string& last = p.Literals.back();
  // The length test keeps the first and last literals from sharing characters: "a%1a" must not
  // match "a". It also keeps the subtraction below from going under zero.
  if (text.size() < p.Literals.front().size() + last.size() ||
      text.substr(0, p.Literals.front().size()) != p.Literals.front() ||
      text.substr(text.size() - last.size()) != last)
    return out;
  std::vector<std::string> parts;
  const std::function<void(std::size_t, std::size_t)> from = [&](std::size_t hole, std::size_t at) {
    if (out.size() >= 64) return;
    const std::string& next = p.Literals[hole + 1];
    // The last open part takes everything up to the closing literal. For "%1 of %2", the text "3
    // of 5 of 9" gives two readings: "3" with "5 of 9", and "3 of 5" with "9".
    if (hole + 1 == p.Holes.size()) {
      if (text.size() < at + next.size() || text.substr(text.size() - next.size()) != next) return;
      parts.emplace_back(text.substr(at, text.size() - next.size() - at));
      out.push_back(parts);
      parts.pop_back();
      return;
    }
    if (next.empty()) return;  // two open parts side by side cannot be told apart
    for (std::size_t end = text.find(next, at); end != std::string_view::npos; end = text.find(next, end + 1)) {
      parts.emplace_back(text.substr(at, end - at));
      from(hole + 1, end + next.size());
      parts.pop_back();
    }
  };
  from(0, p.Literals.front().size());
  return out;
}

// Parts are placed by number, so a translation may reorder, repeat or omit them: "%2: %1" with the
// parts "3" and "9" of "%1 of %2" gives "9: 3". A number the native entry lacks adds nothing, and
// inserted parts are not scanned again.
std::string Fill(const std::string& translated, const TPattern& p, const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < translated.size(); ++i) {
    if (translated[i] == '%' && i + 1 < translated.size() && translated[i + 1] >= '1' && translated[i + 1] <= '9') {
      const int hole = translated[i + 1] - '0';
      const auto it = std::find(p.Holes.begin(), p.Holes.end(), hole);
      if (it != p.Holes.end()) out += parts[static_cast<std::size_t>(it - p.Holes.begin())];
      ++i;
    } else {
      out.push_back(translated[i]);
    }
  }
  return out;
}

std::size_t LiteralSize(const TPattern& p) {
  std::size_t n = 0;
  for (const std::string& l : p.Literals) n += l.size();
  return n;
}

// Counted from 0: entries with open parts are tried on levels 0 to 3, while below that only fixed
// texts are still recognised.
constexpr int MaxDepth = 3;
// The readings tried for one text at most: a text with many places a literal could end at
// (a file name full of blanks) is read no further than this.
constexpr int MaxReadings = 4000;

// How much of `text` the program's entries explain: the literal characters of the best
// way to read it as entries filled in, open parts read the same way in turn. A composed
// text is read as the entries it was built from; where several fit (an entry's last open
// part can swallow a sentence appended to it), the one explaining most of it wins.
std::size_t Explained(std::string_view text, int depth, int& readings, const TPattern** best = nullptr,
                      std::vector<std::string>* bestParts = nullptr) {
  const TStringIndex& index = Strings();
  if (index.Fixed.find(text) != index.Fixed.end()) return text.size();
  if (depth > MaxDepth) return 0;
  std::size_t most = 0;
  for (const TPattern& p : index.Patterns) {
    for (auto& parts : Matches(p, text)) {
      // The count is shared by all levels of the recursion, so it bounds the whole search; once it
      // is used up, the best reading so far stands.
      if (++readings > MaxReadings) return most;
      std::size_t n = LiteralSize(p);
      for (const std::string& part : parts) n += Explained(part, depth + 1, readings);
      // On a tie the earlier reading stays, and one that explains nothing is never chosen.
      if (n > most) {
        most = n;
        if (best) *best = &p;
        // Moving is allowed only now that the parts have been scored. The nested calls pass no
        // pointers, so the outermost reading alone is reported.
        if (bestParts) *bestParts = std::move(parts);
      }
    }
  }
  return most;
}

std::string TranslateCore(const TKLangFile& file, std::string_view text, int depth) {
  const TStringIndex& index = Strings();
  if (const auto it = index.Fixed.find(text); it != index.Fixed.end()) {
    const auto translated = file.Text(it->second, "Text");
    return translated && !translated->empty() ? *translated : std::string(text);
  }
  const TPattern* p = nullptr;
  std::vector<std::string> parts;
  int readings = 0;
  // The depth is tested first to spare the search. A text no entry explains, such as a number or a
  // player's file name, comes back as it is.
  if (depth > MaxDepth || Explained(text, depth, readings, &p, &parts) == 0 || !p) return std::string(text);
  const auto translated = file.Text(p->Component, "Text");
  // Without a translated entry the whole text stays native, its parts included, so the two
  // languages are not mixed in one sentence.
  if (!translated || translated->empty()) return std::string(text);
  for (std::string& part : parts) part = TranslateCore(file, part, depth + 1);
  return Fill(*translated, *p, parts);
}

}  // namespace

std::string Translate(const TKLangFile* file, std::string_view text) {
  if (!file) return std::string(text);
  // Outer blanks and line breaks are set aside and put back afterwards, so "  Undo\n" is looked up
  // as "Undo" and keeps its spacing.
  const auto a = text.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return std::string(text);
  const auto b = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(0, a)) + TranslateCore(*file, text.substr(a, b - a + 1), 0) +
         std::string(text.substr(b + 1));
}

// Looks an entry up by its name instead of its wording; the caller's native text is the answer
// when there is no file or no translation.
std::string StringText(const TKLangFile* file, std::string_view name, std::string_view native) {
  if (file)
    if (auto text = file->Text(std::string(StringsWindow) + "." + std::string(name), "Text"); text && !text->empty())
      return *text;
  return std::string(native);
}

}  // namespace I18n
