/*
 * Asks for a game number in a modal box with an editable drop-down and hands it back as an
 * optional. Choose fills the drop-down from the caller's history, clears Chosen and runs the box;
 * OkClick parses the text and sets Chosen before it accepts, or reports the range and leaves the
 * box open. The key filter judges single key presses, while the parse on OK decides what counts as
 * a number.
 */
#include "ui/GameNumberDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/Main_F.h"
#include "ui/Translation.h"

namespace Ui {

TShuffle_Form::TShuffle_Form(QWidget* parent) : QDialog(parent) {
  setObjectName("Shuffle_Form");
  setWindowTitle("Select Shuffle");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Select a game number from\n1 to 2147483647", this);
  label->setObjectName("Label1");
  layout->addWidget(label);
  Shuffle_CB = new QComboBox(this);
  Shuffle_CB->setObjectName("Shuffle_CB");
  Shuffle_CB->setEditable(true);
  Shuffle_CB->setInsertPolicy(QComboBox::NoInsert);
  // Ten characters hold 2147483647 but also 9999999999, so the length alone does not keep the
  // number in range; OkClick still has to parse it.
  Shuffle_CB->lineEdit()->setMaxLength(10);
  Shuffle_CB->lineEdit()->installEventFilter(this);
  layout->addWidget(Shuffle_CB);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("OK_Btn");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("Cancel_Btn");
  connect(ok, &QPushButton::clicked, this, &TShuffle_Form::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TShuffle_Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool control = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
                         key->key() == Qt::Key_Enter || key->key() == Qt::Key_Left ||
                         key->key() == Qt::Key_Right || key->key() == Qt::Key_Delete ||
                         key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
                         key->key() == Qt::Key_Tab || key->key() == Qt::Key_Escape ||
                         (key->modifiers() & Qt::ControlModifier);
    // Keys without text, such as Shift, pass, and so do the editing keys and Ctrl combinations.
    // "7" passes, while "a" or "-" gets a beep and goes no further.
    if (!control && !text.isEmpty() && !(text.size() == 1 && text[0].isDigit())) {
      QApplication::beep();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TShuffle_Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Typing replaces the number shown; the selection must come after the focus arrives.
  QTimer::singleShot(0, this, [this] {
    Shuffle_CB->setFocus();
    Shuffle_CB->lineEdit()->selectAll();
  });
}

void TShuffle_Form::OkClick() {
  // Blanks at the ends are cut first. Without a valid number the box stays open with the text
  // selected, ready to be typed over.
  const auto number = Framework::ParseShuffleNumber(Shuffle_CB->currentText().trimmed().toStdString());
  if (!number) {
    QMessageBox::information(this, QApplication::applicationName(), Tr(Framework::ShuffleRangeMessage));
    Shuffle_CB->setFocus();
    Shuffle_CB->lineEdit()->selectAll();
    return;
  }
  Chosen = number;
  accept();
}

std::optional<std::int32_t> TShuffle_Form::Choose(std::vector<std::string>& history) {
  Shuffle_CB->clear();
  for (const std::string& h : history) Shuffle_CB->addItem(QString::fromStdString(h));
  // Index 0 shows the front of the history; -1 leaves the field empty.
  Shuffle_CB->setCurrentIndex(history.empty() ? -1 : 0);
  // The form can be run again, so the number of an earlier run must not linger.
  Chosen.reset();
  if (exec() != QDialog::Accepted || !Chosen) return std::nullopt;
  Framework::PushHistory(history, std::to_string(*Chosen));
  return Chosen;
}

}  // namespace Ui
