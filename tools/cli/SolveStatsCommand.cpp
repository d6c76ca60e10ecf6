/*
 * Solves a range of deals of one game in parallel and reports on each. The arguments become a list
 * of TDealResult slots, one per deal of the chosen shard; worker threads claim slots through an
 * atomic counter and fill them with SolveOne. Printing begins only after all workers are joined,
 * which keeps the lines in deal order whatever order the searches finish in. The same pass gathers
 * the totals for the summary and the exit status.
 */
#include "cli/SolveStatsCommand.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <iostream>
#include <thread>

#include "cli/Driver.h"
#include "framework/Json.h"
#include "solver/Solver.h"

namespace Cli {

namespace {

int Usage() {
  std::cerr << "usage: kardenza-cli solve-stats GAME FROM TO [--jobs N] [--max-states N] [--max-seconds S]"
               " [--shard K/N]\n";
  return 2;
}

template <class T>
bool Parse(const std::string& s, T lo, T hi, T& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

// One slot of the result list. Number is set before the threads start; the worker that claims the
// slot fills in the rest.
struct TDealResult {
  std::int64_t Number = 0;
  Solver::TSolution Solution;
  bool Replayed = false;  // the win's actions, played, end in a won table
};

double Rounded(double seconds) { return std::round(seconds * 1000) / 1000; }

// The seconds below which the given share of the times lie.
double Quantile(std::vector<double> times, double share) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  // Picks the element at rank ceil(share * n), counted from 1. For five times and a share of 0.5
  // that is ceil(2.5) = 3, so index 2, the middle one; no interpolation takes place. The clamp
  // below keeps the index inside the list.
  const auto i = static_cast<std::size_t>(std::ceil(share * static_cast<double>(times.size()))) - 1;
  return times[std::min(i, times.size() - 1)];
}

// Runs on a worker thread with drivers of its own, and writes to nothing shared but its own slot.
// A failed deal is stored as the solution's error so that the remaining deals go on.
void SolveOne(int game, TDealResult& r, const Solver::TLimits& limits) {
  std::string error;
  TDriver solving;
  if (!solving.Deal(game, static_cast<std::int32_t>(r.Number), error)) {
    r.Solution.Error = error;
    return;
  }
  r.Solution = Solver::Solve(solving.Main, limits);
  if (r.Solution.Result != Solver::TResult::Won) return;
  // The win is checked on a freshly dealt table, not on the one handed to the solver. After the
  // first failure ok stays false and no further action is applied.
  TDriver replay;
  bool ok = replay.Deal(game, static_cast<std::int32_t>(r.Number), error);
  for (const std::string& a : r.Solution.Actions) ok = ok && replay.Apply(a, error);
  r.Replayed = ok && replay.Main.WonCount > 0;
}

}  // namespace

int SolveStatsCommand(const std::vector<std::string>& args) {
  if (args.size() < 4) return Usage();
  int game = 0;
  std::int64_t from = 0, to = 0;
  if (!Parse(args[1], 0, 159, game) || !Parse<std::int64_t>(args[2], 0, 2147483647, from) ||
      !Parse<std::int64_t>(args[3], from, 2147483647, to))
    return Usage();
  Solver::TLimits limits;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::int64_t shard = 1, shards = 1;
  for (std::size_t i = 4; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--jobs" && hasValue) {
      if (!Parse(args[++i], 1u, 1024u, jobs)) return Usage();
    } else if (a == "--max-states" && hasValue) {
      if (!Parse<std::uint64_t>(args[++i], 1, UINT64_MAX, limits.MaxStates)) return Usage();
    } else if (a == "--max-seconds" && hasValue) {
      const std::string& v = args[++i];
      double seconds = 0;
      const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
      if (ec != std::errc() || p != v.data() + v.size() || !(seconds > 0) || !std::isfinite(seconds)) return Usage();
      limits.MaxSeconds = seconds;
    } else if (a == "--shard" && hasValue) {
      const std::string& v = args[++i];
      const auto slash = v.find('/');
      // N is parsed before K because it is the upper bound for K: "2/4" passes and "5/4" does not.
      if (slash == std::string::npos || !Parse<std::int64_t>(v.substr(slash + 1), 1, 1 << 20, shards) ||
          !Parse<std::int64_t>(v.substr(0, slash), 1, shards, shard))
        return Usage();
    } else {
      return Usage();
    }
  }
  {
    // Dealing the first number once up front makes a game that cannot be dealt end with a single
    // message, before any thread starts.
    TDriver probe;
    std::string error;
    if (!probe.Deal(game, static_cast<std::int32_t>(from), error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }

  std::vector<TDealResult> results;
  // For deals 10 to 20 and shard 2/4 this starts at 11 and takes 11, 15 and 19. A shard number
  // beyond the range leaves the list empty.
  for (std::int64_t n = from + (shard - 1); n <= to; n += shards) results.push_back({n, {}, false});
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    // next++ is atomic, so no two threads get the same index. The vector no longer changes size,
    // so the slots can be filled without a lock.
    for (std::size_t i = next++; i < results.size(); i = next++) SolveOne(game, results[i], limits);
  };
  // No more threads than deals: 8 jobs for 3 deals start 3. An empty list still gets one thread,
  // which ends at once.
  std::vector<std::thread> threads(std::min<std::size_t>(jobs, std::max<std::size_t>(results.size(), 1)));
  for (auto& t : threads) t = std::thread(work);
  for (auto& t : threads) t.join();

  int won = 0, lost = 0, unknown = 0, unreplayed = 0, errors = 0;
  std::vector<double> times;
  for (const TDealResult& r : results) {
    const Solver::TSolution& s = r.Solution;
    won += s.Result == Solver::TResult::Won;
    lost += s.Result == Solver::TResult::Lost;
    unknown += s.Result == Solver::TResult::Unknown;
    unreplayed += s.Result == Solver::TResult::Won && !r.Replayed;
    errors += !s.Error.empty();
    // Each deal's time counts towards the quantiles, whatever its result.
    times.push_back(s.Seconds);
    Framework::TJson j;
    j.BeginObject().Key("game").Value(game).Key("number").Value(static_cast<long long>(r.Number));
    j.Key("result").Value(Solver::ResultName(s.Result));
    j.Key("states").Value(static_cast<long long>(s.States)).Key("seconds").Value(Rounded(s.Seconds));
    if (s.Result == Solver::TResult::Won) {
      j.Key("actions").Value(static_cast<long long>(s.Actions.size())).Key("replayed").Value(r.Replayed);
    }
    if (s.Cancelled) j.Key("cancelled").Value(true);
    if (!s.Error.empty()) j.Key("error").Value(s.Error);
    j.EndObject();
    std::cout << j.Text() << "\n";
  }
  Framework::TJson j;
  j.BeginObject().Key("summary").Value(true).Key("game").Value(game);
  j.Key("deals").Value(static_cast<long long>(results.size()));
  j.Key("won").Value(won).Key("lost").Value(lost).Key("unknown").Value(unknown);
  j.Key("median_seconds").Value(Rounded(Quantile(times, 0.5))).Key("p90_seconds").Value(Rounded(Quantile(times, 0.9)));
  j.Key("wins_not_replayed").Value(unreplayed).Key("errors").Value(errors);
  j.EndObject();
  std::cout << j.Text() << "\n";
  // Lost and undecided deals don't affect the status; a win that failed its replay or a recorded
  // error does.
  return unreplayed || errors ? 1 : 0;
}

}  // namespace Cli
