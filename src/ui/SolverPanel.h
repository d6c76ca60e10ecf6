#pragma once
// The solver's face in the main window: its menu commands, the searches on worker threads,
// the status-bar panels (progress with Cancel, the live verdict), the answer dialog and
// "Show Me". What is decided lives in framework/SolverSupport.h.

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "framework/SolverSupport.h"

class QLabel;
class QMainWindow;
class QPushButton;
class QThread;

namespace Framework {
class IMainFace;
class TMain_F;
}

namespace Ui {

class TBoardView;
class TQtDialogs;

// The answer to "Can This Game Be Won?": the verdict, the line saying the search sees the
// face-down cards, "Show Me" (after a win was found) and Close.
class TSolverDlg : public QDialog {
  Q_OBJECT

 public:
  TSolverDlg(const Solver::TSolution& solution, bool canShow, QWidget* parent = nullptr);
  // One of the three answers shows.
  QLabel* WonText = nullptr;
  QLabel* LostText = nullptr;
  QLabel* UnknownText = nullptr;
  QLabel* FaceDownLabel = nullptr;
  QPushButton* ShowMe_Btn = nullptr;
  QPushButton* Close_Btn = nullptr;
  bool ShowMeChosen = false;
};

// The solver's part of the status bar: the progress of a search with its Cancel button
// and the live verdict. The texts it shows with numbers filled in or chosen by state are
// kept in hidden labels of their own, so the translation finds them as it finds any other.
class TSolverStatus : public QWidget {
  Q_OBJECT

 public:
  explicit TSolverStatus(QWidget* parent = nullptr);
  // A hidden text's current language version, e.g. Text("Winnable").
  QString Text(const char* name) const;

  QLabel* ProgressShown = nullptr;
  QPushButton* Cancel_Btn = nullptr;
  QLabel* VerdictPanel = nullptr;
};

class TSolverPanel : public QObject {
  Q_OBJECT

 public:
  TSolverPanel(QMainWindow& window, Framework::TMain_F& main, Framework::IMainFace& face, TBoardView& view,
               TQtDialogs& dialogs);
  ~TSolverPanel() override;

  // Runs a solver command of the menus; false for a name that is none of them.
  bool Command(const std::string& name);
  // The menus' checks and states, before the face syncs its menus.
  void SyncMenus();
  bool Searching() const { return Ask != nullptr || Best != nullptr; }
  bool ShowingMe() const { return Show != nullptr; }
  // Stops whatever the solver does for the player (the window closes).
  void StopAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AskCanBeWon();
  void AskBestMove();
  void Answered(const Solver::TSolution& solution);
  void BestMoveFound(const Framework::TBestMove& move);
  void ShowBestMove(const std::vector<std::string>& actions);
  void StartShowMe(std::vector<std::string> actions);
  void ShowMeStep();
  void StopShowMe();
  void PollVerdict();
  void WakeVerdict();
  void UpdateVerdict();
  void UpdateProgress();
  void CancelSearch();
  void SetProgressVisible(bool visible);
  std::optional<std::uint32_t> ChooseDeal(std::uint32_t clockNumber, std::string& notice);
  // Runs `work` on a new thread of the given priority; `done` on this thread afterwards.
  void Launch(std::function<void()> work, std::function<void()> done, int priority);
  bool Playing() const;

  QMainWindow& Window;
  Framework::TMain_F& Main;
  Framework::IMainFace& Face;
  TBoardView& View;
  TQtDialogs& Dialogs;
  Framework::TSolverOptions Options;
  Framework::TLiveVerdict Verdict;

  TSolverStatus* Status = nullptr;
  QTimer ProgressTimer;
  QTimer VerdictTimer;
  std::uint64_t PolledKey = 0;
  int StillPolls = 0;  // polls that found the table as the one before
  QTimer ShowTimer;

  std::shared_ptr<Framework::TSolveJob> Ask;
  std::uint64_t AskedKey = 0;
  std::shared_ptr<Framework::TBestMoveJob> Best;
  std::uint64_t BestKey = 0;
  std::string BestNotice;  // the status-bar text of the last best move
  std::shared_ptr<Framework::TSolveJob> Live;
  std::unique_ptr<Framework::TShowMe> Show;
  std::vector<QPointer<QThread>> Threads;
};

}  // namespace Ui
