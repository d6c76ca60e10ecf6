#pragma once
// The 160 games: the built-in catalogue (immutable, shared by every table in the process)
// and the user's game lists with their memberships and the recently-played list (state of
// one main window, held in TGameLists).
//
// A game belongs to a category when the category's character occurs in its categories
// string. User list k owns the character 70 + k ("G" favourites, "H" recently played);
// joining a list appends that character, leaving removes it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Games {

inline constexpr int GameCount = 160;

struct TGameInfo {
  int Index;
  std::string_view Name;
  std::string_view Difficulty;  // "Easy", "Average" or "Difficult"
  std::string_view Packs;       // "1" or "2"
  std::string_view Categories;  // built-in category characters
  bool Autoplay;                // offers automatic moves to the foundations
  int SetupAs;                  // the game whose setup it runs; its own index when its own
  int PreviewOf;                // the game whose preview it shows; its own index when its own

  constexpr int HelpContext() const { return 100 + Index; }
  constexpr int PreviewResource() const { return 685 + PreviewOf; }
};

std::span<const TGameInfo, GameCount> Catalogue();
constexpr bool IsGame(int game) { return game >= 0 && game < GameCount; }
// Throws std::out_of_range for an index outside 0..159.
const TGameInfo& GameInfo(int game);

// The fixed head of the Select Solitaire category drop-down; user lists follow it.
struct TBuiltInCategory {
  std::string_view Text;
  char Character;
};
inline constexpr std::array<TBuiltInCategory, 11> BuiltInCategories{{
    {"All Games", '0'},  // not a filter: every game
    {"Bisley Type", '1'},
    {"Canfield Type", '6'},
    {"Castle Type", '9'},
    {"Forty Thieves Type", '2'},
    {"FreeCell Type", '3'},
    {"Klondike Type", '8'},
    {"Original Games", '7'},
    {"Pairing Type", '4'},
    {"640x480 Games", '5'},
    {"Fan Type", ':'},
}};

struct TCategoryEntry {
  std::string Text;
  char Character;
  bool operator==(const TCategoryEntry&) const = default;
};

inline constexpr int FavoritesList = 1;
inline constexpr int RecentList = 2;
// 70 + identifier must stay a single byte.
inline constexpr int MaxCustomLists = 185;
inline constexpr std::size_t MaxCategoriesLength = 12;
inline constexpr std::size_t MaxRecentGames = 15;
inline constexpr std::array<int, 6> DefaultFavorites{1, 2, 4, 5, 16, 18};

// The name a missing "C1".."Cn" setting reads as.
inline constexpr std::string_view MissingListName = "XXXXXXXX";

constexpr char ListCharacter(int identifier) { return static_cast<char>(70 + identifier); }

// The names of the two lists every player has, in the current language.
struct TListNames {
  std::string Favorites = "Favorites";
  std::string RecentlyPlayed = "Recently Played Games";
};

struct TCustomList {
  std::string Name;  // UTF-8
  int Identifier;    // its position, 1, 2, ...
  bool operator==(const TCustomList&) const = default;
};

class TGameLists {
 public:
  // The lists of a first start: favourites with the default members, recently played empty.
  explicit TGameLists(TListNames names = {});

  const std::string& Categories(int game) const;
  bool InCategory(int game, char character) const;
  bool InList(int game, int identifier) const;
  // Joining appends the list's character once; a full categories string stays as it is.
  // Unknown games and identifiers outside 1..MaxCustomLists are ignored.
  void AddToList(int game, int identifier);
  void RemoveFromList(int game, int identifier);
  // The games of list `identifier`, ascending.
  std::vector<int> Members(int identifier) const;

  // Called at the start of every deal with the game being dealt.
  void AddToRecentlyPlayed(int game);
  void ClearRecentlyPlayed();
  // Newest first, at most MaxRecentGames; exactly the members of list 2.
  const std::vector<int>& RecentGames() const { return Recent; }

  const std::vector<TCustomList>& CustomLists() const { return Lists; }
  int Customs() const { return static_cast<int>(Lists.size()); }
  // The settings values "C1".."Cn".
  std::vector<std::string> CustomNames() const;

  // The category drop-down: the built-in entries, then one per user list.
  std::vector<TCategoryEntry> CategoryEntries() const;
  // The games listed under drop-down entry `entry`, ascending; entry 0 (or one that does
  // not exist) lists every game.
  std::vector<int> GamesInEntry(int entry) const;

  // Rebuilds the lists from the settings ("Customs" and "C1".."Cn", a missing name given as
  // MissingListName) and the bytes of "custom.dat" (nothing when there is no file). A
  // missing, short or corrupt file gives the two default lists; returns false then.
  bool Load(int customs, const std::vector<std::string>& customNames,
            const std::optional<std::vector<std::uint8_t>>& customDat);
  bool LoadFile(int customs, const std::vector<std::string>& customNames, const std::filesystem::path& file);
  // The content of "custom.dat" for the current lists.
  std::vector<std::uint8_t> CustomDat() const;
  // Writes "custom.dat" through a temporary file in the same folder; false on failure,
  // in which case the old file is left as it was.
  bool SaveFile(const std::filesystem::path& file) const;

 private:
  void Reset();
  void SetDefaultLists();
  bool ReadCustomDat(std::span<const std::uint8_t> data);

  TListNames Names;
  std::array<std::string, GameCount> Cats;
  std::vector<TCustomList> Lists;
  std::vector<int> Recent;
};

}  // namespace Games
