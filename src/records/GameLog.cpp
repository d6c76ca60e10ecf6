/*
 * Stores finished games as fixed-size records in one file and serves the window that lists them.
 * TLogRecord turns a record into bytes and back, and TRecordStream moves through the file record
 * by record. Appending goes through the stream and is undone on failure, while changing or
 * deleting reads the whole file, edits the bytes in memory and replaces the file. Writers take the
 * folder lock before they read what they will write back. TLogWindow works on a copy of one
 * player's records and uses RecNo, the position in the file, to send comment edits back to the
 * right record.
 */
#include "records/GameLog.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "records/Players.h"
#include "records/Statistics.h"

namespace Records {

namespace {

constexpr std::size_t LengthBytes = 1;  // a string field's length byte

// With the error_code overload a path that cannot be examined counts as absent instead of
// throwing. A directory of that name is no regular file, so it counts as absent too.
bool Exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

// The whole file, however long it has grown; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::filesystem::path& file) {
  return Platform::ReadFileBytes(file, std::numeric_limits<std::uintmax_t>::max());
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare file name has no parent path; "." then makes the current folder the one that is locked.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Callers hold the folder lock from before their read until this returns. Otherwise a record
// appended by another process in between would be lost when the older bytes replace the file.
bool Rewrite(const TLogFiles& files, const std::vector<std::uint8_t>& bytes, Platform::TDataReport* report) {
  std::string error;
  if (Platform::WriteFileReplacing(files.Log, bytes, files.Temp, &error)) return true;
  Platform::Report(report, error, true);
  return false;
}

// The log's lock, or the failure said.
bool Locked(const Platform::TFolderLock& lock, const TLogFiles& files, Platform::TDataReport* report) {
  if (lock) return true;
  Platform::Report(report, lock.Error() + " " + files.Log.string() + " was not changed.", true);
  return false;
}

// Before a write drops or covers a partial record at the end, the whole file is copied
// aside; false (said) when that cannot be done, and then nothing may be written.
bool KeepPartialTail(const TLogFiles& files, std::uintmax_t size, Platform::TDataReport* report) {
  // 250 bytes are two records and a tail of 26, so a copy is made; 224 bytes, or an empty file,
  // need none.
  if (size % LogRecordSize == 0) return true;
  std::string error;
  const auto kept = Platform::KeepDamaged(files.Log, Platform::TKeep::Copy, &error);
  if (!kept) {
    Platform::Report(report, error + " " + files.Log.string() + " was not changed.", true);
    return false;
  }
  Platform::Report(report, Platform::KeptDamagedText(files.Log, *kept) + " Its last record was cut short.", false);
  return true;
}

// The caller keeps n below bytes.size() / LogRecordSize, since subspan does not check. The result
// points into bytes and must not outlive it.
std::span<const std::uint8_t> RecordBytes(const std::vector<std::uint8_t>& bytes, std::size_t n) {
  return std::span<const std::uint8_t>(bytes).subspan(n * LogRecordSize, LogRecordSize);
}

// Clock values from a damaged file may be NaN; they sort before every number.
bool DaysBefore(double a, double b) {
  // With a plain < a NaN would be equivalent to every number, which breaks the strict weak
  // ordering that stable_sort requires. Two NaNs compare as equal here.
  if (std::isnan(a)) return !std::isnan(b);
  if (std::isnan(b)) return false;
  return a < b;
}

}  // namespace

// --- The record ---------------------------------------------------------------------------

std::string LogText(std::string_view text, std::size_t capacity) {
  // Converting before cutting makes the capacity count characters: 41 times "é" is 82 bytes in
  // UTF-8 but 41 here, and 40 are kept. Cutting the UTF-8 itself could split a character.
  std::string single = Platform::Utf8ToCp1252(text);
  if (single.size() > capacity) single.resize(capacity);
  return Platform::Cp1252ToUtf8(single);
}

// The order of the calls is the file layout and must match Read and LogOffset. Won takes byte 8,
// and three zeros bring Score to 12; the comment field ends at 98, and two zeros bring RecNo to
// 100. The eight reserved bytes then complete the 112.
void TLogRecord::Write(Platform::TByteWriter& w) const {
  w.I32(GameNumber);
  w.I32(Game);
  w.U8(Won);
  w.Zeros(3);
  w.I32(Score);
  w.I32(Moves);
  w.F64(Started);
  w.F64(Duration);
  w.ShortString(Platform::Utf8ToCp1252(Player), LogPlayerLength);
  w.ShortString(Platform::Utf8ToCp1252(Comment), LogCommentLength);
  w.Zeros(2);
  w.I32(RecNo);
  w.Raw(Reserved);
}

TLogRecord TLogRecord::Read(Platform::TByteReader& r) {
  TLogRecord rec;
  rec.GameNumber = r.I32();
  rec.Game = r.I32();
  rec.Won = r.U8();
  r.Skip(3);
  rec.Score = r.I32();
  rec.Moves = r.I32();
  rec.Started = r.F64();
  rec.Duration = r.F64();
  rec.Player = Platform::Cp1252ToUtf8(r.ShortString(LogPlayerLength));
  rec.Comment = Platform::Cp1252ToUtf8(r.ShortString(LogCommentLength));
  r.Skip(2);
  rec.RecNo = r.I32();
  // Reserved keeps its zeros when fewer than eight bytes are left.
  const auto reserved = r.Bytes(rec.Reserved.size());
  if (reserved.size() == rec.Reserved.size()) std::copy(reserved.begin(), reserved.end(), rec.Reserved.begin());
  return rec;
}

std::vector<std::uint8_t> TLogRecord::Encode() const {
  Platform::TByteWriter w;
  Write(w);
  return w.Take();
}

std::optional<TLogRecord> TLogRecord::Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < LogRecordSize) return std::nullopt;
  Platform::TByteReader r(bytes.first(LogRecordSize));
  return Read(r);
}

