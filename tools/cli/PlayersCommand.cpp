#include "cli/PlayersCommand.h"

#include <iostream>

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
  TOptions options;
  bool bad = false;
  for (std::size_t i = 1; i < args.size() && !bad; ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir" && i + 1 < args.size())
      options.DataDir = args[++i];
    else if (a.rfind("--data-dir=", 0) == 0)
      options.DataDir = a.substr(11);
    else if (a == "--config" && i + 1 < args.size())
      options.ConfigFile = args[++i];
    else if (a.rfind("--config=", 0) == 0)
      options.ConfigFile = a.substr(9);
    else
      bad = true;
  }
  if (bad || options.DataDir.empty()) {
    std::cerr << "usage: kardenza-cli players --data-dir DIR [--config FILE]\n";
    return 2;
  }
  TDriver driver(options);
  std::string error;
  if (!driver.Start(error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << PlayersJson(driver) << "\n";
  return 0;
}

}  // namespace Cli
