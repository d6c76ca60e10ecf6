#pragma once
// Random play on every built game through the same driver kardenza-cli uses, with the
// table's invariants checked after every action and the history checked at the end of each
// run. A run is fully determined by its case (game, number, dialog answers, actions), so
// every violation comes with the command line that replays it.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cli/Driver.h"

namespace Soak {

struct TCase {
  int Game = 0;
  std::int32_t Number = 0;
  int EmptyColAnswer = Platform::mrOk;  // as --empty-col
  int KingAnswer = 0;                   // as --king (0: the first suit offered)
  std::vector<std::string> Actions;     // the actions played, in the play syntax
};

// "kardenza-cli play GAME NUMBER ACTION... --empty-col=... [--king=N]", with the actions
// of the history check (`more`) after the case's own.
std::string CliCommand(const TCase& c, const std::vector<std::string>& more = {});
// The arguments for kardenza-soak --replay, which runs the history check itself.
std::string ReplayArguments(const TCase& c);
// "column", "single" or "cancel".
std::string EmptyColName(int answer);

struct TResult {
  std::string Violation;  // empty when every check held
  std::size_t Actions = 0;  // played and checked, the history check's included
  bool Won = false;
  // The undo and redo steps of the history check done so far.
  std::vector<std::string> HistoryActions;
};

// Where the actions come from: Next fills the next one (or two: a hint followed is the
// click on its pile and the click on its destination) and returns false when there are no
// more. The driver is there to look at, never to change.
using TActionSource = std::function<bool(Cli::TDriver& driver, std::vector<std::string>& next)>;

// Deals the case's game and number, applies the actions from `source` (recording them in
// c.Actions) with the checks after each; then, unless the game was won, saves the game and
// opens it on a table of its own, which must be the same table, and undoes every step
// back to the deal and redoes every step again, comparing layouts, score and counters.
TResult Run(TCase& c, const TActionSource& source, const std::function<void()>& heartbeat = {});

// Random actions over the table: clicks, double clicks and Ctrl + clicks on any pile,
// clicks on the stock, hints followed, rule-timer ticks and settles, Show Next Move steps,
// undo, redo and now and then a restart. At most `count` actions.
TActionSource RandomActions(std::uint64_t seed, std::size_t count);
// The actions of a list, in order.
TActionSource ListedActions(std::vector<std::string> actions);

// A violation's text but for its numbers, up to its second colon: what tells one fault from
// another ("redone to where play stopped: the layout differs").
std::string ViolationKind(const std::string& violation);

// The shortest list of the case's actions found within the budget that still gives a
// violation of the same kind.
// Returns the violation the shortened case gives; the case's actions are replaced.
TResult Shrink(TCase& c, const TResult& found, int budgetMs);

// Ticks the rule timer until it stops or a tick changes nothing, at most 1000 ticks, as the
// "settle" action does; false when it was still changing the table after 1000.
bool SettleChecked(Cli::TDriver& driver);

}  // namespace Soak
