/*
 * Tests the game log's JSON printer on log files written in a temporary folder. The first test
 * adds records, a comment and a few stray bytes through known values, so that the printed text can
 * be compared field by field. The others give the printer an empty file, paths it cannot read and
 * wrong argument counts, where the exit status matters too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/LogCommand.h"
#include "records/GameLog.h"

namespace {

namespace fs = std::filesystem;

struct LogCommandTest : ::testing::Test {
  // The process id and the test's name keep tests that run at the same time out of each other's
  // folder.
  fs::path Dir = fs::temp_directory_path() / ("kardenza-clilog-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Built from Dir, so it has to stay declared after it.
  Records::TLogFiles Files = Records::TLogFiles::In(Dir);
  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }
};

TEST_F(LogCommandTest, PrintsEveryFieldOfEveryRecord) {
  Records::TLogRecord r;
  r.GameNumber = 4711;
  r.Game = 108;
  r.Won = 1;
  r.Score = -50;
  r.Moves = 93;
  r.Started = 46377.5;
  r.Duration = 0.25;
  r.Player = "Zo\xC3\xAB \"Z\"";
  ASSERT_TRUE(Records::AddLogRecord(Files, r));
  r.Game = 2000;  // no such game: no name
  ASSERT_TRUE(Records::AddLogRecord(Files, r));
  ASSERT_TRUE(Records::SetLogComment(Files, 0, "well played"));
  {
    // Three bytes after the last record are too few for another one: they must be counted as
    // trailing and both records still printed.
    std::ofstream tail(Files.Log, std::ios::binary | std::ios::app);
    tail << "xyz";
  }
  std::string json, error;
  ASSERT_TRUE(Cli::LogJson(Files.Log, json, error)) << error;
  for (const char* part :
       {"\"trailing_bytes\": 3", "\"records\": [{\"position\": 0, \"game_number\": 4711, \"game\": 108, "
        "\"name\": \"Klondike\", \"won\": 1, \"score\": -50, \"moves\": 93, \"started\": 46377.5, "
        "\"duration\": 0.25, \"player\": \"Zo\xC3\xAB \\\"Z\\\"\", \"comment\": \"well played\", \"rec_no\": 0, "
        "\"reserved\": [0, 0, 0, 0, 0, 0, 0, 0]}",
        "{\"position\": 1, \"game_number\": 4711, \"game\": 2000, \"name\": \"\""})
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

TEST_F(LogCommandTest, AnEmptyLogHasNoRecords) {
  std::ofstream(Files.Log).flush();
  std::string json, error;
  ASSERT_TRUE(Cli::LogJson(Files.Log, json, error));
  EXPECT_NE(json.find("\"records\": []"), std::string::npos) << json;
}

TEST_F(LogCommandTest, RefusesWhatItCannotRead) {
  std::string json, error;
  // Dir exists but is a folder, so a check for existence alone would not refuse it.
  for (const fs::path& bad : {Dir / "missing.dat", Dir}) {
    EXPECT_FALSE(Cli::LogJson(bad, json, error)) << bad;
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
  // Status 1 means the file could not be read, 2 a wrong number of arguments.
  EXPECT_EQ(Cli::LogCommand({"log", (Dir / "missing.dat").string()}), 1);
  EXPECT_EQ(Cli::LogCommand({"log"}), 2);
  EXPECT_EQ(Cli::LogCommand({"log", "a", "b"}), 2);
}

}  // namespace
