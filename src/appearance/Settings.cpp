/*
 * Moves the program's options between TSettings and a settings store. Load starts from the
 * defaults for the screen's colour depth, reads text values through TReader, which rejects bad
 * numbers by way of ParseInteger, and decodes the two binary records. Save sends the fields back
 * through TWriter and the matching encoders, then flushes. Key names, sections and the field order
 * of the binary records must agree between the two directions, or stored values are lost or
 * misread.
 */
#include "appearance/Settings.h"

#include <charconv>
#include <limits>

#include "platform/ByteStream.h"

namespace Appearance {

namespace {

using Platform::ISettingsStore;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's text and lives no longer than it does.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads one store at a time, each value with its default and, for numbers, its range.
class TReader {
 public:
  // Keeps a reference to the store and a view of the section name, so both must outlive the
  // reader.
  TReader(const ISettingsStore& store, std::string_view section) : Store(store), Section(section) {}

  // Only a missing value gives the default; a stored empty string comes back empty.
  std::string String(std::string_view name, std::string_view def) const {
    auto v = Store.ReadString(Section, name);
    return v ? std::move(*v) : std::string(def);
  }
  // A number outside lo..hi gives the default and is not moved to the nearest bound: with a range
  // of 0..2, a stored 7 reads as the default, not as 2.
  int Integer(std::string_view name, int def, int lo = std::numeric_limits<int>::min(),
              int hi = std::numeric_limits<int>::max()) const {
    const auto v = Store.ReadString(Section, name);
    if (!v) return def;
    const auto n = ParseInteger(*v);
    return n && *n >= lo && *n <= hi ? *n : def;
  }
  // Words are not understood: "true" fails to parse and gives the default, while "-5" counts as
  // true.
  bool Boolean(std::string_view name, bool def) const {
    const auto v = Store.ReadString(Section, name);
    if (!v) return def;
    const auto n = ParseInteger(*v);
    return n ? *n != 0 : def;
  }

 private:
  const ISettingsStore& Store;
  std::string_view Section;
};

// The counterpart of TReader, with the same lifetime needs. Numbers and switches go through the
// public Format functions, so their text is what ParseInteger accepts.
class TWriter {
 public:
  TWriter(ISettingsStore& store, std::string_view section) : Store(store), Section(section) {}
  void String(std::string_view name, std::string_view v) { Store.WriteString(Section, name, v); }
  void Integer(std::string_view name, int v) { Store.WriteString(Section, name, FormatInteger(v)); }
  void Boolean(std::string_view name, bool v) { Store.WriteString(Section, name, FormatBoolean(v)); }

 private:
  ISettingsStore& Store;
  std::string_view Section;
};

// Counts of names: negative means none, an absurd count is cut to what start-up can bear.
int ClampCount(int n) { return n < 0 ? 0 : (n > MaxNameCount ? MaxNameCount : n); }

// Converting k to text first matters: a char plus an int would add their codes, whereas 'U' and 1
// must give "U1".
std::string Numbered(char prefix, int k) { return prefix + std::to_string(k); }

}  // namespace

// Accepts blanks around the number, one sign, and decimal or 0x digits. The sign is removed before
// the prefix is looked for, so "-0x10" is -16.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  bool hex = false;
  // More than two characters are required, so a bare "0x" is read as decimal, stops at the x and
  // is refused.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    hex = true;
  }
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, hex ? 16 : 10);
  // Requires the digits to reach the end of the text, so "12abc" and "1 2" are refused, as are a
  // second sign and a number too large for 64 bits.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  std::int64_t value;
  if (hex) {
    // Up to 32 bits; the bit pattern is the signed value, so "0xFFFFFFFF" is -1.
    if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  } else {
    // Lets 2147483648 through because it is valid with a minus sign; without one, the range check
    // at the end refuses it.
    if (magnitude > 0x80000000u) return std::nullopt;
    value = static_cast<std::int64_t>(magnitude);
  }
  // Negating in 64 bits leaves room for "-0x80000000", whose result of +2147483648 is then refused
  // as out of range.
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string FormatInteger(std::int32_t value) { return std::to_string(value); }

std::string FormatBoolean(bool value) { return value ? "1" : "0"; }

// A record's position is its game index, and the order Top, Left, Height, Width, AutoplayOff is
// the stored layout. DecodeGameOptions must read it in the same order.
std::vector<std::uint8_t> EncodeGameOptions(const TGameOptions& options) {
  Platform::TByteWriter w;
  for (const TGameOption& o : options) {
    w.I16(o.Top);
    w.I16(o.Left);
    w.I16(o.Height);
    w.I16(o.Width);
    w.I16(o.AutoplayOff);
  }
  return w.Take();
}

