/*
 * Exercises the player list through its whole life: loading names from the settings and statistics
 * blocks from a file, recording game ends, editing in the dialog, then merging and saving at exit.
 * Names and blocks live in two places and are joined by position alone, so many tests fill blocks
 * with a mark per player and check that the mark stays with its name after a load, sort, rename or
 * merge. Tests that touch the disk work in a fresh temporary directory. Exits of several program
 * copies are played one after another over one shared settings object and one file, in the order
 * merge, store settings, save file.
 */
#include "records/Players.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "support/DataFiles.h"

namespace Records {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A block whose every record of a real game says which player it belongs to (the records
// above the catalogue stay zero, as every block the program writes has them).
TStatBlock Marked(int player) {
  TStatBlock b;
  // Marked(0) would not be a zero block, because Lost holds the game's index whatever the player.
  // That is why the tests treat mark 0 apart and compare with TStatBlock{} instead.
  for (std::size_t i = 0; i < static_cast<std::size_t>(PlayableGames); ++i) {
    b.Records[i].Won = static_cast<std::uint16_t>(player);
    // Storing the index makes the records differ within one block, so a record that lands at the
    // wrong place shows up in a comparison.
    b.Records[i].Lost = static_cast<std::uint16_t>(i);
    b.Records[i].TotalScore = player * 1000;
    b.Records[i].BestTime = player / 100.0;
    b.Records[i].Reserved[0] = static_cast<std::uint8_t>(player);
  }
  return b;
}

// Gives the bytes of a file whose blocks stand in the order of the arguments: Blocks({3, 1}) is
// the encoding of Marked(3) followed by that of Marked(1), with nothing before, between or after
// them.
Bytes Blocks(std::initializer_list<int> players) {
  Bytes out;
  for (const int p : players) {
    const Bytes b = Marked(p).Encode();
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

// The left side is taken by value and extended, so the caller's bytes stay as they were. It joins
// pieces such as a good block and a stretch of text.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Appearance::TSettings WithPlayers(std::vector<std::string> names, int active = 0) {
  Appearance::TSettings s;
  // The count has to be read before the next line moves the vector away; afterwards its size could
  // no longer be relied on and Players might not match the names.
  s.Players = static_cast<int>(names.size());
  s.PlayerNames = std::move(names);
  s.Active_Player = active;
  return s;
}

class TempDir : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X characters, so this must be a writable array and
    // not a pointer to a string literal.
    char pattern[] = "/tmp/kardenza-players-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    Dir = pattern;
    File = Dir / std::string(PlayersFileName);
  }
  void TearDown() override {
    std::error_code ec;
    // Removing entries needs write and search permission on the directory, so these are restored
    // first. The error code forms keep a failed clean-up from throwing out of the teardown.
    fs::permissions(Dir, fs::perms::owner_all, ec);
    fs::remove_all(Dir, ec);
  }
  void Write(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A file that cannot be opened gives nullopt, while an empty one gives an empty vector, so a
  // comparison with expected bytes also fails when the file is missing.
  static std::optional<Bytes> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir)) names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to allow comparison with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path Dir, File;
};

// --- Start-up ------------------------------------------------------------------------

using LoadPlayers = TempDir;

// There are no stored names and no file here. The load returns 0, the number of blocks read whole,
// and yet the list is not empty: one player is there to take the first game's result.
TEST_F(LoadPlayers, FirstStartGivesOneActiveDefaultPlayerWithZeroStatistics) {
  TPlayerList list;
  EXPECT_EQ(list.LoadFile(Appearance::TSettings{}, File), 0);
  ASSERT_EQ(list.PlayerCount(), 1);
  EXPECT_EQ(list.Name(0), "Default");
  EXPECT_EQ(list.ActivePlayer(), 0);
  EXPECT_EQ(list.ActiveBlock(), TStatBlock{});
}

TEST_F(LoadPlayers, AnOlderVersionsCountsBecomeTheDefaultPlayersAndTheFileIsNotRead) {
  Appearance::TSettings s;
  Appearance::TLegacyStatistics legacy{};
  // The first number of a pair is the losses: {65535, 1} for game 159 comes back below as Lost
  // 65535. The old counts hold no times, so BestTime stays 0.
  legacy[0] = {3, 4};
  legacy[159] = {65535, 1};
  legacy[200] = {7, 8};
  s.Statistics = legacy;
  s.Active_Player = 5;
  // Two good blocks marked 9 are put in place as a trap: had the file been read, the active block
  // would carry that mark instead of the old counts.
  Write(File, Blocks({9, 9}));
  TPlayerList list;
  list.LoadFile(s, File);
  ASSERT_EQ(list.PlayerCount(), 1);
  EXPECT_EQ(list.Name(0), "Default");
  EXPECT_EQ(list.ActivePlayer(), 0);
  EXPECT_EQ(list.ActiveBlock(), BlockFromLegacy(legacy));
  EXPECT_EQ(list.ActiveBlock().Records[159].Lost, 65535);
  EXPECT_EQ(list.ActiveBlock().Records[159].BestTime, 0.0);
}

struct TFileCase {
  const char* Name;
  int Players;
  std::optional<Bytes> File;       // nothing: no file
  std::vector<int> ExpectBlocks;   // the mark of each player's block, 0 for zero statistics
};

class LoadPlayersFile : public TempDir, public testing::WithParamInterface<TFileCase> {};

// Names come from the settings and blocks from the file, paired by position. A player whose block
// is missing or incomplete keeps the name and starts with zero statistics.
TEST_P(LoadPlayersFile, EveryBlockReadWholeIsKeptTheRestStartAtZero) {
  const TFileCase& c = GetParam();
  if (c.File) Write(File, *c.File);
  std::vector<std::string> names;
  for (int k = 1; k <= c.Players; ++k) names.push_back("P" + std::to_string(k));
  TPlayerList list;
  int wholeBlocks = 0;
  // A non-zero mark stands for a block read whole, so counting them gives the expected return
  // value. ThreePlayersTwoBlocks has {1, 2, 0} and therefore expects 2.
  for (const int mark : c.ExpectBlocks) wholeBlocks += mark != 0;
  EXPECT_EQ(list.LoadFile(WithPlayers(names), File), wholeBlocks);
  ASSERT_EQ(list.PlayerCount(), c.Players);
  for (int k = 0; k < c.Players; ++k) {
    EXPECT_EQ(list.Name(k), names[static_cast<std::size_t>(k)]);
    const int mark = c.ExpectBlocks[static_cast<std::size_t>(k)];
    EXPECT_EQ(list.Block(k), mark ? Marked(mark) : TStatBlock{}) << "player " << k;
  }
}

