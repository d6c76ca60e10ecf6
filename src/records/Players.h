#pragma once
// The player list: every player's name and statistics block, and which one is active.
// Names and count live in the settings (section "Players"), the blocks in "players.dat"
// (no header: one 4824-byte block per player, in list order, block k for name "Uk").
// The list is built once at start-up and written once at exit; the player list dialog
// edits it in place through TPlayerListEditor.
//
// Other copies of the program (kardenza-cli runs, for one) may write the same files
// meanwhile. The list remembers each block as it came from the file, so saving merges
// what this copy changed onto what the file holds by then, and no writer's games are lost.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appearance/Settings.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "records/Statistics.h"

namespace Records {

inline constexpr std::string_view PlayersFileName = "players.dat";
// The name prompt's limit, in characters; the game log keeps as many.
inline constexpr std::size_t MaxPlayerNameLength = 20;

// The player list's messages.
inline constexpr std::string_view InformationCaption = "Information";
inline constexpr std::string_view PlayerExistsText = "Player with this name already exists";
inline constexpr std::string_view LastPlayerText = "You can not delete the last player";
inline constexpr std::string_view DeletePlayerCaption = "Delete player";
inline constexpr std::string_view DeletePlayerQuestion = "Are you sure you want to delete player '%s' ?";

// A message box the dialog must show: an information box with OK, or a Yes/No question.
struct TPlayerMessage {
  std::string Text;
  std::string Caption;
  Platform::TMsgIcon Icon = Platform::TMsgIcon::Information;
  Platform::TMsgButtons Buttons = Platform::TMsgButtons::Ok;
  bool DefaultNo = false;  // the question's default button is No
  bool operator==(const TPlayerMessage&) const = default;
};

// A typed name as it enters the list: blanks and control characters cut from both ends,
// then at most MaxPlayerNameLength characters (UTF-8 is kept whole).
std::string TrimName(std::string_view typed);
// Equal ignoring case (Latin, Greek and Cyrillic letters), as the list compares names.
bool SameName(std::string_view a, std::string_view b);
// The list's order: alphabetical ignoring case, accented letters beside their base
// letter; names equal ignoring case keep a fixed order among themselves.
bool NameBefore(std::string_view a, std::string_view b);

struct TPlayer {
  std::string Name;
  std::unique_ptr<TStatBlock> Block;  // never null; owned by the list
  // The player as "players.dat" had it when the list last read or wrote the file: place
  // (-1 for a player added since) and name there, the block it started from, and whether
  // that block came from the file whole.
  int FileIndex = -1;
  std::string FileName;
  TStatBlock Base;
  bool FromFile = false;
};

// A block that no version of the program writes: times that are no durations, or counts
// in the records of games that do not exist. A file holding one is damaged (text, say).
bool PlausibleBlock(const TStatBlock& block);
// The three-way merge of one block: what this copy changed since `base` (counts and score
// added, a new best time, a clear) applied onto `theirs`, the file's block by now.
TStatBlock MergeBlock(const TStatBlock& base, const TStatBlock& ours, const TStatBlock& theirs);

// What the win dialog shows about the active player's win, and whether it set a record.
struct TWinSummary {
  double Duration = 0;
  double PreviousBestTime = 0;  // the player's best before this win; 0 = none
  // Before this win, over all players: the shortest best time (NoBestTimeOfAll when
  // nobody has one) and the highest rounded win ratio of those with a win (0 when none).
  double BestTimeOfAll = 0;
  int BestRatioOfAll = 0;
  int Won = 0, Lost = 0, Total = 0;  // after this win
  int Ratio = 0;                     // after this win, rounded halves to even
  bool NewPersonalBest = false;      // faster than the player's own best, not the best of all
  bool NewBestTime = false;          // faster than every player's best
  bool NewBestRatio = false;         // a higher ratio than any player had
};
inline constexpr double NoBestTimeOfAll = 99.99;

class TPlayerListEditor;

class TPlayerList {
 public:
  // One player "Default" with zero statistics, active: the list is never empty.
  TPlayerList();
  TPlayerList(TPlayerList&&) noexcept = default;
  TPlayerList& operator=(TPlayerList&&) noexcept = default;

  // Builds the list from the settings ("Players", "Active_Player", "U1".."Un", and the
  // legacy "Statistics" when "Players" is 0) and the content of "players.dat". Each player
  // whose block is not there whole (or not plausible) starts with zero statistics; the
  // others keep theirs. An "Active_Player" outside the list makes the first player active.
  void Load(const Appearance::TSettings& settings, std::span<const std::uint8_t> playersDat);
  // The same from the file, under the data folder's lock (missing or unreadable reads as
  // empty). A file the list cannot take whole — shorter or longer than its players'
  // blocks, a block that is not plausible, blocks while the settings name no player — is
  // kept aside before anything is written over it, and `report` says where. Returns how
  // many players got their block from it.
  int LoadFile(const Appearance::TSettings& settings, const std::filesystem::path& file,
               Platform::TDataReport* report = nullptr);

