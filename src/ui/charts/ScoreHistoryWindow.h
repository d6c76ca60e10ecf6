#pragma once
// The score history window: a chart of one player's scores for one game in the order
// played, their average and a moving average, with the player and game drop-downs, the
// value-mark switches and the "Show scores of last" limit. The series are
// Records::TScoreHistoryWindow's; this face draws them with Qt Charts. It reads the game
// log and changes nothing.

#include <QDialog>

#include "records/ScoreHistory.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace Framework {
class TMain_F;
}

namespace Ui {

class TdgGraph : public QDialog {
  Q_OBJECT

 public:
  // Opens on the active player and the main window's current game, every deal shown.
  explicit TdgGraph(Framework::TMain_F& main, QWidget* parent = nullptr);
  ~TdgGraph() override;

  Records::TScoreHistoryWindow& Logic() { return History; }

  QLabel* PlayerLabel = nullptr;
  QComboBox* Player_CB = nullptr;
  QLabel* GameLabel = nullptr;
  QComboBox* Game_CB = nullptr;
  QChartView* Chart1 = nullptr;
  QLineSeries* Series1 = nullptr;  // "Score Values"
  QLineSeries* Series2 = nullptr;  // "Average Score"
  QLineSeries* Series3 = nullptr;  // "Graph of Averages   "
  // The average's one value mark: Series2's first point, written once.
  QScatterSeries* AverageMark = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "&Show score values"
  QCheckBox* CheckBox2 = nullptr;  // "Show average score value"
  QCheckBox* cbShowRes = nullptr;  // "Show scores of &last"
  QLineEdit* edResCount = nullptr;
  QWidget* UpDown1 = nullptr;  // its buttons: one step up, one down
  QToolButton* UpDown1Up = nullptr;
  QToolButton* UpDown1Down = nullptr;
  QLabel* GamesLabel = nullptr;  // "games"
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"

 public slots:
  void Player_CBChange(int index);
  void Game_CBChange(int index);
  void cbShowResClick();
  void edResCountChange(const QString& text);
  void CheckBox1Click();
  void CheckBox2Click();
  void UpDown1Click(int direction);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The series and axes afresh from the rules.
  void Draw();
  // The count field enabled (window colour) or not (button face), as the switch says.
  void CountFieldLook();

  Records::TScoreHistoryWindow History;
  QChart* Chart = nullptr;
  QValueAxis* AxisX = nullptr;
  QValueAxis* AxisY = nullptr;
};

}  // namespace Ui
