/*
 * Reads a player's scores for one game from the log and derives the three chart series from them.
 * In the window, a change of player or game goes through Reload, which reads the log and then
 * calls Redraw; a change of the limit calls Redraw alone and reuses the loaded scores. Loaded
 * therefore stays unlimited, and the limit is applied when the series are built.
 */
#include "records/ScoreHistory.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "records/LogScan.h"
#include "records/Statistics.h"

namespace Records {

std::vector<std::int32_t> LoadScoreHistory(const std::filesystem::path& log, std::string_view player, int game) {
  std::vector<std::int32_t> scores;
  ForEachRecordOf(log, player, [&](const TLogView& r) {
    if (r.Game() == game) scores.push_back(r.Score());
  });
  return scores;
}

// Keeps a running sum instead of adding up each window again. Scores 4, 6, 11 with period 2 give
// 4, 5 and 8.5. A period below 1 counts as 1, so the divisor is not zero.
std::vector<double> MovingAverage(std::span<const std::int32_t> scores, int period) {
  const std::size_t span = static_cast<std::size_t>(std::max(period, 1));
  std::vector<double> out;
  out.reserve(scores.size());
  std::int64_t sum = 0;  // of the scores in the window; 64 bits hold any window of 32-bit scores
  for (std::size_t i = 0; i < scores.size(); ++i) {
    sum += scores[i];
    if (i >= span) sum -= scores[i - span];
    const std::size_t count = std::min(i + 1, span);
    out.push_back(static_cast<double>(sum) / static_cast<double>(count));
  }
  return out;
}

TScoreSeries ScoreSeries(std::span<const std::int32_t> scores, int limit) {
  const std::size_t keep = std::min(scores.size(), static_cast<std::size_t>(std::max(limit, 0)));
  const auto shown = scores.last(keep);
  const int n = static_cast<int>(shown.size());
  TScoreSeries s;
  s.Values.Points.reserve(shown.size());
  std::int64_t sum = 0;
  for (int i = 0; i < n; ++i) {
    const std::int32_t score = shown[static_cast<std::size_t>(i)];
    s.Values.Points.push_back({static_cast<double>(i + 1), static_cast<double>(score)});
    sum += score;
  }
  s.AverageScore = n > 0 ? sum / n : 0;
  // The period follows the number of scores shown, not loaded: 30 shown give 30 / 12 + 2 = 4. The
  // average likewise starts afresh at the first score shown.
  s.Period = MovingAveragePeriod(n);
  const std::vector<double> moving = MovingAverage(shown, s.Period);
  s.Moving.Points.reserve(moving.size());
  for (std::size_t i = 0; i < moving.size(); ++i) s.Moving.Points.push_back({static_cast<double>(i + 1), moving[i]});
  if (n > 0) {
    const double average = static_cast<double>(s.AverageScore);
    s.Average.Points = {{1, average}, {static_cast<double>(n), average}};
  }
  return s;
}

int ScoreCountLimit(std::string_view text) {
  if (text.empty()) return NoScoreLimit;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return NoScoreLimit;
    // Capping after every digit keeps the next multiplication by ten within range, however long
    // the text is.
    value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(value);
}

bool ScoreCountKeyAccepted(char32_t key) { return (key >= U'0' && key <= U'9') || key == U'\b' || key == U'\r'; }

std::string ScoreCountStepped(std::string_view text, int direction) {
  int value = ScoreCountLimit(text);
  if (text.empty() || value == NoScoreLimit) value = ScoreCountMin;
  // Clamped before the step as well as after it, so 7000 stepped down gives 4990 and not 5000.
  value = std::clamp(value, ScoreCountMin, ScoreCountMax);
  const int step = direction > 0 ? ScoreCountStep : direction < 0 ? -ScoreCountStep : 0;
  return std::to_string(std::clamp(value + step, ScoreCountMin, ScoreCountMax));
}

// Holds the list by reference, so the list must outlive the window, but copies the player's name.
TScoreHistoryWindow::TScoreHistoryWindow(const TPlayerList& players, std::filesystem::path log, int game)
    : Players(players), Log(std::move(log)), Player(players.ActiveName()), GameIndex(game) {
  Reload();
}

void TScoreHistoryWindow::PlayerChange(int player) {
  // Checked here because Name answers an index outside the list with the active player, whose
  // scores would then be shown instead.
  if (player < 0 || player >= Players.PlayerCount()) return;
  Player = Players.Name(player);
  Reload();
}

void TScoreHistoryWindow::GameChange(int game) {
  if (!IsPlayableGame(game)) return;
  GameIndex = game;
  Reload();
}

void TScoreHistoryWindow::SetShowLast(bool on) {
  Last = on;
  Redraw();
}

void TScoreHistoryWindow::SetCountText(std::string_view text) {
  Count = std::string(text);
  Redraw();
}

void TScoreHistoryWindow::Reload() {
  Loaded = LoadScoreHistory(Log, Player, GameIndex);
  Redraw();
}

// Limit reads Last and Count, so the setters store their value before calling this.
void TScoreHistoryWindow::Redraw() { Drawn = ScoreSeries(Loaded, Limit()); }

}  // namespace Records
