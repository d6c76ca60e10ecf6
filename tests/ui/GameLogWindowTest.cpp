/*
 * Checks the game log window against a real log file in a folder of its own. A test first adds
 * records, then opens the window for one player, then works its header, grid, comment box and
 * buttons. Results are read from the grid, or from the file again when the point is what was
 * stored. Rows on screen are a player's share of the file in the chosen sort order, so row numbers
 * and file positions differ, and several tests depend on that difference. The modal dialogs are
 * answered from timers queued beforehand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "records/GameLog.h"
#include "support/FakePlatform.h"
#include "ui/CommentDialog.h"
#include "ui/GameLogWindow.h"
#include "ui/QtTestApp.h"

namespace Ui {
namespace {

namespace fs = std::filesystem;

// Members are built in the order written: Dir has to stay above Main and Files, which take their
// paths from it, and Fake and Store above Main, which is given both.
class GameLogWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }

  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;
  // Process id and test name together keep tests that run at the same time out of each other's
  // files.
  fs::path Dir = fs::temp_directory_path() / ("kardenza-logwin-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
  Framework::TMain_F Main{Fake.Get(), Store, Framework::TDataFiles{Dir}};
  Records::TLogFiles Files = Records::TLogFiles::In(Dir);
  // Empty until Open, so that a test can write its records before the window reads them.
  std::optional<TDLog> Log;
  struct TError {
    QString Text, Caption;
  };
  // Error messages the window wanted to show, in order, collected in place of message boxes.
  std::vector<TError> Errors;

  void SetUp() override {
    Main.FormCreate();
    fs::create_directories(Dir);
    Records::TPlayerListEditor editor(Main.Players, 0);
    editor.Add("Ann");
    editor.Add("Bob");  // Ann, Bob, Default
  }
  void TearDown() override {
    // The window goes before its folder, so it no longer exists when the log file is deleted.
    Log.reset();
    fs::remove_all(Dir);
  }

  void Add(const std::string& player, int game, std::int32_t number, std::int32_t score = 0) {
    Records::TLogRecord r;
    r.Player = player;
    r.Game = game;
    r.GameNumber = number;
    r.Score = score;
    // The start time grows with the game number: 300 gives 46000.3 and 1000 gives 46001. Sorting
    // by start time therefore gives the same order as sorting by number.
    r.Started = 46000 + number / 1000.0;
    ASSERT_TRUE(Records::AddLogRecord(Files, r));
  }
  void Open(const std::string& player) {
    // Builds a fresh window, replacing an earlier one. Its errors go to the list, because a real
    // message box would stop the test.
    Log.emplace(Main, player, nullptr,
                [this](QWidget*, const QString& text, const QString& caption) { Errors.push_back({text, caption}); });
    Log->show();
    // Lets the pending show and layout events run, so that the positions and widths read later are
    // final.
    QApplication::processEvents();
  }
  QString Cell(int row, int column) const { return Log->sgLog->model()->index(row, column).data().toString(); }
  QStringList Column(int column) const {
    QStringList out;
    for (int row = 0; row < Log->sgLog->model()->rowCount(); ++row) out << Cell(row, column);
    return out;
  }
  void ClickSection(int section) {
    // Header sections receive their mouse events through the viewport, so the click is sent there
    // and not to the header itself.
    QWidget* header = Log->HeaderControl1->viewport();
    const QPointF at(Log->HeaderControl1->sectionViewportPosition(section) + 4, header->height() / 2);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // A release reports no button as still held, which is how Qt describes a real one.
      QMouseEvent event(type, at, header->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(header, &event);
    }
  }
  void LeaveComment() {
    // Sent directly, so the test does not depend on the window system really moving the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Log->edComment, &out);
  }
  std::vector<Records::TLogRecord> FileRecords() const {
    // Reads the file anew each time, in file order and for all players. An unreadable file gives
    // an empty list.
    const auto c = Records::ReadLogFile(Files.Log);
    return c ? c->Records : std::vector<Records::TLogRecord>{};
  }
};

TEST_F(GameLogWindowTest, CarriesTheNamesAndTextsOfItsParts) {
  Open("Ann");
  EXPECT_EQ(Log->objectName(), "DLog");
  EXPECT_EQ(Log->windowTitle(), "Log");
  for (const char* name : {"Player_CB", "Label1", "HeaderControl1", "sgLog", "lbComment", "Image1", "edComment",
                           "bnReplay", "btnGraph", "Button1"})
    EXPECT_NE(Log->findChild<QObject*>(name), nullptr) << name;
  EXPECT_EQ(Log->Label1->text(), "Click appropriate column header button to sort");
  EXPECT_EQ(Log->lbComment->text(), "Comment for selected game:");
  EXPECT_EQ(Log->bnReplay->text(), "&Replay the game");
  EXPECT_EQ(Log->btnGraph->text(), "Score &History...");
  EXPECT_EQ(Log->Button1->text(), "&OK");
  EXPECT_TRUE(Log->Button1->isDefault());
  EXPECT_EQ(Log->edComment->maxLength(), 40);
  const QStringList titles = {"", "Game #", "Game", "Status", "Score", "Moves", "Started", "Time", "Player"};
  for (int c = 0; c < titles.size(); ++c)
    EXPECT_EQ(Log->sgLog->model()->headerData(c, Qt::Horizontal).toString(), titles[c]) << c;
  EXPECT_TRUE(Log->HeaderControl1->isSectionHidden(8));
  EXPECT_EQ(Log->HeaderControl1->sectionSize(0), TDLog::FirstColumnWidth + 1);
  // Every visible section is inside the grid: nothing scrolls sideways.
  EXPECT_LE(Log->HeaderControl1->length(), Log->sgLog->viewport()->width());
  // Ann, Bob and the Default player that the list keeps at its end.
  EXPECT_EQ(Log->Player_CB->count(), 3);
  EXPECT_EQ(Log->Player_CB->currentText(), "Ann");
  EXPECT_FALSE(Log->btnGraph->isEnabled()) << "no score history window given";
}

TEST_F(GameLogWindowTest, ListsThePlayersRecordsWithTheirTexts) {
  // Bob's record lies between Ann's two, so her list is right only if the window filters by player
  // and keeps the file order.
  Add("Ann", 108, 4711, -50);
  Add("Bob", 3, 5);
  Add("Ann", 3, 12, 0);
  Open("Ann");
  ASSERT_EQ(Log->sgLog->model()->rowCount(), 2);
  EXPECT_EQ(Column(1), (QStringList{"4711", "12"}));
  EXPECT_EQ(Column(2), (QStringList{"Klondike", "Canfield"}));
  EXPECT_EQ(Column(3), (QStringList{"Lost", "Lost"}));
  // The sign stands after the dollar sign, and a zero score is written out, not left blank.
  EXPECT_EQ(Column(4), (QStringList{"$-50", "$0"}));
  EXPECT_FALSE(Cell(0, 6).isEmpty());
  EXPECT_TRUE(Log->edComment->isEnabled());
  EXPECT_TRUE(Log->bnReplay->isEnabled());
}

TEST_F(GameLogWindowTest, AHeaderClickSortsAscendingThenDescending) {
  // Compared as text, 1000 would come before 20 and 7 would be last; the expected order holds only
  // for a comparison by value.
  for (const std::int32_t n : {300, 20, 1000, 7}) Add("Ann", 108, n);
  Open("Ann");
  ClickSection(1);
  EXPECT_EQ(Column(1), (QStringList{"7", "20", "300", "1000"}));
  EXPECT_TRUE(Log->HeaderControl1->isSortIndicatorShown());
  EXPECT_EQ(Log->HeaderControl1->sortIndicatorSection(), 1);
  EXPECT_EQ(Log->HeaderControl1->sortIndicatorOrder(), Qt::AscendingOrder);
  ClickSection(1);
  EXPECT_EQ(Column(1), (QStringList{"1000", "300", "20", "7"}));
  EXPECT_EQ(Log->HeaderControl1->sortIndicatorOrder(), Qt::DescendingOrder);
  // A different column starts ascending again, whatever the direction of the previous one.
  ClickSection(6);  // started follows the number here
  EXPECT_EQ(Column(1), (QStringList{"7", "20", "300", "1000"}));
}

TEST_F(GameLogWindowTest, ACommentTypedForTheSelectedRowReachesTheFileWhenTheBoxIsLeft) {
  Add("Bob", 108, 1);
  Add("Ann", 108, 2);
  Add("Bob", 108, 3);
  Add("Bob", 108, 4);
  Open("Bob");
  ClickSection(1);
  ClickSection(1);  // 4, 3, 1
  // Row 1 on screen is game number 3, which is record 2 in the file with Ann's record counted in.
  // A comment stored by screen row or by position in Bob's own list would land on another game.
  Log->sgLog->selectRow(1);
  EXPECT_EQ(Log->Logic().SelectedRow(), 1);
  Log->edComment->setText("photo finish");
  LeaveComment();
  const auto records = FileRecords();
  ASSERT_EQ(records.size(), 4u);
  // Checks the other three records too, so a comment written to the wrong place is noticed.
  for (const auto& r : records) EXPECT_EQ(r.Comment, r.GameNumber == 3 ? "photo finish" : "") << r.GameNumber;
  EXPECT_TRUE(Log->Logic().ShowsCommentPicture(1));
  EXPECT_EQ(Cell(1, 0), "") << "column 0 shows the picture, not the text";

  // Another row brings its own comment; coming back brings this one.
  Log->sgLog->selectRow(0);
  EXPECT_EQ(Log->edComment->text(), "");
  Log->sgLog->selectRow(1);
  EXPECT_EQ(Log->edComment->text(), "photo finish");
  // Closing with Enter, the focus still in the box, keeps what was typed too.
  Log->edComment->setText("by a nose");
  Log->accept();
  // Index 2 is the file position of game number 3, not its row on screen.
  EXPECT_EQ(FileRecords()[2].Comment, "by a nose");
}

TEST_F(GameLogWindowTest, ReplayHandsBackTheSelectedGameAndNumber) {
  Add("Ann", 3, 77);
  Add("Ann", 108, 4711);
  // Player 0 is Ann; the window is opened without a name and takes the active player.
  Main.Players.SetActivePlayer(0);
  int result = -1;
  QString caption;
  // Queued first, since ShowGameLog returns only after the window has closed. The check for null
  // ends just this lambda, not the test.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TDLog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    caption = dialog->windowTitle();
    // The second record is chosen on purpose: its game and number differ from those of the first
    // row.
    dialog->sgLog->selectRow(1);
    dialog->bnReplay->click();
  });
  result = ShowGameLog(Main, nullptr);
  EXPECT_EQ(result, Framework::GameDlgReplay);
  EXPECT_EQ(caption, "Log for player 'Ann'");
  EXPECT_EQ(Main.Game, 108);
  EXPECT_EQ(Main.GameNumber, 4711);
}

TEST_F(GameLogWindowTest, ClosingAnyWayIsOk) {
  Open("Ann");
  Log->reject();
  // Even a rejected window reports Accepted, so callers have no cancelled case to handle.
  EXPECT_EQ(Log->result(), QDialog::Accepted);
}

TEST_F(GameLogWindowTest, AnEmptyListOffersNoReplayAndNoComment) {
  // Bob's record keeps the log file itself from being empty; only Ann's share of it is.
  Add("Bob", 108, 1);
  Open("Ann");
  // With nothing to list the grid still keeps one blank row, so the row count alone does not tell
  // whether there are records.
  EXPECT_EQ(Log->sgLog->model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, 1), "");
  EXPECT_FALSE(Log->bnReplay->isEnabled());
  EXPECT_FALSE(Log->edComment->isEnabled());
}

TEST_F(GameLogWindowTest, ChoosingAnotherPlayerShowsTheirRecords) {
  Add("Ann", 108, 1);
  Add("Bob", 108, 2);
  Add("Bob", 108, 3);
  Open("Ann");
  Log->Player_CB->setCurrentIndex(1);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it itself.
  emit Log->Player_CB->activated(1);
  EXPECT_EQ(Log->windowTitle(), "Log for player 'Bob'");
  EXPECT_EQ(Log->Logic().SelectedPlayer(), "Bob");
  EXPECT_EQ(Column(1), (QStringList{"2", "3"}));
}

TEST_F(GameLogWindowTest, ACorruptedLogIsReportedKeptAsideAndEmptied) {
  Add("Ann", 108, 1);
  // Game 4000 is written without complaint but is not accepted on reading. One such record makes
  // the whole log count as corrupted, Ann's good one included.
  Add("Ann", 4000, 2);
  Open("Ann");
  ASSERT_EQ(Errors.size(), 1u);
  const std::string said = Errors[0].Text.toStdString();
  // A find from the end limited to position 0 asks whether the text starts with this sentence.
  EXPECT_EQ(said.rfind("Log file was corrupted. All log records were lost.\n", 0), 0u) << said;
  EXPECT_EQ(Errors[0].Caption, "Kardenza");
  // The log file stays in place with no content.
  EXPECT_EQ(fs::file_size(Files.Log), 0u);
  // The file that was there is not gone: the message says where it went.
  bool named = false;
  for (const auto& e : fs::directory_iterator(Files.Log.parent_path()))
    if (e.path().filename().string().rfind("kdzlog.dat.damaged-", 0) == 0) {
      named = said.find(e.path().string()) != std::string::npos;
      EXPECT_EQ(fs::file_size(e.path()), 2 * Records::LogRecordSize);
    }
  EXPECT_TRUE(named) << said;
  EXPECT_EQ(Log->sgLog->model()->rowCount(), 1);
  EXPECT_FALSE(Log->bnReplay->isEnabled());
}

TEST_F(GameLogWindowTest, TheCommentDialogStoresOkAndClearsOnCancel) {
  Add("Ann", 108, 1);
  ASSERT_TRUE(Records::SetLogComment(Files, 0, "old"));
  // Queues one answer for the next comment dialog. The text is captured by value, but seen is a
  // pointer, so its string must live until the dialog has been answered.
  const auto answer = [](bool ok, const QString& text, QString* seen) {
    QTimer::singleShot(0, [=] {
      auto* dialog = qobject_cast<TfmComment*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->objectName(), "fmComment");
      EXPECT_EQ(dialog->windowTitle(), "Comment this game");
      *seen = dialog->Edit1->text();
      dialog->Edit1->setText(text);
      (ok ? dialog->Button1 : dialog->Button2)->click();
    });
  };
  QString seen;
  answer(true, "new one", &seen);
  CommentLastGame(Files, nullptr);
  EXPECT_EQ(seen, "old");
  EXPECT_EQ(FileRecords()[0].Comment, "new one");
  // Cancel does not mean unchanged here: the typed text is dropped, and the stored "new one" is
  // erased as well.
  answer(false, "ignored", &seen);
  CommentLastGame(Files, nullptr);
  EXPECT_EQ(seen, "new one");
  EXPECT_EQ(FileRecords()[0].Comment, "");
}

}  // namespace
}  // namespace Ui
