// Saved games: the file format, saving and opening, the menu states around them, the
// start-up load and the save at exit.
#include "framework/SavedGames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/Card.h"
#include "engine/Deck.h"
#include "framework/Main_F.h"
#include "games/Catalogue.h"
#include "platform/ByteStream.h"
#include "platform/Files.h"

namespace Framework {

using namespace Cardscmp;
using Platform::TMsgButtons;
using Platform::TMsgIcon;

namespace {

// Pile positions in records are restored as they are; anything this far off the table is
// not a position a game ever had, and would overflow the size computations.
constexpr std::int32_t MaxCoordinate = 1 << 20;
// A clock that goes on from decades of playing time is a broken file, not a long game.
constexpr double MaxPlayingDays = 10000;
// Larger files cannot be saved games of any real length.
constexpr std::uintmax_t MaxSavedGameSize = 64u << 20;

}  // namespace

std::vector<std::uint8_t> EncodeSavedGame(const TSavedGame& game) {
  Platform::TByteWriter w;
  w.I32(game.Game);
  w.I32(game.GameNumber);
  w.I32(static_cast<std::int32_t>(game.History.size()));
  w.I32(game.Position);
  w.F64(game.StartTime);
  w.F64(game.SaveTime);
  w.U8(game.Finished ? 1 : 0);
  w.Zeros(3);
  w.I32(game.MoveCount);
  w.Zeros(8);
  for (const TMoveRecord& r : game.History) w.Raw(r.Encode());
  w.I32(SavedGameTrailer);
  return w.Take();
}

TSavedGameError DecodeSavedGame(std::span<const std::uint8_t> bytes, TSavedGame& game) {
  Platform::TByteReader r(bytes);
  game = {};
  game.Game = r.I32();
  game.GameNumber = r.I32();
  const std::int32_t count = r.I32();
  game.Position = r.I32();
  game.StartTime = r.F64();
  game.SaveTime = r.F64();
  game.Finished = r.U8() != 0;
  r.Skip(3);
  game.MoveCount = r.I32();
  r.Skip(8);
  if (!r.Ok()) return TSavedGameError::Short;
  if (!Games::IsGame(game.Game)) return TSavedGameError::GameOutOfRange;
  // The size is checked before anything is allocated: the count is the file's word only.
  if (count < 0 || static_cast<std::uint64_t>(count) * TMoveRecord::Size + 4 > r.Remaining())
    return TSavedGameError::BadTrailer;
  game.History.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i)
    game.History.push_back(TMoveRecord::Decode(r.Bytes(TMoveRecord::Size).first<TMoveRecord::Size>()));
  if (r.I32() != SavedGameTrailer) {
    game.History.clear();
    return TSavedGameError::BadTrailer;
  }
  return TSavedGameError::None;
}

std::string DescribeSavedGameError(TSavedGameError error, const TSavedGame& game) {
  switch (error) {
    case TSavedGameError::None:
      return {};
    case TSavedGameError::Short:
      return "the file is shorter than the 48-byte header of a saved game";
    case TSavedGameError::GameOutOfRange:
      return "the game index " + std::to_string(game.Game) + " is not 0..159";
    case TSavedGameError::BadTrailer:
      return "the move records do not end with the trailer 200";
  }
  return "not a saved game";
}

