/*
 * Drives the statistics window and the clear statistics dialog through their public widgets, with
 * a fake platform and an in-memory settings store in place of real ones. Tests write counts
 * straight into the player records, open a window on the same main form, and read the texts back
 * through the grid's model. Modal windows are handled from a zero timer queued before exec(),
 * since exec() blocks until something closes the window. Callbacks such as OnLog, OnClear and Ask
 * stand in for further dialogs, so a test decides what they answer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "support/FakePlatform.h"
#include "ui/ClearStatisticsDialog.h"
#include "ui/QtTestApp.h"
#include "ui/StatisticsWindow.h"

namespace Ui {
namespace {

class StatisticsWindowTest : public testing::Test {
 protected:
  // Widgets need a QApplication, so it is brought up once, before the first fixture object is
  // built.
  static void SetUpTestSuite() { UiTest::App(); }

  // The order of these members matters: Main is initialized from Fake, Store and Dir, so they have
  // to come first. Form comes last because it is built on Main and has to go before it.
  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;
  // The process id and the test's name make the directory differ between tests and between test
  // programs running at the same time.
  std::filesystem::path Dir = std::filesystem::temp_directory_path() /
                              ("kardenza-statform-" + std::to_string(::getpid()) + "-" +
                               testing::UnitTest::GetInstance()->current_test_info()->name());
  Framework::TMain_F Main{Fake.Get(), Store, Framework::TDataFiles{Dir}};
  std::optional<TStatForm> Form;

  void SetUp() override {
    Main.FormCreate();
    // 108 is Klondike in the grid. The tests count on it as the current game: it gives the bold
    // row, the first selection and the clear dialog's preselected entry.
    Main.Game = 108;
  }
  void TearDown() override {
    // The window goes first, while Main and the directory it may still use exist. remove_all
    // accepts a directory that was never made.
    Form.reset();
    std::filesystem::remove_all(Dir);
  }
  // Returns the live record, so assigning to it changes what the next window reads. Player -1 is
  // the default player, and the first player added after it is 1.
  Records::TStatRecord& Rec(int game, int player = -1) {
    return Main.Players.Block(player).Records[static_cast<std::size_t>(game)];
  }
  // Builds a fresh window and destroys the one before it, together with its callbacks. Records and
  // settings a test wants to see at opening must be set before this call.
  void Open() { Form.emplace(Main); }
  // A cell without data also reads as an empty string, so tests that expect "" check Rows() as
  // well.
  QString Cell(int row, int column) const {
    return Form->Statistics_SG->model()->index(row, column).data().toString();
  }
  int Rows() const { return Form->Statistics_SG->model()->rowCount(); }
  // Runs the window modally; `inside` runs once it is on screen.
  int Run(std::function<void()> inside) {
    // The timer can fire only when exec() below starts its event loop. The grid as context object
    // drops the call if the window is destroyed first.
    QTimer::singleShot(0, Form->Statistics_SG, [this, inside] {
      inside();
      // Keeps exec() from blocking forever when `inside` leaves the window open. If `inside`
      // closed it, the result it gave stands.
      if (Form->isVisible()) Form->reject();
    });
    return Form->exec();
  }
};

TEST_F(StatisticsWindowTest, CarriesTheNamesCaptionsAndSizesOfItsParts) {
  Open();
  EXPECT_EQ(Form->objectName(), "StatForm");
  EXPECT_EQ(Form->windowTitle(), "Statistics");
  EXPECT_TRUE(Form->windowFlags() & Qt::Tool);
  for (const char* name : {"Player_CB", "TabControl1", "Label1", "HeaderControl1", "Statistics_SG", "Button1",
                           "Button3", "LogBtn", "btnHistory", "Button2", "Button4", "Bevel1", "Bevel2"})
    EXPECT_NE(Form->findChild<QObject*>(name), nullptr) << name;
  // Asserted rather than expected, because the lines below index both tabs.
  ASSERT_EQ(Form->TabControl1->count(), 2);
  EXPECT_EQ(Form->TabControl1->tabText(0), "All records");
  EXPECT_EQ(Form->TabControl1->tabText(1), "Filled records");
  EXPECT_EQ(Form->Label1->text(), "Click appropriate column header button to sort");
  QStringList titles;
  for (int c = 0; c < 8; ++c) titles << Form->Statistics_SG->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titles, (QStringList{"Game", "Total", "Won", "Lost", "W/L Ratio", "Score", "Average", "Best Time"}));
  EXPECT_EQ(Form->Button1->text(), "&OK");
  EXPECT_TRUE(Form->Button1->isDefault());
  EXPECT_EQ(Form->Button3->text(), "&Hi-Scores...");
  EXPECT_EQ(Form->LogBtn->text(), "&Log...");
  EXPECT_EQ(Form->btnHistory->text(), "Score &History...");
  EXPECT_EQ(Form->Button2->text(), "&Clear...");
  EXPECT_EQ(Form->Button4->text(), "Publish to Web");
  EXPECT_FALSE(Form->Button4->isEnabled()) << "nothing to publish yet";

  // The window is the tabs plus the buttons' column; the buttons share one left edge.
  const int tabs = Form->TabControl1->width();
  const int button = Form->Button1->width();
  EXPECT_EQ(Form->width(), tabs + button + 24);
  // Together with the width above, this puts the buttons at tabs + 14: 14 pixels after the tabs,
  // 10 before the right edge.
  EXPECT_EQ(Form->Button1->x(), Form->width() - button - 10);
  for (QWidget* w : std::initializer_list<QWidget*>{Form->Button3, Form->LogBtn, Form->btnHistory, Form->Button2,
                                                    Form->Button4, Form->Player_CB, Form->Bevel1, Form->Bevel2})
    EXPECT_EQ(w->x(), Form->Button1->x()) << w->objectName().toStdString();
  // The two tabs leave about 40 pixels of the control's width free: at 600 each tab is 280 wide.
  EXPECT_EQ(Form->TabControl1->tabRect(0).width(), tabs / 2 - 20);
  int sections = 0;
  for (int c = 0; c < 8; ++c) sections += Form->HeaderControl1->sectionSize(c);
  EXPECT_GE(Form->Panel1->width(), sections + 20);
  EXPECT_EQ(tabs, Form->Panel1->width() + 8);
  const QFontMetrics fm = Form->Statistics_SG->fontMetrics();
  // The first column is measured against a fixed long text, so it has a minimum width that does
  // not depend on the rows shown.
  EXPECT_GE(Form->HeaderControl1->sectionSize(0), fm.horizontalAdvance("Napoleon Leaves MoscowL") + 19);
  // Every section takes its longest text whole.
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < 8; ++c)
      EXPECT_LE(fm.horizontalAdvance(Cell(r, c)) + 2, Form->HeaderControl1->sectionSize(c)) << r << "," << c;
}

TEST_F(StatisticsWindowTest, TheGridShowsTheRulesTextsAndSortsOnHeaderClicks) {
  // Worked figures: 2 wins of 3 games give 66.7%, and 300 over 3 games gives $100.00. The next
  // record has 1 win of 4, so 25.0%. Neither has a best time, which shows as ##:##:##.
  Rec(108) = {.Lost = 1, .Won = 2, .TotalScore = 300};
  Rec(109) = {.Lost = 3, .Won = 1, .TotalScore = -40};
  // Opens the window on the filled tab, so just the two games above are listed.
  Main.Settings.StatState = 1;
  Open();
  EXPECT_EQ(Form->TabControl1->currentIndex(), 1);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(0, 0), "Klondike");
  EXPECT_EQ(Cell(0, 4), "66.7%");
  EXPECT_EQ(Cell(0, 5), "$300");
  EXPECT_EQ(Cell(0, 6), "$100.00");
  EXPECT_EQ(Cell(1, 5), "$-40");
  EXPECT_EQ(Cell(1, 7), "##:##:##");
  const QModelIndex bold = Form->Statistics_SG->model()->index(0, 3);
  EXPECT_TRUE(bold.data(Qt::FontRole).value<QFont>().bold()) << "the current game's row";
  // Other rows give no font at all, which leaves them to the view's default.
  EXPECT_FALSE(Form->Statistics_SG->model()->index(1, 3).data(Qt::FontRole).isValid());
  EXPECT_EQ(Form->Statistics_SG->currentIndex().row(), 0);
  EXPECT_TRUE(Form->Button4->isEnabled());

  // The signal is emitted directly, so no mouse position has to be worked out. The first click on
  // a column sorts upwards and a second one on the same column turns the order round.
  emit Form->HeaderControl1->sectionClicked(4);
  EXPECT_EQ(Cell(0, 4), "25.0%");
  EXPECT_EQ(Form->HeaderControl1->sortIndicatorSection(), 4);
  EXPECT_EQ(Form->HeaderControl1->sortIndicatorOrder(), Qt::AscendingOrder);
  EXPECT_EQ(Form->Statistics_SG->currentIndex().row(), 1) << "the selection stays on Klondike";
  emit Form->HeaderControl1->sectionClicked(4);
  EXPECT_EQ(Cell(0, 4), "66.7%");
  EXPECT_EQ(Form->HeaderControl1->sortIndicatorOrder(), Qt::DescendingOrder);

  // A click on a row selects its game for the next sorting.
  Form->Statistics_SG->selectRow(1);
  emit Form->HeaderControl1->sectionClicked(0);
  // After the downward sort, row 1 held the 25.0% game, Klondike II. Sorting by name may move it,
  // but the selection goes by game and not by row.
  EXPECT_EQ(Form->Logic().SelectedName(), "Klondike II");
}

TEST_F(StatisticsWindowTest, TabsPlayersAndTheTabKeptOnClosing) {
  Records::TPlayerListEditor editor(Main.Players, -1);
  editor.Add("Zoe");
  Rec(0, 1) = {.Lost = 0, .Won = 1};
  Open();
  // One row for each game, even though the default player has no results here.
  EXPECT_EQ(Rows(), 160);
  EXPECT_EQ(Form->Player_CB->count(), 2);
  EXPECT_EQ(Form->Player_CB->currentText(), "Default");
  // All records open on the current game's row, brought into view.
  const int row = Form->Logic().CurrentGameRow();
  EXPECT_EQ(Form->Statistics_SG->currentIndex().row(), row);
  // The current row is the last one in view. With 20 visible rows and row 50, the bar would stand
  // at 31 and rows 31 to 50 would show.
  EXPECT_EQ(Form->Statistics_SG->verticalScrollBar()->value(), row - TStatForm::VisibleRows + 1);

  Form->TabControl1->setCurrentIndex(1);
  // With nothing to list, the grid keeps one blank row instead of none.
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), "");
  Form->Player_CB->setCurrentIndex(1);
  // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so the test sends
  // it.
  emit Form->Player_CB->activated(1);
  EXPECT_EQ(Form->windowTitle(), "Statistics for player 'Zoe'");
  EXPECT_EQ(Cell(0, 0), "WindMill");
  EXPECT_TRUE(Form->Button4->isEnabled());
  EXPECT_EQ(Run([] {}), Framework::GameDlgCancel);
  // The tab in use is written back to the settings, where the next window takes it from.
  EXPECT_EQ(Main.Settings.StatState, 1);
}

TEST_F(StatisticsWindowTest, TheLogsReplayClosesTheWindowWithIt) {
  Open();
  std::string asked;
  Form->OnLog = [&](const std::string& player) {
    // Copied out, since the check comes after the window has closed.
    asked = player;
    return Framework::GameDlgReplay;
  };
  EXPECT_EQ(Run([this] { Form->LogBtn->click(); }), Framework::GameDlgReplay);
  EXPECT_EQ(asked, "Default");

  // A new window, so the first handler is gone. An answer other than a replay leaves it open, and
  // Run's reject then ends it with the cancel result.
  Open();
  Form->OnLog = [](const std::string&) { return static_cast<int>(QDialog::Accepted); };
  EXPECT_EQ(Run([this] {
              Form->LogBtn->click();
              EXPECT_TRUE(Form->isVisible());
            }),
            Framework::GameDlgCancel);
}

TEST_F(StatisticsWindowTest, ClearingFillsTheTableAgain) {
  Rec(108) = {.Lost = 1, .Won = 2};
  Main.Settings.StatState = 1;
  Open();
  ASSERT_EQ(Cell(0, 1), "3");
  int shown = 0;
  // Plays the clear dialog: it empties the record and answers mrOk, upon which the window has to
  // read the records again.
  Form->OnClear = [&] {
    ++shown;
    Rec(108).Clear();
    return static_cast<int>(Platform::mrOk);
  };
  Form->Button2->click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_FALSE(Form->Button4->isEnabled());
}

TEST_F(StatisticsWindowTest, ShowStatisticsCaptionsTheWindow) {
  QString caption;
  QTimer::singleShot(0, [&] {
    // ShowStatistics makes its own window, so the test can reach it only as the active modal
    // widget.
    auto* form = qobject_cast<TStatForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    caption = form->windowTitle();
    form->Button1->click();
  });
  // The OK button also ends with the cancel result: it just closes the window and asks for nothing
  // further.
  EXPECT_EQ(ShowStatistics(Main, nullptr, "Statistics for player 'Default'"), Framework::GameDlgCancel);
  EXPECT_EQ(caption, "Statistics for player 'Default'");
}

// --- The clear statistics dialog ----------------------------------------------------------

TEST_F(StatisticsWindowTest, TheClearDialogAsksAndStaysOpenOnNo) {
  Rec(108) = {.Lost = 1, .Won = 2};
  Rec(109) = {.Lost = 4, .Won = 0};
  TCStatF dialog(Main);
  EXPECT_EQ(dialog.objectName(), "CStatF");
  EXPECT_EQ(dialog.windowTitle(), "Clear statistics");
  for (const char* name : {"Player_CB", "GamesLB", "ClearMethod_RG", "cbClearLog", "Ok_Btn", "Cancel_Btn"})
    EXPECT_NE(dialog.findChild<QObject*>(name), nullptr) << name;
  EXPECT_EQ(dialog.ClearMethod_RG->title(), "Clear statistics");
  EXPECT_EQ(dialog.Selected_RB->text(), "for selected games");
  EXPECT_TRUE(dialog.Selected_RB->isChecked());
  EXPECT_EQ(dialog.All_RB->text(), "for all games");
  EXPECT_EQ(dialog.cbClearLog->text(), "Clear log records");
  EXPECT_FALSE(dialog.cbClearLog->isChecked());
  EXPECT_EQ(dialog.Ok_Btn->text(), "&OK");
  EXPECT_TRUE(dialog.Ok_Btn->isDefault());
  EXPECT_EQ(dialog.Cancel_Btn->text(), "&Cancel");
  ASSERT_EQ(dialog.GamesLB->count(), 160);
  ASSERT_EQ(dialog.GamesLB->selectedItems().size(), 1);
  // The list opens with the current game, 108, already selected.
  EXPECT_EQ(dialog.GamesLB->selectedItems()[0]->text(), "Klondike");

  std::vector<Records::TPlayerMessage> asked;
  int answer = Platform::mrNo;
  // Replaces the question box. `answer` is captured by reference, so changing it between two
  // clicks changes the reply.
  dialog.Ask = [&](const Records::TPlayerMessage& m) {
    asked.push_back(m);
    return answer;
  };
  // Found by its text, because the row in the list need not equal the game's number. Klondike
  // stays selected next to it.
  for (int r = 0; r < dialog.GamesLB->count(); ++r)
    if (dialog.GamesLB->item(r)->text() == "Klondike II") dialog.GamesLB->item(r)->setSelected(true);
  // Going to all games and back must not lose the two selected games; the question's text and both
  // cleared records below depend on that.
  dialog.All_RB->click();
  dialog.Selected_RB->click();
  QTimer::singleShot(0, &dialog, [&] {
    dialog.Ok_Btn->click();
    EXPECT_TRUE(dialog.isVisible()) << "No keeps it open";
    EXPECT_EQ(Rec(108).Won, 2);
    answer = Platform::mrYes;
    dialog.Ok_Btn->click();
  });
  EXPECT_EQ(dialog.exec(), Platform::mrOk);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].Text, "Are you sure you want to clear statistics for selected game(s) for player 'Default'?");
  EXPECT_EQ(asked[0].Caption, "Clear Statistics");
  EXPECT_TRUE(asked[0].DefaultNo);
  EXPECT_EQ(Rec(108).Total(), 0);
  EXPECT_EQ(Rec(109).Total(), 0);
}

TEST_F(StatisticsWindowTest, TheClearDialogsCancelClearsNothing) {
  Rec(108) = {.Lost = 1, .Won = 2};
  TCStatF dialog(Main);
  // All games is the widest choice, so a record that survives shows that Cancel really skips the
  // clearing.
  dialog.All_RB->click();
  QTimer::singleShot(0, &dialog, [&] { dialog.Cancel_Btn->click(); });
  EXPECT_EQ(dialog.exec(), Platform::mrCancel);
  EXPECT_EQ(Rec(108).Won, 2);
}

}  // namespace
}  // namespace Ui
