#include "cli/IniSettings.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Files.h"

namespace Cli {

namespace {

using TText = std::u32string;

// UTF-8 to code points; a byte that starts no valid sequence stands for itself (Latin-1).
TText Decode(std::string_view s) {
  TText out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    const std::size_t n = b0 < 0x80 ? 1 : b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
    char32_t cp = n == 1 ? b0 : b0 & (0x7F >> n);
    bool ok = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      ok = (b & 0xC0) == 0x80;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      out.push_back(b0);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

std::string Encode(const TText& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

int HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

bool Blank(char32_t c) { return c == ' ' || c == '\t'; }

// A value as the settings store escapes it: quoted parts, backslash escapes (\x hex and
// octal digits run as far as they go, which is why the writer escapes a digit after
// them), and commas outside quotes between the items of a list.
std::vector<TText> Unescape(const TText& v) {
  std::vector<TText> items(1);
  bool quoted = false;
  std::size_t i = 0;
  std::size_t keep = 0;  // characters of the current item not to trim from its end
  while (i < v.size() && Blank(v[i])) ++i;
  for (; i < v.size(); ++i) {
    TText& item = items.back();
    const char32_t c = v[i];
    if (c == '"') {
      quoted = !quoted;
      keep = item.size();
      continue;
    }
    if (c == ',' && !quoted) {
      while (item.size() > keep && Blank(item.back())) item.pop_back();
      items.emplace_back();
      keep = 0;
      while (i + 1 < v.size() && Blank(v[i + 1])) ++i;
      continue;
    }
    if (c != '\\') {
      item.push_back(c);
      if (quoted) keep = item.size();
      continue;
    }
    if (i + 1 == v.size()) break;  // a lone backslash at the end stands for nothing
    const char32_t e = v[++i];
    switch (e) {
      case 'a': item.push_back('\a'); break;
      case 'b': item.push_back('\b'); break;
      case 'f': item.push_back('\f'); break;
      case 'n': item.push_back('\n'); break;
      case 'r': item.push_back('\r'); break;
      case 't': item.push_back('\t'); break;
      case 'v': item.push_back('\v'); break;
      case 'x': {
        char32_t value = 0;
        while (i + 1 < v.size() && HexValue(v[i + 1]) >= 0) value = (value << 4) | static_cast<char32_t>(HexValue(v[++i]));
        item.push_back(value);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          char32_t value = e - '0';
          while (i + 1 < v.size() && v[i + 1] >= '0' && v[i + 1] <= '7') value = (value << 3) | (v[++i] - '0');
          item.push_back(value);
        } else if (e == '"' || e == '\'' || e == '?' || e == '\\') {
          item.push_back(e);
        }  // any other escaped character is dropped, as the store's own reader does
    }
    keep = item.size();
  }
  TText& last = items.back();
  while (last.size() > keep && Blank(last.back())) last.pop_back();
  return items;
}

// Keys and section names: %XX and %UXXXX stand for characters the file cannot hold.
std::string UnescapeKey(std::string_view key) {
  TText out;
  const TText k = Decode(key);
  for (std::size_t i = 0; i < k.size(); ++i) {
    if (k[i] == '%') {
      const bool wide = i + 1 < k.size() && k[i + 1] == 'U';
      const std::size_t digits = wide ? 4 : 2, from = i + (wide ? 2 : 1);
      char32_t value = 0;
      bool ok = from + digits <= k.size();
      for (std::size_t d = 0; ok && d < digits; ++d) {
        const int h = HexValue(k[from + d]);
        ok = h >= 0;
        value = (value << 4) | static_cast<char32_t>(h);
      }
      if (ok) {
        out.push_back(value);
        i = from + digits - 1;
        continue;
      }
    }
    out.push_back(k[i]);
  }
  return Encode(out);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

void Store(Platform::ISettingsStore& store, const std::string& section, const std::string& name,
           std::string_view raw) {
  const std::vector<TText> items = Unescape(Decode(raw));
  if (items.size() == 1) {
    const TText& v = items[0];
    static const TText byteArray = U"@ByteArray(";
    if (v.size() > byteArray.size() && v.compare(0, byteArray.size(), byteArray) == 0 && v.back() == ')') {
      std::vector<std::uint8_t> bytes;
      for (std::size_t i = byteArray.size(); i + 1 < v.size(); ++i) bytes.push_back(static_cast<std::uint8_t>(v[i]));
      store.WriteBinary(section, name, bytes);
      return;
    }
    if (v.size() >= 2 && v[0] == '@' && v[1] == '@') {
      store.WriteString(section, name, Encode(v.substr(1)));
      return;
    }
    if (!v.empty() && v[0] == '@') return;  // another kind of value: none the program writes
    store.WriteString(section, name, Encode(v));
    return;
  }
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? ", " : "") + Encode(items[i]);
  store.WriteString(section, name, joined);
}

}  // namespace

void ParseIniSettings(std::string_view text, Platform::ISettingsStore& store) {
  std::string section;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) continue;
      section = UnescapeKey(Trim(line.substr(1, close - 1)));
      if (section == "General") section.clear();
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string name = UnescapeKey(Trim(line.substr(0, eq)));
    if (name.empty()) continue;
    // "Group/Name" in a section is a value of a deeper group; the program keeps none.
    std::string where = section;
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
      where = where.empty() ? name.substr(0, slash) : where + "/" + name.substr(0, slash);
      name = name.substr(slash + 1);
    }
    Store(store, where, name, Trim(line.substr(eq + 1)));
  }
}

