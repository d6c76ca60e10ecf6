// The games' own work on a bare table (no view, timers that never tick by themselves):
// the deal of every built game, one rule-timer tick with its stuck check on the game with
// the most piles, and the hint list of Show Next Move.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Board.h"
#include "engine/Deck.h"
#include "games/Catalogue.h"
#include "games/GameRules.h"

namespace {

using Games::TGameRules;

// A table with game `game` dealt with `number`, as the deal does it (no history).
std::unique_ptr<TGameRules> Dealt(int game, std::uint32_t number) {
  auto t = std::make_unique<TGameRules>();
  t->Game = game;
  t->Generator.Seed = number;
  t->Board1->Recording = false;
  t->RunSetup();
  t->Board1->Recording = true;
  return t;
}

void Deal(benchmark::State& state, int game) {
  TGameRules t;
  t.Game = game;
  std::uint32_t number = 1;
  for (auto _ : state) {
    t.ClearTable();
    t.Generator.Seed = number++;
    t.Board1->Recording = false;
    t.RunSetup();
    t.Board1->Recording = true;
    benchmark::DoNotOptimize(t.Board1->IDCounter);
  }
}

// The built game whose deal makes the most piles.
int MostPiles() {
  int best = -1;
  std::size_t most = 0;
  for (int g = 0; g < Games::GameCount; ++g) {
    if (!TGameRules::HasSetup(g)) continue;
    const std::size_t n = Dealt(g, 1)->Decks().size();
    if (n > most) {
      most = n;
      best = g;
    }
  }
  return best;
}

// One tick of the game's rule timer once it has nothing left to play by itself: the
// automatic moves it looks for and the stuck check over every pile.
void RuleTick(benchmark::State& state, int game) {
  auto t = Dealt(game, 1);
  Cardscmp::TTimer& timer = t->Board1->RuleTimer();
  for (int i = 0; i < 200 && timer.HasHandler(); ++i) {
    timer.Start();
    timer.Fire();
  }
  for (auto _ : state) {
    timer.Start();
    timer.Fire();
  }
  benchmark::DoNotOptimize(t->YouAreStuck());
  state.SetLabel(std::to_string(t->Decks().size()) + " piles");
}

void StuckCheck(benchmark::State& state, int game) {
  auto t = Dealt(game, 1);
  for (auto _ : state) benchmark::DoNotOptimize(t->StuckCheck());
  state.SetLabel(std::to_string(t->Decks().size()) + " piles");
}

void Hints(benchmark::State& state, int game) {
  auto t = Dealt(game, 1);
  for (auto _ : state) {
    t->BuildHints();
    benchmark::DoNotOptimize(t->Board1->HintCount);
  }
  state.SetLabel(std::to_string(t->Board1->HintCount) + " hints");
}

std::string Name(const char* what, int game) {
  return std::string(what) + "/" + std::to_string(game) + " " + std::string(Games::GameInfo(game).Name);
}

}  // namespace

int main(int argc, char** argv) {
  for (int g = 0; g < Games::GameCount; ++g)
    if (TGameRules::HasSetup(g))
      benchmark::RegisterBenchmark(Name("Deal", g).c_str(), Deal, g)->Unit(benchmark::kMicrosecond);
  if (const int most = MostPiles(); most >= 0) {
    benchmark::RegisterBenchmark(Name("RuleTick", most).c_str(), RuleTick, most)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name("StuckCheck", most).c_str(), StuckCheck, most)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name("Hints", most).c_str(), Hints, most)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
