/*
 * Checks the dialog that reports the solver's answer, and the translation of its texts. Answers
 * are made up by Answer, so no search runs. The first test goes through a table of results; the
 * second writes a small language file, switches to it and back, and reads the texts in between.
 * Both share the program's one language object, which TearDown resets.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "QtTestApp.h"
#include "i18n/LangFile.h"
#include "ui/SolverPanel.h"
#include "ui/Translation.h"

namespace Ui {
namespace {

class SolverPanel : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }
  void TearDown() override {
    // The language object outlives each test, so a language left switched on would change the
    // texts the next test expects.
    Language.SetLanguage(I18n::NativeLanguage);
    Language.LangDirs.clear();
  }
  TKAppLanguage& Language = TKAppLanguage::Instance();
};

Solver::TSolution Answer(Solver::TResult result) {
  Solver::TSolution s;
  s.Result = result;
  // The dialog reports these six entries as 2 moves, so the count is neither the length of the
  // list nor the number of clicks.
  if (result == Solver::TResult::Won) s.Actions = {"settle", "click:3", "click:9", "settle", "dbl:4", "settle"};
  return s;
}

TEST_F(SolverPanel, TheDialogShowsOneAnswerAndShowMeOnlyAfterAWin) {
  const struct {
    Solver::TResult Result;
    bool CanShow;
    const char* Shown;
    bool ShowMeVisible, ShowMeEnabled;
  } cases[] = {
      {Solver::TResult::Won, true, "This game can be won from here (2 moves)", true, true},
      {Solver::TResult::Won, false, "This game can be won from here (2 moves)", true, false},  // the table moved on
      {Solver::TResult::Lost, true, "This game can no longer be won", false, true},
      {Solver::TResult::Unknown, true, "Could not decide within the time limit", false, true},
  };
  for (const auto& c : cases) {
    TSolverDlg dialog(Answer(c.Result), c.CanShow);
    dialog.show();
    std::vector<std::string> shown;
    // All visible answers are collected, so two shown at once fail just as none does.
    for (QLabel* l : {dialog.WonText, dialog.LostText, dialog.UnknownText})
      if (l->isVisible()) shown.push_back(l->text().toStdString());
    EXPECT_EQ(shown, std::vector<std::string>{c.Shown});
    EXPECT_TRUE(dialog.FaceDownLabel->isVisible());
    EXPECT_EQ(dialog.FaceDownLabel->text(), "The search sees the face-down cards, which you cannot.");
    EXPECT_EQ(dialog.ShowMe_Btn->isVisible(), c.ShowMeVisible) << c.Shown;
    EXPECT_EQ(dialog.ShowMe_Btn->isEnabled(), c.ShowMeEnabled) << c.Shown;
    // The focus is checked only when the window is active, which the platform may not grant.
    EXPECT_TRUE(dialog.Close_Btn->hasFocus() || !dialog.isActiveWindow());
  }
}

// The answer is translated before its number goes in; the status texts follow the language.
TEST_F(SolverPanel, TranslatedTextsKeepTheirNumbers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto compiled = I18n::CompileLangSource(
      "Language = Deutsch\n[SolverDlg]\nWonText.Caption = Von hier zu gewinnen (%1 Züge)\n"
      "[SolverStatus]\nWinnable.Caption = Gewinnbar\n");
  ASSERT_TRUE(std::holds_alternative<I18n::TKLangFile>(compiled));
  QFile f(dir.filePath("deutsch.lng"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const auto bytes = I18n::WriteLangFile(std::get<I18n::TKLangFile>(compiled));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  f.close();
  // The folder must be known before SetLanguage can find the file by its name.
  Language.LangDirs = {dir.path()};
  ASSERT_TRUE(Language.SetLanguage("deutsch"));

  TSolverDlg dialog(Answer(Solver::TResult::Won), true);
  dialog.show();
  EXPECT_EQ(dialog.WonText->text().toStdString(), "Von hier zu gewinnen (2 Züge)");
  TSolverStatus status;
  // Once registered, the status follows later language changes, as the switch back to Native
  // shows.
  Language.Register(&status);
  EXPECT_EQ(status.Text("Winnable"), "Gewinnbar");
  EXPECT_EQ(status.Text("Lost"), "Lost") << "what the file lacks keeps its own text";
  ASSERT_TRUE(Language.SetLanguage("Native"));
  EXPECT_EQ(status.Text("Winnable"), "Winnable");
}

}  // namespace
}  // namespace Ui
