/*
 * Loads a data folder through a started TDriver and prints the statistics of its players as JSON.
 * PlayersCommand settles the options and starts the driver; PlayersJson then only reads the loaded
 * state. JSON goes through WriteOutput and messages go to stderr, so the two don't mix.
 */
#include "cli/PlayersCommand.h"

#include <filesystem>
#include <iostream>

#include "cli/Args.h"

#include "framework/Json.h"

namespace Cli {

std::string PlayersJson(const TDriver& driver) {
  const Records::TPlayerList& players = driver.Main.Players;
  Framework::TJson j;
  j.BeginObject().Key("data_dir").Value(driver.Main.Files.Dir.string());
  j.Key("active_player").Value(players.ActivePlayer());
  j.Key("players").BeginArray();
  for (int p = 0; p < players.PlayerCount(); ++p) {
    j.BeginObject();
    j.Key("name").Value(players.Name(p));
    j.Key("active").Value(p == players.ActivePlayer());
    j.Key("records").BeginArray();
    const Records::TStatBlock& block = players.Block(p);
    // The loop index is both the place in the block and the game index. Records whose index is no
    // game are still written, with a null name, so a record's place in the array equals its "game"
    // value.
    for (int g = 0; g < Records::StatRecordCount; ++g) {
      const Records::TStatRecord& r = block.Records[static_cast<std::size_t>(g)];
      j.BeginObject();
      j.Key("game").Value(g);
      j.Key("name");
      if (Games::IsGame(g))
        j.Value(Games::GameInfo(g).Name);
      else
        j.Null();
      j.Key("lost").Value(int{r.Lost});
      j.Key("won").Value(int{r.Won});
      j.Key("total").Value(r.Total());
      j.Key("total_score").Value(r.TotalScore);
      j.Key("best_time").Value(r.BestTime);
      j.Key("reserved").BeginArray();
      for (const std::uint8_t b : r.Reserved) j.Value(int{b});
      j.EndArray();
      j.EndObject();
    }
    j.EndArray().EndObject();
  }
  j.EndArray().EndObject();
  return j.Text();
}

int PlayersCommand(const std::vector<std::string>& args) {
  static constexpr TKnownOption Known[] = {{"--data-dir", "a folder"}, {"--config", "a settings file"}};
  TArgs parsed;
  std::string error;
  if (!ParseArgs(args, 1, Known, "players", parsed, error)) {
    std::cerr << "kardenza-cli: " << error << "\n";
    return 2;
  }
  const std::string* dir = parsed.Value("--data-dir");
  if (!dir || !parsed.Words.empty()) {
    std::cerr << "usage: kardenza-cli players --data-dir DIR [--config FILE]\n";
    return 2;
  }
  // Showing players needs their folder: a missing one is a mistake, not a first start.
  std::error_code ec;
  // With the error_code form a failed lookup doesn't throw; it yields false and is reported like a
  // missing folder.
  if (!std::filesystem::exists(*dir, ec)) {
    std::cerr << "no data folder " << *dir << "\n";
    return 1;
  }
  TOptions options;
  options.DataDir = *dir;
  if (const std::string* config = parsed.Value("--config")) {
    options.ConfigFile = *config;
  } else {
    options.ConfigFile = ProgramConfigFile();
    // Only the default settings file may be absent. A file named with --config leaves
    // ConfigMustExist at its default.
    options.ConfigMustExist = false;
  }
  TDriver driver(options);
  if (!driver.Start(error)) {
    std::cerr << error << "\n";
    return 1;
  }
  int status = WriteOutput(PlayersJson(driver), error) ? 0 : 1;
  if (status) std::cerr << error << "\n";
  for (const Platform::TDataMessage& m : driver.Main.DataMessages) std::cerr << m.Text << "\n";
  // The JSON has already been written here, so a caller can get complete output together with
  // status 1 when the driver reports failed data.
  if (status == 0 && driver.DataFailed()) status = 1;
  return status;
}

}  // namespace Cli
