#pragma once
// The game log: one 112-byte record per deal that ended, won or abandoned, back to back
// in "kdzlog.dat" (no header). Here are the record, the record file stream, the
// operations the program does on the log, and the rules of the log window: one player's
// records, sorting by a column, comments and what a replay deals.
//
// A trailing partial record (a write cut short) is never read: readers stop at the last
// whole record, appends land right after it, and in-place changes keep the tail as it is.
// Before an append or a deletion writes over such a tail, the file is copied aside
// ("kdzlog.dat.damaged-DATE"), as it is before the emptying of a corrupted log.
//
// Every operation that writes holds the data folder's lock (platform/FolderLock.h), so
// the window and kardenza-cli runs on one folder append and rewrite without losing a
// record; one that cannot have it fails and says so.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"

namespace Records {

inline constexpr std::size_t LogRecordSize = 112;
inline constexpr std::size_t LogPlayerLength = 20;
inline constexpr std::size_t LogCommentLength = 40;
inline constexpr std::string_view LogFileName = "kdzlog.dat";
inline constexpr std::string_view LogTempFileName = "kdzlog.tmp";
// A record of the shown player with a game outside 0..MaxLogGame means the file is garbage.
inline constexpr int MaxLogGame = 1000;
inline constexpr std::string_view LogCorruptedText = "Log file was corrupted. All log records were lost.";

// Byte offsets of the fields (the tests and the comment rewrite use them).
namespace LogOffset {
inline constexpr std::size_t GameNumber = 0, Game = 4, Won = 8, Score = 12, Moves = 16, Started = 20,
                             Duration = 28, Player = 36, Comment = 57, RecNo = 100, Reserved = 104;
}

struct TLogRecord {
  std::int32_t GameNumber = 0;
  std::int32_t Game = 0;
  std::uint8_t Won = 0;  // 1 won, 0 abandoned; any other value reads as won
  std::int32_t Score = 0;
  std::int32_t Moves = 0;
  double Started = 0;   // date-time of the first move
  double Duration = 0;  // days of play
  std::string Player;   // UTF-8; the file holds at most LogPlayerLength characters
  std::string Comment;  // UTF-8; at most LogCommentLength characters
  // In memory the record's 0-based position in the file when it was read; what the file
  // holds there means nothing.
  std::int32_t RecNo = 0;
  std::array<std::uint8_t, 8> Reserved{};

  bool operator==(const TLogRecord&) const = default;

  bool IsWon() const { return Won != 0; }

  // Padding and the unused rest of each string are written as zero; text is stored as
  // Windows-1252, cut to its field.
  void Write(Platform::TByteWriter& w) const;
  static TLogRecord Read(Platform::TByteReader& r);
  std::vector<std::uint8_t> Encode() const;
  // Nothing unless at least LogRecordSize bytes; only the first LogRecordSize are read.
  static std::optional<TLogRecord> Decode(std::span<const std::uint8_t> bytes);
};

// Text as a record field keeps it: Windows-1252, cut to `capacity` characters, as UTF-8.
std::string LogText(std::string_view text, std::size_t capacity);
// The name a player's records carry.
inline std::string LogPlayerName(std::string_view name) { return LogText(name, LogPlayerLength); }

// A file of whole records. Every operation reports failure by its result; nothing throws.
class TRecordStream {
 public:
  enum class TMode { Open, Create };  // Open: an existing file; Create: a new empty one
  enum class TOrigin { Beginning, Current, End };

  TRecordStream(const std::filesystem::path& file, TMode mode);
  virtual ~TRecordStream();
  TRecordStream(const TRecordStream&) = delete;
  TRecordStream& operator=(const TRecordStream&) = delete;

  bool IsOpen() const { return File != nullptr; }
  virtual std::size_t RecSize() const { return LogRecordSize; }

  std::int64_t Size() const;
  std::int64_t Position() const { return Pos; }
  // Whole records only: a partial one at the end does not count.
  std::int64_t NumRecs() const;
  // 1-based number of the record at the position.
  std::int64_t CurRec() const;
  // To n records from the origin; false (position unchanged) before the file's start.
  bool SeekRec(std::int64_t n, TOrigin origin);
  // To the last whole record; false when there is none.
  bool SeekLast();

  // Up to RecSize bytes from the position on (fewer at the end of the file: not an error).
  std::vector<std::uint8_t> ReadRec();
  // The record at the position; false (record untouched) unless a whole one was there.
  bool ReadRec(TLogRecord& record);
  bool WriteRec(std::span<const std::uint8_t> bytes);
  bool WriteRec(const TLogRecord& record);
  // After the last whole record, so a partial one left by a cut-short write is replaced
  // rather than shifting every later record off its place.
  bool AppendRec(const TLogRecord& record);
  // What was written reaches the disk.
  bool Sync();

