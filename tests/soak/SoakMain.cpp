// kardenza-soak: random play on every built game, with invariant checks after every action.
//
//   kardenza-soak [--seconds N | --runs-per-game R | --total-actions T] [--actions A]
//                 [--jobs J] [--seed S] [--games 108,1-5] [--hang-seconds H]
//   kardenza-soak --replay GAME NUMBER [ACTION...] [--empty-col=...] [--king=N]
//
// With --seconds the runs go round the games until the time is up; otherwise each game
// gets R runs, or with --total-actions as many runs (two at least) as share T actions
// among the built games, so the soak's size does not depend on how many games there are.
// Every violation prints the case as a kardenza-cli command line; the exit code is 1 when
// there was one. A run whose action takes longer than the hang limit ends
// the program with the case and exit code 3.
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "games/Catalogue.h"
#include "soak/Soak.h"

namespace {

using Clock = std::chrono::steady_clock;

// Zero in Seconds or TotalActions means that way of sizing the soak is off. A positive Seconds
// wins over both counts, and TotalActions, when given, replaces RunsPerGame. MaxReports and
// ShrinkMs have no option on the command line.
struct TOptions {
  double Seconds = 0;
  int RunsPerGame = 3;
  std::size_t TotalActions = 0;
  std::size_t Actions = 300;
  int Jobs = 1;
  std::uint64_t Seed = 1;
  std::vector<int> Games;
  double HangSeconds = 20;
  int MaxReports = 10;
  int ShrinkMs = 3000;
};

// A reversible scramble of 64 bits: adding, multiplying by an odd number and xoring with a right
// shift lose nothing, so two different inputs never give the same result.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Accepts the text only as a whole. strtoll sets errno on overflow but never clears it, hence the
// reset, and the empty string needs its own test because it would read as 0. out is written even
// when the answer is false.
bool ParseNumber(const std::string& s, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && errno == 0 && *end == 0 && out >= lo && out <= hi;
}

// Ranges include both ends: "108,1-5" appends 108, 1, 2, 3, 4 and 5. On failure the parts already
// read stay in games.
bool ParseGames(const std::string& text, std::vector<int>& games) {
  std::size_t at = 0;
  // The <= lets an empty last part be looked at, so "108," fails in ParseNumber instead of passing
  // as "108".
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    const std::size_t dash = part.find('-');
    long long a = 0, b = 0;
    if (dash == std::string::npos) {
      if (!ParseNumber(part, 0, 159, a)) return false;
      b = a;
    } else if (!ParseNumber(part.substr(0, dash), 0, 159, a) || !ParseNumber(part.substr(dash + 1), 0, 159, b) || b < a) {
      return false;
    }
    for (long long g = a; g <= b; ++g) games.push_back(static_cast<int>(g));
    at = comma + 1;
  }
  return true;
}

int Usage() {
  std::cerr << "usage: kardenza-soak [--seconds N | --runs-per-game R | --total-actions T] [--actions A]\n"
               "                     [--jobs J] [--seed S] [--games LIST] [--hang-seconds H]\n"
               "       kardenza-soak --replay GAME NUMBER [ACTION...] [--empty-col=column|single|cancel] [--king=N]\n";
  return 2;
}

