/*
 * Moves option values between the main window and a working copy that can be edited freely.
 * LoadOptions fills the copy; the caller also keeps an unedited one, because ApplyOptions compares
 * the two to decide which shortcut files to touch. Favourites are compared with the window's
 * current list instead. MoveGames and SortByName change only the vectors they are given, so the
 * window's list stays as it is until ApplyOptions runs.
 */
#include "framework/Options.h"

#include <algorithm>

#include "appearance/Shortcuts.h"
#include "framework/GameSelection.h"
#include "framework/Main_F.h"

namespace Framework {

void TOptionValues::ColourChosen(int color) {
  BoardColor = color;
  PatternType = Appearance::ColourBackground;
}

void TOptionValues::PictureChosen(bool texture, const std::string& textureName, const std::string& file) {
  // Stored for a texture too, while PatternName keeps its earlier value when a picture is chosen.
  PatternFile = file;
  if (texture) {
    PatternType = Appearance::TextureBackground;
    PatternName = textureName;
  } else {
    PatternType = Appearance::PictureBackground;
  }
}

TOptionValues LoadOptions(const TMain_F& main, const TShortcutFolders& folders) {
  TOptionValues v;
  v.Warnings = main.Board1->WarnEnabled;
  v.ShowEmpty = main.Board1->ShowEmptyPiles;
  v.Sound = main.Board1->MyPlaySound;
  v.Stuck = main.ShowStuckMessage;
  v.SaveOnExit = main.SaveOnExit;
  v.ConfirmExit = main.ConfirmOnExit;
  // Out-of-range values are pulled to the nearest end: 5 becomes 2, -1 becomes 0.
  v.Undo = std::clamp(main.UndoOption, 0, 2);
  v.Tray = main.TrayOption;
  v.MinimizeOnEsc = main.MinimizeOnEsc;
  v.DesktopIcon = Appearance::ShortcutPresent(folders.Desktop);
  v.StartMenuIcon = Appearance::ShortcutPresent(folders.StartMenu);
  v.Language = main.Settings.Language;
  v.BoardColor = main.Settings.BoardColor;
  v.Fade = main.Settings.Fade;
  v.Direction = main.Settings.Direction == 1 ? 1 : 0;
  v.PatternType = main.Settings.Pattern_Type;
  v.PatternName = main.Settings.Pattern_Name;
  v.PatternFile = main.Settings.Pattern_File;
  v.Favorites = main.Lists.Members(Games::FavoritesList);
  SortByName(v.Favorites);
  return v;
}

void ApplyOptions(TMain_F& main, const TOptionValues& v, const TOptionValues& loaded,
                  const TShortcutFolders& folders, const std::filesystem::path& program, const std::string& icon,
                  bool patternDecoded) {
  main.TrayOption = v.Tray;
  main.ShowStuckMessage = v.Stuck;
  main.UndoOption = std::clamp(v.Undo, 0, 2);
  main.Board1->MyPlaySound = v.Sound;
  main.Board1->ShowEmptyPiles = v.ShowEmpty;
  main.Board1->WarnEnabled = v.Warnings;
  main.SaveOnExit = v.SaveOnExit;
  main.ConfirmOnExit = v.ConfirmExit;
  main.MinimizeOnEsc = v.MinimizeOnEsc;
  main.Settings.Language = v.Language;

  // A colour needs no decoding, so it is applied even when patternDecoded is false. The six fields
  // change together or not at all, which keeps the type from naming a picture that failed to load.
  if (patternDecoded || v.PatternType == Appearance::ColourBackground) {
    main.Settings.BoardColor = v.BoardColor;
    main.Settings.Fade = v.Fade;
    main.Settings.Direction = v.Direction == 1 ? 1 : 0;
    main.Settings.Pattern_Type = v.PatternType;
    main.Settings.Pattern_Name = v.PatternName;
    main.Settings.Pattern_File = v.PatternFile;
  }

  const auto shortcut = [&](bool now, bool before, const std::filesystem::path& folder) {
    // An untouched box leaves its file alone, even if the file appeared or vanished since loading.
    if (now == before) return;
    if (now)
      Appearance::CreateShortcut(folder, program, icon);
    else
      Appearance::DeleteShortcut(folder);
  };
  shortcut(v.DesktopIcon, loaded.DesktopIcon, folders.Desktop);
  shortcut(v.StartMenuIcon, loaded.StartMenuIcon, folders.StartMenu);

  // One flag per game index, so duplicates collapse and an index that is no game is dropped before
  // it can be used as a subscript.
  std::vector<bool> favourite(Games::GameCount, false);
  for (int game : v.Favorites)
    if (Games::IsGame(game)) favourite[static_cast<std::size_t>(game)] = true;
  for (int game = 0; game < Games::GameCount; ++game) {
    const bool member = main.Lists.InList(game, Games::FavoritesList);
    if (favourite[static_cast<std::size_t>(game)] && !member)
      main.Lists.AddToList(game, Games::FavoritesList);
    else if (!favourite[static_cast<std::size_t>(game)] && member)
      main.Lists.RemoveFromList(game, Games::FavoritesList);
  }
  main.MenuRefresh();
}

std::string PictureUnreadableMessage(const std::string& file) {
  return "Cannot read the picture \"" + file + "\". The background stays as it was.";
}

void SetAutoplayForAll(TMain_F& main, bool off) {
  // The sense is inverted: 1 switches autoplay off, 0 switches it on.
  for (int game = 0; game < Games::GameCount; ++game)
    if (Games::GameInfo(game).Autoplay) main.SetGameAutoplayOff(game, off ? 1 : 0);
}

void SortByName(std::vector<int>& games) {
  std::stable_sort(games.begin(), games.end(), [](int a, int b) {
    return CompareListText(Games::GameInfo(a).Name, Games::GameInfo(b).Name) < 0;
  });
}

int MoveGames(std::vector<int>& from, std::vector<int>& to, const std::vector<int>& selectedRows) {
  std::vector<int> rows;
  for (int r : selectedRows)
    if (r >= 0 && r < static_cast<int>(from.size())) rows.push_back(r);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Nothing valid to move: both lists stay unchanged and the first row, if there is one, gets the
  // selection.
  if (rows.empty()) return from.empty() ? -1 : 0;
  // Highest row first, because erasing shifts the rows behind it: with rows 1 and 3, erasing 1
  // first would make 3 point at the wrong game.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    to.push_back(from[static_cast<std::size_t>(*it)]);
    from.erase(from.begin() + *it);
  }
  SortByName(to);
  if (from.empty()) return -1;
  // Taking rows 1 and 3 from five games selects row 1, the game that was at row 2; taking only row
  // 4 gives min(4, 3) = 3, the new last row.
  return std::min(rows.front(), static_cast<int>(from.size()) - 1);
}

}  // namespace Framework
