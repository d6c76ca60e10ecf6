#pragma once
// One pass over the game log for the windows that read a player's deals (the score
// history, publishing): the records are matched on their raw player field, and only the
// few fields those windows need are read, so a log of a hundred thousand deals costs one
// read of the file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace Records {

// The fields of one whole log record, read where they lie.
class TLogView {
 public:
  explicit TLogView(std::span<const std::uint8_t> record) : Bytes(record) {}
  std::int32_t GameNumber() const;
  std::int32_t Game() const;
  bool IsWon() const;
  std::int32_t Score() const;

 private:
  std::span<const std::uint8_t> Bytes;
};

// Calls `each` for every whole record of `player` (the name as the log keeps it: cut to
// its field, in Windows-1252), in file order. False when the log cannot be read; a log
// that is not there has no records and reads as true.
bool ForEachRecordOf(const std::filesystem::path& log, std::string_view player,
                     const std::function<void(const TLogView&)>& each);

}  // namespace Records
