#pragma once
// TMain_F: the main window's logic — start-up and shut-down, menus and their states, the
// deal and the generator's seeding, undo policy, pause, play support and game end. Its Qt
// face (src/ui/MainWindow.cpp) builds real menus and widgets from this state and forwards
// input; everything the player can observe is decided here.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appearance/Settings.h"
#include "framework/Menu.h"
#include "games/Catalogue.h"
#include "games/GameRules.h"
#include "platform/FolderLock.h"
#include "platform/SettingsStore.h"
#include "records/GameLog.h"
#include "records/Players.h"

namespace Framework {

class IGameDlg;

// Where the main window is and how large its client area is, as its face measures it.
struct TWindowGeometry {
  int Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;
  bool Maximised = false;
};

// What a menu command does at the moment it is given.
enum class TCommandNow {
  Run,      // it runs
  Nothing,  // a deal, undo or redo is running: the command is ignored
  Resumed,  // the game was paused: the command only resumed it
};

// What the window's face must refresh when the logic changes something it shows.
class IMainFace {
 public:
  virtual ~IMainFace() = default;
  // The window as it is now; nothing for a face without one.
  virtual std::optional<TWindowGeometry> WindowGeometry() const { return std::nullopt; }
  virtual void CaptionChanged() {}
  virtual void MenusChanged() {}
  virtual void StatusChanged() {}
  virtual void PausedChanged() {}
  virtual void BusyCursor(bool /*busy*/) {}
  // The client area must be at least this large (a deal wider than the window).
  virtual void EnsureClientSize(int /*width*/, int /*height*/) {}
  // Makes the picture file the table's custom card back; false when it cannot be read.
  virtual bool LoadCustomBack(const std::string& /*file*/) { return false; }
};

// Where the data files live, and how long a writer waits for the folder's lock.
struct TDataFiles {
  std::filesystem::path Dir;
  int LockWaitMs = Platform::DefaultLockWaitMs;
  std::filesystem::path Players() const { return Dir / "players.dat"; }
  std::filesystem::path Custom() const { return Dir / "custom.dat"; }
  std::filesystem::path Log() const { return Dir / "kdzlog.dat"; }
  std::filesystem::path LogTmp() const { return Dir / "kdzlog.tmp"; }
  std::filesystem::path AutoSave() const { return Dir / "AutoSaved.KDZ"; }
  std::filesystem::path Games() const { return Dir / "Games"; }
  Records::TLogFiles LogFiles() const { return {Log(), LogTmp(), LockWaitMs}; }
};

// Select Shuffle: the number typed, or nothing when it is not 1..2147483647.
std::optional<std::int32_t> ParseShuffleNumber(const std::string& text);
inline constexpr const char* ShuffleRangeMessage = "Game number doesn't fit the range 1..2147483647";
// Puts the text at the front of a history of at most 10 entries.
void PushHistory(std::vector<std::string>& history, const std::string& text);
// The widths of the five status-bar panels for their texts, measured by `textWidth` in the
// status bar's font, on a bar `barWidth` wide: panel 3 takes what the others leave.
std::array<int, 5> StatusPanelWidths(const std::array<std::string, 5>& texts,
                                     const std::function<int(const std::string&)>& textWidth, int barWidth);

// The number a clock-drawn deal gets: milliseconds since midnight UTC.
std::uint32_t ClockSeed(double utcDays);

class TMain_F : public Games::TGameRules {
 public:
  TMain_F(Platform::TPlatform platform, Platform::ISettingsStore& store, TDataFiles files,
          IMainFace* face = nullptr);
  ~TMain_F() override;

  Platform::ISettingsStore& Store;
  TDataFiles Files;
  IMainFace* Face;

  std::int32_t GameNumber = 0;
  int UseStoredNumber = 0;
  bool Dealt = false;
  bool Paused = false;
  double PauseStart = 0;
  std::string SavedGameFile;
  std::string CmdLineFile;
  Appearance::TSettings Settings;
  Games::TGameLists Lists;
  int UndoOption = 2;
  bool SaveOnExit = false, ConfirmOnExit = false, MinimizeOnEsc = false, TrayOption = false;
  std::string AppTitle = "Kardenza";
  Records::TPlayerList Players;
  std::vector<std::string> ShuffleHistory;  // Select Shuffle's drop-down, newest first
  std::vector<TMenuItem> MainMenu;
  std::string Caption;
  bool StatusBarVisible = true;
  int ClientWidth = 779, ClientHeight = 568;
  int WindowLeft = 10, WindowTop = 8;
  // What the last command told the player in the status bar (a game that has no setup).
  std::string Notice;
  // Every data file this run could not read whole or write, in order: each is shown in a
  // message box the first time its text comes up (play goes on), and kept here for the
  // headless driver to print.
  std::vector<Platform::TDataMessage> DataMessages;
  void ReportData(const Platform::TDataReport& report);

