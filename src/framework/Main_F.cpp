/*
 * Runs the main window's commands around one game: dealing, choosing, pausing, undoing, hinting
 * and closing, with the menu and status state that goes with them. Commands enter through Command,
 * which refuses while the board is busy and lets the first one after a pause merely resume.
 * Choosing a game or a shuffle number does not deal at once but sets Redeal, which redeal_TM later
 * turns into Deal_MIClick. A game in progress has to pass through RecordAbandoned before its
 * table, number or player is changed. The face is optional and is told of changes through Changed;
 * settings are loaded in FormCreate and written back in FormClose.
 */
#include "framework/Main_F.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Sounds.h"
#include "framework/GameSelection.h"
#include "framework/SolverSupport.h"
#include "platform/Files.h"

namespace Framework {

using namespace Cardscmp;
using Platform::TMsgButtons;
using Platform::TMsgIcon;

// Parsing in 64 bits lets 2147483648 be read and then refused by the range check. The whole text
// must be digits: "12 " stops short of the end, and "0" is below the range.
std::optional<std::int32_t> ParseShuffleNumber(const std::string& text) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || p != end || v < 1 || v > 2147483647) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

// The newest entry comes first, and a repeated one moves to the front instead of appearing twice:
// "5" pushed onto 7, 5, 3 gives 5, 7, 3. An eleventh entry drops off the end.
void PushHistory(std::vector<std::string>& history, const std::string& text) {
  std::erase(history, text);
  history.insert(history.begin(), text);
  if (history.size() > 10) history.resize(10);
}

// The fourth panel takes what the others leave. On a bar of 600 with widths 120, 0, 90 and 80 for
// the others, it gets 600 - 290 - 10 = 300. The score and clock are measured by sample texts, so
// these panels do not jitter as the figures change.
std::array<int, 5> StatusPanelWidths(const std::array<std::string, 5>& texts,
                                     const std::function<int(const std::string&)>& textWidth, int barWidth) {
  std::array<int, 5> w{};
  w[0] = textWidth(texts[0] + "LL");
  w[1] = texts[1].empty() ? 0 : textWidth(texts[1] + "LL");
  w[2] = texts[2].empty() ? 0 : textWidth("Score: $999LL");
  w[4] = textWidth("00:00:00     ");
  w[3] = std::max(0, barWidth - w[0] - w[1] - w[2] - w[4] - 10);
  return w;
}

// Milliseconds since midnight UTC: 0.5 of a day gives 43200000. Rounding just before midnight can
// reach a full day, which is held at 86399999, so the result also fits a signed game number.
std::uint32_t ClockSeed(double utcDays) {
  const double day = utcDays - std::floor(utcDays);
  auto ms = static_cast<std::int64_t>(std::llround(day * 86400000.0));
  if (ms >= 86400000) ms = 86399999;
  return static_cast<std::uint32_t>(ms);
}

namespace {
TMenuItem Sep() { return {.Name = "", .Caption = "-"}; }
TMenuItem It(std::string name, std::string caption, std::string shortcut = "", bool enabled = true) {
  return {.Name = std::move(name), .Caption = std::move(caption), .Shortcut = std::move(shortcut),
          .Enabled = enabled};
}
}  // namespace

TMain_F::TMain_F(Platform::TPlatform platform, Platform::ISettingsStore& store, TDataFiles files,
                 IMainFace* face)
    : TGameRules(platform), Store(store), Files(std::move(files)), Face(face) {
  // The menus must exist before a handler can run, since the handlers look items up by name.
  BuildMenus();
  Board1->OnScoreChange = TBoardEvent::Of<&TMain_F::OnScoreChange>(this);
  Board1->OnRotationChange = TBoardEvent::Of<&TMain_F::OnScoreChange>(this);
  Board1->OnGameStarted = TBoardEvent::Of<&TMain_F::OnBoardStarted>(this);
  Board1->OnMouseMove = TNotifyEvent::Of<&TMain_F::Board1MouseMove>(this);
}

// Moving over the board itself blanks out the card count.
void TMain_F::Board1MouseMove() { View().ShowCardCount(std::string(35, ' ')); }

TMain_F::~TMain_F() = default;

