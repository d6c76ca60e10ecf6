/*
 * Checks the file dialogs for saving and opening a game, first as built and then in use.
 * MakeFileDialog is examined without being shown. The second test saves through one dialog, saves
 * again without one, deals anew and reopens the file; AnswerWith must be called before each
 * dialog, since the dialog blocks until answered.
 */
#include "ui/SaveDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>

#include "support/FakePlatform.h"
#include "ui/QtTestApp.h"

namespace Ui {
namespace {


TEST(SaveDialogs, TheDialogsShowTheFolderNameAndFilterTheCoreAsksFor) {
  UiTest::App();
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  const auto save = MakeFileDialog({folder, "Klondike_4711.kdz", "Kardenza game (*.kdz)|*.kdz"}, true, nullptr);
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  // Canonical paths are compared because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QDir(save->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
  EXPECT_EQ(save->nameFilters(), QStringList{"Kardenza game (*.kdz)"});
  EXPECT_TRUE(save->testOption(QFileDialog::DontConfirmOverwrite)) << "a saved game is replaced without asking";
  EXPECT_EQ(save->defaultSuffix(), "kdz");
  ASSERT_FALSE(save->selectedFiles().isEmpty());
  EXPECT_TRUE(save->selectedFiles().front().endsWith("/Klondike_4711.kdz"));

  const auto open = MakeFileDialog({folder, "", "Kardenza game (*.kdz)|*.kdz"}, false, nullptr);
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(open->nameFilters(), QStringList{"Kardenza game (*.kdz)"});
}

// The player confirms the dialog that is showing with this file.
void AnswerWith(const QString& file) {
  // The file name is captured by value, as the timer fires after AnswerWith has returned.
  QTimer::singleShot(0, [file] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(file);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

TEST(SaveDialogs, SaveAsThenOpenGoesThroughTheDialogs) {
  UiTest::App();
  QTemporaryDir dir;
  Fakes::TFakePlatform fake;
  fake.View.Surface = false;
  Platform::TMemorySettingsStore store;
  Framework::TMain_F main(fake.Get(), store, Framework::TDataFiles{dir.path().toStdString()});
  main.FormCreate();
  main.Game = 108;
  main.GameNumber = 4711;
  // Together with GameNumber this fixes the deal, so the reopened game can be recognised by its
  // number.
  main.UseStoredNumber = 1;
  main.Deal_MIClick();
  main.Stock->Click();
  QMainWindow window;

  const QString file = dir.path() + "/Games/Klondike_4711.kdz";
  AnswerWith(file);
  SaveAs1Dialog(main, &window);
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(main.SavedGameFile, file.toStdString());

  main.Stock->Click();
  Save1Command(main);  // no dialog: nothing answers one
  main.Deal_MIClick();
  AnswerWith(file);
  EXPECT_TRUE(OpenGame1Dialog(main, &window));
  EXPECT_EQ(main.GameNumber, 4711);
  // Klondike leaves 24 cards in the stock; two turns of three leave 18. A count of 21 would mean
  // that the second save was lost.
  EXPECT_EQ(main.Stock->CardsCount(), 18) << "both stock turns were saved";
}

}  // namespace
}  // namespace Ui
