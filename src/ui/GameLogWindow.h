#pragma once
// The log window: one player's logged deals in a sortable grid, the comment of the
// selected one (edited in place and written to the log at once), and a replay of the
// selected deal. The rules are Records::TLogWindow's; this face draws its rows and
// forwards clicks. Closed with OK, or with GameDlgReplay after "&Replay the game", which
// has set the main window's Game and GameNumber for the caller to deal.

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <string>

#include "records/GameLog.h"

class QComboBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Framework {
class TMain_F;
}

namespace Ui {

class TLogModel;

class TDLog : public QDialog {
  Q_OBJECT

 public:
  // The error box a corrupted log brings up (text, caption); QMessageBox by default.
  using TErrorFn = std::function<void(QWidget* parent, const QString& text, const QString& caption)>;

  // Opens on `player`'s records (the player the caller's drop-down shows).
  TDLog(Framework::TMain_F& main, const std::string& player, QWidget* parent = nullptr, TErrorFn error = {});
  ~TDLog() override;

  Records::TLogWindow& Logic() { return Log; }
  // "Score &History...": the score history window; the button is disabled while unset.
  void SetScoreHistory(std::function<void()> show);

  QComboBox* Player_CB = nullptr;
  QLabel* Label1 = nullptr;
  QHeaderView* HeaderControl1 = nullptr;
  QTableView* sgLog = nullptr;
  QLabel* lbComment = nullptr;
  QLabel* Image1 = nullptr;
  QLineEdit* edComment = nullptr;
  QPushButton* bnReplay = nullptr;
  QPushButton* btnGraph = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"

  // The columns' widths as the font asks for them (section 8, "Player", is 0).
  static constexpr int FirstColumnWidth = 21;

 public slots:
  void Player_CBChange(int index);
  void HeaderControl1SectionClick(int section);
  void bnReplayClick();
  void btnGraphClick();
  // Escape and the close box close with OK too.
  void reject() override;
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Fill(const std::string& player);
  void FitColumns();
  void RowsWritten();
  void RowChanged();
  void CommentExit();
  QString StartedText(double days) const;

  Framework::TMain_F& Main;
  Records::TLogWindow Log;
  TLogModel* Model = nullptr;
  TErrorFn Error;
  std::function<void()> ScoreHistory;
  int SortedColumn = -1;
  bool Syncing = false;
};

// The log window on `player`'s records (the active player when empty), captioned for that
// player: QDialog::Accepted (OK) or Framework::GameDlgReplay.
int ShowGameLog(Framework::TMain_F& main, QWidget* parent, const std::string& player = {});

}  // namespace Ui
