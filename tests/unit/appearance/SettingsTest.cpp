/*
 * Checks how the settings are read from a store, written back and encoded. Most tests put text or
 * bytes into a TMemorySettingsStore, read them through LoadFrom and compare fields, or call Save
 * and look at what the store then holds. Load doesn't fail on bad input: a missing, unreadable or
 * out-of-range value falls back, mostly to its default. The binary tests also call the encoders
 * and decoders directly to pin down the byte layout. The round-trip tests tie both directions
 * together, with Version as the one field that Save replaces.
 */
#include "appearance/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/SettingsStore.h"

namespace Appearance {
namespace {

using Platform::RootSection;
using Platform::TMemorySettingsStore;
using ::testing::ElementsAre;

// Reads into a fresh object, so nothing carries over from an earlier load. The colour depth
// matters only for values the store lacks, as it picks the default background.
TSettings LoadFrom(const TMemorySettingsStore& store, int colourBits = 32) {
  TSettings s;
  s.Load(store, colourBits);
  return s;
}

// ---------------------------------------------------------------------------------------
// A first start: nothing in the store.

TEST(SettingsDefaults, EmptyStoreGivesEveryDefault) {
  const TSettings s = LoadFrom(TMemorySettingsStore{});
  EXPECT_EQ(s, TSettings::Defaults(32));
  // This is what a store without a version reads as. It is not the version that Save writes, which
  // is 2.6.
  EXPECT_EQ(s.Version, "1.2");
  EXPECT_EQ(s.Game, 1);
  EXPECT_EQ(s.Group, 0);
  EXPECT_EQ(s.Back, 1);
  EXPECT_TRUE(s.Warnings);
  EXPECT_EQ(s.UndoOption, 2);
  EXPECT_EQ(s.BoardColor, 32768);
  EXPECT_EQ(s.Pattern_Type, 1);
  EXPECT_TRUE(s.Fade);
  EXPECT_EQ(s.Direction, 0);
  EXPECT_EQ(s.Pattern_Name, "Cloth3");
  EXPECT_EQ(s.Pattern_File, "");
  EXPECT_EQ(s.CustBackFile, "");
  EXPECT_TRUE(s.Play_Sound);
  EXPECT_FALSE(s.Tray);
  EXPECT_TRUE(s.ShowStuckMessage);
  EXPECT_FALSE(s.Show_Empty);
  EXPECT_EQ(s.StatState, 0);
  EXPECT_FALSE(s.Save_On_Exit);
  EXPECT_FALSE(s.Minimize_On_ESC);
  EXPECT_FALSE(s.Confirm_On_Exit);
  EXPECT_EQ(s.Saved_Solitaire, "");
  EXPECT_TRUE(s.StatusBar);
  EXPECT_EQ(s.Players, 0);
  EXPECT_EQ(s.Active_Player, 0);
  EXPECT_EQ(s.Customs, 0);
  EXPECT_TRUE(s.PlayerNames.empty());
  EXPECT_TRUE(s.CustomNames.empty());
  // An empty optional means that nothing was stored. It differs from statistics that are all zero,
  // and Save relies on the difference.
  EXPECT_FALSE(s.Statistics.has_value());
  for (const TGameOption& o : s.GameOptions) EXPECT_EQ(o, (TGameOption{8, 10, 568, 779, 0}));
}

TEST(SettingsDefaults, ColourDepthDecidesBackground) {
  struct Case {
    int Bits;
    int PatternType;
    bool Fade;
  };
  // The switch lies somewhere above 8 and up to 15 bits: below it the background is plain, from 15
  // bits on it has a pattern and the fade. The board colour is the same at each depth.
  for (const Case c : {Case{1, 0, false}, Case{8, 0, false}, Case{15, 1, true}, Case{16, 1, true}, Case{32, 1, true}}) {
    const TSettings s = LoadFrom(TMemorySettingsStore{}, c.Bits);
    EXPECT_EQ(s.Pattern_Type, c.PatternType) << c.Bits << " bits";
    EXPECT_EQ(s.Fade, c.Fade) << c.Bits << " bits";
    EXPECT_EQ(s.BoardColor, 32768) << "plain green";
  }
}

TEST(SettingsDefaults, StoredBackgroundWinsOverColourDepth) {
  TMemorySettingsStore store;
  store.WriteString("Cards", "Pattern_Type", "1");
  store.WriteString("Cards", "Fade", "1");
  // At 8 bits the defaults would be 0 and false, so the values read here can only come from the
  // store.
  const TSettings s = LoadFrom(store, 8);
  EXPECT_EQ(s.Pattern_Type, 1);
  EXPECT_TRUE(s.Fade);
}

// The first exit creates every value of both sections, under its own name.
TEST(SettingsDefaults, FirstExitWritesEveryValue) {
  TMemorySettingsStore store;
  // Loads from the empty store and saves into the same one, as a first run and exit would.
  ASSERT_TRUE(LoadFrom(store).Save(store));
  struct Case {
    const char* Section;
    const char* Name;
    const char* Text;
  };
  const Case expected[] = {
      {"Cards", "Version", "2.6"},         {"Cards", "Game", "1"},
      {"Cards", "Group", "0"},             {"Cards", "PName", ""},
      {"Cards", "PCountry", ""},           {"Cards", "PEmail", ""},
      {"Cards", "Back", "1"},              {"Cards", "Warnings", "1"},
      {"Cards", "UndoOption", "2"},        {"Cards", "BoardColor", "32768"},
      {"Cards", "Pattern_Type", "1"},      {"Cards", "Fade", "1"},
      {"Cards", "Direction", "0"},         {"Cards", "Pattern_Name", "Cloth3"},
      {"Cards", "Pattern_File", ""},       {"Cards", "CustBackFile", ""},
      {"Cards", "Play_Sound", "1"},        {"Cards", "Tray", "0"},
      {"Cards", "ShowStuckMessage", "1"},  {"Cards", "Show_Empty", "0"},
      {"Cards", "StatState", "0"},         {"Cards", "Save_On_Exit", "0"},
      {"Cards", "Minimize_On_ESC", "0"},   {"Cards", "Confirm_On_Exit", "0"},
      {"Cards", "Saved_Solitaire", ""},    {"Cards", "StatusBar", "1"},
      {"Cards", "Language", "Native"},      {"Cards", "Maximised", "0"},
      {"Cards", "Web_Site", "https://kardenza.example"},
      {"Cards", "Support_Mail", "support@kardenza.example"},
      {"Players", "Players", "0"},         {"Players", "Active_Player", "0"},
      {"Players", "Customs", "0"},
  };
  // Compares optionals, so a missing value fails even where the expected text is empty. PName, for
  // example, must be present and empty.
  for (const Case& c : expected)
    EXPECT_EQ(store.ReadString(c.Section, c.Name), std::optional<std::string>(c.Text)) << c.Section << "/" << c.Name;
  ASSERT_TRUE(store.ReadBinary(RootSection, "Game_Options").has_value());
  // 201 records of five 16-bit numbers, 10 bytes each.
  EXPECT_EQ(store.ReadBinary(RootSection, "Game_Options")->size(), 2010u);
  // No legacy statistics to keep yet, no names: nothing else was written.
  EXPECT_FALSE(store.Exists(RootSection, "Statistics"));
  // Counts the listed values plus Game_Options, so a new setting that Save writes must be added to
  // the table above or this fails.
  EXPECT_EQ(store.Size(), std::size(expected) + 1);
  // Save flushes once for the whole set, not once for each value.
  EXPECT_EQ(store.FlushCount(), 1);
}

// ---------------------------------------------------------------------------------------
// Numbers as text.

TEST(SettingsEncoding, ParseInteger) {
  // Decimal text must fit a signed 32-bit number. Hex may use all 32 bits and is then taken as a
  // bit pattern, so 0xFFFFFFFF is -1, while 0x100000000 is too wide. Spaces are allowed around the
  // number but not between sign and digits, and a single sign may precede either form. Anything
  // left over after the digits makes the whole text unreadable, so 12abc doesn't give 12.
  struct Case {
    const char* Text;
    std::optional<std::int32_t> Value;
  };
  const Case cases[] = {
      {"0", 0},
      {"16", 16},
      {"0x10", 16},
      {"0X1f", 31},
      {"0xff", 255},
      {"-5", -5},
      {"+5", 5},
      {" 7 ", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"0xFFFFFFFF", -1},
      {"0x80000000", INT32_MIN},
      {"-0x10", -16},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"0x100000000", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"0x", std::nullopt},
      {"0x1g", std::nullopt},
      {"12abc", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"- 5", std::nullopt},
      {"--5", std::nullopt},
      {"$10", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.Text), c.Value) << '"' << c.Text << '"';
}

TEST(SettingsEncoding, IntegersTakeTheirDefaultWhenUnreadableOrOutOfRange) {
  struct Case {
    const char* Section;
    const char* Name;
    const char* Text;
    // Picks the field to check, so one table can cover settings of different names. Booleans have
    // their own test below.
    std::function<int(const TSettings&)> Field;
    int Expected;
  };
  const auto game = [](const TSettings& s) { return s.Game; };
  const auto undo = [](const TSettings& s) { return s.UndoOption; };
  const auto colour = [](const TSettings& s) { return s.BoardColor; };
  const auto back = [](const TSettings& s) { return s.Back; };
  const auto pattern = [](const TSettings& s) { return s.Pattern_Type; };
  const auto direction = [](const TSettings& s) { return s.Direction; };
  const auto statState = [](const TSettings& s) { return s.StatState; };
  const auto group = [](const TSettings& s) { return s.Group; };
  const auto players = [](const TSettings& s) { return s.Players; };
  const auto customs = [](const TSettings& s) { return s.Customs; };
  const auto active = [](const TSettings& s) { return s.Active_Player; };
  // The rows sit at the edges of each range: Game takes 0 to 159, Back takes 1 to 13 and also 100,
  // and BoardColor takes 0 to 0xFFFFFF. A colour outside is refused, not masked: -16777201 has 15
  // in its low 24 bits but still reads as 32768. The two counts differ from the rest, as one that
  // is too large is cut to MaxNameCount and not replaced by its default 0.
  const Case cases[] = {
      {"Cards", "Game", "0x10", game, 16},
      {"Cards", "Game", "159", game, 159},
      {"Cards", "Game", "0", game, 0},
      {"Cards", "Game", "160", game, 1},
      {"Cards", "Game", "200", game, 1},
      {"Cards", "Game", "-1", game, 1},
      {"Cards", "Game", "Klondike", game, 1},
      {"Cards", "Game", "", game, 1},
      {"Cards", "UndoOption", "0", undo, 0},
      {"Cards", "UndoOption", "1", undo, 1},
      {"Cards", "UndoOption", "3", undo, 2},
      {"Cards", "UndoOption", "-1", undo, 2},
      {"Cards", "BoardColor", "0xFF", colour, 255},
      {"Cards", "BoardColor", "16777215", colour, 0xFFFFFF},
      {"Cards", "BoardColor", "0x1000000", colour, 32768},
      {"Cards", "BoardColor", "-16777201", colour, 32768},
      {"Cards", "Back", "13", back, 13},
      {"Cards", "Back", "100", back, 100},
      {"Cards", "Back", "0", back, 1},
      {"Cards", "Back", "14", back, 1},
      {"Cards", "Back", "101", back, 1},
      {"Cards", "Pattern_Type", "2", pattern, 2},
      {"Cards", "Pattern_Type", "0x0", pattern, 0},
      {"Cards", "Pattern_Type", "3", pattern, 1},
      {"Cards", "Direction", "1", direction, 1},
      {"Cards", "Direction", "2", direction, 0},
      {"Cards", "StatState", "1", statState, 1},
      {"Cards", "StatState", "7", statState, 0},
      {"Cards", "Group", "12", group, 12},
      {"Cards", "Group", "-3", group, 0},
      {"Players", "Players", "3", players, 3},
      {"Players", "Players", "-2", players, 0},
      {"Players", "Players", "0x7FFFFFFF", players, MaxNameCount},
      {"Players", "Customs", "0x3", customs, 3},
      {"Players", "Customs", "x", customs, 0},
      {"Players", "Active_Player", "7", active, 7},
      // A value under the wrong section is not the value.
      {"Players", "Game", "5", game, 1},
  };
  for (const Case& c : cases) {
    // A new store for each row, so the value under test is the only one present.
    TMemorySettingsStore store;
    store.WriteString(c.Section, c.Name, c.Text);
    EXPECT_EQ(c.Field(LoadFrom(store)), c.Expected) << c.Section << "/" << c.Name << " = \"" << c.Text << '"';
  }
}

TEST(SettingsEncoding, BooleansReadAsAnyInteger) {
  struct Case {
    const char* Name;  // "Warnings" defaults to true, "Tray" to false
    const char* Text;
    bool Expected;
  };
  // A number other than 0 is true, and text that isn't an integer gives the default. That is why
  // the word "false" leaves Warnings on and the word "true" leaves Tray off.
  const Case cases[] = {
      {"Warnings", "0", false}, {"Warnings", "1", true},    {"Warnings", "2", true},
      {"Warnings", "-1", true}, {"Warnings", "0x0", false}, {"Warnings", "yes", true},
      {"Warnings", "", true},   {"Warnings", "false", true}, {"Tray", "1", true},
      {"Tray", "0x10", true},   {"Tray", "true", false},    {"Tray", "1.0", false},
  };
  for (const Case& c : cases) {
    TMemorySettingsStore store;
    store.WriteString("Cards", c.Name, c.Text);
    const TSettings s = LoadFrom(store);
    EXPECT_EQ(std::string(c.Name) == "Tray" ? s.Tray : s.Warnings, c.Expected) << c.Name << " = \"" << c.Text << '"';
  }
}

TEST(SettingsEncoding, BooleanTwoIsWrittenBackAsOne) {
  TMemorySettingsStore store;
  store.WriteString("Cards", "Play_Sound", "2");
  store.WriteString("Cards", "Tray", "0x1");
  // The load is complete before Save writes, so using one store for both is fine. The fields are
  // plain booleans, so the original 2 is gone by then and comes back as 1.
  LoadFrom(store).Save(store);
  EXPECT_EQ(store.ReadString("Cards", "Play_Sound"), "1");
  EXPECT_EQ(store.ReadString("Cards", "Tray"), "1");
}

TEST(SettingsEncoding, HexIsWrittenBackInDecimal) {
  TMemorySettingsStore store;
  store.WriteString("Cards", "BoardColor", "0x10");
  // Only the number is kept in the settings, not the way it was written. 0x10 is read as 16 and
  // saved as the text 16.
  LoadFrom(store).Save(store);
  EXPECT_EQ(store.ReadString("Cards", "BoardColor"), "16");
}

TEST(SettingsEncoding, StringsAreKeptAsTheyAre) {
  TMemorySettingsStore store;
  store.WriteString("Cards", "PCountry", "Zürich, Schweiz");
  store.WriteString("Cards", "Saved_Solitaire", "  C:\\Games\\x.kdz ");
  store.WriteString("Cards", "Pattern_Name", "");
  const TSettings s = LoadFrom(store);
  EXPECT_EQ(s.PCountry, "Zürich, Schweiz");
  EXPECT_EQ(s.Saved_Solitaire, "  C:\\Games\\x.kdz ");
  EXPECT_EQ(s.Pattern_Name, "") << "an empty value is a value, not a missing one";
}

// The maker's addresses are the user's to change; an empty one would leave the about box
// with a link to nowhere, so it reads as the default.
TEST(SettingsEncoding, TheMakersAddressesAreReadAndAnEmptyOneIsTheDefault) {
  struct Case {
    std::optional<std::string> Site, Mail;
    std::string ReadSite, ReadMail;
  };
  // The three rows are: both missing, both set, and both present but empty.
  for (const Case& c : {Case{std::nullopt, std::nullopt, "https://kardenza.example", "support@kardenza.example"},
                        Case{"https://cards.test/", "help@cards.test", "https://cards.test/", "help@cards.test"},
                        Case{"", "", "https://kardenza.example", "support@kardenza.example"}}) {
    TMemorySettingsStore store;
    // Tests whether the optional holds a value, not whether the text is empty. The third row
    // therefore does write an empty string.
    if (c.Site) store.WriteString("Cards", "Web_Site", *c.Site);
    if (c.Mail) store.WriteString("Cards", "Support_Mail", *c.Mail);
    const TSettings s = LoadFrom(store);
    EXPECT_EQ(s.Web_Site, c.ReadSite);
    EXPECT_EQ(s.Support_Mail, c.ReadMail);
    // A separate store shows what Save itself writes, without the text put in above. A default
    // that replaced an empty address is written out like any other value.
    TMemorySettingsStore written;
    ASSERT_TRUE(s.Save(written));
    EXPECT_EQ(written.ReadString("Cards", "Web_Site"), c.ReadSite);
    EXPECT_EQ(written.ReadString("Cards", "Support_Mail"), c.ReadMail);
  }
}

TEST(SettingsEncoding, AValueOfTheWrongKindIsMissing) {
  TMemorySettingsStore store;
  store.WriteBinary("Cards", "Game", {'5'});
  store.WriteBinary("Cards", "PName", {'x'});
  // The text has the right length of 2010, so only its kind can be the reason for ignoring it.
  store.WriteString(RootSection, "Game_Options", std::string(2010, '\0'));
  const TSettings s = LoadFrom(store);
  EXPECT_EQ(s.Game, 1);
  EXPECT_EQ(s.PName, "");
  EXPECT_EQ(s.GameOptions, TSettings::Defaults(32).GameOptions);
}

// ---------------------------------------------------------------------------------------
// Player and list names.

TEST(SettingsNames, ReadUpToTheirCountWithDefaults) {
  // Names are numbered from 1 up to the count. U2 and C2 are missing inside their counts, so they
  // get placeholders and the later names keep their positions. U4 and C3 lie beyond the counts and
  // are not read, though they are in the store.
  TMemorySettingsStore store;
  store.WriteString("Players", "Players", "3");
  store.WriteString("Players", "U1", "Anna");
  store.WriteString("Players", "U3", "Carl");
  store.WriteString("Players", "U4", "beyond the count");
  store.WriteString("Players", "Customs", "2");
  store.WriteString("Players", "C1", "Favorites");
  store.WriteString("Players", "C3", "beyond the count");
  const TSettings s = LoadFrom(store);
  EXPECT_THAT(s.PlayerNames, ElementsAre("Anna", "Default", "Carl"));
  EXPECT_THAT(s.CustomNames, ElementsAre("Favorites", "XXXXXXXX"));
}

TEST(SettingsNames, NamesAboveANewCountAreLeftAlone) {
  TMemorySettingsStore store;
  store.WriteString("Players", "U3", "Old");
  // Players and PlayerNames are set together, as Save takes the count from one and the names from
  // the other.
  TSettings s;
  s.Players = 2;
  s.PlayerNames = {"A", "B"};
  s.Save(store);
  EXPECT_EQ(store.ReadString("Players", "U1"), "A");
  EXPECT_EQ(store.ReadString("Players", "U2"), "B");
  // Save writes U1 and U2 and does not delete what lies above the count.
  EXPECT_EQ(store.ReadString("Players", "U3"), "Old");
}

// The count is cut to MaxNameCount before the names are read. Otherwise these values would ask for
// over two thousand million names in each list. As no names are stored, the lists are filled with
// placeholders.
TEST(SettingsNames, AnAbsurdCountDoesNotStall) {
  TMemorySettingsStore store;
  store.WriteString("Players", "Players", "2147483647");
  store.WriteString("Players", "Customs", "0x7FFFFFFF");
  const TSettings s = LoadFrom(store);
  EXPECT_EQ(s.PlayerNames.size(), static_cast<std::size_t>(MaxNameCount));
  EXPECT_EQ(s.CustomNames.size(), static_cast<std::size_t>(MaxNameCount));
}

// ---------------------------------------------------------------------------------------
// The binary values.

std::vector<std::uint8_t> Le16(std::initializer_list<int> values) {
  // Builds the expected bytes by hand, low byte first, so the layout is checked without the
  // encoder. Negative numbers come out in two's complement: -2 gives FE FF.
  std::vector<std::uint8_t> out;
  for (const int v : values) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  return out;
}

TEST(SettingsBinary, GameOptionsLayout) {
  // Records not set below keep the defaults of their type, which is what the check of record 1 at
  // byte 10 expects.
  TGameOptions options{};
  options[0] = {1, 2, 3, 4, 1};
  options[3] = {-2, 300, 600, 800, 1};
  options[200] = {-32768, 32767, 1, 2, 0};
  // Record n starts at byte 10 * n: record 3 at 30, and record 200, the last, at 2000. That record
  // also holds both limits of a signed 16-bit number.
  const auto bytes = EncodeGameOptions(options);
  ASSERT_EQ(bytes.size(), 2010u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10), Le16({1, 2, 3, 4, 1}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.begin() + 20), Le16({8, 10, 568, 779, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 30, bytes.begin() + 40), Le16({-2, 300, 600, 800, 1}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 2000, bytes.end()), Le16({-32768, 32767, 1, 2, 0}));
  EXPECT_EQ(DecodeGameOptions(bytes), options);
}

TEST(SettingsBinary, StatisticsLayout) {
  // A record is two unsigned 16-bit numbers, 4 bytes, and 201 of them make 804. Record 159 starts
  // at byte 636, where 65535 gives FF FF and 258, which is 0x0102, gives 02 01.
  TLegacyStatistics stats{};
  stats[0] = {1, 2};
  stats[159] = {65535, 258};
  const auto bytes = EncodeStatistics(stats);
  ASSERT_EQ(bytes.size(), 804u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{1, 0, 2, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 636, bytes.begin() + 640),
            (std::vector<std::uint8_t>{0xFF, 0xFF, 0x02, 0x01}));
  EXPECT_EQ(DecodeStatistics(bytes), stats);
}

TEST(SettingsBinary, ValuesOfTheWrongSizeAreIgnored) {
  TGameOptions stored{};
  stored[5] = {1, 1, 100, 100, 1};
  const auto good = EncodeGameOptions(stored);
  const auto stats = EncodeStatistics(TLegacyStatistics{});
  struct Case {
    std::size_t OptionsSize;
    std::size_t StatsSize;
  };
  // The sizes are nothing, one whole record, one byte short, one byte over, and twice the right
  // length. A value is taken whole or not at all: even a complete first record isn't used from a
  // value of the wrong size.
  for (const Case c : {Case{0, 0}, Case{10, 4}, Case{2009, 803}, Case{2011, 805}, Case{4020, 1608}}) {
    TMemorySettingsStore store;
    auto o = good;
    // Cuts the valid bytes or pads them with zeros, so the front part is always sound data and the
    // length alone is wrong.
    o.resize(c.OptionsSize, 0);
    auto st = stats;
    st.resize(c.StatsSize, 0);
    store.WriteBinary(RootSection, "Game_Options", o);
    store.WriteBinary(RootSection, "Statistics", st);
    const TSettings s = LoadFrom(store);
    EXPECT_EQ(s.GameOptions, TSettings::Defaults(32).GameOptions) << c.OptionsSize << " bytes";
    EXPECT_FALSE(s.Statistics.has_value()) << c.StatsSize << " bytes";
  }
  // The same bytes at their proper size are accepted, which shows that the size made the
  // difference above.
  TMemorySettingsStore store;
  store.WriteBinary(RootSection, "Game_Options", good);
  store.WriteBinary(RootSection, "Statistics", stats);
  const TSettings s = LoadFrom(store);
  EXPECT_EQ(s.GameOptions, stored);
  // All zeros is still a stored value, so the optional is filled here and not empty.
  EXPECT_EQ(s.Statistics, TLegacyStatistics{});
}

// Fields are judged one by one, and a bad one doesn't spoil its record. In record 0 the position
// -50, -60 stays, while 0, -1 and 5 become 568, 779 and 0. Record 1 shows that 1 is the smallest
// size kept.
TEST(SettingsBinary, ImpossibleRecordFieldsTakeTheirDefault) {
  TGameOptions stored{};
  stored[0] = {-50, -60, 0, -1, 5};   // off-screen is fine, no size is not, 5 is no switch
  stored[1] = {0, 0, 1, 1, -1};
  const auto s = DecodeGameOptions(EncodeGameOptions(stored));
  ASSERT_TRUE(s);
  EXPECT_EQ((*s)[0], (TGameOption{-50, -60, 568, 779, 0}));
  EXPECT_EQ((*s)[1], (TGameOption{0, 0, 1, 1, 0}));
}

// ---------------------------------------------------------------------------------------
// Save then Load.

TSettings Unusual() {
  // Each field set here differs from its default, so one that Save or Load forgets would show up
  // in the round trip. Give a new setting an unusual value here too.
  TSettings s;
  s.Game = 108;
  s.Group = 12;
  s.PName = "Zoë";
  s.PCountry = "Köln, Deutschland";
  s.PEmail = "zoe@example.org";
  s.Back = 100;
  s.Warnings = false;
  s.UndoOption = 0;
  s.BoardColor = 0x123456;
  s.Pattern_Type = 2;
  s.Fade = false;
  s.Direction = 1;
  s.Pattern_Name = "Wood";
  s.Pattern_File = "/home/zoe/felt.jpg";
  s.CustBackFile = "/home/zoe/back.bmp";
  s.Play_Sound = false;
  s.Tray = true;
  s.ShowStuckMessage = false;
  s.Show_Empty = true;
  s.StatState = 1;
  s.Save_On_Exit = true;
  s.Minimize_On_ESC = true;
  s.Confirm_On_Exit = true;
  s.Saved_Solitaire = "kept";
  s.StatusBar = false;
  // The counts must match the lengths of the lists below. Load returns exactly as many names as
  // the count says, so a mismatch would make the reloaded settings differ.
  s.Players = 2;
  s.Active_Player = 1;
  s.PlayerNames = {"Zoë", "Default"};
  s.Customs = 3;
  s.CustomNames = {"Favorites", "Recently Played Games", "Mine"};
  s.GameOptions[108] = {20, 30, 700, 900, 1};
  // Fills the optional before the next line reaches into it. The other records stay zero.
  s.Statistics = TLegacyStatistics{};
  (*s.Statistics)[108] = {7, 3};
  return s;
}

TEST(SettingsRoundTrip, SaveThenLoadGivesTheSameSettings) {
  for (const TSettings& original : {TSettings::Defaults(32), TSettings::Defaults(8), Unusual()}) {
    TMemorySettingsStore store;
    ASSERT_TRUE(original.Save(store));
    TSettings expected = original;
    // Save writes its own version, not the one in the object, so this field alone is expected to
    // change.
    expected.Version = "2.6";
    // Loading at 8 bits is deliberate. The first settings were made for 32 bits, so if their
    // pattern or fade were not saved, the 8-bit defaults would take their place and the comparison
    // would fail.
    EXPECT_EQ(LoadFrom(store, 8), expected);
  }
}

TEST(SettingsRoundTrip, VersionIsAlwaysWrittenAsTheCurrentOne) {
  TMemorySettingsStore store;
  store.WriteString("Cards", "Version", "0.9 beta");
  // Loading keeps the old text, so the program can still see which version wrote the store. Only
  // saving replaces it.
  const TSettings s = LoadFrom(store);
  EXPECT_EQ(s.Version, "0.9 beta");
  s.Save(store);
  EXPECT_EQ(store.ReadString("Cards", "Version"), "2.6");
}

TEST(SettingsRoundTrip, AbsentStatisticsLeaveTheStoredValue) {
  TMemorySettingsStore store;
  // The first record is 1, 1 and the rest are zero, so the value can't be confused with empty
  // statistics.
  const auto old = EncodeStatistics(TLegacyStatistics{{{1, 1}}});
  store.WriteBinary(RootSection, "Statistics", old);
  // Statistics is left empty here, and Save then skips that value: it neither deletes it nor
  // writes zeros over it.
  TSettings s;
  s.Save(store);
  EXPECT_EQ(store.ReadBinary(RootSection, "Statistics"), old);
}

TEST(SettingsRoundTrip, SaveReportsAStoreThatCannotBeWritten) {
  TMemorySettingsStore store;
  // Makes the flush fail. Save must pass that on as false, so the caller can tell that the
  // settings were not kept.
  store.FailFlush = true;
  EXPECT_FALSE(Unusual().Save(store));
}

}  // namespace
}  // namespace Appearance
