/*
 * Turns the raw bytes a fuzz target receives into typed inputs, and turns such inputs back into
 * bytes for seeds. Each decoder takes a short head off the front of the span and passes what is
 * left on as file bytes or records; input too short for the head gives the default input. The
 * encoders mirror this layout, so a change to one side has to be made to the other. The settings
 * format also depends on a key table built once from a recorded save, and the scratch folder is
 * one object shared by the whole process.
 */
#include "fuzz/Inputs.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "appearance/Settings.h"
#include "games/GameRules.h"

namespace Fuzz {

namespace {

// Reads `n` lines ended by '\n' from the front of `data`; a line cut off by the end of the
// data is taken as it is.
std::vector<std::string> Lines(std::span<const std::uint8_t>& data, int n) {
  // The span is the caller's own, so on return it starts just after the last line taken. With n =
  // 1, "ab\ncd" gives "ab" and leaves "cd"; if the data runs out first, fewer than n lines come
  // back.
  std::vector<std::string> lines;
  for (int i = 0; i < n && !data.empty(); ++i) {
    const auto nl = std::find(data.begin(), data.end(), std::uint8_t{'\n'});
    lines.emplace_back(data.begin(), nl);
    data = data.subspan(static_cast<std::size_t>(nl - data.begin()) + (nl == data.end() ? 0 : 1));
  }
  return lines;
}

// A name holding '\n' would be read back as two, which shifts everything after it.
void PutLines(TBytes& out, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) {
    out.insert(out.end(), l.begin(), l.end());
    out.push_back('\n');
  }
}

}  // namespace

namespace {

constexpr std::string_view ScratchPrefix = "kardenza-fuzz-";

std::filesystem::path ScratchRoot() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path();
}

struct TScratch {
  // The process id in the name keeps fuzzers running side by side apart, and tells the constructor
  // whose folder it is looking at.
  std::filesystem::path Dir = ScratchRoot() / (std::string(ScratchPrefix) + std::to_string(::getpid()));
  TScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchRoot(), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(ScratchPrefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + ScratchPrefix.size(), nullptr, 10);
      // Signal 0 only asks whether the process exists. ESRCH means it is gone, while a refusal for
      // lack of permission means it still runs, so its folder stays. A name without a number
      // parses as 0 and is skipped, since kill treats 0 and negative ids as process groups.
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        std::filesystem::remove_all(entry.path(), ec);
    }
    std::filesystem::create_directories(Dir, ec);
  }
  ~TScratch() { Remove(); }
  void Remove() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
};

TScratch& Scratch() {
  // Made on first use and destroyed at normal exit. An abort runs no destructors, which is why
  // Fail removes the folder itself.
  static TScratch scratch;
  return scratch;
}

}  // namespace

std::filesystem::path ScratchDir() { return Scratch().Dir; }

void RemoveScratchDir() { Scratch().Remove(); }

TBytes Encode(const TPlayersInput& in) {
  TBytes out{static_cast<std::uint8_t>(in.Count), static_cast<std::uint8_t>(static_cast<std::int8_t>(in.Active))};
  PutLines(out, in.Names);
  out.insert(out.end(), in.Dat.begin(), in.Dat.end());
  return out;
}

TPlayersInput DecodePlayers(std::span<const std::uint8_t> data) {
  TPlayersInput in;
  if (data.size() < 2) return in;
  // Up to 16 players: every branch of the reader is there, and each run stays quick.
  in.Count = data[0] % 17;
  // The byte is read as signed, so 0xFF gives -1 and out-of-range active players reach the reader
  // too.
  in.Active = static_cast<std::int8_t>(data[1]);
  data = data.subspan(2);
  in.Names = Lines(data, in.Count);
  in.Dat.assign(data.begin(), data.end());
  return in;
}

TBytes Encode(const TListsInput& in) {
  TBytes out{static_cast<std::uint8_t>(static_cast<std::int8_t>(in.Customs)), static_cast<std::uint8_t>(in.Dat ? 0 : 1)};
  PutLines(out, in.Names);
  if (in.Dat) out.insert(out.end(), in.Dat->begin(), in.Dat->end());
  return out;
}

TListsInput DecodeLists(std::span<const std::uint8_t> data) {
  TListsInput in;
  if (data.size() < 2) return in;
  in.Customs = static_cast<std::int8_t>(data[0]);
  const bool noFile = data[1] & 1;
  data = data.subspan(2);
  // A negative count stays in Customs for the reader to meet, but takes no names: byte 0xFE gives
  // -2, and the file starts right after the head.
  in.Names = Lines(data, std::max(0, in.Customs));
  // With the flag clear and no bytes left, this is an empty file, which is distinct from no file.
  if (!noFile) in.Dat = TBytes(data.begin(), data.end());
  return in;
}

