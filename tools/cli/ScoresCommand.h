#pragma once
// The record windows without a display, on a data folder as the program would load it:
//   kardenza-cli hiscores --data-dir DIR [--config FILE] GAME [--by time|total|average|ratio]
//   kardenza-cli history --data-dir DIR [--config FILE] PLAYER GAME [--last N]
//   kardenza-cli publish --data-dir DIR [--config FILE] PLAYER [--name N] [--city C] [--email E]

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Driver.h"
#include "records/TopScores.h"

namespace Cli {

// "time", "total", "average" or "ratio"; nothing for anything else.
std::optional<Records::TTopScoreCriterion> ParseCriterion(std::string_view text);

// {"game", "name", "caption", "by", "title", "rows": [{"rank", "player", "player_index",
// "value", "shown"}]}: the top-scores window's table ("shown" as it is drawn).
std::string HiScoresJson(const TDriver& driver, int game, Records::TTopScoreCriterion by);
// {"player", "game", "name", "logged", "deals", "average", "period", "series": [{"name",
// "points": [[x, y], ...]}, ...]}: the score history window's three series; `last` is the
// count of "Show scores of last" (nothing: every deal).
std::string HistoryJson(const TDriver& driver, const std::string& player, int game,
                        const std::optional<std::string>& last);
// {"player", "statistics", "name", "city", "email", "text", "refusal"}: the statistics
// text and the block Generate Statistics makes of it with these details ("text" null and
// "refusal" the message when they would be refused).
std::string PublishJson(const TDriver& driver, const std::string& player, const std::string& name,
                        const std::string& city, const std::string& email);

// The whole commands (args[0] is the command's name): print the JSON and return the exit
// status.
int HiScoresCommand(const std::vector<std::string>& args);
int HistoryCommand(const std::vector<std::string>& args);
int PublishCommand(const std::vector<std::string>& args);

}  // namespace Cli
