/*
 * Asks how cards should move to an empty column and reports the answer as a modal result. Each
 * button closes the dialog with its own code, and Execute reduces the outcome to three answers.
 * InstallMoveDialogs registers callbacks that build this dialog or the suit form for each
 * question.
 */
#include "ui/EmptyColumnDialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Platform.h"
#include "ui/KingChoiceDialog.h"
#include "ui/QtPlatform.h"

namespace Ui {

TEmptyColDlg::TEmptyColDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("EmptyColDlg");
  setWindowTitle("Move to empty column...");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QFont f = font();
  f.setPixelSize(13);
  setFont(f);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(6);
  layout->setContentsMargins(12, 12, 12, 12);
  const auto button = [&](const char* name, const char* caption, int result) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(160);
    // The result is captured by value because the click comes long after this helper's parameters
    // are gone.
    connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
    layout->addWidget(b);
    return b;
  };
  Column_Btn = button("Column_Btn", "Move &column", Platform::mrOk);
  Single_Btn = button("Single_Btn", "Move &single card", Platform::mrYes);
  Cancel_Btn = button("Cancel_Btn", "Cancel", Platform::mrCancel);
  Column_Btn->setDefault(true);
  Column_Btn->setFocus();
  // Ties the window to the layout's size hint, so it fits its captions and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TEmptyColDlg::Execute() {
  const int result = exec();
  // Escape and the close box give QDialog's Rejected (0): that is Cancel.
  return result == Platform::mrOk || result == Platform::mrYes ? result : Platform::mrCancel;
}

void InstallMoveDialogs(TQtDialogs& dialogs) {
  dialogs.SetEmptyColDlg([](QWidget* parent) {
    TEmptyColDlg dialog(parent);
    return dialog.Execute();
  });
  dialogs.SetSuitForm([](QWidget* parent, const std::vector<int>& suits) {
    TSuitForm form(parent);
    return form.Choose(suits);
  });
}

}  // namespace Ui
