#pragma once
// Select Solitaire: the category drop-down, the sortable list of games, a live preview
// of the selected game, its AutoPlay switch, the player drop-down and the buttons. The
// rules are Framework::TGameSelection's; this face shows its state and forwards clicks to it.
// Created once, after the main window has read its lists, and kept for the whole run.

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <functional>

#include "framework/GameSelection.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace Framework {
class TMain_F;
}

namespace Ui {

class TGameDlg : public QDialog, public Framework::IGameDlg {
  Q_OBJECT

 public:
  explicit TGameDlg(Framework::TMain_F& main, QWidget* parent = nullptr);
  ~TGameDlg() override;

  Framework::TGameSelection& Box() { return Logic; }

  // Framework::IGameDlg
  int ShowModal() override;
  int SelectedGame() const override { return Logic.Selected(); }

  // The player list dialog on the main window's players (by default TUser_Form).
  std::function<void(int selectedPlayer)> OnPlayerList;
  // The statistics window, given its caption; GameDlgReplay closes the dialog with it.
  std::function<int(const QString& caption)> OnStatistics;
  // Opens a help topic (by default the help viewer).
  std::function<void(int context, const QString& title)> OnHelp;

  // The preview of a game as the panel shows it: its preview deal (Framework::DealPreview)
  // scaled to fit `size` (logical pixels) at `ratio`, or its name on the table when it has
  // no setup.
  static QImage PreviewImage(int game, QSize size, qreal ratio = 1, int back = 1);
  static QSize PreviewSize() { return {320, 232}; }

  QComboBox* GameType_CB = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Game_Image = nullptr;
  QGroupBox* Ap_RG = nullptr;
  QRadioButton* ApOn_RB = nullptr;
  QRadioButton* ApOff_RB = nullptr;
  QComboBox* Player_CB = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QPushButton* OK_Btn = nullptr;
  QPushButton* Cancel_Btn = nullptr;
  QPushButton* Rules_Btn = nullptr;
  QPushButton* Statistics_Btn = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* AddFavorites_MI = nullptr;
  QAction* DeleteFavorites_MI = nullptr;
  QAction* ClearRecent_MI = nullptr;
  QAction* Rules_MI = nullptr;

 public slots:
  void GameType_CBChange(int entry);
  void ListView1ColumnClick(int section);
  void RulesClick();
  void StatisticsClick();
  void SpeedButton1Click();
  void reject() override;
  // OK is refused while no game is selected.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FillCategories();
  void FillRows();
  void FillPlayers();
  // Selection, preview, AutoPlay group and OK as the logic has them.
  void ShowSelection();
  void ScrollToSelection();
  void RowChanged();
  void PopupMenu(const QPoint& at);
  QPixmap Preview(int game);

  Framework::TMain_F& Main;
  Framework::TGameSelection Logic;
  QButtonGroup* ApGroup = nullptr;
  QHash<int, QPixmap> Previews;
  int PreviewBack = 0;
  qreal PreviewRatio = 0;
  bool Syncing = false;
};

}  // namespace Ui
