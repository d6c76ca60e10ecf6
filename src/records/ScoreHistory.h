#pragma once
// The score history: for one player and one game, the score of every logged deal in the
// order played ("Score Values"), their average as a flat line ("Average Score") and a
// moving average ("Graph of Averages   "), limited to the most recent deals when asked.
// It reads the game log and changes nothing. TScoreHistoryWindow holds the rules of the
// score history window; its Qt face draws the three series.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/Players.h"

namespace Records {

inline constexpr std::string_view ScoreHistoryCaption = "Score History";
// The series' names (the last one with its three trailing blanks).
inline constexpr std::string_view ScoreValuesName = "Score Values";
inline constexpr std::string_view AverageScoreName = "Average Score";
inline constexpr std::string_view GraphOfAveragesName = "Graph of Averages   ";

// The deals shown when "Show scores of last" is off, or its count is no number.
inline constexpr int NoScoreLimit = 20000;
// The count field: its first text, and the range and step of its up-down buttons.
inline constexpr std::string_view ScoreCountText = "30";
inline constexpr int ScoreCountMin = 0, ScoreCountMax = 5000, ScoreCountStep = 10;

// The scores of `player`'s logged deals of `game`, in file order; none without a log.
std::vector<std::int32_t> LoadScoreHistory(const std::filesystem::path& log, std::string_view player, int game);

// The moving average spans n div 12 + 2 points for n deals.
constexpr int MovingAveragePeriod(int n) { return n / 12 + 2; }
// Point i is the mean of the `period` scores up to and including score i; the first
// points, before that many have been played, average the scores so far.
std::vector<double> MovingAverage(std::span<const std::int32_t> scores, int period);

struct TChartPoint {
  double X = 0;
  double Y = 0;
  bool operator==(const TChartPoint&) const = default;
};

struct TChartSeries {
  std::string_view Name;
  std::vector<TChartPoint> Points;
};

struct TScoreSeries {
  TChartSeries Values{ScoreValuesName, {}};      // (i + 1, score i)
  TChartSeries Average{AverageScoreName, {}};    // (1, average) and (n, average); none for n = 0
  TChartSeries Moving{GraphOfAveragesName, {}};  // (i + 1, moving average i)
  std::int64_t AverageScore = 0;                 // the sum of the scores div n, towards zero; 0 for none
  int Period = 2;                                // of the moving average
};

// The series of the last `limit` scores (all of them when there are no more), numbered
// from 1.
TScoreSeries ScoreSeries(std::span<const std::int32_t> scores, int limit);

// The limit the count field sets: its number (a number too large for an int stands for
// every deal), or NoScoreLimit when the field holds none (empty too).
int ScoreCountLimit(std::string_view text);
// Only digits, Backspace and Enter reach the count field.
bool ScoreCountKeyAccepted(char32_t key);
// The up-down buttons: the field's number (in range; ScoreCountMin when it is none) one
// step up (direction > 0) or down, kept within the range.
std::string ScoreCountStepped(std::string_view text, int direction);

class TScoreHistoryWindow {
 public:
  // Opens on the active player and `game`, every deal shown (the limit off), loaded.
  TScoreHistoryWindow(const TPlayerList& players, std::filesystem::path log, int game);

  std::vector<std::string> PlayerNames() const { return Players.Names(); }
  // The drop-down's entry that opened the window.
  int InitialPlayer() const { return Players.ActivePlayer(); }
  const std::string& PlayerName() const { return Player; }
  int Game() const { return GameIndex; }
  // Another player or game: reloaded and redrawn. A player index outside the list, or a
  // game outside the catalogue, changes nothing.
  void PlayerChange(int player);
  void GameChange(int game);

  // "Show scores of last" and its count field; both redraw.
  bool ShowLast() const { return Last; }
  void SetShowLast(bool on);
  const std::string& CountText() const { return Count; }
  void SetCountText(std::string_view text);
  // The number of most recent deals shown.
  int Limit() const { return Last ? ScoreCountLimit(Count) : NoScoreLimit; }

  // The logged scores of the player and game, and the series drawn from them.
  const std::vector<std::int32_t>& Scores() const { return Loaded; }
  const TScoreSeries& Series() const { return Drawn; }

 private:
  void Reload();
  void Redraw();

  const TPlayerList& Players;
  std::filesystem::path Log;
  std::string Player;
  int GameIndex = 0;
  bool Last = false;
  std::string Count{ScoreCountText};
  std::vector<std::int32_t> Loaded;
  TScoreSeries Drawn;
};

}  // namespace Records
