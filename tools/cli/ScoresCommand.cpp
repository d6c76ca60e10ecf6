/*
 * Answers three queries on a loaded data folder: a ranking for one game, one player's score
 * history, and the text for publishing a player's statistics. Each command parses its arguments,
 * starts a TDriver, and hands it to its Json function, which feeds the records classes and writes
 * out what they return. Argument mistakes end in status 2 and a driver that does not start in 1.
 * The Json functions expect a driver that has been started, and those taking a player expect a
 * name that is in its list.
 */
#include "cli/ScoresCommand.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>

#include "framework/Json.h"
#include "records/Publishing.h"
#include "records/ScoreHistory.h"

namespace Cli {

namespace {

// The position of a name is the numeric value of its TTopScoreCriterion. ParseCriterion casts the
// index to the enum and HiScoresJson casts back, so the order here must follow the enum.
constexpr std::string_view CriterionNames[Records::TopScoreCriterionCount] = {"time", "total", "average", "ratio"};

// The arguments of one of these commands: --data-dir and --config, the command's own
// options (each taking a value), and the positional ones in order.
struct TArgs {
  TOptions Options;
  std::map<std::string, std::string> Values;
  std::vector<std::string> Positional;
};

// Returns nothing for an unknown option, an option without a value, or a missing data folder; the
// callers answer each with their usage line. Options and positional words may be mixed, and a
// repeated option keeps its last value.
std::optional<TArgs> Parse(const std::vector<std::string>& args, const std::vector<std::string>& own) {
  TArgs out;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) == 0) {
      // "--key value" or "--key=value".
      std::string key = a, value;
      // The split is at the first '=', so "--name=A=B" gives the value "A=B" and "--city=" gives
      // an empty one. Without '=', the next word is taken as the value whatever it begins with.
      if (const auto eq = a.find('='); eq != std::string::npos) {
        key = a.substr(0, eq);
        value = a.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return std::nullopt;
      }
      if (key == "--data-dir")
        out.Options.DataDir = value;
      else if (key == "--config")
        out.Options.ConfigFile = value;
      else if (std::find(own.begin(), own.end(), key) != own.end())
        out.Values[key] = value;
      else
        return std::nullopt;
    } else {
      out.Positional.push_back(a);
    }
  }
  if (out.Options.DataDir.empty()) return std::nullopt;
  return out;
}

// The game index, or nothing after saying what is wrong with it.
std::optional<int> ParseGame(const std::string& text) {
  int game = -1;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), game);
  // The end pointer must reach the end of the text: "12x" parses as 12 but stops at the x and is
  // refused. The -1 stays in place when no number is found.
  if (ec == std::errc() && p == text.data() + text.size() && Games::IsGame(game)) return game;
  std::cerr << "GAME must be 0..159: " << text << "\n";
  return std::nullopt;
}

// The first player of that name; -1 when the list has none.
int PlayerIndex(const TDriver& driver, const std::string& name) {
  const Records::TPlayerList& players = driver.Main.Players;
  for (int p = 0; p < players.PlayerCount(); ++p)
    if (players.Name(p) == name) return p;
  return -1;
}

// Returns the status as well, so a command can print its usage and leave in one statement.
int Usage(const char* usage) {
  std::cerr << "usage: kardenza-cli " << usage << "\n";
  return 2;
}

