#pragma once
// The top scores: the players of this installation ranked for one game by best time,
// total score, average score or win ratio, the best ten of them, as the top-scores window
// shows them. Only the players' statistics blocks are read; nothing is changed.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/Players.h"

namespace Records {

enum class TTopScoreCriterion : int { BestTime, TotalScore, AverageScore, Ratio };
inline constexpr int TopScoreCriterionCount = 4;

// The radio group's items and the value column's titles, in criterion order.
inline constexpr std::array<std::string_view, TopScoreCriterionCount> TopScoreCriterionItems = {
    "By Best Time", "By Total Score", "By Average Score", "By W/L Ratio"};
inline constexpr std::array<std::string_view, TopScoreCriterionCount> TopScoreTitles = {"Best Time", "Total Score",
                                                                                        "Average Score", "W/L Ratio"};
inline constexpr std::string_view TopScorePlayerTitle = "Player";
inline constexpr int TopScoreRows = 10;  // the best ten are shown
inline constexpr int TopScoreColumnCount = 3;

// What the window measures its columns with: the rank column is the width of "10L", the
// player column that of "L" + a 14-character name + "LLL", the value column that of the
// widest title + "LLL"; rows are the height of "T" plus 4.
inline constexpr const char* TopScoreRankSample = "10L";
inline constexpr const char* TopScorePlayerSample = "LMaximilian OttLLL";
inline constexpr const char* TopScoreValueSample = "Average ScoreLLL";

// "Hi-Scores for game 'NAME'".
std::string HiScoresCaption(std::string_view gameName);

struct TTopScore {
  int Player = 0;     // index in the player list
  std::string Name;   // the player's name
  std::string Value;  // the value's text: "hh:nn:ss  ", a whole number, or fixed-point
  bool operator==(const TTopScore&) const = default;
};

// Every player with a counted deal of `game` (for the best time: with a win), best first:
// the shortest best time, else the highest value; players with equal values stand in list
// order. At most `limit` of them. Texts with `separator` as the decimal separator.
std::vector<TTopScore> RankPlayers(const TPlayerList& players, int game, TTopScoreCriterion by, char separator = '.',
                                   int limit = TopScoreRows);

// The top-scores window's table: a header row, then one row per ranked player.
class TTopScores {
 public:
  // Opens on `game` ranked by best time.
  TTopScores(const TPlayerList& players, int game, char separator = '.');

  int Game() const { return GameIndex; }
  TTopScoreCriterion Criterion() const { return By; }
  // Either refills the table.
  void SetGame(int game);
  void SetCriterion(TTopScoreCriterion by);

  const std::vector<TTopScore>& Ranked() const { return Rows; }
  // The header row and the ranked players.
  int RowCount() const { return static_cast<int>(Rows.size()) + 1; }
  // Row 0: "", "Player" and the criterion's title. Rows 1..: the rank, the name and the
  // value's text; "" outside the table.
  std::string CellText(int row, int column) const;
  // What a cell shows: "$" before a total or an average score, "%" after a ratio.
  std::string DrawnText(int row, int column) const;

 private:
  void Fill();

  const TPlayerList& Players;
  char Separator;
  int GameIndex = 0;
  TTopScoreCriterion By = TTopScoreCriterion::BestTime;
  std::vector<TTopScore> Rows;
};

}  // namespace Records
