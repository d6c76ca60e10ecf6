/*
 * Pins the log from the bytes up: first the layout of one 112-byte record, then the operations on
 * a file of such records, then the window that lists one player's games. The file tests append
 * through AddLogRecord, change or read the log through the other functions, and check both the
 * decoded records and the raw bytes, since decoding hides padding and stray tails. The window
 * tests inherit that fixture and let the window work on the same files. Each test has a folder of
 * its own, which the tests that fork share with their child processes.
 */
#include "records/GameLog.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "platform/Files.h"
#include "support/DataFiles.h"

namespace Records {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// --- Byte layout ---------------------------------------------------------------------

// Game number 0x01020304, game 108, won, score -50, 77 moves, started 46377.5, duration
// 0.25 days, player "Zoë" (0xEB), comment "ok", RecNo 9, reserved 1..8.
Bytes SampleBytes() {
  Bytes b(LogRecordSize, 0);
  // Score -50 is 0xFFFFFFCE, stored low byte first as CE FF FF FF. The three zeros after the won
  // flag at byte 8 are padding that brings the score to byte 12.
  const Bytes head = {0x04, 0x03, 0x02, 0x01, 108, 0, 0, 0, 1, 0, 0, 0, 0xCE, 0xFF, 0xFF, 0xFF, 77, 0, 0, 0};
  std::copy(head.begin(), head.end(), b.begin());
  const double started = 46377.5, duration = 0.25;
  std::memcpy(&b[20], &started, 8);  // the host is little-endian like the file
  std::memcpy(&b[28], &duration, 8);
  // A text is a length byte and a fixed field: the player has 36 and 37 to 56, the comment 57 and
  // 58 to 97. Bytes 98 and 99 are padding before RecNo at 100.
  b[36] = 3;
  b[37] = 'Z';
  b[38] = 'o';
  b[39] = 0xEB;
  b[57] = 2;
  b[58] = 'o';
  b[59] = 'k';
  b[100] = 9;
  for (int i = 0; i < 8; ++i) b[104 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
  return b;
}

// The same record as SampleBytes, so the two must change together. Text in memory is UTF-8: the
// player's name takes four bytes here but three in the file.
TLogRecord SampleRecord() {
  TLogRecord r;
  r.GameNumber = 0x01020304;
  r.Game = 108;
  r.Won = 1;
  r.Score = -50;
  r.Moves = 77;
  r.Started = 46377.5;
  r.Duration = 0.25;
  r.Player = "Zo\xC3\xAB";
  r.Comment = "ok";
  r.RecNo = 9;
  r.Reserved = {1, 2, 3, 4, 5, 6, 7, 8};
  return r;
}

TEST(LogRecordLayout, WritesEveryFieldInItsPlaceWithZeroPadding) {
  ASSERT_EQ(SampleRecord().Encode(), SampleBytes());
}

TEST(LogRecordLayout, ReadsWhatItWrites) {
  const auto r = TLogRecord::Decode(SampleBytes());
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, SampleRecord());
}

TEST(LogRecordLayout, ReadingIgnoresPaddingAndBytesBeyondAStringsLength) {
  Bytes b = SampleBytes();
  b[9] = b[10] = b[11] = 0xAA;  // padding
  b[40] = 'x';                  // after the player's three characters
  b[98] = b[99] = 0x55;
  // The comment field has 40 bytes, so a length of 200 yields "ok" followed by 38 zero characters
  // rather than running on into RecNo.
  b[57] = 200;  // a length beyond the field reads the whole field
  const auto r = TLogRecord::Decode(b);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Player, "Zo\xC3\xAB");
  EXPECT_EQ(r->Comment.size(), LogCommentLength);
  EXPECT_EQ(r->Comment.substr(0, 2), "ok");
  EXPECT_FALSE(TLogRecord::Decode(Bytes(LogRecordSize - 1, 0)));
}

TEST(LogRecordLayout, TextIsCutToItsFieldAndUnknownCharactersBecomeQuestionMarks) {
  TLogRecord r;
  r.Player = std::string(25, 'p');
  r.Comment = std::string(45, 'c');
  auto back = TLogRecord::Decode(r.Encode());
  EXPECT_EQ(back->Player, std::string(20, 'p'));
  EXPECT_EQ(back->Comment, std::string(40, 'c'));
  // Two letters of two bytes each give two question marks: one is written for each character, not
  // for each byte.
  r.Player = "\xD0\x98\xD0\xB2";  // Cyrillic
  r.Comment = "caf\xC3\xA9 \xE2\x82\xAC";  // "café €": both exist in Windows-1252
  back = TLogRecord::Decode(r.Encode());
  EXPECT_EQ(back->Player, "??");
  EXPECT_EQ(back->Comment, "caf\xC3\xA9 \xE2\x82\xAC");
  // The limit counts characters: 19 letters and the é make 20, although they take 21 bytes in
  // UTF-8. A cut by bytes would split the é.
  EXPECT_EQ(LogPlayerName(std::string(19, 'a') + "\xC3\xA9" + "zz"), std::string(19, 'a') + "\xC3\xA9");
}

