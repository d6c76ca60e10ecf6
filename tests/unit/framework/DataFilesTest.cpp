// The main window's data files when something is wrong with them: damaged at start-up,
// another copy writing the same folder, a disk that is full, a folder someone else holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "framework/Main_F.h"
#include "platform/Files.h"
#include "records/GameLog.h"
#include "support/DataFiles.h"
#include "support/FakePlatform.h"

namespace {

namespace fs = std::filesystem;
using Framework::TMain_F;
constexpr int Klondike = 108;

struct DataFilesTest : ::testing::Test {
  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;  // the one settings file every copy shares
  // The process ID and the test name keep runs side by side out of each other's folder.
  fs::path Dir = fs::temp_directory_path() / ("kardenza-datafiles-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }

  // Brings a window up as at program start. Two calls in one test act as two running copies, since
  // both use the same folder and settings store.
  std::unique_ptr<TMain_F> Start(int lockWaitMs = Platform::DefaultLockWaitMs) {
    auto m = std::make_unique<TMain_F>(Fake.Get(), Store, Framework::TDataFiles{Dir, lockWaitMs});
    m->FormCreate();
    m->FormShow();
    return m;
  }
  // A started Klondike deal given up: one loss and one log record.
  static void LoseOne(TMain_F& m, std::int32_t number) {
    m.Game = Klondike;
    m.ApplyGameSettings();
    m.GameNumber = number;
    // Makes the deal take the number set above.
    m.UseStoredNumber = 1;
    m.Deal_MIClick();
    // The click on the stock starts the game, so that there is a started deal to give up.
    m.Stock->Click();
    m.RecordAbandoned();
  }
  // A log that cannot be read counts as zero records.
  std::size_t LogRecords() const {
    const auto log = Records::ReadLogFile(Dir / "kdzlog.dat");
    return log ? log->Records.size() : 0;
  }
  void WriteBytes(const fs::path& file, const std::string& bytes) const {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::vector<std::string> Said() const {
    std::vector<std::string> texts;
    for (const auto& a : Fake.Dialogs.Asked) texts.push_back(a.Text);
    return texts;
  }
};

TEST_F(DataFilesTest, TwoCopiesOnOneFolderKeepEveryGameWhicheverClosesLast) {
  auto window = Start();
  auto other = Start();
  LoseOne(*window, 1);
  LoseOne(*other, 2);
  LoseOne(*other, 3);
  other->FormClose();
  // This copy loaded its statistics before the other one saved. Closing last, it has to add its
  // two losses to the other's two, since writing its own list over the file would leave 2 instead
  // of 4.
  LoseOne(*window, 4);
  window->FormClose();
  auto next = Start();
  EXPECT_EQ(next->Players.ActiveBlock().Records[Klondike].Lost, 4);
  EXPECT_EQ(LogRecords(), 4u);
  EXPECT_TRUE(window->DataMessages.empty());
  EXPECT_TRUE(fs::exists(Dir / "players.dat"));
  // Sharing the folder is no damage, so no file may have been set aside.
  EXPECT_TRUE(Fakes::KeptFiles(Dir / "players.dat").empty());
}

TEST_F(DataFilesTest, DamagedFilesAtStartAreKeptAsideAndNamedInAMessage) {
  // A first exit leaves a player list and a user game list.
  auto first = Start();
  LoseOne(*first, 1);
  first->Lists.AddToList(Klondike, 1);
  Store.WriteString("Players", "Customs", "1");
  first->FormClose();
  first.reset();
  ASSERT_EQ(Store.ReadString("Players", "Players"), "1");

  const std::string text = "these statistics were exported as text\n";
  std::string players;
  while (players.size() < 4824) players += text;
  // The text is cut to exactly the size of a whole player file, so the size check alone cannot
  // tell that it is damaged.
  players.resize(4824);
  WriteBytes(Dir / "players.dat", players);
  WriteBytes(Dir / "custom.dat", "not a list");
  Fake.Dialogs.Asked.clear();
  // Start is not used here because the test has to look between FormCreate and FormShow.
  auto window = std::make_unique<TMain_F>(Fake.Get(), Store, Framework::TDataFiles{Dir});
  window->FormCreate();
  EXPECT_TRUE(Fake.Dialogs.Asked.empty()) << "told over the splash, before the window is there";
  window->FormShow();
  EXPECT_EQ(window->Players.ActiveBlock().Records[Klondike].Lost, 0);
  for (const char* file : {"players.dat", "custom.dat"}) {
    const auto kept = Fakes::KeptFiles(Dir / file);
    ASSERT_EQ(kept.size(), 1u) << file;
    EXPECT_FALSE(fs::exists(Dir / file)) << file << " must not stay where the exit writes";
    bool named = false;
    // The message must name the path of the kept copy, not just the original file, or the player
    // could not find it.
    for (const std::string& said : Said()) named = named || said.find(kept[0].string()) != std::string::npos;
    EXPECT_TRUE(named) << file;
  }
  EXPECT_EQ(window->DataMessages.size(), 2u);
  // Failed marks a write that did not work. A damaged file put aside is reported without it.
  for (const auto& m : window->DataMessages) EXPECT_FALSE(m.Failed) << m.Text;
  // Play goes on, and the exit writes whole files again.
  LoseOne(*window, 2);
  window->FormClose();
  EXPECT_EQ(fs::file_size(Dir / "players.dat"), 4824u);
  // The loss from before the damage is gone with the old file, so only the one played since is
  // counted.
  EXPECT_EQ(Start()->Players.ActiveBlock().Records[Klondike].Lost, 1);
}

TEST_F(DataFilesTest, ALogThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
  auto window = Start();
  LoseOne(*window, 1);
  ASSERT_EQ(LogRecords(), 1u);
  {
    // The disk is full only inside this block. The loss after it shows that logging resumes by
    // itself.
    const Fakes::TFullDisk full(1);
    LoseOne(*window, 2);
    LoseOne(*window, 3);
  }
  EXPECT_EQ(LogRecords(), 1u);
  // Both failures are kept as messages, though just the first opens a dialog.
  ASSERT_EQ(window->DataMessages.size(), 2u);
  for (const auto& m : window->DataMessages) {
    EXPECT_TRUE(m.Failed);
    EXPECT_NE(m.Text.find("kdzlog.dat"), std::string::npos) << m.Text;
  }
  EXPECT_EQ(Fake.Dialogs.Asked.size(), 1u) << "one box, not one per game";
  // The statistics still count the games the log could not take.
  EXPECT_EQ(window->Players.ActiveBlock().Records[Klondike].Lost, 3);
  LoseOne(*window, 4);
  // One record from before and one from now: the two games missed in between are not added later.
  EXPECT_EQ(LogRecords(), 2u);
}

TEST_F(DataFilesTest, AnExitThatCannotWriteSaysSo) {
  struct TCase {
    const char* Name;
    bool FolderHeld;  // else the disk is full
  };
  for (const TCase c : {TCase{"FolderHeldByAnotherCopy", true}, TCase{"DiskFull", false}}) {
    // Clears away any file from an earlier case, so the check after closing speaks for this exit
    // alone.
    fs::remove(Dir / "players.dat");
    // No waiting for the lock, so the held folder is reported without the default delay.
    auto window = Start(0);
    LoseOne(*window, 1);
    Fake.Dialogs.Asked.clear();
    {
      // Either obstacle is set up after the game is logged and ends with this block, so it affects
      // the exit and nothing else.
      std::optional<Fakes::TOtherLockHolder> other;
      std::optional<Fakes::TFullDisk> full;
      if (c.FolderHeld) {
        other.emplace(Dir);
        ASSERT_TRUE(other->Held);
      } else {
        full.emplace(0);
      }
      window->FormClose();
    }
    EXPECT_FALSE(fs::exists(Dir / "players.dat")) << c.Name;
    // A held folder stops the exit before any single file is at fault, so the message names the
    // folder. On a full disk it names the file.
    const std::string named = c.FolderHeld ? Dir.string() : (Dir / "players.dat").string();
    bool said = false;
    for (const auto& m : window->DataMessages) said = said || (m.Failed && m.Text.find(named) != std::string::npos);
    EXPECT_TRUE(said) << c.Name;
    EXPECT_FALSE(Fake.Dialogs.Asked.empty()) << c.Name;
  }
}

}  // namespace
