/*
 * Plays games through the driver with a data folder and a settings file, then checks the high
 * scores, history and publishing text made from what was stored. Play() records for the player the
 * settings file marks active, so Players() has to come before Play() to switch players. Json()
 * starts a new driver on the same two paths, so its answers come from the files and not from the
 * driver that played. Run() goes through the command functions instead and looks only at their
 * exit status.
 */
#include "cli/ScoresCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "records/GameLog.h"

namespace {

namespace fs = std::filesystem;

// The actions belong to game 108, number 3, the deal that Play() makes; the file and that deal
// have to change together.
std::vector<std::string> KeptWin() {
  std::ifstream in(std::string(KARDENZA_TEST_DATA) + "/klondike-108-3.actions");
  std::vector<std::string> out;
  for (std::string a; in >> a;) out.push_back(a);
  return out;
}

// The present moment in UTC as a day count with a fraction, on the same scale as the Started field
// of a log record.
double WallDays() {
  using namespace std::chrono;
  return Headless::UnixMsToDayCount(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

struct ScoresCommand : ::testing::Test {
  fs::path Dir = fs::temp_directory_path() / ("kardenza-cli-scores-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Config and Data are built from Dir, so Dir has to stay declared first. SetUp creates only Dir,
  // not Data.
  fs::path Config = Dir / "Kardenza.ini";
  fs::path Data = Dir / "data";

  void SetUp() override {
    fs::create_directories(Dir);
    Players(1);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Ann and Bob, the one given active; the details last entered for publishing.
  void Players(int active) {
    // Opening the stream empties the old file, so switching players rewrites the settings but
    // leaves the data folder alone. Active_Player counts from 0 while the U keys count from 1: 0
    // is Ann (U1) and 1 is Bob (U2).
    std::ofstream(Config) << "[Cards]\nPName=Jo\nPCountry=Paris\nPEmail=jo@example.org\n"
                          << "[Players]\nPlayers=2\nActive_Player=" << active << "\nU1=Ann\nU2=Bob\n";
  }
  Cli::TOptions Options() const {
    Cli::TOptions o;
    o.DataDir = Data.string();
    o.ConfigFile = Config.string();
    return o;
  }
  // `play 108 1 ACTIONS... --data-dir --config` for the active player.
  void Play(const std::vector<std::string>& actions) {
    Cli::TDriver d(Options());
    std::string error;
    // A failed ASSERT leaves only this function, and the calling test runs on, so a later mismatch
    // may merely follow from an error reported here.
    ASSERT_TRUE(d.Start(error)) << error;
    ASSERT_TRUE(d.Deal(108, 3, error)) << error;
    for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error)) << error;
    ASSERT_TRUE(d.Close(error)) << error;
  }
  std::string Json(const std::function<std::string(const Cli::TDriver&)>& of) const {
    Cli::TDriver d(Options());
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a string.
    EXPECT_TRUE(d.Start(error)) << error;
    return of(d);
  }
  int Run(std::vector<std::string> args, int (*command)(const std::vector<std::string>&)) const {
    // The paths go in right after the command's name, so args must not be empty: "hiscores 108"
    // becomes "hiscores --data-dir D --config C 108".
    args.insert(args.begin() + 1, {"--data-dir", Data.string(), "--config", Config.string()});
    // The output is caught and dropped to keep the test log readable; both captures have to be
    // ended before the next Run() can start its own.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = command(args);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return status;
  }
};

TEST_F(ScoresCommand, PlayWithADataFolderStampsItsRecordsWithTheRealDateAndTime) {
  // Taken on both sides of the play, so the recorded start must fall between the two readings,
  // give or take the time zone.
  const double before = WallDays();
  Play({"click:2"});
  const double after = WallDays();
  const auto log = Records::ReadLogFile(Data / "kdzlog.dat");
  ASSERT_TRUE(log);
  ASSERT_EQ(log->Records.size(), 1u);
  // Local time lies within a day of UTC.
  EXPECT_GT(log->Records[0].Started, before - 1);
  EXPECT_LT(log->Records[0].Started, after + 1);
  // Day 25569 is 1970-01-01 when days are counted from 1899-12-30. 946684800000 ms are 10957 days
  // more, which gives 36526 for 2000-01-01.
  EXPECT_EQ(Headless::UnixMsToDayCount(0), 25569.0);
  EXPECT_EQ(Headless::UnixMsToDayCount(946684800000), Headless::TSteppingClock::DefaultStart) << "2000-01-01";

  Cli::TDriver bare;
  EXPECT_EQ(bare.Platform.Clock.Now(), Headless::TSteppingClock::DefaultStart) << "without one, the fixed day";
}

TEST_F(ScoresCommand, HiScoresRankThePlayersWhoPlayedTheGame) {
  // SetUp made player 1 active, so this game is Bob's; the switch to 0 makes the next one Ann's.
  Play(KeptWin());  // Bob wins
  Players(0);
  Play({"click:2"});  // Ann loses
  const std::string byTime =
      Json([](const auto& d) { return Cli::HiScoresJson(d, 108, Records::TTopScoreCriterion::BestTime); });
  EXPECT_NE(byTime.find("\"caption\": \"Hi-Scores for game 'Klondike'\", \"by\": \"time\", \"title\": \"Best Time\""),
            std::string::npos)
      << byTime;
  // The time is matched only as far as the minutes, so the seconds may differ between runs.
  EXPECT_NE(byTime.find("\"rows\": [{\"rank\": 1, \"player\": \"Bob\", \"player_index\": 1, \"value\": \"00:00:"),
            std::string::npos)
      << byTime;
  EXPECT_EQ(byTime.find("Ann"), std::string::npos) << "Ann never won";
  // The ratio ranks losers as well: Bob won 1 of 1 for 100.0 and Ann 0 of 1 for 0.0, though she is
  // absent from the best times.
  const std::string byRatio =
      Json([](const auto& d) { return Cli::HiScoresJson(d, 108, Records::TTopScoreCriterion::Ratio); });
  EXPECT_NE(byRatio.find(
                "{\"rank\": 1, \"player\": \"Bob\", \"player_index\": 1, \"value\": \"100.0\", \"shown\": \"100.0%\"}, "
                "{\"rank\": 2, \"player\": \"Ann\", \"player_index\": 0, \"value\": \"0.0\", \"shown\": \"0.0%\"}"),
            std::string::npos)
      << byRatio;
  // Game 0 has no rows even though both players have games in the log.
  EXPECT_NE(Json([](const auto& d) {
              return Cli::HiScoresJson(d, 0, Records::TTopScoreCriterion::TotalScore);
            }).find("\"rows\": []"),
            std::string::npos);
  // Criterion names are matched by case, so the capital letter makes the second one unknown.
  EXPECT_EQ(Cli::ParseCriterion("average"), Records::TTopScoreCriterion::AverageScore);
  EXPECT_FALSE(Cli::ParseCriterion("Average"));
}

TEST_F(ScoresCommand, HistoryGivesTheThreeSeries) {
  // The first 40 actions are taken by iterator, so the kept win must have at least that many.
  auto win = KeptWin();
  Play(std::vector<std::string>(win.begin(), win.begin() + 40));  // Bob abandons a deal
  Play(win);                                                      // and wins one
  const auto log = Records::ReadLogFile(Data / "kdzlog.dat");
  ASSERT_TRUE(log);
  ASSERT_EQ(log->Records.size(), 2u);
  // The log keeps the order of play: the abandoned deal is record 0 and the win record 1.
  const int lost = log->Records[0].Score, won = log->Records[1].Score;
  const std::string json = Json([](const auto& d) { return Cli::HistoryJson(d, "Bob", 108, std::nullopt); });
  // The average is a flat line, the same value at both points, and the division drops any
  // fraction: scores of 10 and 15 would give 12. The third series is matched only up to its first
  // point, which equals the first score. The spaces that end its name are part of the text.
  const std::string series = "\"series\": [{\"name\": \"Score Values\", \"points\": [[1, " + std::to_string(lost) +
                             "], [2, " + std::to_string(won) + "]]}, {\"name\": \"Average Score\", \"points\": [[1, " +
                             std::to_string((lost + won) / 2) + "], [2, " + std::to_string((lost + won) / 2) +
                             "]]}, {\"name\": \"Graph of Averages   \", \"points\": [[1, " + std::to_string(lost) +
                             "], ";
  EXPECT_NE(json.find(series), std::string::npos) << json;
  EXPECT_NE(json.find("\"logged\": 2, \"deals\": 2"), std::string::npos) << json;
  // A limit of 1 keeps the latest game, the win, and its point is numbered from 1 again rather
  // than staying at 2.
  const std::string last = Json([](const auto& d) { return Cli::HistoryJson(d, "Bob", 108, std::string("1")); });
  EXPECT_NE(last.find("\"points\": [[1, " + std::to_string(won) + "]]"), std::string::npos) << last;
  // A player without games still gets all three series, each with no points.
  const std::string ann = Json([](const auto& d) { return Cli::HistoryJson(d, "Ann", 108, std::nullopt); });
  EXPECT_NE(ann.find("\"series\": [{\"name\": \"Score Values\", \"points\": []}, {\"name\": \"Average Score\", "
                     "\"points\": []}, {\"name\": \"Graph of Averages   \", \"points\": []}]"),
            std::string::npos)
      << ann;
}

TEST_F(ScoresCommand, PublishGivesTheStatisticsTextAndTheGeneratedBlock) {
  Play({"click:2"});  // Bob loses Klondike once: "108:1,0." before substitution
  const std::string json = Json([](const auto& d) { return Cli::PublishJson(d, "Bob", "Jo", "Paris", "jo@x"); });
  EXPECT_NE(json.find("\"statistics\": \"KDZ2.6,Bob~KZLINUX~374:3,7.~3.3.7:7~e\""), std::string::npos) << json;
  // The text to publish is the sender's details in brackets followed by the statistics string
  // unchanged. Text and refusal take turns: here refusal is null, and below, with an empty city,
  // text is null.
  EXPECT_NE(json.find("\"text\": \"KDZT~(Jo|Paris|jo@x)KDZ2.6,Bob~KZLINUX~374:3,7.~3.3.7:7~e\", \"refusal\": null"),
            std::string::npos)
      << json;
  const std::string refused = Json([](const auto& d) { return Cli::PublishJson(d, "Bob", "Jo", "", "jo@x"); });
  EXPECT_NE(refused.find("\"text\": null, \"refusal\": \"You have to enter your city, state, country\""),
            std::string::npos)
      << refused;

  testing::internal::CaptureStdout();
  // No details are given on the command line, so they come from the Cards section of the settings
  // file. They belong to the sender, which is why the name is Jo although the player is Ann.
  EXPECT_EQ(Cli::PublishCommand({"publish", "--data-dir", Data.string(), "--config", Config.string(), "Ann"}), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("\"name\": \"Jo\", \"city\": \"Paris\", \"email\": \"jo@example.org\""), std::string::npos)
      << "the details last entered: " << out;
}

TEST_F(ScoresCommand, BadInputIsRefused) {
  const struct {
    std::vector<std::string> Args;
    int (*Command)(const std::vector<std::string>&);
    // Status 2 covers bad arguments, among them unknown games, players, options and criteria. No
    // game is played in this test, so the cases with status 0 also show that having no results is
    // not an error.
    int Status;
  } cases[] = {
      {{"hiscores", "108"}, &Cli::HiScoresCommand, 0},
      {{"hiscores", "108", "--by", "ratio"}, &Cli::HiScoresCommand, 0},
      {{"hiscores", "108", "--by=total"}, &Cli::HiScoresCommand, 0},
      {{"hiscores", "160"}, &Cli::HiScoresCommand, 2},
      {{"hiscores", "x"}, &Cli::HiScoresCommand, 2},
      {{"hiscores", "108", "--by", "speed"}, &Cli::HiScoresCommand, 2},
      {{"hiscores", "108", "109"}, &Cli::HiScoresCommand, 2},
      {{"hiscores", "108", "--by"}, &Cli::HiScoresCommand, 2},
      {{"history", "Bob", "108"}, &Cli::HistoryCommand, 0},
      {{"history", "Bob", "108", "--last", "30"}, &Cli::HistoryCommand, 0},
      {{"history", "Bob", "108", "--last", "3x"}, &Cli::HistoryCommand, 2},
      {{"history", "Nobody", "108"}, &Cli::HistoryCommand, 2},
      {{"history", "Bob"}, &Cli::HistoryCommand, 2},
      {{"history", "Bob", "-1"}, &Cli::HistoryCommand, 2},
      {{"publish", "Bob"}, &Cli::PublishCommand, 0},
      {{"publish", "Bob", "--email", "none"}, &Cli::PublishCommand, 0},
      {{"publish", "Nobody"}, &Cli::PublishCommand, 2},
      {{"publish", "Bob", "--colour", "red"}, &Cli::PublishCommand, 2},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.Args) line += a + " ";
    EXPECT_EQ(Run(c.Args, c.Command), c.Status) << line;
  }
  testing::internal::CaptureStderr();
  // Called directly, not through Run(), which would add the very folder whose absence is tested.
  EXPECT_EQ(Cli::HiScoresCommand({"hiscores", "108"}), 2) << "a data folder is needed";
  EXPECT_EQ(Cli::HistoryCommand(
                {"history", "--data-dir", Data.string(), "--config", (Dir / "none.ini").string(), "Bob", "108"}),
            1)
      << "an unreadable settings file";
  testing::internal::GetCapturedStderr();
}

}  // namespace
