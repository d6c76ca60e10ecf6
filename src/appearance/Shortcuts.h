#pragma once
// The program's shortcuts on this desktop: a desktop entry "Kardenza.desktop" in the user's
// desktop folder and one in the folder of the start menu's applications. The options
// dialog shows whether each exists and creates or deletes it.

#include <filesystem>
#include <optional>
#include <string>

namespace Appearance {

inline constexpr const char* ShortcutFileName = "Kardenza.desktop";

// The user's desktop folder: XDG_DESKTOP_DIR of `configHome`/user-dirs.dirs ("$HOME"
// expanded), else `home`/Desktop. An entry naming the home folder itself means no desktop
// folder, and so does an empty `home`.
std::filesystem::path DesktopFolder(const std::filesystem::path& home, const std::filesystem::path& configHome);
// `dataHome`/applications; `home`/.local/share/applications when `dataHome` is empty.
std::filesystem::path StartMenuFolder(const std::filesystem::path& home, const std::filesystem::path& dataHome);

// The folders of the running user, from HOME, XDG_CONFIG_HOME and XDG_DATA_HOME.
std::filesystem::path UserDesktopFolder();
std::filesystem::path UserStartMenuFolder();

// A shortcut counts as present when the folder holds its file, the name compared
// without regard to case.
bool ShortcutPresent(const std::filesystem::path& folder);

// The entry's text: the program and its icon, the title as name and comment.
std::string DesktopEntry(const std::filesystem::path& program, const std::string& icon);

// Writes the entry (creating the folder); false when the folder is empty or the file
// could not be written whole. A file that was there is replaced.
bool CreateShortcut(const std::filesystem::path& folder, const std::filesystem::path& program,
                    const std::string& icon);
// Deletes every spelling of the file in the folder; a failure is ignored.
void DeleteShortcut(const std::filesystem::path& folder);

}  // namespace Appearance