bool LoadIniSettings(const std::filesystem::path& file, Platform::ISettingsStore& store, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the settings file " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ParseIniSettings(text.str(), store);
  return true;
}

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Escapes a byte string as a value, quoted where a reader would otherwise take commas for
// a list or lose blanks at the ends. A \x or \0 escape reads digits as far as they go, so
// a hex digit right after one is escaped too.
std::string Escaped(std::string_view bytes, bool rawHighBytes) {
  std::string out;
  bool afterEscape = false;
  bool quote = !bytes.empty() && (bytes.front() == ' ' || bytes.back() == ' ');
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ',' || c == ';' || c == '=') quote = true;
    const bool plain = (c >= 0x20 && c < 0x7F) || (c >= 0x80 && rawHighBytes);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
      afterEscape = false;
    } else if (plain && !(afterEscape && IsHexDigit(c))) {
      out += ch;
      afterEscape = false;
    } else if (c == 0) {
      out += "\\0";
      afterEscape = true;
    } else {
      out += "\\x";
      out += HexDigits[c >> 4];
      out += HexDigits[c & 15];
      afterEscape = true;
    }
  }
  return quote ? '"' + out + '"' : out;
}

struct TLine {
  std::string Text;
  std::string End;  // "\n", "\r\n", or nothing on a last line without one
};

std::vector<TLine> Lines(std::string_view text) {
  std::vector<TLine> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    std::string end = nl == std::string_view::npos ? "" : "\n";
    if (!end.empty() && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      end = "\r\n";
    }
    lines.push_back({std::string(line), end});
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
  }
  return lines;
}

// The section a header line opens ("" for [General]), or nothing for another line.
std::optional<std::string> HeaderOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  std::string section = UnescapeKey(Trim(line.substr(1, close - 1)));
  if (section == "General") section.clear();
  return section;
}

// The section and name a value line gives, as ParseIniSettings reads it in `section`.
std::optional<std::pair<std::string, std::string>> KeyOf(std::string_view line, const std::string& section) {
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[') return std::nullopt;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string name = UnescapeKey(Trim(line.substr(0, eq)));
  if (name.empty()) return std::nullopt;
  std::string where = section;
  if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
    where = where.empty() ? name.substr(0, slash) : where + "/" + name.substr(0, slash);
    name = name.substr(slash + 1);
  }
  return std::pair{std::move(where), std::move(name)};
}

}  // namespace

std::string IniText(std::string_view text) {
  // A text starting with "@" would read as a value of another kind.
  const std::string value = !text.empty() && text.front() == '@' ? "@" + std::string(text) : std::string(text);
  return Escaped(value, true);
}

std::string IniBytes(const std::vector<std::uint8_t>& bytes) {
  std::string raw = "@ByteArray(";
  raw.append(bytes.begin(), bytes.end());
  raw += ')';
  return Escaped(raw, false);
}

std::string SetIniValues(std::string_view text, const std::vector<TIniValue>& values) {
  std::vector<TLine> lines = Lines(text);
  const std::string newline = !lines.empty() && lines.front().End == "\r\n" ? "\r\n" : "\n";
  for (const TIniValue& v : values) {
    const std::string line =
        v.Name + "=" +
        (std::holds_alternative<std::string>(v.Value) ? IniText(std::get<std::string>(v.Value))
                                                       : IniBytes(std::get<std::vector<std::uint8_t>>(v.Value)));
    // Before the first header lies [General].
    std::optional<std::string> section = std::string();
    bool found = false;
    std::optional<std::size_t> lastOfSection;  // the last non-blank line of the section
    bool sectionSeen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (const auto header = HeaderOf(lines[i].Text)) {
        section = header;
        if (*section == v.Section) {
          sectionSeen = true;
          lastOfSection = i;
        }
        continue;
      }
      const auto key = KeyOf(lines[i].Text, *section);
      // Every line that holds this value, however its key is spelt, gets the new one.
      if (key && key->first == v.Section && key->second == v.Name) {
        lines[i].Text = *section == v.Section ? line : std::string();
        found = found || *section == v.Section;
        if (*section == v.Section) lastOfSection = i;
        continue;
      }
      if (*section != v.Section) continue;
      // Before the first header only values count: a comment there opens no [General].
      if (sectionSeen ? !Trim(lines[i].Text).empty() : key.has_value()) lastOfSection = i;
    }
    if (found) continue;
    if (sectionSeen || (v.Section.empty() && lastOfSection)) {
      const std::size_t at = *lastOfSection + 1;
      if (lines[*lastOfSection].End.empty()) lines[*lastOfSection].End = newline;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), TLine{line, newline});
      continue;
    }
    if (!lines.empty()) {
      if (lines.back().End.empty()) lines.back().End = newline;
      if (!Trim(lines.back().Text).empty()) lines.push_back({"", newline});
    }
    lines.push_back({"[" + (v.Section.empty() ? std::string("General") : v.Section) + "]", newline});
    lines.push_back({line, newline});
  }
  std::string out;
  for (const TLine& l : lines) out += l.Text + l.End;
  return out;
}

bool WriteIniValues(const std::filesystem::path& file, const std::vector<TIniValue>& values, std::string& error) {
  std::error_code ec;
  std::string text;
  if (std::filesystem::exists(file, ec)) {
    const auto bytes = Platform::ReadFileBytes(file);
    if (!bytes) {
      error = "cannot read the settings file " + file.string();
      return false;
    }
    text.assign(bytes->begin(), bytes->end());
  } else if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  const std::string updated = SetIniValues(text, values);
  Platform::RemoveStaleTemporaries(file);  // the caller holds the data folder's lock
  return Platform::WriteFileReplacing(file, std::vector<std::uint8_t>(updated.begin(), updated.end()), &error);
}

bool TIniFileStore::Read(std::string& error) {
  Values = {};
  if (File.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(File, ec)) return true;
  return LoadIniSettings(File, Values, error);
}

}  // namespace Cli
