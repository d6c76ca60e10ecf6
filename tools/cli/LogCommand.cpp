/*
 * Turns a game-log file into one JSON object and prints it. LogJson reads the whole file, then
 * writes the records in stored order; LogCommand checks the arguments, calls it and passes the
 * text to WriteOutput. Both steps report failure through the same error string.
 */
#include "cli/LogCommand.h"

#include <iostream>

#include "cli/Args.h"

#include "framework/Json.h"
#include "framework/Main_F.h"
#include "records/GameLog.h"

namespace Cli {

// json is assigned only on success and error only on failure, so a caller should read just the one
// that the result points to.
bool LogJson(const std::filesystem::path& file, std::string& json, std::string& error) {
  const auto contents = Records::ReadLogFile(file);
  if (!contents) {
    error = "cannot read the game log " + file.string();
    return false;
  }
  Framework::TJson j;
  j.BeginObject().Key("file").Value(file.string());
  j.Key("trailing_bytes").Value(static_cast<long long>(contents->TrailingBytes));
  j.Key("records").BeginArray();
  for (std::size_t i = 0; i < contents->Records.size(); ++i) {
    const Records::TLogRecord& r = contents->Records[i];
    j.BeginObject();
    j.Key("position").Value(static_cast<long long>(i));
    j.Key("game_number").Value(r.GameNumber);
    j.Key("game").Value(r.Game);
    j.Key("name").Value(Framework::TMain_F::LogGameName(r.Game));
    j.Key("won").Value(int{r.Won});
    j.Key("score").Value(r.Score);
    j.Key("moves").Value(r.Moves);
    j.Key("started").Value(r.Started);
    j.Key("duration").Value(r.Duration);
    j.Key("player").Value(r.Player);
    j.Key("comment").Value(r.Comment);
    j.Key("rec_no").Value(r.RecNo);  // as stored; the position is what counts
    j.Key("reserved").BeginArray();
    // The braces turn each byte into an int, so it is passed on as a number.
    for (const std::uint8_t b : r.Reserved) j.Value(int{b});
    j.EndArray();
    j.EndObject();
  }
  j.EndArray().EndObject();
  json = j.Text();
  return true;
}

int LogCommand(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::cerr << "usage: kardenza-cli log FILE\n";
    return 2;
  }
  std::string json, error;
  // WriteOutput runs only when LogJson succeeded. Either failure ends in status 1, while wrong
  // usage gives 2.
  if (!LogJson(args[1], json, error) || !WriteOutput(json, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace Cli
