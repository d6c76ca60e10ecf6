/*
 * Holds the fixed table of games and keeps the user's game lists on top of it. Membership lives in
 * one string per game: built-in categories and user lists are both single characters there, so
 * every filter comes down to a character search. The order of recent play needs a separate vector,
 * which the add, clear and load methods update along with those strings. Loading resets
 * everything, builds the lists from the settings and then fills them from the bytes of
 * "custom.dat"; saving writes the same layout back, so the reader and the writer must change
 * together.
 */
#include "games/Catalogue.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/ByteStream.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

namespace Games {

namespace {

// The table stores views, not copies, so these texts must live as long as the program; string
// literals do.
constexpr std::string_view Easy = "Easy";
constexpr std::string_view Average = "Average";
constexpr std::string_view Difficult = "Difficult";

// index, name, difficulty, packs, categories, autoplay, setup as, preview of
constexpr std::array<TGameInfo, GameCount> Table{{
    {0, "WindMill", Easy, "2", "5", false, 0, 0},
    {1, "Topsy-Turvy Queens", Average, "2", "57", false, 1, 1},
    {2, "King's Secrets", Average, "2", "57", false, 1, 1},
    {3, "Canfield", Average, "1", "56", true, 3, 3},
    {4, "In a frame", Difficult, "2", "7", true, 4, 4},
    {5, "Obstacle-race", Difficult, "1", "7", true, 5, 5},
    {6, "King Albert", Average, "1", "8", true, 6, 6},
    {7, "Troika", Difficult, "1", "7:", true, 7, 7},
    {8, "Sir Tommy", Average, "1", "5", false, 8, 8},
    {9, "Lady Betty", Average, "1", "5", false, 9, 9},
    {10, "Bisley", Difficult, "1", "1", true, 10, 10},
    {11, "One Pack", Easy, "1", "0", false, 11, 11},
    {12, "Turncoats", Easy, "1", "57", false, 12, 12},
    {13, "Pharaoh", Easy, "1", "57", false, 13, 13},
    {14, "Flower Garden", Difficult, "1", "7:", true, 14, 14},
    {15, "Diplomat", Difficult, "2", "2", true, 15, 15},
    {16, "Twelve Sleeping Maids", Difficult, "2", "7", false, 16, 16},
    {17, "Carpet", Easy, "1", "0", false, 17, 17},
    {18, "Short Solitaire", Easy, "1", "57", true, 18, 18},
    {19, "Steeplechase", Difficult, "2", "7", true, 19, 19},
    {20, "Elma", Difficult, "2", "2", true, 20, 20},
    {21, "Egyptian Pyramid", Average, "2", "7", true, 21, 21},
    {22, "Simple", Average, "2", "7", false, 22, 22},
    {23, "Carlton", Difficult, "2", "8", true, 23, 23},
    {24, "Shamrocks", Difficult, "1", ":", true, 24, 7},
    {25, "Napoleon Leaves Moscow", Difficult, "2", "7", true, 25, 25},
    {26, "Napoleon Takes Moscow", Difficult, "2", "7", true, 26, 25},
    {27, "Forty Thieves", Difficult, "2", "2", true, 27, 27},
    {28, "Castle", Difficult, "1", "379", true, 28, 28},
    {29, "Triple Union", Easy, "1", "7", false, 29, 29},
    {30, "Three Fir-trees", Easy, "2", "57", false, 30, 30},
    {31, "Binding", Average, "2", "7", true, 31, 31},
    {32, "FreeCell", Average, "1", "35", true, 32, 32},
    {33, "Stacks", Easy, "1", "0", true, 33, 33},
    {34, "Sultan", Easy, "2", "0", true, 34, 34},
    {35, "Four Packs", Average, "2", "7", false, 35, 35},
    {36, "Josephine", Difficult, "2", "2", true, 36, 27},
    {37, "Martha", Easy, "1", "1", true, 37, 37},
    {38, "Emperor", Average, "2", "2", true, 38, 38},
    {39, "Number Ten", Average, "2", "2", true, 38, 39},
    {40, "Indian", Easy, "2", "2", true, 40, 40},
    {41, "Banner", Difficult, "2", "7", false, 41, 41},
    {42, "Masquerade", Average, "2", "7", true, 42, 42},
    {43, "Rectangle", Difficult, "2", "0", true, 43, 43},
    {44, "Desire", Easy, "2", "7", true, 44, 44},
    {45, "Doubt", Easy, "1", "57", true, 45, 45},
    {46, "Eight Sphinxes", Easy, "2", "7", true, 46, 46},
    {47, "Braid", Easy, "2", "7", false, 47, 47},
    {48, "Stairs", Difficult, "2", "7", true, 48, 48},
    {49, "Difficult Sequence", Difficult, "1", "57", true, 49, 49},
    {50, "Peppy", Average, "2", "7", false, 50, 50},
    {51, "New Manner", Easy, "2", "7", false, 51, 51},
    {52, "Barricade", Easy, "2", "7", false, 52, 52},
    {53, "Alternative", Difficult, "1", ":", true, 53, 53},
    {54, "Beautiful Lutecia", Difficult, "1", "7:", true, 54, 54},
    {55, "Martha +", Average, "1", "17", true, 37, 55},
    {56, "Vassal", Easy, "2", "7", false, 56, 56},
    {57, "Lucas", Easy, "2", "2", true, 57, 57},
    {58, "Streets", Average, "2", "2", true, 58, 27},
    {59, "Brigade", Easy, "1", "0", true, 59, 59},
    {60, "Cornfield", Easy, "2", "7", true, 60, 60},
    {61, "Eight Off", Easy, "1", "3", true, 61, 61},
    {62, "Voracious", Easy, "2", "7", true, 62, 62},
    {63, "Accordion", Difficult, "1", "0", false, 63, 63},
    {64, "Alternations", Easy, "2", "0", true, 64, 64},
    {65, "Aces Up", Easy, "1", "5", false, 65, 65},
    {66, "Twelve Sleeping Maids II", Average, "2", "7", true, 66, 66},
    {67, "Pyramid", Average, "1", "4", false, 67, 67},
    {68, "Six By Six", Average, "1", "5", true, 68, 68},
    {69, "Thirteens", Easy, "1", "4", false, 69, 69},
    {70, "Doublets", Easy, "1", "4", false, 70, 70},
    {71, "Nestor", Easy, "1", "4", false, 71, 71},
    {72, "Pairs", Easy, "2", "4", false, 72, 72},
    {73, "Even and Odd", Easy, "1", "0", false, 73, 73},
    {74, "Boulevard", Average, "2", "0", false, 74, 73},
    {75, "Confusion", Average, "2", "2", true, 75, 75},
    {76, "Napoleon's Square", Easy, "2", "2", true, 75, 76},
    {77, "Corona", Difficult, "2", "2", true, 75, 75},
    {78, "Quadrangle", Difficult, "2", "2", true, 75, 75},
    {79, "Courtyard", Easy, "2", "2", true, 75, 79},
    {80, "Grandfather", Easy, "2", "0", true, 80, 80},
    {81, "Twenty", Easy, "2", "0", false, 81, 81},
    {82, "Colorado", Average, "2", "0", true, 82, 82},
    {83, "Vertical", Easy, "2", "4", false, 83, 83},
    {84, "Royal Family", Easy, "1", "1", true, 84, 84},
    {85, "Divorce", Average, "1", "5", false, 85, 85},
    {86, "Strip", Easy, "1", "0", false, 86, 86},
    {87, "Deck", Easy, "1", "457", false, 87, 65},
    {88, "Caprice", Average, "2", "1", true, 88, 88},
    {89, "Complicated", Difficult, "2", "0", true, 89, 42},
    {90, "Chameleon", Easy, "1", "56", true, 90, 90},
    {91, "Storehause", Easy, "1", "56", true, 91, 91},
    {92, "Old Friend", Easy, "1", "457", false, 92, 92},
    {93, "Impatience", Average, "1", "457", false, 93, 93},
    {94, "Fourteens", Easy, "2", "457", false, 94, 94},
    {95, "Ants", Average, "1", "57", false, 95, 95},
    {96, "Four Leaf Clovers", Easy, "1", "0", true, 96, 96},
    {97, "Baker's Dozen", Easy, "1", "15", true, 97, 97},
    {98, "Russian Solitaire", Average, "1", "5", true, 98, 98},
    {99, "Maria", Average, "2", "2", true, 99, 99},
    {100, "Raglan", Average, "1", "8", true, 100, 100},
    {101, "Overage", Easy, "2", "7", true, 101, 101},
    {102, "King Solomon's Cave", Easy, "2", "7", true, 102, 4},
    {103, "Kosynka", Difficult, "2", "78", true, 103, 103},
    {104, "Kosynka II", Average, "2", "78", true, 103, 103},
    {105, "Scarf", Difficult, "1", "578", true, 105, 105},
    {106, "White Scarf", Average, "1", "78", true, 106, 6},
    {107, "Scarf II", Average, "1", "578", true, 107, 105},
    {108, "Klondike", Difficult, "1", "58", true, 108, 108},
    {109, "Klondike II", Average, "1", "58", true, 109, 108},
    {110, "Intrigue", Average, "2", "5", false, 110, 110},
    {111, "Cruel", Easy, "1", "5", true, 111, 111},
    {112, "Agnes", Difficult, "1", "58", true, 112, 112},
    {113, "Somerset", Difficult, "1", "8", true, 113, 113},
    {114, "Steps", Average, "2", "8", true, 114, 114},  // dealt from two packs
    {115, "Blockade", Difficult, "2", "1", true, 115, 115},
    {116, "Giant", Difficult, "2", "2", true, 116, 116},
    {117, "Thumb and Pouch", Easy, "1", "58", true, 117, 117},
    {118, "Constitution", Average, "2", "7", false, 118, 118},
    {119, "Eight Sages", Easy, "2", "7", true, 119, 46},
    {120, "Star", Easy, "1", "157", true, 120, 120},
    {121, "Masterpiece", Difficult, "1", "79", true, 121, 121},
    {122, "Stay-at-home", Difficult, "1", "79", true, 122, 122},
    {123, "Beleaguered Castle", Difficult, "1", "9", true, 123, 123},
    {124, "Favorite", Difficult, "1", "79", true, 124, 124},
    {125, "Beleaguered Castle II", Average, "1", "79", true, 125, 125},
    {126, "Fortress", Difficult, "1", "9", true, 126, 126},
    {127, "Citadel", Average, "1", "9", true, 127, 127},
    {128, "Streets and Alleys", Difficult, "1", "9", true, 128, 128},
    {129, "Chessboard", Difficult, "1", "9", true, 129, 126},
    {130, "Granny's Patience", Average, "2", "7", true, 130, 130},
    {131, "Guard of Honour", Difficult, "2", "7", true, 131, 131},
    {132, "Terrace", Difficult, "2", "0", true, 131, 131},
    {133, "Blondes and Brunettes", Difficult, "2", "0", true, 133, 133},
    {134, "Vague", Easy, "1", "57", false, 134, 134},
    {135, "Good Measure", Difficult, "1", "1", true, 135, 135},
    {136, "Spanish Patience", Easy, "1", "15", true, 136, 97},
    {137, "Castles in Spain", Average, "1", "15", true, 137, 97},
    {138, "Canister", Average, "1", "5", true, 138, 138},
    {139, "Scotch Patience", Average, "1", "1", true, 139, 139},
    {140, "Trefoil", Average, "1", ":", true, 140, 140},
    {141, "Stalactites", Average, "1", "35", false, 141, 141},
    {142, "Toad", Average, "2", "0", true, 142, 142},
    {143, "Depot", Average, "2", "7", true, 143, 143},
    {144, "Double Toad", Average, "2", "7", true, 144, 144},
    {145, "Baker's Game", Average, "1", "35", true, 145, 32},
    {146, "Avenue", Average, "2", "79", true, 146, 146},
    {147, "Rainbow", Easy, "1", "56", true, 147, 147},
    {148, "Polish Patience", Easy, "1", "457", false, 148, 148},
    {149, "Bureau", Difficult, "2", "27", true, 149, 149},
    {150, "Fortune's Favor", Easy, "1", "5", true, 150, 12},
    {151, "Yeast Dough", Difficult, "2", "27", true, 116, 151},
    {152, "Locked Cards", Average, "2", "57", false, 152, 152},
    {153, "Swedish Patience", Average, "2", "7", false, 153, 153},
    {154, "Batsford", Difficult, "2", "8", true, 154, 154},
    {155, "Blind Alleys", Easy, "1", "58", true, 155, 155},
    {156, "Whitehead", Average, "1", "58", true, 156, 156},
    {157, "Guards Collar", Average, "1", "57", true, 157, 157},
    {158, "Congress", Average, "2", "59", true, 158, 158},
    {159, "Sheaf", Easy, "2", "59", true, 159, 159},
}};

// GameInfo and Reset find a row by its position, so a row out of place would give a game another
// game's data. The check runs at compile time and also catches a missing row: with 159 rows the
// last element would be zero-filled, and its Index 0 would not equal 159.
static_assert([] {
  for (int i = 0; i < GameCount; ++i)
    if (Table[static_cast<std::size_t>(i)].Index != i) return false;
  return true;
}());

}  // namespace

// The span refers to the static table itself, so it stays valid for the whole run and copies
// nothing.
std::span<const TGameInfo, GameCount> Catalogue() { return Table; }

const TGameInfo& GameInfo(int game) {
  // The check must come before the cast, since -1 would turn into a huge unsigned index.
  if (!IsGame(game)) throw std::out_of_range("game index " + std::to_string(game));
  return Table[static_cast<std::size_t>(game)];
}

namespace {

bool HasCharacter(std::string_view categories, char c) { return categories.find(c) != std::string_view::npos; }

// The upper bound keeps 70 + identifier within one byte: 70 + 185 is 255. The lower bound makes
// "G" (71) the first list character, above the built-in ones, which run from "0" (48) to ":" (58),
// so a list can't be mistaken for a category.
bool IsListIdentifier(int identifier) { return identifier >= 1 && identifier <= MaxCustomLists; }

// Sizes of the parts of one list in "custom.dat".
constexpr std::size_t PadSize = 20;
// With its length byte the name field takes 256 bytes, which ReadCustomDat skips as a block.
constexpr std::size_t NameCapacity = 255;  // after the length byte
constexpr std::size_t MemberPadSize = 16;
// Two 32-bit numbers, the game and its value, followed by padding: 24 bytes per member.
constexpr std::size_t MemberSize = 8 + MemberPadSize;

// No real "custom.dat" comes near this; a larger file is read only this far.
constexpr std::uintmax_t MaxCustomDatSize = 16u << 20;

}  // namespace

// Names must be set before the body runs, because SetDefaultLists copies the two list names from
// it.
TGameLists::TGameLists(TListNames names) : Names(std::move(names)) {
  Reset();
  SetDefaultLists();
}

// Overwriting each string with its built-in categories drops all list characters at once. No list
// exists afterwards, so the callers go on to fill Lists themselves.
void TGameLists::Reset() {
  for (std::size_t g = 0; g < Cats.size(); ++g) Cats[g] = std::string(Table[g].Categories);
  Lists.clear();
  Recent.clear();
}

// Replaces the list names but only adds memberships. It neither removes old list characters nor
// empties Recent, so Reset has to run first.
void TGameLists::SetDefaultLists() {
  Lists = {{Names.Favorites, FavoritesList}, {Names.RecentlyPlayed, RecentList}};
  for (const int g : DefaultFavorites) AddToList(g, FavoritesList);
}

// The reference points at the live string, so a later join or removal shows through it.
const std::string& TGameLists::Categories(int game) const {
  if (!IsGame(game)) throw std::out_of_range("game index " + std::to_string(game));
  return Cats[static_cast<std::size_t>(game)];
}

// Unlike Categories, an unknown game gives false here instead of an exception; the range test
// comes first and guards the array access.
bool TGameLists::InCategory(int game, char character) const {
  return IsGame(game) && HasCharacter(Cats[static_cast<std::size_t>(game)], character);
}

// Without the identifier test a stray number could hit a built-in category: -22 would map to
// character 48, which is "0".
bool TGameLists::InList(int game, int identifier) const {
  return IsListIdentifier(identifier) && InCategory(game, ListCharacter(identifier));
}

void TGameLists::AddToList(int game, int identifier) {
  if (!IsGame(game) || !IsListIdentifier(identifier)) return;
  std::string& cats = Cats[static_cast<std::size_t>(game)];
  const char c = ListCharacter(identifier);
  // The length limit counts the built-in characters too. A game that starts with "578" has room
  // for nine lists; a tenth join is dropped without notice.
  if (!HasCharacter(cats, c) && cats.size() < MaxCategoriesLength) cats += c;
}

void TGameLists::RemoveFromList(int game, int identifier) {
  if (!IsGame(game) || !IsListIdentifier(identifier)) return;
  std::string& cats = Cats[static_cast<std::size_t>(game)];
  // Erasing one occurrence is enough, because AddToList never stores a list character twice.
  const auto at = cats.find(ListCharacter(identifier));
  if (at != std::string::npos) cats.erase(at, 1);
}

// Walking the games by index gives the ascending order that CustomDat relies on when it pairs
// members with play order. An identifier out of range yields an empty result.
std::vector<int> TGameLists::Members(int identifier) const {
  std::vector<int> games;
  for (int g = 0; g < GameCount; ++g)
    if (InList(g, identifier)) games.push_back(g);
  return games;
}

void TGameLists::AddToRecentlyPlayed(int game) {
  if (!IsGame(game)) return;
  AddToList(game, RecentList);
  const auto at = std::find(Recent.begin(), Recent.end(), game);
  if (at != Recent.end()) {
    // Moves the game to the front and shifts the newer ones back by one: with 5, 8, 3 stored,
    // playing 3 gives 3, 5, 8. The length doesn't change, so nothing has to be dropped.
    std::rotate(Recent.begin(), at, at + 1);
    return;
  }
  Recent.insert(Recent.begin(), game);
  if (Recent.size() > MaxRecentGames) {
    // After the insertion the list can hold 16 games, and the oldest sits at index 15. Its
    // membership must go before the erase, while the entry still tells which game it is.
    RemoveFromList(Recent[MaxRecentGames], RecentList);
    Recent.erase(Recent.begin() + MaxRecentGames);
  }
}

void TGameLists::ClearRecentlyPlayed() {
  // Recent tells which games to remove, so it can be emptied only after this loop.
  for (const int g : Recent) RemoveFromList(g, RecentList);
  Recent.clear();
}

std::vector<std::string> TGameLists::CustomNames() const {
  std::vector<std::string> names;
  for (const TCustomList& list : Lists) names.push_back(list.Name);
  return names;
}

// Positions matter, since GamesInEntry looks entries up by number. The 11 built-in ones take 0 to
// 10, so list 1 is entry 11 and list 2 is entry 12.
std::vector<TCategoryEntry> TGameLists::CategoryEntries() const {
  std::vector<TCategoryEntry> entries;
  for (const TBuiltInCategory& c : BuiltInCategories) entries.push_back({std::string(c.Text), c.Character});
  for (const TCustomList& list : Lists) entries.push_back({list.Name, ListCharacter(list.Identifier)});
  return entries;
}

std::vector<int> TGameLists::GamesInEntry(int entry) const {
  const auto entries = CategoryEntries();
  // "All Games" is recognised by position, not by its character: "0" also occurs in the strings of
  // some games, such as "One Pack", and filtering by it would show only those. Entries out of
  // range count as all too, which keeps the loop below from indexing past the end.
  const bool all = entry <= 0 || entry >= static_cast<int>(entries.size());
  std::vector<int> games;
  for (int g = 0; g < GameCount; ++g)
    if (all || InCategory(g, entries[static_cast<std::size_t>(entry)].Character)) games.push_back(g);
  return games;
}

// Lists must be complete before the file is read, because ReadCustomDat takes the number of lists
// and their identifiers from there.
bool TGameLists::Load(int customs, const std::vector<std::string>& customNames,
                      const std::optional<std::vector<std::uint8_t>>& customDat) {
  Reset();
  // Having no lists in the settings counts as a normal first start: the result is true and the
  // file's bytes are ignored.
  if (customs <= 0) {
    SetDefaultLists();
    return true;
  }
  // Caps the count so that each identifier still maps to a single byte.
  customs = std::min(customs, MaxCustomLists);
  for (int i = 1; i <= customs; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    if (at >= customNames.size() || customNames[at] == MissingListName) {
      // A name is missing: keep only the favourites, with their default members.
      Lists = {{Names.Favorites, FavoritesList}};
      // The file is still read after the break, but only its first block. The members found there
      // join these defaults, and AddToList ignores the duplicates.
      for (const int g : DefaultFavorites) AddToList(g, FavoritesList);
      break;
    }
    Lists.push_back({customNames[at], i});
  }
  const bool read = customDat && ReadCustomDat(*customDat);
  // A failed read may already have added some members, so everything is reset before the defaults
  // go in.
  if (!read) {
    Reset();
    SetDefaultLists();
  }
  // Covers settings with one list and the missing-name case above, so that list 2 exists after
  // loading. It starts empty, as no block was read for it.
  if (Lists.size() == 1) Lists.push_back({Names.RecentlyPlayed, RecentList});
  return read;
}

// Reads the members of every current list, in list order. False when the data ends early
// or names a game that does not exist.
bool TGameLists::ReadCustomDat(std::span<const std::uint8_t> data) {
  Platform::TByteReader r(data);
  // Gathers list 2's values in file order, newest first. Repeats and games beyond the first 15 are
  // dropped later, when they are copied to Recent.
  std::vector<int> recent;
  for (const TCustomList& list : Lists) {
    // Each list opens with 324 bytes: padding 20, name 256, identifier 4, padding 20, count 4,
    // padding 20. The members follow directly.
    r.Skip(PadSize);
    r.Skip(1 + NameCapacity);  // the names come from the settings
    r.I32();                   // the identifier is the list's position
    r.Skip(PadSize);
    const std::int32_t n = r.I32();
    r.Skip(PadSize);
    // Rejects an impossible count before the loop starts. The negative test must precede the cast,
    // and the 64-bit product can't overflow; a count of 100 needs 2400 bytes to be left.
    if (!r.Ok() || n < 0 || static_cast<std::uint64_t>(n) * MemberSize > r.Remaining()) return false;
    for (std::int32_t j = 0; j < n; ++j) {
      const std::int32_t game = r.I32();
      const std::int32_t value = r.I32();
      r.Skip(MemberPadSize);
      if (!IsGame(game)) return false;
      // Only list 2 gives the second number a meaning, namely a game in play order. For other
      // lists it is read just to move on.
      if (list.Identifier == RecentList) {
        if (!IsGame(value)) return false;
        recent.push_back(value);
      }
      AddToList(game, list.Identifier);
    }
  }
  if (!r.Ok()) return false;

  // The order comes from the values, the membership from the game indices; should a
  // hand-edited file let them disagree, the order wins, so list 2 and RecentGames never
  // drift apart.
  for (const int g : recent)
    if (Recent.size() < MaxRecentGames && std::find(Recent.begin(), Recent.end(), g) == Recent.end())
      Recent.push_back(g);
  if (Lists.size() >= 2) {
    // Rebuilds list 2 from Recent alone. If the file has members 3 and 8 with values 8 and 5,
    // Recent becomes 8, 5 and the members end up as 5 and 8.
    for (int g = 0; g < GameCount; ++g) RemoveFromList(g, RecentList);
    for (const int g : Recent) AddToList(g, RecentList);
  }
  return true;
}

bool TGameLists::LoadFile(int customs, const std::vector<std::string>& customNames,
                          const std::filesystem::path& file) {
  // With no lists configured the file isn't touched, since Load returns before it looks at the
  // bytes.
  return Load(customs, customNames, customs > 0 ? Platform::ReadFileBytes(file) : std::nullopt);
}

// Writes one block per list in list order, with no list count in front; the reader depends on the
// settings for that.
std::vector<std::uint8_t> TGameLists::CustomDat() const {
  Platform::TByteWriter w;
  for (const TCustomList& list : Lists) {
    const std::vector<int> members = Members(list.Identifier);
    w.Zeros(PadSize);
    w.ShortString(Platform::Utf8ToCp1252(list.Name), NameCapacity);
    w.I32(list.Identifier);
    w.Zeros(PadSize);
    w.I32(static_cast<std::int32_t>(members.size()));
    w.Zeros(PadSize);
    for (std::size_t j = 0; j < members.size(); ++j) {
      // Game and value in one record need not match: members are ascending, values follow play
      // order. With Recent 8, 3 the records are (3, 8) and (8, 3).
      w.I32(members[j]);
      // List 2 carries the recently-played order in its values, newest first.
      const bool recent = list.Identifier == RecentList && j < Recent.size();
      // AddToList can put a game into list 2 without touching Recent, so the index is checked
      // against Recent's size; records beyond it get 1, as in the other lists.
      w.I32(recent ? Recent[j] : 1);
      w.Zeros(MemberPadSize);
    }
  }
  return w.Take();
}

bool TGameLists::SaveFile(const std::filesystem::path& file) const { return Platform::WriteFileReplacing(file, CustomDat()); }

}  // namespace Games