// Starts the driver on the data folder, and with `player` checks that the list has that
// player; the exit status when either fails.
std::optional<int> Start(TDriver& driver, const std::string* player = nullptr) {
  // An empty result means success. The player can be checked only after the driver has started,
  // because the list is part of what it loads; an unknown name counts as a bad argument and gives
  // 2, not 1.
  std::string error;
  if (!driver.Start(error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (player && PlayerIndex(driver, *player) < 0) {
    std::cerr << "no player " << *player << "\n";
    return 2;
  }
  return std::nullopt;
}

void Series(Framework::TJson& j, const Records::TChartSeries& s) {
  j.BeginObject().Key("name").Value(s.Name).Key("points").BeginArray();
  for (const Records::TChartPoint& p : s.Points) j.BeginArray().Value(p.X).Value(p.Y).EndArray();
  j.EndArray().EndObject();
}

}  // namespace

std::optional<Records::TTopScoreCriterion> ParseCriterion(std::string_view text) {
  for (int i = 0; i < Records::TopScoreCriterionCount; ++i)
    if (text == CriterionNames[i]) return static_cast<Records::TTopScoreCriterion>(i);
  return std::nullopt;
}

std::string HiScoresJson(const TDriver& driver, int game, Records::TTopScoreCriterion by) {
  // The criterion is set before anything is read from the table, since the title, the ranking and
  // the drawn values are all taken for that choice.
  Records::TTopScores table(driver.Main.Players, game);
  table.SetCriterion(by);
  const std::string name = Framework::TMain_F::LogGameName(game);
  Framework::TJson j;
  j.BeginObject().Key("game").Value(game).Key("name").Value(name);
  j.Key("caption").Value(Records::HiScoresCaption(name));
  j.Key("by").Value(CriterionNames[static_cast<int>(by)]);
  j.Key("title").Value(table.CellText(0, 2));
  j.Key("rows").BeginArray();
  for (int row = 1; row < table.RowCount(); ++row) {
    // Row 0 of the table is its heading and Ranked() counts from 0, so row 1 shows Ranked()[0].
    // The row number therefore serves as the rank.
    const Records::TTopScore& s = table.Ranked()[static_cast<std::size_t>(row - 1)];
    j.BeginObject().Key("rank").Value(row).Key("player").Value(s.Name).Key("player_index").Value(s.Player);
    j.Key("value").Value(s.Value).Key("shown").Value(table.DrawnText(row, 2)).EndObject();
  }
  j.EndArray().EndObject();
  return j.Text();
}

std::string HistoryJson(const TDriver& driver, const std::string& player, int game,
                        const std::optional<std::string>& last) {
  Records::TScoreHistoryWindow history(driver.Main.Players, driver.Main.Files.Log(), game);
  // The index goes on unchecked, so the name must already have been found in the list, as
  // HistoryCommand does through Start.
  history.PlayerChange(PlayerIndex(driver, player));
  if (last) {
    history.SetShowLast(true);
    history.SetCountText(*last);
  }
  // The series are read after the player and the count have been set, so they reflect both.
  // "logged" counts the window's scores, while "deals" counts the points of the value series.
  const Records::TScoreSeries& s = history.Series();
  Framework::TJson j;
  j.BeginObject().Key("player").Value(history.PlayerName()).Key("game").Value(game);
  j.Key("name").Value(Framework::TMain_F::LogGameName(game));
  j.Key("logged").Value(static_cast<long long>(history.Scores().size()));
  j.Key("deals").Value(static_cast<long long>(s.Values.Points.size()));
  j.Key("average").Value(static_cast<long long>(s.AverageScore)).Key("period").Value(s.Period);
  j.Key("series").BeginArray();
  for (const Records::TChartSeries* series : {&s.Values, &s.Average, &s.Moving}) Series(j, *series);
  j.EndArray().EndObject();
  return j.Text();
}

std::string PublishJson(const TDriver& driver, const std::string& player, const std::string& name,
                        const std::string& city, const std::string& email) {
  // As in HistoryJson, the player must exist: the index is used directly for the name and the
  // statistics block.
  const int p = PlayerIndex(driver, player);
  const std::string stats =
      Records::StatisticsText(driver.Main.Players.Name(p), driver.Main.Players.Block(p), driver.Main.Files.Log());
  Framework::TJson j;
  j.BeginObject().Key("player").Value(driver.Main.Players.Name(p)).Key("statistics").Value(stats);
  j.Key("name").Value(name).Key("city").Value(city).Key("email").Value(email);
  // The statistics are written either way. Exactly one of "text" and "refusal" is null, so a
  // reader can test either key.
  if (const auto refusal = Records::CheckPublisher(name, city, email)) {
    j.Key("text").Null().Key("refusal").Value(refusal->Text);
  } else {
    j.Key("text").Value(Records::PublishText(name, city, email, stats)).Key("refusal").Null();
  }
  j.EndObject();
  return j.Text();
}

int HiScoresCommand(const std::vector<std::string>& args) {
  constexpr const char* usage = "hiscores --data-dir DIR [--config FILE] GAME [--by time|total|average|ratio]";
  const auto parsed = Parse(args, {"--by"});
  if (!parsed || parsed->Positional.size() != 1) return Usage(usage);
  const auto game = ParseGame(parsed->Positional[0]);
  // ParseGame has already said what is wrong, so no usage line is added.
  if (!game) return 2;
  auto by = Records::TTopScoreCriterion::BestTime;
  if (const auto it = parsed->Values.find("--by"); it != parsed->Values.end()) {
    const auto criterion = ParseCriterion(it->second);
    if (!criterion) return Usage(usage);
    by = *criterion;
  }
  TDriver driver(parsed->Options);
  if (const auto failed = Start(driver)) return *failed;
  std::cout << HiScoresJson(driver, *game, by) << "\n";
  return 0;
}

int HistoryCommand(const std::vector<std::string>& args) {
  constexpr const char* usage = "history --data-dir DIR [--config FILE] PLAYER GAME [--last N]";
  const auto parsed = Parse(args, {"--last"});
  if (!parsed || parsed->Positional.size() != 2) return Usage(usage);
  const auto game = ParseGame(parsed->Positional[1]);
  if (!game) return 2;
  std::optional<std::string> last;
  if (const auto it = parsed->Values.find("--last"); it != parsed->Values.end()) {
    // Only digits pass, so "-5", "+5" and the empty value of "--last=" are refused. The count
    // stays text because SetCountText takes it in that form.
    if (it->second.empty() || it->second.find_first_not_of("0123456789") != std::string::npos) return Usage(usage);
    last = it->second;
  }
  TDriver driver(parsed->Options);
  const std::string& player = parsed->Positional[0];
  if (const auto failed = Start(driver, &player)) return *failed;
  std::cout << HistoryJson(driver, player, *game, last) << "\n";
  return 0;
}

int PublishCommand(const std::vector<std::string>& args) {
  constexpr const char* usage =
      "publish --data-dir DIR [--config FILE] PLAYER [--name NAME] [--city CITY] [--email EMAIL]";
  const auto parsed = Parse(args, {"--name", "--city", "--email"});
  if (!parsed || parsed->Positional.size() != 1) return Usage(usage);
  TDriver driver(parsed->Options);
  const std::string& player = parsed->Positional[0];
  if (const auto failed = Start(driver, &player)) return *failed;
  // The details the window would offer: the ones last entered, unless given.
  const auto value = [&](const char* key, const std::string& fallback) {
    // An option that was given wins even when its value is empty: "--email=" publishes with no
    // address instead of falling back on the settings.
    const auto it = parsed->Values.find(key);
    return it == parsed->Values.end() ? fallback : it->second;
  };
  const Appearance::TSettings& settings = driver.Main.Settings;
  std::cout << PublishJson(driver, player, value("--name", settings.PName), value("--city", settings.PCountry),
                           value("--email", settings.PEmail))
            << "\n";
  return 0;
}

}  // namespace Cli
