#pragma once
// "Move to empty column...": asked when a run could go onto an empty pile, whether the
// whole run moves or only its top card.

#include <QDialog>

class QPushButton;

namespace Ui {

class TQtDialogs;

class TEmptyColDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TEmptyColDlg(QWidget* parent = nullptr);
  // Shows the dialog modally: mrOk for the column, mrYes for the single card, mrCancel
  // for Cancel or a dialog closed without a choice.
  int Execute();

  QPushButton* Column_Btn = nullptr;
  QPushButton* Single_Btn = nullptr;
  QPushButton* Cancel_Btn = nullptr;
};

// Plugs the two move dialogs (this one and the Select the King form) into the platform's
// dialogs, each created for its question and freed after it.
void InstallMoveDialogs(TQtDialogs& dialogs);

}  // namespace Ui
