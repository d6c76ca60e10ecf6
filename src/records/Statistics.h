#pragma once
// One player's results per game: the 24-byte record kept for every game index and the
// block of 201 of them that "players.dat" stores back to back, plus the arithmetic a game
// end applies and the values the windows derive from a record.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "appearance/Settings.h"
#include "platform/ByteStream.h"

namespace Records {

inline constexpr std::size_t StatRecordSize = 24;
inline constexpr int StatRecordCount = 201;  // game indices 0..200; 160..200 stay unused
inline constexpr std::size_t StatBlockSize = StatRecordSize * StatRecordCount;  // 4824
// Games that really exist; the records above them are carried but never changed.
inline constexpr int PlayableGames = 160;
// The table's score of a game that keeps none.
inline constexpr std::int32_t NoScore = -1000;

constexpr bool IsPlayableGame(int game) { return game >= 0 && game < PlayableGames; }

// n × 100 / total rounded to the nearest integer, halves to the even neighbour; 0 when
// total is 0. Exact (integer arithmetic), so 12.5 is 12 and 37.5 is 38 every time.
int RoundedPercent(std::int64_t n, std::int64_t total);

struct TStatRecord {
  std::uint16_t Lost = 0;
  std::uint16_t Won = 0;
  std::int32_t TotalScore = 0;
  double BestTime = 0;  // days; 0 (or anything not above 0) means no win yet
  std::array<std::uint8_t, 8> Reserved{};  // kept as read, never cleared

  bool operator==(const TStatRecord&) const = default;

  int Total() const { return int{Won} + int{Lost}; }
  // Won × 100 / Total, 0 before the first counted deal.
  double WinLossRatio() const;
  // TotalScore / Total, 0 before the first counted deal.
  double Average() const;
  // The win ratio as a whole percentage, halves to even.
  int RoundedWinRatio() const { return RoundedPercent(Won, Total()); }
  bool HasBestTime() const { return BestTime > 0; }

  // A started deal was abandoned: one more loss, its score unless the game keeps none.
  void RecordLoss(std::int32_t score);
  // A deal was won in `duration` days. The best time only ever improves: it is taken when
  // there is none yet or the win was faster; a duration that is not above 0 (a clock set
  // back) is counted but never becomes a best time.
  void RecordWin(std::int32_t score, double duration);
  // Clear statistics: counts, score and best time to 0; the reserved bytes stay.
  void Clear();

  void Write(Platform::TByteWriter& w) const;
  static TStatRecord Read(Platform::TByteReader& r);
};

struct TStatBlock {
  std::array<TStatRecord, StatRecordCount> Records{};

  bool operator==(const TStatBlock&) const = default;

  // Some real game has a counted deal (publishing needs one).
  bool AnyPlayed() const;

  void Write(Platform::TByteWriter& w) const;
  static TStatBlock Read(Platform::TByteReader& r);
  std::vector<std::uint8_t> Encode() const;
  // Nothing unless exactly StatBlockSize bytes.
  static std::optional<TStatBlock> Decode(std::span<const std::uint8_t> bytes);
};

// The settings value "Statistics": (lost, won) of every record.
Appearance::TLegacyStatistics LegacyStatistics(const TStatBlock& block);
// A block holding the old counts; scores, best times and reserved bytes are 0.
TStatBlock BlockFromLegacy(const Appearance::TLegacyStatistics& legacy);

}  // namespace Records
