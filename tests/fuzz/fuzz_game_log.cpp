// The game log "kdzlog.dat" as the program reads and rewrites it: every whole record is
// read and a partial one at the end is counted, a record written and read again is the
// same, and the log window's rules (sorting, cells, comments, replay, deleting a player's
// records, appending) work on whatever the file holds; so do the score history and the
// publishing text, which find a player's records on their raw bytes.
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "fuzz/Inputs.h"
#include "support/DataFiles.h"
#include "platform/Files.h"
#include "records/GameLog.h"
#include "records/Publishing.h"
#include "records/ScoreHistory.h"

using namespace Records;

namespace {

const TLogFiles& Files() {
  static const TLogFiles files = TLogFiles::In(Fuzz::ScratchDir());
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TLogFiles& files = Files();
  if (!Platform::WriteFileReplacing(files.Log, std::vector<std::uint8_t>(data, data + size)))
    Fuzz::Fail("cannot write the temporary log");
  const auto contents = ReadLogFile(files.Log);
  if (!contents) Fuzz::Fail("a log file that is there is not read");
  if (contents->Records.size() != size / LogRecordSize || contents->TrailingBytes != size % LogRecordSize)
    Fuzz::Fail("not every whole record is read");
  // Encoded, read and encoded again gives the same bytes (doubles compared bit for bit:
  // a NaN time is still the same time).
  for (const TLogRecord& r : contents->Records) {
    const auto bytes = r.Encode();
    const auto again = TLogRecord::Decode(bytes);
    if (!again) Fuzz::Fail("an encoded record does not decode");
    if (again->Encode() != bytes) {
      std::string fields;
      if (again->Player != r.Player) fields += " player '" + r.Player + "' -> '" + again->Player + "'";
      if (again->Comment != r.Comment) fields += " comment '" + r.Comment + "' -> '" + again->Comment + "'";
      Fuzz::Fail("record " + std::to_string(r.RecNo) + " written and read again differs" + fields);
    }
  }

  const std::string player = contents->Records.empty() ? "Default" : contents->Records.front().Player;

  // The raw scan finds exactly the records the decoder gives that player and game.
  const int game = contents->Records.empty() ? 108 : contents->Records.front().Game;
  std::vector<std::int32_t> expected;
  TStatBlock block;
  for (const TLogRecord& r : contents->Records)
    if (r.Player == player && r.Game == game) expected.push_back(r.Score);
  const std::vector<std::int32_t> scores = LoadScoreHistory(files.Log, player, game);
  if (scores != expected) Fuzz::Fail("the score history does not hold the player's scores of the game");
  for (const int limit : {0, 1, 30, NoScoreLimit}) {
    const TScoreSeries series = ScoreSeries(scores, limit);
    const std::size_t shown = std::min<std::size_t>(scores.size(), static_cast<std::size_t>(limit));
    if (series.Values.Points.size() != shown || series.Moving.Points.size() != shown ||
        series.Average.Points.size() != (shown ? 2u : 0u))
      Fuzz::Fail("the series do not have a point per deal shown");
    for (const TChartPoint& p : series.Moving.Points)
      if (!(p.Y >= INT32_MIN && p.Y <= INT32_MAX)) Fuzz::Fail("a moving average outside the scores' range");
  }
  if (IsPlayableGame(game)) block.Records[static_cast<std::size_t>(game)].Won = 3;
  const std::string text = StatisticsText(player, block, files.Log);
  if (text.rfind("KDZ2.6," + player + "~", 0) != 0 || text.size() < 2 || text.substr(text.size() - 2) != "~e")
    Fuzz::Fail("the statistics text lost its head or its end");
  if (const int repeats = RepeatedWins(files.Log, player, game); repeats < 0 || repeats >= RepeatedWinsWindow)
    Fuzz::Fail("more repeats than wins counted");
  const std::vector<std::uint8_t> input(data, data + size);
  // Nothing that cannot be read whole is written over before it has been kept.
  const auto keptAsIs = [&](const char* when, const std::vector<std::uint8_t>& was) {
    const auto kept = Fakes::KeptFiles(files.Log);
    if (kept.size() != 1 || Platform::ReadFileBytes(kept[0]) != was)
      Fuzz::Fail(std::string(when) + ": the log was not kept aside as it was");
    std::filesystem::remove(kept[0]);
  };
  TLogWindow window(files, [](int game) { return "game " + std::to_string(game); });
  const bool corrupted = window.Fill(player);
  if (corrupted) {
    keptAsIs("emptied as corrupted", input);
    if (window.CorruptionMessage().find(std::string(LogCorruptedText)) != 0) Fuzz::Fail("the corruption is not said");
    const auto after = ReadLogFile(files.Log);
    if (!after || !after->Records.empty()) Fuzz::Fail("a corrupted log is not emptied");
  } else {
    for (int row = 0; row < window.RowCount() && row < 64; ++row)
      for (int column = 0; column < LogColumnCount; ++column) {
        (void)window.CellText(row, column);
        (void)window.DrawnText(row, column);
      }
    for (int column = 0; column < LogColumnCount; ++column) {
      window.ColumnClick(column);
      window.ColumnClick(column);
    }
    window.SelectRow(window.RowCount() / 2);
    (void)window.SelectedComment();
    (void)window.Replay();
    (void)window.CommentEdited("a comment that is longer than the forty characters a record keeps");
  }

  TLogRecord last;
  (void)ReadLastLogRecord(files, last);
  const auto beforeDelete = Platform::ReadFileBytes(files.Log).value_or(std::vector<std::uint8_t>{});
  (void)DeleteLogRecords(files, player, -1);
  if (beforeDelete.size() % LogRecordSize != 0) keptAsIs("a partial record dropped", beforeDelete);
  if (!Fakes::KeptFiles(files.Log).empty()) Fuzz::Fail("a whole log was kept aside");
  if (const auto after = ReadLogFile(files.Log))
    for (const TLogRecord& r : after->Records)
      if (r.Player == LogPlayerName(player)) Fuzz::Fail("a deleted player's record is still there");
  TLogRecord added;
  added.Player = player;
  added.Game = 108;
  if (!AddLogRecord(files, added)) Fuzz::Fail("a record cannot be appended");
  if (!ReadLastLogRecord(files, last) || last.Player != LogPlayerName(player)) Fuzz::Fail("the appended record is not last");
  return 0;
}
