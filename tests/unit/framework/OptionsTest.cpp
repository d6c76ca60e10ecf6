/*
 * Follows the option values on their round trip: LoadOptions gathers them from the main form, a
 * test edits a copy as the dialog would, and ApplyOptions writes the copy back. FormClose then
 * saves the settings to the store, where a fresh TSettings can read them. ApplyOptions also gets
 * the values as first loaded, so it can tell what the player changed. Other tests cover the rules
 * of the background tab, moving games between two lists sorted by name, and switching autoplay for
 * all games at once.
 */
#include "framework/Options.h"

#include <gtest/gtest.h>

#include "appearance/Shortcuts.h"
#include "unit/framework/MainFixture.h"

namespace Framework {
namespace {

struct OptionsTest : TMainFixture {
  // Both folders lie inside the test's own data folder, so shortcuts never reach the real desktop
  // and are removed with it in TearDown.
  TShortcutFolders Folders{Dir / "home/Desktop", Dir / "home/.local/share/applications"};
  void SetUp() override { Main.FormCreate(); }
  void Apply(const TOptionValues& v, const TOptionValues& loaded) {
    ApplyOptions(Main, v, loaded, Folders, "/usr/games/kardenza", "kardenza");
  }
};

TEST_F(OptionsTest, LoadTakesTheMainWindowsValues) {
  // The values have different homes: warnings and sound belong to the board, undo and tray to the
  // form, the background to the settings. Each is set where it lives to show that loading collects
  // from all of them.
  Main.Board1->WarnEnabled = false;
  Main.Board1->MyPlaySound = false;
  Main.UndoOption = 1;
  Main.TrayOption = true;
  Main.Settings.Pattern_Type = 2;
  Main.Settings.Pattern_File = "/pics/a.jpg";
  Main.Settings.BoardColor = 0x123456;
  const TOptionValues v = LoadOptions(Main, Folders);
  EXPECT_FALSE(v.Warnings);
  EXPECT_FALSE(v.Sound);
  EXPECT_EQ(v.Undo, 1);
  EXPECT_TRUE(v.Tray);
  EXPECT_EQ(v.PatternType, 2);
  EXPECT_EQ(v.PatternFile, "/pics/a.jpg");
  EXPECT_EQ(v.BoardColor, 0x123456);
  EXPECT_FALSE(v.DesktopIcon);
  EXPECT_EQ(v.Favorites.size(), Main.Lists.Members(Games::FavoritesList).size());
}

TEST_F(OptionsTest, OkAppliesAndTheSettingsCarryItAtExit) {
  TOptionValues loaded = LoadOptions(Main, Folders);
  TOptionValues v = loaded;
  v.Warnings = false;
  v.ShowEmpty = true;
  v.Sound = false;
  v.Stuck = false;
  v.SaveOnExit = true;
  v.ConfirmExit = true;
  v.Undo = 0;
  v.Tray = true;
  v.MinimizeOnEsc = true;
  // Choosing a colour also sets the pattern type to 0, which is checked after the reload.
  v.ColourChosen(0x00804020);
  v.Fade = false;
  v.Direction = 1;
  Apply(v, loaded);
  EXPECT_EQ(LoadOptions(Main, Folders), v) << "reopening shows what OK applied";
  // The options reach the store at closing. Loading them into a separate TSettings proves that
  // they were written and not just held in memory.
  Main.FormClose();
  Appearance::TSettings s;
  s.Load(Store);
  EXPECT_FALSE(s.Warnings);
  EXPECT_TRUE(s.Show_Empty);
  EXPECT_FALSE(s.Play_Sound);
  EXPECT_FALSE(s.ShowStuckMessage);
  EXPECT_TRUE(s.Save_On_Exit);
  EXPECT_TRUE(s.Confirm_On_Exit);
  EXPECT_EQ(s.UndoOption, 0);
  EXPECT_TRUE(s.Tray);
  EXPECT_TRUE(s.Minimize_On_ESC);
  EXPECT_EQ(s.BoardColor, 0x00804020);
  EXPECT_EQ(s.Pattern_Type, 0);
  EXPECT_FALSE(s.Fade);
  EXPECT_EQ(s.Direction, 1);
}

TEST_F(OptionsTest, CancelChangesNothing) {
  const Appearance::TSettings before = Main.Settings;
  TOptionValues v = LoadOptions(Main, Folders);
  // The edited copy is never handed to ApplyOptions, so closing must save the values the form had
  // before.
  v.Warnings = !v.Warnings;  // edited, then the dialog is cancelled: nothing is applied
  v.ColourChosen(1);
  Main.FormClose();
  Appearance::TSettings s;
  s.Load(Store);
  EXPECT_EQ(s.Warnings, before.Warnings);
  EXPECT_EQ(s.BoardColor, before.BoardColor);
  EXPECT_EQ(s.Pattern_Type, before.Pattern_Type);
}

TEST_F(OptionsTest, ShortcutsFollowTheBoxesOnOk) {
  TOptionValues loaded = LoadOptions(Main, Folders);
  TOptionValues v = loaded;
  v.DesktopIcon = true;
  v.StartMenuIcon = true;
  Apply(v, loaded);
  EXPECT_TRUE(Appearance::ShortcutPresent(Folders.Desktop));
  EXPECT_TRUE(Appearance::ShortcutPresent(Folders.StartMenu));
  // Loaded again so that the next Apply compares with the boxes as they now stand. Against the
  // first values, taken before the icons existed, clearing the desktop box would not look like a
  // change.
  loaded = LoadOptions(Main, Folders);
  EXPECT_TRUE(loaded.DesktopIcon) << "reopening shows it checked";
  v = loaded;
  v.DesktopIcon = false;
  Apply(v, loaded);
  EXPECT_FALSE(Appearance::ShortcutPresent(Folders.Desktop));
  EXPECT_TRUE(Appearance::ShortcutPresent(Folders.StartMenu)) << "an unchanged box leaves its file";
}

// Type 0 is a colour, 1 a built-in texture known by name, 2 a picture file known by path. Fading
// applies to a colour alone, and the direction needs a colour with fading on. Choosing a file
// ignores the name passed with it, so "Marble2" survives "Cloth1".
TEST_F(OptionsTest, BackgroundTabFollowsTheKind) {
  TOptionValues v;
  v.PictureChosen(true, "Marble2", "");
  EXPECT_EQ(v.PatternType, 1);
  EXPECT_EQ(v.PatternName, "Marble2");
  EXPECT_FALSE(v.FadeEnabled());
  EXPECT_FALSE(v.DirectionEnabled());
  v.PictureChosen(false, "Cloth1", "/p/x.jpg");
  EXPECT_EQ(v.PatternType, 2);
  EXPECT_EQ(v.PatternName, "Marble2") << "a file keeps the texture name";
  EXPECT_EQ(v.PatternFile, "/p/x.jpg");
  // Set while a picture is still chosen, so that the switch to a colour below enables the fade and
  // its direction together.
  v.Fade = true;
  v.ColourChosen(255);
  EXPECT_EQ(v.PatternType, 0) << "a colour after a texture switches to the colour";
  EXPECT_TRUE(v.FadeEnabled());
  EXPECT_TRUE(v.DirectionEnabled());
  v.Fade = false;
  EXPECT_FALSE(v.DirectionEnabled());
}

TEST_F(OptionsTest, MovingEveryGameMakesEachAFavourite) {
  TOptionValues loaded = LoadOptions(Main, Folders);
  TOptionValues v = loaded;
  // Takes the games that are not favourites yet. With those already in v.Favorites they make up
  // the whole catalogue, which is why the favourites end at GameCount.
  std::vector<int> all;
  for (int g = 0; g < Games::GameCount; ++g)
    if (!Main.Lists.InList(g, Games::FavoritesList)) all.push_back(g);
  SortByName(all);
  std::vector<int> rows(all.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  // With all rows selected the source list ends empty, and -1 says that no row is left to select.
  EXPECT_EQ(MoveGames(all, v.Favorites, rows), -1);
  EXPECT_TRUE(all.empty());
  Apply(v, loaded);
  EXPECT_EQ(Main.Lists.Members(Games::FavoritesList).size(), std::size_t(Games::GameCount));
  // and back again
  loaded = LoadOptions(Main, Folders);
  v = loaded;
  v.Favorites.clear();
  Apply(v, loaded);
  EXPECT_TRUE(Main.Lists.Members(Games::FavoritesList).empty());
}

TEST(OptionsMover, MovesTheSelectionAndSelectsTheRowAtItsPlace) {
  struct Case {
    std::vector<int> Rows;
    std::size_t FromLeft;
    int Select;
  };
  // The new selection is the first moved row, held within what remains. Moving row 1 of five
  // selects row 1 again; moving row 4 leaves four games, so the selection falls back to row 3.
  // Rows 9 and -1 do not exist and are skipped, which leaves all five games and selects row 0, as
  // an empty selection does.
  for (const Case& c : {Case{{1}, 4, 1}, Case{{4}, 4, 3}, Case{{0, 2}, 3, 0}, Case{{9, -1}, 5, 0}, Case{{}, 5, 0}}) {
    std::vector<int> from{1, 2, 4, 5, 16};  // five games
    SortByName(from);
    std::vector<int> to;
    EXPECT_EQ(MoveGames(from, to, c.Rows), c.Select);
    EXPECT_EQ(from.size(), c.FromLeft);
    EXPECT_EQ(from.size() + to.size(), 5u);
    // Sorting a copy again must change nothing, which shows that the moved games arrived in order.
    std::vector<int> sorted = to;
    SortByName(sorted);
    EXPECT_EQ(sorted, to) << "the list stays sorted by name";
  }
}

TEST_F(OptionsTest, AutoplayForAllLeavesGamesWithoutItAlone) {
  int without = -1;
  for (int g = 0; g < Games::GameCount && without < 0; ++g)
    if (!Games::GameInfo(g).Autoplay) without = g;
  ASSERT_GE(without, 0);
  // Starts at 0 so that a 1 written to this game by mistake would be seen.
  Main.Settings.GameOptions[without].AutoplayOff = 0;
  // The argument is stored as it is: true writes 1 to AutoplayOff and false writes 0.
  SetAutoplayForAll(Main, true);
  for (int g = 0; g < Games::GameCount; ++g)
    if (Games::GameInfo(g).Autoplay) {
      EXPECT_EQ(Main.Settings.GameOptions[g].AutoplayOff, 1) << g;
    }
  EXPECT_EQ(Main.Settings.GameOptions[without].AutoplayOff, 0);
  SetAutoplayForAll(Main, false);
  EXPECT_EQ(Main.Settings.GameOptions[1].AutoplayOff, 0);
}

}  // namespace
}  // namespace Framework

namespace Framework {
namespace {

TEST_F(OptionsTest, APictureThatCannotBeDecodedLeavesTheBackgroundAsItWas) {
  Main.Settings.Pattern_Type = 1;
  Main.Settings.Pattern_Name = "Wood2";
  const TOptionValues loaded = LoadOptions(Main, Folders);
  TOptionValues v = loaded;
  v.PictureChosen(false, "", "/nowhere/broken.jpg");
  // Turned over from the loaded value, so the check below can tell that the sound option was
  // applied although the picture was refused.
  v.Sound = !loaded.Sound;
  ApplyOptions(Main, v, loaded, Folders, "/p", "i", /*patternDecoded=*/false);
  EXPECT_EQ(Main.Settings.Pattern_Type, 1);
  EXPECT_EQ(Main.Settings.Pattern_Name, "Wood2");
  EXPECT_EQ(Main.Settings.Pattern_File, "");
  EXPECT_EQ(Main.Board1->MyPlaySound, v.Sound) << "the other options still apply";
  EXPECT_NE(PictureUnreadableMessage("/nowhere/broken.jpg").find("/nowhere/broken.jpg"), std::string::npos);
}

}  // namespace
}  // namespace Framework
