#pragma once
// Can this game still be won from here? A search over the player's own actions, generic
// over the games: the piles' handlers, asked in query mode, say which moves exist; the
// game's rule timer settles after each action as it would for the player. The search
// sees the face-down cards (the "thoughtful" variant), so a win it finds is one a player
// who could see them would find; a loss it proves holds for any player.
//
// It works on a copy of the table and never touches the one it is given, so it may run on
// any thread while the game goes on.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Games {
class TGameRules;
}

namespace Solver {

enum class TResult {
  Won,      // Actions lead to a win
  Lost,     // every reachable position was searched: no win from here
  Unknown,  // a budget ran out, the search was cancelled, or the table could not be copied
};

const char* ResultName(TResult result);  // "won", "lost", "unknown"

struct TLimits {
  std::uint64_t MaxStates = 2'000'000;  // distinct positions
  double MaxSeconds = 60;
  const std::atomic<bool>* Cancel = nullptr;  // set from another thread to stop early
  // Positions searched so far, for another thread to show; updated as the search goes.
  std::atomic<std::uint64_t>* Progress = nullptr;
  // A plain turn-over stock searched by what each run of clicks brings into play instead of
  // click by click. As sound, but each position then clicks through the whole stock on the
  // game's own table, which costs more than it saves on the games measured: off by default.
  bool StockByRuns = false;
};

struct TSolution {
  TResult Result = TResult::Unknown;
  // In the play syntax of kardenza-cli ("click:5", "click:12", "settle", "empty-col:single",
  // "king:3", "dbl:7"), applied to the table as it was given.
  std::vector<std::string> Actions;
  std::uint64_t States = 0;
  // What the search held for its positions at the end (nodes, seen layouts, queue).
  std::uint64_t Bytes = 0;
  double Seconds = 0;
  bool Cancelled = false;
  // Why the table could not be searched, or what went wrong; empty when all went well.
  std::string Error;
};

// The game on `table` as it stands, with its autoplay setting. The table is only read.
TSolution Solve(const Games::TGameRules& table, const TLimits& limits = {});

}  // namespace Solver