std::size_t ReplayablePrefix(const Games::TGameRules& table, std::span<const TMoveRecord> records) {
  // The table as pile id -> card ids bottom to top, and where each card lies (0: nowhere).
  std::map<int, std::vector<int>> piles;
  std::array<int, 256> host{};
  for (const TDeck* d : table.Decks()) {
    std::vector<int>& cards = piles[d->DeckID()];
    for (const TCard* c = d->TopCard(); c; c = c->Below) cards.push_back(c->CardID);
    std::reverse(cards.begin(), cards.end());
    for (int id : cards)
      if (id > 0 && id < 256) host[static_cast<std::size_t>(id)] = d->DeckID();
  }
  const auto pile = [&](int id) -> std::vector<int>* {
    const auto it = piles.find(id);
    return it == piles.end() ? nullptr : &it->second;
  };
  const auto onTable = [&](int card) { return card >= 1 && card <= 104 && table.FindCard(card) && host[card] != 0; };
  const auto sane = [](std::int32_t v) { return v >= -MaxCoordinate && v <= MaxCoordinate; };

  bool inGroup = false;
  std::size_t groupBegin = 0;
  // The prefix never ends inside a group: undo would take the group's records one by one
  // from its end, where a turnover that redo passed over would be put back.
  const auto cut = [&](std::size_t i) { return inGroup ? groupBegin : i; };
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TMoveRecord& r = records[i];
    switch (r.Kind) {
      case rkGroupBegin:
        // A group inside a group would end undo at its inner begin, where it stays.
        if (inGroup) return cut(i);
        inGroup = true;
        groupBegin = i;
        break;
      case rkGroupEnd:
        // Outside a group, redo cannot pass it.
        if (!inGroup) return cut(i);
        inGroup = false;
        break;
      case rkTurnOver: {
        // Inside a group too: redo turns the pile over there as well (a redeal that deals
        // again or turns up a card in the same step), and the records after it build on it.
        std::vector<int>* from = pile(r.SourceID);
        std::vector<int>* to = pile(r.DestID);
        // Turning a pile over onto itself would never end.
        if (!from || !to || from == to) return cut(i);
        for (auto it = from->rbegin(); it != from->rend(); ++it) {
          to->push_back(*it);
          host[static_cast<std::size_t>(*it)] = r.DestID;
        }
        from->clear();
        break;
      }
      case rkAction: {
        if (r.RotationStep) break;
        if (!onTable(r.CardID)) return cut(i);
        if (r.Flip) break;
        std::vector<int>* from = pile(r.SourceID);
        std::vector<int>* to = pile(r.DestID);
        if (!from || !to || host[r.CardID] != r.SourceID || !sane(r.SourceLeft) || !sane(r.SourceTop)) return cut(i);
        if (from == to) {
          // Moving a run onto its own pile would go round for ever; only the top card may.
          if (from->back() != r.CardID) return cut(i);
          break;
        }
        const auto at = std::find(from->begin(), from->end(), static_cast<int>(r.CardID));
        for (auto it = at; it != from->end(); ++it) {
          to->push_back(*it);
          host[static_cast<std::size_t>(*it)] = r.DestID;
        }
        from->erase(at, from->end());
        break;
      }
      default:
        return cut(i);  // no kind redo knows
    }
  }
  return cut(records.size());
}