void Report(const Soak::TCase& c, const Soak::TResult& r) {
  std::printf("VIOLATION game %d (%s) number %d: %s\n", c.Game, std::string(Games::GameInfo(c.Game).Name).c_str(),
              c.Number, r.Violation.c_str());
  const std::string& last = !r.HistoryActions.empty() ? r.HistoryActions.back()
                            : !c.Actions.empty()      ? c.Actions.back()
                                                      : std::string("the deal");
  std::printf("  after %zu actions, the last: %s%s\n", c.Actions.size() + r.HistoryActions.size(), last.c_str(),
              r.HistoryActions.empty() ? "" : " (of the undo-redo check at the end of the run)");
  std::printf("  reproduce: %s\n", Soak::CliCommand(c, r.HistoryActions).c_str());
  // Playing alone does not save or open anything, so these violations also get a command that
  // saves the table after the case's own actions and opens the file.
  if (r.Violation.rfind("saved and opened", 0) == 0 || r.Violation.rfind("saving", 0) == 0 ||
      r.Violation.rfind("opening", 0) == 0) {
    std::string save = Soak::CliCommand(c);
    // Both words are six characters with their spaces. CliCommand must keep " play " in its text,
    // or find gives npos and replace throws.
    save.replace(save.find(" play "), 6, " save ");
    std::printf("             %s --out case.kdz && kardenza-cli open case.kdz\n", save.c_str());
  }
  std::printf("  check:     kardenza-soak --replay %s\n", Soak::ReplayArguments(c).c_str());
  // The watchdog leaves through _Exit right after its report, which need not write out buffered
  // output.
  std::fflush(stdout);
}

int Replay(const std::vector<std::string>& args) {
  long long game = 0, number = 0;
  if (args.size() < 2 || !ParseNumber(args[0], 0, 159, game) || !ParseNumber(args[1], 0, 2147483647, number))
    return Usage();
  Soak::TCase c;
  c.Game = static_cast<int>(game);
  c.Number = static_cast<std::int32_t>(number);
  std::vector<std::string> actions;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    long long k = 0;
    // The catch-all for "--" must stay behind the known options: --king=9 is out of range, falls
    // through to it and gives the usage text instead of being played as an action.
    if (a == "--empty-col=column") c.EmptyColAnswer = Platform::mrOk;
    else if (a == "--empty-col=single") c.EmptyColAnswer = Platform::mrYes;
    else if (a == "--empty-col=cancel") c.EmptyColAnswer = Platform::mrCancel;
    else if (a.rfind("--king=", 0) == 0 && ParseNumber(a.substr(7), 1, 4, k)) c.KingAnswer = static_cast<int>(k);
    else if (a.rfind("--", 0) == 0) return Usage();
    else actions.push_back(a);
  }
  // c.Actions is still empty here; Run fills it with what was really played, and Report prints
  // from that.
  const auto result = Soak::Run(c, Soak::ListedActions(actions));
  if (!result.Violation.empty()) {
    Report(c, result);
    return 1;
  }
  std::printf("replay: %zu actions, every check held%s\n", result.Actions, result.Won ? ", game won" : "");
  return 0;
}

struct TGameTotals {
  std::size_t Runs = 0, Actions = 0, Wins = 0, Violations = 0;
};

// What the watchdog sees of a worker: the case it is playing and a beat per action.
struct TWorker {
  // Guards the pointer, not the case behind it, which is a local of the worker's loop and grows
  // during Run without this lock.
  std::mutex Lock;
  Soak::TCase* Current = nullptr;
  std::atomic<std::uint64_t> Beats{0};
  std::atomic<bool> Busy{false};
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--replay") return Replay({args.begin() + 1, args.end()});

  TOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    long long n = 0;
    // Each option takes a value, skipped by the ++i at the end of the loop. A missing or
    // out-of-range value fails the whole condition and ends in Usage.
    if (a == "--seconds" && hasValue && ParseNumber(args[i + 1], 0, 1000000, n)) o.Seconds = static_cast<double>(n);
    else if (a == "--runs-per-game" && hasValue && ParseNumber(args[i + 1], 1, 1000000, n)) o.RunsPerGame = static_cast<int>(n);
    else if (a == "--total-actions" && hasValue && ParseNumber(args[i + 1], 1, 1LL << 40, n)) o.TotalActions = static_cast<std::size_t>(n);
    else if (a == "--actions" && hasValue && ParseNumber(args[i + 1], 1, 100000000, n)) o.Actions = static_cast<std::size_t>(n);
    else if (a == "--jobs" && hasValue && ParseNumber(args[i + 1], 0, 1024, n)) o.Jobs = static_cast<int>(n);
    else if (a == "--seed" && hasValue && ParseNumber(args[i + 1], 0, 1LL << 62, n)) o.Seed = static_cast<std::uint64_t>(n);
    else if (a == "--hang-seconds" && hasValue && ParseNumber(args[i + 1], 1, 100000, n)) o.HangSeconds = static_cast<double>(n);
    else if (a == "--games" && hasValue && ParseGames(args[i + 1], o.Games)) {}
    else return Usage();
    ++i;
  }
  // hardware_concurrency may return 0 when it cannot tell, and without a worker nothing would be
  // played.
  if (o.Jobs <= 0) o.Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  // Every game that has a setup.
  std::vector<int> games;
  for (int g = 0; g < Games::GameCount; ++g)
    if (Games::TGameRules::HasSetup(g) && (o.Games.empty() || std::find(o.Games.begin(), o.Games.end(), g) != o.Games.end()))
      games.push_back(g);
  // The run arithmetic below divides by games.size(), so an empty list has to stop here.
  if (games.empty()) {
    std::cerr << "kardenza-soak: no built game to play\n";
    return 2;
  }

  // Division rounded up: with 100 games, 300 actions a run and T = 100000, one round is 30000
  // actions, and 129999 / 30000 gives 4 runs per game. The minimum of two gives each game number 1
  // and at least one number drawn from the seed.
  if (o.TotalActions)
    o.RunsPerGame = static_cast<int>(std::max<std::size_t>(2, (o.TotalActions + games.size() * o.Actions - 1) / (games.size() * o.Actions)));

  const auto start = Clock::now();
  const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.Seconds));
  // In timed mode the count is out of reach in practice, which leaves the deadline to end the
  // loop.
  const std::size_t totalRuns = o.Seconds > 0 ? SIZE_MAX : games.size() * static_cast<std::size_t>(o.RunsPerGame);
  std::atomic<std::size_t> nextRun{0};
  std::mutex resultLock;
  std::map<int, TGameTotals> totals;
  std::map<std::pair<int, std::string>, std::size_t> kinds;  // (game, kind of violation) -> runs
  std::size_t violations = 0;
  // Sized once and never resized: TWorker holds a mutex and atomics, so it cannot be moved, and
  // the threads keep references to the elements.
  std::vector<TWorker> workers(static_cast<std::size_t>(o.Jobs));

  // Each worker takes the next run number until none is left. Everything about a case follows from
  // that number and the seed, so with a fixed count of runs the number of jobs does not change
  // which cases are played.
  const auto work = [&](TWorker& me) {
    for (;;) {
      const std::size_t r = nextRun++;
      // The time is looked at only between runs, so a run that has begun is finished after the
      // deadline.
      if (r >= totalRuns || (o.Seconds > 0 && Clock::now() >= deadline)) return;
      // With three games, run 7 is game index 1 (7 % 3) and its third run, k = 2 (7 / 3).
      const int game = games[r % games.size()];
      const std::size_t k = r / games.size();
      std::uint64_t h = Mix(o.Seed ^ Mix(static_cast<std::uint64_t>(game) << 32 ^ k));
      Soak::TCase c;
      c.Game = game;
      // The remainder is at most 2147483646, so adding 1 gives 1 to 2147483647 and still fits. The
      // first run of each game plays number 1 whatever the seed.
      c.Number = k == 0 ? 1 : static_cast<std::int32_t>(h % 2147483647u) + 1;
      // Scrambled again so the dialog answers do not simply follow from the number's remainder.
      h = Mix(h);
      c.EmptyColAnswer = std::array{Platform::mrOk, Platform::mrYes, Platform::mrCancel}[h % 3];
      c.KingAnswer = static_cast<int>((h >> 8) % 5);
      {
        std::lock_guard lock(me.Lock);
        me.Current = &c;
      }
      // Set after Current and cleared before it, so a worker seen as busy normally has a case to
      // show.
      me.Busy = true;
      const auto result = Soak::Run(c, Soak::RandomActions(Mix(h), o.Actions), [&me] { ++me.Beats; });
      me.Busy = false;
      {
        // c dies at the end of this pass, so the pointer must be gone before then.
        std::lock_guard lock(me.Lock);
        me.Current = nullptr;
      }
      bool report = false;
      {
        std::lock_guard results(resultLock);
        TGameTotals& t = totals[game];
        ++t.Runs;
        t.Actions += result.Actions;
        t.Wins += result.Won ? 1 : 0;
        if (!result.Violation.empty()) {
          ++t.Violations;
          ++kinds[{game, Soak::ViolationKind(result.Violation)}];
          // Every violation is counted, but only the first MaxReports are shortened and printed;
          // the rest appear in the closing tables.
          report = ++violations <= static_cast<std::size_t>(o.MaxReports);
        }
      }
      if (report) {
        // Shortened first, so the case is one a person can follow.
        const auto shortened = Soak::Shrink(c, result, o.ShrinkMs);
        std::lock_guard results(resultLock);
        Report(c, shortened);
      }
    }
  };

  std::vector<std::thread> threads;
  for (TWorker& w : workers) threads.emplace_back(work, std::ref(w));

  // The watchdog: an action that never returns is a hang, reported with its case.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    std::vector<std::uint64_t> seen(workers.size(), 0);
    std::vector<Clock::time_point> since(workers.size(), Clock::now());
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      for (std::size_t i = 0; i < workers.size(); ++i) {
        const std::uint64_t beats = workers[i].Beats;
        // A new beat or an idle worker restarts the wait, so the limit applies to the time since
        // the last beat, not to a whole run.
        if (beats != seen[i] || !workers[i].Busy) {
          seen[i] = beats;
          since[i] = Clock::now();
          continue;
        }
        if (std::chrono::duration<double>(Clock::now() - since[i]).count() < o.HangSeconds) continue;
        // The worker is stuck inside its action, so its case stands still while it is copied.
        std::lock_guard lock(workers[i].Lock);
        if (workers[i].Current) {
          Soak::TCase copy = *workers[i].Current;
          Soak::TResult hang;
          hang.Violation = "the action did not return within " + std::to_string(static_cast<int>(o.HangSeconds)) + " s";
          Report(copy, hang);
        }
        // The stuck thread can never be joined, so the process ends at once, without destructors
        // or waiting for the other workers.
        std::_Exit(3);
      }
    }
  });
  for (std::thread& t : threads) t.join();
  // Set only after the workers have ended, so the watchdog covers their last runs; it notices
  // within about 200 ms, which the measured time includes.
  done = true;
  watchdog.join();

  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  TGameTotals all;
  std::printf("%4s  %-28s %6s %9s %5s %10s\n", "game", "name", "runs", "actions", "wins", "violations");
  for (const auto& [game, t] : totals) {
    std::printf("%4d  %-28s %6zu %9zu %5zu %10zu\n", game, std::string(Games::GameInfo(game).Name).c_str(), t.Runs,
                t.Actions, t.Wins, t.Violations);
    all.Runs += t.Runs;
    all.Actions += t.Actions;
    all.Wins += t.Wins;
    all.Violations += t.Violations;
  }
  for (const auto& [kind, runs] : kinds)
    std::printf("violated in %zu runs of game %d (%s): %s\n", runs, kind.first,
                std::string(Games::GameInfo(kind.first).Name).c_str(), kind.second.c_str());
  std::printf("soak: %zu games, %zu runs, %zu actions in %.2f s on %d jobs (%.0f actions/s), %zu won, %zu violations\n",
              totals.size(), all.Runs, all.Actions, seconds, o.Jobs, seconds > 0 ? all.Actions / seconds : 0.0, all.Wins,
              all.Violations);
  // Depends on all violations counted, including those past the report limit.
  return all.Violations ? 1 : 0;
}