std::optional<TGameOptions> DecodeGameOptions(const std::vector<std::uint8_t>& bytes) {
  // The size is checked before anything is read, so a value is taken whole or not at all.
  if (bytes.size() != GameOptionsSize) return std::nullopt;
  Platform::TByteReader r(bytes);
  TGameOptions options{};
  const TGameOption def{};
  for (TGameOption& o : options) {
    // Top and Left are kept as stored, negative values included.
    o.Top = r.I16();
    o.Left = r.I16();
    o.Height = r.I16();
    o.Width = r.I16();
    o.AutoplayOff = r.I16();
    // A window needs a size, and the autoplay switch is a switch.
    if (o.Height <= 0) o.Height = def.Height;
    // A bad field is repaired on its own: a width of 0 becomes 779 while the rest of the record is
    // kept.
    if (o.Width <= 0) o.Width = def.Width;
    if (o.AutoplayOff != 0 && o.AutoplayOff != 1) o.AutoplayOff = def.AutoplayOff;
  }
  if (!r.Ok()) return std::nullopt;
  return options;
}

// Lost comes before Won in each pair, four bytes per game, as DecodeStatistics expects.
std::vector<std::uint8_t> EncodeStatistics(const TLegacyStatistics& stats) {
  Platform::TByteWriter w;
  for (const TLegacyStat& s : stats) {
    w.U16(s.Lost);
    w.U16(s.Won);
  }
  return w.Take();
}

// Any pair of 16-bit counts is acceptable, so unlike the game options no field is corrected.
std::optional<TLegacyStatistics> DecodeStatistics(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != StatisticsSize) return std::nullopt;
  Platform::TByteReader r(bytes);
  TLegacyStatistics stats{};
  for (TLegacyStat& s : stats) {
    s.Lost = r.U16();
    s.Won = r.U16();
  }
  if (!r.Ok()) return std::nullopt;
  return stats;
}

// Only the pattern kind and the fade depend on the screen: 8 bits give a plain, unfaded colour, 16
// bits the texture and fade. The other fields keep their initial values from the class.
TSettings TSettings::Defaults(int colourBits) {
  TSettings s;
  const bool rich = colourBits > LowColourBits;
  s.Pattern_Type = rich ? 1 : 0;
  s.Fade = rich;
  return s;
}

// Assigns every field, so loading into an object already in use leaves nothing of its earlier
// contents.
void TSettings::Load(const Platform::ISettingsStore& store, int colourBits) {
  const TSettings def = Defaults(colourBits);
  const TReader cards(store, CardsSection);
  const TReader players(store, PlayersSection);

  Version = cards.String("Version", def.Version);
  Game = cards.Integer("Game", def.Game, 0);
  // Indices from 160 up have records but no game, so a stored 180 selects game 1.
  if (Game > 159) Game = 1;
  Group = cards.Integer("Group", def.Group, 0);
  PName = cards.String("PName", def.PName);
  PCountry = cards.String("PCountry", def.PCountry);
  PEmail = cards.String("PEmail", def.PEmail);
  Back = cards.Integer("Back", def.Back, 1, 100);
  // The range above still admits 14 to 99, which name no card back; these become the default as
  // well.
  if (Back > 13 && Back != 100) Back = def.Back;
  Warnings = cards.Boolean("Warnings", def.Warnings);
  UndoOption = cards.Integer("UndoOption", def.UndoOption, 0, 2);
  // The upper bound keeps the top byte clear: "0xFFFFFFFF" parses as -1 and gives the default
  // colour.
  BoardColor = cards.Integer("BoardColor", def.BoardColor, 0, 0xFFFFFF);
  Pattern_Type = cards.Integer("Pattern_Type", def.Pattern_Type, 0, 2);
  Fade = cards.Boolean("Fade", def.Fade);
  Direction = cards.Integer("Direction", def.Direction, 0, 1);
  Pattern_Name = cards.String("Pattern_Name", def.Pattern_Name);
  Pattern_File = cards.String("Pattern_File", def.Pattern_File);
  CustBackFile = cards.String("CustBackFile", def.CustBackFile);
  Play_Sound = cards.Boolean("Play_Sound", def.Play_Sound);
  Tray = cards.Boolean("Tray", def.Tray);
  ShowStuckMessage = cards.Boolean("ShowStuckMessage", def.ShowStuckMessage);

  // Counts are clamped rather than defaulted: -4 becomes 0 and 5000 becomes 1000. Both must be set
  // before the name loops at the end, which run up to them.
  Players = ClampCount(players.Integer("Players", def.Players));
  Customs = ClampCount(players.Integer("Customs", def.Customs));
  Active_Player = players.Integer("Active_Player", def.Active_Player);

  Show_Empty = cards.Boolean("Show_Empty", def.Show_Empty);
  StatState = cards.Integer("StatState", def.StatState, 0, 1);
  Save_On_Exit = cards.Boolean("Save_On_Exit", def.Save_On_Exit);
  Minimize_On_ESC = cards.Boolean("Minimize_On_ESC", def.Minimize_On_ESC);
  Confirm_On_Exit = cards.Boolean("Confirm_On_Exit", def.Confirm_On_Exit);
  Saved_Solitaire = cards.String("Saved_Solitaire", def.Saved_Solitaire);
  StatusBar = cards.Boolean("StatusBar", def.StatusBar);
  Language = cards.String("Language", def.Language);
  Maximised = cards.Boolean("Maximised", def.Maximised);
  Web_Site = cards.String("Web_Site", def.Web_Site);
  // The reader returns a stored empty string as it is, so the fallback for an empty address has to
  // be made here.
  if (Web_Site.empty()) Web_Site = def.Web_Site;
  Support_Mail = cards.String("Support_Mail", def.Support_Mail);
  if (Support_Mail.empty()) Support_Mail = def.Support_Mail;

  // Set first, so that a missing or wrongly sized record leaves the defaults in place.
  GameOptions = def.GameOptions;
  if (const auto bytes = store.ReadBinary(Platform::RootSection, "Game_Options"))
    if (const auto options = DecodeGameOptions(*bytes)) GameOptions = *options;

  // Without the reset, a store that has no such value would leave the statistics of an earlier
  // Load.
  Statistics.reset();
  if (const auto bytes = store.ReadBinary(Platform::RootSection, "Statistics"))
    Statistics = DecodeStatistics(*bytes);

  PlayerNames.clear();
  // Keys count from 1, so U1 becomes PlayerNames[0]. A missing name still adds a placeholder,
  // which keeps the list as long as Players says.
  for (int k = 1; k <= Players; ++k) PlayerNames.push_back(players.String(Numbered('U', k), DefaultPlayerName));
  CustomNames.clear();
  for (int k = 1; k <= Customs; ++k) CustomNames.push_back(players.String(Numbered('C', k), MissingCustomName));
}

