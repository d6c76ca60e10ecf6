// How often the solver decides a deal, and how fast: fixed ranges of deal numbers of
// FreeCell, Klondike and Forty Thieves, each deal with the same budget, solved on every
// core at once. Counters: the share of deals won, proven lost and left unknown, the median
// and the slowest time per deal, and positions searched per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "games/GameRules.h"
#include "solver/Solver.h"

namespace {

std::unique_ptr<Games::TGameRules> Dealt(int game, std::uint32_t number) {
  auto t = std::make_unique<Games::TGameRules>();
  t->Game = game;
  t->DealFrom(number);
  return t;
}

void SolveRange(benchmark::State& state, int game, int first, int last) {
  const Solver::TLimits limits{.MaxStates = 100'000, .MaxSeconds = 20};
  const int deals = last - first + 1;
  std::vector<Solver::TSolution> results(static_cast<std::size_t>(deals));
  for (auto _ : state) {
    std::atomic<int> next = 0;
    const auto work = [&] {
      for (int i = next++; i < deals; i = next++)
        results[static_cast<std::size_t>(i)] = Solver::Solve(*Dealt(game, static_cast<std::uint32_t>(first + i)), limits);
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& t : threads) t = std::thread(work);
    for (auto& t : threads) t.join();
  }
  int won = 0, lost = 0;
  double states = 0, seconds = 0;
  std::vector<double> times;
  for (const Solver::TSolution& s : results) {
    won += s.Result == Solver::TResult::Won;
    lost += s.Result == Solver::TResult::Lost;
    states += static_cast<double>(s.States);
    seconds += s.Seconds;
    times.push_back(s.Seconds);
    if (!s.Error.empty()) state.SkipWithError(s.Error.c_str());
  }
  std::sort(times.begin(), times.end());
  state.counters["won_%"] = 100.0 * won / deals;
  state.counters["lost_%"] = 100.0 * lost / deals;
  state.counters["unknown_%"] = 100.0 * (deals - won - lost) / deals;
  state.counters["median_ms"] = 1000 * times[times.size() / 2];
  state.counters["max_ms"] = 1000 * times.back();
  state.counters["states/s"] = states / seconds;
}

// FreeCell 32, Klondike 108 (draw three, three passes), Forty Thieves 27.
BENCHMARK_CAPTURE(SolveRange, FreeCell_1_to_1000, 32, 1, 1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SolveRange, Klondike_1_to_200, 108, 1, 200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SolveRange, FortyThieves_1_to_100, 27, 1, 100)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
