/*
 * Locates the desktop and start-menu folders of a freedesktop session and probes, writes or
 * deletes one launcher file in them. The folder lookups take their base paths as arguments, and
 * two thin wrappers feed them from the environment. An empty path means there is no such folder:
 * the lookups may return it, and the functions that touch the launcher stop on it before doing
 * anything.
 */
#include "appearance/Shortcuts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace Appearance {

namespace {

// The cast matters because tolower is undefined for negative values, which a plain char can hold
// for bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::filesystem::path Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

// The value of KEY="..." in a user-dirs file: the text between the quotes.
std::optional<std::string> UserDir(std::istream& in, const std::string& key) {
  std::string line;
  while (std::getline(in, line)) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.compare(start, key.size(), key) != 0) continue;
    auto rest = line.substr(start + key.size());
    // With nothing but blanks left, find_first_not_of gives npos and the erase empties rest, which
    // the next test catches.
    rest.erase(0, rest.find_first_not_of(" \t"));
    // Also rejects a longer key that merely starts with the wanted one, since its next character
    // is not '='.
    if (rest.empty() || rest[0] != '=') continue;
    rest.erase(0, 1);
    rest.erase(0, rest.find_first_not_of(" \t"));
    if (rest.size() < 2 || rest[0] != '"') continue;
    const auto close = rest.find('"', 1);
    if (close == std::string::npos) continue;
    // For "ab" the closing quote is at 3, so two characters are taken from index 1.
    return rest.substr(1, close - 1);
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path DesktopFolder(const std::filesystem::path& home, const std::filesystem::path& configHome) {
  if (home.empty()) return {};
  const std::filesystem::path config = configHome.empty() ? home / ".config" : configHome;
  std::ifstream in(config / "user-dirs.dirs");
  if (in) {
    if (const auto value = UserDir(in, "XDG_DESKTOP_DIR")) {
      std::string path = *value;
      // Drops the five characters of $HOME: with home /home/u, $HOME/Desk becomes /home/u/Desk.
      if (path.rfind("$HOME", 0) == 0) path = home.string() + path.substr(5);
      if (!path.empty() && path[0] == '/') {
        const std::filesystem::path folder = std::filesystem::path(path).lexically_normal();
        // Normalizing keeps a trailing slash, so $HOME/ gives /home/u/, which equals home only in
        // its second form.
        if (folder == home.lexically_normal() || folder == (home / "").lexically_normal()) return {};
        return folder;
      }
    }
  }
  return home / "Desktop";
}

std::filesystem::path StartMenuFolder(const std::filesystem::path& home, const std::filesystem::path& dataHome) {
  if (!dataHome.empty()) return dataHome / "applications";
  if (home.empty()) return {};
  return home / ".local" / "share" / "applications";
}

std::filesystem::path UserDesktopFolder() { return DesktopFolder(Env("HOME"), Env("XDG_CONFIG_HOME")); }
std::filesystem::path UserStartMenuFolder() { return StartMenuFolder(Env("HOME"), Env("XDG_DATA_HOME")); }

bool ShortcutPresent(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const std::string wanted = Lower(ShortcutFileName);
  // An unreadable or missing folder sets ec and ends the loop, so it counts as holding no
  // shortcut.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (Lower(it->path().filename().string()) == wanted) return true;
  return false;
}

std::string DesktopEntry(const std::filesystem::path& program, const std::string& icon) {
  // Exec quotes the path so blanks and quotes in it survive.
  std::string exec = "\"";
  for (char c : program.string()) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') exec += '\\';
    exec += c;
  }
  exec += "\"";
  std::ostringstream out;
  out << "[Desktop Entry]\n"
      << "Type=Application\n"
      << "Name=Kardenza\n"
      << "Comment=Kardenza\n"
      << "Exec=" << exec << "\n"
      << "Icon=" << icon << "\n"
      << "Terminal=false\n"
      << "Categories=Game;CardGame;\n";
  return out.str();
}

bool CreateShortcut(const std::filesystem::path& folder, const std::filesystem::path& program,
                    const std::string& icon) {
  if (folder.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / ShortcutFileName;
  // Sits in the same folder so the rename below stays within one filesystem and can replace the
  // old entry in one step.
  const std::filesystem::path temp = folder / (std::string(".") + ShortcutFileName + ".new");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << DesktopEntry(program, icon);
    out.close();
    // Buffered text may reach the disk only at close, so a write failure is certain to show only
    // after it.
    if (!out) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // Desktops start only entries marked executable.
  std::filesystem::permissions(temp,
                               std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

void DeleteShortcut(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  const std::string wanted = Lower(ShortcutFileName);
  // Matches are gathered first because removing files during the walk leaves it unspecified what
  // the iterator still sees.
  std::vector<std::filesystem::path> found;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (Lower(it->path().filename().string()) == wanted) found.push_back(it->path());
  for (const auto& path : found) std::filesystem::remove(path, ec);
}

}  // namespace Appearance
