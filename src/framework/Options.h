#pragma once
// The options dialog's rules: the values it starts from, what OK applies to the main
// window and in which order, the background tab's enabling and the favourites mover. The
// dialog's Qt face (src/ui/OptionsDialog.cpp) shows these values and hands them back.

#include <filesystem>
#include <string>
#include <vector>

#include "appearance/Background.h"

namespace Framework {

class TMain_F;

// Where the two shortcut files live.
struct TShortcutFolders {
  std::filesystem::path Desktop;
  std::filesystem::path StartMenu;
};

struct TOptionValues {
  // "Preferences"
  bool Warnings = true;
  bool ShowEmpty = false;
  bool Sound = true;
  bool Stuck = true;
  bool SaveOnExit = false;
  bool ConfirmExit = false;
  int Undo = 2;
  bool Tray = false;
  bool MinimizeOnEsc = false;
  bool DesktopIcon = false;
  bool StartMenuIcon = false;
  std::string Language = "Native";
  // "Background": the working values.
  int BoardColor = 32768;
  bool Fade = true;
  int Direction = 0;
  int PatternType = Appearance::ColourBackground;
  std::string PatternName;
  std::string PatternFile;
  // "Favorites": the games of "Favorite games:"; every other game is under "All games:".
  std::vector<int> Favorites;
  bool operator==(const TOptionValues&) const = default;

  // The background tab: "Fade background" and "Direction" are enabled only for a colour.
  bool FadeEnabled() const { return PatternType == Appearance::ColourBackground; }
  bool DirectionEnabled() const { return FadeEnabled() && Fade; }
  // "Set Color..." chose a colour: the background becomes that colour.
  void ColourChosen(int color);
  // The picture dialog closed with OK: a built-in texture, or a picture file.
  void PictureChosen(bool texture, const std::string& textureName, const std::string& file);
};

// The dialog's values as the main window has them now; the shortcut boxes say which files
// exist.
TOptionValues LoadOptions(const TMain_F& main, const TShortcutFolders& folders);

// OK: every value goes to the main window (reaching the settings at exit); a shortcut box
// that differs from `loaded` creates or deletes its file; the favourites list follows
// "Favorite games:". The caller decodes the texture or picture first: when it could not
// (`patternDecoded` false for kind 1 or 2), the background values stay as they were.
void ApplyOptions(TMain_F& main, const TOptionValues& values, const TOptionValues& loaded,
                  const TShortcutFolders& folders, const std::filesystem::path& program, const std::string& icon,
                  bool patternDecoded = true);

// Said when the chosen texture or picture cannot be decoded.
std::string PictureUnreadableMessage(const std::string& file);

// "Set AutoPlay for all games": every game that offers autoplay gets it on (`off` false)
// or off; games without it are left alone.
void SetAutoplayForAll(TMain_F& main, bool off);

// The two-list mover: `from` loses the rows `selected` (row indices), `to` gains their
// games; both stay in the lists' order (sorted by name). Returns the row of `from` to
// select afterwards (-1 when it is empty).
int MoveGames(std::vector<int>& from, std::vector<int>& to, const std::vector<int>& selectedRows);
// Orders games as the lists show them: by name.
void SortByName(std::vector<int>& games);

}  // namespace Framework
