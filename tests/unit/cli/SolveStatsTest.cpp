/*
 * Tests the solve-stats command by calling it with argument lists and reading what it prints, one
 * JSON line for each deal and a summary at the end. RunStats() catches standard output and hands
 * back the status, and Lines() splits the text so that a test can address lines by position. The
 * tests cover the order of lines with several jobs, the choice of deals in a shard, and the
 * refusal of bad arguments.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/SolveStatsCommand.h"

namespace {

// Runs the command with its output caught.
std::string RunStats(const std::vector<std::string>& args, int& code) {
  std::ostringstream out;
  // The old buffer must be put back before out is destroyed, or std::cout would keep writing to a
  // buffer that is gone.
  std::streambuf* old = std::cout.rdbuf(out.rdbuf());
  code = Cli::SolveStatsCommand(args);
  std::cout.rdbuf(old);
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SolveStats, ALineADealInOrderAndASummaryOfReplayedWins) {
  int code = -1;
  // Three jobs share four deals, so they may finish in any order; line i must still be deal i + 1.
  const auto lines = Lines(RunStats({"solve-stats", "32", "1", "4", "--jobs", "3"}, code));
  EXPECT_EQ(code, 0);
  ASSERT_EQ(lines.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(lines[static_cast<std::size_t>(i)].find("\"number\": " + std::to_string(i + 1) + ","), std::string::npos);
    EXPECT_NE(lines[static_cast<std::size_t>(i)].find("\"result\": \"won\""), std::string::npos) << lines[i];
    EXPECT_NE(lines[static_cast<std::size_t>(i)].find("\"replayed\": true"), std::string::npos) << lines[i];
  }
  EXPECT_NE(lines[4].find("\"summary\": true"), std::string::npos);
  EXPECT_NE(lines[4].find("\"won\": 4, \"lost\": 0, \"unknown\": 0"), std::string::npos) << lines[4];
  EXPECT_NE(lines[4].find("\"wins_not_replayed\": 0"), std::string::npos);
}

TEST(SolveStats, AShardTakesEveryNthDealFromItsOwn) {
  int code = -1;
  // Shard 2 of 3 starts at the second deal, 11, and takes every third up to 19. The low state
  // limit keeps the search short, so results are not checked here.
  const auto lines = Lines(RunStats({"solve-stats", "32", "10", "19", "--shard", "2/3", "--max-states", "1000"}, code));
  ASSERT_EQ(lines.size(), 4u);  // 11, 14, 17 and the summary
  for (const char* n : {"11", "14", "17"}) {
    bool found = false;
    // The comma closes the number, so 11 cannot match a longer one such as 110.
    for (const auto& l : lines) found = found || l.find(std::string("\"number\": ") + n + ",") != std::string::npos;
    EXPECT_TRUE(found) << n;
  }
}

TEST(SolveStats, RefusesBadArguments) {
  // In turn: a missing last number, a range that runs backwards, an unknown game, a shard beyond
  // the count, shard 0 where counting starts at 1, no jobs, and an unknown option.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"solve-stats", "32", "5"},
           {"solve-stats", "32", "5", "4"},
           {"solve-stats", "160", "1", "2"},
           {"solve-stats", "32", "1", "2", "--shard", "3/2"},
           {"solve-stats", "32", "1", "2", "--shard", "0/2"},
           {"solve-stats", "32", "1", "2", "--jobs", "0"},
           {"solve-stats", "32", "1", "2", "--what"},
       }) {
    int code = -1;
    RunStats(args, code);
    EXPECT_NE(code, 0) << args.size();
  }
}

}  // namespace
