#pragma once
// kardenza-cli solve-stats GAME FROM TO [--jobs N] [--max-states N] [--max-seconds S]
//   [--shard K/N]: solves every deal FROM..TO of a game (a shard K of N: every Nth of them,
// starting with the Kth) on N threads, prints one JSON line per deal in deal order and a
// summary line. Each win found is replayed with the play syntax and must end in a won table.

#include <string>
#include <vector>

namespace Cli {

// args[0] is "solve-stats". Returns the exit code.
int SolveStatsCommand(const std::vector<std::string>& args);

}  // namespace Cli
