/*
 * Ranks players for one game and serves the result as table cells. RankPlayers builds a sort key
 * and a display text per qualifying player, sorts by the key and keeps the first few. TTopScores
 * stores that list; its constructor and both setters end in Fill, while CellText and DrawnText
 * only read the stored rows, so later changes to the statistics show up only after another refill.
 */
#include "records/TopScores.h"

#include <algorithm>

#include "records/RecordTexts.h"

namespace Records {

std::string HiScoresCaption(std::string_view gameName) { return "Hi-Scores for game '" + std::string(gameName) + "'"; }

std::vector<TTopScore> RankPlayers(const TPlayerList& players, int game, TTopScoreCriterion by, char separator,
                                   int limit) {
  struct TEntry {
    double Key;  // smaller ranks higher
    TTopScore Score;
  };
  std::vector<TEntry> entries;
  if (game < 0 || game >= StatRecordCount) return {};
  for (int p = 0; p < players.PlayerCount(); ++p) {
    const TStatRecord& r = players.Block(p).Records[static_cast<std::size_t>(game)];
    const int total = r.Total();
    if (total <= 0) continue;
    TEntry e{0, {p, players.Name(p), {}}};
    switch (by) {
      case TTopScoreCriterion::BestTime:
        // This continue leaves the switch and goes on to the next player, so someone who has only
        // lost gets no entry.
        if (!r.HasBestTime()) continue;
        // By the time itself rather than its clock text, so a win of a day or more, whose
        // text wraps round, still ranks below every quicker one.
        e.Key = r.BestTime;
        e.Score.Value = DurationText(r.BestTime);
        break;
      case TTopScoreCriterion::TotalScore:
        // Negated so that one ascending sort serves every criterion: 500 and 300 become -500 and
        // -300, putting 500 first. Converting to double before negating keeps the smallest 32-bit
        // value from overflowing.
        e.Key = -static_cast<double>(r.TotalScore);
        e.Score.Value = std::to_string(r.TotalScore);
        break;
      case TTopScoreCriterion::AverageScore:
        e.Key = -r.Average();
        e.Score.Value = FixedText(r.TotalScore, total, 2, 8, separator);
        break;
      case TTopScoreCriterion::Ratio:
        e.Key = -r.WinLossRatio();
        e.Score.Value = FixedText(std::int64_t{r.Won} * 100, total, 1, 7, separator);
        break;
    }
    entries.push_back(std::move(e));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Key < b.Key; });
  std::vector<TTopScore> out;
  // A negative limit becomes 0 here; cast straight to an unsigned size it would turn huge and let
  // every entry through.
  const std::size_t n = std::min(entries.size(), static_cast<std::size_t>(std::max(limit, 0)));
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(std::move(entries[i].Score));
  return out;
}

// The player list is held by reference and must outlive this object.
TTopScores::TTopScores(const TPlayerList& players, int game, char separator)
    : Players(players), Separator(separator), GameIndex(game) {
  Fill();
}

void TTopScores::SetGame(int game) {
  GameIndex = game;
  Fill();
}

void TTopScores::SetCriterion(TTopScoreCriterion by) {
  By = by;
  Fill();
}

void TTopScores::Fill() { Rows = RankPlayers(Players, GameIndex, By, Separator); }

std::string TTopScores::CellText(int row, int column) const {
  if (row == 0) {
    switch (column) {
      case 1: return std::string(TopScorePlayerTitle);
      case 2: return std::string(TopScoreTitles[static_cast<std::size_t>(By)]);
      default: return {};
    }
  }
  if (row < 1 || row >= RowCount()) return {};
  const TTopScore& s = Rows[static_cast<std::size_t>(row - 1)];
  switch (column) {
    case 0: return std::to_string(row);
    case 1: return s.Name;
    case 2: return s.Value;
    default: return {};
  }
}

std::string TTopScores::DrawnText(int row, int column) const {
  std::string text = CellText(row, column);
  // Empty text returns early, so a row outside the table does not show a lone sign.
  if (row == 0 || column != 2 || text.empty()) return text;
  switch (By) {
    case TTopScoreCriterion::TotalScore:
    case TTopScoreCriterion::AverageScore: return "$" + text;
    case TTopScoreCriterion::Ratio: return text + "%";
    default: return text;
  }
}

}  // namespace Records
