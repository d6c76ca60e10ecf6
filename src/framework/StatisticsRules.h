#pragma once
// The statistics window and the clear statistics dialog, the rules of them: one player's
// records as a table of eight columns, the texts and marks of its cells, sorting by a
// column, the two tabs, the player drop-down, and what clearing does to the records and
// the game log. The Qt faces (src/ui/StatisticsWindow.cpp, src/ui/ClearStatisticsDialog.cpp)
// draw this state and forward clicks.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/Players.h"

namespace Framework {

class TMain_F;

inline constexpr int StatColumnCount = 8;
inline constexpr std::string_view StatColumnTitles[StatColumnCount] = {
    "Game", "Total", "Won", "Lost", "W/L Ratio", "Score", "Average", "Best Time"};
enum TStatColumn : int { scGame, scTotal, scWon, scLost, scRatio, scScore, scAverage, scBestTime };
inline constexpr std::string_view StatTabTitles[2] = {"All records", "Filled records"};
inline constexpr int StatTabAll = 0, StatTabFilled = 1;
inline constexpr const char* StatFormCaption = "Statistics";
inline constexpr const char* StatSortHint = "Click appropriate column header button to sort";

// What the window measures its columns with: the game column is the width of its sample
// plus StatGameColumnExtra pixels, rows the height of "T" plus 4, the others the width of
// their sample ("Total", "Won" and "Lost" share the first).
inline constexpr const char* StatGameColumnSample = "Napoleon Leaves MoscowL";
inline constexpr int StatGameColumnExtra = 19;
inline constexpr const char* StatCountColumnSample = "TotalLL";
inline constexpr const char* StatRatioColumnSample = "LW/L RatioL";
inline constexpr const char* StatScoreColumnSample = "LScoreLLLL";
inline constexpr const char* StatAverageColumnSample = "LAverageLL";
inline constexpr const char* StatBestTimeColumnSample = "LBest TimeLI";
inline constexpr const char* StatRowHeightSample = "T";
inline constexpr int StatTabWidth = 150;

// A best time that is not there yet.
inline constexpr const char* NoTimeText = "##:##:##";

// A duration as the time of day it would be: "hh:nn:ss  " (two blanks follow; a day and
// more wraps round). Milliseconds are rounded, seconds cut.
std::string DurationText(double days);
// DurationText, or NoTimeText for 0 (no win yet).
std::string BestTimeText(double days);
// num / den as fixed-point text with `decimals` decimals, the last rounded half away from
// zero, exactly; `separator` between the whole and the decimals. A value with more than
// `precision` digits before the separator comes in scientific notation ("1.2345679E+8").
// 0 when den is 0.
std::string FixedText(std::int64_t num, std::int64_t den, int decimals, int precision, char separator = '.');
// The real number a cell text stands for, read back with the same separator; 0 for a text
// that is none.
double CellValue(std::string_view text, char separator = '.');

class TStatWindow {
 public:
  struct TEntry {
    std::string Text;
    int Game = 0;
  };

  // Opening: the tab last shown (the settings' "StatState"), the active player's block,
  // the current game selected; filled and sorted by game. `separator` is the user's
  // decimal separator.
  explicit TStatWindow(TMain_F& main, char separator = '.');

  // ---- player drop-down and caption ----------------------------------------------------
  std::vector<std::string> PlayerNames() const;
  int Player() const { return PlayerIndex; }
  // Another player: the caption names them, their block is shown, filled afresh.
  void PlayerChange(int player);
  const std::string& PlayerName() const;
  // "Statistics for player 'NAME'" once a player was chosen; the caller sets it first.
  std::string Caption = StatFormCaption;

  // ---- tabs --------------------------------------------------------------------------------
  int Tab() const { return TabIndex; }
  // Fill, then row 0 selected (the caller then scrolls to the current game's row).
  void TabChange(int tab);