 private:
  std::FILE* File = nullptr;
  std::int64_t Pos = 0;
};

// The log file and the temporary file its rewrites go through, side by side, and how long
// a writer waits for the data folder's lock.
struct TLogFiles {
  std::filesystem::path Log;
  std::filesystem::path Temp;
  int LockWaitMs = Platform::DefaultLockWaitMs;
  static TLogFiles In(const std::filesystem::path& dir) {
    return {dir / std::string(LogFileName), dir / std::string(LogTempFileName)};
  }
};

// ---- operations on the log ---------------------------------------------------------------

// Every writing operation tells what went wrong, and where a damaged file was kept, in
// `report` when one is given.
//
// Appends a copy with an empty comment and zero reserved bytes, creating the file when
// there is none. False when the file cannot be opened, created or written; the file is
// then as it was.
bool AddLogRecord(const TLogFiles& files, const TLogRecord& record, Platform::TDataReport* report = nullptr);
// The comment (cut to 40 characters) of record n; every other byte stays. Nothing when the
// file or the record is not there. The file is rewritten through the temporary file.
bool SetLogComment(const TLogFiles& files, std::int64_t n, std::string_view text,
                   Platform::TDataReport* report = nullptr);
// Removes the records of `player` (exactly that name, case counting) for `game`, -1 for
// every game; the others keep their order and bytes, a trailing partial record goes.
bool DeleteLogRecords(const TLogFiles& files, std::string_view player, int game,
                      Platform::TDataReport* report = nullptr);
// The last whole record; false without a file or a record.
bool ReadLastLogRecord(const TLogFiles& files, TLogRecord& record);
// Puts the record (reserved bytes zero) in the last whole record's place; false without a
// file or a record, or when it cannot be written.
bool ReplaceLastLogRecord(const TLogFiles& files, const TLogRecord& record, Platform::TDataReport* report = nullptr);

struct TLogContents {
  std::vector<TLogRecord> Records;  // in file order, RecNo = position
  std::size_t TrailingBytes = 0;    // of a partial record at the end
};
// Every whole record; nothing when the file cannot be read (a missing file too).
std::optional<TLogContents> ReadLogFile(const std::filesystem::path& log);

struct TPlayerLog {
  std::vector<TLogRecord> Records;  // the player's, in file order, RecNo = position
  // One of them had an impossible game: Records is empty, and the file has been kept
  // aside (KeptAs) and emptied, or left as it was when it could not be kept.
  bool Corrupted = false;
  std::filesystem::path KeptAs;
  // What the caller tells the player: LogCorruptedText, then where the file went.
  std::string Message;
};
// The records of `player` (name exactly as logged). A record of the player whose game is
// below 0 or above MaxLogGame means the log is garbage: it is kept aside, then emptied.
TPlayerLog LoadPlayerLog(const TLogFiles& files, std::string_view player);

// Commenting the game just logged (the win dialog's Alt+M): `ask` gets the last record's
// comment and answers the new one, or nothing when cancelled, which clears the comment.
void CommentLastGame(const TLogFiles& files,
                     const std::function<std::optional<std::string>(const std::string& current)>& ask);

// ---- the log window's rules ---------------------------------------------------------------

// "Log for player 'NAME'".
std::string LogCaption(std::string_view player);
// A duration as elapsed hours, minutes and seconds: "0:04:07", "27:00:00".
std::string FormatLogDuration(double days);
// A date-time as "yyyy-mm-dd hh:nn" (the window uses the user's formats instead).
std::string FormatLogDateTime(double days);

inline constexpr int LogColumnCount = 9;
// Column titles; 0 has none, "Player" (8) is not shown and does not sort.
inline constexpr std::string_view LogColumnTitles[LogColumnCount] = {
    "", "Game #", "Game", "Status", "Score", "Moves", "Started", "Time", "Player"};
inline constexpr int LogSortColumns = 8;

class TLogWindow {
 public:
  using TGameNameFn = std::function<std::string(int game)>;
  using TFormatFn = std::function<std::string(double days)>;

  TLogWindow(TLogFiles files, TGameNameFn gameName);

  // Column 6 and 7 texts; by default FormatLogDateTime and FormatLogDuration.
  TFormatFn FormatStarted;
  TFormatFn FormatDuration;

  // Reads `player`'s records afresh (the first row selected, sorting reset). True when the
  // log was found corrupted: the caller shows CorruptionMessage().
  bool Fill(std::string_view player);
  // LogCorruptedText and where the damaged log was kept.
  const std::string& CorruptionMessage() const { return Corruption; }
  const std::string& SelectedPlayer() const { return Player; }
  // The loaded records in their current list order.
  const std::vector<TLogRecord>& LogList() const { return List; }

  int RecordCount() const { return static_cast<int>(List.size()); }
  // At least 1: an empty list shows one empty row.
  int RowCount() const { return List.empty() ? 1 : RecordCount(); }
  // The record shown in a row; null for the empty row or a row outside the grid.
  const TLogRecord* Row(int row) const;
  // The cell's text: 0 the comment, 1 game number, 2 game name, 3 "Won"/"Lost", 4 score,
  // 5 moves, 6 started, 7 duration, 8 player. Empty for the empty row.
  std::string CellText(int row, int column) const;
  // What the cell shows: nothing in column 0 (its picture marks a comment), "$" before a
  // score, the text elsewhere.
  std::string DrawnText(int row, int column) const;
  bool ShowsCommentPicture(int row) const;

  // A click on header section c (0..7): the list sorted by that column, shown ascending
  // the first time and the other way round each time after. Section 8 does nothing.
  void ColumnClick(int column);
  int SortDir(int column) const;

  int SelectedRow() const { return Sel; }
  void SelectRow(int row);  // clamped into the grid
  std::string SelectedComment() const;
  bool CommentEnabled() const { return !List.empty(); }
  // The comment box lost the focus holding `text`: when it differs from the selected
  // row's comment, the row takes it (cut to 40) and the log file at once. True when the
  // row changed.
  bool CommentEdited(std::string_view text);

  // What "&Replay the game" deals: the selected row's game and number; nothing without a
  // record. A game outside the catalogue replays game 0.
  struct TReplay {
    int Game = 0;
    std::int32_t GameNumber = 0;
    bool operator==(const TReplay&) const = default;
  };
  std::optional<TReplay> Replay() const;

 private:
  TLogRecord* RowRecord(int row);
  std::string GameName(int game) const;

  TLogFiles Files;
  TGameNameFn GameNameOf;
  std::string Player;
  std::string Corruption;
  std::vector<TLogRecord> List;
  std::array<int, LogColumnCount> Dir{};
  bool Reversed = false;  // rows show the list back to front
  int Sel = 0;
};

}  // namespace Records
