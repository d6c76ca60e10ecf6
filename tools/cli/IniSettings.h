#pragma once
// The program's settings file read without Qt: the INI layout its settings store writes
// (groups "Cards" and "Players", root values under [General], text values escaped and
// quoted, binary values as @ByteArray(...)). kardenza-cli reads it to start a table the
// way the program would; it never writes it.

#include <filesystem>
#include <string>
#include <string_view>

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

}  // namespace Cli
