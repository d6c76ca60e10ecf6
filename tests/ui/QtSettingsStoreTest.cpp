/*
 * Exercises the ini-file settings store on real files in a temporary folder. Writes stay pending
 * in a store until they are flushed, so the round-trip tests flush one store and read through a
 * second one on the same path, which proves that the values passed through the file. Other tests
 * write the file by hand or with the command-line tool's writer, or look at its raw text and
 * inode. Text and binary values are separate kinds, and reading a value as the wrong kind gives
 * nullopt, just as a missing key does.
 */
#include "ui/QtSettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "appearance/Settings.h"
#include "cli/IniSettings.h"

namespace Ui {
namespace {

using Platform::RootSection;

class QtSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running without a usable folder.
    ASSERT_TRUE(Dir.isValid());
    File = Dir.filePath(QStringLiteral("Kardenza.ini"));
  }
  // Returns an empty string when the file cannot be opened, so a missing file and an empty one
  // look alike here.
  std::string Text() const {
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
  }
  void WriteText(const std::string& text) const {
    // Binary mode writes the bytes unchanged, which the garbage test relies on.
    std::ofstream out(File.toStdString(), std::ios::binary);
    out << text;
  }

  // Each test gets its own folder, with the X's replaced by a unique suffix, and the folder is
  // removed when the fixture is destroyed.
  QTemporaryDir Dir{QDir::tempPath() + QStringLiteral("/kardenza-settings-XXXXXX")};
  QString File;
};

TEST_F(QtSettingsStoreTest, RoundTripThroughTheFile) {
  // These bytes can break a text format: zeros at both ends, line breaks, the parenthesis that
  // ends a @ByteArray value, and the escape character itself.
  const std::vector<std::uint8_t> binary{0, 1, 2, 255, '\n', '\r', ')', '\\', 0};
  {
    TQtSettingsStore store(File);
    store.WriteString("Cards", "Game", "108");
    store.WriteString("Cards", "PCountry", "Zürich, Schweiz");
    store.WriteString("Cards", "PName", "");
    // The outer spaces would be trimmed without quoting, and the semicolon, equals sign and hash
    // have meanings of their own in ini files.
    store.WriteString("Cards", "Pattern_File", "  /home/a b/c;d=e#f.jpg ");
    store.WriteString("Players", "U1", "Anna");
    store.WriteBinary(RootSection, "Game_Options", binary);
    ASSERT_TRUE(store.Flush());
  }
  TQtSettingsStore store(File);
  EXPECT_EQ(store.ReadString("Cards", "Game"), "108");
  EXPECT_EQ(store.ReadString("Cards", "PCountry"), "Zürich, Schweiz");
  EXPECT_EQ(store.ReadString("Cards", "PName"), "");
  EXPECT_EQ(store.ReadString("Cards", "Pattern_File"), "  /home/a b/c;d=e#f.jpg ");
  EXPECT_EQ(store.ReadString("Players", "U1"), "Anna");
  EXPECT_EQ(store.ReadBinary(RootSection, "Game_Options"), binary);
  // An absent key gives nullopt, which lets a caller tell it from a stored value.
  EXPECT_EQ(store.ReadString("Cards", "Missing"), std::nullopt);
  EXPECT_EQ(store.ReadBinary(RootSection, "Statistics"), std::nullopt);
}

TEST_F(QtSettingsStoreTest, SectionsAreGroupsAndTheRootIsGeneral) {
  TQtSettingsStore store(File);
  store.WriteString("Cards", "Game", "5");
  // The same key in two sections must stay two values. The root lookup further down must not find
  // either of them.
  store.WriteString("Players", "Game", "7");
  store.WriteBinary(RootSection, "Statistics", {1, 2});
  ASSERT_TRUE(store.Flush());
  const std::string text = Text();
  EXPECT_NE(text.find("[Cards]\nGame=5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Players]\nGame=7\n"), std::string::npos) << text;
  // Root values are kept in the [General] group, and the @ByteArray wrapper marks them as binary
  // in the file.
  EXPECT_NE(text.find("[General]\nStatistics=@ByteArray("), std::string::npos) << text;
  EXPECT_EQ(store.ReadString("Cards", "Game"), "5");
  EXPECT_EQ(store.ReadString("Players", "Game"), "7");
  EXPECT_EQ(store.ReadString(RootSection, "Game"), std::nullopt);
}

