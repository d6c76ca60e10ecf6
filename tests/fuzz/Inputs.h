#pragma once
// How the fuzz targets read their input, and how the seed tool writes it. Each format puts
// the few values the reader takes from elsewhere (a player count from the settings, a game
// to deal) in a short head and the file's own bytes after it, so mutations land mostly in
// the bytes the program really reads from outside.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/MoveRecord.h"
#include "platform/SettingsStore.h"

namespace Fuzz {

using TBytes = std::vector<std::uint8_t>;

// This process's folder for the files a target writes: in memory where the system has
// one, since every save is flushed to disk and that flush would take most of each run.
// It goes when the process ends or fails a property; folders of processes that died
// otherwise (a sanitizer's report) are cleared by the next one.
std::filesystem::path ScratchDir();
void RemoveScratchDir();

// A property of the reader does not hold: say which, and stop so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
  RemoveScratchDir();
  std::abort();
}

// "players.dat" with the settings' player count, active player and names:
// count (1 byte, taken modulo 17), active (1 byte, signed), `count` names each ended by
// '\n', the file.
struct TPlayersInput {
  int Count = 0;
  int Active = 0;
  std::vector<std::string> Names;
  TBytes Dat;
};
TBytes Encode(const TPlayersInput& in);
TPlayersInput DecodePlayers(std::span<const std::uint8_t> data);

// "custom.dat" with the settings' "Customs" and "C1".."Cn":
// customs (1 byte, signed), flags (1 byte: bit 0 = there is no file), the names each ended
// by '\n', the file.
struct TListsInput {
  int Customs = 0;
  std::vector<std::string> Names;
  std::optional<TBytes> Dat;
};
TBytes Encode(const TListsInput& in);
TListsInput DecodeLists(std::span<const std::uint8_t> data);

// The values of a settings store, for the keys the settings themselves write: entries of
// key (1 byte: index into SettingsKeys(), bit 7 = store the other kind of value than the
// key has), length (2 bytes), bytes.
struct TSettingsKey {
  std::string Section, Name;
  bool Binary = false;
};
// Every key TSettings::Save writes for a list of three players and three user lists.
const std::vector<TSettingsKey>& SettingsKeys();
// The entries of every value the settings write for `settings`.
TBytes EncodeSettingsOf(const std::vector<std::pair<TSettingsKey, TBytes>>& values);
void FillStore(std::span<const std::uint8_t> data, Platform::TMemorySettingsStore& store);
// The values TSettings::Save writes, as (key, bytes) pairs, through a store that records.
class TRecordingStore final : public Platform::ISettingsStore {
 public:
  std::optional<std::string> ReadString(std::string_view, std::string_view) const override { return std::nullopt; }
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
  void WriteString(std::string_view section, std::string_view name, std::string_view value) override;
  void WriteBinary(std::string_view section, std::string_view name, const std::vector<std::uint8_t>& value) override;
  bool Exists(std::string_view, std::string_view) const override { return false; }
  void Delete(std::string_view, std::string_view) override {}
  bool Flush() override { return true; }

  std::vector<std::pair<TSettingsKey, TBytes>> Values;
};

// Move records on a deal: game (1 byte: index into the built games), number (4 bytes,
// the top bit dropped), then 28-byte records as saved games store them.
struct TMovesInput {
  int GameIndex = 0;
  std::int32_t Number = 1;
  std::vector<Cardscmp::TMoveRecord> Records;
};
TBytes Encode(const TMovesInput& in);
TMovesInput DecodeMoves(std::span<const std::uint8_t> data, std::size_t maxRecords);
// The games with a setup, ascending.
const std::vector<int>& BuiltGames();

}  // namespace Fuzz
