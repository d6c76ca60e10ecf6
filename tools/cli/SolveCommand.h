#pragma once
// kardenza-cli solve GAME NUMBER [ACTION...] [--max-states N] [--max-seconds S]: deals the
// game, applies the actions and searches the position for a win.

#include <string>
#include <vector>

#include "solver/Solver.h"

namespace Cli {

// The solver's answer as the command prints it.
std::string SolutionJson(const Solver::TSolution& solution);

// args[0] is "solve". Returns the exit code.
int SolveCommand(const std::vector<std::string>& args);

}  // namespace Cli
