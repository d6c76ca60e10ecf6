/*
 * Drives the player list dialog and its name prompt through their own widgets and handlers, with
 * no modal window to wait for. The UserForm fixture loads a player list, builds the dialog over it
 * and swaps the prompt and message box for lambdas that take scripted answers and record what they
 * were asked. A test calls Open first, queues its answers, triggers handlers, then compares rows
 * and recorded texts, and looks at the list after closing the dialog. The EditPlayerForm tests
 * build the prompt directly, press its buttons and read the outcome from result().
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "records/Players.h"
#include "ui/PlayerListDialog.h"
#include "ui/PlayerNameDialog.h"
#include "ui/QtTestApp.h"

namespace Ui {
namespace {

Appearance::TSettings WithPlayers(std::vector<std::string> names, int active) {
  Appearance::TSettings s;
  // The count has to be taken before the next line moves the vector away.
  s.Players = static_cast<int>(names.size());
  s.PlayerNames = std::move(names);
  s.Active_Player = active;
  return s;
}

std::vector<std::string> Rows(const QListWidget& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

// The dialog with its name prompt and message boxes scripted: each prompt takes the next
// answer (nothing = Cancel), each message box is recorded and answered from a queue.
class UserForm : public testing::Test {
 protected:
  // Runs once before the suite's first test, because Qt needs an application object before a
  // widget is constructed.
  static void SetUpTestSuite() { UiTest::App(); }

  // The names are loaded out of order and in mixed case, so an index in the list differs from the
  // row on screen: Cy is index 0 but is shown in row 2.
  void SetUp() override { List.Load(WithPlayers({"Cy", "bob", "Ann"}, 1), {}); }

  // selectedPlayer is an index in the loaded order, not a row. The scripts are installed before
  // the reference is returned, so no handler called by a test can reach a real modal box.
  TUser_Form& Open(int selectedPlayer) {
    Form.emplace(List, selectedPlayer);
    Form->SetPrompt([this](QWidget*, const QString& caption, const QString& label, const std::string& name) {
      Prompts.push_back({caption.toStdString(), label.toStdString(), name});
      // The answer is copied out before the pop. An explicit nullopt in the queue places a Cancel
      // between typed names.
      std::optional<std::string> answer = Typed.empty() ? std::nullopt : Typed.front();
      if (!Typed.empty()) Typed.pop_front();
      return answer;
    });
    Form->SetMessageBox([this](QWidget*, const Records::TPlayerMessage& m) {
      Messages.push_back(m);
      // With nothing queued the box answers Ok, which suits plain notices; a test of a Yes/No
      // question has to queue its answers.
      const int answer = Answers.empty() ? Platform::mrOk : Answers.front();
      if (!Answers.empty()) Answers.pop_front();
      return answer;
    });
    return *Form;
  }

  struct TPrompt {
    std::string Caption, Label, Name;
  };
  // Declared before Form, so it is destroyed after the dialog that works on it.
  Records::TPlayerList List;
  std::optional<TUser_Form> Form;
  std::deque<std::optional<std::string>> Typed;
  std::deque<int> Answers;
  std::vector<TPrompt> Prompts;
  std::vector<Records::TPlayerMessage> Messages;
};

TEST_F(UserForm, ShowsTheDesignedDialogWithTheNamesInAlphabeticalOrder) {
  TUser_Form& f = Open(0);  // Cy
  EXPECT_EQ(f.objectName(), "User_Form");
  EXPECT_EQ(f.windowTitle(), "Edit player list");
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::Tool));
  for (const char* name : {"ListBox1", "Add_Btn", "Edit_Btn", "Delete_Btn", "Button2"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.Add_Btn->text(), "Add...");
  EXPECT_EQ(f.Edit_Btn->text(), "Edit...");
  EXPECT_EQ(f.Delete_Btn->text(), "Delete");
  EXPECT_EQ(f.Button2->text(), "Close");
  EXPECT_TRUE(f.Button2->isDefault());
  EXPECT_GE(f.width(), 208);
  EXPECT_GE(f.height(), 143);
  // The order ignores case: comparing bytes would put "bob" after "Cy", since capitals sort before
  // small letters.
  EXPECT_EQ(Rows(*f.ListBox1), (std::vector<std::string>{"Ann", "bob", "Cy"}));
  EXPECT_EQ(f.ListBox1->currentRow(), 2);
  EXPECT_TRUE(f.ListBox1->item(2)->isSelected());
}

TEST_F(UserForm, AddsATrimmedNameSortedInAndSelected) {
  TUser_Form& f = Open(1);
  Typed = {"  Beth  "};
  f.Add_BtnClick();
  ASSERT_EQ(Prompts.size(), 1u);
  EXPECT_EQ(Prompts[0].Caption, "Add a player");
  EXPECT_EQ(Prompts[0].Label, "Enter player name");
  EXPECT_EQ(Prompts[0].Name, "");
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Rows(*f.ListBox1), (std::vector<std::string>{"Ann", "Beth", "bob", "Cy"}));
  EXPECT_EQ(f.ListBox1->currentRow(), 1);
  // The list is examined after the close: the added row was selected, so Beth becomes the active
  // player.
  f.Button2->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(List.ActiveName(), "Beth");
  EXPECT_EQ(List.PlayerCount(), 4);
}

TEST_F(UserForm, RefusesADuplicateWithTheMessageAndIgnoresCancelAndBlanks) {
  TUser_Form& f = Open(1);
  // One answer for each of the three Add calls: "BOB" collides with "bob" despite the case,
  // nullopt cancels, and the blanks trim to nothing. Just the first produces a message.
  Typed = {"BOB", std::nullopt, "   "};
  f.Add_BtnClick();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Text, "Player with this name already exists");
  EXPECT_EQ(Messages[0].Caption, "Information");
  EXPECT_EQ(Messages[0].Icon, Platform::TMsgIcon::Information);
  f.Add_BtnClick();
  f.Add_BtnClick();
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Rows(*f.ListBox1), (std::vector<std::string>{"Ann", "bob", "Cy"}));
}

TEST_F(UserForm, EditStartsFromTheSelectedNameAndRenames) {
  TUser_Form& f = Open(1);  // bob
  Typed = {"Bobby", "ANN"};
  f.Edit_BtnClick();
  ASSERT_EQ(Prompts.size(), 1u);
  EXPECT_EQ(Prompts[0].Caption, "Edit player");
  EXPECT_EQ(Prompts[0].Label, "Edit player name");
  EXPECT_EQ(Prompts[0].Name, "bob");
  EXPECT_EQ(Rows(*f.ListBox1), (std::vector<std::string>{"Ann", "Bobby", "Cy"}));
  EXPECT_EQ(f.ListBox1->currentRow(), 1);
  // The renamed row is still selected, so this second edit tries to turn Bobby into "ANN", which
  // collides with Ann and leaves the rows as they were.
  f.Edit_BtnClick();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Text, "Player with this name already exists");
  EXPECT_EQ(Rows(*f.ListBox1), (std::vector<std::string>{"Ann", "Bobby", "Cy"}));
}

TEST_F(UserForm, DeleteAsksWithNoAsDefaultAndOnlyYesDeletes) {
  TUser_Form& f = Open(0);  // Cy
  // The first question is answered No and must leave three rows; the second is answered Yes and
  // removes Cy.
  Answers = {Platform::mrNo, Platform::mrYes};
  f.Delete_BtnClick();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Text, "Are you sure you want to delete player 'Cy' ?");
  EXPECT_EQ(Messages[0].Caption, "Delete player");
  EXPECT_EQ(Messages[0].Buttons, Platform::TMsgButtons::YesNo);
  EXPECT_TRUE(Messages[0].DefaultNo);
  EXPECT_EQ(f.ListBox1->count(), 3);
  f.Delete_BtnClick();
  EXPECT_EQ(Rows(*f.ListBox1), (std::vector<std::string>{"Ann", "bob"}));
  // Deleting leaves no row selected, and without a selection Edit and Delete have no target, so
  // both are disabled.
  EXPECT_EQ(f.ListBox1->selectedItems().size(), 0);
  EXPECT_FALSE(f.Delete_Btn->isEnabled());
  EXPECT_FALSE(f.Edit_Btn->isEnabled());
  // Closing without a selection makes the first player active.
  f.reject();
  // Even reject() ends as Accepted, so closing this dialog does not undo the deletion. The names
  // also come back in display order, with Ann ahead of bob.
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(List.ActivePlayer(), 0);
  EXPECT_EQ(List.Names(), (std::vector<std::string>{"Ann", "bob"}));
}

TEST_F(UserForm, TheLastPlayerIsNotDeleted) {
  Records::TPlayerList one;
  // Replaces the three loaded names before Open; a default list has a single player, as the row
  // count below confirms.
  List = std::move(one);
  TUser_Form& f = Open(0);
  f.Delete_BtnClick();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Text, "You can not delete the last player");
  EXPECT_EQ(Messages[0].Caption, "Information");
  EXPECT_EQ(f.ListBox1->count(), 1);
}

TEST_F(UserForm, ClickingARowChoosesThePlayerThatBecomesActive) {
  TUser_Form& f = Open(1);
  f.ListBox1->setCurrentRow(2);
  // Selected() follows the displayed order: Cy gives 2 here although it was loaded at index 0.
  EXPECT_EQ(f.Editor().Selected(), 2);
  f.Button2->click();
  EXPECT_EQ(List.ActiveName(), "Cy");
}

// --- The name prompt -----------------------------------------------------------------

class EditPlayerForm : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }
};

TEST_F(EditPlayerForm, HasItsComponentsAndTheCallersTexts) {
  TEditPlayer_Form p;
  p.SetPrompt("Add a player", "Enter player name");
  p.SetName("Ann");
  EXPECT_EQ(p.objectName(), "EditPlayer_Form");
  EXPECT_EQ(p.windowTitle(), "Add a player");
  EXPECT_EQ(p.Label1->text(), "Enter player name");
  EXPECT_EQ(p.Edit1->text(), "Ann");
  EXPECT_EQ(p.Edit1->maxLength(), 20);
  EXPECT_EQ(p.Button1->text(), "OK");
  EXPECT_TRUE(p.Button1->isDefault());
  EXPECT_EQ(p.Button2->text(), "Cancel");
  for (const char* name : {"Label1", "Edit1", "Button1", "Button2"})
    EXPECT_NE(p.findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(EditPlayerForm, OkWithABlankNameClosesAsCancel) {
  struct TCase {
    const char* Typed;
    int Result;
  };
  for (const TCase& c : {TCase{"Bob", QDialog::Accepted}, TCase{"  Bob ", QDialog::Accepted},
                         TCase{"", QDialog::Rejected}, TCase{"    ", QDialog::Rejected}}) {
    // A new prompt for each case keeps the result of an earlier one from carrying over.
    TEditPlayer_Form p;
    p.Edit1->setText(c.Typed);
    p.Button1->click();
    EXPECT_EQ(p.result(), c.Result) << '"' << c.Typed << '"';
  }
  TEditPlayer_Form p;
  p.Edit1->setText("Bob");
  p.Button2->click();
  EXPECT_EQ(p.result(), QDialog::Rejected);
}

TEST_F(EditPlayerForm, TheEditBoxTakesNoMoreThanTwentyCharacters) {
  TEditPlayer_Form p;
  // The length limit also cuts text set by code, so 30 characters become 20.
  p.Edit1->setText(QString(30, QLatin1Char('x')));
  EXPECT_EQ(p.Name(), std::string(20, 'x'));
}

}  // namespace
}  // namespace Ui
