#pragma once
// The win dialog and the main window's part in the win sequence: the caption flashing,
// the win bitmap (picture 1001, drawn by our code) tiled over the table, and the dialog
// with the player's times, counts and records. Its texts and results are the core's
// (framework/GameEnd.h); the cards rain on the table through the core's rule timer while
// the dialog is open.

#include <QDialog>
#include <QImage>
#include <QObject>
#include <functional>

#include "framework/GameEnd.h"
#include "ui/BoardView.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Ui {

class TMainWindow;

// Picture 1001: a celebratory tile of laurel sprigs round gold stars on deep blue,
// WinTileSize logical pixels square, drawn at `ratio`.
QImage WinBitmap(qreal ratio = 1);
inline constexpr int WinTileSize = 96;
// The dialog's picture Image1: a gold cup, drawn at `ratio`.
QPixmap WinCupPicture(qreal ratio = 1);

class TWinDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TWinDlg(QWidget* parent = nullptr);

  // Caption and field texts, the memo's lines.
  void SetData(const Framework::TWinDlgData& data);

  // The buttons' other windows; each may be unset (then the button does nothing but close
  // where it closes). "Select Solitaire..." closes with Cancel after its dialog; a replay
  // asked in the statistics window closes with Cancel too.
  std::function<void()> OnSelectSolitaire;
  std::function<int()> OnStatistics;  // the statistics window's result
  std::function<void()> OnHiScores;
  std::function<void()> OnComment;  // Alt+M

  QLabel* TitleLabel = nullptr;  // "Congratulations!!!"
  QLabel* Image1 = nullptr;
  QLabel* TimeLabel1 = nullptr;
  QLabel* TimeLabel2 = nullptr;
  QLabel* TimeLabel3 = nullptr;
  QLabel* TimeLabel4 = nullptr;
  QLabel* TimeLabel5 = nullptr;
  QLabel* TimeLabel6 = nullptr;
  QLabel* WonCaption = nullptr;
  QLabel* WonLabel = nullptr;
  QLabel* LostCaption = nullptr;
  QLabel* LostLabel = nullptr;
  QLabel* TotalCaption = nullptr;
  QLabel* TotalLabel = nullptr;
  QLabel* BestWLCaption = nullptr;
  QLabel* BestWLLabel = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* NewGame_Btn = nullptr;
  QPushButton* SelectSolitaire_Btn = nullptr;
  QPushButton* Cancel_Btn = nullptr;
  QPushButton* Statistics_Btn = nullptr;
  QPushButton* HiScores_Btn = nullptr;

 public slots:
  void SelectSolitaireClick();
  void StatisticsClick();
  void HiScoresClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The win sequence's face on the main window: flashing, the tiled bitmap on the table
// view, the dialog with the main window's other windows behind its buttons. A child of
// the main window, hooked into its logic for its lifetime.
class TWinFace : public QObject, public Framework::TMain_F::IWinFace {
 public:
  explicit TWinFace(TMainWindow& form);
  ~TWinFace() override;

  void FlashCaption() override;
  bool ShowWinBitmap() override;
  void HideWinBitmap() override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  int ShowWinDlg(const Framework::TWinDlgData& data) override;
  void WinSequenceEnded() override;

  // The dialog being shown; null otherwise (tests close it from outside).
  TWinDlg* Dialog() const { return Shown; }

 private:
  TMainWindow& Form;
  TBoardView::TBackgroundPainter Saved;
  bool Tiled = false;
  TWinDlg* Shown = nullptr;
};

}  // namespace Ui
