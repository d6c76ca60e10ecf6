/*
 * Keeps the players and their statistics blocks, loads, merges and saves them, and applies the
 * rules for adding, renaming and deleting. Names come from the settings while the statistics file
 * holds just blocks, so the two are paired by position. Beside the live block, a player carries
 * the block, name and index last seen on disk; MergeFile adds the difference to the disk's counts,
 * and Committed renews that baseline after a successful write. Blocks sit behind pointers, so
 * reordering the list leaves their addresses alone, and the active and selected players are found
 * again by address.
 */
#include "records/Players.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <system_error>

#include "platform/ByteStream.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"

namespace Records {

namespace {

// --- Names ------------------------------------------------------------------------------

struct TCodePoint {
  char32_t Value;
  std::size_t Length;  // bytes it took
};

// One code point from the front of s. A byte that starts no valid sequence becomes a
// stand-in of its own (a lone surrogate, which no valid text decodes to), so any byte
// string compares consistently and is never taken for a blank or a control.
TCodePoint Decode(std::string_view s) {
  // The caller must pass at least one byte; s[0] is read unchecked.
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return {b0, 1};
  const TCodePoint invalid{static_cast<char32_t>(0xDC00 + b0), 1};
  // The lead byte gives the sequence length. 0xC0 and 0xC1 could start only overlong two-byte
  // forms, and 0xF5 and up would pass U+10FFFF, so they get 0 and count as invalid.
  const std::size_t n = b0 >= 0xF5 ? 0 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
  if (n == 0 || n > s.size()) return invalid;
  // The mask keeps the payload bits of the lead byte. For C3 A9, n is 2: 0xC3 & 0x1F is 3, and (3
  // << 6) | 0x29 gives 0xE9.
  char32_t cp = b0 & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return invalid;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Two-byte forms need no check here, as their overlong lead bytes were refused above. An invalid
  // result has length 1, so decoding resumes at the very next byte.
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return invalid;
  return {cp, n};
}

// Decode consumes at least one byte each time, so the loop ends for any input.
std::u32string CodePoints(std::string_view s) {
  std::u32string out;
  while (!s.empty()) {
    const TCodePoint c = Decode(s);
    out.push_back(c.Value);
    s.remove_prefix(c.Length);
  }
  return out;
}

// Blanks and control characters: what typing leaves at the ends of a name.
bool IsTrimmed(char32_t c) { return c <= 0x20 || (c >= 0x7F && c <= 0x9F); }

// Simple lower-case mapping of the scripts player names are written in.
char32_t Fold(char32_t c) {
  // Upper and lower case lie 0x20 apart here and in the Latin-1, main Greek and main Cyrillic
  // ranges below. 0xD7 is the multiplication sign, which sits among the letters but has no case.
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
  if (c >= 0x100 && c <= 0x17F) {
    // These three have their partners outside the block, so the even and odd rule below would map
    // them wrongly.
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return 's';
    // In these ranges the capital is even and its small letter is the next odd number: 0x100
    // becomes 0x101, and 0x101 stays.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    // Here the pairing is shifted by one, with capitals on odd numbers: 0x139 becomes 0x13A. 0x138
    // and 0x149 lie outside both groups and stay as they are.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    return c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  // Both small sigmas must give one value, or a name ending in the final form would differ from
  // its all-capitals spelling.
  if (c == 0x3C2) return 0x3C3;  // final sigma
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// Base letters of U+00C0..U+00FF and U+0100..U+017F; '*' marks letters spelt as two.
constexpr std::string_view Latin1Base = "aaaaaa*ceeeeiiiidnooooo*ouuuuy*s" "aaaaaa*ceeeeiiiidnooooo*ouuuuy*y";
constexpr std::string_view ExtendedABase =
    "aaaaaa" "cccccccc" "dddd" "eeeeeeeeee" "gggggggg" "hhhh" "iiiiiiiiii" "**" "jj" "kkk" "llllllllll"
    "nnnnnnnnn" "oooooo" "**" "rrrrrr" "ssssssss" "tttttt" "uuuuuuuuuuuu" "ww" "yyy" "zzzzzz" "s";
// AppendBase indexes these strings by c - 0xC0 and c - 0x100, so a letter too few or too many
// would shift the bases after it or read past the end.
static_assert(Latin1Base.size() == 64 && ExtendedABase.size() == 128);

// The first level of the list's order: case and accents ignored.
void AppendBase(char32_t c, std::u32string& out) {
  std::string_view spelt;
  switch (c) {
    case 0xC6: case 0xE6: spelt = "ae"; break;
    case 0xDE: case 0xFE: spelt = "th"; break;
    case 0xDF: spelt = "ss"; break;
    case 0x132: case 0x133: spelt = "ij"; break;
    case 0x152: case 0x153: spelt = "oe"; break;
    default: break;
  }
  // A letter spelt as two adds both, so the key can be longer than the name: "Æsa" gives "aesa"
  // and sorts beside "Aesa".
  if (!spelt.empty()) {
    for (const char letter : spelt) out.push_back(static_cast<char32_t>(letter));
    return;
  }
  char base = 0;
  if (c >= 0xC0 && c <= 0xFF)
    base = Latin1Base[c - 0xC0];
  else if (c >= 0x100 && c <= 0x17F)
    base = ExtendedABase[c - 0x100];
  // A '*' that gets this far is a sign and not a letter, such as 0xD7 or 0xF7, and Fold leaves it
  // unchanged. Characters outside the two tables are just folded.
  out.push_back(base && base != '*' ? static_cast<char32_t>(base) : Fold(c));
}

// Ignores case but keeps accents, so "ANNA" and "Anna" give one key while "José" and "Jose" give
// two.
std::u32string FoldedKey(std::string_view s) {
  std::u32string key = CodePoints(s);
  for (char32_t& c : key) c = Fold(c);
  return key;
}

// Weaker than FoldedKey: names that differ just in accents or case get the same key, so NameBefore
// needs further levels to separate them.
std::u32string BaseKey(std::string_view s) {
  std::u32string key;
  for (const char32_t c : CodePoints(s)) AppendBase(c, key);
  return key;
}

// Value initialisation inside make_unique is what a new player's block starts from.
std::unique_ptr<TStatBlock> ZeroBlock() { return std::make_unique<TStatBlock>(); }

}  // namespace

// --- Names ------------------------------------------------------------------------------

std::string TrimName(std::string_view typed) {
  // Offsets into the typed text are kept so that the result is cut from the original bytes and not
  // encoded again.
  struct TAt {
    char32_t Value;
    std::size_t Offset, Length;
  };
  std::vector<TAt> chars;
  for (std::size_t at = 0; at < typed.size();) {
    const TCodePoint c = Decode(typed.substr(at));
    chars.push_back({c.Value, at, c.Length});
    at += c.Length;
  }
  std::size_t first = 0;
  while (first < chars.size() && IsTrimmed(chars[first].Value)) ++first;
  // The limit counts code points from the first kept character, not bytes. Cutting comes before
  // trimming the end, so a blank that the cut leaves last is removed too.
  std::size_t end = std::min(chars.size(), first + MaxPlayerNameLength);
  while (end > first && IsTrimmed(chars[end - 1].Value)) --end;
  if (end == first) return {};
  const std::size_t from = chars[first].Offset;
  return std::string(typed.substr(from, chars[end - 1].Offset + chars[end - 1].Length - from));
}

// This is the test for a name already in use. It ignores case but not accents, so it is stricter
// than the first level of NameBefore.
bool SameName(std::string_view a, std::string_view b) { return FoldedKey(a) == FoldedKey(b); }

// Compares base letters, then case-folded letters, then raw bytes. "Zoë" and "zoe" tie on "zoe" at
// first, and the second level puts "zoe" ahead because e is below ë. The last step means two
// different byte strings never tie, which keeps the order stable from run to run.
bool NameBefore(std::string_view a, std::string_view b) {
  const std::u32string baseA = BaseKey(a), baseB = BaseKey(b);
  if (baseA != baseB) return baseA < baseB;
  const std::u32string foldA = FoldedKey(a), foldB = FoldedKey(b);
  if (foldA != foldB) return foldA < foldB;
  return a < b;
}

// --- Blocks ---------------------------------------------------------------------------

bool PlausibleBlock(const TStatBlock& block) {
  // Longer than any game ever lasted; a text file read as a block gives such times.
  constexpr double MaxDays = 1e6;
  for (std::size_t i = 0; i < block.Records.size(); ++i) {
    const TStatRecord& r = block.Records[i];
    // The finite test comes first because a NaN would pass the size comparison.
    if (!std::isfinite(r.BestTime) || std::fabs(r.BestTime) > MaxDays) return false;
    // A slot whose index is no playable game must be empty; counts there show that the bytes are
    // not a statistics block.
    const bool used = r.Won != 0 || r.Lost != 0 || r.TotalScore != 0 || r.BestTime != 0;
    if (used && !IsPlayableGame(static_cast<int>(i))) return false;
  }
  return true;
}

namespace {

// Compares the stored bytes, so a NaN equals an identical NaN and "unchanged since loading" has an
// exact meaning.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Adds what was gained here to the other side's value. With base 10, ours 12 and theirs 11 the
// result is 13, so neither side's games are lost. Working in the unsigned type also avoids signed
// overflow for totals that can go down.
template <class T>
T Added(T theirs, T ours, T base) {
  // Counters wrap as the file's unsigned fields do.
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(theirs) + static_cast<U>(ours) - static_cast<U>(base)));
}

}  // namespace

// A three-way merge: base is what both sides started from, ours is this copy's block and theirs is
// the disk's. Counts add up, while a best time cannot, so it follows whichever side changed it.
TStatBlock MergeBlock(const TStatBlock& base, const TStatBlock& ours, const TStatBlock& theirs) {
  TStatBlock out = theirs;
  for (std::size_t i = 0; i < out.Records.size(); ++i) {
    const TStatRecord& b = base.Records[i];
    const TStatRecord& o = ours.Records[i];
    const TStatRecord& t = theirs.Records[i];
    TStatRecord& m = out.Records[i];
    m.Won = Added(t.Won, o.Won, b.Won);
    m.Lost = Added(t.Lost, o.Lost, b.Lost);
    m.TotalScore = Added(t.TotalScore, o.TotalScore, b.TotalScore);
    // A side that still holds the base value did nothing, so the other side's value wins, even
    // when that is a cleared time. If both changed it and both times are positive, the shorter one
    // stands.
    if (SameBits(o.BestTime, b.BestTime))
      m.BestTime = t.BestTime;
    else if (SameBits(t.BestTime, b.BestTime))
      m.BestTime = o.BestTime;
    else if (!(o.BestTime > 0) || !(t.BestTime > 0))
      m.BestTime = o.BestTime > 0 ? o.BestTime : t.BestTime;  // one side cleared, the other won
    else
      m.BestTime = std::min(o.BestTime, t.BestTime);
    // Starting from theirs, these bytes are replaced only when this copy changed them.
    if (o.Reserved != b.Reserved) m.Reserved = o.Reserved;
  }
  return out;
}

// --- The list ---------------------------------------------------------------------------

TPlayerList::TPlayerList() {
  // The index, file name and count describe this lone player as already known from disk, so a
  // fresh list does not read as edited.
  Players.push_back({std::string(Appearance::DefaultPlayerName), ZeroBlock(), 0,
                     std::string(Appearance::DefaultPlayerName), TStatBlock{}, false});
  FileCount = 1;
}

// Replaces the whole list and sets the baselines that later merges subtract. Missing or
// implausible blocks become zeros with FromFile false, so the caller can tell them from blocks
// really read.
void TPlayerList::Load(const Appearance::TSettings& settings, std::span<const std::uint8_t> playersDat) {
  std::vector<TPlayer> players;
  const int count = std::min(settings.Players, Appearance::MaxNameCount);
  if (count <= 0) {
    // No player list yet: one player, with the counts an older version kept.
    auto block = settings.Statistics ? std::make_unique<TStatBlock>(BlockFromLegacy(*settings.Statistics))
                                     : ZeroBlock();
    // The base equals the carried-over counts, so comparing the two shows no play. MergeFile
    // therefore also looks at FromFile to notice such counts.
    const TStatBlock base = *block;
    players.push_back({std::string(Appearance::DefaultPlayerName), std::move(block), 0,
                       std::string(Appearance::DefaultPlayerName), base, false});
  } else {
    Platform::TByteReader r(playersDat);
    for (int k = 0; k < count; ++k) {
      const auto i = static_cast<std::size_t>(k);
      std::string name = i < settings.PlayerNames.size() ? settings.PlayerNames[i]
                                                         : std::string(Appearance::DefaultPlayerName);
      auto block = ZeroBlock();
      bool whole = false;
      // Once fewer bytes than a block remain, nothing more is consumed and the remaining players
      // start at zero. An implausible block is still consumed, so the next player reads from the
      // right place.
      if (r.Remaining() >= StatBlockSize) {
        const TStatBlock read = TStatBlock::Read(r);
        whole = PlausibleBlock(read);
        if (whole) *block = read;
      }
      const TStatBlock base = *block;
      players.push_back({name, std::move(block), k, name, base, whole});
    }
  }
  Players = std::move(players);
  FileCount = PlayerCount();
  // SetActivePlayer ignores an index out of range, so 0 must be set first as the fallback.
  // FileActive is copied afterwards to hold the index really in use.
  Active = 0;
  SetActivePlayer(settings.Active_Player);
  FileActive = Active;
}

// Returns how many players got their block from the file. The lock is held from reading to moving
// a damaged file aside.
int TPlayerList::LoadFile(const Appearance::TSettings& settings, const std::filesystem::path& file,
                          Platform::TDataReport* report) {
  const int count = std::clamp(settings.Players, 0, Appearance::MaxNameCount);
  const std::size_t wanted = static_cast<std::size_t>(count) * StatBlockSize;
  std::error_code ec;
  // Without a file the names still load, with no blocks taken.
  if (!std::filesystem::exists(file, ec)) {
    Load(settings, {});
    return 0;
  }
  const Platform::TFolderLock lock(file.parent_path());
  // One byte more than the blocks tells a file that is too long.
  std::vector<std::uint8_t> bytes;
  const bool readable = std::filesystem::is_regular_file(file, ec);
  if (readable)
    if (auto read = Platform::ReadFileBytes(file, wanted + 1)) bytes = std::move(*read);
  // The extra byte serves the length check only and is kept from Load. With no players in the
  // settings, no block is offered at all.
  Load(settings, count > 0 ? std::span<const std::uint8_t>(bytes).first(std::min(bytes.size(), wanted))
                           : std::span<const std::uint8_t>());
  int taken = 0;
  for (const TPlayer& p : Players) taken += p.FromFile ? 1 : 0;
  // With players, the file must have exactly the wanted length and each block must be plausible.
  // Without any, a single byte already counts as damage, since no name belongs to it.
  const bool damaged = readable && (count > 0 ? bytes.size() != wanted || taken < count : !bytes.empty());
  if (damaged && !lock) {
    // Read, but not moved while another copy may be writing: the next start keeps it.
    Platform::Report(report, lock.Error() + " " + file.string() + " could not be read whole and is left as it is.",
                     true);
  } else if (damaged) {
    std::string error;
    if (const auto kept = Platform::KeepDamaged(file, Platform::TKeep::Move, &error))
      Platform::Report(report,
                       Platform::KeptDamagedText(file, *kept) +
                           (count > 0 ? " Statistics that could not be read start at zero."
                                      : " The settings name no player for it."),
                       false);
    else
      Platform::Report(report, error, true);
  }
  return taken;
}

// Brings in what the disk holds now, before this list is saved. Counts are merged player by player
// first; then either this list's names and order stand, or the disk's do.
void TPlayerList::MergeFile(const Appearance::TSettings& disk, const std::filesystem::path& file,
                            Platform::TDataReport* report) {
  TPlayerList now;
  now.LoadFile(disk, file, report);
  std::vector<bool> taken(now.Players.size(), false);
  // Pairs on the name last seen on disk, so a player renamed here is still found. The old index is
  // tried first, then any free entry with that name. The taken flags keep two players of equal
  // name from claiming one entry.
  const auto match = [&](const TPlayer& p) -> int {
    if (p.FileIndex < 0) return -1;
    const auto at = static_cast<std::size_t>(p.FileIndex);
    if (at < now.Players.size() && !taken[at] && now.Players[at].Name == p.FileName) return p.FileIndex;
    for (std::size_t j = 0; j < now.Players.size(); ++j)
      if (!taken[j] && now.Players[j].Name == p.FileName) return static_cast<int>(j);
    return -1;
  };
  // This and the next line must run before the loop, which overwrites the FileIndex and FileName
  // they depend on.
  const bool activeMoved = Active != FileActive || Players[static_cast<std::size_t>(Active)].FileIndex != FileActive;
  const bool ours = ListEdited() || disk.Players <= 0;

  std::vector<int> matched(Players.size(), -1);
  for (std::size_t i = 0; i < Players.size(); ++i) {
    TPlayer& p = Players[i];
    const int j = match(p);
    matched[i] = j;
    if (j < 0) continue;
    taken[static_cast<std::size_t>(j)] = true;
    const TPlayer& d = now.Players[static_cast<std::size_t>(j)];
    // If the disk's block could not be read there is nothing to add, and our block and base stay
    // as they are.
    if (d.FromFile) {
      *p.Block = MergeBlock(p.Base, *p.Block, *d.Block);
      p.Base = *d.Block;  // a second merge (after a failed write) adds nothing twice
      p.FromFile = true;
    }
    p.FileIndex = j;
    p.FileName = d.Name;
  }
  // The list was edited here, or the settings name no players, so our names, order and active
  // player stay. Disk entries without a match are not added.
  if (ours) return;

  // The list as the settings have it now, each of this list's players merged in.
  std::vector<TPlayer> merged = std::move(now.Players);
  int active = now.Active;
  for (std::size_t i = 0; i < Players.size(); ++i) {
    TPlayer& p = Players[i];
    // For a player no longer on the disk's list: one with games played here, or with counts that
    // never came from the file, is kept and appended. An untouched one is dropped.
    const bool playedHere = *p.Block != p.Base || (!p.FromFile && *p.Block != TStatBlock{});
    int at = matched[i];
    if (at >= 0) {
      // The disk's name and position stay and only our merged statistics move in.
      merged[static_cast<std::size_t>(at)].Block = std::move(p.Block);
      merged[static_cast<std::size_t>(at)].Base = p.Base;
      merged[static_cast<std::size_t>(at)].FromFile = p.FromFile;
    } else if (playedHere) {
      at = static_cast<int>(merged.size());
      merged.push_back(std::move(p));
    }
    // The choice made here wins if the active player was changed; otherwise the disk's choice
    // stands.
    if (activeMoved && static_cast<int>(i) == Active && at >= 0) active = at;
  }
  Players = std::move(merged);
  Active = std::clamp(active, 0, PlayerCount() - 1);
  // This is the disk's count, not the merged one, so ListEdited reports true when a player was
  // appended above.
  FileCount = now.FileCount;
  FileActive = now.Active;
}

// Deleting one player and adding another leaves the count equal, so positions and names are
// compared as well.
bool TPlayerList::ListEdited() const {
  if (PlayerCount() != FileCount) return true;
  for (int i = 0; i < PlayerCount(); ++i) {
    const TPlayer& p = Players[static_cast<std::size_t>(i)];
    if (p.FileIndex != i || p.Name != p.FileName) return true;
  }
  return false;
}

// Writes the names in list order, the same order PlayersDat uses for the blocks. Both must come
// from the same state of the list, or names and statistics would pair up wrongly.
void TPlayerList::StoreSettings(Appearance::TSettings& settings) const {
  settings.Active_Player = Active;
  settings.Players = PlayerCount();
  settings.Statistics = LegacyStatistics(ActiveBlock());
  settings.PlayerNames = Names();
}

std::vector<std::uint8_t> TPlayerList::PlayersDat() const {
  Platform::TByteWriter w;
  for (const TPlayer& p : Players) p.Block->Write(w);
  return w.Take();
}

// Without the lock nothing is written. The baselines move only after a successful write, so after
// a failure the gains still count as unsaved and a later merge can add them.
bool TPlayerList::SaveFile(const std::filesystem::path& file, Platform::TDataReport* report) {
  const Platform::TFolderLock lock(file.parent_path());
  if (!lock) {
    Platform::Report(report, lock.Error() + " " + file.string() + " was not written.", true);
    return false;
  }
  Platform::RemoveStaleTemporaries(file);
  std::string error;
  if (!Platform::WriteFileReplacing(file, PlayersDat(), &error)) {
    Platform::Report(report, error, true);
    return false;
  }
  Committed();
  return true;
}

// Makes the current state the new baseline: ListEdited turns false, and the next merge adds only
// what is played from here on.
void TPlayerList::Committed() {
  for (int i = 0; i < PlayerCount(); ++i) {
    TPlayer& p = Players[static_cast<std::size_t>(i)];
    p.FileIndex = i;
    p.FileName = p.Name;
    p.Base = *p.Block;
    p.FromFile = true;
  }
  FileCount = PlayerCount();
  FileActive = Active;
}

void TPlayerList::SetActivePlayer(int index) {
  if (index >= 0 && index < PlayerCount()) Active = index;
}

// An index out of range gives the active player's name, and Block does likewise, so Active itself
// must stay valid.
const std::string& TPlayerList::Name(int index) const {
  return Players[static_cast<std::size_t>(index >= 0 && index < PlayerCount() ? index : Active)].Name;
}

TStatBlock& TPlayerList::Block(int index) {
  return *Players[static_cast<std::size_t>(index >= 0 && index < PlayerCount() ? index : Active)].Block;
}

const TStatBlock& TPlayerList::Block(int index) const {
  return *Players[static_cast<std::size_t>(index >= 0 && index < PlayerCount() ? index : Active)].Block;
}

std::vector<std::string> TPlayerList::Names() const {
  std::vector<std::string> names;
  names.reserve(Players.size());
  for (const TPlayer& p : Players) names.push_back(p.Name);
  return names;
}

void TPlayerList::RecordLoss(int game, std::int32_t score) {
  if (!IsPlayableGame(game)) return;
  ActiveBlock().Records[static_cast<std::size_t>(game)].RecordLoss(score);
}

// Players without a time are skipped; if nobody has one, or the game is not playable, the caller
// gets NoBestTimeOfAll.
double TPlayerList::BestTimeOfAll(int game) const {
  double best = NoBestTimeOfAll;
  if (!IsPlayableGame(game)) return best;
  for (const TPlayer& p : Players) {
    const TStatRecord& s = p.Block->Records[static_cast<std::size_t>(game)];
    if (s.HasBestTime() && s.BestTime < best) best = s.BestTime;
  }
  return best;
}

// Players without a win are left out, and 0 is the result when nobody has won.
int TPlayerList::BestRatioOfAll(int game) const {
  int best = 0;
  if (!IsPlayableGame(game)) return best;
  for (const TPlayer& p : Players) {
    const TStatRecord& s = p.Block->Records[static_cast<std::size_t>(game)];
    if (s.Won > 0) best = std::max(best, s.RoundedWinRatio());
  }
  return best;
}

TWinSummary TPlayerList::RecordWin(int game, std::int32_t score, double duration) {
  TWinSummary w;
  w.Duration = duration;
  if (!IsPlayableGame(game)) return w;
  // The bests across the list must be read before the win is stored, or the new result would be
  // compared with itself and could never beat them.
  w.BestTimeOfAll = BestTimeOfAll(game);
  w.BestRatioOfAll = BestRatioOfAll(game);
  TStatRecord& s = ActiveBlock().Records[static_cast<std::size_t>(game)];
  w.PreviousBestTime = s.HasBestTime() ? s.BestTime : 0;
  s.RecordWin(score, duration);
  w.Won = s.Won;
  w.Lost = s.Lost;
  w.Total = s.Total();
  w.Ratio = s.RoundedWinRatio();
  // A duration of zero or less counts as untimed: the win is recorded, but no time record is
  // announced.
  const bool timed = duration > 0;
  w.NewBestTime = timed && duration < w.BestTimeOfAll;
  // Announced only when the time beats an earlier one of the player's own and not the whole
  // list's. With a previous 0.005, a list best of 0.003 and a new 0.004, this is true and
  // NewBestTime is false.
  w.NewPersonalBest = timed && w.PreviousBestTime > 0 && duration < w.PreviousBestTime && !w.NewBestTime;
  w.NewBestRatio = w.Ratio > w.BestRatioOfAll;
  return w;
}

// Finds a block by address, not by content, so two players with equal counts are not confused.
int TPlayerList::IndexOf(const TStatBlock* block) const {
  for (std::size_t i = 0; i < Players.size(); ++i)
    if (Players[i].Block.get() == block) return static_cast<int>(i);
  return -1;
}

// Moves one player to its sorted place and returns the new index; index must be valid. If the
// first of Anna, Bob, Carl, Dora becomes Cleo, Bob and Carl do not sort after it, so target is 2
// and the list reads Bob, Carl, Cleo, Dora.
int TPlayerList::Reposition(int index) {
  const TStatBlock* active = &ActiveBlock();
  const std::string& name = Players[static_cast<std::size_t>(index)].Name;
  // The others are in order: the player goes after every one it does not sort before.
  int target = 0;
  for (int j = 0; j < PlayerCount(); ++j)
    if (j != index && !NameBefore(name, Players[static_cast<std::size_t>(j)].Name)) ++target;
  const auto at = [this](int i) { return Players.begin() + i; };
  // Rotating shifts the players between the two places by one and keeps their order. Indexes then
  // mean other players, so Active is looked up again.
  if (target < index)
    std::rotate(at(target), at(index), at(index + 1));
  else if (target > index)
    std::rotate(at(index), at(index + 1), at(target + 1));
  Active = IndexOf(active);
  return target;
}

// --- The dialog's rules -----------------------------------------------------------------

TPlayerListEditor::TPlayerListEditor(TPlayerList& list, int selectedPlayer) : List(list) {
  // Both players are remembered by block address, because sorting changes their indexes. The sort
  // also sets up the order that Reposition relies on.
  const TStatBlock* selected =
      selectedPlayer >= 0 && selectedPlayer < List.PlayerCount() ? &List.Block(selectedPlayer) : nullptr;
  const TStatBlock* active = &List.ActiveBlock();
  std::stable_sort(List.Players.begin(), List.Players.end(),
                   [](const TPlayer& a, const TPlayer& b) { return NameBefore(a.Name, b.Name); });
  List.Active = List.IndexOf(active);
  Sel = selected ? List.IndexOf(selected) : -1;
}

void TPlayerListEditor::Select(int row) { Sel = row >= 0 && row < RowCount() ? row : -1; }

namespace {

TPlayerMessage Information(std::string_view text) {
  return {std::string(text), std::string(InformationCaption), Platform::TMsgIcon::Information,
          Platform::TMsgButtons::Ok, false};
}

// Uses SameName, so a name that differs only in case is taken as well.
bool Taken(const TPlayerList& list, const std::string& name) {
  for (int i = 0; i < list.PlayerCount(); ++i)
    if (SameName(list.Name(i), name)) return true;
  return false;
}

}  // namespace

// A name that is empty after trimming changes nothing and brings no message. The new player goes
// at the end first, since Reposition moves an entry already in the list, and is then selected.
TPlayerListEditor::TOutcome TPlayerListEditor::Add(std::string_view typed) {
  std::string name = TrimName(typed);
  if (name.empty()) return {};
  if (Taken(List, name)) return {false, Information(PlayerExistsText)};
  List.Players.push_back({std::move(name), ZeroBlock()});
  Sel = List.Reposition(List.PlayerCount() - 1);
  return {true, std::nullopt};
}

TPlayerListEditor::TOutcome TPlayerListEditor::Rename(std::string_view typed) {
  if (Sel < 0) return {};
  std::string name = TrimName(typed);
  if (name.empty() || name == RowName(Sel)) return {};
  if (Taken(List, name)) return {false, Information(PlayerExistsText)};
  List.Players[static_cast<std::size_t>(Sel)].Name = std::move(name);
  // The player may move, so the selection follows the index returned.
  Sel = List.Reposition(Sel);
  return {true, std::nullopt};
}

// The list must never become empty, because the active player is read by index.
std::optional<TPlayerMessage> TPlayerListEditor::DeleteRefusal() const {
  if (RowCount() <= 1) return Information(LastPlayerText);
  return std::nullopt;
}

std::optional<TPlayerMessage> TPlayerListEditor::DeleteQuestion() const {
  if (Sel < 0) return std::nullopt;
  std::string text(DeletePlayerQuestion);
  // The question text must contain "%s": replace throws std::out_of_range when find gives npos.
  text.replace(text.find("%s"), 2, RowName(Sel));
  return TPlayerMessage{std::move(text), std::string(DeletePlayerCaption), Platform::TMsgIcon::Question,
                        Platform::TMsgButtons::YesNo, true};
}

bool TPlayerListEditor::Delete() {
  if (Sel < 0 || DeleteRefusal()) return false;
  const TStatBlock* active = &List.ActiveBlock();
  List.Players.erase(List.Players.begin() + Sel);
  // If the active player was the one deleted, IndexOf gives -1 and the first player becomes
  // active. Otherwise the same player stays active at its new index.
  List.Active = std::max(0, List.IndexOf(active));
  Sel = -1;
  return true;
}

// Closing makes the selected player the active one, or the first in the list when no row is
// selected, as after a deletion.
void TPlayerListEditor::Close() { List.Active = Sel >= 0 ? Sel : 0; }

}  // namespace Records