// Checks the offsets against the field sizes at compile time: 36 + 1 + 20 = 57, and 57 + 1 + 40 +
// 2 = 100. SetLogComment writes at LogOffset::Comment, so a wrong offset would overwrite
// neighbouring fields.
static_assert(LogOffset::Comment == LogOffset::Player + LengthBytes + LogPlayerLength);
static_assert(LogOffset::RecNo == LogOffset::Comment + LengthBytes + LogCommentLength + 2);

// --- The record stream --------------------------------------------------------------------

TRecordStream::TRecordStream(const std::filesystem::path& file, TMode mode) {
  // "r+b" fails on a missing file, while "w+b" empties an existing one, so Create must not be used
  // on a log that is to be kept.
  File = std::fopen(file.c_str(), mode == TMode::Create ? "w+b" : "r+b");
}

TRecordStream::~TRecordStream() {
  if (File) std::fclose(File);
}

// Moves the position inside File but not Pos. That is why reads and writes seek to Pos first; the
// seek also meets the C rule for switching between reading and writing on one stream.
std::int64_t TRecordStream::Size() const {
  if (!File || std::fseek(File, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(File);
  return size < 0 ? 0 : size;
}

std::int64_t TRecordStream::NumRecs() const { return Size() / static_cast<std::int64_t>(RecSize()); }

// Position 224 gives 224 / 112 + 1 = 3, which right after the last of two records is the number
// the next one would get.
std::int64_t TRecordStream::CurRec() const { return Pos / static_cast<std::int64_t>(RecSize()) + 1; }

// n may be negative. A target beyond the end is accepted, and a read there returns no bytes.
bool TRecordStream::SeekRec(std::int64_t n, TOrigin origin) {
  const std::int64_t base = origin == TOrigin::Beginning ? 0 : origin == TOrigin::Current ? Pos : Size();
  const std::int64_t target = base + n * static_cast<std::int64_t>(RecSize());
  if (target < 0) return false;
  Pos = target;
  return true;
}

bool TRecordStream::SeekLast() {
  const std::int64_t n = NumRecs();
  if (n == 0) return false;
  // Counting from the beginning keeps a partial tail out of the sum: 250 bytes hold two records,
  // so the position becomes 112.
  return SeekRec(n - 1, TOrigin::Beginning);
}

std::vector<std::uint8_t> TRecordStream::ReadRec() {
  std::vector<std::uint8_t> bytes(RecSize());
  std::size_t got = 0;
  if (File && std::fseek(File, static_cast<long>(Pos), SEEK_SET) == 0)
    got = std::fread(bytes.data(), 1, bytes.size(), File);
  bytes.resize(got);
  // Pos advances by what was really read, so a short read leaves it at the end of the data.
  Pos += static_cast<std::int64_t>(got);
  return bytes;
}

bool TRecordStream::ReadRec(TLogRecord& record) {
  const std::vector<std::uint8_t> bytes = ReadRec();
  if (bytes.size() < LogRecordSize) return false;
  // Decode cannot come back empty here, because the size has just been checked.
  record = *TLogRecord::Decode(bytes);
  return true;
}

bool TRecordStream::WriteRec(std::span<const std::uint8_t> bytes) {
  if (!File || std::fseek(File, static_cast<long>(Pos), SEEK_SET) != 0) return false;
  const std::size_t put = std::fwrite(bytes.data(), 1, bytes.size(), File);
  Pos += static_cast<std::int64_t>(put);
  // The flush hands the buffered bytes to the system now, so an error such as a full disk shows in
  // this result and not at fclose.
  return put == bytes.size() && std::fflush(File) == 0;
}

bool TRecordStream::WriteRec(const TLogRecord& record) { return WriteRec(record.Encode()); }

// The order matters: fflush empties the stdio buffer into the system, and fdatasync then waits for
// the disk. Bytes still in the buffer would be missed by fdatasync.
bool TRecordStream::Sync() { return File && std::fflush(File) == 0 && ::fdatasync(::fileno(File)) == 0; }

bool TRecordStream::AppendRec(const TLogRecord& record) {
  // With 250 bytes the new record starts at 224, over the 26-byte tail, and the file ends at 336.
  return SeekRec(NumRecs(), TOrigin::Beginning) && WriteRec(record);
}

// --- Operations on the log ----------------------------------------------------------------

bool AddLogRecord(const TLogFiles& files, const TLogRecord& record, Platform::TDataReport* report) {
  TLogRecord copy = record;
  copy.Comment.clear();
  copy.Reserved.fill(0);
  // Taken before the file is examined, so that the existence and size used for the append and for
  // undoing it cannot be changed by another writer holding to the lock.
  const Platform::TFolderLock lock(FolderOf(files.Log), files.LockWaitMs);
  if (!Locked(lock, files, report)) return false;
  const bool existed = Exists(files.Log);
  std::error_code ec;
  const std::uintmax_t size = existed ? std::filesystem::file_size(files.Log, ec) : 0;
  if (existed && !ec && !KeepPartialTail(files, size, report)) return false;
  TRecordStream stream(files.Log, existed ? TRecordStream::TMode::Open : TRecordStream::TMode::Create);
  if (stream.IsOpen() && stream.AppendRec(copy) && stream.Sync()) return true;
  // Saved first because the cleanup below may change errno; EIO serves when no error number was
  // set. The cleanup cuts a file of 250 bytes back to 224, or removes a file that was not there
  // before.
  const int failure = errno ? errno : EIO;
  // Nothing of the record stays behind: the file ends with its last whole record again.
  if (existed)
    std::filesystem::resize_file(files.Log, size - size % LogRecordSize, ec);
  else
    std::filesystem::remove(files.Log, ec);
  Platform::Report(report, Platform::WriteErrorText(files.Log, failure) + " The game was not logged.", true);
  return false;
}

// n is the position in the file (RecNo), not a row of the window. A missing file or an n out of
// range gives false without a report.
bool SetLogComment(const TLogFiles& files, std::int64_t n, std::string_view text, Platform::TDataReport* report) {
  if (!Exists(files.Log)) return false;
  const Platform::TFolderLock lock(FolderOf(files.Log), files.LockWaitMs);
  if (!Locked(lock, files, report)) return false;
  auto bytes = ReadWhole(files.Log);
  if (!bytes || n < 0 || static_cast<std::uint64_t>(n) >= bytes->size() / LogRecordSize) return false;
  Platform::TByteWriter comment;
  // Gives the whole field, the length byte and 40 characters, so nothing of a longer old comment
  // remains. For n = 2 it lands at 2 * 112 + 57 = 281.
  comment.ShortString(Platform::Utf8ToCp1252(text), LogCommentLength);
  std::copy(comment.Bytes().begin(), comment.Bytes().end(),
            bytes->begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n) * LogRecordSize +
                                                         LogOffset::Comment));
  return Rewrite(files, *bytes, report);
}

