// "players.dat" with the player names and count the settings give: every plausible block
// read comes back byte for byte and every other one starts at zero, a list written and
// read again is the same list, merging what two copies recorded keeps each one's games,
// and sorting the names, editing the list and recording games on whatever statistics were
// read is sound.
#include "fuzz/Inputs.h"
#include "records/Players.h"

#include <algorithm>

using namespace Records;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::TPlayersInput in = Fuzz::DecodePlayers({data, size});
  Appearance::TSettings settings;
  settings.Players = in.Count;
  settings.Active_Player = in.Active;
  settings.PlayerNames = in.Names;

  TPlayerList list;
  list.Load(settings, in.Dat);
  const Fuzz::TBytes dat = list.PlayersDat();
  const int players = in.Count > 0 ? in.Count : 1;
  if (list.PlayerCount() != players) Fuzz::Fail("the list does not have a player per name");
  if (dat.size() != static_cast<std::size_t>(players) * StatBlockSize) Fuzz::Fail("a block per player is not written");
  const std::size_t whole = std::min<std::size_t>(in.Dat.size() / StatBlockSize, static_cast<std::size_t>(in.Count));
  std::vector<TStatBlock> read;  // the file's whole blocks, as they are
  for (std::size_t k = 0; in.Count > 0 && k < whole; ++k) {
    const std::span<const std::uint8_t> bytes(in.Dat.data() + k * StatBlockSize, StatBlockSize);
    read.push_back(*TStatBlock::Decode(bytes));
    const std::span<const std::uint8_t> written(dat.data() + k * StatBlockSize, StatBlockSize);
    if (PlausibleBlock(read.back()) ? !std::equal(bytes.begin(), bytes.end(), written.begin())
                                    : !std::all_of(written.begin(), written.end(), [](std::uint8_t b) { return b == 0; }))
      Fuzz::Fail("a block read whole is not written back byte for byte, or a damaged one not as zeros");
  }
  // Three-way merges: a side that changed nothing leaves the other side's block.
  if (read.size() >= 2) {
    const TStatBlock& base = read[0];
    const TStatBlock& other = read[1];
    // Compared byte for byte: a NaN time is the same time.
    if (MergeBlock(base, other, base).Encode() != other.Encode())
      Fuzz::Fail("a merge onto an unchanged file loses this copy's change");
    if (MergeBlock(base, base, other).Encode() != other.Encode())
      Fuzz::Fail("a merge of an unchanged copy loses the file's change");
    if (read.size() >= 3) {
      // Counts add up whatever order the two copies write in.
      const TStatBlock ab = MergeBlock(base, read[2], MergeBlock(base, other, base));
      const TStatBlock ba = MergeBlock(base, other, MergeBlock(base, read[2], base));
      for (std::size_t g = 0; g < ab.Records.size(); ++g)
        if (ab.Records[g].Won != ba.Records[g].Won || ab.Records[g].Lost != ba.Records[g].Lost ||
            ab.Records[g].TotalScore != ba.Records[g].TotalScore)
          Fuzz::Fail("two copies' counts merge differently by the order they write in");
    }
  }
  if (list.ActivePlayer() < 0 || list.ActivePlayer() >= list.PlayerCount()) Fuzz::Fail("the active player is not in the list");

  TPlayerList again;
  again.Load(settings, dat);
  if (again.PlayersDat() != dat) Fuzz::Fail("players.dat written and read again differs");

  // The arithmetic of a game end and the windows' values on the statistics as read.
  const int game = size ? data[size - 1] % PlayableGames : 0;
  for (int g = 0; g < PlayableGames; g += 7) {
    (void)list.BestTimeOfAll(g);
    (void)list.BestRatioOfAll(g);
    const TStatRecord& r = list.ActiveBlock().Records[static_cast<std::size_t>(g)];
    (void)r.WinLossRatio();
    (void)r.Average();
    (void)r.RoundedWinRatio();
  }
  (void)list.ActiveBlock().AnyPlayed();
  list.RecordLoss(game, -1000);
  list.RecordLoss(game, 2147483647);
  (void)list.RecordWin(game, -2147483647 - 1, 0.01);

  // The player dialog sorts the names and refuses duplicates ignoring case.
  TPlayerListEditor editor(list, in.Active);
  // A dozen names are enough to reach every branch; hundreds only make each run slow.
  for (std::size_t i = 0; i < in.Names.size() && i < 12; ++i) {
    const std::string& name = in.Names[i];
    (void)TrimName(name);
    editor.Select(0);
    (void)editor.Add(name);
    (void)editor.Rename(name);
  }
  editor.Select(list.PlayerCount() - 1);
  (void)editor.DeleteQuestion();
  (void)editor.Delete();
  editor.Close();
  if (list.PlayerCount() < 1) Fuzz::Fail("the list lost its last player");
  Appearance::TSettings stored;
  list.StoreSettings(stored);
  if (stored.Players != list.PlayerCount() || static_cast<int>(stored.PlayerNames.size()) != stored.Players)
    Fuzz::Fail("the settings do not name every player");
  return 0;
}
