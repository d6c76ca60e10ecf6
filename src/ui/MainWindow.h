#pragma once
// The main window's Qt face: menus and status bar built from TMain_F's state, the card
// table view, the tray, pause labels, the clock and the deferred deal. Every decision is
// TMain_F's; this class shows it and forwards input.

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "framework/Main_F.h"
#include "ui/BoardView.h"
#include "ui/QtPlatform.h"
#include "ui/QtSettingsStore.h"

class QAction;
class QMenu;

namespace Ui {

class TShuffle_Form;
class TSolverPanel;
class TGameDlg;
class TWinFace;

struct TStartOptions {
  QString ConfigFile;  // empty: the user's INI file
  QString DataDir;     // the data folder
  QString OpenFile;    // a saved game named on the command line
  QString Language;    // a language for this start; empty: the settings' one
};

class TMainWindow : public QMainWindow, public Framework::IMainFace {
  Q_OBJECT
  friend class TWinFace;  // the win sequence's face shares the window's dialogs and geometry

 public:
  explicit TMainWindow(const TStartOptions& options, QWidget* parent = nullptr);
  ~TMainWindow() override;

  Framework::TMain_F& Main() { return *Logic; }
  TBoardView& Board() { return *View; }
  // Brings the window back from the tray or the taskbar (a second start asks for it).
  void RestoreApplication();
  // Closes as the player's close does (records and settings written), without the exit
  // question: the session is ending (SIGTERM, SIGINT).
  void CloseWithoutAsking();

  // Framework::IMainFace
  void CaptionChanged() override;
  void MenusChanged() override;
  void StatusChanged() override;
  void PausedChanged() override;
  void BusyCursor(bool busy) override;
  void EnsureClientSize(int width, int height) override;
  bool LoadCustomBack(const std::string& file) override;
  std::optional<Framework::TWindowGeometry> WindowGeometry() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LanguageChanged();
  bool AskOnClose = true;
  bool Closed = false;  // FormClose has run
  void BuildMenus();
  void SyncMenu(QMenu* menu, const std::vector<Framework::TMenuItem>& items);
  void Trigger(const std::string& name);
  void AfterCommand();
  void ApplyWindowGeometry();
  void UpdateClock();
  // Select Solitaire, made when first asked for: the first paint does not wait for it.
  TGameDlg& GameDialog();
  // Input or a command may have started the clock or given the rule timer work.
  void Wake();
  // The table's logical size for the deal on it (it scales up in a larger window).
  void UpdateTableSize();
  void MinimiseApplication();
  void SetUpLanguage(const TStartOptions& options);

  TQtPlatform Qt;
  std::unique_ptr<TQtSettingsStore> Store;
  TBoardView* View = nullptr;
  std::unique_ptr<Framework::TMain_F> Logic;
  std::map<std::string, QAction*> Actions;
  std::map<std::string, QMenu*> Menus;
  QLabel* CardCount = nullptr;
  std::array<QLabel*, 5> Panels{};
  std::array<QLabel*, 3> PausedLabels{};
  QTimer TimeTimer;
  QTimer RedealTimer;
  QPointer<QSystemTrayIcon> Tray;
  TShuffle_Form* Shuffle = nullptr;
  TGameDlg* GameDlg = nullptr;
  TSolverPanel* SolverUi = nullptr;  // the solver's commands, panels and workers
  bool Closing = false;
  // The player has resized the window: a new game keeps its size and the table scales.
  bool PlayerSized = false;
  bool ApplyingGeometry = false;
  QSize AppliedSize;
  std::tuple<int, std::int64_t, bool> TableOf{-1, 0, false};  // game, number, dealt
};

}  // namespace Ui
