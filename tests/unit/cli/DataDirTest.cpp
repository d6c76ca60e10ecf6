/*
 * Tests reading and writing the settings text on its own, then whole runs of the driver on a data
 * folder. The fixture writes a settings file with two players, and Play takes a driver through
 * Start, Deal, the actions and Close, where the results reach the disk. Stat and Log then read the
 * files afresh, so the tests see what was stored and not what a driver still holds in memory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/Driver.h"
#include "cli/IniSettings.h"
#include "cli/PlayersCommand.h"
#include "platform/Files.h"
#include "records/GameLog.h"
#include "support/DataFiles.h"

namespace {

// Splits the file at white space, one action to a word. A missing file gives an empty list and no
// error, which shows up later when the expected win does not come.
std::vector<std::string> KeptWin() {
  std::ifstream in(std::string(KARDENZA_TEST_DATA) + "/klondike-108-3.actions");
  std::vector<std::string> out;
  for (std::string a; in >> a;) out.push_back(a);
  return out;
}

// What the program's settings store writes, as the reader must take it.
TEST(IniSettings, ReadsTheStoresEscapesQuotesListsAndByteArrays) {
  // The C++ text doubles each backslash the file holds: the file itself has \x31 for one byte. The
  // list mixes line ends and puts a lone carriage return between sections, which must count as a
  // blank line.
  const std::string ini =
      "[General]\n"
      "Statistics=@ByteArray(\\0\\x31\\x7f\\xff\\x41z)\n"
      "Empty=@ByteArray()\n"
      "\n"
      "[Cards]\n"
      "; a comment\n"
      "Version=2.6\n"
      "PName=\"  padded  \"\n"
      "PCountry=\"Paris, France\"\n"
      "Pattern_File=/home/j\\xfcrgen/a\\\\b.jpg\n"
      "CustBackFile=@@at.png\n"
      "Unquoted=one, two ,three\n"
      "Tabbed=a\\tb\\n\n"
      "Key%20With%20Blanks=yes\n"
      "\r\n"
      "[Players]\r\n"
      "U1=J\xc3\xbcrgen\r\n"
      "U2=\"Bob \\\"B\\\"\"\r\n";
  Platform::TMemorySettingsStore store;
  Cli::ParseIniSettings(ini, store);
  // The byte 0x41 is written as an escape because a plain A right after \xff would look like one
  // more hex digit; the z cannot be mistaken for one.
  EXPECT_EQ(store.ReadBinary("", "Statistics"), (std::vector<std::uint8_t>{0, 0x31, 0x7f, 0xff, 0x41, 'z'}));
  // An empty array is a value that is present, unlike the missing value expected at the end of
  // this test.
  EXPECT_EQ(store.ReadBinary("", "Empty"), std::vector<std::uint8_t>{});
  EXPECT_EQ(store.ReadString("Cards", "Version"), "2.6");
  EXPECT_EQ(store.ReadString("Cards", "PName"), "  padded  ");
  EXPECT_EQ(store.ReadString("Cards", "PCountry"), "Paris, France");
  // The escape \xfc names the character ü, which the store returns as the two UTF-8 bytes c3 bc,
  // while U1 below has those bytes in the file already.
  EXPECT_EQ(store.ReadString("Cards", "Pattern_File"), "/home/j\xc3\xbcrgen/a\\b.jpg");
  EXPECT_EQ(store.ReadString("Cards", "CustBackFile"), "@at.png");
  // Commas outside quotes separate a list. Its parts lose the blanks around them and are joined
  // with a comma and one blank.
  EXPECT_EQ(store.ReadString("Cards", "Unquoted"), "one, two, three");
  EXPECT_EQ(store.ReadString("Cards", "Tabbed"), "a\tb\n");
  EXPECT_EQ(store.ReadString("Cards", "Key With Blanks"), "yes");
  EXPECT_EQ(store.ReadString("Players", "U1"), "J\xc3\xbcrgen");
  EXPECT_EQ(store.ReadString("Players", "U2"), "Bob \"B\"");
  // The value is there but is plain text, so asking for bytes gives nothing.
  EXPECT_FALSE(store.ReadBinary("Cards", "Version"));
}

// Writing back: only the values set change, in place or at the end of their section.
TEST(IniSettings, SettingValuesKeepsEveryOtherLineAsItWas) {
  // A new section gets a blank line before it, and a last line without an end gets one first. In
  // the byte array the digit 1 is written as \x31, since a plain 1 after \0 would be read as part
  // of that escape.
  const struct {
    const char* Name;
    std::string Before;
    std::vector<Cli::TIniValue> Values;
    std::string After;
  } cases[] = {
      {"ReplacedWhereItStands", "[Players]\nPlayers=1\nU1=Ann\n", {{"Players", "Players", "2"}},
       "[Players]\nPlayers=2\nU1=Ann\n"},
      {"AddedAtTheEndOfItsSection", "[Players]\nPlayers=1\n\n[Cards]\nGame=5\n", {{"Players", "U1", "Bob"}},
       "[Players]\nPlayers=1\nU1=Bob\n\n[Cards]\nGame=5\n"},
      {"ANewSectionAtTheEnd", "[Cards]\nGame=5", {{"Players", "U1", "a, b"}},
       "[Cards]\nGame=5\n\n[Players]\nU1=\"a, b\"\n"},
      {"RootValuesGoUnderGeneral", "; comment\n[Cards]\nGame=5\n", {{"", "Statistics", std::vector<std::uint8_t>{0, '1', 0x7F}}},
       "; comment\n[Cards]\nGame=5\n\n[General]\nStatistics=@ByteArray(\\0\\x31\\x7f)\n"},
      {"RootValuesBeforeTheFirstHeaderStayThere", "Statistics=@ByteArray()\n[Cards]\n",
       {{"", "Statistics", std::vector<std::uint8_t>{'A'}}}, "Statistics=@ByteArray(A)\n[Cards]\n"},
      {"WindowsLineEnds", "[Players]\r\nPlayers=1\r\n", {{"Players", "Players", "3"}, {"Players", "U1", "\"Zo\""}},
       "[Players]\r\nPlayers=3\r\nU1=\\\"Zo\\\"\r\n"},
      {"AnEscapedKeyIsTheSameKey", "[Players]\nU%31=Ann\n", {{"Players", "U1", "@home"}}, "[Players]\nU1=@@home\n"},
      {"AnEmptyFile", "", {{"Players", "Players", "1"}}, "[Players]\nPlayers=1\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cli::SetIniValues(c.Before, c.Values), c.After) << c.Name;
    // What was written reads back as the values.
    Platform::TMemorySettingsStore store;
    // Reads the expected text and not the result, so this checks the reader even when the writer's
    // output differs.
    Cli::ParseIniSettings(c.After, store);
    for (const Cli::TIniValue& v : c.Values) {
      if (std::holds_alternative<std::string>(v.Value))
        EXPECT_EQ(store.ReadString(v.Section, v.Name), std::get<std::string>(v.Value)) << c.Name;
      else
        EXPECT_EQ(store.ReadBinary(v.Section, v.Name), std::get<std::vector<std::uint8_t>>(v.Value)) << c.Name;
    }
  }
}

struct DataDir : ::testing::Test {
  std::filesystem::path Dir = std::filesystem::temp_directory_path() /
                              ("kardenza-cli-data-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::path Config = Dir / "Kardenza.ini";
  std::filesystem::path Data = Dir / "data";

  void SetUp() override {
    std::filesystem::create_directories(Dir);
    // Active_Player counts from 0 while the keys U1 and U2 count from 1, so the value 1 makes Bob
    // the active player.
    std::ofstream(Config) << "[Players]\nPlayers=2\nActive_Player=1\nU1=Ann\nU2=Bob\n";
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  Cli::TOptions Options() const {
    Cli::TOptions o;
    o.DataDir = Data.string();
    o.ConfigFile = Config.string();
    return o;
  }
  // One run of `play GAME NUMBER ACTIONS... --data-dir --config`.
  std::string Play(int game, std::int32_t number, const std::vector<std::string>& actions) {
    Cli::TDriver d(Options());
    std::string error;
    EXPECT_TRUE(d.Start(error)) << error;
    EXPECT_TRUE(d.Deal(game, number, error)) << error;
    for (const auto& a : actions) EXPECT_TRUE(d.Apply(a, error)) << error;
    // Taken before Close, which still counts a game in progress as a loss or completes a pending
    // win.
    const std::string table = d.TableJson();
    EXPECT_TRUE(d.Close(error)) << error;
    return table;
  }
  // No log file gives an empty list, the same as a log without records.
  std::vector<Records::TLogRecord> Log() const {
    const auto log = Records::ReadLogFile(Data / "kdzlog.dat");
    return log ? log->Records : std::vector<Records::TLogRecord>{};
  }
  // Starts its own driver to load the stored players and looks the player up by name, so the
  // position in the list does not matter. The record is returned by value because the driver ends
  // with the call.
  Records::TStatRecord Stat(const std::string& player, int game) {
    Cli::TDriver d(Options());
    std::string error;
    EXPECT_TRUE(d.Start(error)) << error;
    for (int p = 0; p < d.Main.Players.PlayerCount(); ++p)
      if (d.Main.Players.Name(p) == player) return d.Main.Players.Block(p).Records[static_cast<std::size_t>(game)];
    ADD_FAILURE() << "no player " << player;
    return {};
  }
};

TEST_F(DataDir, AWinIsCountedAndLoggedForTheActivePlayerAndKept) {
  const std::string table = Play(108, 3, KeptWin());
  EXPECT_NE(table.find("\"won\": true"), std::string::npos);
  const Records::TStatRecord bob = Stat("Bob", 108);
  EXPECT_EQ(bob.Won, 1);
  EXPECT_EQ(bob.Lost, 0);
  EXPECT_GT(bob.BestTime, 0);
  EXPECT_EQ(Stat("Ann", 108).Total(), 0);
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].IsWon());
  EXPECT_EQ(log[0].Game, 108);
  EXPECT_EQ(log[0].GameNumber, 3);
  EXPECT_EQ(log[0].Player, "Bob");
  // After a single game the total score is that game's score and the best time its duration, so
  // the log and the statistics must agree.
  EXPECT_EQ(log[0].Score, bob.TotalScore);
  EXPECT_DOUBLE_EQ(log[0].Duration, bob.BestTime);
  EXPECT_TRUE(std::filesystem::exists(Data / "LF.lpg"));

  // The next run starts from what this one left: a second win, a better best time or not.
  Play(108, 3, KeptWin());
  EXPECT_EQ(Stat("Bob", 108).Won, 2);
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(DataDir, AWinStillBeingAnnouncedAtTheEndIsCounted) {
  // Ticks up to the one that finds the game won: the win sequence is then still to run.
  auto actions = KeptWin();
  while (!actions.empty() && actions.back() == "settle") actions.pop_back();
  Cli::TDriver d(Options());
  std::string error;
  ASSERT_TRUE(d.Start(error));
  ASSERT_TRUE(d.Deal(108, 3, error));
  for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error));
  // The limit of 200 ticks turns a win that is never noticed into a failed check below and not an
  // endless loop.
  for (int i = 0; i < 200 && d.Main.WonCount == 0; ++i) ASSERT_TRUE(d.Apply("tick", error));
  ASSERT_TRUE(d.Main.InWinSequence());
  // Nothing is counted yet, so the win found afterwards must have been recorded by Close.
  EXPECT_EQ(d.Main.Players.ActiveBlock().Records[108].Won, 0);
  ASSERT_TRUE(d.Close(error)) << error;
  EXPECT_EQ(Stat("Bob", 108).Won, 1);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_TRUE(Log()[0].IsWon());
}

TEST_F(DataDir, AGameLeftInProgressIsALossAndAnUntouchedDealNothing) {
  // Dealing alone leaves no trace. The second run plays the same deal with one click, so the click
  // is all that turns it into a loss.
  Play(108, 7, {});
  EXPECT_FALSE(std::filesystem::exists(Data / "kdzlog.dat"));
  EXPECT_EQ(Stat("Bob", 108).Total(), 0);
  Play(108, 7, {"click:2"});
  const Records::TStatRecord bob = Stat("Bob", 108);
  EXPECT_EQ(bob.Lost, 1);
  EXPECT_EQ(bob.Won, 0);
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_FALSE(log[0].IsWon());
  EXPECT_EQ(log[0].GameNumber, 7);
}

TEST_F(DataDir, PlayersListsEveryPlayerWithAll201Records) {
  Play(108, 3, KeptWin());
  Cli::TDriver d(Options());
  std::string error;
  ASSERT_TRUE(d.Start(error));
  const std::string json = Cli::PlayersJson(d);
  EXPECT_NE(json.find("\"active_player\": 1"), std::string::npos);
  EXPECT_NE(json.find("\"name\": \"Ann\", \"active\": false"), std::string::npos) << json.substr(0, 300);
  EXPECT_NE(json.find("\"name\": \"Bob\", \"active\": true"), std::string::npos);
  std::size_t records = 0;
  // Going on from at + 1 finds the next entry; searching from at again would find the same one
  // forever.
  for (std::size_t at = json.find("\"game\": "); at != std::string::npos; at = json.find("\"game\": ", at + 1)) ++records;
  // Two players with the records 0 to 200 each make 402 entries.
  EXPECT_EQ(records, 2u * 201u);
  EXPECT_NE(json.find("\"game\": 108, \"name\": \"Klondike\", \"lost\": 0, \"won\": 1, \"total\": 1"),
            std::string::npos);
  // Record numbers run on past the games that have a name, and those are listed with null.
  EXPECT_NE(json.find("\"game\": 200, \"name\": null"), std::string::npos);
}

TEST_F(DataDir, AMissingSettingsFileIsRefused) {
  Cli::TOptions o = Options();
  o.ConfigFile = (Dir / "none.ini").string();
  Cli::TDriver d(o);
  std::string error;
  EXPECT_FALSE(d.Start(error));
  EXPECT_NE(error.find("none.ini"), std::string::npos);
}

TEST_F(DataDir, AFolderAnotherCopyHoldsIsWaitedForThenSaidAndNothingWritten) {
  std::filesystem::create_directories(Data);
  Cli::TOptions o = Options();
  // No waiting, so the test meets the held lock at once.
  o.LockWaitMs = 0;
  Cli::TDriver d(o);
  std::string error;
  ASSERT_TRUE(d.Start(error)) << error;
  ASSERT_TRUE(d.Deal(108, 7, error));
  ASSERT_TRUE(d.Apply("click:2", error));
  // Taken after the driver has started and played, so it is Close that finds the folder busy. It
  // also shows that a driver does not hold the lock while playing.
  const Fakes::TOtherLockHolder other(Data);
  ASSERT_TRUE(other.Held);
  EXPECT_FALSE(d.Close(error));
  EXPECT_NE(error.find("busy"), std::string::npos) << error;
  EXPECT_NE(error.find(Data.string()), std::string::npos) << error;
  // A refused Close must write nothing at all: statistics without the matching log record, or the
  // reverse, would disagree from then on.
  EXPECT_FALSE(std::filesystem::exists(Data / "players.dat"));
  EXPECT_FALSE(std::filesystem::exists(Data / "kdzlog.dat"));
  // A settings file that cannot be read becomes an empty text here, which fails the comparison
  // below.
  const auto bytes = Platform::ReadFileBytes(Config).value_or(std::vector<std::uint8_t>{});
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[Players]\nPlayers=2\nActive_Player=1\nU1=Ann\nU2=Bob\n");
}

TEST_F(DataDir, APlayWritesBackOnlyThePlayerListsValues) {
  std::ofstream(Config) << "; kept\n[Cards]\nGame=5\nBack=3\n\n[Players]\nPlayers=2\nActive_Player=1\nU1=Ann\nU2=Bob\n";
  Play(108, 7, {"click:2"});
  const auto bytes = Platform::ReadFileBytes(Config);
  ASSERT_TRUE(bytes);
  const std::string ini(bytes->begin(), bytes->end());
  // Start 0 makes this a test that the old text, comment and other sections included, still opens
  // the file unchanged.
  EXPECT_EQ(ini.rfind("; kept\n[Cards]\nGame=5\nBack=3\n\n[Players]\nPlayers=2\nActive_Player=1\nU1=Ann\nU2=Bob\n", 0),
            0u)
      << ini;
  // The statistics have no section of their own, so they land in a General section added after the
  // old text.
  EXPECT_NE(ini.find("[General]\nStatistics=@ByteArray("), std::string::npos) << ini;
  EXPECT_EQ(Stat("Bob", 108).Lost, 1);
}

TEST_F(DataDir, WithoutADataFolderNothingIsWritten) {
  // Run where a stray relative path would land.
  const auto cwd = std::filesystem::current_path();
  const auto empty = Dir / "cwd";
  std::filesystem::create_directories(empty);
  // The working folder belongs to the whole process, so it is put back before the test ends.
  std::filesystem::current_path(empty);
  {
    // The inner block ends the driver while the empty folder is still current, so a file written
    // as late as its destruction would be noticed too.
    Cli::TDriver d;
    std::string error;
    ASSERT_TRUE(d.Start(error));
    ASSERT_TRUE(d.Deal(108, 3, error));
    for (const auto& a : KeptWin()) ASSERT_TRUE(d.Apply(a, error));
    // The first newgame follows a win and the second gives up a started game, so both kinds of
    // result come up with nowhere to be stored.
    ASSERT_TRUE(d.Apply("newgame", error));
    ASSERT_TRUE(d.Apply("click:2", error));
    ASSERT_TRUE(d.Apply("newgame", error));
    EXPECT_TRUE(d.Close(error));
  }
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(std::filesystem::is_empty(empty));
}

}  // namespace
