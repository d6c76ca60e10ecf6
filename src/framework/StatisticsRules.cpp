/*
 * Holds the state and rules of the statistics window and of the dialog that clears statistics,
 * without drawing either. The window keeps a list of texts for each column, every list sorted by
 * itself; a column click turns its list into the row order RowGames, and cells are then looked up
 * by game number. Changing the player or the tab refills all lists and sorts by name again. The
 * selection is remembered by game name, so it follows its game through these changes. The dialog
 * collects marks and a method, asks, and then clears the player's records and, if wanted, the log.
 */
#include "framework/StatisticsRules.h"

#include <algorithm>

#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "records/GameLog.h"
#include "records/TopScores.h"

namespace Framework {

// --- The statistics window -----------------------------------------------------------

namespace {

// The names are built at the first call and live until the program ends, so the reference stays
// good. The index is not checked: `game` must lie in 0 to GameCount - 1, which is why callers test
// IsGame or RowGame first.
const std::string& NameOf(int game) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int g = 0; g < Games::GameCount; ++g) n.emplace_back(Games::GameInfo(g).Name);
    return n;
  }();
  return names[static_cast<std::size_t>(game)];
}

bool TextBefore(const TStatWindow::TEntry& a, const TStatWindow::TEntry& b) {
  return CompareListText(a.Text, b.Text) < 0;
}

}  // namespace

TStatWindow::TStatWindow(TMain_F& main, char separator) : Main(main), Separator(separator) {
  TabIndex = Main.Settings.StatState == StatTabFilled ? StatTabFilled : StatTabAll;
  PlayerIndex = Main.Players.ActivePlayer();
  // The name has to be set before Fill, whose closing sort looks for it to place the selection.
  SelName = Games::IsGame(Main.Game) ? NameOf(Main.Game) : std::string();
  Fill();
}

const Records::TStatBlock& TStatWindow::Block() const { return Main.Players.Block(PlayerIndex); }

std::vector<std::string> TStatWindow::PlayerNames() const { return Main.Players.Names(); }

const std::string& TStatWindow::PlayerName() const { return Main.Players.Name(PlayerIndex); }

void TStatWindow::PlayerChange(int player) {
  if (player < 0 || player >= Main.Players.PlayerCount()) return;
  PlayerIndex = player;
  Caption = StatisticsCaption(PlayerName());
  Fill();
}

void TStatWindow::TabChange(int tab) {
  TabIndex = tab == StatTabFilled ? StatTabFilled : StatTabAll;
  Fill();
  // A new tab starts at its first row and remembers that game, whereas a change of player keeps
  // the remembered one.
  SelectRow(0);
}

void TStatWindow::Fill() {
  // -1 means that the next click on the column sorts upward. The sort by name at the end of Fill
  // uses up that click, so the player's first click on the game column turns it downward.
  Dir.fill(-1);
  for (auto& list : Lists) list.clear();
  const Records::TStatBlock& block = Block();
  for (int g = 0; g < Games::GameCount; ++g) {
    const Records::TStatRecord& s = block.Records[static_cast<std::size_t>(g)];
    const int total = s.Total();
    if (TabIndex == StatTabFilled && total == 0) continue;
    // The texts stand in the order of the column numbers, which index Lists. The wins are widened
    // to 64 bits before the factor 100, so a large count cannot overflow an int; 3 won of 4 goes
    // in as 300 and 4.
    const std::string texts[StatColumnCount] = {
        NameOf(g),
        std::to_string(total),
        std::to_string(s.Won),
        std::to_string(s.Lost),
        FixedText(std::int64_t{s.Won} * 100, total, 1, 7, Separator),
        std::to_string(s.TotalScore),
        FixedText(s.TotalScore, total, 2, 8, Separator),
        BestTimeText(s.BestTime),
    };
    for (int c = 0; c < StatColumnCount; ++c) Lists[static_cast<std::size_t>(c)].push_back({texts[c], g});
  }
  RowGames.clear();
  for (const TEntry& e : Lists[scGame]) RowGames.push_back(e.Game);
  ColumnClick(scGame);
}