// Meant for sizes up to that of the input; a larger one would pad the bytes with zeros rather than
// cut them.
Bytes Cut(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

// The sizes sit around the block borders. HalfABlock holds one and a half blocks for two players,
// so the first keeps mark 1 and the second starts at zero; OneByteShort shows that a single
// missing byte costs the last block in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadPlayersFile,
    testing::Values(TFileCase{"NoFile", 2, std::nullopt, {0, 0}},
                    TFileCase{"EmptyFile", 2, Bytes{}, {0, 0}},
                    TFileCase{"Exact", 3, Blocks({1, 2, 3}), {1, 2, 3}},
                    TFileCase{"ThreePlayersTwoBlocks", 3, Blocks({1, 2}), {1, 2, 0}},
                    TFileCase{"HalfABlock", 2, Cut(Blocks({1, 2}), StatBlockSize + StatBlockSize / 2), {1, 0}},
                    TFileCase{"OneByteShort", 2, Cut(Blocks({1, 2}), 2 * StatBlockSize - 1), {1, 0}},
                    TFileCase{"ExtraBlocksAreNotTaken", 1, Blocks({1, 2, 3}), {1}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LoadPlayers, MissingNamesAreDefaultAndNamesAreTakenUnchecked) {
  Appearance::TSettings s = WithPlayers({"Default", "default"});
  // The count is raised past the two names given, and it is the count that decides the length: the
  // third player appears as \"Default\" although that name is already there twice, ignoring case.
  s.Players = 3;  // "U3" missing
  TPlayerList list;
  list.LoadFile(s, File);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"Default", "default", "Default"}));
}

TEST_F(LoadPlayers, ActivePlayerIsKeptInsideTheListAndFallsToTheFirstOutside) {
  // With three players the valid indexes are 0 to 2. The stored 3 is the first one past the end
  // and gives 0, not the nearest valid index 2; so does a negative one.
  for (const auto& [stored, expect] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {3, 0}, {-1, 0}, {1000, 0}}) {
    TPlayerList list;
    list.Load(WithPlayers({"A", "B", "C"}, stored), {});
    EXPECT_EQ(list.ActivePlayer(), expect) << stored;
  }
}

// The path exists but holds no bytes to read. The load still has to finish with a usable list,
// returning 0 and leaving the player at zero.
TEST_F(LoadPlayers, ADirectoryInPlaceOfTheFileReadsAsNoFile) {
  fs::create_directory(File);
  TPlayerList list;
  EXPECT_EQ(list.LoadFile(WithPlayers({"A"}), File), 0);
  EXPECT_EQ(list.Block(0), TStatBlock{});
}

// --- Exit ----------------------------------------------------------------------------

using SavePlayers = TempDir;

// The settings carry counts for just the active player, here Bob with mark 2; the full blocks of
// both players go to the file.
TEST_F(SavePlayers, SettingsGetCountActiveNamesAndTheActivePlayersCounts) {
  TPlayerList list;
  list.Load(WithPlayers({"Ann", "Bob"}, 1), Blocks({1, 2}));
  Appearance::TSettings s;
  list.StoreSettings(s);
  EXPECT_EQ(s.Players, 2);
  EXPECT_EQ(s.Active_Player, 1);
  EXPECT_EQ(s.PlayerNames, (std::vector<std::string>{"Ann", "Bob"}));
  ASSERT_TRUE(s.Statistics);
  EXPECT_EQ(*s.Statistics, LegacyStatistics(Marked(2)));

  // ... and they reach the store under their keys.
  Platform::TMemorySettingsStore store;
  ASSERT_TRUE(s.Save(store));
  // The name keys count from one while the stored active index counts from zero, so Bob is U2 and
  // at the same time active player 1.
  EXPECT_EQ(store.ReadString("Players", "U2"), "Bob");
  EXPECT_EQ(store.ReadString("Players", "Active_Player"), "1");
  const auto legacy = store.ReadBinary("", "Statistics");
  ASSERT_TRUE(legacy);
  // 804 bytes are 201 entries of two 16-bit counts, losses before wins. The wins of game 0
  // therefore start at byte 2, and Bob's mark makes its low byte 2.
  EXPECT_EQ(legacy->size(), 804u);
  EXPECT_EQ((*legacy)[2], 2);  // won of game 0, low byte
}

// The marks 3, 1, 2 are out of order on purpose: saving must keep the order of the list and not
// sort, or the blocks would no longer line up with the names in the settings.
TEST_F(SavePlayers, FileIsEveryBlockInListOrderAndReadsBackTheSame) {
  TPlayerList list;
  list.Load(WithPlayers({"Ann", "Bob", "Cy"}, 2), Blocks({3, 1, 2}));
  ASSERT_TRUE(list.SaveFile(File));
  EXPECT_EQ(Read(File), Blocks({3, 1, 2}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"players.dat"});  // no temporary left

  Appearance::TSettings s;
  list.StoreSettings(s);
  // Neither half is enough to restore the list: the settings give names and active player, the
  // file gives the blocks, so both outputs of the same list are fed back.
  TPlayerList again;
  again.LoadFile(s, File);
  EXPECT_EQ(again.Names(), list.Names());
  EXPECT_EQ(again.ActivePlayer(), 2);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(again.Block(k), list.Block(k));
}

// The file starts with two blocks for three players. The save writes the third as well, so the
// result has three full blocks and the first two keep their bytes.
TEST_F(SavePlayers, AShortFileIsRewrittenWhole) {
  Write(File, Blocks({1, 2}));
  TPlayerList list;
  list.LoadFile(WithPlayers({"A", "B", "C"}), File);
  // Block returns a reference into the list, so the loss recorded here is part of what SaveFile
  // writes.
  list.Block(2).Records[5].RecordLoss(10);
  ASSERT_TRUE(list.SaveFile(File));
  const auto bytes = Read(File);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 3 * StatBlockSize);
  EXPECT_EQ(Cut(*bytes, 2 * StatBlockSize), Blocks({1, 2}));
  TStatBlock third;
  third.Records[5].RecordLoss(10);
  EXPECT_EQ(TStatBlock::Decode(std::span(*bytes).subspan(2 * StatBlockSize)), third);
}