// --- Files ----------------------------------------------------------------------------

class LogFileTest : public testing::Test {
 protected:
  // The process id and test name keep tests that run at the same time apart. Dir must stay
  // declared before Files, whose initializer uses it.
  fs::path Dir = fs::temp_directory_path() / ("kardenza-log-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
  TLogFiles Files = TLogFiles::In(Dir);

  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }

  static TLogRecord Rec(const std::string& player, int game, std::int32_t number, double started = 46000) {
    TLogRecord r;
    r.Player = player;
    r.Game = game;
    r.GameNumber = number;
    r.Started = started;
    return r;
  }
  void Add(std::initializer_list<TLogRecord> records) {
    // A failed ASSERT here leaves only Add; the calling test goes on with fewer records than it
    // expects.
    for (const TLogRecord& r : records) ASSERT_TRUE(AddLogRecord(Files, r));
  }
  // A missing log and an empty one both give no bytes, so tests that care about the difference
  // also ask fs::exists.
  Bytes FileBytes() const { return Platform::ReadFileBytes(Files.Log).value_or(Bytes{}); }
  void WriteFile(const Bytes& bytes) const {
    std::ofstream out(Files.Log, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void AppendBytes(const Bytes& bytes) const {
    std::ofstream out(Files.Log, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<TLogRecord> Records() const {
    const auto c = ReadLogFile(Files.Log);
    return c ? c->Records : std::vector<TLogRecord>{};
  }
  std::vector<std::int32_t> Numbers() const {
    std::vector<std::int32_t> n;
    for (const TLogRecord& r : Records()) n.push_back(r.GameNumber);
    return n;
  }
};

TEST_F(LogFileTest, AppendingCreatesTheFileAndReadingGivesTheRecordsInOrderWithTheirPositions) {
  TLogRecord first = SampleRecord();  // a comment and reserved bytes the log never takes
  Add({first, Rec("Ann", 3, 7)});
  ASSERT_EQ(FileBytes().size(), 2 * LogRecordSize);
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  // What an append stores of a given record: the comment and reserved bytes are dropped, and the
  // reader numbers records from 0 by position.
  TLogRecord expected = first;
  expected.Comment.clear();
  expected.Reserved = {};
  expected.RecNo = 0;
  EXPECT_EQ(records[0], expected);
  EXPECT_EQ(records[1].RecNo, 1);
  EXPECT_EQ(records[1].Player, "Ann");
  // The RecNo in the file is what the caller had; only the reader's copy counts positions.
  EXPECT_EQ(FileBytes()[LogOffset::RecNo], 9);
  EXPECT_EQ(FileBytes()[LogOffset::Comment], 0);
}

TEST_F(LogFileTest, AMissingFileIsLeftMissingByEveryOperationButTheAppend) {
  TLogRecord r;
  EXPECT_FALSE(ReadLogFile(Files.Log));
  EXPECT_FALSE(SetLogComment(Files, 0, "x"));
  EXPECT_FALSE(DeleteLogRecords(Files, "Ann", -1));
  EXPECT_FALSE(ReadLastLogRecord(Files, r));
  EXPECT_FALSE(ReplaceLastLogRecord(Files, r));
  // To the loader a missing log is an empty one, not a damaged one.
  const TPlayerLog loaded = LoadPlayerLog(Files, "Ann");
  EXPECT_TRUE(loaded.Records.empty());
  EXPECT_FALSE(loaded.Corrupted);
  EXPECT_FALSE(fs::exists(Files.Log));
  EXPECT_FALSE(fs::exists(Files.Temp));
}

TEST_F(LogFileTest, AnAppendThatCannotCreateTheFileFails) {
  // The append creates the log file but not the folders above it.
  EXPECT_FALSE(AddLogRecord(TLogFiles::In(Dir / "no" / "such"), Rec("Ann", 1, 1)));
}

// A write cut short leaves part of a record behind: no reader sees it, appends replace it,
// changes in place keep it, and only deleting records drops it.
TEST_F(LogFileTest, ATrailingPartialRecordIsIgnoredKeptOrReplacedAsFits) {
  Add({Rec("Ann", 1, 10), Rec("Bob", 2, 20)});
  const Bytes tail = {0xDE, 0xAD, 0xBE, 0xEF, 5};
  // The log is now 2 * 112 + 5 = 229 bytes long.
  AppendBytes(tail);
  const auto contents = ReadLogFile(Files.Log);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->Records.size(), 2u);
  EXPECT_EQ(contents->TrailingBytes, tail.size());

  TLogRecord last;
  ASSERT_TRUE(ReadLastLogRecord(Files, last));
  // The last record is found by counting whole records, so it starts at byte 112 and not at 229 -
  // 112 = 117.
  EXPECT_EQ(last.GameNumber, 20);
  EXPECT_EQ(last.RecNo, 1);

  ASSERT_TRUE(SetLogComment(Files, 0, "kept tail"));
  Bytes bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 2 * LogRecordSize + tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())));
  last.Comment = "also kept";
  ASSERT_TRUE(ReplaceLastLogRecord(Files, last));
  EXPECT_EQ(FileBytes().size(), 2 * LogRecordSize + tail.size());

