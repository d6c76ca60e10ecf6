// "players.dat" with the player names and count the settings give: every block read comes
// back byte for byte, a list written and read again is the same list, and sorting the
// names, editing the list and recording games on whatever statistics were read is sound.
#include "fuzz/Inputs.h"
#include "records/Players.h"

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
  if (in.Count > 0) {
    const std::size_t whole = std::min<std::size_t>(in.Dat.size() / StatBlockSize, static_cast<std::size_t>(in.Count));
    if (!std::equal(in.Dat.begin(), in.Dat.begin() + static_cast<std::ptrdiff_t>(whole * StatBlockSize), dat.begin()))
      Fuzz::Fail("a block read whole is not written back byte for byte");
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