TEST_F(QtSettingsStoreTest, KindsExistAndDelete) {
  TQtSettingsStore store(File);
  store.WriteString("Cards", "Game", "5");
  store.WriteBinary(RootSection, "Game_Options", {1, 2, 3});
  EXPECT_EQ(store.ReadBinary("Cards", "Game"), std::nullopt) << "text is not binary";
  EXPECT_EQ(store.ReadString(RootSection, "Game_Options"), std::nullopt) << "binary is not text";
  EXPECT_TRUE(store.Exists("Cards", "Game"));
  EXPECT_FALSE(store.Exists("Players", "Game"));
  store.Delete("Cards", "Game");
  EXPECT_FALSE(store.Exists("Cards", "Game"));
  EXPECT_TRUE(store.Exists(RootSection, "Game_Options"));
  // Writing text over a binary value changes its kind as well as its content.
  store.WriteString(RootSection, "Game_Options", "replaced");
  EXPECT_EQ(store.ReadString(RootSection, "Game_Options"), "replaced");
}

TEST_F(QtSettingsStoreTest, EveryByteValueSurvives) {
  std::vector<std::uint8_t> all;
  // Since 7 is odd, i * 7 modulo 256 goes through all 256 byte values in the first 256 steps, then
  // repeats.
  for (int i = 0; i < 2010; ++i) all.push_back(static_cast<std::uint8_t>(i * 7));
  {
    TQtSettingsStore store(File);
    store.WriteBinary(RootSection, "Game_Options", all);
    // An empty binary value must come back as an empty vector, not as a missing key.
    store.WriteBinary(RootSection, "Statistics", {});
    ASSERT_TRUE(store.Flush());
  }
  const TQtSettingsStore store(File);
  EXPECT_EQ(store.ReadBinary(RootSection, "Game_Options"), all);
  EXPECT_EQ(store.ReadBinary(RootSection, "Statistics"), std::vector<std::uint8_t>{});
}

TEST_F(QtSettingsStoreTest, HandEditedFile) {
  WriteText(
      "[Cards]\n"
      "Game=0x10\n"
      "PCountry=Paris, France\n"
      "Warnings=2\n"
      "garbage line without equals\n"
      "[General]\n"
      "Game_Options=not binary\n");
  const TQtSettingsStore store(File);
  EXPECT_EQ(store.ReadString("Cards", "Game"), "0x10");
  // QSettings takes an unquoted comma as a list separator, so the store has to put the parts back
  // together as one text.
  EXPECT_EQ(store.ReadString("Cards", "PCountry"), "Paris, France");
  // Without the @ByteArray wrapper the value is plain text, so the binary read fails and Load
  // below keeps the default options.
  EXPECT_EQ(store.ReadBinary(RootSection, "Game_Options"), std::nullopt);
  Appearance::TSettings s;
  s.Load(store);
  // The store hands out the text "0x10" unchanged; Load is what reads it as hexadecimal 16. In the
  // same way, Warnings=2 counts as true because it is not zero.
  EXPECT_EQ(s.Game, 16);
  EXPECT_TRUE(s.Warnings);
  EXPECT_EQ(s.GameOptions, Appearance::TSettings::Defaults(32).GameOptions);
}

TEST_F(QtSettingsStoreTest, GarbageFileLoadsDefaults) {
  std::string garbage;
  // A fixed formula gives the same garbage on each run. 131 is odd, so all 256 byte values occur,
  // 16 times each over 4096 bytes.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131) & 0xFF);
  WriteText(garbage);
  TQtSettingsStore store(File);
  Appearance::TSettings s;
  s.Load(store, 32);
  // A recognisable value, so that finding it again proves that the save replaced the unreadable
  // content.
  s.Game = 7;
  // Whatever was there, the settings written at exit come back.
  ASSERT_TRUE(s.Save(store));
  TQtSettingsStore again(File);
  Appearance::TSettings loaded;
  loaded.Load(again, 32);
  EXPECT_EQ(loaded.Game, 7);
}

