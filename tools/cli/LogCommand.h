#pragma once
// kardenza-cli log FILE: the records of a game-log file as JSON.

#include <filesystem>
#include <string>
#include <vector>

namespace Cli {

// {"file", "trailing_bytes", "records": [...]}; every record with all its fields in file
// order: {"position", "game_number", "game", "name", "won", "score", "moves", "started",
// "duration", "player", "comment", "rec_no", "reserved"}. False with a message when the
// file cannot be read.
bool LogJson(const std::filesystem::path& file, std::string& json, std::string& error);
// The whole command (args[0] is "log"): prints the JSON and returns the exit status.
int LogCommand(const std::vector<std::string>& args);

}  // namespace Cli
