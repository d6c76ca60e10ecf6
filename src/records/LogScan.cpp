/*
 * Scans the game log in fixed-size records and hands a callback those belonging to one player. The
 * wanted name is converted once to the bytes the log stores, so a record is accepted or skipped on
 * its raw name field before any number in it is decoded. TLogView then decodes a field when asked,
 * straight from the read buffer.
 */
#include "records/LogScan.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/Cp1252.h"
#include "records/GameLog.h"

namespace Records {

namespace {

std::int32_t I32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  Platform::TByteReader r(bytes.subspan(offset, 4));
  return r.I32();
}

}  // namespace

std::int32_t TLogView::GameNumber() const { return I32At(Bytes, LogOffset::GameNumber); }
std::int32_t TLogView::Game() const { return I32At(Bytes, LogOffset::Game); }
// Any nonzero byte counts as won.
bool TLogView::IsWon() const { return Bytes[LogOffset::Won] != 0; }
std::int32_t TLogView::Score() const { return I32At(Bytes, LogOffset::Score); }

bool ForEachRecordOf(const std::filesystem::path& log, std::string_view player,
                     const std::function<void(const TLogView&)>& each) {
  std::error_code ec;
  // A missing log gives true; an error while looking for it gives false.
  if (!std::filesystem::exists(log, ec)) return !ec;
  if (std::filesystem::is_directory(log, ec)) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(log.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  // The name as a record's player field holds it: a length byte, then the characters.
  const std::string name = Platform::Utf8ToCp1252(LogPlayerName(player));
  // Whole records a chunk at a time; a partial one at the end is never read.
  constexpr std::size_t ChunkRecords = 2048;
  std::vector<std::uint8_t> chunk(ChunkRecords * LogRecordSize);
  for (;;) {
    const std::size_t got = std::fread(chunk.data(), LogRecordSize, ChunkRecords, file.get());
    const std::span<const std::uint8_t> records(chunk.data(), got * LogRecordSize);
    for (std::size_t at = 0; at < records.size(); at += LogRecordSize) {
      const auto record = records.subspan(at, LogRecordSize);
      // The clamp keeps a damaged length byte from stretching the comparison past the field.
      const std::size_t length = std::min<std::size_t>(record[LogOffset::Player], LogPlayerLength);
      if (length != name.size() ||
          !std::equal(name.begin(), name.end(), record.begin() + LogOffset::Player + 1,
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
        continue;
      // The view points into chunk, which the next fread overwrites, so the callback must not keep
      // it.
      each(TLogView(record));
    }
    // A short count means end of file or a read error; ferror below tells them apart.
    if (got < ChunkRecords) break;
  }
  return !std::ferror(file.get());
}

}  // namespace Records