  bool CanSave() const { return CanSaveGame; }
  void SetCanSave(bool value) override;

  // Reads the settings and lists; the table stays empty.
  void FormCreate(int colourBits = 32);
  // Asks "Do you want to exit Kardenza?" when the option says so.
  bool FormCloseQuery();
  // Records a game in progress as lost and writes settings and lists.
  void FormClose();

  // Menu commands, by the names of their items.
  void Deal_MIClick();
  void Replay1Click();
  // Select Shuffle was closed with OK and this number: deal it after the dialog.
  void ShuffleChosen(std::int32_t number);
  // Another game chosen (Select Solitaire, the recently-played list): records the game in
  // progress as lost, clears the table, applies the game's settings and deals it.
  void ChooseGame(int game);
  // "&Select Solitaire...": saves the current game's settings, shows the dialog and, on OK
  // or replay, goes on as GameChosen does; Cancel only refreshes the status bar and
  // forgets the saved-game file. Returns the dialog's result.
  int Game_MIClick(IGameDlg& dialog);
  // A game was chosen with OK (`game`) or a logged game is to be replayed (GameDlgReplay:
  // the game log has set Game and GameNumber): records the game in progress as lost,
  // clears the table, applies the game's settings and deals it once control returns.
  // The loss counts for player `lossPlayer` (-1: the active one), who was active when the
  // choice began; the dialog may have made another one active since.
  void GameChosen(int result, int game, int lossPlayer = -1);
  // "Recently &Played Games" opening: one visible item per entry of the list, newest first.
  void RecentlyPlayedGamesClick();
  // Item1..Item15: as choosing that game with OK in Select Solitaire.
  void MRUItemClick(int item);
  // The window's place and size as its face reports it (kept only while the window is not
  // maximised) and AutoplayOff into the current game's GameOptions record: the one place the
  // window's geometry is kept, whenever the game being played is left or the program ends.
  void SaveGameSettings();
  // A game's AutoPlay switch; for the game being played the menu follows at once.
  void SetGameAutoplayOff(int game, int value);
  void NewUndo1Click();
  void NewRedo1Click();
  void Autoplay1Click();
  void StatusBarMenuClick();
  void Pause1Click();
  void ShowNextMove1Click();
  // Opening "&Game" or "&Play".
  void MenuRefresh();
  // Runs the command of a menu item; false when the name is no command of the core.
  bool Command(const std::string& itemName);
  // Whether the command of a menu item runs now, for those the face runs itself (file
  // dialogs, Select Solitaire, help...): nothing while the table is busy; while paused
  // every command but "&Exit" only resumes the game (done here).
  TCommandNow CommandNow(const std::string& itemName);
  // The help page a menu item opens; nothing for an item that opens none.
  std::optional<int> HelpContext(const std::string& itemName) const;

  // ---- input the window's face passes on -------------------------------------------
  // A top menu opens: opening "&Game" or "&Play" resumes a paused game and refreshes the
  // items' states; other menus change nothing. Nothing while the table is busy.
  void MenuOpened(const std::string& menuName);
  // A key, or a left click on the table, while paused: the game resumes (not while the
  // table is busy) and the input goes no further. False, changing nothing, when not paused.
  bool ResumeOnInput();
  // The middle button released without the right one held: resumes a paused game, then
  // undoes one step as "&Undo" would under the undo option. Nothing while the table is busy.
  void MiddleButtonUp();
  // The window is being minimised: a game that can be paused (the table not busy, "Pause"
  // enabled) is paused. True when it was paused now; false when it was already paused or
  // could not be.
  bool Minimised();
  // The window came back from the tray or the taskbar: a paused game resumes (not while
  // the table is busy). True when it resumed.
  bool Restored();
  // The deferred deal (redeal_timer), for the face to fire after modal dialogs close.
  bool RedealPending() const { return Redeal; }
  void redeal_TM();

  void UpdateCaption();
  // Position, size, autoplay menu and help caption of the current game.
  void ApplyGameSettings();
  void ClearTableAll();

  // The five status-bar panels and the clock.
  std::array<std::string, 5> StatusTexts() const;
  // The clock of the status bar moves: a game is under way and not paused.
  bool ClockRunning() const;
  std::string ClockText() const;

  // Over the bare table the card count is blanked out.
  void Board1MouseMove();