void TRecordingStore::WriteString(std::string_view section, std::string_view name, std::string_view value) {
  // Entries are kept in the order written, and the flag records which kind of write was used.
  Values.push_back({{std::string(section), std::string(name), false}, TBytes(value.begin(), value.end())});
}

void TRecordingStore::WriteBinary(std::string_view section, std::string_view name, const std::vector<std::uint8_t>& value) {
  Values.push_back({{std::string(section), std::string(name), true}, value});
}

const std::vector<TSettingsKey>& SettingsKeys() {
  // Encoded inputs refer to keys by position here, so a change in what Save writes, or in its
  // order, changes what stored inputs mean.
  static const std::vector<TSettingsKey> keys = [] {
    Appearance::TSettings s = Appearance::TSettings::Defaults(32);
    s.Players = 3;
    s.PlayerNames = {"A", "B", "C"};
    s.Customs = 3;
    s.CustomNames = {"F", "R", "L"};
    s.Statistics = Appearance::TLegacyStatistics{};
    TRecordingStore store;
    s.Save(store);
    std::vector<TSettingsKey> out;
    for (const auto& [key, value] : store.Values) out.push_back(key);
    return out;
  }();
  return keys;
}

TBytes EncodeSettingsOf(const std::vector<std::pair<TSettingsKey, TBytes>>& values) {
  const auto& keys = SettingsKeys();
  TBytes out;
  for (const auto& entry : values) {
    const TSettingsKey& key = entry.first;
    const TBytes& value = entry.second;
    // The kind is left out of the match so that a value of the wrong kind still finds its key; the
    // top bit then carries the difference. Values under unknown keys are dropped.
    const auto it = std::find_if(keys.begin(), keys.end(),
                                 [&](const TSettingsKey& k) { return k.Section == key.Section && k.Name == key.Name; });
    if (it == keys.end()) continue;
    const auto index = static_cast<std::uint8_t>(it - keys.begin());
    const std::size_t n = std::min<std::size_t>(value.size(), 0xFFFF);
    // The index has seven bits, so the table must not exceed 128 keys.
    out.push_back(static_cast<std::uint8_t>(index | (key.Binary != it->Binary ? 0x80 : 0)));
    // Low byte first: a length of 300 is written as 0x2C, 0x01.
    out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.insert(out.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return out;
}

void FillStore(std::span<const std::uint8_t> data, Platform::TMemorySettingsStore& store) {
  const auto& keys = SettingsKeys();
  while (data.size() >= 3) {
    const TSettingsKey& key = keys[(data[0] & 0x7F) % keys.size()];
    const bool binary = key.Binary != ((data[0] & 0x80) != 0);
    // A length beyond the end is cut to what remains, so mutated lengths still give a usable
    // entry. Each pass takes at least the three head bytes, so the loop ends.
    const std::size_t n = std::min<std::size_t>(data[1] | (std::size_t{data[2]} << 8), data.size() - 3);
    const auto value = data.subspan(3, n);
    if (binary)
      store.WriteBinary(key.Section, key.Name, TBytes(value.begin(), value.end()));
    else
      store.WriteString(key.Section, key.Name, std::string(value.begin(), value.end()));
    data = data.subspan(3 + n);
  }
}

TBytes Encode(const TMovesInput& in) {
  TBytes out{static_cast<std::uint8_t>(in.GameIndex)};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(in.Number) >> (8 * i)));
  for (const auto& r : in.Records) {
    const auto bytes = r.Encode();
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

TMovesInput DecodeMoves(std::span<const std::uint8_t> data, std::size_t maxRecords) {
  TMovesInput in;
  if (data.size() < 5) return in;
  in.GameIndex = data[0];
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= std::uint32_t{data[1 + i]} << (8 * i);
  // Clearing the top bit keeps the number from being negative: bytes 01 00 00 80 give 1.
  in.Number = static_cast<std::int32_t>(n & 0x7FFFFFFFu);
  data = data.subspan(5);
  // A partial record at the end is ignored, and maxRecords bounds the work of one run.
  while (data.size() >= Cardscmp::TMoveRecord::Size && in.Records.size() < maxRecords) {
    in.Records.push_back(Cardscmp::TMoveRecord::Decode(data.first<Cardscmp::TMoveRecord::Size>()));
    data = data.subspan(Cardscmp::TMoveRecord::Size);
  }
  return in;
}

// GameIndex is a position in this list, not a game number, so a newly built game shifts the
// positions of those after it.
const std::vector<int>& BuiltGames() {
  static const std::vector<int> games = [] {
    std::vector<int> g;
    for (int i = 0; i < 160; ++i)
      if (Games::TGameRules::HasSetup(i)) g.push_back(i);
    return g;
  }();
  return games;
}

}  // namespace Fuzz