void TStatWindow::ColumnClick(int column) {
  if (column < 0 || column >= StatColumnCount) return;
  auto& list = Lists[static_cast<std::size_t>(column)];
  if (column == scGame || column == scBestTime) {
    std::stable_sort(list.begin(), list.end(), TextBefore);
  } else {
    // NumericSort: every pair (i, j > i) exchanged while i's value is the greater.
    const std::size_t n = list.size();
    // This exchange sort is not stable, and a library sort would order equal values differently:
    // 2a, 2b, 1 becomes 1, 2b, 2a. Each list keeps its order between clicks, so the next sort
    // starts from the last one's result.
    for (std::size_t i = 0; i + 1 < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (CellValue(list[i].Text, Separator) > CellValue(list[j].Text, Separator)) std::swap(list[i], list[j]);
  }
  Rebuild(column);
  // The direction turns only after Rebuild has read it, so Dir holds what the next click will do,
  // not what is shown now.
  Dir[static_cast<std::size_t>(column)] = -Dir[static_cast<std::size_t>(column)];
  Reselect();
}

void TStatWindow::Rebuild(int column) {
  const auto& list = Lists[static_cast<std::size_t>(column)];
  const std::size_t n = list.size();
  RowGames.assign(n, 0);
  const bool ascending = Dir[static_cast<std::size_t>(column)] == -1;
  // Downward order reads the same sorted list from its end, so games with equal values come out
  // reversed too.
  for (std::size_t r = 0; r < n; ++r) RowGames[r] = list[ascending ? r : n - 1 - r].Game;
}

// Sel is set directly and not through SelectRow, which would overwrite the remembered name with
// that of row 0 whenever the game is missing from the tab.
void TStatWindow::Reselect() {
  for (std::size_t r = 0; r < RowGames.size(); ++r)
    if (NameOf(RowGames[r]) == SelName) {
      Sel = static_cast<int>(r);
      return;
    }
  Sel = 0;  // the grid's cursor stays on a row; the remembered name waits for its game
}

int TStatWindow::SortDir(int column) const {
  return column >= 0 && column < StatColumnCount ? Dir[static_cast<std::size_t>(column)] : -1;
}

const std::vector<TStatWindow::TEntry>& TStatWindow::ColumnList(int column) const {
  return Lists[static_cast<std::size_t>(std::clamp(column, 0, StatColumnCount - 1))];
}

// An empty list still counts as one row, so that the selection has a place; RowGame gives -1 for
// it and its cells are empty.
int TStatWindow::RowCount() const { return std::max<int>(1, static_cast<int>(RowGames.size())); }

int TStatWindow::RowGame(int row) const {
  return row >= 0 && row < static_cast<int>(RowGames.size()) ? RowGames[static_cast<std::size_t>(row)] : -1;
}

std::string TStatWindow::CellText(int row, int column) const {
  const int game = RowGame(row);
  if (game < 0 || column < 0 || column >= StatColumnCount) return {};
  // Each column's list has its own order, so the row number is no index into it and the entry is
  // found by its game.
  for (const TEntry& e : Lists[static_cast<std::size_t>(column)])
    if (e.Game == game) return e.Text;
  return {};
}

std::string TStatWindow::DrawnText(int row, int column) const {
  std::string text = CellText(row, column);
  // Leaving here keeps a row without a game from showing a bare "%" or "$".
  if (text.empty()) return text;
  if (column == scRatio) return text + "%";
  if (column == scScore || column == scAverage) return "$" + text;
  return text;
}

bool TStatWindow::IsBold(int row) const { return RowGame(row) >= 0 && RowGame(row) == Main.Game; }

int TStatWindow::CurrentGameRow() const {
  for (std::size_t r = 0; r < RowGames.size(); ++r)
    if (RowGames[r] == Main.Game) return static_cast<int>(r);
  return -1;
}

void TStatWindow::SelectRow(int row) {
  Sel = std::clamp(row, 0, RowCount() - 1);
  if (const int game = RowGame(Sel); game >= 0) SelName = NameOf(game);
}

int TStatWindow::ScrollTop(int visibleRows) const {
  const int row = CurrentGameRow();
  if (row < 0 || visibleRows < 1) return 0;
  // Scrolls just far enough to make the current game the last visible row: with 10 rows visible,
  // row 12 gives top 3, and rows 0 to 9 give 0.
  return row >= visibleRows - 1 ? row - visibleRows + 1 : 0;
}

bool TStatWindow::PublishEnabled() const { return Block().AnyPlayed(); }

std::string TStatWindow::HiScoresCaption() const {
  return Records::HiScoresCaption(Games::IsGame(Main.Game) ? NameOf(Main.Game) : std::string());
}

void TStatWindow::Close() { Main.Settings.StatState = TabIndex == StatTabAll ? 0 : 1; }

// --- The clear statistics dialog -----------------------------------------------------

TClearStatistics::TClearStatistics(TMain_F& main) : Main(main) {
  PlayerIndex = Main.Players.ActivePlayer();
  for (int g = 0; g < Games::GameCount; ++g) List.push_back({NameOf(g), g});
  std::stable_sort(List.begin(), List.end(),
                   [](const TRow& a, const TRow& b) { return CompareListText(a.Name, b.Name) < 0; });
  // Marks belong to row positions, so List must keep its order from here on. The game on the table
  // starts out marked.
  Marked.assign(List.size(), false);
  if (const int row = RowOf(Main.Game); row >= 0) Marked[static_cast<std::size_t>(row)] = true;
}

std::vector<std::string> TClearStatistics::PlayerNames() const { return Main.Players.Names(); }

void TClearStatistics::PlayerChange(int player) {
  if (player >= 0 && player < Main.Players.PlayerCount()) PlayerIndex = player;
}

bool TClearStatistics::IsSelected(int row) const {
  return row >= 0 && row < static_cast<int>(Marked.size()) && Marked[static_cast<std::size_t>(row)];
}

void TClearStatistics::SetSelected(int row, bool selected) {
  if (row >= 0 && row < static_cast<int>(Marked.size())) Marked[static_cast<std::size_t>(row)] = selected;
}

int TClearStatistics::RowOf(int game) const {
  for (std::size_t r = 0; r < List.size(); ++r)
    if (List[r].Game == game) return static_cast<int>(r);
  return -1;
}

Records::TPlayerMessage TClearStatistics::Question() const {
  std::string text = Method == ClearAllGames ? ClearAllQuestion : ClearSelectedQuestion;
  // Both question texts must contain "%s": without it find returns npos and replace throws.
  text.replace(text.find("%s"), 2, Main.Players.Name(PlayerIndex));
  return {std::move(text), ClearStatQuestionCaption, Platform::TMsgIcon::Question, Platform::TMsgButtons::YesNo,
          true};
}

bool TClearStatistics::OkClick(const std::function<int(const Records::TPlayerMessage&)>& ask) {
  // Without a callback, or with any answer but yes, nothing is touched.
  if (!ask || ask(Question()) != Platform::mrYes) return false;
  Clear();
  return true;
}

void TClearStatistics::Clear() {
  Records::TStatBlock& block = Main.Players.Block(PlayerIndex);
  const std::string logged = Records::LogPlayerName(Main.Players.Name(PlayerIndex));
  const Records::TLogFiles files = Main.Files.LogFiles();
  Platform::TDataReport report;
  // When all games are cleared the marks are ignored, and the log is handled by one call with -1
  // after the loop instead of one call for each game.
  const bool all = Method == ClearAllGames;
  const bool log = ClearLog && !Main.Files.Dir.empty();  // no data folder, no log
  for (std::size_t r = 0; r < List.size(); ++r) {
    if (!all && !Marked[r]) continue;
    block.Records[static_cast<std::size_t>(List[r].Game)].Clear();
    if (log && !all) Records::DeleteLogRecords(files, logged, List[r].Game, &report);
  }
  if (log && all) Records::DeleteLogRecords(files, logged, -1, &report);
  // One report gathers the outcome of all the log calls and is handed on once, after the records
  // are cleared.
  Main.ReportData(report);
}

}  // namespace Framework
