#pragma once
// The program's settings file without Qt: the INI layout its settings store writes
// (groups "Cards" and "Players", root values under [General], text values escaped and
// quoted, binary values as @ByteArray(...)). kardenza-cli reads it to start a table the
// way the program would, and after a game writes back the player list's values (the
// count, the names, the active player and the old "Statistics"), so the statistics it
// recorded are the ones the program's window then finds. Nothing else in it is changed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/SettingsStore.h"

namespace Cli {

// Puts every value of the INI text into the store: "[Cards]" / "Key=value" becomes
// section "Cards", name "Key"; [General] holds the root values. Text values come back
// unescaped (a list of several texts joined by ", "), @ByteArray(...) values as binary.
// Lines that are none of these are passed over.
void ParseIniSettings(std::string_view text, Platform::ISettingsStore& store);
// The same from a file; false with a message when it cannot be read (a missing file is
// an error: the caller named it).
bool LoadIniSettings(const std::filesystem::path& file, Platform::ISettingsStore& store, std::string& error);

// One value to put into the file: section "" is the root ([General]).
struct TIniValue {
  std::string Section;
  std::string Name;
  std::variant<std::string, std::vector<std::uint8_t>> Value;
};
// A value as the settings store writes it: text (UTF-8) with its quotes, backslashes and
// control characters escaped, bytes as @ByteArray(...); quoted where it must be.
std::string IniText(std::string_view text);
std::string IniBytes(const std::vector<std::uint8_t>& bytes);
// The INI text with the values set: the line of a value already there is replaced where it
// stands, a new value goes at the end of its section, a missing section at the end. Every
// other line, comments and line ends included, stays as it was.
std::string SetIniValues(std::string_view text, const std::vector<TIniValue>& values);
// The same on the file (a missing one is created), written through a temporary file
// renamed over it; false with a message naming the file. The caller holds the data
// folder's lock, which every writer of the settings file takes.
bool WriteIniValues(const std::filesystem::path& file, const std::vector<TIniValue>& values, std::string& error);

// The settings of one file, in memory: Reload reads the file again (a missing file reads
// as no values), so what another copy of the program wrote since shows. Writes stay in
// memory; WriteIniValues puts the few values kardenza-cli writes into the file.
class TIniFileStore final : public Platform::ISettingsStore {
 public:
  // No file: the settings of a first start, nothing read or written.
  void SetFile(std::filesystem::path file) { File = std::move(file); }
  const std::filesystem::path& FileName() const { return File; }
  // False with a message when the file is there but cannot be read.
  bool Read(std::string& error);

  std::optional<std::string> ReadString(std::string_view section, std::string_view name) const override {
    return Values.ReadString(section, name);
  }
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view section, std::string_view name) const override {
    return Values.ReadBinary(section, name);
  }
  void WriteString(std::string_view section, std::string_view name, std::string_view value) override {
    Values.WriteString(section, name, value);
  }
  void WriteBinary(std::string_view section, std::string_view name, const std::vector<std::uint8_t>& value) override {
    Values.WriteBinary(section, name, value);
  }
  bool Exists(std::string_view section, std::string_view name) const override { return Values.Exists(section, name); }
  void Delete(std::string_view section, std::string_view name) override { Values.Delete(section, name); }
  bool Flush() override { return true; }
  bool Reload() override {
    std::string error;
    return Read(error);
  }

 private:
  std::filesystem::path File;
  Platform::TMemorySettingsStore Values;
};

}  // namespace Cli
