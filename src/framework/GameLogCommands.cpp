// The main window's part in the game log: the record every game end appends.
#include <system_error>

#include "framework/Main_F.h"
#include "records/GameLog.h"

namespace Framework {

bool TMain_F::AppendLogRecord(bool won) {
  // A table without a data folder (the headless driver) keeps no log.
  if (Files.Dir.empty()) return false;
  Records::TLogRecord rec;
  rec.GameNumber = GameNumber;
  rec.Game = Game;
  rec.Won = won ? 1 : 0;
  rec.Score = Board1->Score() == Cardscmp::NoScore ? 0 : Board1->Score();
  rec.Moves = Board1->MoveCount;
  rec.Started = Board1->StartTime;
  // While paused the clock stands still: a deal abandoned then ends where the pause began.
  const double now = Paused ? PauseStart : GetPlatform().Clock->Now();
  rec.Duration = (won ? Board1->EndTime : now) - Board1->StartTime;
  rec.Player = Records::LogPlayerName(Players.ActiveName());
  std::error_code ec;
  std::filesystem::create_directories(Files.Dir, ec);
  Platform::TDataReport report;
  const bool added = Records::AddLogRecord(Files.LogFiles(), rec, &report);
  ReportData(report);
  return added;
}

std::string TMain_F::LogGameName(int game) {
  return Games::IsGame(game) ? std::string(Games::GameInfo(game).Name) : std::string();
}

}  // namespace Framework