std::string SuggestedSaveName(int game, std::int32_t number) {
  std::string name = Games::IsGame(game) ? std::string(Games::GameInfo(game).Name) : "Game";
  name += "_" + std::to_string(number) + ".kdz";
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// ---- TMain_F -----------------------------------------------------------------------

bool TMain_F::IsAutoSaveFile(const std::filesystem::path& file) const {
  if (file.empty()) return false;
  std::error_code ec;
  const auto a = std::filesystem::absolute(file, ec).lexically_normal();
  const auto b = std::filesystem::absolute(Files.AutoSave(), ec).lexically_normal();
  if (a == b) return true;
  return std::filesystem::equivalent(file, Files.AutoSave(), ec);
}

bool TMain_F::SaveGameToFile(const std::filesystem::path& file, bool finished) {
  TSavedGame g;
  g.Game = Game;
  g.GameNumber = GameNumber;
  g.Position = finished ? 0 : Board1->HistoryPos;
  const double now = GetPlatform().Clock->Now();
  g.SaveTime = now;
  // An unstarted deal has no playing time yet; a running pause is not playing time.
  if (Board1->GameStarted() == 1)
    g.StartTime = Board1->StartTime + (Paused ? now - PauseStart : 0.0);
  else
    g.StartTime = now;
  g.Finished = finished;
  g.MoveCount = Board1->MoveCount;
  g.History = Board1->History;
  std::string error;
  if (Platform::WriteFileReplacing(file, EncodeSavedGame(g), &error)) return true;
  DataMessages.push_back({error, true});  // the box below says it to the player
  GetPlatform().Dialogs->MessageBox("Cannot create file \"" + file.string() + "\".", AppTitle, TMsgIcon::Error,
                                    TMsgButtons::Ok);
  return false;
}

void TMain_F::SaveAs1Click(bool saveItem, const TAskFile& ask) {
  if (Board1->Busy || MoveInProgress || !Item(saveItem ? "Save1" : "SaveAs1").Enabled) return;
  std::filesystem::path target;
  if (saveItem && !SavedGameFile.empty()) {
    target = SavedGameFile;
  } else {
    std::error_code ec;
    std::filesystem::create_directories(Files.Games(), ec);
    const std::string name = SuggestedSaveName(Game, GameNumber);
    if (saveItem) {
      // Not the process's current folder: everything the program writes stays in its data folder.
      target = Files.Games() / name;
    } else {
      if (!ask) return;
      const std::optional<std::string> chosen = ask({Files.Games(), name, SavedGameFilter});
      if (!chosen || chosen->empty()) return;
      target = *chosen;
    }
  }
  if (!SaveGameToFile(target, false)) return;
  SavedGameFile = target.string();
  Enable("Save1", true);
}

bool TMain_F::OpenGame1Click(const TAskFile& ask) {
  if (Board1->Busy || MoveInProgress || !ask) return false;
  TFileRequest request{.Folder = {}, .FileName = {}, .Filter = SavedGameFilter};
  if (!SavedGameFile.empty() && !IsAutoSaveFile(SavedGameFile)) {
    request.FileName = SavedGameFile;
    request.Folder = std::filesystem::path(SavedGameFile).parent_path();
  } else {
    std::error_code ec;
    std::filesystem::create_directories(Files.Games(), ec);
    request.Folder = Files.Games();
  }
  const std::optional<std::string> chosen = ask(request);
  return chosen && !chosen->empty() && OpenGameFromFile(*chosen);
}

bool TMain_F::OpenGameFromFile(const std::filesystem::path& file, std::string* why) {
  const auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (Board1->Busy || MoveInProgress) return fail("a move is running");
  const auto bytes = Platform::ReadFileBytes(file, MaxSavedGameSize);
  if (!bytes) {
    GetPlatform().Dialogs->MessageBox("Cannot open file \"" + file.string() + "\".", AppTitle, TMsgIcon::Error,
                                      TMsgButtons::Ok);
    return fail("the file cannot be read");
  }
  // A file that is no saved game changes nothing: not the table, not the game.
  TSavedGame saved;
  if (const TSavedGameError error = DecodeSavedGame(*bytes, saved); error != TSavedGameError::None)
    return fail(DescribeSavedGameError(error, saved));
  if (!HasSetup(saved.Game)) {
    Notice = std::string(Games::GameInfo(saved.Game).Name) + " cannot be dealt yet.";
    Changed(&IMainFace::StatusChanged);
    return fail(Notice);
  }

  if (Paused) Pause1Click();
  // The game being left counts as lost for itself, before the file's game takes its place.
  if (Board1->GameStarted() == 1) RecordAbandoned();
  SaveGameSettings();
  Game = saved.Game;
  GameNumber = saved.GameNumber;
  UseStoredNumber = 1;
  ApplyGameSettings();
  Deal_MIClick();

  TTimer& timer = Board1->RuleTimer();
  if (timer.HasHandler()) timer.Stop();
  // Records that cannot be replayed on this deal, and all after them, are left out, so
  // neither this replay nor a later undo or redo can stall on them.
  const std::size_t recorded = saved.History.size();
  const std::size_t replayable = ReplayablePrefix(*this, saved.History);
  saved.History.resize(replayable);
  Board1->History = std::move(saved.History);
  Board1->HistoryPos = -1;

  // Redo animates a record whose flag says so whatever the table's switch, so the flags
  // are cleared for the replay and put back for the player's own undo and redo.
  std::vector<std::uint8_t> animated;
  animated.reserve(Board1->History.size());
  for (TMoveRecord& r : Board1->History) {
    animated.push_back(r.Animated);
    r.Animated = 0;
  }
  Board1->Animate = false;
  Board1->Busy = true;
  if (Face) Face->BusyCursor(true);
  // Every step must move the position on; one that does not ends the replay, and it and
  // the records after it are left out, so that a later redo cannot stall on them either.
  while (Board1->HistoryPos < saved.Position) {
    const int before = Board1->HistoryPos;
    const bool ok = Board1->Redo();
    if (!ok || Board1->HistoryPos <= before) {
      const auto kept = static_cast<std::size_t>(Board1->HistoryPos + 1);
      Board1->History.resize(kept);
      animated.resize(kept);
      break;
    }
  }
  for (std::size_t i = 0; i < animated.size(); ++i) Board1->History[i].Animated = animated[i];
  if (Face) Face->BusyCursor(false);
  Board1->Animate = true;
  Board1->Busy = false;

  Board1->SetGameStarted(1);
  double playing = saved.SaveTime - saved.StartTime;
  if (!std::isfinite(playing) || playing < 0) playing = 0;
  Board1->StartTime = GetPlatform().Clock->Now() - std::min(playing, MaxPlayingDays);
  Board1->MoveCount = saved.MoveCount;

  SavedGameFile = file.string();
  SetCanSave(true);
  Enable("Save1", !IsAutoSaveFile(file));
  MenuRefresh();
  Changed(&IMainFace::StatusChanged);
  // A game that reopens short of where it was saved is said, and the file is copied aside
  // before a save can write the shorter game over it.
  if (replayable < recorded || Board1->HistoryPos < saved.Position) {
    std::string text = "The saved game " + file.string() + " could not be replayed whole: it reopens after " +
                       std::to_string(Board1->HistoryPos + 1) + " of its " + std::to_string(recorded) +
                       " recorded steps, saved after " + std::to_string(std::int64_t{saved.Position} + 1) + ".";
    std::string error;
    if (const auto kept = Platform::KeepDamaged(file, Platform::TKeep::Copy, &error))
      text += " The file is kept unchanged as " + kept->string() + ".";
    else
      text += " " + error;
    ReportData({{text, false}});
  }
  return true;
}

namespace {

// A file in the place of the automatic save that is no saved game.
bool UnreadableSavedGame(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  const auto bytes = Platform::ReadFileBytes(file, MaxSavedGameSize);
  TSavedGame game;
  return !bytes || DecodeSavedGame(*bytes, game) != TSavedGameError::None;
}

}  // namespace

bool TMain_F::KeepUnreadableAutoSave() {
  if (!UnreadableSavedGame(Files.AutoSave())) return true;
  std::string error;
  const auto kept = Platform::KeepDamaged(Files.AutoSave(), Platform::TKeep::Move, &error);
  ReportData({{kept ? Platform::KeptDamagedText(Files.AutoSave(), *kept) + " The game saved at exit is not reopened."
                    : error,
               !kept}});
  return kept.has_value();
}

bool TMain_F::SaveFinishedGame() {
  if (Files.Dir.empty()) return false;  // no data folder (a headless run): nothing to keep
  std::error_code ec;
  std::filesystem::create_directories(Files.Dir, ec);
  return SaveGameToFile(Files.Dir / FinishedGameFileName, true);
}

bool TMain_F::FormShow() {
  ShowData(StartupReport);
  StartupReport.clear();
  if (!CmdLineFile.empty()) {
    const std::filesystem::path file = CmdLineFile;
    CmdLineFile.clear();
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && OpenGameFromFile(file);
  }
  std::error_code ec;
  if (SaveOnExit && !Files.Dir.empty() && std::filesystem::exists(Files.AutoSave(), ec) && KeepUnreadableAutoSave())
    return std::filesystem::exists(Files.AutoSave(), ec) && OpenGameFromFile(Files.AutoSave());
  return false;
}

void TMain_F::AutoSaveAtExit() {
  if (!SaveOnExit || Files.Dir.empty()) return;
  SavedGameFile = Files.AutoSave().string();
  std::error_code ec;
  // Whatever is there and cannot be read goes aside, not into the bin or under a new save.
  if (!KeepUnreadableAutoSave()) return;
  if (Board1->GameStarted() == 1 && Item("SaveAs1").Enabled) {
    std::filesystem::create_directories(Files.Dir, ec);
    Enable("Save1", true);
    SaveAs1Click(true);
  } else {
    std::filesystem::remove(Files.AutoSave(), ec);
  }
}

}  // namespace Framework
