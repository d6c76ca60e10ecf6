/*
 * Checks how a game in play becomes a file and comes back. The format tests give TSavedGame values
 * straight to the encoder and decoder, while the fixture tests drive a TMain_F through dealing,
 * clicking piles, saving, opening and closing. Those run on a fake platform whose clock, timers
 * and dialogs the test controls, with settings in memory and a folder of their own, so that a
 * restart finds what the run before it left. Tables are compared as JSON text, and files are
 * decoded again or compared byte by byte. Setting the clock before the first play matters wherever
 * playing time is checked, because the first play starts the time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/Main_F.h"
#include "framework/SavedGames.h"
#include "framework/TableJson.h"
#include "platform/Files.h"
#include "support/DataFiles.h"
#include "support/FakePlatform.h"

using namespace Cardscmp;
using Framework::TMain_F;
using Framework::TSavedGame;
using Framework::TSavedGameError;
namespace fs = std::filesystem;

namespace {

constexpr int Klondike = 108;
// Klondike's piles: 1 Waste, 2 DrawFan, 3 Stock, 4..7 Foundation, 8..14 Tableau.
constexpr int StockId = 3;
// Settle (rule-timer ticks until nothing changes), then the piles clicked, in this order:
// the first plays of deal 1, with a tableau move that turns up a card and three passes
// of the stock.
constexpr int Settle = 0;
// Settle stands between clicks because the board's rule timer may still be making moves of its
// own. A different order gives other records, and
// ReplayStopsAtARecordThatCannotBeReplayedAndSaysSo relies on records 0 to 3 being the first
// group.
const std::vector<int> FirstPlays = {Settle, 14, 12, Settle, 8, 14, Settle, 3, Settle, 3, Settle, 3, Settle};

// A file that cannot be read gives an empty vector, which DecodeSavedGame reports as Short, so a
// missing file fails the caller's decoding check instead of ending the test here.
std::vector<std::uint8_t> Bytes(const fs::path& file) { return Platform::ReadFileBytes(file).value_or(std::vector<std::uint8_t>{}); }
// A fatal assertion returns only from the function it stands in: after a failed write the test is
// marked as failed but goes on past the call.
void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  ASSERT_TRUE(Platform::WriteFileReplacing(file, bytes));
}
// Overwrites four bytes with the value, lowest byte first: 160 becomes A0 00 00 00 and -1 becomes
// FF FF FF FF. The cast to unsigned keeps the shift free of sign bits. The vector must already
// reach to at + 4, since nothing is appended.
void PutI32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Main is declared last and so is destroyed before the fake platform and the settings store it was
// built on. Both outlive each TMain_F of a test, which is what lets Restart act as a second run.
struct SavedGamesTest : ::testing::Test {
  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;
  // The process id and the test's name keep tests that run at the same time, in one process each,
  // out of each other's files.
  fs::path Dir = fs::temp_directory_path() / ("kardenza-saved-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<TMain_F> Main;

  void SetUp() override {
    fs::create_directories(Dir);
    Main = Start();
  }
  // The program goes first, so that nothing of it is still alive when its data folder is removed.
  void TearDown() override {
    Main.reset();
    fs::remove_all(Dir);
  }
  // A new run of the program on the same settings and data folder.
  std::unique_ptr<TMain_F> Start() {
    auto m = std::make_unique<TMain_F>(Fake.Get(), Store, Framework::TDataFiles{Dir});
    m->FormCreate();
    return m;
  }
  // FormClose does the work of leaving the program, such as counting a game in progress as lost
  // and writing or deleting the automatic save. Tests that want none of that call Main.reset() and
  // Start() themselves. Neither way calls FormShow, so nothing is opened until the test does so.
  void Restart() {
    Main->FormClose();
    Main.reset();
    Main = Start();
  }
  // Game has to be set before ApplyGameSettings, and the number together with UseStoredNumber
  // before the click, because the click deals from what it finds there. Without UseStoredNumber
  // the deal takes a new random number, as the menu test uses it.
  void Deal(std::int32_t number, int game = Klondike) {
    Main->Game = game;
    Main->ApplyGameSettings();
    Main->GameNumber = number;
    Main->UseStoredNumber = 1;
    Main->Deal_MIClick();
  }
  // Works through the list in order: a pile id clicks that pile, Settle runs the rule timer. An
  // unknown pile ends the whole list, but the calling test carries on with the failure noted.
  void Play(const std::vector<int>& clicks) {
    TBoard& b = *Main->Board1;
    for (int id : clicks) {
      if (id != Settle) {
        ASSERT_NE(Main->FindDeck(id), nullptr) << id;
        Main->FindDeck(id)->Click();
        continue;
      }
      // One tick that changes neither the number of records nor the position counts as settled.
      // Both are needed: after an undo a new move can replace the dropped record and leave the
      // size as it was. The limit of 1000 ticks ends a game whose rules never come to rest.
      for (int i = 0; i < 1000 && b.RuleTimer().Enabled(); ++i) {
        const auto size = b.History.size();
        const int pos = b.HistoryPos;
        Fake.Timers.Tick();
        if (b.History.size() == size && b.HistoryPos == pos) break;
      }
    }
  }
  // The table as the command-line driver prints it, less what only a replay cannot know.
  std::string Table() const {
    std::string json = Framework::TableJson(*Main, Main->GameNumber, false);
    const auto p = json.find("\"stuck\": ");
    json.erase(p, json.find(',', p) - p);
    return json;
  }
  // Reads the flag as it was last set and refreshes nothing. A test that wants the state seen on
  // opening the menu has to call MenuRefresh first.
  bool Enabled(const std::string& item) const { return Framework::FindItem(Main->MainMenu, item)->Enabled; }
  double Clock() const { return Fake.Clock.Time; }
};

// ---- the file format ------------------------------------------------------------------

TEST(SavedGameFormat, HeaderRecordsAndTrailerLieWhereTheFormatPutsThem) {
  TSavedGame g;
  g.Game = 108;
  g.GameNumber = 4711;
  g.Position = 1;
  g.StartTime = 1.5;   // 0x3FF8000000000000
  g.SaveTime = -2.0;   // 0xC000000000000000
  g.Finished = true;
  // Four different bytes, so that a wrong byte order or a shifted field shows up in the
  // comparison; SourceTop below is chosen the same way.
  g.MoveCount = 0x01020304;
  TMoveRecord move;
  move.Animated = 1;
  move.SourceLeft = -1;
  move.SourceTop = 0x0A0B0C0D;
  move.Kind = rkAction;
  move.SourceID = 14;
  move.DestID = 12;
  move.CardID = 104;
  TMoveRecord turn;
  turn.Kind = rkTurnOver;
  turn.SourceID = 1;
  turn.DestID = 3;
  turn.Flip = 1;
  g.History = {move, turn};

  // The numbers are little-endian. The header holds the game at 0, its number at 4, the record
  // count at 8, the position at 12, the two times as doubles at 16 and 24, the finished flag at 32
  // and the move count at 36, then zeros up to 48. In a 28-byte record the kind is at 12, source
  // and destination at 13 and 14, the flip at 16 and the card at 17.
  const std::vector<std::uint8_t> expected = {
      // header
      0x6C, 0x00, 0x00, 0x00,  0x67, 0x12, 0x00, 0x00,  0x02, 0x00, 0x00, 0x00,  0x01, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,
      0x01, 0x00, 0x00, 0x00,  0x04, 0x03, 0x02, 0x01,  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      // the move
      0x01, 0x00, 0x00, 0x00,  0xFF, 0xFF, 0xFF, 0xFF,  0x0D, 0x0C, 0x0B, 0x0A,  0x00, 14, 12, 0x00,
      0x00, 104, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      // the turnover
      0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00,  0x03, 1, 3, 0x00,
      0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      // trailer
      0xC8, 0x00, 0x00, 0x00};
  // 48 + 56 + 4 = 108 bytes. Checking the table itself first tells a slip in the expected bytes
  // from a fault in the encoder.
  ASSERT_EQ(expected.size(), 48u + 2 * 28 + 4);
  EXPECT_EQ(Framework::EncodeSavedGame(g), expected);

  TSavedGame back;
  ASSERT_EQ(Framework::DecodeSavedGame(expected, back), TSavedGameError::None);
  EXPECT_EQ(back.Game, 108);
  EXPECT_EQ(back.GameNumber, 4711);
  EXPECT_EQ(back.Position, 1);
  EXPECT_EQ(back.StartTime, 1.5);
  EXPECT_EQ(back.SaveTime, -2.0);
  EXPECT_TRUE(back.Finished);
  EXPECT_EQ(back.MoveCount, 0x01020304);
  EXPECT_EQ(back.History, g.History);
}

TEST(SavedGameFormat, ReaderRefusesWhatIsNoSavedGame) {
  TSavedGame g;
  g.Game = 108;
  g.History.resize(2);
  const std::vector<std::uint8_t> good = Framework::EncodeSavedGame(g);
  // Hands out a changed copy of the good file, so that each case differs from a readable one in a
  // single respect.
  const auto with = [&](auto change) {
    std::vector<std::uint8_t> b = good;
    change(b);
    return b;
  };
  // The trailer is looked for where the record count puts it. With 2 records it lies at 48 + 2 *
  // 28 = 104; a count of 3 points to 132, past the end of the 108 bytes, and a count of 1 points
  // to 76, inside the second record. The huge count multiplied by 28 does not fit in 32 bits, and
  // it must be refused without making room for that many records.
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    TSavedGameError Error;
  } cases[] = {
      {"empty", {}, TSavedGameError::Short},
      {"47 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 47), TSavedGameError::Short},
      {"game 160", with([](auto& b) { PutI32(b, 0, 160); }), TSavedGameError::GameOutOfRange},
      {"game -1", with([](auto& b) { PutI32(b, 0, -1); }), TSavedGameError::GameOutOfRange},
      {"trailer 201", with([](auto& b) { b.back() = 201; }), TSavedGameError::BadTrailer},
      {"no trailer", std::vector<std::uint8_t>(good.begin(), good.end() - 4), TSavedGameError::BadTrailer},
      {"a record short", std::vector<std::uint8_t>(good.begin(), good.end() - 5), TSavedGameError::BadTrailer},
      {"one record more counted", with([](auto& b) { PutI32(b, 8, 3); }), TSavedGameError::BadTrailer},
      {"one record less counted", with([](auto& b) { PutI32(b, 8, 1); }), TSavedGameError::BadTrailer},
      {"huge count", with([](auto& b) { PutI32(b, 8, 0x7FFFFFFF); }), TSavedGameError::BadTrailer},
      {"negative count", with([](auto& b) { PutI32(b, 8, -1); }), TSavedGameError::BadTrailer},
  };
  for (const auto& c : cases) {
    TSavedGame out;
    EXPECT_EQ(Framework::DecodeSavedGame(c.Bytes, out), c.Error) << c.Name;
    // A refused file leaves no records in the result, so a caller cannot go on with half a
    // history.
    EXPECT_TRUE(out.History.empty()) << c.Name;
    EXPECT_FALSE(Framework::DescribeSavedGameError(c.Error, out).empty());
  }
  TSavedGame out;
  std::vector<std::uint8_t> longer = good;
  longer.push_back(7);
  EXPECT_EQ(Framework::DecodeSavedGame(longer, out), TSavedGameError::None) << "bytes after the trailer";
}

TEST(SavedGameFormat, SuggestedNameHasNoBlanks) {
  EXPECT_EQ(Framework::SuggestedSaveName(25, 123), "Napoleon_Leaves_Moscow_123.kdz");
  EXPECT_EQ(Framework::SuggestedSaveName(108, 4711), "Klondike_4711.kdz");
}

// ---- saving -------------------------------------------------------------------------------

TEST_F(SavedGamesTest, TheFileHoldsTheGameTheHistoryAndThePlayingTime) {
  // The clock is set after the deal and before the first click, and the start time expected below
  // is that of the click. Times are in days, so 100.25 is six hours later.
  Deal(1);
  Fake.Clock.Time = 100.0;
  Play(FirstPlays);
  Main->NewUndo1Click();
  Fake.Clock.Time = 100.25;
  const fs::path file = Dir / "a.kdz";
  ASSERT_TRUE(Main->SaveGameToFile(file, false));

  TSavedGame g;
  ASSERT_EQ(Framework::DecodeSavedGame(Bytes(file), g), TSavedGameError::None);
  EXPECT_EQ(g.Game, Klondike);
  EXPECT_EQ(g.GameNumber, 1);
  EXPECT_EQ(g.History, Main->Board1->History) << "the undone records are kept for redo";
  EXPECT_EQ(g.Position, Main->Board1->HistoryPos);
  // At least one record lies beyond the position, which proves that the undo before saving moved
  // the position without cutting the history.
  EXPECT_LT(g.Position + 1, static_cast<int>(g.History.size()));
  EXPECT_EQ(g.StartTime, 100.0);
  EXPECT_EQ(g.SaveTime, 100.25);
  EXPECT_FALSE(g.Finished);
  EXPECT_EQ(g.MoveCount, Main->Board1->MoveCount);
}

TEST_F(SavedGamesTest, AWonGameGoesToTheFinishedFileWithPositionZero) {
  Deal(1);
  Play(FirstPlays);
  // The table is not won here: the finished flag and position 0 come from SaveFinishedGame itself.
  // With position 0 and the full history, the file is not a snapshot of where the player stood.
  ASSERT_TRUE(Main->SaveFinishedGame());
  TSavedGame g;
  ASSERT_EQ(Framework::DecodeSavedGame(Bytes(Dir / "LF.lpg"), g), TSavedGameError::None);
  EXPECT_TRUE(g.Finished);
  EXPECT_EQ(g.Position, 0);
  EXPECT_EQ(g.History.size(), Main->Board1->History.size());
}

TEST_F(SavedGamesTest, APausedOrUnstartedGameSavesOnlyItsPlayingTime) {
  Deal(1);
  Fake.Clock.Time = 200.0;
  const fs::path file = Dir / "a.kdz";
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  TSavedGame g;
  ASSERT_EQ(Framework::DecodeSavedGame(Bytes(file), g), TSavedGameError::None);
  EXPECT_EQ(g.SaveTime - g.StartTime, 0.0) << "nothing played yet";

  // The clock may go back from 200 to 100 because the game has not started yet; the first click
  // sets the start. Playing runs from 100.0 to the pause at 100.5, and the half day until the save
  // at 101.0 is left out.
  Fake.Clock.Time = 100.0;
  Play({StockId});
  Fake.Clock.Time = 100.5;
  Main->Pause1Click();
  Fake.Clock.Time = 101.0;
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  ASSERT_EQ(Framework::DecodeSavedGame(Bytes(file), g), TSavedGameError::None);
  EXPECT_DOUBLE_EQ(g.SaveTime - g.StartTime, 0.5) << "the pause does not count";
}

TEST_F(SavedGamesTest, AFileThatCannotBeWrittenSaysSo) {
  Deal(1);
  Play({StockId});
  // The folder is not created for the player: the save returns false and shows a single error box.
  EXPECT_FALSE(Main->SaveGameToFile(Dir / "no-such-folder" / "a.kdz", false));
  ASSERT_EQ(Fake.Dialogs.Asked.size(), 1u);
  EXPECT_EQ(Fake.Dialogs.Asked[0].Icon, Platform::TMsgIcon::Error);
}

// ---- opening ------------------------------------------------------------------------------

TEST_F(SavedGamesTest, SaveUndoSaveReopenGivesTheLayoutAfterTheUndoAndRedoGoesOn) {
  Deal(1);
  Play(FirstPlays);
  const std::string before = Table();
  const fs::path file = Dir / "a.kdz";
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  Main->MenuRefresh();
  // Two undos followed by a save to the same file: the second save has to replace the first, with
  // the same records but an earlier position.
  Main->NewUndo1Click();
  Main->NewUndo1Click();
  const std::string undone = Table();
  ASSERT_NE(undone, before);
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  const int moves = Main->Board1->MoveCount;

  // Leaves out FormClose, so the new run starts without the old game being counted or saved at
  // exit.
  Main.reset();
  Main = Start();
  // Cleared after the start, so that frames drawn by starting up are not taken for an animated
  // replay.
  Fake.View.Frames.clear();
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  EXPECT_EQ(Table(), undone);
  EXPECT_EQ(Main->Board1->MoveCount, moves);
  EXPECT_FALSE(Main->Board1->RuleTimer().Enabled()) << "the timer waits for the player";
  EXPECT_TRUE(Main->Board1->Animate);
  EXPECT_FALSE(Main->Board1->Busy);
  EXPECT_EQ(Main->Board1->GameStarted(), 1);
  EXPECT_EQ(Main->SavedGameFile, file.string());
  EXPECT_EQ(Main->Caption, "Klondike [#1]");
  EXPECT_TRUE(Fake.View.Frames.empty()) << "the replay is not animated";

  Main->MenuRefresh();
  // The records beyond the saved position came back with the file, so two redos lead to the table
  // from before the two undos.
  Main->NewRedo1Click();
  Main->NewRedo1Click();
  EXPECT_EQ(Table(), before);
}

TEST_F(SavedGamesTest, TheClockGoesOnFromThePlayingTimeNotFromTheTimeOfSaving) {
  Deal(1);
  Fake.Clock.Time = 100.0;
  Play({StockId});
  // One hour, two minutes and three seconds are 3723 seconds, divided by 86400 to give days.
  // Opening moves the start time back from the current clock by that much, so the month in between
  // does not show.
  Fake.Clock.Time = 100.0 + (1 * 3600 + 2 * 60 + 3) / 86400.0;
  const fs::path file = Dir / "a.kdz";
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  Fake.Clock.Time = 130.0;  // a month later
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  EXPECT_EQ(Main->ClockText(), "1:02:03  ");
}

TEST_F(SavedGamesTest, OpeningSwitchesTheWindowToTheFilesGame) {
  Deal(1);
  Play({StockId});
  const fs::path file = Dir / "a.kdz";
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  Restart();
  // The options are changed in the new run, before the file is opened, to values that differ from
  // the width of 779 checked below. That way 900 by 700 can only come from Klondike's own
  // settings.
  auto& options = Main->Settings.GameOptions[Klondike];
  options.Width = 900;
  options.Height = 700;
  options.AutoplayOff = 1;
  Main->Game = 1;  // the window shows another game, with nothing dealt
  Main->ApplyGameSettings();
  ASSERT_EQ(Main->ClientWidth, 779);
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  EXPECT_EQ(Main->Game, Klondike);
  EXPECT_EQ(Main->GameNumber, 1);
  EXPECT_EQ(Main->Caption, "Klondike [#1]");
  EXPECT_EQ(Main->ClientWidth, 900);
  EXPECT_EQ(Main->ClientHeight, 700);
  EXPECT_EQ(Main->AutoplayOff, 1);
  EXPECT_EQ(Main->Lists.RecentGames().front(), Klondike);
}

TEST_F(SavedGamesTest, OpeningOverAGameInProgressCountsItLostOnce) {
  Deal(1);
  Play({StockId});
  const fs::path file = Dir / "a.kdz";
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  // The saved game is still on the table and in progress, so opening its own file over it counts a
  // loss. The game just opened is in progress too, and the second opening adds another.
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  EXPECT_EQ(Main->Players.ActiveBlock().Records[Klondike].Lost, 1);
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  EXPECT_EQ(Main->Players.ActiveBlock().Records[Klondike].Lost, 2) << "an opened game is in progress";
}

TEST_F(SavedGamesTest, AFileWithoutRecordsOpensTheFreshDealInProgress) {
  TSavedGame g;
  g.Game = Klondike;
  g.GameNumber = 4711;
  g.StartTime = 10.0;
  g.SaveTime = 10.5;
  const fs::path file = Dir / "empty.kdz";
  Write(file, Framework::EncodeSavedGame(g));
  Fake.Clock.Time = 50.0;
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  // -1 means that no record has been played. The stock holds 24 cards because the tableau takes 1
  // + 2 + ... + 7 = 28 of the 52. The start time is the clock less the saved playing time: 50.0 -
  // 0.5 = 49.5.
  EXPECT_EQ(Main->Board1->HistoryPos, -1);
  EXPECT_EQ(Main->Stock->CardsCount(), 24);
  EXPECT_EQ(Main->Board1->GameStarted(), 1);
  EXPECT_EQ(Main->Board1->StartTime, 49.5);
  EXPECT_TRUE(Enabled("SaveAs1"));
  EXPECT_TRUE(Enabled("Save1"));
}

// Every file the reader refuses leaves the table, the game and its number as they were,
// and says nothing; only a file that cannot be read at all gets the error box.
TEST_F(SavedGamesTest, ABadFileChangesNothing) {
  Deal(4711);
  Play({StockId});
  const std::string table = Table();
  TSavedGame g;
  g.Game = Klondike;
  // Differs from the 4711 on the table, so a number taken over from a refused file would be
  // noticed.
  g.GameNumber = 1;
  g.History.resize(1);
  const std::vector<std::uint8_t> good = Framework::EncodeSavedGame(g);
  const auto with = [&](auto change) {
    std::vector<std::uint8_t> b = good;
    change(b);
    return b;
  };
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
  } cases[] = {
      {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"trailer 201", with([](auto& b) { b.back() = 201; })},
      {"game 160", with([](auto& b) { PutI32(b, 0, 160); })},
      {"huge count", with([](auto& b) { PutI32(b, 8, 0x7FFFFFFF); })},
      {"shorter than its count", with([](auto& b) { PutI32(b, 8, 2); })},
  };
  for (const auto& c : cases) {
    const fs::path file = Dir / "bad.kdz";
    Write(file, c.Bytes);
    std::string why;
    EXPECT_FALSE(Main->OpenGameFromFile(file, &why)) << c.Name;
    EXPECT_FALSE(why.empty()) << c.Name;
    EXPECT_EQ(Table(), table) << c.Name;
    EXPECT_EQ(Main->Game, Klondike) << c.Name;
    EXPECT_EQ(Main->GameNumber, 4711) << c.Name;
    EXPECT_EQ(Main->Board1->GameStarted(), 1) << c.Name;
    EXPECT_TRUE(Main->SavedGameFile.empty()) << c.Name;
    EXPECT_EQ(Bytes(file), c.Bytes) << c.Name << ": the file is left alone";
  }
  EXPECT_TRUE(Fake.Dialogs.Asked.empty());
  EXPECT_FALSE(Main->OpenGameFromFile(Dir / "missing.kdz"));
  ASSERT_EQ(Fake.Dialogs.Asked.size(), 1u);
  EXPECT_EQ(Fake.Dialogs.Asked[0].Icon, Platform::TMsgIcon::Error);
  EXPECT_EQ(Table(), table);
}

// A record that names what is not on the table (or would make undo or redo go round for
// ever) ends the replay there: what came before stays done, the rest is dropped, and undo
// and redo go on working on what is left. The player is told, and the file is kept as it
// was before a save can write the shorter game over it.
TEST_F(SavedGamesTest, ReplayStopsAtARecordThatCannotBeReplayedAndSaysSo) {
  Deal(1);
  Play(FirstPlays);
  // A copy, because the undos and the files opened below change the board's own history.
  const std::vector<TMoveRecord> real = Main->Board1->History;
  // After the first group (tableau 7 to tableau 5, turning up a card): Tableau[5] is pile
  // 12 holding six cards, Tableau[1] pile 8 one card.
  ASSERT_EQ(real[3].Kind, rkGroupEnd);
  const std::vector<TMoveRecord> prefix(real.begin(), real.begin() + 4);
  Main->NewUndo1Click();
  while (Main->Board1->HistoryPos > 3) Main->Board1->Undo();
  ASSERT_EQ(Main->Board1->HistoryPos, 3);
  // The files written below carry a move count of 1, so the table to compare with is taken with
  // the same count.
  Main->Board1->MoveCount = 1;
  const std::string afterPrefix = Table();

  const TCard* under = Main->FindDeck(12)->CardAt(3);  // a card with two above it
  const int middle = under->CardID;
  const int top8 = Main->FindDeck(8)->TopCard()->CardID;
  // The cases use a card and piles that exist except for the one thing their name tells, so that
  // no other check can be the one that stops the replay.
  const auto move = [](int from, int to, int card) {
    TMoveRecord r;
    r.Kind = rkAction;
    r.SourceID = static_cast<std::uint8_t>(from);
    r.DestID = static_cast<std::uint8_t>(to);
    r.CardID = static_cast<std::uint8_t>(card);
    return r;
  };
  const auto kind = [](int k, int from = 0, int to = 0) {
    TMoveRecord r;
    r.Kind = static_cast<std::uint8_t>(k);
    r.SourceID = static_cast<std::uint8_t>(from);
    r.DestID = static_cast<std::uint8_t>(to);
    return r;
  };
  TMoveRecord farAway = move(8, 9, top8);
  // Only 15 below the largest 32-bit value, so adding the width of a card to it would overflow.
  farAway.SourceLeft = 0x7FFFFFF0;
  const struct {
    const char* Name;
    std::vector<TMoveRecord> Bad;
    // False where a group has to stay open to the end of the file: a group end among the real
    // records could otherwise close it.
    bool ThenTheRest = true;  // the real records follow, never reached
  } cases[] = {
      {"unknown source pile", {move(99, 9, top8)}},
      {"unknown destination pile", {move(8, 0, top8)}},
      {"card 0", {move(8, 9, 0)}},
      {"card 200", {move(8, 9, 200)}},
      {"card of the second pack, on no pile", {move(8, 9, 60)}},
      {"card not on its source", {move(9, 10, top8)}},
      {"run moved onto its own pile", {move(12, 12, middle)}},
      {"pile turned over onto itself", {kind(rkTurnOver, 3, 3)}},
      {"turnover of an unknown pile", {kind(rkTurnOver, 3, 77)}},
      {"group end outside a group", {kind(rkGroupEnd)}},
      {"unknown kind", {kind(9)}},
      {"source far off the table", {farAway}},
      {"a group that never ends", {kind(rkGroupBegin)}},
      // Undo from the end of an unended group would meet its turnover on its own.
      {"unended group with a turnover of no pile", {kind(rkGroupBegin), kind(rkTurnOver, 0, 18)}, false},
      {"unended group with a bad record", {kind(rkGroupBegin), move(8, 9, top8), move(99, 9, top8)}, false},
  };
  for (const auto& c : cases) {
    TSavedGame g;
    g.Game = Klondike;
    g.GameNumber = 1;
    g.History = prefix;
    g.History.insert(g.History.end(), c.Bad.begin(), c.Bad.end());
    if (c.ThenTheRest) g.History.insert(g.History.end(), real.begin() + 4, real.end());
    // Asks for a replay to the very last record, so the bad one always lies on the way.
    g.Position = static_cast<int>(g.History.size()) - 1;
    g.MoveCount = 1;
    const fs::path file = Dir / "bad-record.kdz";
    Write(file, Framework::EncodeSavedGame(g));
    Fake.Dialogs.Asked.clear();
    // The cases share one file name and the copies kept by earlier cases stay in the folder, so
    // only the difference between before and after belongs to this case.
    const auto keptBefore = Fakes::KeptFiles(file);
    ASSERT_TRUE(Main->OpenGameFromFile(file)) << c.Name;
    std::vector<fs::path> kept;
    for (const fs::path& k : Fakes::KeptFiles(file))
      if (std::find(keptBefore.begin(), keptBefore.end(), k) == keptBefore.end()) kept.push_back(k);
    ASSERT_EQ(kept.size(), 1u) << c.Name;
    EXPECT_EQ(Platform::ReadFileBytes(kept[0]), Platform::ReadFileBytes(file)) << c.Name;
    ASSERT_EQ(Fake.Dialogs.Asked.size(), 1u) << c.Name;
    const std::string& said = Fake.Dialogs.Asked[0].Text;
    EXPECT_NE(said.find(file.string() + " could not be replayed whole"), std::string::npos) << said;
    EXPECT_NE(said.find("after 4 of its " + std::to_string(g.History.size())), std::string::npos) << said;
    EXPECT_NE(said.find(kept[0].string()), std::string::npos) << said;
    // Back at the last whole group. In the last case the begin and the first move of the open
    // group come before the bad record, yet they are taken back as well: half a group could not be
    // undone in one step.
    EXPECT_EQ(Main->Board1->HistoryPos, 3) << c.Name;
    EXPECT_EQ(Main->Board1->History.size(), 4u) << c.Name;
    EXPECT_EQ(Table(), afterPrefix) << c.Name;
    EXPECT_TRUE(Main->Board1->Animate) << c.Name;
    EXPECT_TRUE(Main->Board1->Recording) << c.Name;
    // Nothing is left beyond position 3, so redo stays there. One undo then takes back the four
    // records of the group together and ends at -1.
    Main->Board1->Redo();
    EXPECT_EQ(Main->Board1->HistoryPos, 3) << c.Name;
    Main->Board1->Undo();
    EXPECT_EQ(Main->Board1->HistoryPos, -1) << c.Name;
  }
}

// A redeal that turns the piles over and deals them again is one group holding the
// turnover and the moves that build on it: the file reopens whole, and undo takes it back.
TEST_F(SavedGamesTest, AGroupThatTurnsAPileOverAndDealsOnReopensWhole) {
  constexpr int Cruel = 111, Stock = 1;
  Deal(1, Cruel);
  Play({Stock, Settle, Stock, Settle});
  const std::string played = Table();
  const int pos = Main->Board1->HistoryPos;
  const fs::path file = Dir / "cruel.kdz";
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  Restart();
  Fake.Dialogs.Asked.clear();
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  // The text after << is evaluated only when the check fails, and then there is an entry to read.
  EXPECT_TRUE(Fake.Dialogs.Asked.empty()) << Fake.Dialogs.Asked[0].Text;
  EXPECT_EQ(Main->Board1->HistoryPos, pos);
  EXPECT_EQ(Table(), played);
  // Only the part from "piles" on is compared below, since undoing everything brings back the
  // cards but not the rest of what the table reports about the game.
  const auto piles = [this] {
    const std::string json = Table();
    return json.substr(json.find("\"piles\""));
  };
  Deal(1, Cruel);
  const std::string dealt = piles();
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  while (Main->Board1->HistoryPos >= 0) ASSERT_TRUE(Main->Board1->Undo());
  EXPECT_EQ(piles(), dealt);
}

TEST_F(SavedGamesTest, APositionBeyondTheRecordsStopsAtTheLastOne) {
  Deal(1);
  Play(FirstPlays);
  const std::string played = Table();
  TSavedGame g;
  g.Game = Klondike;
  g.GameNumber = 1;
  g.History = Main->Board1->History;
  g.MoveCount = Main->Board1->MoveCount;
  // The largest 32-bit value: adding 1 to it would overflow, so it has to be cut down to the last
  // record before it is used.
  g.Position = 0x7FFFFFFF;
  const fs::path file = Dir / "far.kdz";
  Write(file, Framework::EncodeSavedGame(g));
  ASSERT_TRUE(Main->OpenGameFromFile(file));
  EXPECT_EQ(Main->Board1->HistoryPos, static_cast<int>(g.History.size()) - 1);
  EXPECT_EQ(Table(), played);
}

// ---- menus and dialogs ----------------------------------------------------------------

TEST_F(SavedGamesTest, MenuStatesFollowSavingAndOpening) {
  EXPECT_FALSE(Enabled("SaveAs1"));
  EXPECT_FALSE(Enabled("Save1"));
  Fake.Clock.Utc = 46377.25;
  Main->Game = Klondike;
  Main->ApplyGameSettings();
  Main->Deal_MIClick();  // a new random number
  EXPECT_FALSE(Enabled("Save1"));
  Play({StockId});
  EXPECT_TRUE(Enabled("SaveAs1")) << "the first move";
  EXPECT_FALSE(Enabled("Save1"));

  const fs::path file = Dir / "mine.kdz";
  // The third party to a save is the function passed in, which stands for the file dialog: it gets
  // the proposed folder, name and filter and returns the chosen path, or nothing for cancel.
  Main->SaveAs1Click(false, [&](const TMain_F::TFileRequest&) { return file.string(); });
  EXPECT_TRUE(Enabled("Save1")) << "a save";
  EXPECT_EQ(Main->SavedGameFile, file.string());

  Main->Deal_MIClick();
  EXPECT_FALSE(Enabled("Save1")) << "a deal with a new random number";
  Main->MenuRefresh();
  EXPECT_FALSE(Enabled("SaveAs1")) << "the menu opened while no game is in progress";

  ASSERT_TRUE(Main->OpenGameFromFile(file));
  EXPECT_TRUE(Enabled("SaveAs1"));
  EXPECT_TRUE(Enabled("Save1"));
  Main->MenuRefresh();
  EXPECT_TRUE(Enabled("SaveAs1")) << "an opened game is in progress";

  // The same content under the automatic save's name: the name alone decides that Save1 is
  // disabled.
  fs::copy_file(file, Dir / "AutoSaved.KDZ");
  ASSERT_TRUE(Main->OpenGameFromFile(Dir / "AutoSaved.KDZ"));
  EXPECT_TRUE(Enabled("SaveAs1"));
  EXPECT_FALSE(Enabled("Save1")) << "the automatic save is not saved over by hand";
}

TEST_F(SavedGamesTest, SaveAsProposesTheNameInTheGamesFolderAndCancelWritesNothing) {
  Deal(4711);
  Play({StockId});
  std::vector<TMain_F::TFileRequest> asked;
  Main->SaveAs1Click(false, [&](const TMain_F::TFileRequest& r) {
    asked.push_back(r);
    return std::nullopt;
  });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Folder, Dir / "Games");
  // The folder is made before the question is asked, so it exists even after a cancel, but empty.
  EXPECT_TRUE(fs::is_directory(Dir / "Games"));
  EXPECT_EQ(asked[0].FileName, "Klondike_4711.kdz");
  EXPECT_EQ(asked[0].Filter, "Kardenza game (*.kdz)|*.kdz");
  EXPECT_TRUE(fs::is_empty(Dir / "Games"));
  EXPECT_TRUE(Main->SavedGameFile.empty());
  EXPECT_FALSE(Enabled("Save1"));

  // An existing file of the chosen name is replaced without asking.
  const fs::path file = Dir / "Games" / "Klondike_4711.kdz";
  // Three bytes cannot be decoded as a saved game, so a successful decoding afterwards proves that
  // the file was replaced.
  Write(file, {1, 2, 3});
  Main->SaveAs1Click(false, [&](const TMain_F::TFileRequest& r) { return (r.Folder / r.FileName).string(); });
  TSavedGame g;
  EXPECT_EQ(Framework::DecodeSavedGame(Bytes(file), g), TSavedGameError::None);
  EXPECT_TRUE(Fake.Dialogs.Asked.empty());
}

TEST_F(SavedGamesTest, SaveWritesTheGamesOwnFileWithoutAsking) {
  Deal(4711);
  Play({StockId});
  const fs::path file = Dir / "elsewhere.kdz";
  Main->SaveAs1Click(false, [&](const TMain_F::TFileRequest&) { return file.string(); });
  Play({StockId});
  // With true the game's own file is used and the function must not be called; it reports a
  // failure if it is.
  Main->SaveAs1Click(true, [](const TMain_F::TFileRequest&) -> std::optional<std::string> {
    ADD_FAILURE() << "Save asked";
    return std::nullopt;
  });
  TSavedGame g;
  ASSERT_EQ(Framework::DecodeSavedGame(Bytes(file), g), TSavedGameError::None);
  EXPECT_EQ(g.Position, Main->Board1->HistoryPos);
  EXPECT_FALSE(fs::exists(Dir / "Games" / "Klondike_4711.kdz"));

  // A restart keeps "Sa&ve Game" but forgets the file: the game then goes to the Games
  // folder under its proposed name, never to the process's current folder.
  Main->Replay1Click();
  Play({StockId});
  ASSERT_TRUE(Enabled("Save1"));
  Main->SaveAs1Click(true);
  EXPECT_TRUE(fs::exists(Dir / "Games" / "Klondike_4711.kdz"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "Klondike_4711.kdz"));
}

TEST_F(SavedGamesTest, OpenDialogStartsAtTheGamesFileOrTheGamesFolder) {
  Deal(4711);
  Play({StockId});
  const fs::path file = Dir / "mine" / "a.kdz";
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  std::vector<TMain_F::TFileRequest> asked;
  const auto cancel = [&](const TMain_F::TFileRequest& r) -> std::optional<std::string> {
    asked.push_back(r);
    return std::nullopt;
  };
  // SaveGameToFile did not make a.kdz the game's own file, so the first request starts in the
  // Games folder without a name. Setting SavedGameFile by hand then gives the second request that
  // file and its folder, and the automatic save's name leads back to the Games folder.
  Main->OpenGame1Click(cancel);
  Main->SavedGameFile = file.string();
  Main->OpenGame1Click(cancel);
  Main->SavedGameFile = (Dir / "AutoSaved.KDZ").string();
  Main->OpenGame1Click(cancel);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].Folder, Dir / "Games");
  EXPECT_EQ(asked[0].FileName, "");
  EXPECT_EQ(asked[1].FileName, file.string());
  EXPECT_EQ(asked[1].Folder, file.parent_path());
  EXPECT_EQ(asked[2].Folder, Dir / "Games");
  EXPECT_EQ(asked[2].FileName, "");
  EXPECT_EQ(asked[0].Filter, "Kardenza game (*.kdz)|*.kdz");
  EXPECT_EQ(Main->GameNumber, 4711) << "a cancelled dialog opens nothing";

  Main->OpenGame1Click([&](const TMain_F::TFileRequest&) { return file.string(); });
  EXPECT_EQ(Main->SavedGameFile, file.string());
  EXPECT_EQ(Main->Board1->GameStarted(), 1);
}

// ---- start and exit ------------------------------------------------------------------------

TEST_F(SavedGamesTest, AGameInProgressAtExitIsSavedAndReopenedAtTheNextStart) {
  Main->SaveOnExit = true;
  Deal(1);
  Fake.Clock.Time = 100.0;
  Play(FirstPlays);
  const std::string played = Table();
  // Ninety seconds of play before closing. The clock then jumps to 300, and the reopened game must
  // still show 0:01:30.
  Fake.Clock.Time = 100.0 + 90 / 86400.0;
  Restart();
  EXPECT_TRUE(fs::exists(Dir / "AutoSaved.KDZ"));
  EXPECT_EQ(Main->Players.ActiveBlock().Records[Klondike].Lost, 1) << "closing counts the game as lost";
  // Starting alone leaves the table empty; the automatic save is opened by FormShow.
  EXPECT_TRUE(Main->Decks().empty());

  Fake.Clock.Time = 300.0;
  EXPECT_TRUE(Main->FormShow());
  EXPECT_EQ(Table(), played);
  EXPECT_EQ(Main->ClockText(), "0:01:30  ");
  EXPECT_EQ(Main->SavedGameFile, (Dir / "AutoSaved.KDZ").string());
  EXPECT_TRUE(Enabled("SaveAs1"));
  EXPECT_FALSE(Enabled("Save1"));

  // Finishing it counts again.
  Play({StockId});
  Restart();
  EXPECT_EQ(Main->Players.ActiveBlock().Records[Klondike].Lost, 2);
}

TEST_F(SavedGamesTest, ExitWithNothingToSaveDeletesAnOldAutomaticSave) {
  Main->SaveOnExit = true;
  TSavedGame old;
  old.Game = Klondike;
  // A readable save, so it is deleted without a copy being kept. The next test gives an unreadable
  // one in the same place.
  Write(Dir / "AutoSaved.KDZ", Framework::EncodeSavedGame(old));
  Deal(1);  // dealt, never played
  Restart();
  EXPECT_FALSE(fs::exists(Dir / "AutoSaved.KDZ"));
  EXPECT_TRUE(Fakes::KeptFiles(Dir / "AutoSaved.KDZ").empty());
  EXPECT_FALSE(Main->FormShow());
  EXPECT_TRUE(Main->Decks().empty());
}

// An automatic save that cannot be read is never deleted nor written over: it is kept
// aside, and the player told where.
TEST_F(SavedGamesTest, AnUnreadableAutomaticSaveIsKeptAsideAtStartAndAtExit) {
  const fs::path autoSave = Dir / "AutoSaved.KDZ";
  const std::vector<std::uint8_t> garbage = {1, 2, 3};
  struct TCase {
    const char* Name;
    bool AtStart;      // found by the start-up load, else only at exit
    bool GameAtExit;   // a game in progress when closing
  };
  for (const TCase c : {TCase{"AtStart", true, false}, TCase{"AtExitWithNothingToSave", false, false},
                        TCase{"AtExitUnderANewSave", false, true}}) {
    // Copies from the case before are removed first, so that exactly one kept file can be expected
    // each time.
    for (const auto& k : Fakes::KeptFiles(autoSave)) fs::remove(k);
    Write(autoSave, garbage);
    Main->SaveOnExit = true;
    Fake.Dialogs.Asked.clear();
    if (c.AtStart) {
      EXPECT_FALSE(Main->FormShow()) << c.Name;
      EXPECT_TRUE(Main->Decks().empty()) << c.Name;
    } else {
      Deal(1);
      if (c.GameAtExit) Play({StockId});
      Main->FormClose();
    }
    const auto kept = Fakes::KeptFiles(autoSave);
    ASSERT_EQ(kept.size(), 1u) << c.Name;
    EXPECT_EQ(Bytes(kept[0]), garbage) << c.Name;
    // The unreadable file has left its place in all three cases; the name exists again only when
    // closing with a game in progress wrote a new save there.
    EXPECT_EQ(fs::exists(autoSave), c.GameAtExit) << c.Name;
    if (c.GameAtExit) {
      TSavedGame saved;
      EXPECT_EQ(Framework::DecodeSavedGame(Bytes(autoSave), saved), Framework::TSavedGameError::None);
    }
    ASSERT_FALSE(Fake.Dialogs.Asked.empty()) << c.Name;
    EXPECT_NE(Fake.Dialogs.Asked[0].Text.find(kept[0].string()), std::string::npos) << Fake.Dialogs.Asked[0].Text;
    // FormClose has already run in the exit cases, and calling it again would handle the automatic
    // save a second time, so the old run is simply dropped.
    Main.reset();
    Main = Start();
  }
}

TEST_F(SavedGamesTest, WithoutSavingAtExitTheAutomaticSaveIsNeitherWrittenNorOpened) {
  Main->SaveOnExit = false;
  Deal(1);
  Play({StockId});
  Restart();
  EXPECT_FALSE(fs::exists(Dir / "AutoSaved.KDZ"));

  TSavedGame g;
  g.Game = Klondike;
  Write(Dir / "AutoSaved.KDZ", Framework::EncodeSavedGame(g));
  Main->SaveOnExit = false;
  EXPECT_FALSE(Main->FormShow());
  EXPECT_TRUE(Main->Decks().empty());
  // No game is in progress at this exit. With the option on that would delete the file, as
  // ExitWithNothingToSaveDeletesAnOldAutomaticSave shows; with it off the file stays.
  Restart();
  EXPECT_TRUE(fs::exists(Dir / "AutoSaved.KDZ")) << "no game, but the option is off";
}

TEST_F(SavedGamesTest, TheCommandLineFileComesFirstAndIsOpenedOnce) {
  // Two files with different numbers are prepared, 4711 for the command line and 1 for the
  // automatic save, so the number on the table tells which of them FormShow opened.
  Deal(4711);
  Play({StockId});
  const fs::path file = Dir / "cmd.kdz";
  ASSERT_TRUE(Main->SaveGameToFile(file, false));
  Main->SaveOnExit = true;
  Deal(1);
  Play({StockId});
  Restart();  // AutoSaved.KDZ holds game number 1
  ASSERT_TRUE(fs::exists(Dir / "AutoSaved.KDZ"));

  Main->CmdLineFile = file.string();
  EXPECT_TRUE(Main->FormShow());
  EXPECT_EQ(Main->GameNumber, 4711);
  EXPECT_TRUE(Main->CmdLineFile.empty());
  EXPECT_TRUE(Enabled("Save1"));

  // A command-line file that does not exist is passed over silently.
  Restart();
  Main->CmdLineFile = (Dir / "gone.kdz").string();
  // Nothing is opened, and the path is cleared all the same, so a later FormShow does not try it
  // again.
  EXPECT_FALSE(Main->FormShow());
  EXPECT_TRUE(Main->CmdLineFile.empty());
  EXPECT_TRUE(Fake.Dialogs.Asked.empty());
}

}  // namespace