  // Changes in place covered nothing: nothing was kept aside so far.
  EXPECT_TRUE(Fakes::KeptFiles(Files.Log).empty());
  // Taken after both changes in place, since the copy set aside must match the file as it is right
  // before the append.
  const Bytes before = FileBytes();
  Platform::TDataReport report;
  ASSERT_TRUE(AddLogRecord(Files, Rec("Cid", 3, 30), &report));
  // The new record starts at byte 224, over the five stray bytes, and ends at 336. Appending at
  // the true end would have shifted this record and every later one off the 112-byte grid.
  EXPECT_EQ(FileBytes().size(), 3 * LogRecordSize);
  EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{10, 20, 30}));
  EXPECT_EQ(Records()[0].Comment, "kept tail");
  EXPECT_EQ(Records()[1].Comment, "also kept");
  // The file as it was, cut-short record and all, went aside before the append covered it.
  auto kept = Fakes::KeptFiles(Files.Log);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Platform::ReadFileBytes(kept[0]), before);
  ASSERT_EQ(report.size(), 1u);
  // The entry tells where the copy went; the write itself succeeded, so it is not marked as
  // failed.
  EXPECT_FALSE(report[0].Failed);
  EXPECT_NE(report[0].Text.find(kept[0].string()), std::string::npos) << report[0].Text;
  // A whole file is not copied again.
  ASSERT_TRUE(AddLogRecord(Files, Rec("Cid", 3, 31)));
  EXPECT_EQ(Fakes::KeptFiles(Files.Log).size(), 1u);

  AppendBytes(tail);
  // Game -1 means every game. Nobody's records match, yet the file is still rewritten without its
  // tail, after a second copy was set aside.
  ASSERT_TRUE(DeleteLogRecords(Files, "Nobody", -1));
  EXPECT_EQ(FileBytes().size(), 4 * LogRecordSize);
  EXPECT_EQ(Fakes::KeptFiles(Files.Log).size(), 2u);
}

TEST_F(LogFileTest, AnAppendThatFailsLeavesTheLogAsItWasAndSaysSo) {
  Add({Rec("Ann", 1, 10)});
  const Bytes before = FileBytes();
  // The second limit is 162 bytes: the log already fills 112, so 50 bytes of the new record fit
  // and have to be taken back again.
  for (const rlim_t room : {rlim_t{0}, rlim_t{LogRecordSize + 50}}) {  // nothing, or part of the record
    Platform::TDataReport report;
    {
      const Fakes::TFullDisk full(room);
      EXPECT_FALSE(AddLogRecord(Files, Rec("Ann", 2, 20), &report)) << room;
    }
    EXPECT_EQ(FileBytes(), before) << room;
    ASSERT_EQ(report.size(), 1u);
    EXPECT_TRUE(report[0].Failed);
    EXPECT_NE(report[0].Text.find(Files.Log.string()), std::string::npos) << report[0].Text;
  }
  // A log that could not be created is not left behind empty.
  fs::remove(Files.Log);
  {
    const Fakes::TFullDisk full;
    EXPECT_FALSE(AddLogRecord(Files, Rec("Ann", 2, 20)));
  }
  EXPECT_FALSE(fs::exists(Files.Log));
}

TEST_F(LogFileTest, WritersOfTwoProcessesAtOnceLoseNoRecord) {
  constexpr int PerWriter = 150;
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      bool ok = true;
      for (int i = 0; i < PerWriter; ++i) {
        // The call stands before "&& ok" so that a failure does not stop the remaining appends.
        ok = AddLogRecord(Files, Rec(w ? "Bob" : "Ann", 1, i)) && ok;
        // Runs at i = 25, 75 and 125. The comment rewrite puts a new file in the log's place, so
        // an append by the other process at that moment would be lost without the lock. Record 0
        // exists by then, as this writer alone has added 26.
        if (i % 50 == 25) ok = SetLogComment(Files, 0, w ? "b" : "a") && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    writers.push_back(pid);
  }
  for (const pid_t pid : writers) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u * PerWriter);
  for (const char* player : {"Ann", "Bob"}) {
    // How the two writers interleave is left open, but each one's own records must be complete and
    // in the order written.
    std::vector<std::int32_t> numbers;
    for (const TLogRecord& r : records)
      if (r.Player == player) numbers.push_back(r.GameNumber);
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(PerWriter)) << player;
    for (int i = 0; i < PerWriter; ++i) EXPECT_EQ(numbers[static_cast<std::size_t>(i)], i) << player;
  }
  EXPECT_EQ(FileBytes().size() % LogRecordSize, 0u);
}