TEST_F(SavePlayers, AFailedWriteLeavesTheOldFileAsItWasAndSaysWhy) {
  Write(File, Blocks({1}));
  TPlayerList list;
  list.LoadFile(WithPlayers({"A"}), File);
  list.ActiveBlock().Records[0].RecordLoss(5);
  Platform::TDataReport report;
  {
    // The disk counts as full for as long as this object lives. The braces end it before the later
    // save, which has to succeed.
    const Fakes::TFullDisk full;
    EXPECT_FALSE(list.SaveFile(File, &report));
  }
  // The old bytes must survive the failed write, so a save may not truncate the file before the
  // new content is complete.
  EXPECT_EQ(Read(File), Blocks({1}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"players.dat"});  // no temporary left behind
  ASSERT_EQ(report.size(), 1u);
  EXPECT_TRUE(report[0].Failed);
  EXPECT_NE(report[0].Text.find(File.string()), std::string::npos) << report[0].Text;
  // The next save still has the loss to write.
  ASSERT_TRUE(list.SaveFile(File));
  // Marked(1) gives game 0 a Lost of 0, its index, so the one loss recorded above makes exactly 1.
  EXPECT_EQ(TStatBlock::Decode(*Read(File))->Records[0].Lost, 1);
}

// The report argument is left out here: a caller that wants no message still learns of the failure
// from the return value.
TEST_F(SavePlayers, AMissingFolderFailsQuietly) {
  TPlayerList list;
  EXPECT_FALSE(list.SaveFile(Dir / "nowhere" / "players.dat"));
}

// Whatever the list cannot take whole is kept aside at start-up, under a name that says
// so and that the message gives, before an exit can write over it.
struct TKeepCase {
  const char* Name;
  int Players;   // in the settings
  Bytes Old;     // the file at start-up
  bool KeptAside;
  // Settings with 0 players still yield one default player, so the list has one entry in those
  // cases and not none.
  std::vector<int> Blocks;  // what each player starts with (the marks; 0 for zero statistics)
};

// Repeats the line until exactly the wanted size is reached. Text as long as a block passes a
// check of the length, so turning it down takes a look at the decoded values.
Bytes Text(std::size_t size) {
  Bytes b;
  const std::string line = "Player statistics exported as text, one line per game.\n";
  while (b.size() < size) b.push_back(static_cast<std::uint8_t>(line[b.size() % line.size()]));
  return b;
}

class KeepDamagedPlayers : public TempDir, public testing::WithParamInterface<TKeepCase> {};

// Runs a damaged or surplus file through start-up, save and a second start. The save replaces the
// file, so the bytes the list did not take must already be in the kept file by then.
TEST_P(KeepDamagedPlayers, AFileNotReadWholeIsKeptAsideAndNamedBeforeTheRewrite) {
  const TKeepCase& c = GetParam();
  Write(File, c.Old);
  std::vector<std::string> names;
  for (int k = 0; k < c.Players; ++k) names.push_back("P" + std::to_string(k));
  TPlayerList list;
  Platform::TDataReport report;
  list.LoadFile(WithPlayers(names), File, &report);
  for (std::size_t k = 0; k < c.Blocks.size(); ++k)
    EXPECT_EQ(list.Block(static_cast<int>(k)), c.Blocks[k] ? Marked(c.Blocks[k]) : TStatBlock{}) << k;
  const auto kept = Fakes::KeptFiles(File);
  if (c.KeptAside) {
    ASSERT_EQ(kept.size(), 1u);
    // The whole old file is kept, byte for byte, including blocks that were read without trouble,
    // and not just the part that was left over.
    EXPECT_EQ(Read(kept[0]), c.Old);
    ASSERT_EQ(report.size(), 1u);
    // Keeping the file aside is news for the user, not a failure, so the entry names the kept file
    // but is not marked as failed.
    EXPECT_FALSE(report[0].Failed);
    EXPECT_NE(report[0].Text.find(kept[0].string()), std::string::npos) << report[0].Text;
  } else {
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(report.empty());
  }
  ASSERT_TRUE(list.SaveFile(File));
  EXPECT_EQ(Read(File)->size(), static_cast<std::size_t>(list.PlayerCount()) * StatBlockSize);
  // What was written reads whole: the next start keeps nothing more aside.
  Appearance::TSettings s;
  list.StoreSettings(s);
  TPlayerList again;
  report.clear();
  again.LoadFile(s, File, &report);
  EXPECT_TRUE(report.empty());
  // The second start must not add a kept file, so the count stays at what the first start left:
  // one or none.
  EXPECT_EQ(Fakes::KeptFiles(File).size(), kept.size());
}

