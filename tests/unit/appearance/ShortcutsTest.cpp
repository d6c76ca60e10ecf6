/*
 * Checks where desktop and start menu shortcuts belong and what the launcher file contains, using
 * a scratch home folder. The fixture makes that folder before each test and removes it afterwards,
 * so one test's files never reach the next. The home folder goes in as an argument, so nothing
 * here has to change HOME, and a user-dirs.dirs file exists only when a case writes one.
 */
#include "appearance/Shortcuts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace Appearance {
namespace {

struct ShortcutsTest : ::testing::Test {
  // The test's name and the process id keep the folder apart from those of tests running at the
  // same time in other processes; otherwise one TearDown could delete another test's files.
  std::filesystem::path Home = std::filesystem::temp_directory_path() /
                               ("kardenza-shortcuts-" + std::string(::testing::UnitTest::GetInstance()
                                                                        ->current_test_info()
                                                                        ->name()) +
                                "-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(Home / ".config"); }
  void TearDown() override { std::filesystem::remove_all(Home); }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the next call reads it.
  void UserDirs(const std::string& text) { std::ofstream(Home / ".config" / "user-dirs.dirs") << text; }
};

TEST_F(ShortcutsTest, TheDesktopFolderComesFromTheUsersDirectories) {
  struct Case {
    const char* File;  // nullptr: no user-dirs file
    std::filesystem::path Want;
  };
  const std::vector<Case> cases{
      {nullptr, Home / "Desktop"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", Home / "Schreibtisch"},
      {"XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n  XDG_DESKTOP_DIR = \"/srv/desk\"\n", "/srv/desk"},
      {"XDG_DESKTOP_DIR=\"$HOME/\"\n", ""},                  // the home folder itself: no desktop
      {"XDG_DESKTOP_DIR=relative\n", Home / "Desktop"},      // unreadable line
      {"XDG_DESKTOP_DIR=\"unclosed\n", Home / "Desktop"},
  };
  for (const Case& c : cases) {
    // The last case's file must not leak into this one. Removing a file that isn't there is no
    // error, so the first case gets through as well.
    std::filesystem::remove(Home / ".config" / "user-dirs.dirs");
    if (c.File) UserDirs(c.File);
    EXPECT_EQ(DesktopFolder(Home, {}), c.Want) << (c.File ? c.File : "(none)");
  }
  EXPECT_EQ(DesktopFolder({}, {}), std::filesystem::path());
  EXPECT_EQ(StartMenuFolder(Home, {}), Home / ".local/share/applications");
  EXPECT_EQ(StartMenuFolder(Home, "/x/data"), std::filesystem::path("/x/data/applications"));
}

TEST_F(ShortcutsTest, CreatedPresentAndDeletedInAnySpelling) {
  const auto desk = Home / "Desktop";
  EXPECT_FALSE(ShortcutPresent(desk)) << "no folder yet";
  ASSERT_TRUE(CreateShortcut(desk, "/opt/my games/kardenza", "kardenza"));
  EXPECT_TRUE(ShortcutPresent(desk));
  std::ifstream in(desk / "Kardenza.desktop");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(text.find("Exec=\"/opt/my games/kardenza\"\n"), std::string::npos);
  EXPECT_NE(text.find("Icon=kardenza\n"), std::string::npos);
  EXPECT_NE(text.find("Name=Kardenza\n"), std::string::npos);
  EXPECT_NE(std::filesystem::status(desk / "Kardenza.desktop").permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);
  DeleteShortcut(desk);
  EXPECT_FALSE(ShortcutPresent(desk));

  // On a file system that tells upper from lower case this is another file than Kardenza.desktop,
  // so finding and deleting it takes a comparison that ignores case.
  std::ofstream(desk / "KARDENZA.DESKTOP") << "x";
  EXPECT_TRUE(ShortcutPresent(desk));
  DeleteShortcut(desk);
  EXPECT_FALSE(ShortcutPresent(desk));
  DeleteShortcut(Home / "nowhere");  // nothing to delete: no harm
  EXPECT_FALSE(CreateShortcut({}, "/bin/true", "x")) << "no folder: skipped";
}

TEST_F(ShortcutsTest, AnExecPathWithQuotesIsEscaped) {
  // Without the C++ escapes, the path /a "b"/$c must come out as Exec="/a \"b\"/\$c": quotes and
  // the dollar sign get a backslash, while the blank needs only the outer quotes.
  EXPECT_NE(DesktopEntry("/a \"b\"/$c", "i").find("Exec=\"/a \\\"b\\\"/\\$c\"\n"), std::string::npos);
}

}  // namespace
}  // namespace Appearance