TEST_F(LogFileTest, AWriterThatCannotHaveTheLockChangesNothingAndSaysSo) {
  Add({Rec("Ann", 1, 10)});
  const Bytes before = FileBytes();
  const Fakes::TOtherLockHolder other(Dir);
  ASSERT_TRUE(other.Held);
  TLogFiles files = Files;
  // Only this copy gives up at once; Files keeps its usual wait.
  files.LockWaitMs = 0;
  TLogRecord last;
  ASSERT_TRUE(ReadLastLogRecord(files, last));  // reading needs no lock
  // All four ways to change the log must behave alike: return false, report exactly one failure
  // and leave the bytes alone. The record read above gives the replacement something real to
  // write.
  const std::function<bool(Platform::TDataReport&)> writes[] = {
      [&](Platform::TDataReport& r) { return AddLogRecord(files, Rec("Ann", 2, 20), &r); },
      [&](Platform::TDataReport& r) { return SetLogComment(files, 0, "x", &r); },
      [&](Platform::TDataReport& r) { return DeleteLogRecords(files, "Ann", -1, &r); },
      [&](Platform::TDataReport& r) { return ReplaceLastLogRecord(files, last, &r); },
  };
  for (const auto& write : writes) {
    Platform::TDataReport report;
    EXPECT_FALSE(write(report));
    ASSERT_EQ(report.size(), 1u);
    EXPECT_TRUE(report[0].Failed);
    EXPECT_NE(report[0].Text.find("busy"), std::string::npos) << report[0].Text;
  }
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(LogFileTest, AFileShorterThanARecordHoldsNone) {
  WriteFile(Bytes(LogRecordSize - 1, 7));
  TLogRecord r;
  EXPECT_TRUE(Records().empty());
  EXPECT_FALSE(ReadLastLogRecord(Files, r));
  EXPECT_FALSE(ReplaceLastLogRecord(Files, r));
  EXPECT_FALSE(SetLogComment(Files, 0, "x"));
  // The 111 bytes stay as they are: a file too short for one record is neither cleared nor padded
  // by these calls.
  EXPECT_EQ(FileBytes(), Bytes(LogRecordSize - 1, 7));
}

TEST_F(LogFileTest, SettingACommentChangesOnlyThatRecordsCommentField) {
  Add({Rec("Ann", 1, 10), Rec("Bob", 2, 20), Rec("Ann", 3, 30)});
  // Bytes no writer of ours leaves, to see they survive.
  Bytes bytes = FileBytes();
  // Byte 9 is padding. Decoding the record and encoding it again would zero both this byte and the
  // reserved one, so the comment has to be patched into the existing bytes.
  bytes[LogRecordSize + 9] = 0x11;
  bytes[LogRecordSize + LogOffset::Reserved] = 0x22;
  WriteFile(bytes);

  ASSERT_TRUE(SetLogComment(Files, 1, std::string(50, 'w')));
  const Bytes after = FileBytes();
  ASSERT_EQ(after.size(), bytes.size());
  // The field covers bytes 169 to 209 of the file: the length byte at 112 + 57 and 40 bytes of
  // text. The end is exclusive.
  const std::size_t from = LogRecordSize + LogOffset::Comment, to = from + 1 + LogCommentLength;
  for (std::size_t i = 0; i < after.size(); ++i)
    if (i < from || i >= to) {
      ASSERT_EQ(after[i], bytes[i]) << "byte " << i;
    }
  EXPECT_EQ(Records()[1].Comment, std::string(40, 'w'));
  EXPECT_FALSE(fs::exists(Files.Temp)) << "the rewrite's temporary file is renamed over the log";

  // A shorter comment leaves no trace of the longer one.
  ASSERT_TRUE(SetLogComment(Files, 1, "short"));
  const Bytes shorter = FileBytes();
  EXPECT_EQ(shorter[from], 5);
  // The text "short" fills from + 1 to from + 5; the rest still held 'w' and must be zeroed.
  for (std::size_t i = from + 6; i < to; ++i) EXPECT_EQ(shorter[i], 0) << i;

  // Positions run from 0 to 2 here, so 3 is the first one past the end.
  for (const std::int64_t n : {-1, 3, 1000}) {
    EXPECT_FALSE(SetLogComment(Files, n, "nowhere")) << n;
    EXPECT_EQ(FileBytes(), shorter) << n;
  }
}

TEST_F(LogFileTest, DeletingTakesOnePlayersRecordsOfOneOrEveryGame) {
  struct TCase {
    const char* Player;
    int Game;
    std::vector<std::int32_t> Left;
  };
  // Game -1 takes every game of the player. A call that matches nothing still succeeds and keeps
  // all six records in order.
  const TCase cases[] = {
      {"Ann", 5, {2, 3, 4, 6}},
      {"Ann", -1, {2, 4, 6}},
      {"ann", -1, {1, 2, 3, 4, 5, 6}},  // case counts
      {"Bob", 7, {1, 2, 3, 5, 6}},
      {"Cid", -1, {1, 2, 3, 4, 5, 6}},
  };
  for (const TCase& c : cases) {
    fs::remove(Files.Log);
    Add({Rec("Ann", 5, 1), Rec("Bob", 5, 2), Rec("Ann", 6, 3), Rec("Bob", 7, 4), Rec("Ann", 5, 5),
         Rec("Bob", 5, 6)});
    ASSERT_TRUE(DeleteLogRecords(Files, c.Player, c.Game));
    EXPECT_EQ(Numbers(), c.Left) << c.Player << " " << c.Game;
    EXPECT_FALSE(fs::exists(Files.Temp));
  }
}

TEST_F(LogFileTest, TheLastRecordIsReadAndReplacedWithItsReservedBytesCleared) {
  Add({Rec("Ann", 1, 10), Rec("Bob", 2, 20)});
  Bytes bytes = FileBytes();
  // A reserved byte of the second record. Reading hands it on to the caller, but replacing the
  // record writes zeros there, unlike SetLogComment, which leaves it alone.
  bytes[LogRecordSize + LogOffset::Reserved + 3] = 0x33;
  WriteFile(bytes);
  TLogRecord last;
  ASSERT_TRUE(ReadLastLogRecord(Files, last));
  EXPECT_EQ(last.Player, "Bob");
  EXPECT_EQ(last.Reserved[3], 0x33);
  last.Comment = "nice";
  ASSERT_TRUE(ReplaceLastLogRecord(Files, last));
  const Bytes after = FileBytes();
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + LogRecordSize, bytes.begin()));
  EXPECT_EQ(after[LogRecordSize + LogOffset::Reserved + 3], 0);
  EXPECT_EQ(Records()[1].Comment, "nice");
}