void TMain_F::BuildMenus() {
  TMenuItem recent = It("Recent1", "Recently &Played Games");
  // The 15 entries are made once, without captions; RecentlyPlayedGamesClick and MenuRefresh fill
  // and hide them later.
  for (int i = 1; i <= 15; ++i) recent.Items.push_back(It("Item" + std::to_string(i), ""));
  TMenuItem autoplay = It("Autoplay1", "&Autoplay", "Ctrl+A");
  autoplay.Checkable = true;
  autoplay.Visible = false;
  TMenuItem sound = It("Sound1", "Play Sound ", "F5");
  sound.Visible = false;
  TMenuItem favorites = It("AddtoFavorites1", "Add to &Favorites", "Ctrl+F");
  favorites.Visible = false;
  TMenuItem statusBar = It("StatusBarMenu", "&Status Bar");
  statusBar.Checkable = true;
  TMenuItem web = It("Web1", "Kardenza on the &Web");
  web.Items = {It("WebHome1", "Kardenza &Home Page..."), Sep(), It("WebNews1", "&Newsletter..."),
               It("WebNew1", "&What is New..."), It("WebTop1", "&Top scores list on the Web...")};
  // The items prepared above are copied in here, so changing those local variables afterwards
  // would have no effect on the menu.
  MainMenu = {
      {.Name = "Game1", .Caption = "&Game",
       .Items = {It("Deal_MI", "&New Game", "F2"), It("Replay1", "&Restart Game", "", false),
                 It("SelectShuffle1", "Select Shu&ffle"), It("Game_MI", "&Select Solitaire...", "Ctrl+F2"),
                 Sep(), It("OpenGame1", "&Open Game..."), It("Save1", "Sa&ve Game", "Ctrl+S", false),
                 It("SaveAs1", "Save &As...", "", false), favorites, Sep(), recent, Sep(),
                 It("Statistics1", "S&tatistics...", "F3"), Sep(), It("Exit1", "&Exit")}},
      {.Name = "Play1", .Caption = "&Play",
       .Items = {It("Undo1", "&Undo", "Ctrl+Z"), It("Redo1", "&Redo", "Ctrl+R"), Sep(),
                 It("Pause1", "Pause", "Ctrl+P", false), Sep(),
                 It("ShowNextMove1", "Show Next &Move", "Ctrl+M", false), autoplay, sound}},
      {.Name = "Options1", .Caption = "&Options",
       .Items = {It("Deck1", "&Deck..."), It("OptionsDlg1", "&Options..."), Sep(), statusBar}},
      {.Name = "Help1", .Caption = "&Help",
       .Items = {It("Contents1", "&Contents..."), It("GameHelp1", " Help", "F1"),
                 It("QuickStart1", "&Quick Start"), It("HowTo1", "&How To..."), Sep(),
                 It("About1", "&About..."), Sep(), web}},
  };
  AddSolverMenus(MainMenu, {});
}

// The result of the search is dereferenced directly, so the name must be that of an existing item.
TMenuItem& TMain_F::Item(const std::string& name) { return *FindItem(MainMenu, name); }

// Tells the face just when the state really changes, which keeps repeated calls cheap.
void TMain_F::Enable(const std::string& name, bool enabled) {
  TMenuItem& item = Item(name);
  if (item.Enabled == enabled) return;
  item.Enabled = enabled;
  Changed(&IMainFace::MenusChanged);
}

void TMain_F::Changed(void (IMainFace::*what)()) {
  if (Face) (Face->*what)();
}

// Allowing a save turns on Save As but leaves Save as it is; forbidding it turns both off.
void TMain_F::SetCanSave(bool value) {
  CanSaveGame = value;
  Enable("SaveAs1", value);
  if (!value) Enable("Save1", false);
}

void TMain_F::StuckChanged() { Changed(&IMainFace::StatusChanged); }

void TMain_F::OnScoreChange(TDeck*) { Changed(&IMainFace::StatusChanged); }

void TMain_F::OnBoardStarted(TDeck*) {
  SetCanSave(true);
  Enable("Pause1", true);
  Enable("ShowNextMove1", true);
}