// A surplus counts as well as damage: FewerPlayersThanBlocks reads two blocks and would lose the
// third at the next save. In SettingsLost the default player does not take over block 1, since
// nothing says whose it is. An empty file has nothing to lose and is not kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepDamagedPlayers,
    testing::Values(TKeepCase{"SettingsLost", 0, Blocks({1, 2, 3}), true, {0}},
                    TKeepCase{"FewerPlayersThanBlocks", 2, Blocks({1, 2, 3}), true, {1, 2}},
                    TKeepCase{"TrailingBytes", 1, Cut(Blocks({1, 2}), StatBlockSize + 1), true, {1}},
                    TKeepCase{"CutShort", 3, Cut(Blocks({1, 2}), StatBlockSize + 100), true, {1, 0, 0}},
                    TKeepCase{"Text", 1, Text(StatBlockSize), true, {0}},
                    TKeepCase{"TextAfterABlock", 2, Blocks({4}) + Text(StatBlockSize), true, {4, 0}},
                    TKeepCase{"EveryBlockRead", 3, Blocks({1, 2, 3}), false, {1, 2, 3}},
                    TKeepCase{"FirstStartEmptyFile", 0, Bytes{}, false, {0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SavePlayers, AnEarlierKeptFileIsNeverReplaced) {
  Write(File, Cut(Blocks({7}), 100));
  TPlayerList first;
  first.LoadFile(WithPlayers({"A"}), File);
  // The first start moved the damaged file away, so this writes a new one under the same name. The
  // second start then has to find a free name for it, and its report must give that second name.
  Write(File, Cut(Blocks({8}), 200));
  TPlayerList second;
  Platform::TDataReport report;
  second.LoadFile(WithPlayers({"A"}), File, &report);
  const auto kept = Fakes::KeptFiles(File);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(Read(kept[0]), Cut(Blocks({7}), 100));
  EXPECT_EQ(Read(kept[1]), Cut(Blocks({8}), 200));
  ASSERT_EQ(report.size(), 1u);
  EXPECT_NE(report[0].Text.find(kept[1].string()), std::string::npos);
}

TEST(PlausibleBlock, TimesThatAreNoDurationsAndRecordsOfNoGameAreDamage) {
  // Applies one change to an otherwise good block, so a false result can come from that change
  // alone.
  const auto with = [](auto change) {
    TStatBlock b = Marked(3);
    change(b);
    return PlausibleBlock(b);
  };
  EXPECT_TRUE(with([](TStatBlock&) {}));
  EXPECT_TRUE(with([](TStatBlock& b) { b.Records[5].BestTime = -0.01; }));  // a clock set back
  EXPECT_TRUE(with([](TStatBlock& b) { b.Records[170].Reserved[3] = 9; }));  // kept as read
  EXPECT_FALSE(with([](TStatBlock& b) { b.Records[5].BestTime = std::nan(""); }));
  EXPECT_FALSE(with([](TStatBlock& b) { b.Records[5].BestTime = 1e300; }));
  // Records 160 and 200 belong to no game. A count or a score there condemns the block, whereas
  // the stray reserved byte in record 170 above does not.
  EXPECT_FALSE(with([](TStatBlock& b) { b.Records[160].Won = 1; }));
  EXPECT_FALSE(with([](TStatBlock& b) { b.Records[200].TotalScore = -5; }));
}

// --- Two writers -----------------------------------------------------------------------

// What another copy of the program does meanwhile: it reads the settings and the file as
// they are, records, and writes both back.
struct TOtherCopy {
  // References, so that the copies in a test share one settings object and one path: what one exit
  // writes is what the next exit merges with.
  Appearance::TSettings& Settings;
  const fs::path& File;
  // The merge must come first, as the other two steps write what the list holds after it; without
  // it the last copy to exit would overwrite the games of the one before. A failed assertion here
  // ends this function only, and the calling test goes on.
  void Exit(TPlayerList& list) {
    list.MergeFile(Settings, File);
    list.StoreSettings(Settings);
    ASSERT_TRUE(list.SaveFile(File));
  }
};

using MergePlayers = TempDir;

TEST_F(MergePlayers, TwoCopiesThatPlayedAtOnceKeepEveryGame) {
  Appearance::TSettings settings = WithPlayers({"Ann", "Bob"}, 1);
  Write(File, Blocks({1, 2}));
  TPlayerList a, b;
  a.LoadFile(settings, File);
  b.LoadFile(settings, File);
  // Both copies add to Bob's game 108, which starts at 2 wins, 108 losses and a score of 2000. One
  // win and two losses later it must be 3, 110 and 2000 + 50 + 100 - 20 = 2130.
  a.RecordLoss(108, 50);
  a.RecordWin(108, 100, 0.02);
  b.RecordLoss(108, -20);
  b.RecordWin(32, 30, 0.01);
  // From here on this copy records for Ann, so its exit brings changes to two players and a new
  // choice of active player.
  b.SetActivePlayer(0);
  b.RecordLoss(7, 0);
  TOtherCopy{settings, File}.Exit(a);
  TOtherCopy{settings, File}.Exit(b);

  TPlayerList now;
  now.LoadFile(settings, File);
  const TStatRecord bob108 = now.Block(1).Records[108];
  EXPECT_EQ(bob108.Won, Marked(2).Records[108].Won + 1);
  EXPECT_EQ(bob108.Lost, Marked(2).Records[108].Lost + 2);
  EXPECT_EQ(bob108.TotalScore, Marked(2).Records[108].TotalScore + 50 + 100 - 20);
  EXPECT_EQ(now.Block(1).Records[32].Won, Marked(2).Records[32].Won + 1);
  EXPECT_EQ(now.Block(0).Records[7].Lost, Marked(1).Records[7].Lost + 1);
  // The active player is the one the last writer chose.
  EXPECT_EQ(settings.Active_Player, 0);
}

// Neither copy finds a list, so each makes its own default player. The second exit has to
// recognise the stored one as the same player: one player with 1 + 2 = 3 losses, not two players.
TEST_F(MergePlayers, TheFirstStartOfTwoCopiesAtOnceCountsBoth) {
  Appearance::TSettings settings;  // no player list yet, no file
  TPlayerList a, b;
  a.LoadFile(settings, File);
  b.LoadFile(settings, File);
  a.RecordLoss(108, 0);
  b.RecordLoss(108, 0);
  b.RecordLoss(108, 0);
  TOtherCopy{settings, File}.Exit(a);
  TOtherCopy{settings, File}.Exit(b);
  EXPECT_EQ(settings.Players, 1);
  TPlayerList now;
  now.LoadFile(settings, File);
  EXPECT_EQ(now.ActiveBlock().Records[108].Lost, 3);
  EXPECT_TRUE(Fakes::KeptFiles(File).empty());
}

TEST_F(MergePlayers, BestTimesAndClearsMergeAsEachCopyMeantThem) {
  // Base is what was read at start-up, Ours what this copy has now, and Theirs what stands in the
  // file by the time of the merge.
  struct TCase {
    const char* Name;
    double Base, Ours, Theirs, Merged;
  };
  // A time of 0 means no time, not the fastest one: in FirstWinOfBoth 0.3 and 0.2 give 0.2. In
  // WeClearedTheyWon our clear drops the old 0.5, but their 0.4 was made afterwards and stays.
  for (const TCase c : {TCase{"OnlyTheyWon", 0.5, 0.5, 0.2, 0.2}, TCase{"OnlyWeWon", 0.5, 0.3, 0.5, 0.3},
                        TCase{"BothFasterTheFasterStays", 0.5, 0.3, 0.4, 0.3},
                        TCase{"WeClearedTheyDidNothing", 0.5, 0, 0.5, 0},
                        TCase{"WeClearedTheyWon", 0.5, 0, 0.4, 0.4}, TCase{"FirstWinOfBoth", 0, 0.3, 0.2, 0.2}}) {
    TStatBlock base, ours, theirs;
    base.Records[9].BestTime = c.Base;
    ours.Records[9].BestTime = c.Ours;
    theirs.Records[9].BestTime = c.Theirs;
    EXPECT_DOUBLE_EQ(MergeBlock(base, ours, theirs).Records[9].BestTime, c.Merged) << c.Name;
  }
  // Counts: what each copy added (a clear takes away what it saw, not what came since).
  TStatBlock base, ours, theirs;
  // The merge adds our change to their value: we went from 5 to 0, which is -5, they hold 6, and 6
  // - 5 leaves the one win that came after the clear.
  base.Records[9].Won = 5;
  ours.Records[9].Clear();
  theirs.Records[9].Won = 6;
  EXPECT_EQ(MergeBlock(base, ours, theirs).Records[9].Won, 1);
  // The counts are 16 bits wide and so is the difference: from 65535 to 0 is one more loss, and
  // adding one to their 65535 wraps to 0 too.
  base.Records[9].Lost = 65535;
  ours.Records[9].Lost = 0;  // wrapped by one more loss
  theirs.Records[9].Lost = 65535;
  EXPECT_EQ(MergeBlock(base, ours, theirs).Records[9].Lost, 0);
}

// The copy with the old list exits first, so the file has a new loss under \"Bob\" while the
// window calls the same player \"Bobby\". Looking up the stored name in the edited list would miss
// him; the loss must follow him through the rename.
TEST_F(MergePlayers, TheListTheDialogEditedIsWrittenWithTheOtherCopysGamesInIt) {
  Appearance::TSettings settings = WithPlayers({"Ann", "Bob"}, 0);
  Write(File, Blocks({1, 2}));
  TPlayerList window, cli;
  window.LoadFile(settings, File);
  cli.LoadFile(settings, File);
  {
    TPlayerListEditor editor(window, 1);
    ASSERT_TRUE(editor.Rename("Bobby").Changed);
    ASSERT_TRUE(editor.Add("Cy").Changed);
    // Adding Cy selected the new row, and closing makes the selected player active, so Ann is
    // selected again before the editor closes.
    editor.Select(0);
    editor.Close();
  }
  cli.SetActivePlayer(1);
  cli.RecordLoss(108, 0);  // Bob, who is Bobby in the window by now
  TOtherCopy{settings, File}.Exit(cli);
  TOtherCopy{settings, File}.Exit(window);
  EXPECT_EQ(settings.PlayerNames, (std::vector<std::string>{"Ann", "Bobby", "Cy"}));
  TPlayerList now;
  now.LoadFile(settings, File);
  EXPECT_EQ(now.Block(1).Records[108].Lost, Marked(2).Records[108].Lost + 1);
  EXPECT_EQ(now.Block(2), TStatBlock{});
}

// The reverse order: the edited list is stored first. The second copy still holds the old two
// names and must take over the stored list, or Al would vanish again.
TEST_F(MergePlayers, ACopyThatDidNotEditTheListWritesTheListAnotherCopyEdited) {
  Appearance::TSettings settings = WithPlayers({"Ann", "Bob"}, 1);
  Write(File, Blocks({1, 2}));
  TPlayerList window, cli;
  window.LoadFile(settings, File);
  cli.LoadFile(settings, File);
  {
    TPlayerListEditor editor(window, 1);
    ASSERT_TRUE(editor.Add("Al").Changed);  // sorts before Ann
    editor.Close();                         // Al active
  }
  TOtherCopy{settings, File}.Exit(window);
  // Bob is at index 1 here but at index 2 in the stored list, because Al was sorted in at the
  // front. The loss has to land in block 2, giving 108 + 1 = 109, and Ann's block, now at index 1,
  // must stay untouched.
  cli.RecordLoss(108, 0);  // Bob, still active in this copy
  TOtherCopy{settings, File}.Exit(cli);
  EXPECT_EQ(settings.PlayerNames, (std::vector<std::string>{"Al", "Ann", "Bob"}));
  EXPECT_EQ(settings.Active_Player, 0);  // the window's choice stays
  TPlayerList now;
  now.LoadFile(settings, File);
  EXPECT_EQ(now.Block(2).Records[108].Lost, Marked(2).Records[108].Lost + 1);
  EXPECT_EQ(now.Block(1), Marked(1));
}

// Game 3 starts at 3 losses; the other copy makes it 4 in the file and this list adds its own for
// 5. A second merge that counted either change again would give 6 or more.
TEST_F(MergePlayers, AWriteThatFailedIsMergedOnceWhenTriedAgain) {
  Appearance::TSettings settings = WithPlayers({"Ann"});
  Write(File, Blocks({1}));
  TPlayerList list, other;
  list.LoadFile(settings, File);
  other.LoadFile(settings, File);
  other.RecordLoss(3, 0);
  TOtherCopy{settings, File}.Exit(other);
  list.RecordLoss(3, 0);
  list.MergeFile(settings, File);
  {
    const Fakes::TFullDisk full;
    ASSERT_FALSE(list.SaveFile(File));
  }
  list.MergeFile(settings, File);
  ASSERT_TRUE(list.SaveFile(File));
  EXPECT_EQ(TStatBlock::Decode(*Read(File))->Records[3].Lost, Marked(1).Records[3].Lost + 2);
}

TEST_F(MergePlayers, BlocksSavedFromADamagedFileSurviveTheSave) {
  Write(File, Cut(Blocks({1, 2}), StatBlockSize + 10));
  Appearance::TSettings settings = WithPlayers({"Ann", "Bob"});
  TPlayerList list;
  list.LoadFile(settings, File);
  // The damaged file is gone from its place, so the merge at exit finds nothing there. That must
  // not be taken as a clear of Ann's statistics: her block was read whole and has to come out
  // again with the new loss added.
  ASSERT_FALSE(fs::exists(File));  // kept aside
  list.RecordLoss(4, 0);
  TOtherCopy{settings, File}.Exit(list);
  TPlayerList now;
  now.LoadFile(settings, File);
  TStatBlock ann = Marked(1);
  ann.Records[4].RecordLoss(0);
  EXPECT_EQ(now.Block(0), ann);
  EXPECT_EQ(now.Block(1), TStatBlock{});
}

// --- A game's end --------------------------------------------------------------------

TEST(GameEnd, LossAndWinGoToTheActivePlayerOnly) {
  TPlayerList list;
  list.Load(WithPlayers({"A", "B"}, 1), {});
  list.RecordLoss(3, 50);
  // A loss without a score still counts as a loss but leaves the total alone, hence 50 + 200 = 250
  // below.
  list.RecordLoss(3, NoScore);
  const TWinSummary w = list.RecordWin(3, 200, 0.01);
  const TStatRecord& b = list.Block(1).Records[3];
  EXPECT_EQ(b.Lost, 2);
  EXPECT_EQ(b.Won, 1);
  EXPECT_EQ(b.TotalScore, 250);
  EXPECT_EQ(b.BestTime, 0.01);
  EXPECT_EQ(list.Block(0), TStatBlock{});
  EXPECT_EQ(w.Won, 1);
  EXPECT_EQ(w.Lost, 2);
  EXPECT_EQ(w.Total, 3);
  // One win in three games is 33.3 percent, given as a whole number.
  EXPECT_EQ(w.Ratio, 33);
}

TEST(GameEnd, GamesOutsideTheCatalogueChangeNothing) {
  TPlayerList list;
  // 160 and 200 have a record in the block but no game, so the check has to go by the number of
  // games and not by the size of the array.
  for (const int game : {-1, 160, 200, 201, 100000}) {
    list.RecordLoss(game, 5);
    list.RecordWin(game, 5, 0.1);
  }
  EXPECT_EQ(list.ActiveBlock(), TStatBlock{});
}

struct TWinSummaryCase {
  const char* Name;
  // Record of the game before the win: the active player (0) and one other player (1).
  std::uint16_t Won0, Lost0;
  double Best0;
  std::uint16_t Won1, Lost1;
  double Best1;
  double Duration;
  // Both best-of-all values are those from before the win, whereas ExpectRatio is the active
  // player's own ratio with the win counted in.
  double ExpectBestOfAll;
  int ExpectBestRatioOfAll, ExpectRatio;
  // Personal and BestTime exclude each other: a time that beats everybody is reported as the best
  // time alone, even though it also beats the player's own.
  bool Personal, BestTime, BestRatio;
};

class WinSummary : public testing::TestWithParam<TWinSummaryCase> {};

TEST_P(WinSummary, ComparesTheWinWithEveryPlayersRecordBeforeIt) {
  const TWinSummaryCase& c = GetParam();
  TPlayerList list;
  list.Load(WithPlayers({"Me", "You"}, 0), {});
  auto set = [&](int p, std::uint16_t won, std::uint16_t lost, double best) {
    TStatRecord& r = list.Block(p).Records[7];
    r.Won = won;
    r.Lost = lost;
    r.BestTime = best;
  };
  set(0, c.Won0, c.Lost0, c.Best0);
  set(1, c.Won1, c.Lost1, c.Best1);
  // The call updates the record and compares in one step. PreviousBestTime must still be the old
  // value, so it has to be taken before the new time is stored.
  const TWinSummary w = list.RecordWin(7, 0, c.Duration);
  EXPECT_EQ(w.PreviousBestTime, c.Best0);
  EXPECT_EQ(w.BestTimeOfAll, c.ExpectBestOfAll);
  EXPECT_EQ(w.BestRatioOfAll, c.ExpectBestRatioOfAll);
  EXPECT_EQ(w.Ratio, c.ExpectRatio);
  EXPECT_EQ(w.NewPersonalBest, c.Personal);
  EXPECT_EQ(w.NewBestTime, c.BestTime);
  EXPECT_EQ(w.NewBestRatio, c.BestRatio);
}

// A ratio must be beaten, not equalled, after rounding: in BestOfAll 2 of 2 gives 100 against an
// earlier 100, so BestRatio is false. In OwnBestOnly 2 of 3 rounds up to 67.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinSummary,
    testing::Values(
        // Nobody has won: the first win is the best time and the best ratio.
        TWinSummaryCase{"FirstWinOfAnyPlayer", 0, 0, 0, 0, 0, 0, 0.02, NoBestTimeOfAll, 0, 100, false, true, true},
        // Faster than my own best but slower than the other's: only my best.
        TWinSummaryCase{"OwnBestOnly", 1, 1, 0.05, 1, 0, 0.01, 0.03, 0.01, 100, 67, true, false, false},
        // Faster than everybody: the best time, not also "your best time".
        TWinSummaryCase{"BestOfAll", 1, 0, 0.05, 1, 0, 0.04, 0.03, 0.04, 100, 100, false, true, false},
        // The other player's 1 of 8 (12.5) rounds to 12, mine 2 of 9 to 22.
        TWinSummaryCase{"RatioBeatsRoundedHalf", 1, 7, 0.05, 1, 7, 0.04, 0.06, 0.04, 12, 22, false, false, true},
        // 1 of 200 is 0.5, rounded to 0: my 1 of 201 (0.497) rounds to 0 as well, no record.
        TWinSummaryCase{"HalfRoundsToEvenZero", 0, 200, 0, 1, 199, 0.05, 0.06, 0.05, 0, 0, false, false, false},
        // A clock set back never makes a record time.
        TWinSummaryCase{"ClockSetBack", 1, 0, 0.05, 0, 0, 0, -0.01, 0.05, 100, 100, false, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Names ---------------------------------------------------------------------------

struct TTrimCase {
  const char* Typed;
  const char* Expect;
};

class TrimNameTest : public testing::TestWithParam<TTrimCase> {};

// The order of the steps matters: the ends are trimmed, then the text is cut to twenty characters,
// then its end is trimmed again. Blanks inside a name stay.
TEST_P(TrimNameTest, CutsBlanksAndControlsAtTheEndsAndKeepsTwentyCharacters) {
  EXPECT_EQ(TrimName(GetParam().Typed), GetParam().Expect);
}

// In the case with leading blanks, a to s are 19 letters and the blank after them is the twentieth
// character; the final trim leaves the 19. Cutting before trimming would have spent two places on
// the leading blanks. C1 controls take two bytes in UTF-8, so finding them means decoding
// characters, not testing bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimNameTest,
    testing::Values(TTrimCase{"Bob", "Bob"}, TTrimCase{"  Bob  ", "Bob"}, TTrimCase{"\t\r\nBob\x7f\x01", "Bob"},
                    TTrimCase{"Mary Ann", "Mary Ann"}, TTrimCase{"", ""}, TTrimCase{"   \t ", ""},
                    TTrimCase{"\xC2\x85Zo\xC3\xAB\xC2\x9F", "Zo\xC3\xAB"},  // C1 controls around "Zoë"
                    TTrimCase{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
                    // Twenty characters, not twenty bytes.
                    TTrimCase{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9xyz",
                              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
                    // A blank left at the end by the cut goes too.
                    TTrimCase{"  abcdefghijklmnopqrs tuv", "abcdefghijklmnopqrs"},
                    // Broken UTF-8 is kept byte for byte, never read past the end.
                    TTrimCase{"A\xC3", "A\xC3"}, TTrimCase{"\xE2\x82", "\xE2\x82"}));

struct TSameCase {
  const char* A;
  const char* B;
  bool Same;
};

class SameNameTest : public testing::TestWithParam<TSameCase> {};

// The comparison is made both ways round, since the result must not depend on which name comes
// first.
TEST_P(SameNameTest, IgnoresCaseOnly) {
  const TSameCase& c = GetParam();
  EXPECT_EQ(SameName(c.A, c.B), c.Same) << c.A << " / " << c.B;
  EXPECT_EQ(SameName(c.B, c.A), c.Same);
}

// \"Bob \" differs from \"Bob\": no trimming happens here, so typed text has to go through
// TrimName first. Letters outside ASCII must be folded as well, and an incomplete UTF-8 sequence
// simply has to match itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameNameTest,
    testing::Values(TSameCase{"bob", "BOB", true}, TSameCase{"Bob", "Bob", true}, TSameCase{"Bob", "Bob ", false},
                    TSameCase{"\xC3\x89mile", "\xC3\xA9MILE", true},                 // Émile, éMILE
                    TSameCase{"\xC3\x89mile", "Emile", false},                       // accents count
                    TSameCase{"\xC5\xA0imon", "\xC5\xA1IMON", true},                 // Šimon, šIMON
                    TSameCase{"\xC5\x81ukasz", "\xC5\x82UKASZ", true},               // Łukasz
                    TSameCase{"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\xB8\xD0\x92\xD0\x90\xD0\x9D", true},  // Иван
                    TSameCase{"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
                              "\xCF\x83\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91", true},  // Σοφία, σΟΦΊΑ
                    TSameCase{"A\xC3", "a\xC3", true}, TSameCase{"", "", true}));

TEST(NameOrder, AlphabeticalIgnoringCaseWithAccentsBesideTheirLetters) {
  std::vector<std::string> names = {"zoe", "Eve", "\xC3\x89mile", "bob", "anna", "Alice", "\xC3\x86sa", "Adam"};
  std::stable_sort(names.begin(), names.end(), NameBefore);
  EXPECT_EQ(names, (std::vector<std::string>{"Adam", "\xC3\x86sa", "Alice", "anna", "bob", "\xC3\x89mile", "Eve",
                                             "zoe"}));
}

TEST(NameOrder, IsAStrictOrderEvenForNamesEqualIgnoringCase) {
  const std::vector<std::string> names = {"default", "Default", "DEFAULT", "\xC3\xA9", "e", "E", "\xC3\x89"};
  for (const auto& a : names) {
    EXPECT_FALSE(NameBefore(a, a)) << a;
    for (const auto& b : names) {
      if (a != b) {
        // For two different names exactly one must come first. If neither did, a sort would treat
        // them as equal and their order would depend on how they stood before.
        EXPECT_NE(NameBefore(a, b), NameBefore(b, a)) << a << " / " << b;
      }
    }
  }
}

// --- The player list dialog's rules --------------------------------------------------

class Editor : public testing::Test {
 protected:
  // Ann, Bob and Cy with marked blocks, stored unsorted, Bob active.
  void SetUp() override { List.Load(WithPlayers({"Cy", "bob", "Ann"}, 1), Blocks({3, 2, 1})); }

  // Finds a block by name because indexes shift with each sort. With equal names the first one
  // wins, and an unknown name gives null, so tests dereference the result just for names they know
  // to be there.
  const TStatBlock* BlockOf(const std::string& name) {
    for (int i = 0; i < List.PlayerCount(); ++i)
      if (List.Name(i) == name) return &List.Block(i);
    return nullptr;
  }

  TPlayerList List;
};

TEST_F(Editor, OpeningSortsTheListAndSelectsTheChosenPlayersRow) {
  // The index refers to the list as it was before the constructor sorts it. Cy goes from 0 to row
  // 2, and the selection, the active player and the blocks have to move along.
  TPlayerListEditor e(List, 0);  // Cy, first in the unsorted list
  EXPECT_EQ(e.RowNames(), (std::vector<std::string>{"Ann", "bob", "Cy"}));
  EXPECT_EQ(e.Selected(), 2);
  EXPECT_EQ(List.ActiveName(), "bob");
  EXPECT_EQ(*BlockOf("Ann"), Marked(1));
  EXPECT_EQ(*BlockOf("Cy"), Marked(3));
}

// An index outside the list is accepted and leaves no selection, shown as -1. The actions that
// need a selected row then do nothing.
TEST_F(Editor, OpeningWithAPlayerOutsideTheListSelectsNothing) {
  TPlayerListEditor e(List, 7);
  EXPECT_EQ(e.Selected(), -1);
  EXPECT_FALSE(e.DeleteQuestion());
  EXPECT_FALSE(e.Rename("Zed").Changed);
}

TEST_F(Editor, AddTrimsSortsInAndSelectsTheNewPlayerWithZeroStatistics) {
  TPlayerListEditor e(List, 1);
  const auto outcome = e.Add("  Beth \t");
  EXPECT_TRUE(outcome.Changed);
  EXPECT_FALSE(outcome.Message);
  EXPECT_EQ(e.RowNames(), (std::vector<std::string>{"Ann", "Beth", "bob", "Cy"}));
  EXPECT_EQ(e.Selected(), 1);
  EXPECT_EQ(*BlockOf("Beth"), TStatBlock{});
  // The new row pushes bob from index 1 to 2, so the active index has to be moved with him or Beth
  // would become active without being chosen.
  EXPECT_EQ(List.ActiveName(), "bob");
  EXPECT_EQ(*BlockOf("bob"), Marked(2));
}

// A refusal shows in two ways: a taken name brings a message, while a blank one changes nothing
// and says nothing. In both cases the rows and the selection stay.
TEST_F(Editor, AddRefusesANameThatIsThereIgnoringCaseAndBlankNamesSilently) {
  TPlayerListEditor e(List, 1);
  const TPlayerMessage exists{"Player with this name already exists", "Information",
                              Platform::TMsgIcon::Information, Platform::TMsgButtons::Ok, false};
  for (const char* typed : {"Bob", " BOB ", "ann"}) {
    const auto outcome = e.Add(typed);
    EXPECT_FALSE(outcome.Changed) << typed;
    EXPECT_EQ(outcome.Message, exists) << typed;
  }
  for (const char* typed : {"", "   ", "\t"}) {
    const auto outcome = e.Add(typed);
    EXPECT_FALSE(outcome.Changed);
    EXPECT_FALSE(outcome.Message);
  }
  EXPECT_EQ(e.RowCount(), 3);
  EXPECT_EQ(e.Selected(), 1);
}

TEST_F(Editor, RenameMovesThePlayerWithItsBlockAndKeepsItActive) {
  TPlayerListEditor e(List, 1);  // bob, active
  // The address is kept and compared below, not the content: the rename moves bob from row 1 to
  // row 2, yet his block must stay the same object, so a pointer to it remains good.
  const TStatBlock* bobs = BlockOf("bob");
  EXPECT_TRUE(e.Rename(" Zed ").Changed);
  EXPECT_EQ(e.RowNames(), (std::vector<std::string>{"Ann", "Cy", "Zed"}));
  EXPECT_EQ(e.Selected(), 2);
  EXPECT_EQ(BlockOf("Zed"), bobs);
  EXPECT_EQ(List.ActiveName(), "Zed");
}

TEST_F(Editor, RenameToTheSameTextDoesNothingToOtherCapitalsOrAnotherNameIsRefused) {
  TPlayerListEditor e(List, 1);
  auto outcome = e.Rename("bob");
  EXPECT_FALSE(outcome.Changed);
  EXPECT_FALSE(outcome.Message);
  outcome = e.Rename("  bob ");
  EXPECT_FALSE(outcome.Message);
  // \"Bob\" differs from the selected player's own name in case alone, and it is refused as well:
  // the check for a taken name does not leave out the row being renamed.
  for (const char* typed : {"Bob", "CY"}) {
    outcome = e.Rename(typed);
    EXPECT_FALSE(outcome.Changed) << typed;
    ASSERT_TRUE(outcome.Message) << typed;
    EXPECT_EQ(outcome.Message->Text, "Player with this name already exists");
  }
  EXPECT_EQ(e.RowNames(), (std::vector<std::string>{"Ann", "bob", "Cy"}));
}

TEST_F(Editor, TheOnlyPlayerCanBeRenamed) {
  // A list that was never loaded already holds one player, which is what lets the editor open on
  // row 0.
  TPlayerList one;
  TPlayerListEditor e(one, 0);
  EXPECT_TRUE(e.Rename("Me").Changed);
  EXPECT_EQ(one.Names(), std::vector<std::string>{"Me"});
  EXPECT_EQ(one.ActivePlayer(), 0);
}

// The steps a caller goes through: ask for a refusal, then for the question, and then call Delete,
// which does not ask by itself. Deleting clears the selection, so a second call has nothing to
// work on.
TEST_F(Editor, DeleteAsksFirstThenRemovesTheRowAndItsBlock) {
  TPlayerListEditor e(List, 0);  // Cy
  EXPECT_FALSE(e.DeleteRefusal());
  const auto question = e.DeleteQuestion();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->Text, "Are you sure you want to delete player 'Cy' ?");
  EXPECT_EQ(question->Caption, "Delete player");
  EXPECT_EQ(question->Buttons, Platform::TMsgButtons::YesNo);
  EXPECT_TRUE(question->DefaultNo);
  EXPECT_TRUE(e.Delete());
  EXPECT_EQ(e.RowNames(), (std::vector<std::string>{"Ann", "bob"}));
  EXPECT_EQ(e.Selected(), -1);
  EXPECT_FALSE(e.Delete());  // nothing selected
  EXPECT_EQ(e.RowCount(), 2);
}

TEST_F(Editor, TheLastPlayerCannotBeDeleted) {
  TPlayerListEditor e(List, 0);
  // Each deletion clears the selection, so row 0 is selected anew before the next one. After two
  // of the three players are gone, Delete itself refuses, even if a caller skips DeleteRefusal.
  e.Select(0);
  EXPECT_TRUE(e.Delete());
  e.Select(0);
  EXPECT_TRUE(e.Delete());
  e.Select(0);
  const auto refusal = e.DeleteRefusal();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->Text, "You can not delete the last player");
  EXPECT_EQ(refusal->Caption, "Information");
  EXPECT_FALSE(e.Delete());
  EXPECT_EQ(e.RowCount(), 1);
}

TEST_F(Editor, ClosingMakesTheSelectedPlayerActiveOrTheFirstWithoutASelection) {
  {
    TPlayerListEditor e(List, 1);
    e.Select(2);
    e.Close();
    EXPECT_EQ(List.ActiveName(), "Cy");
  }
  {
    // The first editor left the list sorted, so index 0 is now Ann. Cy was active until here, but
    // closing without a selection takes the first row, bob, and does not keep the earlier choice.
    TPlayerListEditor e(List, 0);  // Ann
    ASSERT_TRUE(e.Delete());
    e.Close();
    EXPECT_EQ(List.ActivePlayer(), 0);
    EXPECT_EQ(List.ActiveName(), "bob");
    EXPECT_EQ(List.Names(), (std::vector<std::string>{"bob", "Cy"}));
  }
}

// The editor is still open and Close has not chosen a player yet. The active index must be valid
// in this gap too, because a game may end while the dialog is up.
TEST_F(Editor, DeletingTheActivePlayerLeavesAValidActivePlayerMeanwhile) {
  TPlayerListEditor e(List, 1);  // bob, active
  ASSERT_TRUE(e.Delete());
  EXPECT_GE(List.ActivePlayer(), 0);
  EXPECT_LT(List.ActivePlayer(), List.PlayerCount());
  List.RecordLoss(0, 1);  // the game end still finds a block
}

// Names from the settings are taken unchecked, so duplicates can be there and the editor has to
// live with them; it just refuses to make another. The second one must stay at row 1 with mark 2.
TEST_F(Editor, PlayersOfTheSameNameFromTheSettingsStayAndBlockTheName) {
  TPlayerList list;
  list.Load(WithPlayers({"Default", "Default"}, 1), Blocks({1, 2}));
  TPlayerListEditor e(list, 1);
  EXPECT_EQ(e.RowNames(), (std::vector<std::string>{"Default", "Default"}));
  EXPECT_EQ(e.Selected(), 1);
  EXPECT_EQ(list.Block(1), Marked(2));  // the sort keeps equal names in their order
  EXPECT_TRUE(e.Add("default").Message);
}

TEST_F(Editor, TheEditedListIsWhatTheNextExitWrites) {
  TPlayerListEditor e(List, 1);
  e.Add("Dee");
  e.Close();
  Appearance::TSettings s;
  List.StoreSettings(s);
  EXPECT_EQ(s.PlayerNames, (std::vector<std::string>{"Ann", "bob", "Cy", "Dee"}));
  // Add selects the new row and Close makes it active, so Dee at index 3 replaces bob as the
  // active player.
  EXPECT_EQ(s.Active_Player, 3);
  const Bytes dat = List.PlayersDat();
  // The fixture loaded the marks as 3, 2, 1; the editor sorted the players, so the blocks are
  // written as 1, 2, 3, followed by Dee's zero block.
  Bytes expect = Blocks({1, 2, 3});
  const Bytes zero = TStatBlock{}.Encode();
  expect.insert(expect.end(), zero.begin(), zero.end());
  EXPECT_EQ(dat, expect);
}

}  // namespace
}  // namespace Records
