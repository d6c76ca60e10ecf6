/*
 * Turns finished deals into counts, a score sum and a best time, and moves these between memory,
 * bytes and the older settings form. RecordLoss and RecordWin change a record in place, while the
 * ratios are worked out from its fields on demand, so nothing derived is stored. A block's Write
 * and Read pass the stream to its records in index order; Encode and Decode wrap them for a whole
 * byte vector.
 */
#include "records/Statistics.h"

namespace Records {

static_assert(std::tuple_size_v<Appearance::TLegacyStatistics> == StatRecordCount);

namespace {

// The counters and the score sum wrap like the fixed-width fields they are stored in.
std::uint16_t Plus1(std::uint16_t v) { return static_cast<std::uint16_t>(v + 1u); }
std::int32_t AddScore(std::int32_t total, std::int32_t score) {
  if (score == NoScore) return total;
  // Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 plus 1 becomes
  // -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(score));
}

}  // namespace

int RoundedPercent(std::int64_t n, std::int64_t total) {
  if (total <= 0) return 0;
  const std::int64_t scaled = n * 100;
  std::int64_t q = scaled / total;
  const std::int64_t twice = 2 * (scaled % total);
  // Comparing twice the remainder with total avoids fractions. 2 of 3 gives 66 remainder 2, and 4
  // > 3 lifts it to 67; 1 of 8 gives 12 remainder 4, a tie that stays on the even 12.
  if (twice > total || (twice == total && (q & 1))) ++q;
  return static_cast<int>(q);
}

double TStatRecord::WinLossRatio() const {
  const int total = Total();
  return total ? Won * 100.0 / total : 0.0;
}

double TStatRecord::Average() const {
  const int total = Total();
  return total ? static_cast<double>(TotalScore) / total : 0.0;
}

void TStatRecord::RecordLoss(std::int32_t score) {
  Lost = Plus1(Lost);
  TotalScore = AddScore(TotalScore, score);
}

void TStatRecord::RecordWin(std::int32_t score, double duration) {
  Won = Plus1(Won);
  TotalScore = AddScore(TotalScore, score);
  if (duration > 0 && (!HasBestTime() || BestTime > duration)) BestTime = duration;
}

void TStatRecord::Clear() {
  Lost = 0;
  Won = 0;
  TotalScore = 0;
  BestTime = 0;
}

void TStatRecord::Write(Platform::TByteWriter& w) const {
  // Field order and widths are the stored layout, 2 + 2 + 4 + 8 + 8 = 24 bytes, and Read has to
  // take them in the same order.
  w.U16(Lost);
  w.U16(Won);
  w.I32(TotalScore);
  w.F64(BestTime);
  w.Raw(Reserved);
}

TStatRecord TStatRecord::Read(Platform::TByteReader& r) {
  TStatRecord s;
  s.Lost = r.U16();
  s.Won = r.U16();
  s.TotalScore = r.I32();
  s.BestTime = r.F64();
  const auto reserved = r.Bytes(s.Reserved.size());
  // Bounded by what the reader returned, so a short result leaves the remaining bytes zero.
  for (std::size_t i = 0; i < reserved.size(); ++i) s.Reserved[i] = reserved[i];
  return s;
}

bool TStatBlock::AnyPlayed() const {
  for (int g = 0; g < PlayableGames; ++g)
    if (Records[static_cast<std::size_t>(g)].Total() > 0) return true;
  return false;
}

void TStatBlock::Write(Platform::TByteWriter& w) const {
  for (const TStatRecord& s : Records) s.Write(w);
}

TStatBlock TStatBlock::Read(Platform::TByteReader& r) {
  TStatBlock b;
  for (TStatRecord& s : b.Records) s = TStatRecord::Read(r);
  return b;
}

std::vector<std::uint8_t> TStatBlock::Encode() const {
  Platform::TByteWriter w;
  Write(w);
  return w.Take();
}

std::optional<TStatBlock> TStatBlock::Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != StatBlockSize) return std::nullopt;
  Platform::TByteReader r(bytes);
  TStatBlock b = Read(r);
  if (!r.Ok()) return std::nullopt;
  return b;
}

Appearance::TLegacyStatistics LegacyStatistics(const TStatBlock& block) {
  Appearance::TLegacyStatistics legacy{};
  // The static_assert at the top keeps both arrays the same length, so one index serves both.
  for (std::size_t i = 0; i < legacy.size(); ++i) {
    legacy[i].Lost = block.Records[i].Lost;
    legacy[i].Won = block.Records[i].Won;
  }
  return legacy;
}

TStatBlock BlockFromLegacy(const Appearance::TLegacyStatistics& legacy) {
  TStatBlock block;
  for (std::size_t i = 0; i < legacy.size(); ++i) {
    block.Records[i].Lost = legacy[i].Lost;
    block.Records[i].Won = legacy[i].Won;
  }
  return block;
}

}  // namespace Records
