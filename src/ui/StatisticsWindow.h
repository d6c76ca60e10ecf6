#pragma once
// The statistics window: one player's records of every game in a sortable grid, the two
// tabs (all records, filled records only), the player drop-down, and the ways to the game
// log, the clear statistics dialog, the top scores, the score history and publishing. The
// rules are Framework::TStatWindow's; this face draws its rows and forwards clicks. Closed
// with GameDlgCancel, or with GameDlgReplay when the game log asked to replay a deal (it
// has then set the main window's Game and GameNumber).

#include <QDialog>
#include <QIcon>
#include <functional>
#include <string>

#include "framework/StatisticsRules.h"

class QComboBox;
class QFrame;
class QHeaderView;
class QLabel;
class QPushButton;
class QTabBar;
class QTableView;

namespace Framework {
class TMain_F;
}

namespace Ui {

class TStatModel;

// A small bar chart, the glyph of the buttons that open this window.
QIcon StatisticsGlyph();

class TStatForm : public QDialog {
  Q_OBJECT

 public:
  explicit TStatForm(Framework::TMain_F& main, QWidget* parent = nullptr);
  ~TStatForm() override;

  Framework::TStatWindow& Logic() { return Stat; }

  // The windows behind the buttons. Unset, the log is the game log window and clearing
  // the clear statistics dialog; the others say that this part of the program is missing.
  std::function<int(const std::string& player)> OnLog;
  std::function<int()> OnClear;
  std::function<void(const QString& caption)> OnHiScores;
  std::function<void()> OnScoreHistory;
  std::function<void()> OnPublish;

  // Rows the grid shows whole.
  static constexpr int VisibleRows = 18;

  QLabel* PlayerLabel = nullptr;
  QComboBox* Player_CB = nullptr;
  QTabBar* TabControl1 = nullptr;
  QFrame* TabPage = nullptr;
  QLabel* Label1 = nullptr;
  QFrame* Panel1 = nullptr;
  QHeaderView* HeaderControl1 = nullptr;
  QTableView* Statistics_SG = nullptr;
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"
  QPushButton* Button3 = nullptr;  // "&Hi-Scores..."
  QPushButton* LogBtn = nullptr;
  QPushButton* btnHistory = nullptr;
  QPushButton* Button2 = nullptr;  // "&Clear..."
  QPushButton* Button4 = nullptr;  // "Publish to Web"

 public slots:
  void Player_CBChange(int index);
  void TabControl1Change(int index);
  void HeaderControl1SectionClick(int section);
  void Button2Click();
  void Button3Click();
  void LogBtnClick();
  void btnHistoryClick();
  void Button4Click();
  void reject() override;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Column widths, the panel, tabs, window and the buttons' column, as the font asks.
  void FitColumns();
  // The grid afresh from the rules: rows, sort mark, selection, "Publish to Web".
  void RowsWritten();
  // The current game's row brought into view from the top.
  void ScrollToCurrentGame();
  void RowChanged();
  void NotReady(const QString& what);

  Framework::TMain_F& Main;
  Framework::TStatWindow Stat;
  TStatModel* Model = nullptr;
  int SortedColumn = 0;
  bool Syncing = false;
};

// The statistics window captioned `caption`, modal over `parent`: GameDlgCancel or
// GameDlgReplay.
int ShowStatistics(Framework::TMain_F& main, QWidget* parent, const std::string& caption);

}  // namespace Ui
