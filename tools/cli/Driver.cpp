/*
 * Plays games on a headless platform: actions written as text become clicks, menu commands and
 * timer ticks on the main object, and the table or its hints come back as JSON. A run calls Start,
 * then Deal or Open, then Apply for each action, and Close at the end. With a data folder, Start
 * reads the settings and Close merges the run's players and statistics into the files under a
 * lock; without one, both return at once. What can fail returns false and leaves a message in
 * error.
 */
#include "cli/Driver.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "cli/IniSettings.h"
#include "framework/Json.h"
#include "framework/PlayerActions.h"
#include "framework/TableJson.h"

namespace Cli {

using namespace Cardscmp;

// An unknown word leaves answer as it was, so a bad "empty-col" action does not disturb the answer
// already in force.
bool ParseEmptyColAnswer(const std::string& text, int& answer) {
  if (text == "column") answer = Platform::mrOk;
  else if (text == "single") answer = Platform::mrYes;
  else if (text == "cancel") answer = Platform::mrCancel;
  else return false;
  return true;
}

namespace {

// A run that keeps records stamps them with the real date and time, as the program does;
// one without stays on the fixed day, reproducible to the millisecond.
Headless::TSteppingClock ClockFor(const TOptions& options) {
  return options.DataDir.empty() ? Headless::TSteppingClock() : Headless::WallClockStart();
}

}  // namespace

// A variable that is set but empty counts as not set. With only HOME=/home/u the result ends up
// under /home/u/.config. It is empty when none of the three variables helps, and Close then
// reports that the player list has no file.
std::string ProgramConfigFile() {
  if (const char* config = std::getenv("KARDENZA_CONFIG"); config && *config) return config;
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".config";
  else
    return {};
  return (base / "Quillet Cards" / "Kardenza.ini").string();
}

// Main is built from Platform and Store, so the class must declare both before it: members are
// initialised in the order of declaration, not of this list.
TDriver::TDriver(const TOptions& options)
    : Platform(ClockFor(options)),
      Main(Platform.Platform(), Store, Framework::TDataFiles{options.DataDir, options.LockWaitMs}),
      ConfigFile(options.ConfigFile),
      ConfigMustExist(options.ConfigMustExist) {
  // "Platform." is the member and "Platform::" the namespace of the same name; the lookup before
  // "::" passes over objects.
  Platform.Dialogs.EmptyColAnswer = options.EmptyColAnswer;
  Platform.Dialogs.KingAnswer = options.KingAnswer;
  Main.Board1->WarnEnabled = false;  // a refused drop keeps the selection, silently
}

bool TDriver::Start(std::string& error) {
  const std::filesystem::path& dir = Main.Files.Dir;
  if (dir.empty()) return true;
  std::error_code ec;
  // A folder that does not exist yet is no error, since Close creates it.
  if (std::filesystem::exists(dir, ec)) {
    if (!std::filesystem::is_directory(dir, ec)) {
      error = dir.string() + " is not a folder";
      return false;
    }
    // Opened just to learn now, before a game is played, whether the folder can be read; the
    // entries are not used.
    std::filesystem::directory_iterator list(dir, ec);
    if (ec) {
      error = "cannot read the data folder " + dir.string() + ": " + ec.message();
      return false;
    }
  }
  if (!ConfigFile.empty()) {
    if (ConfigMustExist && !std::filesystem::exists(ConfigFile, ec)) {
      error = "cannot read the settings file " + ConfigFile;
      return false;
    }
    Store.SetFile(ConfigFile);
    if (!Store.Read(error)) return false;
  }
  Main.FormCreate();
  // Set again because FormCreate has run since the constructor switched the warnings off.
  Main.Board1->WarnEnabled = false;
  return true;
}

bool TDriver::Close(std::string& error) {
  if (Main.Files.Dir.empty()) return true;
  // Lets a win sequence that is still running go on before the records are written; the limit of
  // ten ticks keeps Close from waiting forever.
  for (int i = 0; i < 10 && Main.InWinSequence(); ++i) Platform.Tick();
  // Must come before the merge below, so that a game left unfinished is among the records when
  // they are written.
  if (Main.Board1->GameStarted() == 1) Main.RecordAbandoned();
  std::error_code ec;
  std::filesystem::create_directories(Main.Files.Dir, ec);
  Platform::TDataReport report;
  {
    // As the window's exit: the settings' player list and "players.dat" as they are now,
    // this run's games merged in, both written back in one step.
    const Platform::TFolderLock lock(Main.Files.Dir, Main.Files.LockWaitMs);
    // The lock lives to the end of this block, so reading, merging and writing are one step to
    // other runs that take it. Without it neither file is written.
    if (!lock) {
      report.push_back({lock.Error() + " The statistics of this run were not saved.", true});
    } else {
      // Another run may have changed the file since Start, so the merge goes by the player list as
      // it is now, not by the one read then.
      Store.Reload();
      Appearance::TSettings now;
      now.Load(Store);
      Main.Players.MergeFile(now, Main.Files.Players(), &report);
      Appearance::TSettings settings = Main.Settings;
      Main.Players.StoreSettings(settings);
      bool settingsWritten = false;
      if (Store.FileName().empty()) {
        report.push_back({"There is no settings file to keep the player list in (no --config, "
                          "KARDENZA_CONFIG or home folder).",
                          true});
      } else {
        // Only the player list's values, encoded as the settings store encodes them.
        Platform::TMemorySettingsStore encoded;
        // The whole settings are encoded in memory, but only the values picked below go to the
        // file. Writing them all would put this run's older copy over settings changed elsewhere
        // in the meantime.
        settings.Save(encoded);
        std::vector<TIniValue> values;
        const auto text = [&](const std::string& name) {
          values.push_back({"Players", name, encoded.ReadString("Players", name).value_or("")});
        };
        text("Players");
        text("Active_Player");
        // Numbered from 1: three players give U1, U2 and U3.
        for (int k = 1; k <= settings.Players; ++k) text("U" + std::to_string(k));
        if (const auto legacy = encoded.ReadBinary("", "Statistics")) values.push_back({"", "Statistics", *legacy});
        std::string why;
        settingsWritten = WriteIniValues(Store.FileName(), values, why);
        if (!settingsWritten) report.push_back({why, true});
      }
      // The blocks are read by the settings' player list: without it they would be nobody's.
      if (settingsWritten || (now.Players == settings.Players && now.PlayerNames == settings.PlayerNames))
        Main.Players.SaveFile(Main.Files.Players(), &report);
      else
        report.push_back({Main.Files.Players().string() + " was not written either.", true});
    }
  }
  // Handed over before DataFailed is asked, because that looks only at Main.DataMessages. A
  // failure noted earlier in the run and still listed there makes Close return false too.
  Main.ReportData(report);
  if (!DataFailed()) return true;
  // With several failures the last one becomes the error; the others stay in DataMessages for the
  // caller to print.
  for (const Platform::TDataMessage& m : Main.DataMessages)
    if (m.Failed) error = m.Text;
  return false;
}

bool TDriver::DataFailed() const {
  for (const Platform::TDataMessage& m : Main.DataMessages)
    if (m.Failed) return true;
  return false;
}

bool TDriver::Deal(int game, std::int32_t number, std::string& error) {
  if (!Games::IsGame(game)) {
    error = "game must be 0..159";
    return false;
  }
  if (!Games::TGameRules::HasSetup(game)) {
    error = "game " + std::to_string(game) + " (" + std::string(Games::GameInfo(game).Name) +
            ") is not built yet";
    return false;
  }
  // Deal_MIClick takes no arguments and goes by Main's state, so the game, its settings and the
  // number must all be in place before the call.
  Main.Game = game;
  Main.ApplyGameSettings();
  Main.GameNumber = number;
  Main.UseStoredNumber = 1;
  Main.Deal_MIClick();
  return true;
}

// Ticks until the rule timer is off or a tick changes nothing. The position is compared as well as
// the size because a move made after an undo can replace a step and leave the history just as
// long. The limit of 1000 ends a table that never comes to rest.
void TDriver::Settle() {
  TBoard& b = *Main.Board1;
  for (int i = 0; i < 1000 && b.RuleTimer().Enabled(); ++i) {
    const auto size = b.History.size();
    const int pos = b.HistoryPos;
    const bool stuck = Main.YouAreStuck();
    Platform.Tick();
    if (b.History.size() == size && b.HistoryPos == pos && Main.YouAreStuck() == stuck) break;
  }
}

// True means that the action was understood and passed on, not that a card moved: a click the
// rules turn down still counts as done.
bool TDriver::Apply(const std::string& action, std::string& error) {
  const auto colon = action.find(':');
  // Without a colon the verb is the whole action: "undo" stays "undo", while "click:12" gives
  // "click".
  const std::string verb = action.substr(0, colon);
  // The dialogs' answers from here on, as the options give them for a whole run.
  if (verb == "empty-col" || verb == "king") {
    const std::string arg = colon == std::string::npos ? "" : action.substr(colon + 1);
    if (verb == "empty-col" && ParseEmptyColAnswer(arg, Platform.Dialogs.EmptyColAnswer)) return true;
    if (verb == "king" && arg.size() == 1 && arg[0] >= '1' && arg[0] <= '4') {
      Platform.Dialogs.KingAnswer = arg[0] - '0';
      return true;
    }
    error = "bad action: " + action;
    return false;
  }
  TDeck* pile = nullptr;
  if (colon != std::string::npos) {
    const std::string arg = action.substr(colon + 1);
    int id = 0;
    const auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), id);
    // The number must fill the whole argument, so "click:" and "click:4x" fail before FindDeck is
    // called. pile is set inside the condition, and an unknown ID gives the same message.
    if (ec != std::errc() || p != arg.data() + arg.size() || !(pile = Main.FindDeck(id))) {
      error = "no pile " + arg + " in " + action;
      return false;
    }
  }
  const bool needsPile = verb == "click" || verb == "dbl" || verb == "ctrl" || verb == "right";
  // Catches both mismatches: "click" without a pile and "undo:5" with one. A misspelt verb without
  // a pile passes and ends as an unknown action below.
  if (needsPile != (pile != nullptr)) {
    error = "bad action: " + action;
    return false;
  }
  if (verb == "right") {
    // Press and release are sent as a pair, so the button is not left held down. On an empty pile
    // the action does nothing and still succeeds.
    if (TCard* top = pile->TopCard()) {
      top->MouseDown(TMouseButton::Right, {}, 0, 0);
      top->MouseUp(TMouseButton::Right, {}, 0, 0);
    }
  } else if (pile) {
    Framework::DoPileAction(verb, *pile);  // click, dbl, ctrl
  } else if (verb == "button") {
    if (!Framework::PressGameButton(Main)) {
      error = "no button to press: " + action;
      return false;
    }
  } else if (verb == "tick") {
    Platform.Tick();
  } else if (verb == "settle") {
    Settle();
  } else if (verb == "undo") {
    Main.MenuRefresh();
    Main.NewUndo1Click();
  } else if (verb == "redo") {
    Main.MenuRefresh();
    Main.NewRedo1Click();
  } else if (verb == "hint") {
    Main.ShowNextMove1Click();
  } else if (verb == "newgame") {
    Main.Deal_MIClick();
  } else if (verb == "restart") {
    Main.Replay1Click();
  } else {
    error = "unknown action: " + action;
    return false;
  }
  return true;
}

