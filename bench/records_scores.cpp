// The record windows' own work on a game log of 100 000 deals, without a display: reading
// one player's scores of one game, drawing the three series of up to 20 000 of them,
// ranking the players, and the publishing text (one pass over the log for its repeats).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "records/GameLog.h"
#include "records/Publishing.h"
#include "records/ScoreHistory.h"
#include "records/TopScores.h"

namespace {

namespace fs = std::filesystem;

// 100 000 deals: half of them Ann's Klondike, the rest spread over 20 players and 160 games.
struct TLog {
  // Fills the log in memory and writes it out in one go. The member initialisers for Dir and File
  // have already run by the time this body starts.
  TLog() {
    fs::create_directories(Dir);
    std::vector<std::uint8_t> bytes;
    std::uint32_t seed = 4711;
    // A linear congruential generator with a fixed start, so every run measures the same log.
    // Unsigned arithmetic wraps modulo 2^32, and the shift keeps the upper 16 bits (0 to 65535)
    // because the low bits of such a generator repeat after short periods.
    const auto next = [&seed] { return (seed = seed * 134775813u + 1u) >> 16; };
    for (int i = 0; i < 100000; ++i) {
      Records::TLogRecord r;
      // Even indices go to Ann, which gives her 50 000 deals. Odd ones draw two more numbers, for
      // player and game, so adding or reordering a draw changes every later record.
      const bool ann = i % 2 == 0;
      r.Player = ann ? "Ann" : "Player " + std::to_string(next() % 20);
      r.Game = ann ? 108 : static_cast<int>(next() % 160);
      r.GameNumber = static_cast<std::int32_t>(next() % 500);
      r.Won = next() % 3 == 0;
      // Scores run from -150 to 249; the cast comes before the subtraction so that it can go
      // negative.
      r.Score = static_cast<std::int32_t>(next() % 400) - 150;
      const auto record = r.Encode();
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    Platform::WriteFileReplacing(File, bytes);
  }
  ~TLog() { fs::remove_all(Dir); }
  // Declared before File, which is built from it. The process id keeps two runs at the same time
  // out of each other's folder.
  fs::path Dir = fs::temp_directory_path() / ("kardenza-bench-scores-" + std::to_string(::getpid()));
  fs::path File = Dir / "kdzlog.dat";
};

// Built on the first call and shared by the benchmarks that read the file; the static's destructor
// removes the folder at normal exit.
const TLog& Log() {
  static const TLog log;
  return log;
}

void LoadScoreHistory(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Records::LoadScoreHistory(Log().File, "Ann", 108));
  // Loaded once more after the timed loop, just to report how many deals were found.
  state.counters["deals"] = static_cast<double>(Records::LoadScoreHistory(Log().File, "Ann", 108).size());
}
BENCHMARK(LoadScoreHistory)->Unit(benchmark::kMillisecond);

// The history is read before the loop, so the time covers the series alone.
void DrawScoreSeries(benchmark::State& state) {
  const auto scores = Records::LoadScoreHistory(Log().File, "Ann", 108);
  for (auto _ : state) benchmark::DoNotOptimize(Records::ScoreSeries(scores, Records::NoScoreLimit));
}
BENCHMARK(DrawScoreSeries)->Unit(benchmark::kMillisecond);

void RankPlayers(benchmark::State& state) {
  Appearance::TSettings settings;
  settings.Players = 50;
  std::vector<std::uint8_t> dat;
  for (int p = 0; p < settings.Players; ++p) {
    settings.PlayerNames.push_back("Player " + std::to_string(p));
    Records::TStatBlock block;
    // Lost is at least 1, so no player is without a game, and a best time is set only where there
    // are wins: player 8 gets 2 lost, 3 won, a total of 296 and 0.008, player 5 gets 0 won and 0.
    block.Records[108] = {.Lost = static_cast<std::uint16_t>(p % 7 + 1),
                          .Won = static_cast<std::uint16_t>(p % 5),
                          .TotalScore = p * 37 % 900,
                          .BestTime = (p % 5) ? 0.001 * p : 0};
    const auto bytes = block.Encode();
    dat.insert(dat.end(), bytes.begin(), bytes.end());
  }
  Records::TPlayerList players;
  players.Load(settings, dat);
  // One iteration ranks by every criterion, so the reported time is for the whole set.
  for (auto _ : state)
    for (int by = 0; by < Records::TopScoreCriterionCount; ++by)
      benchmark::DoNotOptimize(Records::RankPlayers(players, 108, static_cast<Records::TTopScoreCriterion>(by)));
}
BENCHMARK(RankPlayers)->Unit(benchmark::kMicrosecond);

void PublishingText(benchmark::State& state) {
  Records::TStatBlock block;
  for (int g = 0; g < 160; ++g) block.Records[static_cast<std::size_t>(g)] = {.Lost = 9, .Won = 9};
  for (auto _ : state) benchmark::DoNotOptimize(Records::StatisticsText("Ann", block, Log().File));
}
BENCHMARK(PublishingText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
