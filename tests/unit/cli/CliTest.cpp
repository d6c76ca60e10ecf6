#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/Driver.h"
#include "games/Catalogue.h"
#include "games/GameRules.h"
#include "unit/cli/KeptActions.h"

namespace {

TEST(Cli, KlondikeDealOneIsWonByItsKeptActions) {
  const auto actions = ReadActions("klondike-108-3.actions");
  ASSERT_FALSE(actions.empty());
  Cli::TDriver d;
  std::string error;
  ASSERT_TRUE(d.Deal(108, 3, error));
  for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error)) << error;
  EXPECT_NE(d.TableJson().find("\"won\": true"), std::string::npos);
}

TEST(Cli, DealPrintsTheTableBeforeAnyTick) {
  Cli::TDriver d;
  std::string error;
  ASSERT_TRUE(d.Deal(108, 4711, error));
  const std::string json = d.TableJson();
  for (const char* key : {"\"game\": 108", "\"name\": \"Klondike\"", "\"number\": 4711", "\"score\": -42",
                          "\"rotation_counter\": 1", "\"rotation_number\": 3", "\"move_count\": 0",
                          "\"history_pos\": -1", "\"won\": false", "\"stuck\": false",
                          "\"field\": \"Tableau[7]\"", "\"field\": \"DrawFan\""})
    EXPECT_NE(json.find(key), std::string::npos) << key;
}

TEST(Cli, RefusesWhatItCannotDo) {
  Cli::TDriver d;
  std::string error;
  for (int game = 0; game < Games::GameCount; ++game)
    if (!Games::TGameRules::HasSetup(game)) {
      EXPECT_FALSE(d.Deal(game, 1, error)) << game;
      EXPECT_NE(error.find("not built"), std::string::npos);
      break;
    }
  EXPECT_FALSE(d.Deal(160, 1, error));
  ASSERT_TRUE(d.Deal(108, 3, error));
  for (const char* bad : {"click:99", "click:", "click:x", "fly", "tick:3", "click", "button", "button:3"})
    EXPECT_FALSE(d.Apply(bad, error)) << bad;
}

// Pharaoh's "Re&Deal" button shows in the table and is pressed by the action "button", only
// while the game lets it be pressed.
TEST(Cli, PressesTheButtonOfTheTableOnlyWhileItIsEnabled) {
  Cli::TDriver d;
  std::string error;
  ASSERT_TRUE(d.Deal(13, 1, error)) << error;
  EXPECT_NE(d.TableJson().find("\"button\": {\"caption\": \"Re&Deal\", \"enabled\": false}"), std::string::npos)
      << d.TableJson().substr(0, 400);
  EXPECT_FALSE(d.Apply("button", error));
  EXPECT_NE(error.find("no button"), std::string::npos);
  for (int k = 0; k < 11; ++k) ASSERT_TRUE(d.Apply("click:1", error)) << error;
  EXPECT_NE(d.TableJson().find("\"enabled\": true"), std::string::npos);
  ASSERT_TRUE(d.Apply("button", error)) << error;
  EXPECT_NE(d.TableJson().find("\"rotation_counter\": 2"), std::string::npos);
  EXPECT_EQ(d.TableJson().find("\"enabled\": true"), std::string::npos);
}

TEST(Cli, UndoToTheStartGivesTheDealBack) {
  Cli::TDriver d;
  std::string error;
  ASSERT_TRUE(d.Deal(108, 3, error));
  const std::string dealt = d.TableJson();
  const auto actions = ReadActions("klondike-108-3.actions");
  for (std::size_t i = 0; i < 60; ++i) ASSERT_TRUE(d.Apply(actions[i], error));
  while (d.Main.Board1->HistoryPos >= 0) ASSERT_TRUE(d.Apply("undo", error));
  // The counters that only the player's moves change are back too.
  std::string now = d.TableJson();
  const auto strip = [](std::string s) {
    for (const char* key : {"\"move_count\": ", "\"stuck\": "}) {
      const auto p = s.find(key);
      s.erase(p, s.find(',', p) - p);
    }
    return s;
  };
  EXPECT_EQ(strip(now), strip(dealt));
}

}  // namespace

// Every built game has its deals kept in tests/data/deals (GAME-NUMBER.json for the numbers
// below, checked by hand once), and each must come out the same: saved games replay their
// moves on top of these layouts. A kept deal of a game that is not built is a stray file.
TEST(GoldenDeals, EveryBuiltGameIsDealtAsKept) {
  const std::filesystem::path folder = std::filesystem::path(KARDENZA_TEST_DATA) / "deals";
  for (int game = 0; game < Games::GameCount; ++game) {
    for (const std::int32_t number : {1, 4711, 2147483647}) {
      const std::string name = std::to_string(game) + "-" + std::to_string(number);
      const std::filesystem::path file = folder / (name + ".json");
      if (!Games::TGameRules::HasSetup(game)) {
        EXPECT_FALSE(std::filesystem::exists(file)) << name << " is kept but the game is not built";
        continue;
      }
      std::ifstream in(file);
      ASSERT_TRUE(in) << name << ".json is missing: keep the deal once it is checked by hand";
      std::string kept((std::istreambuf_iterator<char>(in)), {});
      while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) kept.pop_back();
      Cli::TDriver d;
      std::string error;
      ASSERT_TRUE(d.Deal(game, number, error)) << name << ": " << error;
      EXPECT_EQ(d.TableJson(), kept) << name;
    }
  }
}