bool DeleteLogRecords(const TLogFiles& files, std::string_view player, int game, Platform::TDataReport* report) {
  if (!Exists(files.Log)) return false;
  const Platform::TFolderLock lock(FolderOf(files.Log), files.LockWaitMs);
  if (!Locked(lock, files, report)) return false;
  const auto bytes = ReadWhole(files.Log);
  if (!bytes) return false;
  // The loop below copies whole records only, which drops the tail from the rewritten file; this
  // keeps a copy of it first.
  if (!KeepPartialTail(files, bytes->size(), report)) return false;
  // Cut and converted as the stored names are, otherwise a name longer than 20 characters would
  // match none of its own records.
  const std::string name = LogPlayerName(player);
  std::vector<std::uint8_t> kept;
  kept.reserve(bytes->size());
  for (std::size_t i = 0; i < bytes->size() / LogRecordSize; ++i) {
    const auto raw = RecordBytes(*bytes, i);
    const TLogRecord rec = *TLogRecord::Decode(raw);
    if (rec.Player == name && (game == -1 || rec.Game == game)) continue;
    // The raw bytes are copied instead of encoding rec again, so padding and anything else that
    // decoding skips stay as they were.
    kept.insert(kept.end(), raw.begin(), raw.end());
  }
  return Rewrite(files, kept, report);
}