bool TSettings::Save(Platform::ISettingsStore& store) const {
  TWriter cards(store, CardsSection);
  TWriter players(store, PlayersSection);

  // Writes the current layout version whatever Load found; the Version field itself is not
  // changed.
  cards.String("Version", SettingsVersion);
  cards.Integer("Game", Game);
  cards.Integer("Group", Group);
  cards.String("PName", PName);
  cards.String("PCountry", PCountry);
  cards.String("PEmail", PEmail);
  cards.Integer("Back", Back);
  cards.Boolean("Warnings", Warnings);
  cards.Integer("UndoOption", UndoOption);
  cards.Integer("BoardColor", BoardColor);
  cards.Integer("Pattern_Type", Pattern_Type);
  cards.Boolean("Fade", Fade);
  cards.Integer("Direction", Direction);
  cards.String("Pattern_Name", Pattern_Name);
  cards.String("Pattern_File", Pattern_File);
  cards.String("CustBackFile", CustBackFile);
  cards.Boolean("Play_Sound", Play_Sound);
  cards.Boolean("Tray", Tray);
  cards.Boolean("ShowStuckMessage", ShowStuckMessage);
  players.Integer("Active_Player", Active_Player);
  // The counts are written from their own fields, not from the lists. Whoever changes PlayerNames
  // or CustomNames must update Players or Customs too, because Load reads only as many names as
  // the count says.
  players.Integer("Players", Players);
  players.Integer("Customs", Customs);
  cards.Integer("StatState", StatState);
  cards.Boolean("Show_Empty", Show_Empty);
  cards.Boolean("Save_On_Exit", Save_On_Exit);
  cards.Boolean("Minimize_On_ESC", Minimize_On_ESC);
  cards.Boolean("Confirm_On_Exit", Confirm_On_Exit);
  cards.String("Saved_Solitaire", Saved_Solitaire);
  cards.Boolean("StatusBar", StatusBar);
  cards.String("Language", Language);
  cards.Boolean("Maximised", Maximised);
  cards.String("Web_Site", Web_Site);
  cards.String("Support_Mail", Support_Mail);

  if (Statistics) store.WriteBinary(Platform::RootSection, "Statistics", EncodeStatistics(*Statistics));
  // Names beyond the list are not removed: after going from three players to two, U3 remains in
  // the store, but Load stops at U2.
  for (std::size_t k = 0; k < PlayerNames.size(); ++k)
    players.String(Numbered('U', static_cast<int>(k + 1)), PlayerNames[k]);
  store.WriteBinary(Platform::RootSection, "Game_Options", EncodeGameOptions(GameOptions));
  for (std::size_t k = 0; k < CustomNames.size(); ++k)
    players.String(Numbered('C', static_cast<int>(k + 1)), CustomNames[k]);

  // The result of the whole save is the store's answer to this flush, which therefore has to come
  // after the last write.
  return store.Flush();
}

}  // namespace Appearance