// The saved state is read under the folder lock, then copied into the live fields, and finally
// shown. Game has to be set before ApplyGameSettings, which picks the window place and AutoPlay
// switch by it.
void TMain_F::FormCreate(int colourBits) {
  Dealt = false;
  if (Face) Face->BusyCursor(true);
  Platform::TDataReport report;
  // The settings and the data files as one writer left them, not half of another's exit.
  std::error_code ec;
  std::optional<Platform::TFolderLock> lock;
  // A first start without a data folder takes no lock, as there is nothing in it to read.
  if (!Files.Dir.empty() && std::filesystem::is_directory(Files.Dir, ec)) lock.emplace(Files.Dir, Files.LockWaitMs);
  Store.Reload();
  Settings.Load(Store, colourBits);
  Players.LoadFile(Settings, Files.Players(), &report);
  if (Settings.Game < 0 || Settings.Game > 159) Settings.Game = 1;
  Game = Settings.Game;
  UndoOption = Settings.UndoOption;
  Board1->MyPlaySound = Settings.Play_Sound;
  TrayOption = Settings.Tray;
  ShowStuckMessage = Settings.ShowStuckMessage;
  Board1->ShowEmptyPiles = Settings.Show_Empty;
  SaveOnExit = Settings.Save_On_Exit;
  MinimizeOnEsc = Settings.Minimize_On_ESC;
  ConfirmOnExit = Settings.Confirm_On_Exit;
  StatusBarVisible = Settings.StatusBar;
  Item("StatusBarMenu").Checked = StatusBarVisible;
  // A failed load counts as damage when the settings expect lists and the file is there; with no
  // lists expected or no file, the start is silent.
  if (!Lists.LoadFile(Settings.Customs, Settings.CustomNames, Files.Custom()) && Settings.Customs > 0 &&
      std::filesystem::exists(Files.Custom(), ec)) {
    // The lists start again from their defaults; the file they were in is not written over.
    std::string error;
    if (const auto kept = Platform::KeepDamaged(Files.Custom(), Platform::TKeep::Move, &error))
      report.push_back({Platform::KeptDamagedText(Files.Custom(), *kept) + " The game lists start from their defaults.",
                        false});
    else
      report.push_back({error, true});
  }
  // Released as soon as the files are read, so another copy does not wait while the card backs
  // load.
  lock.reset();
  Board1->WarnEnabled = Settings.Warnings;
  const bool customLoaded = !Settings.CustBackFile.empty() && Face && Face->LoadCustomBack(Settings.CustBackFile);
  // A chosen custom back whose picture did not load falls back to number 1, before the cards are
  // given their back.
  if (Settings.Back == CustomBackNumber && !customLoaded) Settings.Back = 1;
  for (TCard* c : Cards)
    if (c) c->SetCardBack(Settings.Back);
  if (Face) Face->BusyCursor(false);
  ApplyGameSettings();
  SetCanSave(false);
  Changed(&IMainFace::StatusChanged);
  Paused = false;
  // Told once the window is on screen (FormShow), not over the splash.
  DataMessages.insert(DataMessages.end(), report.begin(), report.end());
  // The report is copied to DataMessages first, because the move leaves it unspecified.
  StartupReport = std::move(report);
}

void TMain_F::ReportData(const Platform::TDataReport& report) {
  DataMessages.insert(DataMessages.end(), report.begin(), report.end());
  ShowData(report);
}

// A text already shown in this run is skipped, so a fault met at every game end raises one message
// box.
void TMain_F::ShowData(const Platform::TDataReport& report) {
  for (const Platform::TDataMessage& m : report) {
    if (std::find(ShownDataTexts.begin(), ShownDataTexts.end(), m.Text) != ShownDataTexts.end()) continue;
    ShownDataTexts.push_back(m.Text);
    GetPlatform().Dialogs->MessageBox(m.Text, AppTitle, m.Failed ? TMsgIcon::Error : TMsgIcon::Warning,
                                      TMsgButtons::Ok);
  }
}

bool TMain_F::FormCloseQuery() {
  if (!ConfirmOnExit) return true;
  return GetPlatform().Dialogs->MessageBox("Do you want to exit Kardenza?", AppTitle, TMsgIcon::Question,
                                           TMsgButtons::OkCancel) == Platform::mrOk;
}