TEST_F(QtSettingsStoreTest, SettingsRoundTrip) {
  Appearance::TSettings s = Appearance::TSettings::Defaults(32);
  s.Version = "2.6";
  s.Game = 145;
  s.PName = "Zoë";
  s.Players = 2;
  // The comma inside a name must not split it in two when it is read back.
  s.PlayerNames = {"Zoë", "Anna, B."};
  s.Customs = 2;
  s.CustomNames = {"Favorites", "Recently Played Games"};
  s.GameOptions[145] = {-10, 1900, 700, 1000, 1};
  // Statistics is optional and has to be given a value before the next line can index into it.
  s.Statistics = Appearance::TLegacyStatistics{};
  (*s.Statistics)[145] = {300, 12};
  {
    TQtSettingsStore store(File);
    ASSERT_TRUE(s.Save(store));
  }
  TQtSettingsStore store(File);
  Appearance::TSettings loaded;
  // Loaded with 8 although s was built with 32: equality shows that saved values win over defaults
  // derived from the argument.
  loaded.Load(store, 8);
  EXPECT_EQ(loaded, s);
}

TEST_F(QtSettingsStoreTest, FlushReplacesTheFileWhole) {
  TQtSettingsStore store(File);
  store.WriteString("Cards", "Game", "1");
  ASSERT_TRUE(store.Flush());
  // The inode number identifies the file behind the path. A new file is written while the old one
  // still exists, so it cannot have the same number; rewriting in place would keep it.
  struct stat before {};
  ASSERT_EQ(::stat(File.toLocal8Bit().constData(), &before), 0);
  store.WriteString("Cards", "Game", "2");
  ASSERT_TRUE(store.Flush());
  struct stat after {};
  ASSERT_EQ(::stat(File.toLocal8Bit().constData(), &after), 0);
  // A new file was renamed over the old one; no temporary file is left behind.
  EXPECT_NE(before.st_ino, after.st_ino);
  // Hidden files are listed too, because a leftover temporary file could have a name that starts
  // with a dot.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kardenza.ini")});
}

TEST_F(QtSettingsStoreTest, FlushCreatesMissingFolders) {
  // Neither a nor a/b exists yet, so Flush has to create both levels.
  const QString nested = Dir.filePath(QStringLiteral("a/b/Kardenza.ini"));
  TQtSettingsStore store(nested);
  store.WriteString("Cards", "Game", "3");
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(QFile::exists(nested));
}

TEST_F(QtSettingsStoreTest, FlushReportsAFileThatCannotBeWritten) {
  // A regular file where the folder should be: nothing can be created below it.
  WriteText("x");
  TQtSettingsStore store(File + QStringLiteral("/Kardenza.ini"));
  store.WriteString("Cards", "Game", "3");
  EXPECT_FALSE(store.Flush());
  // The failed flush must leave the file that stands in the way unchanged.
  EXPECT_EQ(Text(), "x");
}

TEST_F(QtSettingsStoreTest, ReloadShowsWhatAnotherCopyWroteSince) {
  TQtSettingsStore window(File);
  // Makes the window's store read the file before the other copy writes, so the value seen later
  // can only come from the reload.
  ASSERT_EQ(window.ReadString("Players", "Players"), std::nullopt);
  {
    TQtSettingsStore other(File);
    other.WriteString("Players", "Players", "2");
    ASSERT_TRUE(other.Flush());
  }
  window.WriteString("Cards", "Game", "5");  // pending: written, not lost, by the reload
  // Reload has to merge both sides: the other copy's key comes in from the file and the pending
  // key is kept.
  ASSERT_TRUE(window.Reload());
  EXPECT_EQ(window.ReadString("Players", "Players"), "2");
  EXPECT_EQ(window.ReadString("Cards", "Game"), "5");
}

