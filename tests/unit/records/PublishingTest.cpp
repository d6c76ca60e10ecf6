/*
 * Tests the text a player publishes: the statistics drawn from a stat block and a game log, the
 * digit substitution, the checks on the publisher's details and the line breaking. The fixture
 * gives its tests a log of their own, which Log fills through AddLogRecord and which
 * StatisticsText and RepeatedWins then read back. Counts of games lost and won come from the block
 * and repeated wins from the log, so a test of the full text must set up both. The plain tests
 * further down need no files and call the functions directly.
 */
#include "records/Publishing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "records/GameLog.h"

namespace Records {
namespace {

namespace fs = std::filesystem;

class PublishingTest : public testing::Test {
 protected:
  // Process id and test name keep tests that run side by side out of one another's folder. Dir
  // must stay declared before Files, which is built from it.
  fs::path Dir = fs::temp_directory_path() / ("kardenza-publish-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
  TLogFiles Files = TLogFiles::In(Dir);

  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }

  // A failed append fails the test, but ASSERT_TRUE leaves only this helper, so the calling test
  // runs on.
  void Log(const std::string& player, int game, std::int32_t number, bool won) {
    TLogRecord r;
    r.Player = player;
    r.Game = game;
    r.GameNumber = number;
    r.Won = won ? 1 : 0;
    ASSERT_TRUE(AddLogRecord(Files, r));
  }
  // Games not listed keep the default record. The game number is used as an index without a check,
  // so it must be below the number of records.
  static TStatBlock Block(std::initializer_list<std::tuple<int, int, int>> games) {  // game, lost, won
    TStatBlock b;
    for (const auto& [game, lost, won] : games) {
      b.Records[static_cast<std::size_t>(game)].Lost = static_cast<std::uint16_t>(lost);
      b.Records[static_cast<std::size_t>(game)].Won = static_cast<std::uint16_t>(won);
    }
    return b;
  }
};

// The substitution, digit by digit: 0→7 1→3 2→9 3→0 4→5 5→8 6→1 7→6 8→4 9→2.

TEST_F(PublishingTest, APlayerWithoutStatisticsPublishesTheTrailerOnly) {
  // Body "~0.0.0:0~e" before substitution.
  EXPECT_EQ(StatisticsText("Ann", TStatBlock{}, Files.Log), "KDZ2.6,Ann~KZLINUX~~7.7.7:7~e");
}

TEST_F(PublishingTest, EachPlayedGameAndTheTotalsWithRepeatedWinsOfGamesWonMoreThanTwice) {
  // Game 108, won 4 times: deals 5, 5, 9, 5 are two repeats. Game 0, won twice: its
  // repeated deal does not count. Bob's wins and Ann's lost deals are not hers to count.
  for (const auto& [player, game, number, won] :
       std::initializer_list<std::tuple<const char*, int, int, bool>>{{"Ann", 108, 5, true},
                                                                      {"Bob", 108, 9, true},
                                                                      {"Ann", 0, 3, true},
                                                                      {"Ann", 108, 5, true},
                                                                      {"Ann", 108, 9, false},
                                                                      {"Ann", 108, 9, true},
                                                                      {"Ann", 0, 3, true},
                                                                      {"Bob", 108, 5, true},
                                                                      {"Ann", 108, 5, true}})
    Log(player, game, number, won);
  // Game 159 has nothing played and so leaves no entry in the text. Lost adds up to 1 + 3 = 4 and
  // won to 2 + 4 = 6, so the closing group is 10.4.6, followed by the repeats.
  const TStatBlock block = Block({{0, 1, 2}, {108, 3, 4}, {159, 0, 0}});
  // Body "0:1,2.108:3,4.~10.4.6:2~e" before substitution.
  EXPECT_EQ(StatisticsText("Ann", block, Files.Log), "KDZ2.6,Ann~KZLINUX~7:3,9.374:0,5.~37.5.1:9~e");
  EXPECT_EQ(RepeatedWins(Files.Log, "Ann", 108), 2);
  // RepeatedWins does report the one repeat of game 0; leaving it out of the published sum for a
  // game won only twice is up to StatisticsText.
  EXPECT_EQ(RepeatedWins(Files.Log, "Ann", 0), 1);
  EXPECT_EQ(RepeatedWins(Files.Log, "Bob", 108), 0);
  // A log that does not exist counts as one without wins.
  EXPECT_EQ(RepeatedWins(Dir / "none.dat", "Ann", 108), 0);
  // The head keeps its digits; the unused records above the catalogue count too.
  EXPECT_EQ(StatisticsText("R2D2", Block({{170, 1, 0}}), Dir / "none.dat"), "KDZ2.6,R2D2~KZLINUX~367:3,7.~3.3.7:7~e");
}

TEST_F(PublishingTest, RepeatsAreCountedOverTheFirstTwoHundredWinsOnly) {
  // The deals in the loop all differ, so the window fills without a single repeat.
  for (int i = 0; i < RepeatedWinsWindow; ++i) Log("Ann", 108, i, true);
  Log("Ann", 108, 0, true);  // the 201st win repeats deal 0: past the window
  EXPECT_EQ(RepeatedWins(Files.Log, "Ann", 108), 0);
  Log("Ann", 107, 1, true);
  Log("Ann", 107, 1, true);
  EXPECT_EQ(RepeatedWins(Files.Log, "Ann", 107), 1) << "each game has its own window";
}

TEST(PublishingDigits, TheSubstitutionIsOneToOne) {
  // Sorted, the images must be the ten digits once each; two digits sharing an image could not be
  // told apart afterwards.
  std::string images(PublishDigits.begin(), PublishDigits.end());
  std::sort(images.begin(), images.end());
  EXPECT_EQ(images, "0123456789");
  EXPECT_EQ(SubstituteDigits("~0123456789:e,."), "~7390581642:e,.");
  EXPECT_LE(PublishEdition.size(), 7u);
}

TEST(PublishingDetails, NameCityAndAnAddressWithAnAtAreNeeded) {
  // The fields are checked in order and the first failure is the one reported: the first row lacks
  // all three and complains of the name alone, the second has a bad address too but stops at the
  // city. The address needs no more than an @.
  const struct {
    const char *Name, *City, *Email;
    std::optional<TPublishRefusal> Refusal;
  } cases[] = {
      {"", "", "", TPublishRefusal{"You have to enter your name", 1}},
      {"Jo", "", "x", TPublishRefusal{"You have to enter your city, state, country", 2}},
      {"Jo", "Paris", "jo.example.org", TPublishRefusal{"You have to enter your email address", 3}},
      {"Jo", "Paris", "", TPublishRefusal{"You have to enter your email address", 3}},
      {"Jo", "Paris", "@", std::nullopt},
      {"Jo", "Paris", "jo@example.org", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckPublisher(c.Name, c.City, c.Email), c.Refusal) << c.Email;

  EXPECT_FALSE(PublishFieldKeyAccepted("", U' ')) << "no blank at the start";
  EXPECT_TRUE(PublishFieldKeyAccepted("Jo", U' '));
  EXPECT_TRUE(PublishFieldKeyAccepted("", U'J'));
}

TEST(PublishingText, TheBlockBreaksAfterEverySixtyThirdCharacter) {
  const std::string hundred(100, 'x');
  EXPECT_EQ(BreakLines(hundred), std::string(63, 'x') + "\r\n" + std::string(37, 'x'));
  // A break follows a full line even at the end of the text, so 126 characters give two breaks,
  // not one.
  EXPECT_EQ(BreakLines(std::string(126, 'y')), std::string(63, 'y') + "\r\n" + std::string(63, 'y') + "\r\n");
  EXPECT_EQ(BreakLines(""), "");
  // Characters, not bytes: an "é" is one.
  std::string accented;
  // 64 letters of two bytes each: the break is due after 63 letters, which is after byte 126.
  for (int i = 0; i < 64; ++i) accented += "\xC3\xA9";
  EXPECT_EQ(BreakLines(accented), accented.substr(0, 126) + "\r\n" + "\xC3\xA9");

  const std::string stats = "KDZ2.6,Ann~KZLINUX~~7.7.7:7~e";
  // 20 characters of head and 29 of statistics make 49, too short for a break.
  EXPECT_EQ(PublishText("Jo", "Paris", "jo@x", stats), "KDZT~(Jo|Paris|jo@x)" + stats);
  const std::string longer = PublishText("Jo Smith", "Paris, Ile-de-France, France", "jo.smith@example.org", stats);
  const std::string flat = "KDZT~(Jo Smith|Paris, Ile-de-France, France|jo.smith@example.org)" + stats;
  // Checks the sample itself: with 94 characters exactly one break is due. It falls inside the
  // e-mail address, since the count runs through head and statistics without regard to fields.
  ASSERT_EQ(flat.size(), 94u);
  EXPECT_EQ(longer, flat.substr(0, 63) + "\r\n" + flat.substr(63));
}

}  // namespace
}  // namespace Records