TEST_F(LogFileTest, CommentingTheLastGameTakesTheAnswerAndCancelClearsIt) {
  Add({Rec("Ann", 1, 10), Rec("Ann", 2, 20)});
  ASSERT_TRUE(SetLogComment(Files, 1, "before"));
  std::string offered;
  // The callback receives the current comment and returns the new one. The 45 characters are cut
  // to 40 on writing.
  CommentLastGame(Files, [&](const std::string& current) {
    offered = current;
    return std::optional<std::string>(std::string(45, 'n'));
  });
  EXPECT_EQ(offered, "before");
  EXPECT_EQ(Records()[1].Comment, std::string(40, 'n'));
  // An empty answer erases the comment; it does not mean keeping the old one.
  CommentLastGame(Files, [](const std::string&) { return std::optional<std::string>(); });
  EXPECT_EQ(Records()[1].Comment, "");
  EXPECT_EQ(Records()[0].Comment, "");

  fs::remove(Files.Log);
  int asked = 0;
  // Without a log the question is still asked, once and with an empty text, and the answer is
  // dropped without creating a file.
  CommentLastGame(Files, [&](const std::string& current) {
    ++asked;
    EXPECT_EQ(current, "");
    return std::optional<std::string>("x");
  });
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(fs::exists(Files.Log));
}

TEST_F(LogFileTest, TheRecordStreamCountsWholeRecordsAndReadsShortAtTheEnd) {
  Add({Rec("Ann", 1, 10), Rec("Bob", 2, 20)});
  AppendBytes({1, 2, 3});
  TRecordStream s(Files.Log, TRecordStream::TMode::Open);
  ASSERT_TRUE(s.IsOpen());
  EXPECT_EQ(s.RecSize(), 112u);
  EXPECT_EQ(s.NumRecs(), 2);
  // CurRec counts from 1 while SeekRec takes an offset from 0, so seeking to 1 makes record 2 the
  // current one.
  EXPECT_EQ(s.CurRec(), 1);
  ASSERT_TRUE(s.SeekRec(1, TRecordStream::TOrigin::Beginning));
  EXPECT_EQ(s.CurRec(), 2);
  TLogRecord r;
  ASSERT_TRUE(s.ReadRec(r));
  EXPECT_EQ(r.GameNumber, 20);
  EXPECT_EQ(s.CurRec(), 3);
  // The form without an argument returns whatever is left, here the three stray bytes, where the
  // other form wants a whole record.
  const Bytes rest = s.ReadRec();
  EXPECT_EQ(rest, (Bytes{1, 2, 3}));
  EXPECT_FALSE(s.ReadRec(r)) << "nothing left";
  EXPECT_EQ(r.GameNumber, 20) << "a short read leaves the record alone";
  // Three records back from byte 227 would lie before the start. The refused seek leaves the
  // position at 227, so the next one ends at 227 - 112 = 115, off the record grid.
  EXPECT_FALSE(s.SeekRec(-3, TRecordStream::TOrigin::End));
  ASSERT_TRUE(s.SeekRec(-1, TRecordStream::TOrigin::Current));
  EXPECT_EQ(s.Position(), 2 * 112 + 3 - 112);
  // SeekLast goes by whole records and so ignores the stray bytes: the second record starts at
  // 112.
  ASSERT_TRUE(s.SeekLast());
  EXPECT_EQ(s.Position(), 112);

  TRecordStream created(Dir / "new.dat", TRecordStream::TMode::Create);
  ASSERT_TRUE(created.IsOpen());
  EXPECT_EQ(created.NumRecs(), 0);
  EXPECT_FALSE(created.SeekLast());
  EXPECT_FALSE(TRecordStream(Dir / "missing.dat", TRecordStream::TMode::Open).IsOpen());
}