bool TDriver::Save(const std::string& file, std::string& error) {
  if (Main.SaveGameToFile(file, false)) return true;
  if (Main.DataMessages.empty()) {
    error = "cannot write " + file;
  } else {
    // Left in the list, the message would be printed a second time by the caller that reports the
    // data messages.
    error = Main.DataMessages.back().Text;
    Main.DataMessages.pop_back();  // said once, as the command's error
  }
  return false;
}

bool TDriver::Open(const std::string& file, std::string& error) {
  std::string why;
  if (Main.OpenGameFromFile(file, &why)) return true;
  error = file + ": " + why;
  return false;
}

std::string TDriver::TableJson() const { return Framework::TableJson(Main, Main.GameNumber, Main.WonCount > 0); }

std::string TDriver::HintsJson() {
  Main.BuildHints();
  const TBoard& b = *Main.Board1;
  Framework::TJson j;
  j.BeginArray();
  for (int i = 0; i < b.HintCount; ++i) {
    const THint& h = b.Hints[static_cast<std::size_t>(i)];
    j.BeginObject();
    // The pile's DeckID is the number a "click:" action takes, so a hint can be played by clicking
    // piles; the card's number is a CardID and does not fit there.
    j.Key("dest").Value(h.Dest->DeckID());
    j.Key("card").Value(h.Card->CardID);
    j.EndObject();
  }
  j.EndArray();
  Main.Board1->HintCount = 0;  // a listing is not a shown hint
  return j.Text();
}

}  // namespace Cli
