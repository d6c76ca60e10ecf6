#pragma once
// Select Solitaire, the rules of it: which games a category lists, the three columns and
// their sorting, the selection and what it shows, the popup menu's list changes, the
// AutoPlay switch of the selected game and the player drop-down. The dialog's Qt face
// (src/ui/SelectGameDialog.cpp) only draws this state and forwards clicks to it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/Catalogue.h"

namespace Games {
class TGameRules;
}

namespace Framework {

class TMain_F;

// The dialog's results: OK, Cancel, and replay (a logged game chosen in the statistics
// window has already set the game and its number).
inline constexpr int GameDlgOk = 1;
inline constexpr int GameDlgCancel = 2;
inline constexpr int GameDlgReplay = 4;

inline constexpr const char* GameDlgCaption = "Select Solitaire";
// Column headers, left to right; sort columns are 1, 2 and 3 in this order.
inline constexpr std::string_view GameColumnTitles[3] = {"Game", "Difficulty", "Decks"};

// The popup menu's captions.
inline constexpr const char* AddToFavoritesCaption = "&Add to Favorites";
inline constexpr const char* DeleteFromFavoritesCaption = "&Delete from Favorites";
inline constexpr const char* ClearRecentCaption = "Clear the list of recently played games";
inline constexpr const char* RulesCaption = "&Rules";

// The list's string order: letters alphabetically, case deciding only between otherwise
// equal texts (lower case first); hyphens and apostrophes count only to break a tie;
// blanks and other signs come before digits, digits before letters. <0, 0 or >0.
int CompareListText(std::string_view a, std::string_view b);

// The game number the previews are dealt with.
inline constexpr std::uint32_t PreviewNumber = 1;
// Deals `game` on a table of its own for its preview: the deal New Game gives that game
// with game number PreviewNumber, every card with the back `back`. False when the game has
// no setup, or its setup failed.
bool DealPreview(Games::TGameRules& table, int game, int back);

// "Statistics for player 'NAME'".
std::string StatisticsCaption(const std::string& playerName);

// What the dialog asks of the main window's Select Solitaire entry point.
class IGameDlg {
 public:
  virtual ~IGameDlg() = default;
  // Shows the dialog modally: GameDlgOk, GameDlgCancel or GameDlgReplay.
  virtual int ShowModal() = 0;
  // The game selected when the dialog closed; -1 when none.
  virtual int SelectedGame() const = 0;
};

struct TGameRow {
  int Game = 0;
  std::string Name, Difficulty, Decks;
  std::string_view Column(int column) const;  // 1..3
};

// Which of the popup's first three items the category being viewed shows.
struct TGamePopup {
  bool AddToFavorites = false;
  bool DeleteFromFavorites = false;
  bool ClearRecent = false;
  bool operator==(const TGamePopup&) const = default;
};

class TGameSelection {
 public:
  // Built once, after the main window has read its lists: takes the category choice from
  // the settings ("Group"; an entry that does not exist reads as "All Games") and fills.
  explicit TGameSelection(TMain_F& main);

  // ---- category drop-down --------------------------------------------------------------
  std::vector<Games::TCategoryEntry> Entries() const;
  int Category() const { return Entry; }
  // Another category: the list is refilled (sorting back to "Game" ascending); the game
  // selected before stays selected when listed, else the first row is; no row, no
  // selection. The choice goes to the settings at once.
  void SetCategory(int entry);
  bool ViewingList(int identifier) const;

  // ---- list ------------------------------------------------------------------------------
  const std::vector<TGameRow>& Rows() const { return List; }
  // 1 "Game", 2 "Difficulty", 3 "Decks"; negative: descending.
  int SortColumn() const { return Sort; }
  // A header click (column 1..3): that column ascending, or the other way round when it
  // already is the sort column. Rows equal in that column keep their order.
  void ColumnClick(int column);
  int RowOf(int game) const;  // -1 when not listed

  // ---- selection -------------------------------------------------------------------------
  int Selected() const { return Sel; }  // the game, -1 for none
  int SelectedRow() const { return RowOf(Sel); }
  // A game not listed (or -1) selects nothing.
  void Select(int game);
  void SelectRow(int row);
  // The row to scroll into view with the selection: the one after it, when there is one.
  int ScrollRow() const;
  bool OkEnabled() const { return Sel >= 0; }
  bool PreviewVisible() const { return Sel >= 0; }
  bool AutoplayVisible() const;
  // The AutoPlay group's item for the selected game: 0 "On", 1 "Off".
  int AutoplayItem() const;
  // Sets the selected game's switch at once (the main window's own when it is the game
  // being played).
  void AutoplayClick(int item);

  // ---- showing and closing ---------------------------------------------------------------
  // Each showing: a user list is read afresh (deals and the main menu change them), then
  // the game being played is selected when listed, else nothing is.
  void FormShow();
  // OK closes only with a game selected; the other results always close.
  bool CanClose(int result) const;
  // The help topic of the selected game; 0 when none is selected.
  int RulesContext() const;

  // ---- popup menu -------------------------------------------------------------------------
  bool PopupAvailable() const { return Sel >= 0; }
  TGamePopup Popup() const;
  void AddToFavoritesClick();
  // Removes the selected game from the favourites and refills; the row that takes its
  // place is selected (the last one when it was last).
  void DeleteFromFavoritesClick();
  void ClearRecentClick();

  // ---- player drop-down ------------------------------------------------------------------
  // The main window's players; the active one is selected.
  std::vector<std::string> PlayerNames() const;
  int PlayerRow() const;
  // Choosing a player makes it the active one at once; a row outside the list is ignored.
  void PlayerClick(int row);
  // The statistics window's caption for the active player.
  std::string StatisticsCaption() const;

 private:
  void Fill();
  void SortRows();
  // After the rows changed: `game` when listed, else the row at `fallbackRow` (clamped).
  void Reselect(int game, int fallbackRow);

  TMain_F& Main;
  int Entry = 0;
  int Sort = 1;
  int Sel = -1;
  std::vector<TGameRow> List;
};

}  // namespace Framework
