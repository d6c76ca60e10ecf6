#include "records/LogScan.h"

#include <algorithm>
#include <limits>
#include <string>
#include <system_error>

#include "platform/ByteStream.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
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
bool TLogView::IsWon() const { return Bytes[LogOffset::Won] != 0; }
std::int32_t TLogView::Score() const { return I32At(Bytes, LogOffset::Score); }

bool ForEachRecordOf(const std::filesystem::path& log, std::string_view player,
                     const std::function<void(const TLogView&)>& each) {
  std::error_code ec;
  if (!std::filesystem::exists(log, ec)) return !ec;
  const auto bytes = Platform::ReadFileBytes(log, std::numeric_limits<std::uintmax_t>::max());
  if (!bytes) return false;
  // The name as a record's player field holds it: a length byte, then the characters.
  const std::string name = Platform::Utf8ToCp1252(LogPlayerName(player));
  const std::span<const std::uint8_t> all(*bytes);
  for (std::size_t at = 0; at + LogRecordSize <= all.size(); at += LogRecordSize) {
    const auto record = all.subspan(at, LogRecordSize);
    const std::size_t length = std::min<std::size_t>(record[LogOffset::Player], LogPlayerLength);
    if (length != name.size() ||
        !std::equal(name.begin(), name.end(), record.begin() + LogOffset::Player + 1,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
      continue;
    each(TLogView(record));
  }
  return true;
}

}  // namespace Records
