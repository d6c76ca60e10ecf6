// "custom.dat" with the list count and names the settings give: whatever is read, the
// file it writes reads back to the same lists, members and recently played order.
#include <algorithm>

#include "fuzz/Inputs.h"
#include "games/Catalogue.h"

using namespace Games;

namespace {
bool Same(const TGameLists& a, const TGameLists& b) {
  if (a.CustomLists() != b.CustomLists() || a.RecentGames() != b.RecentGames()) return false;
  for (int g = 0; g < GameCount; ++g)
    if (a.Categories(g) != b.Categories(g)) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::TListsInput in = Fuzz::DecodeLists({data, size});
  TGameLists lists;
  lists.Load(in.Customs, in.Names, in.Dat);
  if (lists.Customs() < 2) Fuzz::Fail("favourites and recently played are not both there");
  if (lists.RecentGames().size() > MaxRecentGames) Fuzz::Fail("too many recently played games");
  for (const int g : lists.RecentGames())
    if (!lists.InList(g, RecentList)) Fuzz::Fail("a recently played game is not in list 2");
  static const TGameLists fresh;
  for (int g = 0; g < GameCount; ++g)
    if (lists.Categories(g).size() > std::max(fresh.Categories(g).size(), MaxCategoriesLength))
      Fuzz::Fail("a categories string grows past its limit");
  (void)lists.CategoryEntries();
  for (int e = 0; e < 20; ++e) (void)lists.GamesInEntry(e);

  // A name that reads as missing cannot come back as itself.
  const auto names = lists.CustomNames();
  if (std::find(names.begin(), names.end(), MissingListName) != names.end()) return 0;
  const Fuzz::TBytes dat = lists.CustomDat();
  TGameLists again;
  if (!again.Load(lists.Customs(), names, dat)) Fuzz::Fail("custom.dat as written is not read");
  if (!Same(lists, again)) Fuzz::Fail("custom.dat written and read again gives other lists");
  if (again.CustomDat() != dat) Fuzz::Fail("custom.dat written twice differs");

  // The lists keep working: the recently played list and the favourites take more games.
  for (std::size_t i = 0; i < size && i < 40; ++i) {
    again.AddToRecentlyPlayed(data[i] % GameCount);
    again.AddToList(data[i] % GameCount, 1 + data[i] % again.Customs());
  }
  if (again.RecentGames().size() > MaxRecentGames) Fuzz::Fail("too many recently played games after play");
  return 0;
}
