#pragma once
// The clear statistics dialog: a player, the games (several may be selected), whether to
// clear the selected games or all of them, and whether their log records go too. The
// rules are Framework::TClearStatistics'; this face shows them and asks the question.

#include <QDialog>
#include <functional>

#include "framework/StatisticsRules.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace Framework {
class TMain_F;
}

namespace Ui {

class TCStatF : public QDialog {
  Q_OBJECT

 public:
  explicit TCStatF(Framework::TMain_F& main, QWidget* parent = nullptr);

  Framework::TClearStatistics& Logic() { return Clear; }
  // The Yes/No question (a TModalResult back); a QMessageBox with No as default unless set.
  std::function<int(const Records::TPlayerMessage&)> Ask;

  QLabel* PlayerLabel = nullptr;
  QComboBox* Player_CB = nullptr;
  QLabel* GamesLabel = nullptr;
  QListWidget* GamesLB = nullptr;
  QGroupBox* ClearMethod_RG = nullptr;
  QRadioButton* Selected_RB = nullptr;
  QRadioButton* All_RB = nullptr;
  QCheckBox* cbClearLog = nullptr;
  QPushButton* Ok_Btn = nullptr;
  QPushButton* Cancel_Btn = nullptr;

 public slots:
  void Ok_BtnClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Framework::TMain_F& Main;
  Framework::TClearStatistics Clear;
};

// The dialog modal over `parent`: Platform::mrOk after clearing, Platform::mrCancel.
int ShowClearStatistics(Framework::TMain_F& main, QWidget* parent);

}  // namespace Ui
