/*
 * Checks the built-in game table, the lists a player keeps on top of it, and the custom.dat bytes
 * that store those lists. A TGameLists starts from the category codes in the table and appends one
 * character for a list a game joins, so membership can be read from Categories as well as asked
 * through InList or Members. Recent games show up both as an ordered vector and as membership in
 * list 2, and the two must agree. File tests build input with ListBytes, pass it to Load or
 * LoadFile together with a list count and names, and use IsDefaultState to recognise a fall back
 * to the defaults.
 */
#include "games/Catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "platform/ByteStream.h"
#include "platform/Cp1252.h"

namespace Games {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// ---------------------------------------------------------------------------------------
// The built-in table.

TEST(CatalogueTable, SpotChecks) {
  // SetupAs and PreviewOf are indices into the same table, and a game that borrows nothing holds
  // its own index in both, as game 28 does.
  struct Row {
    int Index;
    const char* Name;
    const char* Difficulty;
    const char* Packs;
    const char* Categories;
    bool Autoplay;
    int SetupAs;
    int PreviewOf;
  };
  // The two links vary independently: game 39 sets up as 38 but keeps its own preview, game 102
  // has its own setup but borrows the preview of 4, and game 77 takes both from 75.
  const Row rows[] = {
      {0, "WindMill", "Easy", "2", "5", false, 0, 0},
      {1, "Topsy-Turvy Queens", "Average", "2", "57", false, 1, 1},
      {2, "King's Secrets", "Average", "2", "57", false, 1, 1},
      {4, "In a frame", "Difficult", "2", "7", true, 4, 4},
      {7, "Troika", "Difficult", "1", "7:", true, 7, 7},
      {11, "One Pack", "Easy", "1", "0", false, 11, 11},
      {24, "Shamrocks", "Difficult", "1", ":", true, 24, 7},
      {28, "Castle", "Difficult", "1", "379", true, 28, 28},
      {39, "Number Ten", "Average", "2", "2", true, 38, 39},
      {55, "Martha +", "Average", "1", "17", true, 37, 55},
      {66, "Twelve Sleeping Maids II", "Average", "2", "7", true, 66, 66},
      {76, "Napoleon's Square", "Easy", "2", "2", true, 75, 76},
      {77, "Corona", "Difficult", "2", "2", true, 75, 75},
      {87, "Deck", "Easy", "1", "457", false, 87, 65},
      {91, "Storehause", "Easy", "1", "56", true, 91, 91},
      {97, "Baker's Dozen", "Easy", "1", "15", true, 97, 97},
      {102, "King Solomon's Cave", "Easy", "2", "7", true, 102, 4},
      {104, "Kosynka II", "Average", "2", "78", true, 103, 103},
      {108, "Klondike", "Difficult", "1", "58", true, 108, 108},
      {122, "Stay-at-home", "Difficult", "1", "79", true, 122, 122},
      {130, "Granny's Patience", "Average", "2", "7", true, 130, 130},
      {132, "Terrace", "Difficult", "2", "0", true, 131, 131},
      {141, "Stalactites", "Average", "1", "35", false, 141, 141},
      {150, "Fortune's Favor", "Easy", "1", "5", true, 150, 12},
      {151, "Yeast Dough", "Difficult", "2", "27", true, 116, 151},
      {159, "Sheaf", "Easy", "2", "59", true, 159, 159},
  };
  for (const Row& r : rows) {
    const TGameInfo& g = GameInfo(r.Index);
    EXPECT_EQ(g.Index, r.Index);
    EXPECT_EQ(g.Name, r.Name) << r.Index;
    EXPECT_EQ(g.Difficulty, r.Difficulty) << r.Index;
    EXPECT_EQ(g.Packs, r.Packs) << r.Index;
    EXPECT_EQ(g.Categories, r.Categories) << r.Index;
    EXPECT_EQ(g.Autoplay, r.Autoplay) << r.Index;
    EXPECT_EQ(g.SetupAs, r.SetupAs) << r.Index;
    EXPECT_EQ(g.PreviewOf, r.PreviewOf) << r.Index;
    EXPECT_EQ(g.HelpContext(), 100 + r.Index);
  }
}

TEST(CatalogueTable, EveryRowIsWellFormed) {
  // insert returns false in second when an equal name is already in the set, which is how a
  // duplicate is found in one pass.
  std::set<std::string_view> names;
  int autoplay = 0;
  for (int i = 0; i < GameCount; ++i) {
    const TGameInfo& g = Catalogue()[static_cast<std::size_t>(i)];
    // The loop reads rows by position, so this check ties a row's place in the array to the index
    // stored in it.
    EXPECT_EQ(g.Index, i);
    EXPECT_TRUE(names.insert(g.Name).second) << "duplicate name " << g.Name;
    EXPECT_LE(g.Name.size(), 29u) << g.Name;
    EXPECT_TRUE(g.Difficulty == "Easy" || g.Difficulty == "Average" || g.Difficulty == "Difficult") << i;
    EXPECT_TRUE(g.Packs == "1" || g.Packs == "2") << i;
    EXPECT_FALSE(g.Categories.empty()) << i;
    // The colon follows '9' in ASCII, so the permitted codes form one unbroken run from '0' to
    // ':'.
    EXPECT_EQ(g.Categories.find_first_not_of("0123456789:"), std::string_view::npos) << i;
    // A shared setup or preview is always the other game's own.
    ASSERT_TRUE(IsGame(g.SetupAs)) << i;
    // The links are asserted rather than expected because GameInfo throws on a bad index, which
    // would end the test before a message named the row.
    ASSERT_TRUE(IsGame(g.PreviewOf)) << i;
    EXPECT_EQ(GameInfo(g.SetupAs).SetupAs, g.SetupAs) << i;
    EXPECT_EQ(GameInfo(g.PreviewOf).PreviewOf, g.PreviewOf) << i;
    // A bool adds 0 or 1, so the sum is the number of rows with Autoplay set.
    autoplay += g.Autoplay;
  }
  EXPECT_EQ(autoplay, 115);
  EXPECT_THROW(GameInfo(160), std::out_of_range);
  EXPECT_THROW(GameInfo(-1), std::out_of_range);
}

TEST(CatalogueTable, PreviewResourcesThatAreNeverUsed) {
  // Preview numbers start at 685 and follow PreviewOf, so a game that borrows a preview leaves its
  // own number unused: game 2 previews as 1, which leaves 685 + 2 = 687, and game 150 previews as
  // 12, which leaves 835.
  std::set<int> used;
  for (const TGameInfo& g : Catalogue()) used.insert(g.PreviewResource());
  std::vector<int> unused;
  // Counting upward keeps the unused numbers in ascending order, which matters because ElementsAre
  // compares position by position.
  for (int r = 685; r < 685 + GameCount; ++r)
    if (!used.count(r)) unused.push_back(r);
  EXPECT_THAT(unused, ElementsAre(687, 709, 711, 721, 743, 759, 762, 763, 772, 774, 787, 789, 791, 792, 794,
                                  804, 814, 817, 821, 822, 830, 835));
}

// ---------------------------------------------------------------------------------------
// Categories.

TEST(Categories, DropDownHasTheBuiltInEntriesThenTheUserLists) {
  // Entries 0 to 10 are built in, and their codes do not follow the entry numbers. After them list
  // k stands at entry 10 + k with the character 'F' + k, so Favorites, list 1, is entry 11 with
  // 'G'.
  const TGameLists lists;
  const auto entries = lists.CategoryEntries();
  ASSERT_EQ(entries.size(), 13u);
  EXPECT_EQ(entries[0], (TCategoryEntry{"All Games", '0'}));
  EXPECT_EQ(entries[2], (TCategoryEntry{"Canfield Type", '6'}));
  EXPECT_EQ(entries[9], (TCategoryEntry{"640x480 Games", '5'}));
  EXPECT_EQ(entries[10], (TCategoryEntry{"Fan Type", ':'}));
  EXPECT_EQ(entries[11], (TCategoryEntry{"Favorites", 'G'}));
  EXPECT_EQ(entries[12], (TCategoryEntry{"Recently Played Games", 'H'}));
}

TEST(Categories, GamesPerEntry) {
  const TGameLists lists;
  struct Case {
    int Entry;
    const char* Text;
    std::size_t Count;
  };
  // An entry number outside the drop-down, here 13 or -1, gives the whole table rather than
  // nothing. Entries 1 to 10 add up to 203, more than 160, because a game may carry several codes,
  // as game 28 does with "379".
  const Case cases[] = {
      {0, "All Games", 160},      {1, "Bisley Type", 12},    {2, "Canfield Type", 4},
      {3, "Castle Type", 13},     {4, "Forty Thieves Type", 18}, {5, "FreeCell Type", 5},
      {6, "Klondike Type", 17},   {7, "Original Games", 68}, {8, "Pairing Type", 11},
      {9, "640x480 Games", 49},   {10, "Fan Type", 6},       {11, "Favorites", 6},
      {12, "Recently Played Games", 0},
      {13, "(no such entry)", 160}, {-1, "(no such entry)", 160},
  };
  for (const Case& c : cases) EXPECT_EQ(lists.GamesInEntry(c.Entry).size(), c.Count) << c.Text;
  EXPECT_THAT(lists.GamesInEntry(2), ElementsAre(3, 90, 91, 147));
  EXPECT_THAT(lists.GamesInEntry(10), ElementsAre(7, 14, 24, 53, 54, 140));
}

TEST(Categories, GamesMarkedZeroAppearOnlyUnderAllGamesAndUserLists) {
  TGameLists lists;
  // Game 33 also joins Favorites, so the loop shows that a list character does not bring a game
  // under a built-in type.
  lists.AddToList(33, FavoritesList);
  for (const int g : {11, 17, 33}) {
    for (int entry = 1; entry <= 10; ++entry) {
      const auto games = lists.GamesInEntry(entry);
      EXPECT_EQ(std::count(games.begin(), games.end(), g), 0) << "game " << g << " entry " << entry;
    }
    const auto all = lists.GamesInEntry(0);
    EXPECT_EQ(std::count(all.begin(), all.end(), g), 1);
  }
  EXPECT_TRUE(lists.InCategory(33, 'G'));
}

// ---------------------------------------------------------------------------------------
// User lists and membership.

TEST(UserLists, FirstStartHasFavoritesAndRecentlyPlayed) {
  const TGameLists lists;
  EXPECT_THAT(lists.CustomLists(),
              ElementsAre(TCustomList{"Favorites", 1}, TCustomList{"Recently Played Games", 2}));
  EXPECT_THAT(lists.Members(FavoritesList), ElementsAre(1, 2, 4, 5, 16, 18));
  EXPECT_THAT(lists.Members(RecentList), IsEmpty());
  EXPECT_THAT(lists.RecentGames(), IsEmpty());
  // The table gives game 1 the codes "57", and its default place in Favorites appends the 'G'.
  EXPECT_EQ(lists.Categories(1), "57G");
  EXPECT_THAT(lists.CustomNames(), ElementsAre("Favorites", "Recently Played Games"));
}

TEST(UserLists, TranslatedNames) {
  const TGameLists lists(TListNames{"Favoriten", "Zuletzt gespielt"});
  EXPECT_THAT(lists.CustomNames(), ElementsAre("Favoriten", "Zuletzt gespielt"));
}

TEST(UserLists, MembershipIsOneCharacterAtMostOnce) {
  // A new character goes on the end and a removal closes the gap: "58" becomes "58G", then "58GI",
  // then "58I". Adding twice, or removing a list that is not there, changes nothing.
  TGameLists lists;
  lists.AddToList(108, FavoritesList);
  lists.AddToList(108, FavoritesList);
  EXPECT_EQ(lists.Categories(108), "58G");
  lists.AddToList(108, 3);
  EXPECT_EQ(lists.Categories(108), "58GI");
  EXPECT_TRUE(lists.InList(108, 3));
  lists.RemoveFromList(108, FavoritesList);
  EXPECT_EQ(lists.Categories(108), "58I");
  lists.RemoveFromList(108, FavoritesList);
  EXPECT_EQ(lists.Categories(108), "58I");
  EXPECT_FALSE(lists.InList(108, FavoritesList));
  EXPECT_EQ(lists.Categories(3), "56") << "other games untouched";
}

TEST(UserLists, DeletingTheLastFavoriteLeavesTheListEmpty) {
  TGameLists lists;
  for (const int g : DefaultFavorites) lists.RemoveFromList(g, FavoritesList);
  EXPECT_THAT(lists.GamesInEntry(11), IsEmpty());
  EXPECT_EQ(lists.Categories(1), "57");
}

TEST(UserLists, AFullCategoriesStringStaysUnchanged) {
  TGameLists lists;
  // "379" plus nine list characters makes twelve.
  for (int k = 1; k <= 9; ++k) lists.AddToList(28, k);
  // Twelve characters is the limit, so the tenth list is dropped without an error and without
  // pushing out a character already there.
  ASSERT_EQ(lists.Categories(28).size(), 12u);
  const std::string full = lists.Categories(28);
  lists.AddToList(28, 10);
  EXPECT_EQ(lists.Categories(28), full);
  EXPECT_FALSE(lists.InList(28, 10));
}

TEST(UserLists, RequestsOutsideTheTableAreIgnored) {
  TGameLists lists;
  // An untouched second object is the reference, so the loop below also catches a stray write to a
  // game that was not named.
  const TGameLists before;
  lists.AddToList(160, FavoritesList);
  lists.AddToList(-1, FavoritesList);
  // List numbers run from 1 to MaxCustomLists, and these two calls use the nearest values outside
  // that range.
  lists.AddToList(3, 0);
  lists.AddToList(3, MaxCustomLists + 1);
  lists.RemoveFromList(200, FavoritesList);
  lists.AddToRecentlyPlayed(160);
  for (int g = 0; g < GameCount; ++g) EXPECT_EQ(lists.Categories(g), before.Categories(g)) << g;
  EXPECT_THAT(lists.RecentGames(), IsEmpty());
  EXPECT_FALSE(lists.InCategory(160, 'G'));
  // Changes and InCategory tolerate an index of 160, but Categories throws, so a caller must check
  // the index before asking for the string.
  EXPECT_THROW(lists.Categories(160), std::out_of_range);
}

TEST(UserLists, TheHighestListCharacterIsOneByte) {
  TGameLists lists;
  lists.AddToList(0, MaxCustomLists);
  // The cast is needed because plain char may be signed, and byte 255 would then compare as -1.
  // With 'F' + k as the character, 255 belongs to list 185, and a higher list would no longer fit
  // in one byte.
  EXPECT_EQ(static_cast<unsigned char>(lists.Categories(0).back()), 255);
  EXPECT_TRUE(lists.InList(0, MaxCustomLists));
}

// ---------------------------------------------------------------------------------------
// Recently played.

TEST(RecentlyPlayed, NewestFirstWithoutDuplicates) {
  TGameLists lists;
  // The result 3, 32, 108 happens to be ascending as well, so it is the replay of 32 below that
  // tells play order apart from the index order of Members.
  for (const int g : {108, 32, 3}) lists.AddToRecentlyPlayed(g);
  EXPECT_THAT(lists.RecentGames(), ElementsAre(3, 32, 108));
  lists.AddToRecentlyPlayed(32);
  EXPECT_THAT(lists.RecentGames(), ElementsAre(32, 3, 108));
  lists.AddToRecentlyPlayed(32);
  EXPECT_THAT(lists.RecentGames(), ElementsAre(32, 3, 108));
  EXPECT_THAT(lists.Members(RecentList), ElementsAre(3, 32, 108));
  EXPECT_THAT(lists.GamesInEntry(12), ElementsAre(3, 32, 108));
  EXPECT_EQ(lists.Categories(32), "35H");
}

TEST(RecentlyPlayed, TheSixteenthGamePushesTheOldestOut) {
  TGameLists lists;
  // Fifteen games fill the list exactly, with 14 in front and 0 at the back.
  for (int g = 0; g < 15; ++g) lists.AddToRecentlyPlayed(g);
  ASSERT_EQ(lists.RecentGames().size(), 15u);
  EXPECT_EQ(lists.RecentGames().front(), 14);
  EXPECT_EQ(lists.RecentGames().back(), 0);
  // Replaying the oldest brings it to the front; nothing drops out.
  lists.AddToRecentlyPlayed(0);
  EXPECT_EQ(lists.RecentGames().front(), 0);
  EXPECT_EQ(lists.RecentGames().back(), 1);
  // Game 100 is the sixteenth distinct game. Since 0 was replayed, the oldest is now 1, so 1 drops
  // out and 2 becomes the last.
  lists.AddToRecentlyPlayed(100);
  ASSERT_EQ(lists.RecentGames().size(), 15u);
  EXPECT_EQ(lists.RecentGames().front(), 100);
  EXPECT_EQ(lists.RecentGames().back(), 2);
  EXPECT_FALSE(lists.InList(1, RecentList));
  EXPECT_TRUE(lists.InList(1, FavoritesList)) << "leaving one list keeps the others";
  // Members goes by index and RecentGames by time, so a sorted copy is needed to show that both
  // hold the same fifteen games.
  std::vector<int> sorted = lists.RecentGames();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(lists.Members(RecentList), sorted);
}

TEST(RecentlyPlayed, ClearEmptiesListAndMembership) {
  TGameLists lists;
  // Game 1 is in both lists, so clearing must take its 'H' and leave its 'G', while 159 returns to
  // its plain table codes.
  for (const int g : {1, 50, 159}) lists.AddToRecentlyPlayed(g);
  lists.ClearRecentlyPlayed();
  EXPECT_THAT(lists.RecentGames(), IsEmpty());
  EXPECT_THAT(lists.Members(RecentList), IsEmpty());
  EXPECT_EQ(lists.Categories(1), "57G");
  EXPECT_EQ(lists.Categories(159), "59");
}

// ---------------------------------------------------------------------------------------
// "custom.dat".

class CustomDatFile : public ::testing::Test {
 protected:
  // mkdtemp writes the final name over the X characters, so the pattern must be a writable array.
  // The folder starts empty, and a test that needs a custom.dat writes it first.
  void SetUp() override {
    char pattern[] = "/tmp/kardenza-catalogue-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    Dir = pattern;
    File = Dir / "custom.dat";
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  // The stream closes when it goes out of scope, so the bytes have left its buffer before a test
  // loads the file.
  void Write(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(File, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> Read() const {
    std::ifstream in(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path Dir;
  std::filesystem::path File;
};

// One list as it lies in the file: 20 bytes, a 256-byte name, the identifier, 20 bytes,
// the count, 20 bytes and the member records.
std::vector<std::uint8_t> ListBytes(const std::string& name, int id, const std::vector<std::pair<int, int>>& members,
                                    std::optional<std::int32_t> count = std::nullopt) {
  // The header takes 20 + 256 + 4 + 20 + 4 + 20 = 324 bytes, which puts the identifier at offset
  // 276, the count at 300 and the first member at 324. A member record takes 4 + 4 + 16 = 24
  // bytes.
  Platform::TByteWriter w;
  w.Zeros(20);
  w.ShortString(name, 255);
  w.I32(id);
  w.Zeros(20);
  // An explicit count may disagree with the records that follow, which is how a negative or
  // oversized count gets into a file.
  w.I32(count ? *count : static_cast<std::int32_t>(members.size()));
  w.Zeros(20);
  for (const auto& [game, value] : members) {
    w.I32(game);
    w.I32(value);
    w.Zeros(16);
  }
  return w.Take();
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Load takes list names from its caller and does not use those in the file, so the inputs below
// can be built with empty names.
const std::vector<std::string> TwoNames{"Favorites", "Recently Played Games"};

bool IsDefaultState(const TGameLists& lists) {
  const TGameLists fresh;
  for (int g = 0; g < GameCount; ++g)
    if (lists.Categories(g) != fresh.Categories(g)) return false;
  return lists.CustomLists() == fresh.CustomLists() && lists.RecentGames().empty();
}

TEST_F(CustomDatFile, LayoutOfTheWrittenFile) {
  TGameLists lists;
  lists.RemoveFromList(16, FavoritesList);
  lists.RemoveFromList(18, FavoritesList);
  lists.AddToRecentlyPlayed(108);
  lists.AddToRecentlyPlayed(3);
  lists.AddToRecentlyPlayed(150);
  // The recent order is now 150, 3, 108. A record pairs the i-th member by index with the i-th
  // recent game, so the two numbers in {3, 150} have nothing to do with each other.
  const auto bytes = lists.CustomDat();
  const auto expected = Concat({
      ListBytes("Favorites", 1, {{1, 1}, {2, 1}, {4, 1}, {5, 1}}),
      // Game indices ascending, values the recent order, newest first.
      ListBytes("Recently Played Games", 2, {{3, 150}, {108, 3}, {150, 108}}),
  });
  EXPECT_EQ(bytes, expected);
  ASSERT_EQ(bytes.size(), 324u + 4 * 24 + 324u + 3 * 24);
  // Spot checks of the offsets, independent of the helper above.
  EXPECT_EQ(bytes[20], 9) << "name length";
  EXPECT_EQ(bytes[21], 'F');
  EXPECT_EQ(bytes[276], 1) << "identifier";
  EXPECT_EQ(bytes[300], 4) << "member count";
  EXPECT_EQ(bytes[324], 1) << "first member";
  EXPECT_EQ(bytes[328], 1) << "its value";
  // List 2 begins after the four favourites, at 324 + 96 = 420. Numbers lie low byte first, so a
  // single byte is enough to check 150.
  const std::size_t list2 = 324 + 4 * 24;
  EXPECT_EQ(bytes[list2 + 276], 2);
  EXPECT_EQ(bytes[list2 + 324], 3);
  EXPECT_EQ(bytes[list2 + 328], 150);
}

TEST_F(CustomDatFile, RoundTrip) {
  TGameLists lists;
  lists.AddToList(108, FavoritesList);
  lists.RemoveFromList(2, FavoritesList);
  // Playing 5 again moves it to the front, so the order that must survive is 5, 77, 0, 159.
  for (const int g : {5, 159, 0, 77, 5}) lists.AddToRecentlyPlayed(g);
  ASSERT_TRUE(lists.SaveFile(File));
  EXPECT_FALSE(std::filesystem::exists(File.string() + ".tmp"));

  TGameLists loaded;
  EXPECT_TRUE(loaded.LoadFile(2, TwoNames, File));
  EXPECT_THAT(loaded.RecentGames(), ElementsAre(5, 77, 0, 159));
  EXPECT_EQ(loaded.Members(FavoritesList), lists.Members(FavoritesList));
  for (int g = 0; g < GameCount; ++g) EXPECT_EQ(loaded.Categories(g), lists.Categories(g)) << g;
  EXPECT_EQ(loaded.CustomDat(), Read());
}

TEST_F(CustomDatFile, SavingReplacesTheOldFile) {
  // The old file is longer than the 324 + 6 * 24 + 324 = 792 bytes of the default lists, so a save
  // that did not cut it off would leave a tail of 0xAB.
  Write(std::vector<std::uint8_t>(5000, 0xAB));
  const TGameLists lists;
  ASSERT_TRUE(lists.SaveFile(File));
  EXPECT_EQ(Read(), lists.CustomDat());
}

TEST_F(CustomDatFile, SavingIntoAMissingFolderFailsAndWritesNothing) {
  const TGameLists lists;
  EXPECT_FALSE(lists.SaveFile(Dir / "missing" / "custom.dat"));
  EXPECT_FALSE(std::filesystem::exists(Dir / "missing"));
}

TEST_F(CustomDatFile, ListNamesAreSingleByteOnDisk) {
  const std::vector<std::string> names{"Café €", "Recently Played Games", "日本 list"};
  const auto file = Concat({ListBytes("", 1, {}), ListBytes("", 2, {}), ListBytes("", 3, {{7, 1}})});
  TGameLists lists;
  ASSERT_TRUE(lists.Load(3, names, file));
  EXPECT_EQ(lists.CustomLists()[0].Name, "Café €") << "names come from the settings";
  const auto bytes = lists.CustomDat();
  // The name is UTF-8 in memory, but the length byte counts the converted characters: six here,
  // with é as 0xE9 and € as 0x80.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 20, bytes.begin() + 27),
            (std::vector<std::uint8_t>{6, 'C', 'a', 'f', 0xE9, ' ', 0x80}));
  // The first two lists have no members, so the third starts at 2 * 324 = 648. Its two ideographs
  // become one question mark apiece, giving a length of 2 + 5 = 7.
  const std::size_t list3 = 2 * 324;
  EXPECT_EQ(bytes[list3 + 20], 7);
  EXPECT_EQ(std::string(bytes.begin() + list3 + 21, bytes.begin() + list3 + 28), "?? list");
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  // The string includes byte 0 and the five bytes that code page 1252 leaves unassigned, so the
  // conversion must go by length and give those five a form that maps back.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Platform::Utf8ToCp1252(Platform::Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Platform::Cp1252ToUtf8("\x80\x92\xE9"), "€’é");
}

TEST(Cp1252, WhatItCannotHoldBecomesAQuestionMark) {
  struct Case {
    const char* Utf8;
    const char* Cp1252;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"Ω", "?"},
      {"😀", "?"},
      {"a\xFF" "b", "a?b"},        // no such lead byte
      {"a\xC3", "a?"},             // cut short
      {"\xC0\xAF", "??"},          // overlong
      {"\xED\xA0\x80", "???"},     // a surrogate
      {"\xE2\x82", "??"},          // cut short in three bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::Utf8ToCp1252(c.Utf8), c.Cp1252) << c.Utf8;
}

TEST_F(CustomDatFile, FirstStartDoesNotReadTheFile) {
  // The file is well formed and names game 100, so reading it would show in the state. A count of
  // 0 means first start, which succeeds and also drops the 9 played before.
  Write(Concat({ListBytes("", 1, {{100, 1}}), ListBytes("", 2, {{100, 100}})}));
  TGameLists lists;
  lists.AddToRecentlyPlayed(9);
  EXPECT_TRUE(lists.LoadFile(0, {}, File));
  EXPECT_TRUE(IsDefaultState(lists));
}

TEST_F(CustomDatFile, BrokenFilesGiveTheDefaultLists) {
  // This file of 2 * (324 + 48) = 744 bytes loads at the end of the test, so its shortened copies
  // fail because of the cut alone.
  const auto good = Concat({ListBytes("", 1, {{3, 1}, {100, 1}}), ListBytes("", 2, {{7, 7}, {9, 9}})});
  struct Case {
    const char* What;
    // An absent value means there is no file at all, while an empty vector is a file of length
    // zero.
    std::optional<std::vector<std::uint8_t>> Bytes;
  };
  auto cut = [&](std::size_t n) {
    return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", std::vector<std::uint8_t>{}},
      {"cut in the first header", cut(100)},
      {"cut in a member record", cut(324 + 30)},
      {"last byte missing", cut(good.size() - 1)},
      {"game index 160", Concat({ListBytes("", 1, {{3, 1}, {160, 1}}), ListBytes("", 2, {})})},
      {"negative game index", Concat({ListBytes("", 1, {{-1, 1}}), ListBytes("", 2, {})})},
      {"negative count", Concat({ListBytes("", 1, {}, -5), ListBytes("", 2, {})})},
      {"count beyond the file", Concat({ListBytes("", 1, {{3, 1}}, 0x7FFFFFFF), ListBytes("", 2, {})})},
      {"recent value 160", Concat({ListBytes("", 1, {}), ListBytes("", 2, {{7, 160}})})},
      {"one list for two", ListBytes("", 1, {{3, 1}})},
  };
  for (const Case& c : cases) {
    // The lists are changed first, so a failed Load has to restore the defaults, not just leave
    // the object alone. When the last byte is missing, games 3 and 100 come before the damage and
    // must not stay either.
    TGameLists lists;
    lists.AddToList(50, FavoritesList);
    lists.AddToRecentlyPlayed(60);
    EXPECT_FALSE(lists.Load(2, TwoNames, c.Bytes)) << c.What;
    EXPECT_TRUE(IsDefaultState(lists)) << c.What;
    EXPECT_EQ(lists.Customs(), 2) << c.What;
  }
  TGameLists lists;
  ASSERT_TRUE(lists.Load(2, TwoNames, good));
  EXPECT_THAT(lists.Members(FavoritesList), ElementsAre(3, 100));
  EXPECT_THAT(lists.RecentGames(), ElementsAre(7, 9));
}

TEST_F(CustomDatFile, MissingAndUnreadableFilesOnDisk) {
  TGameLists lists;
  EXPECT_FALSE(lists.LoadFile(2, TwoNames, File)) << "no file";
  EXPECT_TRUE(IsDefaultState(lists));
  EXPECT_FALSE(lists.LoadFile(2, TwoNames, Dir)) << "a folder";
  EXPECT_TRUE(IsDefaultState(lists));
  Write({1, 2, 3});
  EXPECT_FALSE(lists.LoadFile(2, TwoNames, File)) << "short";
  EXPECT_TRUE(IsDefaultState(lists));
}

TEST_F(CustomDatFile, TrailingBytesAndOtherIdentifiersAreIgnored) {
  // Lists are matched by position: the first becomes list 1 and the second list 2, although both
  // carry the identifier 9.
  auto bytes = Concat({ListBytes("junk", 9, {{3, 1}}), ListBytes("junk", 9, {{7, 7}}), {1, 2, 3}});
  TGameLists lists;
  EXPECT_TRUE(lists.Load(2, {"Mine", "Recent"}, bytes));
  EXPECT_THAT(lists.CustomLists(), ElementsAre(TCustomList{"Mine", 1}, TCustomList{"Recent", 2}));
  EXPECT_THAT(lists.Members(FavoritesList), ElementsAre(3));
  EXPECT_THAT(lists.RecentGames(), ElementsAre(7));
}

TEST_F(CustomDatFile, RecentOrderFromTheValuesMembershipFollowsIt) {
  // The values give the order; duplicates and more than fifteen entries are cut, and the
  // membership is made to match.
  std::vector<std::pair<int, int>> members;
  // Values run from 19 down to 0, so the first fifteen are 19 to 5. Game 20 repeats the value 19
  // and falls away, and games 0 to 4 lose their membership although the file lists them.
  for (int j = 0; j < 20; ++j) members.push_back({j, 19 - j});
  members.push_back({20, 19});
  TGameLists lists;
  ASSERT_TRUE(lists.Load(2, TwoNames, Concat({ListBytes("", 1, {}), ListBytes("", 2, members)})));
  ASSERT_EQ(lists.RecentGames().size(), 15u);
  EXPECT_EQ(lists.RecentGames().front(), 19);
  EXPECT_EQ(lists.RecentGames().back(), 5);
  std::vector<int> sorted = lists.RecentGames();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(lists.Members(RecentList), sorted);
  EXPECT_FALSE(lists.InList(20, RecentList));
}

TEST_F(CustomDatFile, AMissingListNameKeepsOnlyTheFavorites) {
  const auto bytes = Concat({ListBytes("", 1, {{100, 1}}), ListBytes("", 2, {{7, 7}}), ListBytes("", 3, {{9, 1}})});
  TGameLists lists;
  // One missing name discards the two usable ones as well and brings back the default names, yet
  // Load still reports success.
  EXPECT_TRUE(lists.Load(3, {"Mine", "Recent", "XXXXXXXX"}, bytes));
  EXPECT_THAT(lists.CustomLists(),
              ElementsAre(TCustomList{"Favorites", 1}, TCustomList{"Recently Played Games", 2}));
  // The default favourites plus the file's first list; the rest of the file is not read.
  EXPECT_THAT(lists.Members(FavoritesList), ElementsAre(1, 2, 4, 5, 16, 18, 100));
  EXPECT_THAT(lists.RecentGames(), IsEmpty());
  EXPECT_FALSE(lists.InList(9, 3));
  // Fewer names than the count behaves the same.
  EXPECT_TRUE(lists.Load(3, {"Mine"}, bytes));
  EXPECT_EQ(lists.Customs(), 2);
}

TEST_F(CustomDatFile, OneListGetsRecentlyPlayedAppended) {
  TGameLists lists;
  // With a count of 1, one list is read and list 2 is added empty, so writing gives 324 + 24 bytes
  // for the first and 324 for the second.
  EXPECT_TRUE(lists.Load(1, {"Faves"}, ListBytes("", 1, {{42, 1}})));
  EXPECT_THAT(lists.CustomLists(), ElementsAre(TCustomList{"Faves", 1}, TCustomList{"Recently Played Games", 2}));
  EXPECT_THAT(lists.Members(FavoritesList), ElementsAre(42));
  EXPECT_EQ(lists.CustomDat().size(), 324u + 24 + 324u);
}

TEST_F(CustomDatFile, ExtraListsRoundTrip) {
  const std::vector<std::string> names{"Favorites", "Recently Played Games", "Hard ones", "Short"};
  const auto bytes = Concat({ListBytes("", 1, {{1, 1}}), ListBytes("", 2, {{3, 3}}),
                             ListBytes("", 3, {{10, 1}, {28, 1}}), ListBytes("", 4, {})});
  TGameLists lists;
  ASSERT_TRUE(lists.Load(4, names, bytes));
  EXPECT_THAT(lists.Members(3), ElementsAre(10, 28));
  EXPECT_EQ(lists.Categories(28), "379I");
  // List 3 is entry 10 + 3 = 13, the same number that gives all games while list 3 does not exist.
  EXPECT_EQ(lists.CategoryEntries()[13], (TCategoryEntry{"Hard ones", 'I'}));
  EXPECT_THAT(lists.GamesInEntry(13), ElementsAre(10, 28));
  EXPECT_THAT(lists.GamesInEntry(14), IsEmpty());
  ASSERT_TRUE(lists.SaveFile(File));
  TGameLists again;
  ASSERT_TRUE(again.LoadFile(4, names, File));
  EXPECT_EQ(again.CustomDat(), lists.CustomDat());
}

}  // namespace
}  // namespace Games