// --- Loading one player's records -----------------------------------------------------

TEST_F(LogFileTest, AnImpossibleGameOfTheShownPlayerEmptiesTheWholeLog) {
  struct TCase {
    int Game;
    bool Corrupted;
  };
  // Games 0 to 1000 pass, and the first value on either side condemns the log. Bob's 5000 is there
  // in every case and must not decide it.
  for (const TCase c : {TCase{-1, true}, TCase{1001, true}, TCase{1000, false}, TCase{0, false}}) {
    fs::remove(Files.Log);
    Add({Rec("Ann", 1, 10), Rec("Bob", 5000, 20), Rec("Ann", c.Game, 30), Rec("Ann", 2, 40)});
    const Bytes before = FileBytes();
    const TPlayerLog loaded = LoadPlayerLog(Files, "Ann");
    EXPECT_EQ(loaded.Corrupted, c.Corrupted) << c.Game;
    if (c.Corrupted) {
      EXPECT_TRUE(loaded.Records.empty());
      EXPECT_TRUE(fs::exists(Files.Log));
      EXPECT_EQ(fs::file_size(Files.Log), 0u) << c.Game;
      // The records are gone from the log, not from the disk: the file is kept and named.
      ASSERT_FALSE(loaded.KeptAs.empty());
      EXPECT_EQ(Platform::ReadFileBytes(loaded.KeptAs), before);
      EXPECT_EQ(loaded.Message.rfind(std::string(LogCorruptedText), 0), 0u) << loaded.Message;
      EXPECT_NE(loaded.Message.find(loaded.KeptAs.string()), std::string::npos) << loaded.Message;
      // Removes the kept copy so that the next case starts without one.
      fs::remove(loaded.KeptAs);
    } else {
      ASSERT_EQ(loaded.Records.size(), 3u);
      // RecNo is the position in the whole log: Ann's second record comes third in the file, after
      // Bob's. Comments are written back by this number.
      EXPECT_EQ(loaded.Records[1].RecNo, 2);
      EXPECT_EQ(fs::file_size(Files.Log), 4 * LogRecordSize);
    }
  }
  // Another player's garbage is not looked at.
  fs::remove(Files.Log);
  Add({Rec("Ann", 1, 10), Rec("Bob", 5000, 20)});
  EXPECT_FALSE(LoadPlayerLog(Files, "Ann").Corrupted);
  EXPECT_EQ(fs::file_size(Files.Log), 2 * LogRecordSize);
}

// --- The log window's rules -----------------------------------------------------------

std::string NameOf(int game) {
  // Games 1 and 2 have names in the opposite order to their numbers, so sorting by number cannot
  // pass for sorting by name.
  switch (game) {
    case 1: return "beta";
    case 2: return "Alpha";
    case 3: return "gamma";
    default: return "";
  }
}

class LogWindowTest : public LogFileTest {
 protected:
  // Built before SetUp has created the folder, so the window reads no records until a test calls
  // Fill.
  TLogWindow Window{Files, &NameOf};