bool ReadLastLogRecord(const TLogFiles& files, TLogRecord& record) {
  if (!Exists(files.Log)) return false;
  TRecordStream stream(files.Log, TRecordStream::TMode::Open);
  if (!stream.IsOpen() || !stream.SeekLast()) return false;
  // Taken before ReadRec moves the position on; minus 1 turns the 1-based number into the 0-based
  // RecNo.
  const std::int64_t position = stream.CurRec() - 1;
  if (!stream.ReadRec(record)) return false;
  record.RecNo = static_cast<std::int32_t>(position);
  return true;
}

// Unlike AddLogRecord this keeps the comment, which is what CommentLastGame relies on.
bool ReplaceLastLogRecord(const TLogFiles& files, const TLogRecord& record, Platform::TDataReport* report) {
  if (!Exists(files.Log)) return false;
  const Platform::TFolderLock lock(FolderOf(files.Log), files.LockWaitMs);
  if (!Locked(lock, files, report)) return false;
  auto bytes = ReadWhole(files.Log);
  if (!bytes) return false;
  const std::size_t count = bytes->size() / LogRecordSize;
  if (count == 0) return false;
  TLogRecord copy = record;
  copy.Reserved.fill(0);
  const std::vector<std::uint8_t> encoded = copy.Encode();
  // Overwrites the record at (count - 1) * 112 in memory; a partial tail behind it is written back
  // unchanged.
  std::copy(encoded.begin(), encoded.end(), bytes->begin() + static_cast<std::ptrdiff_t>((count - 1) * LogRecordSize));
  return Rewrite(files, *bytes, report);
}

std::optional<TLogContents> ReadLogFile(const std::filesystem::path& log) {
  if (!Exists(log)) return std::nullopt;
  const auto bytes = ReadWhole(log);
  if (!bytes) return std::nullopt;
  TLogContents contents;
  const std::size_t count = bytes->size() / LogRecordSize;
  contents.TrailingBytes = bytes->size() % LogRecordSize;
  contents.Records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    TLogRecord rec = *TLogRecord::Decode(RecordBytes(*bytes, i));
    // Replaces whatever number the file held, since deletions shift records and SetLogComment
    // needs the present position.
    rec.RecNo = static_cast<std::int32_t>(i);
    contents.Records.push_back(std::move(rec));
  }
  return contents;
}

TPlayerLog LoadPlayerLog(const TLogFiles& files, std::string_view player) {
  TPlayerLog out;
  auto contents = ReadLogFile(files.Log);
  if (!contents) return out;
  const std::string name = LogPlayerName(player);
  for (TLogRecord& rec : contents->Records) {
    if (rec.Player != name) continue;
    // Only this player's records are tested, so a bad game number under another name does not
    // count as corruption here.
    if (rec.Game < 0 || rec.Game > MaxLogGame) {
      out.Records.clear();
      out.Corrupted = true;
      // Every record goes, as the message says; the file they were in stays aside.
      const Platform::TFolderLock lock(FolderOf(files.Log), files.LockWaitMs);
      // Holds the reason if the lock was not obtained; otherwise KeepDamaged can fill it in.
      std::string error = lock.Error();
      std::optional<std::filesystem::path> kept;
      if (lock) kept = Platform::KeepDamaged(files.Log, Platform::TKeep::Move, &error);
      if (!kept) {
        // Takes just the first sentence, up to its full stop, because the file stays in place and
        // its records are not lost.
        out.Message = std::string(LogCorruptedText.substr(0, LogCorruptedText.find('.') + 1)) + "\n" + error +
                      " It is left as it was.";
        return out;
      }
      out.KeptAs = *kept;
      // Leaves an empty log where the moved file was, still under the lock.
      Platform::WriteFileReplacing(files.Log, {}, files.Temp);
      out.Message = std::string(LogCorruptedText) + "\nThe damaged file is kept as " + kept->string() + ".";
      return out;
    }
    out.Records.push_back(std::move(rec));
  }
  return out;
}

