/*
 * Runs the file and lock functions against real files in a fresh folder under /tmp, made before
 * each test and deleted after it. A test writes the file through the functions being tested, then
 * compares the bytes on disk and the sorted folder listing with what should be left. The listing
 * matters as much as the bytes, because stray temporaries and kept copies show up only there.
 * Failures are provoked with helpers that fill the disk or hold the lock from outside.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/FolderLock.h"
#include "support/DataFiles.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kardenza-files-XXXXXX";
    // mkdtemp writes the final name into the array, so the pattern must be writable and Dir can be
    // set only after the call.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    Dir = pattern;
    File = Dir / "players.dat";
  }
  void TearDown() override { fs::remove_all(Dir); }
  static Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting lets the tests compare against a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path Dir, File;
};

TEST_F(FilesTest, AReplacingWriteLeavesTheNewFileOrTheOldOneAndNoTemporary) {
  ASSERT_TRUE(WriteFileReplacing(File, Bytes{1, 2, 3}));
  EXPECT_EQ(Read(File), (Bytes{1, 2, 3}));
  // The temporary names of earlier writers do not get in the way: each write has its own.
  std::ofstream(Dir / "players.dat.tmp") << "stale";
  ASSERT_TRUE(WriteFileReplacing(File, Bytes{4}));
  EXPECT_EQ(Read(File), Bytes{4});
  EXPECT_EQ(Entries(), (std::vector<std::string>{"players.dat", "players.dat.tmp"}));

  std::string error;
  {
    // The full disk has to end with this block, before the checks below and the next write.
    const Fakes::TFullDisk full;
    EXPECT_FALSE(WriteFileReplacing(File, Bytes(100, 9), &error));
  }
  EXPECT_EQ(Read(File), Bytes{4});
  EXPECT_NE(error.find("Cannot write " + File.string()), std::string::npos) << error;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"players.dat", "players.dat.tmp"}));
  EXPECT_FALSE(WriteFileReplacing(Dir / "missing" / "x.dat", Bytes{1}, &error));
  EXPECT_NE(error.find("missing/x.dat"), std::string::npos) << error;
}

TEST_F(FilesTest, OnlyTheTemporariesOfKilledWritersAreCleared) {
  // Only a suffix of six characters after ".tmp-" on this very file name counts as a writer's
  // temporary; "long-name" has nine, and custom.dat is another file.
  for (const char* name : {"players.dat.tmp-a1B2c3", "players.dat.tmp-zzzzzz", "players.dat.tmp", "players.dat.tmp-long-name",
                           "custom.dat.tmp-a1B2c3", "players.dat"})
    std::ofstream(Dir / name) << "x";
  RemoveStaleTemporaries(File);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"custom.dat.tmp-a1B2c3", "players.dat", "players.dat.tmp", "players.dat.tmp-long-name"}));
}

TEST_F(FilesTest, ADamagedFileIsKeptUnderANewNameNeverReplacingAnother) {
  struct TCase {
    TKeep How;
    bool StaysInPlace;
  };
  for (const TCase c : {TCase{TKeep::Move, false}, TCase{TKeep::Copy, true}}) {
    // Each case starts from an empty folder, so the first kept name carries no counter left over
    // from the case before.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    std::vector<fs::path> kept;
    // The round number is the file's content, so kept[i] must hold the byte i + 1 if no copy
    // overwrote an earlier one.
    for (std::uint8_t round = 1; round <= 3; ++round) {
      ASSERT_TRUE(WriteFileReplacing(File, Bytes{round}));
      std::string error;
      const auto at = KeepDamaged(File, c.How, &error);
      ASSERT_TRUE(at) << error;
      kept.push_back(*at);
      EXPECT_EQ(fs::exists(File), c.StaysInPlace);
    }
    EXPECT_EQ(Fakes::KeptFiles(File), kept);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Read(kept[i]), Bytes{static_cast<std::uint8_t>(i + 1)});
    EXPECT_EQ(kept[0].filename().string().rfind("players.dat.damaged-", 0), 0u);
    EXPECT_EQ(kept[1].string(), kept[0].string() + "-2");
    const std::string text = KeptDamagedText(File, kept[2]);
    EXPECT_NE(text.find(kept[2].string()), std::string::npos);
  }
  std::string error;
  EXPECT_FALSE(KeepDamaged(Dir / "none.dat", TKeep::Move, &error));
  EXPECT_NE(error.find("none.dat"), std::string::npos);
}

TEST_F(FilesTest, TheFolderLockIsOnePerFolderTakenAgainWithinAProcessAndRefusedToAnother) {
  {
    const TFolderLock outer(Dir, 0);
    ASSERT_TRUE(outer.Held());
    const TFolderLock inner(Dir / ".", 0);  // the same folder spelt otherwise
    EXPECT_TRUE(inner.Held());
    // Another process cannot have it while this one holds it.
    const pid_t child = ::fork();
    // The child exits with 0 when it was refused. It uses _exit so that it never returns into the
    // test runner or deletes the folder its parent still uses.
    if (child == 0) ::_exit(Fakes::TOtherLockHolder(Dir).Held ? 1 : 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Released with its last holder.
  EXPECT_TRUE(Fakes::TOtherLockHolder(Dir).Held);

  const Fakes::TOtherLockHolder other(Dir);
  ASSERT_TRUE(other.Held);
  // The helper counts as a foreign holder although it is created in this process, so this request
  // is refused instead of nesting as above.
  const TFolderLock refused(Dir, 0);
  EXPECT_FALSE(refused.Held());
  EXPECT_NE(refused.Error().find(Dir.string()), std::string::npos) << refused.Error();
  EXPECT_NE(refused.Error().find("busy"), std::string::npos) << refused.Error();

  const TFolderLock missing(Dir / "none", 0);
  EXPECT_FALSE(missing.Held());
  EXPECT_NE(missing.Error().find("none"), std::string::npos);
}

}  // namespace
}  // namespace Platform