  std::vector<std::string> Column(int column) const {
    std::vector<std::string> out;
    for (int row = 0; row < Window.RowCount(); ++row) out.push_back(Window.CellText(row, column));
    return out;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(LogWindowTest, ShowsOnePlayersRecordsInFileOrder) {
  TLogRecord a = Rec("Ann", 2, 42, 46377.75);
  a.Won = 1;
  a.Score = -50;
  a.Moves = 120;
  // Durations are fractions of a day: 3723 of 86400 seconds, shown as 1:02:03.
  a.Duration = (1 * 3600 + 2 * 60 + 3) / 86400.0;
  TLogRecord b = Rec("Ann", 9, 7);
  b.Score = 0;
  Add({Rec("Bob", 1, 1), a, Rec("Bob", 1, 2), b});
  EXPECT_FALSE(Window.Fill("Ann"));
  ASSERT_EQ(Window.RecordCount(), 2);
  const Texts row0 = {"", "42", "Alpha", "Won", "-50", "120", "2026-12-21 18:00", "1:02:03", "Ann"};
  for (int c = 0; c < LogColumnCount; ++c) EXPECT_EQ(Window.CellText(0, c), row0[static_cast<std::size_t>(c)]) << c;
  // The dollar sign belongs to the drawn text only; CellText keeps the plain number.
  EXPECT_EQ(Window.DrawnText(0, 4), "$-50");
  EXPECT_EQ(Window.DrawnText(1, 4), "$0");
  EXPECT_EQ(Window.CellText(1, 3), "Lost");
  EXPECT_EQ(Window.CellText(1, 2), "") << "a game without a name";
  EXPECT_EQ(Window.Row(1)->RecNo, 3);
}

TEST_F(LogWindowTest, AnEmptyLogShowsOneEmptyRowAndOffersNoReplay) {
  EXPECT_FALSE(Window.Fill("Ann"));
  // The one row is a placeholder without a record, so Row gives null for it and code that walks
  // the rows must allow for that.
  EXPECT_EQ(Window.RowCount(), 1);
  EXPECT_EQ(Window.Row(0), nullptr);
  EXPECT_EQ(Window.DrawnText(0, 4), "");
  EXPECT_FALSE(Window.CommentEnabled());
  EXPECT_FALSE(Window.Replay());
  EXPECT_FALSE(Window.CommentEdited("x"));
  EXPECT_FALSE(fs::exists(Files.Log));
}

TEST_F(LogWindowTest, AColumnSortsAscendingFirstThenTheOtherWayRound) {
  TLogRecord r1 = Rec("Ann", 1, 300, 46001), r2 = Rec("Ann", 2, 20, 45999.5), r3 = Rec("Ann", 3, 1000, 46000);
  r1.Score = 5;
  r2.Score = -7;
  r3.Score = 0;
  r2.Won = 1;
  r1.Duration = 0.3;
  r2.Duration = 0.1;
  r3.Duration = 0.2;
  Add({r1, r2, r3});
  ASSERT_FALSE(Window.Fill("Ann"));
  struct TCase {
    int Column;
    Texts Ascending;  // game numbers top to bottom
  };
  // The records are 300, 20 and 1000 in file order, and each list gives the order after one click.
  // Column 6, for instance, has start days 45999.5, 46000 and 46001.
  const TCase cases[] = {
      {1, {"20", "300", "1000"}},  // as numbers, not text
      {2, {"20", "300", "1000"}},  // Alpha, beta, gamma: case does not count
      {3, {"300", "1000", "20"}},  // lost before won
      {4, {"20", "1000", "300"}},
      {6, {"20", "1000", "300"}},  // chronological
      {7, {"20", "1000", "300"}},
  };
  for (const TCase& c : cases) {
    // Each column keeps its own direction: its first click sorts upwards even though another
    // column was just sorted downwards.
    Window.ColumnClick(c.Column);
    EXPECT_EQ(Column(1), c.Ascending) << c.Column;
    EXPECT_EQ(Window.SortDir(c.Column), 1);
    Window.ColumnClick(c.Column);
    EXPECT_EQ(Column(1), Texts(c.Ascending.rbegin(), c.Ascending.rend())) << c.Column;
    EXPECT_EQ(Window.SortDir(c.Column), -1);
  }
  const Texts before = Column(1);
  Window.ColumnClick(8);  // "Player" does not sort
  EXPECT_EQ(Column(1), before);
  // This click turns column 1 upwards, so the -1 after Fill really comes from the reset. As the
  // starting value, -1 makes the first click an ascending one.
  Window.ColumnClick(1);
  Window.Fill("Ann");
  EXPECT_EQ(Window.SortDir(1), -1) << "filling again starts over";
  EXPECT_EQ(Column(1), (Texts{"300", "20", "1000"}));
}

TEST_F(LogWindowTest, CommentsSortIgnoringCaseAndMarkTheirRows) {
  Add({Rec("Ann", 1, 1), Rec("Ann", 1, 2), Rec("Ann", 1, 3), Rec("Ann", 1, 4)});
  // Comments have to be set afterwards because an append drops them.
  ASSERT_TRUE(SetLogComment(Files, 0, "banana"));
  ASSERT_TRUE(SetLogComment(Files, 1, "Apple"));
  ASSERT_TRUE(SetLogComment(Files, 3, "cherry"));
  ASSERT_FALSE(Window.Fill("Ann"));
  EXPECT_TRUE(Window.ShowsCommentPicture(0));
  EXPECT_FALSE(Window.ShowsCommentPicture(2));
  EXPECT_EQ(Window.DrawnText(0, 0), "") << "column 0 shows only the picture";
  Window.ColumnClick(0);
  EXPECT_EQ(Column(0), (Texts{"", "Apple", "banana", "cherry"}));
}

TEST_F(LogWindowTest, DamagedClockValuesSortWithoutTrouble) {
  // Every third record, 0 to 39, starts at NaN. NaN compares false with everything, which is no
  // valid order for a sort, so the window needs a rule for it.
  for (int i = 0; i < 40; ++i)
    Add({Rec("Ann", 1, i, i % 3 ? 46000.0 + i : std::numeric_limits<double>::quiet_NaN())});
  ASSERT_FALSE(Window.Fill("Ann"));
  Window.ColumnClick(6);
  EXPECT_EQ(Window.RecordCount(), 40);
  // NaN comes before every real time. The last row is i = 38, since 39 is a multiple of three and
  // has no usable time.
  EXPECT_TRUE(std::isnan(Window.Row(0)->Started));
  EXPECT_EQ(Window.Row(39)->Started, 46038.0);
  EXPECT_EQ(Window.CellText(0, 6), "");
}

// Two players interleaved: the comment typed in the second one's window lands in exactly
// the record selected, however the rows are sorted.
TEST_F(LogWindowTest, EditingACommentWritesTheSelectedRecordAtOnce) {
  Add({Rec("Ann", 1, 1), Rec("Bob", 1, 2), Rec("Ann", 1, 3), Rec("Bob", 1, 4), Rec("Bob", 1, 5)});
  const Bytes before = FileBytes();
  ASSERT_FALSE(Window.Fill("Bob"));
  Window.ColumnClick(1);
  Window.ColumnClick(1);  // 5, 4, 2
  // Bob's records have positions 1, 3 and 4 in the log. Row 1 of the descending list is game
  // number 4 at position 3, so neither the row nor the count within Bob's games would find it.
  Window.SelectRow(1);
  EXPECT_EQ(Window.SelectedComment(), "");
  EXPECT_FALSE(Window.CommentEdited("")) << "nothing changed, nothing written";
  EXPECT_TRUE(Window.CommentEdited("close one " + std::string(40, '!')));
  // Ten characters and 40 exclamation marks are cut to 40 in all, which leaves 30 marks. The
  // window shows the cut text, the same as the file holds.
  EXPECT_EQ(Window.SelectedComment(), "close one " + std::string(30, '!'));
  EXPECT_TRUE(Window.ShowsCommentPicture(1));
  const auto records = Records();
  for (const TLogRecord& r : records)
    EXPECT_EQ(r.Comment, r.GameNumber == 4 ? "close one " + std::string(30, '!') : "") << r.GameNumber;
  const Bytes after = FileBytes();
  // The fourth record's comment starts at 3 * 112 + 57 = 393. The skipped range includes the
  // length byte and the 40 bytes after it.
  const std::size_t from = 3 * LogRecordSize + LogOffset::Comment;
  for (std::size_t i = 0; i < after.size(); ++i)
    if (i < from || i > from + LogCommentLength) {
      ASSERT_EQ(after[i], before[i]) << i;
    }

  EXPECT_FALSE(Window.CommentEdited("close one " + std::string(40, '!'))) << "the same once cut";
  Window.SelectRow(99);
  // A row beyond the end selects the last one, row 2 of three.
  EXPECT_EQ(Window.SelectedRow(), 2);
}

TEST_F(LogWindowTest, ReplayDealsTheSelectedRowsGameAndNumber) {
  Add({Rec("Ann", 2, 4711), Rec("Ann", 150, 8), Rec("Ann", 500, 9)});
  ASSERT_FALSE(Window.Fill("Ann"));
  struct TCase {
    int Row;
    TLogWindow::TReplay Replay;
  };
  // Game 150 is replayed although NameOf has no name for it, while 500 turns into game 0 and keeps
  // its number 9.
  for (const TCase c : {TCase{0, {2, 4711}}, TCase{1, {150, 8}}, TCase{2, {0, 9}}}) {
    Window.SelectRow(c.Row);
    ASSERT_TRUE(Window.Replay());
    EXPECT_EQ(*Window.Replay(), c.Replay) << c.Row;
  }
}

TEST(LogTexts, CaptionAndClockFormats) {
  EXPECT_EQ(LogCaption("Ann"), "Log for player 'Ann'");
  struct TCase {
    double Days;
    const char* Duration;
  };
  // Hours do not roll over into days, so 27 / 24 of a day reads 27:00:00. Negative and NaN
  // durations show as zero.
  for (const TCase c : {TCase{0, "0:00:00"}, TCase{(4 * 60 + 7) / 86400.0, "0:04:07"}, TCase{27 / 24.0, "27:00:00"},
                        TCase{-0.5, "0:00:00"}, TCase{std::nan(""), "0:00:00"}})
    EXPECT_EQ(FormatLogDuration(c.Days), c.Duration) << c.Days;
  // Day 0 is 30 December 1899, and the fraction is the time of day.
  EXPECT_EQ(FormatLogDateTime(0), "1899-12-30 00:00");
  EXPECT_EQ(FormatLogDateTime(46377.5), "2026-12-21 12:00");
  // The fraction counts forward even for negative values: -1 is 29 December and .25 is 06:00.
  // Plain arithmetic on -1.25 would give 18:00 on the 28th.
  EXPECT_EQ(FormatLogDateTime(-1.25), "1899-12-29 06:00");
  // A value far outside the calendar gives an empty text.
  EXPECT_EQ(FormatLogDateTime(1e300), "");
}

}  // namespace
}  // namespace Records
