#pragma once
// kardenza-cli players --data-dir DIR [--config FILE]: the players the program would load
// from that data folder and settings file, each with the 201 records of its statistics.

#include <string>
#include <vector>

#include "cli/Driver.h"

namespace Cli {

// {"data_dir", "active_player", "players": [{"name", "active", "records": [...]}]}; each
// record in game index order: {"game", "name" (null above the catalogue), "lost", "won",
// "total", "total_score", "best_time", "reserved"}.
std::string PlayersJson(const TDriver& driver);
// The whole command (args[0] is "players"): prints the JSON and returns the exit status.
int PlayersCommand(const std::vector<std::string>& args);

}  // namespace Cli
