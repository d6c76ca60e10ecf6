#pragma once
// The top-scores window: the players of this installation ranked for one game by one of
// four criteria, the best ten. The ranking is Records::TTopScores'; this face draws its
// table and forwards the game and criterion chosen. It changes nothing.

#include <QDialog>
#include <array>

#include "records/TopScores.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace Framework {
class TMain_F;
}

namespace Ui {

class TTopScoresModel;

class THiscoreForm : public QDialog {
  Q_OBJECT

 public:
  // Opens on the main window's current game, by best time.
  explicit THiscoreForm(Framework::TMain_F& main, QWidget* parent = nullptr);
  ~THiscoreForm() override;

  Records::TTopScores& Logic() { return Scores; }

  QTableView* StringGrid1 = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  std::array<QRadioButton*, Records::TopScoreCriterionCount> Criteria{};

 public slots:
  void ComboBox1Change(int index);
  void RadioGroup1Click(int criterion);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Column widths and row heights from the font; the grid, the window and the controls
  // on its right follow them.
  void FitLayout();
  void Refilled();

  Records::TTopScores Scores;
  TTopScoresModel* Model = nullptr;
  QButtonGroup* CriterionGroup = nullptr;
};

// The top-scores window captioned for the current game, modal over `parent`.
void ShowHiScores(Framework::TMain_F& main, QWidget* parent);

}  // namespace Ui