  // A game in progress was abandoned (a new deal, another game, closing).
  void RecordAbandoned();
  // The solver plays this deal for the player ("Show Me"): the game was given up when that
  // began, so its end counts neither as a win nor as a second loss. Cleared with the table.
  bool ShownBySolver = false;
  // Chooses the number of a deal the clock would draw (winnable-only dealing): given the
  // clock's number, the number to deal, or nothing to keep the clock's; `notice`, when
  // set, goes to the status bar.
  std::function<std::optional<std::uint32_t>(std::uint32_t clockNumber, std::string& notice)> ChooseDealNumber;
  void GameWon() override;

  // Wins this run (the game log and the win dialog keep the rest).
  int WonCount = 0;

  // ---- game end (GameEnd.cpp) ------------------------------------------------------
  // What the win sequence asks of the face (framework/GameEnd.h); without one the win
  // dialog answers Cancel at once.
  class IWinFace;
  IWinFace* WinFace = nullptr;
  // The win sequence, run by the rule timer after GameWon: statistics, log and the win
  // dialog; then, every 200 ms while the dialog is open, one card of the animation.
  void Game_over_Pre_Timer();
  void Game_over_Timer();
  // From GameWon until the win dialog has closed and the table is cleared.
  bool InWinSequence() const { return WinRunning; }
  bool WinRunning = false;
  // Cards the animation has shown since the table was last cleared.
  int WinCardCount = 0;
  // The statistics window for the active player, shown by `show` (given its caption);
  // when it asks to replay a logged game, that game is dealt as a choice of it in Select
  // Solitaire would deal it. Returns the window's result.
  int Statistics1Click(const std::function<int(const std::string& caption)>& show);
  // ---- end of game end

  // ---- saved games (SavedGames.cpp) ------------------------------------------------
  // A file dialog the face shows for the core: its folder, the proposed file name and the
  // filter ("description|pattern"). The answer is the chosen path; nothing when cancelled.
  struct TFileRequest {
    std::filesystem::path Folder;
    std::string FileName;
    std::string Filter;
  };
  using TAskFile = std::function<std::optional<std::string>(const TFileRequest&)>;
  // "Sa&ve Game" (saveItem) writes the file the game was saved to or opened from, else the
  // proposed name in the Games folder, without asking; "Save &As..." asks first.
  void SaveAs1Click(bool saveItem, const TAskFile& ask = {});
  // "&Open Game...": asks for a file and opens it; true when a game was opened.
  bool OpenGame1Click(const TAskFile& ask);
  // Writes the current game; false, after the error box, when the file cannot be written.
  // Call it while the game is still in progress: the file keeps its playing time.
  bool SaveGameToFile(const std::filesystem::path& file, bool finished);
  // Deals the file's game with its number and replays it to the saved position; the clock
  // goes on from the saved playing time. False when nothing was opened: an unreadable file
  // gets the error box, a file that is no saved game is passed over; `why` tells which.
  bool OpenGameFromFile(const std::filesystem::path& file, std::string* why = nullptr);
  // The won game, marked finished, into "LF.lpg" (before the game is ended).
  bool SaveFinishedGame();
  // Once the window is on screen: tells what start-up found wrong with the data files,
  // then opens the command-line file, or "AutoSaved.KDZ" when saving at exit is on. True
  // when a game was opened.
  bool FormShow();
  // At exit: "AutoSaved.KDZ" gets the game in progress when saving at exit is on, and is
  // deleted when there is nothing to save.
  void AutoSaveAtExit();
  bool IsAutoSaveFile(const std::filesystem::path& file) const;
  // An "AutoSaved.KDZ" that is no saved game is kept aside (said); false when it is there
  // and could not be moved.
  bool KeepUnreadableAutoSave();
  // ---- end of saved games

  // ---- game log (GameLogCommands.cpp) ----------------------------------------------
  // Appends the record of the deal ending now to "kdzlog.dat": a win (its duration from
  // the table's start to end time; call it after GameStarted went to 0) or an abandoned
  // deal (from the start to now, or to the pause). False when the log cannot be written or
  // there is no data folder (the headless driver); the game goes on regardless.
  bool AppendLogRecord(bool won);
  // A game's name as the log window shows it; empty for an index outside the catalogue.
  static std::string LogGameName(int game);
  // ---- end of game log

 protected:
  void StuckChanged() override;

 private:
  void BuildMenus();
  TMenuItem& Item(const std::string& name);
  void Enable(const std::string& name, bool enabled);
  void Changed(void (IMainFace::*what)());
  void OnBoardStarted(Cardscmp::TDeck*);
  void OnScoreChange(Cardscmp::TDeck*);
  void Resume();
  void HistoryStep(bool undo);

  bool CanSaveGame = false;
  bool Redeal = false;
  void ShowData(const Platform::TDataReport& report);
  std::vector<std::string> ShownDataTexts;
  Platform::TDataReport StartupReport;  // what FormCreate found, for FormShow to tell
};

}  // namespace Framework
