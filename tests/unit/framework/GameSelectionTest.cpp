/*
 * Drives the game selection box and the main window commands that lead to and from it, with no
 * real dialog. The box works on the main window's settings, lists and players, so a click in it
 * shows up there at once, while its rows stay as they were until a category change, an edit
 * through the box or FormShow reads them again. The later tests pass a scripted dialog to
 * Game_MIClick: its result decides whether the game in progress is counted as lost and a new deal
 * is left pending, which redeal_TM then carries out. The last test compares preview deals with
 * real ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "framework/TableJson.h"
#include "games/GameRules.h"
#include "platform/ByteStream.h"
#include "unit/framework/MainFixture.h"

using Framework::TGameSelection;
using Framework::TMain_F;

namespace {

// The built-in categories take entries 0 to 10 and the user lists follow in order, so a third list
// would be entry 13.
constexpr int Favorites = 11, Recent = 12;  // drop-down entries of the two default lists

// Stands in for the modal dialog. Show runs while the dialog counts as open, so a script can
// change the box or the main window at that moment and then return the result. Without a script
// the result is cancel. Game is what the dialog reports as chosen, -1 for none, and Shown tells
// whether it was opened at all.
struct TScriptedGameDlg : Framework::IGameDlg {
  std::function<int()> Show;
  int Game = -1;
  int Shown = 0;
  int ShowModal() override {
    ++Shown;
    return Show ? Show() : Framework::GameDlgCancel;
  }
  int SelectedGame() const override { return Game; }
};

struct GameSelectionTest : TMainFixture {
  // Optional because the box reads its category from the settings when it is constructed, so it
  // can't be built before FormCreate has run.
  std::optional<TGameSelection> Box;

  void SetUp() override {
    Main.FormCreate();
    Box.emplace(Main);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : Box->Rows()) names.push_back(row.Name);
    return names;
  }
  std::vector<int> Games() const {
    std::vector<int> games;
    for (const auto& row : Box->Rows()) games.push_back(row.Game);
    return games;
  }
  bool Listed(int game) const { return Box->RowOf(game) >= 0; }
  int Lost(int game) const { return Main.Players.ActiveBlock().Records[static_cast<std::size_t>(game)].Lost; }
  // The game's settings are applied before the deal, in the order a change of game needs. No
  // number is asked for, so tests using this helper mustn't depend on particular cards.
  void Deal(int game) {
    Main.Game = game;
    Main.ApplyGameSettings();
    Main.Deal_MIClick();
  }
};

TEST(ListText, OrdersAsTheListDoes) {
  const struct {
    const char* A;
    const char* B;
    int Order;
  } cases[] = {
      {"Average", "Difficult", -1},
      {"Difficult", "Easy", -1},
      {"Klondike", "Klondike", 0},
      {"Klondike", "Klondike II", -1},          // a prefix first
      {"Martha", "Martha +", -1},
      {"King Albert", "King's Secrets", -1},    // the apostrophe weighs nothing, the blank does
      {"Napoleon Takes Moscow", "Napoleon's Square", -1},
      {"Stay-at-home", "Stayat", 1},            // "Stayathome" after "Stayat"
      {"Coop", "Co-op", 1},                     // equal but for the hyphen: decided, not equal
      {"apple", "Apple", -1},                   // case breaks a tie only, lower first
      {"Apple", "apricot", -1},                 // letters before case
      {"Zebra", "apple", 1},
      {"1", "A", -1},                           // digits before letters
      {"640x480 Games", "Agnes", -1},
      {"A B", "A1", -1},                        // signs before digits
      {"", "A", -1},
  };
  // Each pair is compared both ways round, and the results must be exactly -1, 0 or 1, not just of
  // the right sign. For "King Albert" and "King's Secrets" the apostrophe is passed over, so the
  // fifth characters compared are a blank and an "s", and the blank comes first.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " <> " + c.B);
    EXPECT_EQ(Framework::CompareListText(c.A, c.B), c.Order);
    EXPECT_EQ(Framework::CompareListText(c.B, c.A), -c.Order);
  }
}

TEST_F(GameSelectionTest, EachCategoryListsItsGames) {
  // Count fixes the size of a category, while In and Out are samples of what it holds and leaves
  // out. Categories overlap: 28 is in both Castle Type and FreeCell Type, and 108 is in Klondike
  // Type as well as 640x480 Games.
  const struct {
    int Entry;
    const char* Text;
    std::size_t Count;
    std::vector<int> In, Out;
  } cases[] = {
      {0, "All Games", 160, {0, 11, 17, 33, 108, 159}, {}},
      {1, "Bisley Type", 12, {10, 37, 55, 139}, {11, 108}},
      {2, "Canfield Type", 4, {3, 90, 91, 147}, {108}},
      {3, "Castle Type", 13, {28, 123, 129, 159}, {32}},
      {4, "Forty Thieves Type", 18, {15, 27, 151}, {33}},
      {5, "FreeCell Type", 5, {28, 32, 61, 141, 145}, {108}},
      {6, "Klondike Type", 17, {6, 108, 109, 156}, {32, 17}},
      {8, "Pairing Type", 11, {67, 69, 148}, {11}},
      {9, "640x480 Games", 49, {0, 108, 159}, {4}},
      {10, "Fan Type", 6, {7, 14, 24, 53, 54, 140}, {11}},
      {Favorites, "Favorites", 6, {1, 2, 4, 5, 16, 18}, {0, 108}},
      {Recent, "Recently Played Games", 0, {}, {1}},
  };
  const auto entries = Box->Entries();
  ASSERT_EQ(entries.size(), 13u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(entries[static_cast<std::size_t>(c.Entry)].Text, c.Text);
    Box->SetCategory(c.Entry);
    EXPECT_EQ(Box->Rows().size(), c.Count);
    for (int g : c.In) EXPECT_TRUE(Listed(g)) << g;
    for (int g : c.Out) EXPECT_FALSE(Listed(g)) << g;
    // The choice is written to the settings at once, which is where the next box picks it up.
    EXPECT_EQ(Main.Settings.Group, c.Entry);
  }
}

TEST_F(GameSelectionTest, GamesOfNoTypeAppearOnlyUnderAllGamesAndUserLists) {
  Main.Lists.AddToList(33, Games::FavoritesList);
  for (int entry = 0; entry < static_cast<int>(Box->Entries().size()); ++entry) {
    Box->SetCategory(entry);
    // 33 was put into the favorites above, so it is expected under entries 0 and 11; 11 and 17 are
    // expected under entry 0 alone.
    for (int g : {11, 17, 33}) EXPECT_EQ(Listed(g), entry == 0 || (g == 33 && entry == Favorites)) << entry << " " << g;
  }
}

TEST_F(GameSelectionTest, RowsCarryNameDifficultyAndDecks) {
  const auto& row = Box->Rows()[static_cast<std::size_t>(Box->RowOf(27))];
  EXPECT_EQ(row.Name, "Forty Thieves");
  EXPECT_EQ(row.Difficulty, "Difficult");
  EXPECT_EQ(row.Decks, "2");
}

TEST_F(GameSelectionTest, TheChoiceOfCategoryComesFromTheSettingsAndStaysInRange) {
  // With 13 entries the valid range is 0 to 12. 13, -1 and 999 fall outside it and fall back to
  // All Games. A new box is built for each value because the setting is read on construction.
  for (const auto& [group, entry] : {std::pair{6, 6}, {Recent, Recent}, {13, 0}, {-1, 0}, {999, 0}}) {
    Main.Settings.Group = group;
    TGameSelection box(Main);
    EXPECT_EQ(box.Category(), entry) << group;
  }
}

TEST_F(GameSelectionTest, HeaderClicksSortAndReverse) {
  // The number in Sort is the column (1 name, 2 difficulty, 3 decks) and its sign the direction. A
  // click on the current column flips the sign; a click on another one sorts it ascending.
  // Descending is a stable sort of its own, not the list turned round: {2, 2} starts with "Aces
  // Up", where a plain reversal of {2} would start with "WindMill".
  const struct {
    std::vector<int> Clicks;
    int Sort;
    const char* First;
    const char* Last;
  } cases[] = {
      {{}, 1, "Accordion", "Yeast Dough"},
      {{1}, -1, "Yeast Dough", "Accordion"},
      {{1, 1}, 1, "Accordion", "Yeast Dough"},
      // Ties keep the order they had: names ascending within each difficulty...
      {{2}, 2, "Ants", "WindMill"},
      // ... or descending after the name was reversed.
      {{1, 2}, 2, "Whitehead", "Aces Up"},
      {{2, 2}, -2, "Aces Up", "Whitehead"},
      {{3}, 3, "Accordion", "Yeast Dough"},
      {{3, 3}, -3, "Alternations", "Whitehead"},
      {{2, 3}, 3, "Ants", "WindMill"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Clicks));
    // All cases share one box, so each starts by setting the category, which brings back ascending
    // order by name.
    Box->SetCategory(0);
    for (int column : c.Clicks) Box->ColumnClick(column);
    EXPECT_EQ(Box->SortColumn(), c.Sort);
    const auto names = Names();
    EXPECT_EQ(names.front(), c.First);
    EXPECT_EQ(names.back(), c.Last);
    const int column = std::abs(c.Sort);
    const auto& rows = Box->Rows();
    // Ties compare as 0 and pass in either direction; the check fails only where a row belongs
    // strictly before the one above it.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
      return Framework::CompareListText(a.Column(column), b.Column(column)) * (c.Sort < 0 ? -1 : 1) < 0;
    }));
  }
}

TEST_F(GameSelectionTest, DifficultyOrderIsAverageDifficultEasy) {
  Box->ColumnClick(2);
  // Notes a difficulty whenever it differs from the row before. A group split in two would appear
  // twice and make the list longer than three. The expected order is alphabetical, not by how hard
  // the games are.
  std::vector<std::string> seen;
  for (const auto& row : Box->Rows())
    if (seen.empty() || seen.back() != row.Difficulty) seen.push_back(row.Difficulty);
  EXPECT_EQ(seen, (std::vector<std::string>{"Average", "Difficult", "Easy"}));
}

TEST_F(GameSelectionTest, ACategoryChangeSortsByNameAgainAndIgnoresBadColumns) {
  Box->ColumnClick(2);
  // Columns run from 1 to 3, so 0 and 4 must leave the sort on column 2 alone.
  Box->ColumnClick(0);
  Box->ColumnClick(4);
  EXPECT_EQ(Box->SortColumn(), 2);
  Box->SetCategory(6);
  EXPECT_EQ(Box->SortColumn(), 1);
  const auto names = Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(GameSelectionTest, ACategoryChangeKeepsTheSelectedGameWhenListedElseTakesTheFirstRow) {
  Box->Select(108);
  Box->SetCategory(6);  // Klondike Type holds it
  EXPECT_EQ(Box->Selected(), 108);
  // The selection follows the game, not the row number. As 108 isn't in this category, row 0 is
  // taken instead, so a category that has games always ends up with one selected.
  Box->SetCategory(5);  // FreeCell Type does not
  EXPECT_EQ(Box->SelectedRow(), 0);
  EXPECT_EQ(Box->Selected(), 145);  // "Baker's Game"
  Box->SetCategory(Recent);  // empty
  // An empty category leaves nothing to select, and all that depends on a selection goes with it:
  // the box can then be closed by cancel but not by OK.
  EXPECT_EQ(Box->Selected(), -1);
  EXPECT_FALSE(Box->OkEnabled());
  EXPECT_FALSE(Box->PreviewVisible());
  EXPECT_FALSE(Box->AutoplayVisible());
  EXPECT_FALSE(Box->PopupAvailable());
  EXPECT_FALSE(Box->CanClose(Framework::GameDlgOk));
  EXPECT_TRUE(Box->CanClose(Framework::GameDlgCancel));
  EXPECT_EQ(Box->RulesContext(), 0);
}

TEST_F(GameSelectionTest, SelectingShowsTheGameAndScrollsToTheRowAfterIt) {
  // No row holds game 999, and unlike a category change this doesn't fall back to the first row.
  Box->Select(999);
  EXPECT_EQ(Box->Selected(), -1);
  Box->SelectRow(3);
  EXPECT_EQ(Box->Selected(), Box->Rows()[3].Game);
  EXPECT_TRUE(Box->OkEnabled());
  EXPECT_TRUE(Box->PreviewVisible());
  // The list scrolls to the row below the selected one, so that its neighbour can be seen: row 3
  // gives 4. At the last of the 160 rows it is held at 159, and row 160, just past the end, clears
  // both selection and scroll position.
  EXPECT_EQ(Box->ScrollRow(), 4);
  Box->SelectRow(159);
  EXPECT_EQ(Box->ScrollRow(), 159);
  Box->Select(108);
  EXPECT_EQ(Box->RulesContext(), 208);
  EXPECT_TRUE(Box->CanClose(Framework::GameDlgOk));
  Box->SelectRow(160);
  EXPECT_EQ(Box->Selected(), -1);
  EXPECT_EQ(Box->ScrollRow(), -1);
}

TEST_F(GameSelectionTest, ShowingSelectsTheGameBeingPlayedWhenListed) {
  Main.Game = 108;
  Box->SetCategory(6);
  // Game 6 is selected so that FormShow has something to replace: it goes by the main window's
  // game and not by the last choice in the box. When that game isn't listed nothing is selected,
  // whereas a category change would take the first row.
  Box->Select(6);
  Box->FormShow();
  EXPECT_EQ(Box->Selected(), 108);
  Box->SetCategory(5);
  Box->FormShow();
  EXPECT_EQ(Box->Selected(), -1);
  EXPECT_FALSE(Box->OkEnabled());
}

TEST_F(GameSelectionTest, ShowingRecentlyPlayedReadsTheListAfterEveryDeal) {
  // Opened before any deal, so the rows are out of date after each one until FormShow reads the
  // list again.
  Box->SetCategory(Recent);
  for (int game : {108, 3}) {
    Deal(game);
    Box->FormShow();
    EXPECT_EQ(Box->Selected(), game);
  }
  EXPECT_EQ(Games(), (std::vector<int>{3, 108}));  // by name: "Canfield", "Klondike"
}

TEST_F(GameSelectionTest, ShowingFavoritesReadsWhatTheMainMenuAdded) {
  // The category is opened before the game is added, so 108 can only turn up if FormShow reads the
  // favorites afresh.
  Box->SetCategory(Favorites);
  Main.Lists.AddToList(108, Games::FavoritesList);
  Main.Game = 108;
  Box->FormShow();
  EXPECT_TRUE(Listed(108));
  EXPECT_EQ(Box->Selected(), 108);
}

// A third user list, "Mine" with game 0, next to the default two.
std::vector<std::uint8_t> ThreeLists() {
  // Builds the lists in their stored binary form. Each list takes 324 bytes (276 zeros, id, 20
  // zeros, member count, 20 zeros) and each member 24 more (game, value, 16 zeros), so three lists
  // with two members in all make 1020 bytes. The zero runs hold the numbers at their places, so
  // their lengths matter. The names aren't in here; they are passed to Load separately.
  Platform::TByteWriter w;
  const auto list = [&](int id, std::vector<std::pair<int, int>> members) {
    w.Zeros(20 + 256);
    w.I32(id);
    w.Zeros(20);
    w.I32(static_cast<std::int32_t>(members.size()));
    w.Zeros(20);
    for (auto [game, value] : members) {
      w.I32(game);
      w.I32(value);
      w.Zeros(16);
    }
  };
  list(1, {{1, 1}});
  list(2, {});
  list(3, {{0, 1}});
  return w.Take();
}

TEST_F(GameSelectionTest, ThePopupOffersWhatTheCategoryAllows) {
  // The count, the names and the stored bytes must all describe the same three lists. Entry 13 is
  // valid from here on, although the box was built while there were only two.
  ASSERT_TRUE(Main.Lists.Load(3, {"Favorites", "Recently Played Games", "Mine"}, ThreeLists()));
  const struct {
    int Entry;
    Framework::TGamePopup Popup;
  } cases[] = {
      {0, {.AddToFavorites = true}},
      {6, {.AddToFavorites = true}},
      {Favorites, {.DeleteFromFavorites = true}},
      {Recent, {.AddToFavorites = true, .ClearRecent = true}},
      {13, {.AddToFavorites = true}},
  };
  // The popup is compared as a whole, so an extra item fails just as a missing one does. The
  // user's own list, entry 13, offers no deletion; that is for the favorites alone.
  for (const auto& c : cases) {
    Box->SetCategory(c.Entry);
    EXPECT_EQ(Box->Popup(), c.Popup) << c.Entry;
  }
  Box->SetCategory(13);
  EXPECT_EQ(Games(), std::vector<int>{0});
}

TEST_F(GameSelectionTest, AddingToFavoritesJoinsOnce) {
  Box->Select(108);
  // The second click finds 108 already in the list and must not add it again.
  Box->AddToFavoritesClick();
  Box->AddToFavoritesClick();
  EXPECT_EQ(Main.Lists.Members(Games::FavoritesList), (std::vector<int>{1, 2, 4, 5, 16, 18, 108}));
  EXPECT_EQ(Main.Lists.Categories(108), "58G");
  EXPECT_EQ(Box->Selected(), 108);
  Box->SetCategory(Favorites);
  EXPECT_TRUE(Listed(108));
}

TEST_F(GameSelectionTest, DeletingFromFavoritesSelectsTheRowThatTakesItsPlace) {
  Box->SetCategory(Favorites);
  ASSERT_EQ(Names(), (std::vector<std::string>{"In a frame", "King's Secrets", "Obstacle-race", "Short Solitaire",
                                               "Topsy-Turvy Queens", "Twelve Sleeping Maids"}));
  // The rows shift after each step. Deleting row 2 moves "Short Solitaire" up into its place. That
  // leaves five rows, so row 4 is the last, nothing moves up, and the selection steps back to
  // "Topsy-Turvy Queens". The remaining steps delete from the top until the list is empty.
  const struct {
    int Row;
    const char* Next;  // nullptr: nothing left
  } steps[] = {{2, "Short Solitaire"}, {4, "Topsy-Turvy Queens"}, {0, "King's Secrets"},
               {0, "Short Solitaire"}, {0, "Topsy-Turvy Queens"}, {0, nullptr}};
  for (const auto& s : steps) {
    Box->SelectRow(s.Row);
    // Has to be read before the click, which moves the selection to another game.
    const int game = Box->Selected();
    Box->DeleteFromFavoritesClick();
    EXPECT_FALSE(Main.Lists.InList(game, Games::FavoritesList));
    EXPECT_FALSE(Listed(game));
    if (s.Next)
      EXPECT_EQ(Games::GameInfo(Box->Selected()).Name, s.Next);
    else
      EXPECT_EQ(Box->Selected(), -1);
  }
  EXPECT_TRUE(Box->Rows().empty());
  EXPECT_FALSE(Box->OkEnabled());
  EXPECT_FALSE(Box->PreviewVisible());
  EXPECT_FALSE(Box->AutoplayVisible());
  Box->DeleteFromFavoritesClick();  // nothing selected: nothing happens
  EXPECT_TRUE(Main.Lists.Members(Games::FavoritesList).empty());
}

TEST_F(GameSelectionTest, ClearingRecentlyPlayedEmptiesTheList) {
  for (int game : {108, 3, 0}) Deal(game);
  Box->SetCategory(Recent);
  ASSERT_EQ(Box->Rows().size(), 3u);
  // A row is selected first, so that clearing has a selection to drop.
  Box->SelectRow(1);
  Box->ClearRecentClick();
  EXPECT_TRUE(Box->Rows().empty());
  // The order of recent games and each game's membership of the list are asked for separately;
  // clearing has to empty both.
  EXPECT_TRUE(Main.Lists.RecentGames().empty());
  for (int game : {108, 3, 0}) EXPECT_FALSE(Main.Lists.InList(game, Games::RecentList));
  EXPECT_EQ(Box->Selected(), -1);
}

TEST_F(GameSelectionTest, AutoPlayIsShownAndSetPerGame) {
  Main.Game = 108;
  Main.ApplyGameSettings();
  const struct {
    int Game;
    bool Visible;
  } cases[] = {{3, true}, {108, true}, {0, false}, {11, false}};
  // Item 0 means autoplay on and item 1 off, which is stored as AutoplayOff. For games 0 and 11
  // the choice is hidden, so the click must change neither the item nor the stored option.
  for (const auto& c : cases) {
    Box->Select(c.Game);
    EXPECT_EQ(Box->AutoplayVisible(), c.Visible) << c.Game;
    EXPECT_EQ(Box->AutoplayItem(), 0);
    Box->AutoplayClick(1);
    EXPECT_EQ(Box->AutoplayItem(), c.Visible ? 1 : 0) << c.Game;
    EXPECT_EQ(Main.Settings.GameOptions[static_cast<std::size_t>(c.Game)].AutoplayOff, c.Visible ? 1 : 0);
    // Only the game being played carries the switch over to the menu.
    EXPECT_EQ(Main.AutoplayOff, c.Game == 108 || Main.AutoplayOff ? 1 : 0);
  }
  // The menu shows the opposite sense: switching autoplay off takes the check mark away.
  EXPECT_FALSE(Framework::FindItem(Main.MainMenu, "Autoplay1")->Checked);
  Box->Select(3);
  // Turns autoplay on again for game 3, which isn't the one being played, so the main window's own
  // switch must stay off.
  Box->AutoplayClick(0);
  Box->AutoplayClick(7);  // no such item
  EXPECT_EQ(Main.Settings.GameOptions[3].AutoplayOff, 0);
  EXPECT_EQ(Main.AutoplayOff, 1);
}

TEST_F(GameSelectionTest, AutoPlaySetForTheCurrentGameSurvivesCancel) {
  Main.Game = 108;
  Main.ApplyGameSettings();
  TScriptedGameDlg dlg;
  // The switch is stored when it is clicked, not on OK. Cancelling gives up the choice of game
  // only, so the options and the main window both keep the new value.
  dlg.Show = [&] {
    Box->FormShow();
    Box->AutoplayClick(1);
    return Framework::GameDlgCancel;
  };
  Main.Game_MIClick(dlg);
  Main.Game_MIClick(dlg);
  EXPECT_EQ(Main.Settings.GameOptions[108].AutoplayOff, 1);
  EXPECT_EQ(Main.AutoplayOff, 1);
}

// Replaces the players by way of temporary settings, leaving the main window's own untouched. The
// count must be taken before the names are moved out. The first name becomes the active player.
void LoadPlayers(TMain_F& main, std::vector<std::string> names) {
  Appearance::TSettings settings;
  settings.Players = static_cast<int>(names.size());
  settings.PlayerNames = std::move(names);
  main.Players.Load(settings, {});
}

TEST_F(GameSelectionTest, PlayersComeFromThePlayerList) {
  EXPECT_EQ(Box->PlayerNames(), std::vector<std::string>{"Default"});
  EXPECT_EQ(Box->StatisticsCaption(), "Statistics for player 'Default'");
  // The box was built with "Default" as its only player, so the new names show that it asks the
  // player list on each call.
  LoadPlayers(Main, {"Ann", "Bob"});
  EXPECT_EQ(Box->PlayerNames(), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(Box->PlayerRow(), 0);
  Box->PlayerClick(1);
  EXPECT_EQ(Main.Players.ActivePlayer(), 1);
  EXPECT_EQ(Main.StatusTexts()[0], "Player: Bob");
  EXPECT_EQ(Box->StatisticsCaption(), "Statistics for player 'Bob'");
  // Rows outside the list are ignored and Bob stays active.
  Box->PlayerClick(5);
  Box->PlayerClick(-1);
  EXPECT_EQ(Main.Players.ActivePlayer(), 1);
}

// ---- the main window's entry points -------------------------------------------------------

TEST_F(GameSelectionTest, CancelDealsNothingAndForgetsTheSavedGameFile) {
  Deal(108);
  // Marks the deal as in progress without playing a card. A deal not yet started isn't counted
  // when it is left, so without this the check for no loss would prove nothing.
  Main.Board1->SetGameStarted(1);
  Main.SavedGameFile = "x.kdz";
  TScriptedGameDlg dlg;
  dlg.Show = [] { return Framework::GameDlgCancel; };
  // The dialog reports a chosen game even so; after a cancel it must not be looked at.
  dlg.Game = 3;
  EXPECT_EQ(Main.Game_MIClick(dlg), Framework::GameDlgCancel);
  EXPECT_EQ(dlg.Shown, 1);
  EXPECT_EQ(Main.Game, 108);
  EXPECT_FALSE(Main.RedealPending());
  EXPECT_EQ(Lost(108), 0);
  EXPECT_EQ(Main.Board1->GameStarted(), 1);
  EXPECT_FALSE(Main.Decks().empty());
  EXPECT_TRUE(Main.SavedGameFile.empty());
}

TEST_F(GameSelectionTest, OkRecordsTheGameInProgressAndDealsTheChosenOneAfterwards) {
  const struct {
    int Chosen;
    const char* Caption;
  } cases[] = {{108, "Klondike"}, {3, "Canfield"}};  // the same game again, then another
  for (const auto& c : cases) {
    Deal(108);
    Main.Board1->SetGameStarted(1);
    // A value to recognise: it has to be saved under 108 before Main.Game changes, or it would end
    // up with the chosen game.
    Main.WindowLeft = 77;
    const auto lost = Lost(108);
    TScriptedGameDlg dlg;
    dlg.Show = [] { return Framework::GameDlgOk; };
    dlg.Game = c.Chosen;
    EXPECT_EQ(Main.Game_MIClick(dlg), Framework::GameDlgOk);
    EXPECT_EQ(Lost(108), lost + 1);
    EXPECT_EQ(Main.Board1->GameStarted(), 0);
    EXPECT_EQ(Main.Settings.GameOptions[108].Left, 77);  // the old game's settings saved first
    EXPECT_EQ(Main.Game, c.Chosen);
    EXPECT_TRUE(Main.Decks().empty());
    EXPECT_EQ(Main.Caption, c.Caption);
    EXPECT_FALSE(Main.Board1->RuleTimer().Enabled());
    // At this point the old table is cleared and its timer stopped, but nothing is dealt yet. The
    // new deal is made by redeal_TM, which also puts the game at the front of the recent list.
    ASSERT_TRUE(Main.RedealPending());
    Main.redeal_TM();
    EXPECT_EQ(Main.Lists.RecentGames().front(), c.Chosen);
    // A game without a setup has nothing to deal, so its decks stay empty.
    EXPECT_EQ(Main.Decks().empty(), !Games::TGameRules::HasSetup(c.Chosen));
  }
}

TEST_F(GameSelectionTest, TheLossCountsForThePlayerActiveWhenTheDialogOpened) {
  LoadPlayers(Main, {"Ann", "Bob"});
  Deal(108);
  Main.Board1->SetGameStarted(1);
  TScriptedGameDlg dlg;
  dlg.Show = [&] {
    // Bob becomes active while the dialog is open, so the main window has to note the player
    // before showing it. Ann gets the loss, and the switch to Bob still stands afterwards.
    Box->PlayerClick(1);
    return Framework::GameDlgOk;
  };
  dlg.Game = 3;
  Main.Game_MIClick(dlg);
  EXPECT_EQ(Main.Players.Block(0).Records[108].Lost, 1);
  EXPECT_EQ(Main.Players.Block(1).Records[108].Lost, 0);
  EXPECT_EQ(Main.Players.ActivePlayer(), 1);
}

TEST_F(GameSelectionTest, OkWithoutAGameIsCancel) {
  TScriptedGameDlg dlg;
  dlg.Show = [] { return Framework::GameDlgOk; };
  dlg.Game = -1;
  // With no game to deal, OK is turned into cancel for the caller as well, and the starting game,
  // 1, stays.
  EXPECT_EQ(Main.Game_MIClick(dlg), Framework::GameDlgCancel);
  EXPECT_EQ(Main.Game, 1);
  EXPECT_FALSE(Main.RedealPending());
}

TEST_F(GameSelectionTest, ReplayDealsTheGameAndNumberTheLogSet) {
  Deal(3);
  TScriptedGameDlg dlg;
  dlg.Show = [&] {
    Main.Game = 108;  // as the game log does before handing back replay
    Main.GameNumber = 4242;
    return Framework::GameDlgReplay;
  };
  // A replay ignores the dialog's selection: 5 must not replace the 108 that the script set.
  dlg.Game = 5;
  EXPECT_EQ(Main.Game_MIClick(dlg), Framework::GameDlgReplay);
  EXPECT_EQ(Main.Game, 108);
  // This flag carries the number over to the pending deal; without it, redeal_TM would not be
  // bound to 4242.
  EXPECT_EQ(Main.UseStoredNumber, 1);
  Main.redeal_TM();
  EXPECT_EQ(Main.GameNumber, 4242);
  EXPECT_EQ(Main.Caption, "Klondike [#4242]");
  EXPECT_FALSE(Main.Decks().empty());
}

TEST_F(GameSelectionTest, AReplayCountsTheAbandonedGameUnderItsOwnGame) {
  Deal(108);
  Main.Stock->Click();  // in progress
  TScriptedGameDlg dlg;
  dlg.Show = [&] {
    // Main.Game is already 105 when the dialog returns, so the loss can only go to 108 if the game
    // was remembered before the dialog opened.
    Main.Game = 105;
    Main.GameNumber = 77;
    return Framework::GameDlgReplay;
  };
  Main.Game_MIClick(dlg);
  EXPECT_EQ(Main.Players.ActiveBlock().Records[108].Lost, 1);
  EXPECT_EQ(Main.Players.ActiveBlock().Records[105].Lost, 0);
  EXPECT_EQ(Main.Game, 105);
  EXPECT_EQ(Main.GameNumber, 77);
}

TEST_F(GameSelectionTest, TheDialogIsNotShownWhileTheTableIsBusy) {
  Main.Board1->Busy = true;
  TScriptedGameDlg dlg;
  EXPECT_EQ(Main.Game_MIClick(dlg), Framework::GameDlgCancel);
  // The result alone proves nothing, since this dialog would cancel by itself if shown; the count
  // does.
  EXPECT_EQ(dlg.Shown, 0);
}

TEST_F(GameSelectionTest, RecentlyPlayedItemsShowTheListNewestFirstAndChooseTheirGame) {
  // The second deal of 108 moves it back to the front instead of listing it twice, so two items
  // show. The menu still holds all 15 and hides the unused ones.
  for (int game : {108, 3, 108}) Deal(game);
  Main.RecentlyPlayedGamesClick();
  const auto* recent = Framework::FindItem(Main.MainMenu, "Recent1");
  ASSERT_EQ(recent->Items.size(), 15u);
  EXPECT_EQ(recent->Items[0].Caption, "Klondike");
  EXPECT_EQ(recent->Items[1].Caption, "Canfield");
  EXPECT_TRUE(recent->Items[1].Visible);
  EXPECT_FALSE(recent->Items[2].Visible);

  Main.Board1->SetGameStarted(1);
  // Items are numbered from 1, so 2 is Items[1], Canfield. Choosing from the menu abandons the
  // game in progress just as the dialog does.
  Main.MRUItemClick(2);
  EXPECT_EQ(Main.Game, 3);
  EXPECT_EQ(Lost(108), 1);
  EXPECT_TRUE(Main.RedealPending());
  Main.redeal_TM();
  Main.MRUItemClick(3);  // hidden
  Main.MRUItemClick(0);
  EXPECT_FALSE(Main.RedealPending());
  // Canfield has been dealt since and leads the list, so item 2 now stands for Klondike.
  EXPECT_TRUE(Main.Command("Item2"));
  EXPECT_EQ(Main.Game, 108);
  EXPECT_TRUE(Main.RedealPending());
}

TEST_F(GameSelectionTest, ASixteenthGamePushesTheOldestOutOfMenuAndDialog) {
  Box->SetCategory(Recent);
  // The list holds 15 games. After 0 to 15 have been dealt, 15 is first, 1 is last and 0 has
  // dropped out.
  for (int game = 0; game < 16; ++game) Deal(game);
  Main.RecentlyPlayedGamesClick();
  const auto* recent = Framework::FindItem(Main.MainMenu, "Recent1");
  EXPECT_EQ(recent->Items[0].Caption, Games::GameInfo(15).Name);
  EXPECT_EQ(recent->Items[14].Caption, Games::GameInfo(1).Name);
  Box->FormShow();
  EXPECT_EQ(Box->Rows().size(), 15u);
  EXPECT_FALSE(Listed(0));
  EXPECT_EQ(Box->Selected(), 15);
}

}  // namespace

namespace {

// The preview shows the deal New Game gives the game with the preview's number.
TEST(PreviewDeal, IsTheNewGameDealOfThePreviewNumber) {
  // Counts the games compared, so that the test can't pass by skipping them all.
  int built = 0;
  for (int game = 0; game < Games::GameCount; ++game) {
    if (!Games::TGameRules::HasSetup(game)) continue;
    ++built;
    // Each game gets a new platform and settings store, and the preview below a platform of its
    // own, so that nothing left by an earlier deal can affect the cards.
    Fakes::TFakePlatform fake;
    Platform::TMemorySettingsStore store;
    TMain_F main{fake.Get(), store, Framework::TDataFiles{}};
    main.Game = game;
    main.GameNumber = static_cast<std::int32_t>(Framework::PreviewNumber);
    // Makes the main window deal the preview's number, the one thing both deals must share to come
    // out alike.
    main.UseStoredNumber = 1;
    main.Deal_MIClick();

    Fakes::TFakePlatform previewFake;
    Games::TGameRules preview(previewFake.Get());
    // The 7 is the card back to use; it is checked on the cards below.
    ASSERT_TRUE(Framework::DealPreview(preview, game, 7)) << game;
    EXPECT_EQ(Framework::TableJson(preview, Framework::PreviewNumber, false),
              Framework::TableJson(main, Framework::PreviewNumber, false))
        << game;
    for (const Cardscmp::TCard* card : preview.Cards) {
      // The card array can have empty slots, which have no back to check.
      if (!card) continue;
      EXPECT_EQ(card->CardBack(), 7) << game;
    }
  }
  EXPECT_GT(built, 0);
  Fakes::TFakePlatform fake;
  Games::TGameRules table(fake.Get());
  // Looks for the first game without a setup and expects the preview to refuse it; one such game
  // is enough.
  for (int game = 0; game < Games::GameCount; ++game)
    if (!Games::TGameRules::HasSetup(game)) {
      EXPECT_FALSE(Framework::DealPreview(table, game, 1)) << game;
      break;
    }
}

}  // namespace
