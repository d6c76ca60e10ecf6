/*
 * Checks that a game saved by one driver goes on in another that opens the file. The tests deal
 * the same game, apply kept actions or a click, save into a temporary folder and compare the
 * second driver with the first by table and history. Redo is tried across the save as well, and
 * damaged copies of a good file must be refused with an error that names the file and the reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/Driver.h"
#include "framework/SavedGames.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty list, not a failure.
std::vector<std::string> KeptActions() {
  std::ifstream in(std::string(KARDENZA_TEST_DATA) + "/klondike-108-3.actions");
  std::vector<std::string> out;
  for (std::string a; in >> a;) out.push_back(a);
  return out;
}

struct SavedGamesCli : ::testing::Test {
  fs::path Dir = fs::temp_directory_path() / ("kardenza-saved-cli-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }
  // The table less the stuck mark, which only the rule timer's next tick knows.
  static std::string Table(const Cli::TDriver& d) {
    // Cuts from the key up to the comma after its value and leaves that comma, so the result is
    // for comparing, not for parsing. The key must be present: without it p is npos and erase
    // throws.
    std::string json = d.TableJson();
    const auto p = json.find("\"stuck\": ");
    json.erase(p, json.find(',', p) - p);
    return json;
  }
};

// save GAME NUMBER ACTION... --out FILE, then open FILE: the same table, whether the game
// is just dealt, half played, has undone moves to redo, or is nearly won.
TEST_F(SavedGamesCli, OpenPrintsTheTableThatWasSaved) {
  const auto actions = KeptActions();
  // The longest case plays 150 actions, so the list has to reach that far.
  ASSERT_GT(actions.size(), 150u);
  const struct {
    const char* Name;
    std::size_t Played;
    int Undos;
  } cases[] = {{"dealt", 0, 0}, {"half played", 80, 0}, {"with undone moves", 80, 3}, {"nearly won", 150, 0}};
  for (const auto& c : cases) {
    Cli::TDriver played;
    std::string error;
    ASSERT_TRUE(played.Deal(108, 3, error));
    for (std::size_t i = 0; i < c.Played; ++i) ASSERT_TRUE(played.Apply(actions[i], error)) << error;
    // Undoing 3 of the 80 actions leaves moves to redo at the time of saving.
    for (int i = 0; i < c.Undos; ++i) ASSERT_TRUE(played.Apply("undo", error));
    const fs::path file = Dir / "game.kdz";
    ASSERT_TRUE(played.Save(file.string(), error)) << error;

    Cli::TDriver opened;
    ASSERT_TRUE(opened.Open(file.string(), error)) << c.Name << ": " << error;
    EXPECT_EQ(Table(opened), Table(played)) << c.Name;
    // The same table can be reached by different moves, so the histories are compared too.
    EXPECT_EQ(opened.Main.Board1->History, played.Main.Board1->History) << c.Name;
  }
}

TEST_F(SavedGamesCli, RedoAfterOpeningGoesOnWhereTheUndosLeftOff) {
  const auto actions = KeptActions();
  Cli::TDriver played;
  std::string error;
  ASSERT_TRUE(played.Deal(108, 3, error));
  for (std::size_t i = 0; i < 60; ++i) ASSERT_TRUE(played.Apply(actions[i], error));
  // The table after 60 actions is the goal: two undos come before the save, and two redos after
  // opening must lead back here.
  const std::string before = Table(played);
  ASSERT_TRUE(played.Apply("undo", error));
  ASSERT_TRUE(played.Apply("undo", error));
  const fs::path file = Dir / "game.kdz";
  ASSERT_TRUE(played.Save(file.string(), error));

  Cli::TDriver opened;
  ASSERT_TRUE(opened.Open(file.string(), error)) << error;
  ASSERT_TRUE(opened.Apply("redo", error));
  ASSERT_TRUE(opened.Apply("redo", error));
  EXPECT_EQ(Table(opened), before);
}

TEST_F(SavedGamesCli, ABadFileIsRefusedWithItsReason) {
  Cli::TDriver played;
  std::string error;
  ASSERT_TRUE(played.Deal(108, 3, error));
  ASSERT_TRUE(played.Apply("click:3", error));
  const fs::path good = Dir / "good.kdz";
  ASSERT_TRUE(played.Save(good.string(), error));
  auto bytes = *Platform::ReadFileBytes(good);

  // Returns the path it wrote, so the list of cases below creates its damaged files while it is
  // being built.
  const auto write = [&](const std::string& name, std::vector<std::uint8_t> b) {
    const fs::path f = Dir / name;
    EXPECT_TRUE(Platform::WriteFileReplacing(f, b));
    return f.string();
  };
  auto wrongTrailer = bytes;
  // Only two bytes near the end change and the length stays right, so a size check alone cannot
  // refuse this copy.
  wrongTrailer.back() = 1;
  wrongTrailer[wrongTrailer.size() - 4] = 201;
  auto game160 = bytes;
  game160[0] = 160;
  const struct {
    std::string File;
    const char* Says;
  } cases[] = {
      {(Dir / "missing.kdz").string(), "cannot be read"},
      {write("short.kdz", {bytes.begin(), bytes.begin() + 40}), "shorter"},
      {write("trailer.kdz", wrongTrailer), "trailer 200"},
      {write("game.kdz", game160), "160"},
  };
  for (const auto& c : cases) {
    Cli::TDriver d;
    EXPECT_FALSE(d.Open(c.File, error)) << c.File;
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    // The cases share one error string; finding this case's own path shows that the message is not
    // left over from the case before.
    EXPECT_NE(error.find(c.File), std::string::npos) << error;
  }
  // The game is fine but the parent folders do not exist, so it is the writing that fails.
  EXPECT_FALSE(played.Save((Dir / "no" / "such" / "dir.kdz").string(), error));
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
  EXPECT_NE(error.find("dir.kdz"), std::string::npos) << error;
}

}  // namespace
