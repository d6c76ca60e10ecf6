/*
 * Shows the rows of a TPlayerListEditor and hands each action to it; the editor's selection, not
 * the widget's, decides which player a button acts on. A row picked by the user travels through
 * RowChosen to the editor, and a changed list travels back through Refill. Names are asked for
 * through Prompt and messages shown through Message, both replaceable. The Close button, Escape
 * and the close box all meet in done(), which closes the editor once.
 */
#include "ui/PlayerListDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/PlayerNameDialog.h"
#include "ui/QtPlatform.h"
#include "ui/Translation.h"

namespace Ui {

namespace {

constexpr int ClientWidth = 208;
constexpr int ClientHeight = 143;

}  // namespace

TUser_Form::TUser_Form(Records::TPlayerList& players, int selectedPlayer, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      Edit(players, selectedPlayer),
      Prompt(&AskPlayerName),
      Message(&TUser_Form::ShowMessage) {
  setObjectName(QStringLiteral("User_Form"));
  setWindowTitle(QStringLiteral("Edit player list"));

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setUniformItemSizes(true);

  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  Add_Btn = button("Add_Btn", "Add...");
  Edit_Btn = button("Edit_Btn", "Edit...");
  Delete_Btn = button("Delete_Btn", "Delete");
  Button2 = button("Button2", "Close");
  Button2->setDefault(true);

  connect(Add_Btn, &QPushButton::clicked, this, &TUser_Form::Add_BtnClick);
  connect(Edit_Btn, &QPushButton::clicked, this, &TUser_Form::Edit_BtnClick);
  connect(Delete_Btn, &QPushButton::clicked, this, &TUser_Form::Delete_BtnClick);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TUser_Form::RowChosen);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  buttons->addWidget(Add_Btn);
  buttons->addWidget(Edit_Btn);
  buttons->addWidget(Delete_Btn);
  buttons->addStretch(1);
  buttons->addWidget(Button2);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addWidget(ListBox1, 1);
  layout->addLayout(buttons);

  // The designed size, unless the font needs more; tool windows don't resize.
  ListBox1->setMinimumSize(ListBox1->fontMetrics().averageCharWidth() * 14, 0);
  const QSize least = layout->minimumSize();
  // Each side is settled alone: a layout that needs 230 by 120 gives a dialog of 230 by 143.
  setFixedSize(std::max(ClientWidth, least.width()), std::max(ClientHeight, least.height()));

  Refill();
}

void TUser_Form::Refill() {
  // Without the blocker, clearing the list would fire RowChosen with nothing selected, and the
  // editor would lose the row that is restored below.
  const QSignalBlocker blocker(ListBox1);
  ListBox1->clear();
  for (const std::string& name : Edit.RowNames()) ListBox1->addItem(QString::fromStdString(name));
  if (Edit.Selected() >= 0) {
    ListBox1->setCurrentRow(Edit.Selected());
    ListBox1->scrollToItem(ListBox1->item(Edit.Selected()));
  } else {
    // Current row and selection are separate states in the widget, so both are reset.
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
  }
  // RowChosen does not run while signals are blocked, so the buttons are set here as well.
  const bool chosen = Edit.Selected() >= 0;
  Edit_Btn->setEnabled(chosen);
  Delete_Btn->setEnabled(chosen);
}

void TUser_Form::RowChosen() {
  const auto selected = ListBox1->selectedItems();
  // Reads the selection and not the current row, since a row can be current without being
  // selected; -1 tells the editor that no player is chosen.
  Edit.Select(selected.isEmpty() ? -1 : ListBox1->row(selected.front()));
  const bool chosen = Edit.Selected() >= 0;
  Edit_Btn->setEnabled(chosen);
  Delete_Btn->setEnabled(chosen);
}

void TUser_Form::Tell(const std::optional<Records::TPlayerMessage>& message) {
  // With an empty Message callback the text is dropped silently.
  if (message && Message) Message(this, *message);
}

void TUser_Form::Add_BtnClick() {
  const auto typed = Prompt(this, Tr("Add a player"), Tr("Enter player name"), {});
  if (!typed) return;
  const auto outcome = Edit.Add(*typed);
  // Message and Changed are looked at separately: an outcome may show a text, redraw the rows, do
  // both or do neither.
  Tell(outcome.Message);
  if (outcome.Changed) Refill();
}

void TUser_Form::Edit_BtnClick() {
  // The button is disabled without a row, but this slot is public and can be called directly, and
  // RowName needs a real row.
  if (Edit.Selected() < 0) return;
  const auto typed = Prompt(this, Tr("Edit player"), Tr("Edit player name"),
                            Edit.RowName(Edit.Selected()));
  if (!typed) return;
  // Takes no row number: the editor renames its own selected row, which must not change between
  // the prompt and this call.
  const auto outcome = Edit.Rename(*typed);
  Tell(outcome.Message);
  if (outcome.Changed) Refill();
}

void TUser_Form::Delete_BtnClick() {
  // A refusal is shown and ends the action before any question is asked.
  if (const auto refusal = Edit.DeleteRefusal()) return Tell(refusal);
  const auto question = Edit.DeleteQuestion();
  // Without a question or a way to ask it, nothing is deleted.
  if (!question || !Message) return;
  // Every result but mrYes keeps the player.
  if (Message(this, *question) != Platform::mrYes) return;
  Edit.Delete();
  Refill();
}

void TUser_Form::reject() { accept(); }

void TUser_Form::done(int result) {
  // done() can be called more than once, but the editor is closed only the first time. Closed is
  // never set back, so one object serves one showing. Closing the editor comes before the base
  // call, so its work is finished when exec() returns.
  if (!Closed) {
    Closed = true;
    Edit.Close();
  }
  QDialog::done(result);
}

void TUser_Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres on the screen area free of task bars. With 1920 by 1040 available at the origin and a
  // 208 by 143 dialog, (959, 519) less (103, 71) gives (856, 448).
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  ListBox1->setFocus();
}

int TUser_Form::ShowMessage(QWidget* parent, const Records::TPlayerMessage& message) {
  QMessageBox box(TQtDialogs::IconOf(message.Icon), Tr(message.Caption), Tr(message.Text),
                  TQtDialogs::ButtonsOf(message.Buttons), parent);
  // Otherwise Qt guesses the format, and a text that looks like HTML would be rendered as such.
  box.setTextFormat(Qt::PlainText);
  TranslateButtons(box);
  const bool question = message.Buttons == Platform::TMsgButtons::YesNo;
  // Only a yes/no question gets an explicit default; other boxes keep Qt's choice.
  if (question) box.setDefaultButton(message.DefaultNo ? QMessageBox::No : QMessageBox::Yes);
  const int pressed = box.exec();
  // Turns Qt's button code into the modal result that Delete_BtnClick compares with mrYes.
  return TQtDialogs::ResultOf(static_cast<QMessageBox::StandardButton>(pressed), message.Buttons);
}

}  // namespace Ui