void CommentLastGame(const TLogFiles& files,
                     const std::function<std::optional<std::string>(const std::string& current)>& ask) {
  TLogRecord last;
  const std::string current = ReadLastLogRecord(files, last) ? last.Comment : std::string();
  // A null ask and a cancelled one both give an empty comment. ask is called even when there is no
  // record, with an empty string.
  const std::string comment = ask ? ask(current).value_or(std::string()) : std::string();
  // ask may take as long as the player likes, so the record is read again and its other fields are
  // written back as they are in the file by then.
  if (!ReadLastLogRecord(files, last)) return;
  last.Comment = LogText(comment, LogCommentLength);
  ReplaceLastLogRecord(files, last);
}

// --- The log window's rules ---------------------------------------------------------------

std::string LogCaption(std::string_view player) { return "Log for player '" + std::string(player) + "'"; }

std::string FormatLogDuration(double days) {
  // A clock set back gives a negative duration; it shows as none.
  long long secs = 0;
  // The small addition makes up for rounding: 247 seconds stored as days may multiply back to just
  // under 247 and would lose a second when truncated. NaN fails days > 0 and shows as zero. The
  // cap of a million days keeps the conversion to an integer in range.
  if (days > 0) secs = days > 1e6 ? 86400000000LL : static_cast<long long>(days * 86400.0 + 1e-6);
  char buf[40];
  // Hours are not wrapped into days: 1.125 days are 97200 seconds and give "27:00:00".
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
  return buf;
}

std::string FormatLogDateTime(double days) {
  // NaN, infinities and days far outside any real date give an empty text, which also keeps the
  // integer and calendar conversions in range.
  if (!std::isfinite(days) || std::fabs(days) > 3e6) return {};
  // The whole part counts days (towards zero), the fraction's size is the time of day.
  const double whole = std::trunc(days);
  // For -1.25 the whole part is -1 and the fraction 0.25, which gives 1899-12-29 06:00.
  const double fraction = std::fabs(days - whole);
  long long minutes = static_cast<long long>(fraction * 1440.0 + 1e-6);
  // The rounding addition can lift a time just before midnight to 1440, which would print as
  // 24:00; it stays at 23:59.
  if (minutes >= 1440) minutes = 1439;
  using namespace std::chrono;
  const year_month_day date{sys_days{year{1899} / December / 30} + std::chrono::days{static_cast<long long>(whole)}};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), minutes / 60, minutes % 60);
  return buf;
}

TLogWindow::TLogWindow(TLogFiles files, TGameNameFn gameName)
    : FormatStarted(&FormatLogDateTime),
      FormatDuration(&FormatLogDuration),
      Files(std::move(files)),
      GameNameOf(std::move(gameName)) {
  // -1 means that the next click sorts ascending. The zeros from the member initializer would not
  // do, as ColumnClick flips the sign and 0 would stay 0.
  Dir.fill(-1);
}

// Selection and sort state are reset together with the list, since they describe the old one.
// Corruption becomes empty again when the new load finds nothing wrong.
bool TLogWindow::Fill(std::string_view player) {
  Player = std::string(player);
  Dir.fill(-1);
  Reversed = false;
  Sel = 0;
  TPlayerLog loaded = LoadPlayerLog(Files, Player);
  List = std::move(loaded.Records);
  Corruption = std::move(loaded.Message);
  return loaded.Corrupted;
}

// With five records and Reversed set, row 0 is List[4]. The pointer goes into List, so a Fill
// makes it invalid and a sort may put another record behind it.
const TLogRecord* TLogWindow::Row(int row) const {
  if (row < 0 || row >= RecordCount()) return nullptr;
  const auto i = static_cast<std::size_t>(Reversed ? RecordCount() - 1 - row : row);
  return &List[i];
}

// Casting const away is allowed because List belongs to this object, which is not const here.
TLogRecord* TLogWindow::RowRecord(int row) { return const_cast<TLogRecord*>(std::as_const(*this).Row(row)); }

std::string TLogWindow::GameName(int game) const { return GameNameOf ? GameNameOf(game) : std::string(); }