// kardenza-cli writes the player list's values into the file the window reads; the
// window's store must read each of them as it was meant, and everything else as it was.
TEST_F(QtSettingsStoreTest, WhatKardenzaCliWritesReadsBackInTheWindowsStore) {
  std::vector<std::uint8_t> statistics(804);
  for (std::size_t i = 0; i < statistics.size(); ++i) statistics[i] = static_cast<std::uint8_t>(i * 37 % 256);
  statistics[10] = 0;
  statistics[11] = '7';  // a digit right after an escape
  // The same trap with a hexadecimal escape: a 'b' written straight after \x1 would be read back
  // as part of it, giving the single byte 0x1b.
  statistics[12] = 0x01;
  statistics[13] = 'b';
  // Each name strains a different part of the format: UTF-8, separators, outer spaces, a leading @
  // that could pass for a type marker, quotes and backslashes, and control characters. The literal
  // with "7f" is split because a C++ \x escape takes in all hex digits that follow it.
  const std::vector<std::string> names = {"Zo\xC3\xAB", "a,b;c=d", " padded ", "@at", "q\"b\\s", "tab\tend\x01" "7f",
                                          "", "\xD0\x9E\xD0\xBB\xD1\x8F"};
  {
    TQtSettingsStore window(File);
    window.WriteString("Cards", "Game", "108");
    window.WriteString("Cards", "PCountry", "Z\xC3\xBCrich, Schweiz");
    window.WriteString("Players", "U1", "Old");
    // Eight names are written later as U1 to U8, so U9 must survive untouched while U1 is
    // replaced.
    window.WriteString("Players", "U9", "beyond the count");
    window.WriteBinary(RootSection, "Game_Options", {1, 2, 3});
    ASSERT_TRUE(window.Flush());
  }
  std::vector<Cli::TIniValue> values = {{"Players", "Players", std::to_string(names.size())},
                                        {"Players", "Active_Player", "3"},
                                        {"", "Statistics", statistics}};
  // The keys count from 1 while the vector counts from 0, so names[0] is stored as U1.
  for (std::size_t k = 0; k < names.size(); ++k) values.push_back({"Players", "U" + std::to_string(k + 1), names[k]});
  std::string error;
  ASSERT_TRUE(Cli::WriteIniValues(File.toStdString(), values, error)) << error;

  // Opened after the tool has written, so it reads the merged file and not values held from
  // before.
  TQtSettingsStore window(File);
  EXPECT_EQ(window.ReadString("Players", "Players"), std::to_string(names.size()));
  EXPECT_EQ(window.ReadString("Players", "Active_Player"), "3");
  for (std::size_t k = 0; k < names.size(); ++k)
    EXPECT_EQ(window.ReadString("Players", "U" + std::to_string(k + 1)), names[k]) << k;
  EXPECT_EQ(window.ReadBinary(RootSection, "Statistics"), statistics);
  EXPECT_EQ(window.ReadString("Cards", "Game"), "108");
  EXPECT_EQ(window.ReadString("Cards", "PCountry"), "Z\xC3\xBCrich, Schweiz");
  EXPECT_EQ(window.ReadString("Players", "U9"), "beyond the count");
  EXPECT_EQ(window.ReadBinary(RootSection, "Game_Options"), (std::vector<std::uint8_t>{1, 2, 3}));
  // kardenza-cli reads the file it wrote the same way.
  Platform::TMemorySettingsStore cli;
  ASSERT_TRUE(Cli::LoadIniSettings(File.toStdString(), cli, error));
  for (std::size_t k = 0; k < names.size(); ++k)
    EXPECT_EQ(cli.ReadString("Players", "U" + std::to_string(k + 1)), names[k]) << k;
  EXPECT_EQ(cli.ReadBinary(RootSection, "Statistics"), statistics);
}

TEST(QtSettingsStoreDefault, LivesInTheUsersConfigFolder) {
  // Only the path is looked at; nothing is written to the real file.
  const TQtSettingsStore store;
  // Only the end of the path is compared, because the config folder before it depends on the user
  // and the environment.
  EXPECT_TRUE(store.FileName().endsWith(QStringLiteral("/Quillet Cards/Kardenza.ini")))
      << store.FileName().toStdString();
}

}  // namespace
}  // namespace Ui