  // Saving, step one, under the data folder's lock: the file as it is now (and `disk`, the
  // settings as they are now) merged into this list. Every player keeps what this copy
  // recorded since it read the file, on top of what other writers recorded meanwhile. The
  // players and their order are this list's once the player list dialog changed them;
  // otherwise they are the settings' (a player who is no longer there but played here is
  // kept at the end).
  void MergeFile(const Appearance::TSettings& disk, const std::filesystem::path& file,
                 Platform::TDataReport* report = nullptr);
  // The settings half of saving: "Players", "Active_Player", "U1".."Un" and "Statistics"
  // (the active player's counts). The caller writes the settings, then SaveFile.
  void StoreSettings(Appearance::TSettings& settings) const;
  // The content of "players.dat": every block in list order.
  std::vector<std::uint8_t> PlayersDat() const;
  // Writes "players.dat" through a temporary file in the same folder renamed over the old
  // one; false on failure (said in `report`), the old file then stays as it was.
  bool SaveFile(const std::filesystem::path& file, Platform::TDataReport* report = nullptr);
  // Whether the player list dialog changed the players or their order since the file was
  // last read or written.
  bool ListEdited() const;

  int PlayerCount() const { return static_cast<int>(Players.size()); }
  int ActivePlayer() const { return Active; }
  // The player chosen in the Select Solitaire drop-down; an index outside the list is ignored.
  void SetActivePlayer(int index);
  // Index outside the list: the active player's.
  const std::string& Name(int index) const;
  TStatBlock& Block(int index);
  const TStatBlock& Block(int index) const;
  std::vector<std::string> Names() const;
  const std::string& ActiveName() const { return Name(Active); }
  TStatBlock& ActiveBlock() { return Block(Active); }
  const TStatBlock& ActiveBlock() const { return Block(Active); }

  // A started deal of `game` abandoned (the table's score; NoScore adds nothing).
  // Games outside 0..159 are ignored.
  void RecordLoss(int game, std::int32_t score);
  // The active player won `game` in `duration` days; the summary is taken around it.
  TWinSummary RecordWin(int game, std::int32_t score, double duration);
  double BestTimeOfAll(int game) const;
  int BestRatioOfAll(int game) const;

 private:
  friend class TPlayerListEditor;
  int IndexOf(const TStatBlock* block) const;
  // Moves the player where the list's order wants it (after names that sort equal) and
  // returns its new index; the active player stays the same player.
  int Reposition(int index);

  // The file is now what the list holds.
  void Committed();

  std::vector<TPlayer> Players;
  int Active = 0;
  int FileCount = 0;         // players the settings named when the file was read or written
  int FileActive = 0;        // the active player's place then
};

// The player list dialog's rules. It works on the list itself: opening sorts it, every
// edit lands in it at once, and Close makes the selected row (or the first) active.
class TPlayerListEditor {
 public:
  struct TOutcome {
    bool Changed = false;
    std::optional<TPlayerMessage> Message;  // the refusal to show
  };

  // Opens on `list` with the row of player `selectedPlayer` (an index before sorting)
  // selected; an index outside the list selects nothing.
  TPlayerListEditor(TPlayerList& list, int selectedPlayer);

  int RowCount() const { return List.PlayerCount(); }
  const std::string& RowName(int row) const { return List.Name(row); }
  std::vector<std::string> RowNames() const { return List.Names(); }
  int Selected() const { return Sel; }
  // -1, or a row outside the list, selects nothing.
  void Select(int row);

  // "Add...": the typed name (trimmed) joins the list with a zero block and is selected;
  // a blank name adds nothing silently, a name already there (ignoring case) is refused.
  TOutcome Add(std::string_view typed);
  // "Edit...": renames the selected row; the same text does nothing, a name equal to any
  // row ignoring case (the row itself too) is refused. The block goes with the player.
  TOutcome Rename(std::string_view typed);
  // "Delete": the refusal to show before anything else (the last player), if any.
  std::optional<TPlayerMessage> DeleteRefusal() const;
  // The question about the selected row; nothing when no row is selected.
  std::optional<TPlayerMessage> DeleteQuestion() const;
  // Removes the selected row and its block; no row is selected afterwards. Refused (false)
  // for the last player and without a selection.
  bool Delete();
  // Closing the dialog: the selected row's player becomes active, else the first.
  void Close();

 private:
  TPlayerList& List;
  int Sel = -1;
};

}  // namespace Records
