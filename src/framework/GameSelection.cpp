/*
 * Keeps the state of the game-choosing dialog and turns clicks into changes of it. Fill builds the
 * rows of the current category and sorts them with CompareListText; it leaves the selection alone,
 * so later refills are followed by Reselect or Select. The selection is a game number rather than
 * a row, which lets it survive sorting and refilling. Category, AutoPlay, list and player choices
 * go straight to the main window's objects, so cancelling the dialog does not take them back.
 */
#include "framework/GameSelection.h"

#include <algorithm>

#include "engine/Card.h"
#include "framework/Main_F.h"

namespace Framework {

// The back is set before dealing; empty slots in the card array are skipped.
bool DealPreview(Games::TGameRules& table, int game, int back) {
  if (!Games::TGameRules::HasSetup(game)) return false;
  table.Game = game;
  for (Cardscmp::TCard* card : table.Cards)
    if (card) card->SetCardBack(back);
  return table.DealFrom(PreviewNumber);
}

namespace {

// Hyphens and apostrophes join words; they weigh nothing until everything else is equal.
bool Joiner(unsigned char c) { return c == '-' || c == '\''; }

// Plain ASCII ranges, so the order does not depend on the C locale.
bool Letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

// Blanks and signs, then digits, then letters (case folded), then any other byte (the
// pieces of non-ASCII UTF-8 characters) in byte order.
int Weight(unsigned char c) {
  // A byte is below 256, so bands 1000 apart cannot overlap: blank is 32, '7' is 1055, 'B' and 'b'
  // are both 2098, and byte 0xC3 is 3195.
  if (Letter(c)) return 2000 + Lower(c);
  if (c >= '0' && c <= '9') return 1000 + c;
  if (c >= 0x80) return 3000 + c;
  return c;
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// Two indexes advance separately because joiners are skipped on each side. The first weight
// difference decides; after that come length, case and finally the raw bytes.
int CompareListText(std::string_view a, std::string_view b) {
  // First the letters, digits and signs alone, case folded.
  std::size_t i = 0, j = 0;
  int caseTie = 0;  // the first difference in case only: lower case comes first
  for (;;) {
    while (i < a.size() && Joiner(static_cast<unsigned char>(a[i]))) ++i;
    while (j < b.size() && Joiner(static_cast<unsigned char>(b[j]))) ++j;
    if (i == a.size() || j == b.size()) break;
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
    if (const int d = Weight(x) - Weight(y)) return Sign(d);
    // Equal weights with unequal bytes mean one letter in two cases, so looking at x alone settles
    // which side is lower case.
    if (!caseTie && x != y) caseTie = Letter(x) && x >= 'a' ? -1 : 1;
    ++i;
    ++j;
  }
  // At least one text is used up here. The one with something left sorts later, so "Golf" comes
  // before "Golf 2".
  const bool aLeft = i < a.size(), bLeft = j < b.size();
  if (aLeft != bLeft) return aLeft ? 1 : -1;
  if (caseTie) return caseTie;
  // Just hyphens and apostrophes can still differ: "Ali-Baba" comes before "AliBaba" because '-'
  // is the smaller byte.
  return Sign(a.compare(b));
}

std::string StatisticsCaption(const std::string& playerName) {
  return "Statistics for player '" + playerName + "'";
}

// The view points into this row's own string, so it must not outlive the row or a refill. Numbers
// other than 2 and 3 read as the name.
std::string_view TGameRow::Column(int column) const {
  switch (column) {
    case 2:
      return Difficulty;
    case 3:
      return Decks;
    default:
      return Name;
  }
}

TGameSelection::TGameSelection(TMain_F& main) : Main(main) {
  const int entry = Main.Settings.Group;
  // The stored number is checked against the present entries, since it may name a list that is
  // gone.
  Entry = entry >= 0 && entry < static_cast<int>(Entries().size()) ? entry : 0;
  Fill();
}

std::vector<Games::TCategoryEntry> TGameSelection::Entries() const { return Main.Lists.CategoryEntries(); }

// The user lists follow the built-in categories, so a built-in entry is ruled out by its index
// before the characters are compared.
bool TGameSelection::ViewingList(int identifier) const {
  const auto entries = Entries();
  return Entry >= 0 && Entry < static_cast<int>(entries.size()) &&
         Entry >= static_cast<int>(Games::BuiltInCategories.size()) &&
         entries[static_cast<std::size_t>(Entry)].Character == Games::ListCharacter(identifier);
}

// Resets the sorting but not Sel, which may then name a game that is no longer listed until the
// caller reselects.
void TGameSelection::Fill() {
  Sort = 1;
  List.clear();
  for (const int g : Main.Lists.GamesInEntry(Entry)) {
    const Games::TGameInfo& info = Games::GameInfo(g);
    List.push_back({g, std::string(info.Name), std::string(info.Difficulty), std::string(info.Packs)});
  }
  SortRows();
}

void TGameSelection::SortRows() {
  // Descending order flips the comparison instead of reversing the rows, which keeps equal rows in
  // their former order both ways. Sort -2 gives column 2 and sign -1.
  const int column = std::abs(Sort), sign = Sort < 0 ? -1 : 1;
  std::stable_sort(List.begin(), List.end(), [&](const TGameRow& a, const TGameRow& b) {
    return CompareListText(a.Column(column), b.Column(column)) * sign < 0;
  });
}

void TGameSelection::SetCategory(int entry) {
  if (entry < 0 || entry >= static_cast<int>(Entries().size())) entry = 0;
  const int remembered = Sel;
  Entry = entry;
  Main.Settings.Group = entry;
  Fill();
  Reselect(remembered, 0);
}

// With 5 rows left, a fallback of 5 selects row 4 and a fallback of -1 selects row 0.
void TGameSelection::Reselect(int game, int fallbackRow) {
  if (RowOf(game) >= 0) {
    Sel = game;
    return;
  }
  if (List.empty()) {
    Sel = -1;
    return;
  }
  Sel = List[static_cast<std::size_t>(std::clamp(fallbackRow, 0, static_cast<int>(List.size()) - 1))].Game;
}

void TGameSelection::ColumnClick(int column) {
  if (column < 1 || column > 3) return;
  // Clicking column 2 repeatedly gives 2, -2, 2; a click on column 3 then gives 3.
  Sort = std::abs(Sort) == column ? -Sort : column;
  SortRows();
}

int TGameSelection::RowOf(int game) const {
  for (std::size_t i = 0; i < List.size(); ++i)
    if (List[i].Game == game) return static_cast<int>(i);
  return -1;
}

void TGameSelection::Select(int game) { Sel = RowOf(game) >= 0 ? game : -1; }

void TGameSelection::SelectRow(int row) {
  Sel = row >= 0 && row < static_cast<int>(List.size()) ? List[static_cast<std::size_t>(row)].Game : -1;
}

int TGameSelection::ScrollRow() const {
  const int row = SelectedRow();
  if (row < 0) return -1;
  // In a list of 10 rows, selected row 4 yields 5, and row 9 yields 9.
  return std::min(row + 1, static_cast<int>(List.size()) - 1);
}

bool TGameSelection::AutoplayVisible() const { return Sel >= 0 && Games::GameInfo(Sel).Autoplay; }

int TGameSelection::AutoplayItem() const {
  if (Sel < 0) return 0;
  return Main.Settings.GameOptions[static_cast<std::size_t>(Sel)].AutoplayOff ? 1 : 0;
}

void TGameSelection::AutoplayClick(int item) {
  if (!AutoplayVisible() || (item != 0 && item != 1)) return;
  Main.SetGameAutoplayOff(Sel, item);
}

void TGameSelection::FormShow() {
  // Built-in categories keep their rows and current sorting between showings; a user list loses
  // its sorting through the refill.
  if (Entry >= static_cast<int>(Games::BuiltInCategories.size())) Fill();
  Select(Main.Game);
}

bool TGameSelection::CanClose(int result) const { return result != GameDlgOk || OkEnabled(); }

int TGameSelection::RulesContext() const { return Sel >= 0 ? Games::GameInfo(Sel).HelpContext() : 0; }

TGamePopup TGameSelection::Popup() const {
  if (ViewingList(Games::FavoritesList)) return {.DeleteFromFavorites = true};
  if (ViewingList(Games::RecentList)) return {.AddToFavorites = true, .ClearRecent = true};
  return {.AddToFavorites = true};
}

void TGameSelection::AddToFavoritesClick() {
  if (Sel < 0) return;
  Main.Lists.AddToList(Sel, Games::FavoritesList);
}

void TGameSelection::DeleteFromFavoritesClick() {
  if (Sel < 0) return;
  // The row must be read before the refill, when the game can no longer be found. Removing row 2
  // of 5 selects the new row 2; removing row 4 selects row 3.
  const int row = SelectedRow();
  Main.Lists.RemoveFromList(Sel, Games::FavoritesList);
  const int game = Sel;
  Fill();
  Reselect(game, row);
}

// When the recent list itself is on view it comes back empty and nothing stays selected; in
// another category the game remains selected.
void TGameSelection::ClearRecentClick() {
  const int game = Sel, row = SelectedRow();
  Main.Lists.ClearRecentlyPlayed();
  Fill();
  Reselect(game, row);
}

std::vector<std::string> TGameSelection::PlayerNames() const { return Main.Players.Names(); }

int TGameSelection::PlayerRow() const { return Main.Players.ActivePlayer(); }

void TGameSelection::PlayerClick(int row) { Main.Players.SetActivePlayer(row); }

std::string TGameSelection::StatisticsCaption() const {
  // The qualification is needed: unqualified, the name would find this member and not the free
  // function taking a player name.
  return Framework::StatisticsCaption(Main.Players.ActiveName());
}

}  // namespace Framework