std::string TLogWindow::CellText(int row, int column) const {
  const TLogRecord* rec = Row(row);
  if (!rec) return {};
  switch (column) {
    case 0: return rec->Comment;
    case 1: return std::to_string(rec->GameNumber);
    case 2: return GameName(rec->Game);
    case 3: return rec->IsWon() ? "Won" : "Lost";
    case 4: return std::to_string(rec->Score);
    case 5: return std::to_string(rec->Moves);
    // Calling an empty std::function would throw, so a cleared formatter falls back to the
    // built-in text.
    case 6: return FormatStarted ? FormatStarted(rec->Started) : FormatLogDateTime(rec->Started);
    case 7: return FormatDuration ? FormatDuration(rec->Duration) : FormatLogDuration(rec->Duration);
    case 8: return rec->Player;
    default: return {};
  }
}

std::string TLogWindow::DrawnText(int row, int column) const {
  if (column == 0) return {};
  std::string text = CellText(row, column);
  // The empty row has no score text and so gets no lone "$".
  if (column == 4 && !text.empty()) text.insert(0, "$");
  return text;
}

bool TLogWindow::ShowsCommentPicture(int row) const {
  const TLogRecord* rec = Row(row);
  return rec && !rec->Comment.empty();
}

void TLogWindow::ColumnClick(int column) {
  if (column < 0 || column >= LogSortColumns) return;
  // A stable sort keeps the earlier order among equals: sorting by moves and then by score leaves
  // equal scores ordered by moves.
  const auto by = [&](auto less) { std::stable_sort(List.begin(), List.end(), less); };
  using R = const TLogRecord&;
  switch (column) {
    case 0: by([](R a, R b) { return NameBefore(a.Comment, b.Comment); }); break;
    case 1: by([](R a, R b) { return a.GameNumber < b.GameNumber; }); break;
    case 2: {
      // Names once per record, not once per comparison.
      std::vector<std::pair<std::string, TLogRecord>> named;
      named.reserve(List.size());
      for (TLogRecord& rec : List) named.emplace_back(GameName(rec.Game), std::move(rec));
      std::stable_sort(named.begin(), named.end(),
                       [](const auto& a, const auto& b) { return NameBefore(a.first, b.first); });
      // The records were moved out of List above and must all be moved back, in the new order.
      for (std::size_t i = 0; i < named.size(); ++i) List[i] = std::move(named[i].second);
      break;
    }
    // Lost sorts before won, as false does before true.
    case 3: by([](R a, R b) { return !a.IsWon() && b.IsWon(); }); break;
    case 4: by([](R a, R b) { return a.Score < b.Score; }); break;
    case 5: by([](R a, R b) { return a.Moves < b.Moves; }); break;
    case 6: by([](R a, R b) { return DaysBefore(a.Started, b.Started); }); break;
    default: by([](R a, R b) { return DaysBefore(a.Duration, b.Duration); }); break;
  }
  auto& dir = Dir[static_cast<std::size_t>(column)];
  // List itself is left ascending, and Reversed alone turns the display round. The first click
  // finds -1, shows ascending and stores 1; the second finds 1, shows descending and stores -1.
  // Columns remember their direction separately, so a click elsewhere does not restart this one.
  Reversed = dir != -1;
  dir = -dir;
}

int TLogWindow::SortDir(int column) const {
  return column >= 0 && column < LogColumnCount ? Dir[static_cast<std::size_t>(column)] : -1;
}

// clamp needs an upper bound not below the lower one; RowCount is at least 1, so the bound is at
// least 0 even for an empty list.
void TLogWindow::SelectRow(int row) { Sel = std::clamp(row, 0, RowCount() - 1); }

std::string TLogWindow::SelectedComment() const {
  const TLogRecord* rec = Row(Sel);
  return rec ? rec->Comment : std::string();
}

bool TLogWindow::CommentEdited(std::string_view text) {
  TLogRecord* rec = RowRecord(Sel);
  if (!rec) return false;
  // Compared as the file would keep it, so text it cannot hold is not written again and again.
  std::string comment = LogText(text, LogCommentLength);
  if (comment == rec->Comment) return false;
  rec->Comment = std::move(comment);
  // RecNo still names the place in the file after sorting or reversing, which the row number does
  // not.
  SetLogComment(Files, rec->RecNo, rec->Comment);
  return true;
}

std::optional<TLogWindow::TReplay> TLogWindow::Replay() const {
  const TLogRecord* rec = Row(Sel);
  if (!rec) return std::nullopt;
  // The deal number is passed on unchanged even when the game falls back to 0.
  return TReplay{IsPlayableGame(rec->Game) ? rec->Game : 0, rec->GameNumber};
}

}  // namespace Records
