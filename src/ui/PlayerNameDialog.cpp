/*
 * Asks for one line of text in a dialog that cannot be resized. AskPlayerName runs the whole
 * course: it builds the form, sets the prompt and the starting name, runs it and reads the text
 * back. Button1Click turns a blank entry into a rejection, so the caller sees it as a cancel.
 */
#include "ui/PlayerNameDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "records/Players.h"

namespace Ui {

TEditPlayer_Form::TEditPlayer_Form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("EditPlayer_Form"));

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Counts UTF-16 units, while Name() returns UTF-8, so an accented name can take more bytes than
  // this limit. It also cuts a starting text that is too long.
  Edit1->setMaxLength(static_cast<int>(Records::MaxPlayerNameLength));
  Label1->setBuddy(Edit1);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, &TEditPlayer_Form::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(6);
  layout->addWidget(Label1);
  layout->addWidget(Edit1);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // The dialog follows its layout's size hint, so a longer label set later by SetPrompt still
  // widens it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Room for a full-length name in the edit box.
  Edit1->setMinimumWidth(Edit1->fontMetrics().averageCharWidth() * 30);
}

void TEditPlayer_Form::SetPrompt(const QString& caption, const QString& label) {
  setWindowTitle(caption);
  Label1->setText(label);
}

void TEditPlayer_Form::SetName(const std::string& name) { Edit1->setText(QString::fromStdString(name)); }

std::string TEditPlayer_Form::Name() const { return Edit1->text().toStdString(); }

void TEditPlayer_Form::Button1Click() {
  // Trimming is only for the test: three blanks reject, but " Ann " is accepted and returned with
  // its blanks.
  if (Records::TrimName(Name()).empty())
    reject();
  else
    accept();
}

void TEditPlayer_Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  // The starting name is selected, so typing replaces it.
  Edit1->selectAll();
  Edit1->setFocus();
}

std::optional<std::string> AskPlayerName(QWidget* parent, const QString& caption, const QString& label,
                                         const std::string& name) {
  TEditPlayer_Form prompt(parent);
  prompt.SetPrompt(caption, label);
  prompt.SetName(name);
  // Name() is read only after acceptance; the form still exists then because it lives on this
  // stack frame.
  if (prompt.exec() != QDialog::Accepted) return std::nullopt;
  return prompt.Name();
}

}  // namespace Ui