  // ---- the table ---------------------------------------------------------------------------
  // Rebuilds the column lists from the block (sort directions back to -1) and sorts by game.
  void Fill();
  // A header click: that column sorted ascending the first time, the other way round each
  // time after; the selected game stays selected.
  void ColumnClick(int column);
  int SortDir(int column) const;
  const std::vector<TEntry>& ColumnList(int column) const;

  // At least 1: without records the grid has one empty row.
  int RowCount() const;
  // The game of a row; -1 for the empty row or a row outside the grid.
  int RowGame(int row) const;
  std::string CellText(int row, int column) const;
  // What a cell shows: "%" after a ratio, "$" before a score or an average; an empty
  // cell stays empty.
  std::string DrawnText(int row, int column) const;
  // The current game's row is drawn in bold.
  bool IsBold(int row) const;
  // The current game's row; -1 when it is not listed.
  int CurrentGameRow() const;

  int SelectedRow() const { return Sel; }
  // Selecting a row remembers its game's name.
  void SelectRow(int row);
  const std::string& SelectedName() const { return SelName; }
  // The top row that brings the current game's row into view from the top when the grid
  // shows `visibleRows` whole rows: it becomes the last visible one once it is at or
  // below the last.
  int ScrollTop(int visibleRows) const;

  // "Publish to Web" needs a counted deal in the block shown.
  bool PublishEnabled() const;
  // "&Hi-Scores...": "Hi-Scores for game 'NAME'" of the current game.
  std::string HiScoresCaption() const;
  // Closing: the tab shown goes to the settings ("StatState").
  void Close();

 private:
  void Rebuild(int column);
  void Reselect();
  const Records::TStatBlock& Block() const;

  TMain_F& Main;
  char Separator;
  int PlayerIndex = 0;
  int TabIndex = StatTabAll;
  std::array<std::vector<TEntry>, StatColumnCount> Lists;
  std::array<int, StatColumnCount> Dir{};
  std::vector<int> RowGames;  // the grid's rows
  int Sel = 0;
  std::string SelName;
};

// The clear statistics dialog's rules.
inline constexpr const char* ClearStatCaption = "Clear statistics";
inline constexpr const char* ClearStatQuestionCaption = "Clear Statistics";
inline constexpr const char* ClearGamesCaption = "List of games";
inline constexpr std::string_view ClearMethodItems[2] = {"for selected games", "for all games"};
inline constexpr const char* ClearLogCaption = "Clear log records";
inline constexpr const char* ClearSelectedQuestion =
    "Are you sure you want to clear statistics for selected game(s) for player '%s'?";
inline constexpr const char* ClearAllQuestion = "Are you sure you want to clear all statistics for player '%s'?";
inline constexpr int ClearSelectedGames = 0, ClearAllGames = 1;

class TClearStatistics {
 public:
  struct TRow {
    std::string Name;
    int Game = 0;
  };

  // The active player's block; the 160 games sorted by name with the current game's row
  // selected; method "for selected games", log records kept.
  explicit TClearStatistics(TMain_F& main);

  std::vector<std::string> PlayerNames() const;
  int Player() const { return PlayerIndex; }
  // The records to clear become that player's.
  void PlayerChange(int player);

  const std::vector<TRow>& Rows() const { return List; }
  bool IsSelected(int row) const;
  void SetSelected(int row, bool selected);
  int RowOf(int game) const;

  int Method = ClearSelectedGames;
  bool ClearLog = false;

  // The Yes/No question OK asks, No being the default.
  Records::TPlayerMessage Question() const;
  // OK: asks the question through `ask` (its answer a TModalResult). No keeps the dialog
  // open (false); Yes clears and closes it (true).
  bool OkClick(const std::function<int(const Records::TPlayerMessage&)>& ask);
  // Counts, score and best time of the games to clear set to 0, and the player's log
  // records of them removed when asked: game by game for selected games, in one pass for
  // all games.
  void Clear();

 private:
  TMain_F& Main;
  int PlayerIndex = 0;
  std::vector<TRow> List;
  std::vector<bool> Marked;
};

}  // namespace Framework
