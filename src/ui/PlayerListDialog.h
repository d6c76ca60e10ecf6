#pragma once
// "Edit player list": the player names in alphabetical order with Add, Edit and Delete.
// Every rule is the records layer's (TPlayerListEditor); this face shows its rows, asks
// for names and shows its messages. Closing, however it happens, makes the selected
// player active.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "records/Players.h"

class QListWidget;
class QPushButton;

namespace Ui {

class TUser_Form : public QDialog {
  Q_OBJECT

 public:
  // The name prompt: the text typed when OK, nothing on Cancel.
  using TPromptFn = std::function<std::optional<std::string>(QWidget* parent, const QString& caption,
                                                             const QString& label, const std::string& name)>;
  // A message box; returns the Platform::TModalResult of the button pressed.
  using TMessageFn = std::function<int(QWidget* parent, const Records::TPlayerMessage& message)>;

  // Opens on the main window's list with the row of `selectedPlayer` (the Select
  // Solitaire drop-down's player) selected. The list is edited in place.
  TUser_Form(Records::TPlayerList& players, int selectedPlayer, QWidget* parent = nullptr);

  // Tests and the headless driver replace the modal parts.
  void SetPrompt(TPromptFn prompt) { Prompt = std::move(prompt); }
  void SetMessageBox(TMessageFn messageBox) { Message = std::move(messageBox); }
  // The message as a QMessageBox (a question defaults to No when it says so).
  static int ShowMessage(QWidget* parent, const Records::TPlayerMessage& message);

  const Records::TPlayerListEditor& Editor() const { return Edit; }

  QListWidget* ListBox1 = nullptr;
  QPushButton* Add_Btn = nullptr;
  QPushButton* Edit_Btn = nullptr;
  QPushButton* Delete_Btn = nullptr;
  QPushButton* Button2 = nullptr;  // "Close"

 public slots:
  void Add_BtnClick();
  void Edit_BtnClick();
  void Delete_BtnClick();
  // Escape and the title bar's close box close as "Close" does, with OK.
  void reject() override;

 protected:
  void done(int result) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Refill();
  void RowChosen();
  void Tell(const std::optional<Records::TPlayerMessage>& message);

  Records::TPlayerListEditor Edit;
  TPromptFn Prompt;
  TMessageFn Message;
  bool Closed = false;
};

}  // namespace Ui
