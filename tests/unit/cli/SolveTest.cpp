#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "cli/Driver.h"
#include "cli/SolveCommand.h"
#include "solver/Solver.h"

namespace {

bool Won(const Cli::TDriver& d) { return d.TableJson().find("\"won\": true") != std::string::npos; }

// What the solver finds is replayed as a player's actions on a table of its own, from the
// deal or from the position the first actions lead to.
TEST(Solve, TheActionsFoundWinTheGameWhenPlayed) {
  const struct {
    int Game;
    std::int32_t Number;
    std::vector<std::string> First;
  } cases[] = {
      {32, 1, {}},                                      // FreeCell
      {32, 7, {"click:13", "click:17", "settle"}},      // FreeCell, a card put in a cell first
      {32, 3975, {}},  // found by the second opinion, which the first estimate misses
      {32, 5445, {}},  // found by the third, after the first two ran their shares
      {32, 1676, {}},  // found by the first just past its share: the second must not add its own
      {108, 3, {}},                                     // Klondike
      {108, 28, {"click:3", "settle", "click:3", "settle"}},  // after two draws
      {108, 16, {}},  // found by the search without side steps, long after the others gave up
      {27, 50, {}},                                     // Forty Thieves
      {6, 1, {}},                                       // King Albert
      {66, 1, {}},  // Twelve Sleeping Maids II: face-down reserve cards turned up by clicks
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.Game) + "-" + std::to_string(c.Number);
    Cli::TDriver d;
    std::string error;
    ASSERT_TRUE(d.Deal(c.Game, c.Number, error)) << error;
    for (const auto& a : c.First) ASSERT_TRUE(d.Apply(a, error)) << name << ": " << error;
    const std::string before = d.TableJson();
    const Solver::TSolution s = Solver::Solve(d.Main, {.MaxStates = 500'000, .MaxSeconds = 60});
    ASSERT_EQ(s.Result, Solver::TResult::Won) << name << ": " << s.Error;
    EXPECT_EQ(d.TableJson(), before) << name << ": the table searched is left alone";
    for (const auto& a : s.Actions) ASSERT_TRUE(d.Apply(a, error)) << name << ": " << a << ": " << error;
    EXPECT_TRUE(Won(d)) << name;
  }
}

// The stock searched by runs of clicks reaches the same verdicts: its wins, clicks and all,
// replay to a won table, and a deal proven lost click by click is proven lost that way too.
TEST(Solve, AStockSearchedByRunsOfClicksReachesTheSameVerdicts) {
  const struct {
    int Game;
    std::int32_t Number;
    Solver::TResult Expected;
  } cases[] = {
      {108, 3, Solver::TResult::Won},    // Klondike: three cards a click, three passes
      {108, 12, Solver::TResult::Lost},
      {27, 50, Solver::TResult::Won},    // Forty Thieves: one pass
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.Game) + "-" + std::to_string(c.Number);
    for (const bool runs : {false, true}) {
      SCOPED_TRACE(name + (runs ? " by runs" : " click by click"));
      Cli::TDriver d;
      std::string error;
      ASSERT_TRUE(d.Deal(c.Game, c.Number, error)) << error;
      const Solver::TSolution s =
          Solver::Solve(d.Main, {.MaxStates = 500'000, .MaxSeconds = 60, .StockByRuns = runs});
      ASSERT_EQ(s.Result, c.Expected) << s.Error;
      if (c.Expected != Solver::TResult::Won) continue;
      for (const auto& a : s.Actions) ASSERT_TRUE(d.Apply(a, error)) << a << ": " << error;
      EXPECT_TRUE(Won(d));
    }
  }
}

TEST(Solve, DialogAnswersAreActionsToo) {
  Cli::TDriver d;
  std::string error;
  ASSERT_TRUE(d.Deal(32, 1, error));
  for (const char* good : {"empty-col:single", "empty-col:column", "empty-col:cancel", "king:1", "king:4"})
    EXPECT_TRUE(d.Apply(good, error)) << good;
  EXPECT_EQ(d.Platform.Dialogs.KingAnswer, 4);
  EXPECT_EQ(d.Platform.Dialogs.EmptyColAnswer, Platform::mrCancel);
  for (const char* bad : {"empty-col", "empty-col:", "empty-col:all", "king:0", "king:5", "king:", "king:12"})
    EXPECT_FALSE(d.Apply(bad, error)) << bad;
}

TEST(Solve, TheAnswerSaysWhatTheSearchKnew) {
  Solver::TSolution s;
  s.Result = Solver::TResult::Won;
  s.Actions = {"click:5", "click:12", "settle"};
  s.States = 42;
  s.Bytes = 2100;
  s.Seconds = 0.12345;
  EXPECT_EQ(Cli::SolutionJson(s),
            "{\"result\": \"won\", \"actions\": [\"click:5\", \"click:12\", \"settle\"], \"states\": 42, "
            "\"bytes\": 2100, \"seconds\": 0.123, \"face_down_cards_known\": true}");
  s = {};
  s.Cancelled = true;
  s.Error = "undo stalled";
  const std::string unknown = Cli::SolutionJson(s);
  EXPECT_NE(unknown.find("\"result\": \"unknown\""), std::string::npos);
  EXPECT_NE(unknown.find("\"cancelled\": true"), std::string::npos);
  EXPECT_NE(unknown.find("\"error\": \"undo stalled\""), std::string::npos);
}

// Where the stock is turned once, searches in several orders share the budget, each from the
// table as given: Forty Thieves deal 17 is won only by the third of them, from the deal and
// after a click on the stock, and the win replays there. The positions of all of them count
// against the one budget.
TEST(Solve, OrdersThatShareTheBudgetEachStartFromTheTableAsGiven) {
  constexpr std::uint64_t Budget = 40'000;
  for (const std::vector<std::string>& first : {std::vector<std::string>{}, {"click:2", "settle"}}) {
    SCOPED_TRACE(first.size());
    Cli::TDriver d;
    std::string error;
    ASSERT_TRUE(d.Deal(27, 17, error)) << error;
    for (const auto& a : first) ASSERT_TRUE(d.Apply(a, error)) << a << ": " << error;
    std::atomic<std::uint64_t> progress = 0;
    const Solver::TSolution s = Solver::Solve(d.Main, {.MaxStates = Budget, .MaxSeconds = 600, .Progress = &progress});
    ASSERT_EQ(s.Result, Solver::TResult::Won) << s.Error;
    EXPECT_GT(s.States, Budget / 2) << "the first orders ran out of their shares";
    EXPECT_LE(s.States, Budget + 1000);
    EXPECT_GT(progress.load(), Budget / 2) << "the progress counts the earlier searches too";
    for (const auto& a : s.Actions) ASSERT_TRUE(d.Apply(a, error)) << a << ": " << error;
    EXPECT_TRUE(Won(d));
  }
}

}  // namespace