// Ends the running game, gathers the live fields into Settings and then writes everything. The
// game must be recorded first, so that its loss is among the statistics saved here.
void TMain_F::FormClose() {
  AutoSaveAtExit();  // while the game is still in progress, so the file keeps its clock
  if (Board1->GameStarted() == 1)
    RecordAbandoned();
  else
    SetCanSave(false);
  Settings.Warnings = Board1->WarnEnabled;
  Settings.Game = Game;
  Settings.UndoOption = UndoOption;
  Settings.Play_Sound = Board1->MyPlaySound;
  Settings.Tray = TrayOption;
  Settings.ShowStuckMessage = ShowStuckMessage;
  Settings.Show_Empty = Board1->ShowEmptyPiles;
  Settings.Save_On_Exit = SaveOnExit;
  Settings.Minimize_On_ESC = MinimizeOnEsc;
  Settings.Confirm_On_Exit = ConfirmOnExit;
  Settings.StatusBar = StatusBarVisible;
  Players.StoreSettings(Settings);
  Settings.Customs = Lists.Customs();
  Settings.CustomNames = Lists.CustomNames();
  SaveGameSettings();
  Platform::TDataReport report;
  if (Files.Dir.empty()) {
    // No data folder (a bare table): only the settings.
    if (!Settings.Save(Store)) report.push_back({"Cannot write the settings.", true});
    ReportData(report);
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(Files.Dir, ec);
  {
    // The settings' player list and "players.dat" are read, merged and written as one step,
    // so whatever another copy wrote since start-up stays.
    const Platform::TFolderLock lock(Files.Dir, Files.LockWaitMs);
    // Without the lock nothing is written, since merging while another copy writes could lose its
    // changes.
    if (!lock) {
      report.push_back({lock.Error() + " Settings, statistics and game lists were not saved.", true});
    } else {
      // The stored settings are read into a separate object for the merge; loading them into
      // Settings would overwrite the values just gathered.
      Store.Reload();
      Appearance::TSettings now;
      now.Load(Store);
      Players.MergeFile(now, Files.Players(), &report);
      // Repeated after the merge, so that the settings carry the merged player list.
      Players.StoreSettings(Settings);
      if (!Settings.Save(Store)) report.push_back({"Cannot write the settings.", true});
      Players.SaveFile(Files.Players(), &report);
      std::string error;
      Platform::RemoveStaleTemporaries(Files.Custom());
      if (!Platform::WriteFileReplacing(Files.Custom(), Lists.CustomDat(), &error)) report.push_back({error, true});
    }
  }
  ReportData(report);
}

void TMain_F::UpdateCaption() {
  Caption = std::string(Games::GameInfo(Game).Name);
  // The number appears once a deal is on the table; before that the caption is the bare game name.
  if (Dealt) Caption += " [#" + std::to_string(GameNumber) + "]";
  Changed(&IMainFace::CaptionChanged);
}

// The counterpart of SaveGameSettings: loads the stored window place and AutoPlay switch of Game.
// A number that is no game becomes 0 before it is used as an index.
void TMain_F::ApplyGameSettings() {
  if (!Games::IsGame(Game)) Game = 0;
  const auto& option = Settings.GameOptions[static_cast<std::size_t>(Game)];
  WindowTop = option.Top;
  WindowLeft = option.Left;
  ClientWidth = option.Width;
  ClientHeight = option.Height;
  AutoplayOff = option.AutoplayOff ? 1 : 0;
  TMenuItem& autoplay = Item("Autoplay1");
  autoplay.Visible = Games::GameInfo(Game).Autoplay;
  autoplay.Checked = AutoplayOff == 0;
  Item("GameHelp1").Caption = std::string(Games::GameInfo(Game).Name) + " Help";
  UpdateCaption();
  Changed(&IMainFace::MenusChanged);
}

// Also forgets that the solver showed the game, so RecordAbandoned, which tests that flag, has to
// run earlier.
void TMain_F::ClearTableAll() {
  ClearTable();
  Enable("Pause1", false);
  Enable("ShowNextMove1", false);
  Dealt = false;
  ShownBySolver = false;
}

// Deals the current game, with a new number or, when UseStoredNumber is set, with the one in
// GameNumber. Busy stays set throughout, which keeps commands and a second deal out until the
// table is complete.
void TMain_F::Deal_MIClick() {
  if (Board1->Busy || MoveInProgress) return;
  Lists.AddToRecentlyPlayed(Game);
  Board1->RuleTimer().Stop();
  // The old game's timer rule must not run on the new table. Setup may install another handler,
  // and the timer starts again only if it did.
  Board1->RuleTimer().OnTimer = {};
  Enable("Deal_MI", false);
  Enable("Replay1", false);
  Board1->Busy = true;
  // The log takes the moves, score and game number, so this has to come before they are reset
  // below.
  if (Board1->GameStarted() == 1) RecordAbandoned();
  Board1->MoveCount = 0;
  Board1->SetScore(NoScore);
  ClearTableAll();
  std::string dealNotice;
  if (UseStoredNumber == 0) {
    // The clock gives the default seed; ChooseDealNumber, when set, may replace it and supply a
    // notice. Without an answer the clock's seed stands.
    std::uint32_t seed = ClockSeed(GetPlatform().Clock->UtcNow());
    if (ChooseDealNumber)
      if (const auto chosen = ChooseDealNumber(seed, dealNotice)) seed = *chosen;
    Generator.Seed = seed;
    GameNumber = static_cast<std::int32_t>(seed);
    PushHistory(ShuffleHistory, std::to_string(GameNumber));
    SavedGameFile.clear();
    Enable("Save1", false);
  } else {
    // Seeding with the same number again is what makes a restart repeat the deal.
    Generator.Seed = static_cast<std::uint32_t>(GameNumber);
  }
  Board1->SetRotation_Counter(-1);
  Board1->Rotation_Number = -1;
  Dealt = true;
  UpdateCaption();
  if (Face) Face->BusyCursor(true);
  // Recording is off during setup, and the history is cleared afterwards, so the player cannot
  // undo back into the dealing.
  Board1->Recording = false;
  if (!Games::IsGame(Game)) Game = 0;
  Notice = dealNotice;
  // A failed setup replaces the notice that came with the number.
  if (!RunSetup()) Notice = std::string(Games::GameInfo(Game).Name) + " cannot be dealt yet.";
  if (Board1->RuleTimer().HasHandler()) Board1->RuleTimer().Start();
  Board1->ClearHistory();
  Board1->Recording = true;
  Enable("Undo1", true);
  if (Face) Face->BusyCursor(false);
  // The stored number holds for one deal; the next New Game draws a fresh one.
  UseStoredNumber = 0;
  Enable("Replay1", true);
  Enable("Deal_MI", true);
  Board1->Busy = false;
  SetYouAreStuck(false);
  Changed(&IMainFace::StatusChanged);
  SavedGameFile.clear();
  const int w = Board1->NeededWidth(), h = Board1->NeededHeight();
  // The window grows to fit the deal but does not shrink: 800 by 600 with 900 by 500 needed
  // becomes 900 by 600.
  if (ClientWidth < w || ClientHeight < h) {
    ClientWidth = std::max(ClientWidth, w);
    ClientHeight = std::max(ClientHeight, h);
    if (Face) Face->EnsureClientSize(ClientWidth, ClientHeight);
  }
}

void TMain_F::Replay1Click() {
  UseStoredNumber = 1;
  Deal_MIClick();
}

// Just notes the number and asks for a deal; redeal_TM carries it out.
void TMain_F::ShuffleChosen(std::int32_t number) {
  UseStoredNumber = 1;
  GameNumber = number;
  Redeal = true;
}

void TMain_F::redeal_TM() {
  if (!Redeal) return;
  // Cleared before dealing, so one request leads to one deal.
  Redeal = false;
  Deal_MIClick();
}

void TMain_F::ChooseGame(int game) {
  if (Board1->Busy || MoveInProgress || !Games::IsGame(game)) return;
  if (Board1->GameStarted() == 1) RecordAbandoned();
  ClearTableAll();
  // Has to run while Game is still the old one, or its window place would be stored under the new
  // game.
  SaveGameSettings();
  Game = game;
  ApplyGameSettings();
  Redeal = true;
}

void TMain_F::SaveGameSettings() {
  if (!Games::IsGame(Game)) return;
  std::optional<TWindowGeometry> window;
  if (Face) window = Face->WindowGeometry();
  // A maximised window records that fact alone; the last normal size and place stay in the fields
  // and are stored for the game.
  if (window) Settings.Maximised = window->Maximised;
  if (window && !window->Maximised) {
    WindowLeft = window->Left;
    WindowTop = window->Top;
    ClientWidth = window->ClientWidth;
    ClientHeight = window->ClientHeight;
  }
  auto& option = Settings.GameOptions[static_cast<std::size_t>(Game)];
  option.Top = static_cast<std::int16_t>(WindowTop);
  option.Left = static_cast<std::int16_t>(WindowLeft);
  option.Width = static_cast<std::int16_t>(ClientWidth);
  option.Height = static_cast<std::int16_t>(ClientHeight);
  option.AutoplayOff = static_cast<std::int16_t>(AutoplayOff);
}

void TMain_F::SetGameAutoplayOff(int game, int value) {
  if (!Games::IsGame(game)) return;
  // Any non-zero value becomes 1, the form the menu and the settings use.
  value = value ? 1 : 0;
  Settings.GameOptions[static_cast<std::size_t>(game)].AutoplayOff = static_cast<std::int16_t>(value);
  // Otherwise the next save of the current game's settings would undo the choice.
  if (game != Game) return;
  AutoplayOff = value;
  Item("Autoplay1").Checked = value == 0;
  Changed(&IMainFace::MenusChanged);
}

int TMain_F::Game_MIClick(IGameDlg& dialog) {
  if (Board1->Busy || MoveInProgress) return GameDlgCancel;
  SaveGameSettings();
  // Taken before the dialog opens, because choosing a player there takes effect at once, while an
  // abandoned game belongs to whoever was playing it.
  const int opener = Players.ActivePlayer();
  const int playing = Game;
  const std::int32_t playingNumber = GameNumber;
  const int result = dialog.ShowModal();
  const int game = dialog.SelectedGame();
  if (result == GameDlgReplay && Board1->GameStarted() == 1) {
    // A replay from the log has set the logged game and number already; the game being
    // abandoned is recorded under its own.
    const int replayGame = Game;
    const std::int32_t replayNumber = GameNumber;
    // The playing game, its number and its player are put back just for the record and then
    // exchanged again. Recording also ends the game, so GameChosen below does not count it a
    // second time.
    Game = playing;
    GameNumber = playingNumber;
    const int active = Players.ActivePlayer();
    Players.SetActivePlayer(opener);
    RecordAbandoned();
    Players.SetActivePlayer(active);
    Game = replayGame;
    GameNumber = replayNumber;
  }
  // OK with an invalid game is treated like Cancel. A replay needs no game from the dialog, as
  // Game is already set.
  if (result == GameDlgReplay || (result == GameDlgOk && Games::IsGame(game))) {
    GameChosen(result, game, opener);
    return result;
  }
  Changed(&IMainFace::StatusChanged);
  SavedGameFile.clear();
  SetCanSave(CanSaveGame);
  return GameDlgCancel;
}

// Leaves the old game and prepares the new one without dealing it. The loss goes to lossPlayer,
// with the active player switched for that moment and then restored.
void TMain_F::GameChosen(int result, int game, int lossPlayer) {
  if (result == GameDlgOk && !Games::IsGame(game)) return;
  if (result != GameDlgOk && result != GameDlgReplay) return;
  if (Board1->GameStarted() == 1) {
    const int active = Players.ActivePlayer();
    Players.SetActivePlayer(lossPlayer);
    RecordAbandoned();
    Players.SetActivePlayer(active);
  }
  Board1->SetGameStarted(0);
  Board1->RuleTimer().Stop();
  if (result == GameDlgOk)
    Game = game;
  else
    UseStoredNumber = 1;
  ClearTableAll();
  ApplyGameSettings();
  Redeal = true;
  Changed(&IMainFace::StatusChanged);
  SavedGameFile.clear();
  SetCanSave(CanSaveGame);
}

void TMain_F::RecentlyPlayedGamesClick() {
  TMenuItem& recent = Item("Recent1");
  const auto& games = Lists.RecentGames();
  for (std::size_t i = 0; i < recent.Items.size(); ++i) {
    TMenuItem& entry = recent.Items[i];
    // Entries beyond the list are hidden: with 4 recent games, the first 4 show and the other 11
    // do not.
    entry.Visible = i < games.size();
    entry.Caption = entry.Visible ? std::string(Games::GameInfo(games[i]).Name) : "";
  }
  Changed(&IMainFace::MenusChanged);
}

void TMain_F::MRUItemClick(int item) {
  if (Board1->Busy || MoveInProgress) return;
  const auto& games = Lists.RecentGames();
  // Menu entries count from 1, list positions from 0; a number outside the list does nothing.
  if (item < 1 || item > static_cast<int>(games.size())) return;
  const int game = games[static_cast<std::size_t>(item - 1)];
  SaveGameSettings();
  GameChosen(GameDlgOk, game);
}

void TMain_F::MenuRefresh() {
  if (Board1->Busy) return;
  if (Board1->GameStarted() != 1) SetCanSave(false);
  const int last = static_cast<int>(Board1->History.size()) - 1;
  switch (UndoOption) {
    case 0:
      Enable("Undo1", false);
      Enable("Redo1", false);
      break;
    case 1:
      Enable("Undo1", Board1->UndoAvailable);
      Enable("Redo1", Board1->RedoAvailable);
      break;
    default:
      // HistoryPos is the position reached in History, -1 at the start. With 5 entries, position 4
      // allows undo alone, -1 redo alone, and 2 both; an empty history allows neither.
      Enable("Undo1", Board1->HistoryPos >= 0);
      Enable("Redo1", Board1->HistoryPos < last);
      break;
  }
  TMenuItem& recent = Item("Recent1");
  const auto& games = Lists.RecentGames();
  recent.Enabled = !games.empty();
  for (std::size_t i = 0; i < recent.Items.size(); ++i) {
    TMenuItem& entry = recent.Items[i];
    entry.Visible = i < games.size();
    entry.Caption = entry.Visible ? std::string(Games::GameInfo(games[i]).Name) : "";
  }
  Changed(&IMainFace::MenusChanged);
}

void TMain_F::NewUndo1Click() { HistoryStep(true); }

void TMain_F::NewRedo1Click() { HistoryStep(false); }

// One undo or redo step as the menu commands run it: busy, both items off until the next
// menu refresh, and the rule timer left stopped until the player's next action.
void TMain_F::HistoryStep(bool undo) {
  // The item's state is the permission, so the middle button obeys the undo option just as the
  // menu does.
  if (!Item(undo ? "Undo1" : "Redo1").Enabled) return;
  Board1->Busy = true;
  Enable("Undo1", false);
  Enable("Redo1", false);
  Board1->RuleTimer().Stop();
  if (undo) {
    Board1->Undo();
    // Going back may open moves again, so the stuck state is dropped; a redo leaves it.
    SetYouAreStuck(false);
  } else {
    Board1->Redo();
  }
  // Must be cleared first, because MenuRefresh returns at once while the board is busy and both
  // items would stay off.
  Board1->Busy = false;
  MenuRefresh();
}

void TMain_F::Autoplay1Click() {
  AutoplayOff = AutoplayOff ? 0 : 1;
  TMenuItem& autoplay = Item("Autoplay1");
  autoplay.Checked = AutoplayOff == 0;
  // Stored under the game right away, so the switch survives a change of game.
  Settings.GameOptions[static_cast<std::size_t>(Game)].AutoplayOff = static_cast<std::int16_t>(AutoplayOff);
  Changed(&IMainFace::MenusChanged);
}

void TMain_F::StatusBarMenuClick() {
  TMenuItem& item = Item("StatusBarMenu");
  item.Checked = !item.Checked;
  StatusBarVisible = item.Checked;
  Changed(&IMainFace::MenusChanged);
  Changed(&IMainFace::StatusChanged);
}

// Works as a toggle. Pausing stops a running rule timer, hides the cards and piles and notes the
// time that Resume needs.
void TMain_F::Pause1Click() {
  if (Paused) {
    Resume();
    return;
  }
  const bool inProgress = Board1->GameStarted() == 1;
  TTimer& timer = Board1->RuleTimer();
  if (inProgress && timer.HasHandler() && timer.Enabled()) timer.Stop();
  for (TControl* c : ComponentList())
    if (c->AsCard() || c->AsDeck()) c->Hide();
  PauseStart = GetPlatform().Clock->Now();
  Paused = true;
  Changed(&IMainFace::PausedChanged);
  Changed(&IMainFace::StatusChanged);
}

void TMain_F::Resume() {
  if (!Paused) return;
  const bool inProgress = Board1->GameStarted() == 1;
  TTimer& timer = Board1->RuleTimer();
  if (inProgress && timer.HasHandler() && !timer.Enabled()) timer.Start();
  for (TDeck* d : Decks()) {
    d->Show();
    // In a squared pile just the top card is shown again; in a spread one the cards below it are
    // too.
    const bool spread = !d->Squared();
    for (TCard* c = d->TopCard(); c; c = c->Below)
      if (c == d->TopCard() || spread) c->Show();
  }
  // Moving the start by the length of the pause takes it out of the playing time. Started at
  // 10:00, paused at 10:05 and resumed at 10:20, the game counts from 10:15 and still shows 5
  // minutes.
  if (inProgress) Board1->StartTime += GetPlatform().Clock->Now() - PauseStart;
  Paused = false;
  Changed(&IMainFace::PausedChanged);
  Changed(&IMainFace::StatusChanged);
}

void TMain_F::ShowNextMove1Click() {
  if (!Item("ShowNextMove1").Enabled) return;
  // Hints are built when none are at hand; if there are still none, no move is shown.
  if (Board1->HintCount == 0) BuildHints();
  if (Board1->HintCount == 0) return;
  // HintIndex counts from 1 and wraps, so repeated calls walk through the moves: with 3 hints it
  // goes 1, 2, 3, 1.
  Board1->HintIndex = Board1->HintIndex % Board1->HintCount + 1;
  const THint hint = Board1->Hints[static_cast<std::size_t>(Board1->HintIndex - 1)];
  Board1->ClearSelection();
  Platform::IClock& clock = *GetPlatform().Clock;
  // Marks the cards from the top of the pile down to the hinted one, the run that would move
  // together. The quiet setter is paired with an explicit repaint.
  const auto mark = [&](bool on) {
    TDeck* pile = hint.Card->HostDeck;
    if (!pile) return;
    for (TCard* c = pile->TopCard(); c; c = c->Below) {
      c->SetSelectedQuiet(on);
      c->Invalidate();
      if (c == hint.Card) break;
    }
    View().RepaintNow();
  };
  mark(true);
  clock.Delay(350);
  mark(false);
  clock.Delay(100);
  // A pile with cards flashes its top card. An empty one has none, so its empty-place look
  // switches to the arrow and back instead.
  if (TCard* top = hint.Dest->TopCard()) {
    top->SetSelected(true);
    View().RepaintNow();
    clock.Delay(250);
    top->SetSelected(false);
  } else {
    const int look = hint.Dest->ShowEmpty();
    for (const auto& [shown, ms] : {std::pair{seArrow, 350}, {look, 200}, {seArrow, 300}}) {
      hint.Dest->SetShowEmpty(shown);
      View().RepaintNow();
      clock.Delay(ms);
    }
    // The loop ends on the arrow, so the pile's own look must be restored here.
    hint.Dest->SetShowEmpty(look);
  }
  View().RepaintNow();
}

TCommandNow TMain_F::CommandNow(const std::string& name) {
  if (Board1->Busy) return TCommandNow::Nothing;
  // The command that ends a pause is used up by it and has to be given again; Exit1 alone runs
  // while paused.
  if (Paused && name != "Exit1") {
    Resume();
    return TCommandNow::Resumed;
  }
  return TCommandNow::Run;
}

bool TMain_F::Command(const std::string& name) {
  // True also covers a command swallowed by a busy board or a pause, so the caller does not try it
  // elsewhere. False means the name is not handled here.
  if (CommandNow(name) != TCommandNow::Run) return true;
  if (name == "Deal_MI") Deal_MIClick();
  else if (name == "Replay1") Replay1Click();
  else if (name == "Undo1") NewUndo1Click();
  else if (name == "Redo1") NewRedo1Click();
  else if (name == "Pause1") Pause1Click();
  else if (name == "ShowNextMove1") ShowNextMove1Click();
  else if (name == "Autoplay1") Autoplay1Click();
  else if (name == "StatusBarMenu") StatusBarMenuClick();
  else if (name == "Sound1") Board1->MyPlaySound = !Board1->MyPlaySound;
  else if (name.rfind("Item", 0) == 0) {
    // The digits after "Item" are the entry's place: "Item3" runs the third recent game.
    MRUItemClick(std::atoi(name.c_str() + 4));
  } else {
    return false;
  }
  return true;
}

// An empty result means the command is not a help command, which differs from 0, the contents
// page.
std::optional<int> TMain_F::HelpContext(const std::string& name) const {
  if (name == "Contents1") return 0;
  if (name == "GameHelp1") return Games::GameInfo(Games::IsGame(Game) ? Game : 0).HelpContext();
  if (name == "QuickStart1") return 22;
  if (name == "HowTo1") return 402;
  return std::nullopt;
}

void TMain_F::MenuOpened(const std::string& menuName) {
  if (Board1->Busy || (menuName != "Game1" && menuName != "Play1")) return;
  // Resuming comes first, so the menu is refreshed for a table in play.
  Resume();
  MenuRefresh();
}

// Input during a pause is reported as used even when a busy board prevents resuming, so the click
// does not also play a card.
bool TMain_F::ResumeOnInput() {
  if (!Paused) return false;
  if (!Board1->Busy) Resume();
  return true;
}

void TMain_F::MiddleButtonUp() {
  if (Board1->Busy) return;
  Resume();
  MenuRefresh();  // the undo option decides whether "&Undo" may run
  NewUndo1Click();
}

// True tells the caller that this call made the pause. A game already paused, or one not yet
// started, is left alone.
bool TMain_F::Minimised() {
  if (Board1->Busy || Paused || !Item("Pause1").Enabled) return false;
  Pause1Click();
  return true;
}

bool TMain_F::Restored() {
  if (Board1->Busy || !Paused) return false;
  Resume();
  return true;
}

std::array<std::string, 5> TMain_F::StatusTexts() const {
  std::array<std::string, 5> t;
  t[0] = "Player: " + Players.ActiveName();
  // Shows the redeals used: with 3 allowed and a counter of 1 it reads 2. A deal presets both
  // numbers to -1, so without a counter the text stays empty and its panel gets no width.
  if (Board1->Rotation_Counter() > 0)
    t[1] = "Redeals: " + std::to_string(Board1->Rotation_Number - Board1->Rotation_Counter());
  if (Board1->Score() != NoScore) t[2] = "Score: $" + std::to_string(Board1->Score());
  if (YouAreStuck() && !Paused) t[3] = " You Are Stuck";
  t[4] = ClockText();
  return t;
}

bool TMain_F::ClockRunning() const { return !Paused && Board1->GameStarted() == 1; }

std::string TMain_F::ClockText() const {
  if (Paused) return "Paused ";
  if (Board1->GameStarted() != 1) return "0:00:00  ";
  const double days = GetPlatform().Clock->Now() - Board1->StartTime;
  // Times are in days. The small addition keeps a whole second that came out as 4.9999999 from
  // being cut to 4, and a clock set back reads as zero. 3725 seconds show as 1:02:05.
  const auto secs = static_cast<long long>(std::max(0.0, days) * 86400.0 + 1e-6);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld  ", secs / 3600, secs / 60 % 60, secs % 60);
  return buf;
}

// Counts the game in progress as a loss and logs it. Ending the game comes last, and the test at
// the top then makes a second call harmless.
void TMain_F::RecordAbandoned() {
  if (Board1->GameStarted() != 1) return;
  // A game the solver has shown ends without touching the statistics or the log.
  if (ShownBySolver) {
    Board1->SetGameStarted(0);
    return;
  }
  Players.RecordLoss(Game, Board1->Score());
  AppendLogRecord(false);
  Board1->SetGameStarted(0);
}

}  // namespace Framework
