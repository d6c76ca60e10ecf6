/*
 * Tests the statistics record and the block of 201 records that holds one player's results. The
 * layout tests fix the encoded bytes and check that decoding gives them back. The tables after
 * them drive RecordLoss and RecordWin, the two ways a finished game changes a record, followed by
 * the percentages and averages worked out from the counts. The last part carries the lost and won
 * counts to their legacy form and back. Records are built by hand in the tests, which share only
 * constants and SampleRecord.
 */
#include "records/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Records {
namespace {

using Bytes = std::vector<std::uint8_t>;

// --- Byte layout ---------------------------------------------------------------------

// Lost 0x0102, Won 0x0304, TotalScore -2, BestTime 0.5 days, reserved 1..8.
const Bytes SampleRecordBytes = {0x02, 0x01, 0x04, 0x03, 0xFE, 0xFF, 0xFF, 0xFF,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,
                                 1,    2,    3,    4,    5,    6,    7,    8};

// The record that SampleRecordBytes spells out; change the two together. Its fields hold differing
// values, so one left out or swapped shows up.
TStatRecord SampleRecord() {
  TStatRecord s;
  s.Lost = 0x0102;
  s.Won = 0x0304;
  s.TotalScore = -2;
  s.BestTime = 0.5;
  s.Reserved = {1, 2, 3, 4, 5, 6, 7, 8};
  return s;
}

// The 24 bytes are Lost (2), Won (2), TotalScore (4), BestTime (8) and the reserved bytes (8). The
// score of -2 appears as FE FF FF FF, and 0.5 as a double ending in E0 3F.
TEST(StatRecordLayout, WritesTheFieldsLittleEndianInTheirPlaces) {
  Platform::TByteWriter w;
  SampleRecord().Write(w);
  EXPECT_EQ(w.Bytes(), SampleRecordBytes);
}

TEST(StatRecordLayout, ReadsWhatItWrites) {
  Platform::TByteReader r(SampleRecordBytes);
  const TStatRecord s = TStatRecord::Read(r);
  EXPECT_TRUE(r.Ok());
  // Reading must use up exactly the 24 bytes, or the next record of a block would start in the
  // wrong place.
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(s, SampleRecord());
}

TEST(StatBlockLayout, RecordIStartsAtTwentyFourTimesI) {
  TStatBlock b;
  b.Records[0] = SampleRecord();
  b.Records[159].Won = 0xABCD;
  b.Records[200].TotalScore = 0x01020304;
  const Bytes bytes = b.Encode();
  // The fixed indexes below need the full length, so the test stops here if it is wrong. 201
  // records of 24 bytes make 4824.
  ASSERT_EQ(bytes.size(), StatBlockSize);
  ASSERT_EQ(StatBlockSize, 4824u);
  EXPECT_TRUE(std::equal(SampleRecordBytes.begin(), SampleRecordBytes.end(), bytes.begin()));
  // Won is the second field, at offset 2 of its record, and its low byte CD comes first.
  EXPECT_EQ(bytes[159 * 24 + 2], 0xCD);
  EXPECT_EQ(bytes[159 * 24 + 3], 0xAB);
  EXPECT_EQ(bytes[200 * 24 + 4], 0x04);
  EXPECT_EQ(bytes[200 * 24 + 7], 0x01);
  // Everything else is zero.
  std::size_t nonZero = 0;
  // Starts past record 0. The six bytes left are two of Won in record 159 and four of TotalScore
  // in record 200.
  for (std::size_t i = 24; i < bytes.size(); ++i) nonZero += bytes[i] != 0;
  EXPECT_EQ(nonZero, 6u);
}

TEST(StatBlockLayout, RoundTripKeepsEveryBitIncludingOddDoublesAndReservedBytes) {
  TStatBlock b;
  // The values depend on i, so records that changed places would be noticed. The largest product,
  // 200 * 1234567, still fits 32 bits.
  for (std::size_t i = 0; i < b.Records.size(); ++i) {
    TStatRecord& s = b.Records[i];
    s.Lost = static_cast<std::uint16_t>(i * 7);
    s.Won = static_cast<std::uint16_t>(65535 - i);
    s.TotalScore = static_cast<std::int32_t>(i) * -1234567;
    s.BestTime = static_cast<double>(i) / 86400.0;
    s.Reserved[i % 8] = static_cast<std::uint8_t>(i);
  }
  // A NaN with a payload and a negative zero survive unchanged, bit for bit.
  const std::uint64_t nanBits = 0x7FF80000DEADBEEFull;
  // Copying the bits sets the payload directly, without going through a floating-point conversion.
  std::memcpy(&b.Records[3].BestTime, &nanBits, sizeof nanBits);
  b.Records[4].BestTime = -0.0;
  const Bytes bytes = b.Encode();
  const auto back = TStatBlock::Decode(bytes);
  ASSERT_TRUE(back);
  // Compares bytes, not records: a NaN is unequal to itself and -0.0 equals 0.0, so comparing
  // doubles would fail on the first and overlook a change to the second.
  EXPECT_EQ(back->Encode(), bytes);
}

TEST(StatBlockLayout, DecodeWantsExactlyOneBlock) {
  const Bytes block(StatBlockSize, 0);
  EXPECT_TRUE(TStatBlock::Decode(block));
  // No data, one byte too few and one too many are all refused; nothing is padded or cut to fit.
  for (const std::size_t size : {std::size_t{0}, StatBlockSize - 1, StatBlockSize + 1})
    EXPECT_FALSE(TStatBlock::Decode(Bytes(size, 0))) << size;
}

// --- A game's end --------------------------------------------------------------------

struct TLossCase {
  const char* Name;
  std::uint16_t Lost;
  std::int32_t Total, Score;
  std::uint16_t ExpectLost;
  std::int32_t ExpectTotal;
};

class RecordLoss : public testing::TestWithParam<TLossCase> {};

TEST_P(RecordLoss, CountsTheLossAndTheScore) {
  const TLossCase& c = GetParam();
  TStatRecord s;
  s.Lost = c.Lost;
  s.TotalScore = c.Total;
  // Won and BestTime start at values other than zero, so that a loss that touched them would be
  // seen.
  s.Won = 5;
  s.BestTime = 0.25;
  s.RecordLoss(c.Score);
  EXPECT_EQ(s.Lost, c.ExpectLost);
  EXPECT_EQ(s.TotalScore, c.ExpectTotal);
  EXPECT_EQ(s.Won, 5);
  EXPECT_EQ(s.BestTime, 0.25);
}

// With NoScore the loss counts but the sum stays at 40, while -999 is added like an ordinary
// score. Counters wrap instead of stopping: 65535 + 1 gives 0 in 16 bits, and the largest 32-bit
// sum plus 1 gives the smallest. A row's Name becomes part of the test's name, so it must be
// unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLoss,
    testing::Values(TLossCase{"Score", 0, 100, 52, 1, 152}, TLossCase{"NegativeScore", 3, 10, -25, 4, -15},
                    TLossCase{"NoScoreAddsNothing", 1, 40, NoScore, 2, 40},
                    TLossCase{"OtherNegativeThousandsCount", 1, 0, -999, 2, -999},
                    TLossCase{"LostWrapsAt65535", 65535, 0, 0, 0, 0},
                    TLossCase{"ScoreSumWraps", 0, std::numeric_limits<std::int32_t>::max(), 1, 1,
                              std::numeric_limits<std::int32_t>::min()}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TWinCase {
  const char* Name;
  // Times are in days, as in BestTime. A Best of 0 means that no win has been timed yet.
  double Best, Duration, ExpectBest;
};

class RecordWin : public testing::TestWithParam<TWinCase> {};

TEST_P(RecordWin, TakesTheBestTimeOnlyWhenNoneOrFaster) {
  const TWinCase& c = GetParam();
  TStatRecord s;
  s.Won = 2;
  s.Lost = 1;
  s.TotalScore = 300;
  s.BestTime = c.Best;
  s.RecordWin(-20, c.Duration);
  EXPECT_EQ(s.Won, 3);
  EXPECT_EQ(s.Lost, 1);
  EXPECT_EQ(s.TotalScore, 280);
  // A NaN does not compare equal to itself, so it needs a check of its own.
  if (std::isnan(c.ExpectBest))
    EXPECT_TRUE(std::isnan(s.BestTime));
  else
    EXPECT_EQ(s.BestTime, c.ExpectBest);
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A duration becomes the best only if it is above zero and either beats the stored time or finds
// none above zero. So 0.01 replaces 0.02, 0, -3 and NaN, while durations of 0, -0.005 and NaN
// change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordWin,
    testing::Values(TWinCase{"FirstWin", 0, 0.01, 0.01}, TWinCase{"Faster", 0.02, 0.01, 0.01},
                    TWinCase{"Slower", 0.01, 0.02, 0.01}, TWinCase{"EqualKeepsIt", 0.01, 0.01, 0.01},
                    TWinCase{"ZeroDurationIsNoBest", 0, 0, 0},
                    TWinCase{"ClockSetBackIsNoBest", 0.01, -0.005, 0.01},
                    TWinCase{"NaNDurationIsNoBest", 0.01, NaN, 0.01},
                    TWinCase{"CorruptNegativeBestIsReplaced", -3, 0.01, 0.01},
                    TWinCase{"CorruptNaNBestIsReplaced", NaN, 0.01, 0.01}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RecordWinCounters, WonWrapsAndNoScoreAddsNothing) {
  TStatRecord s;
  // The same wrap and the same treatment of NoScore as for a loss; the win itself still counts.
  s.Won = 65535;
  s.TotalScore = 7;
  s.RecordWin(NoScore, 0.5);
  EXPECT_EQ(s.Won, 0);
  EXPECT_EQ(s.TotalScore, 7);
}

TEST(ClearRecord, ZeroesTheResultsButKeepsTheReservedBytes) {
  TStatRecord s = SampleRecord();
  s.Clear();
  TStatRecord expected;
  // Clear cannot simply assign a fresh record, because that would lose these bytes.
  expected.Reserved = SampleRecord().Reserved;
  EXPECT_EQ(s, expected);
}

// --- Derived values ------------------------------------------------------------------

struct TPercentCase {
  std::int64_t N, Total;
  int Expect;
};

class RoundedPercentTest : public testing::TestWithParam<TPercentCase> {};

// Halves go to the even neighbour: 12.5 gives 12 but 37.5 gives 38. 0 of 0 gives 0 rather than a
// division by zero, and 131070 is the largest total a record can reach, 65535 lost plus 65535 won.
TEST_P(RoundedPercentTest, RoundsHalvesToEven) {
  const TPercentCase& c = GetParam();
  EXPECT_EQ(RoundedPercent(c.N, c.Total), c.Expect) << c.N << "/" << c.Total;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundedPercentTest,
                         testing::Values(TPercentCase{1, 8, 12},      // 12.5
                                         TPercentCase{3, 8, 38},      // 37.5
                                         TPercentCase{5, 8, 62},      // 62.5
                                         TPercentCase{7, 8, 88},      // 87.5
                                         TPercentCase{1, 200, 0},     // 0.5
                                         TPercentCase{3, 200, 2},     // 1.5
                                         TPercentCase{199, 200, 100}, // 99.5
                                         TPercentCase{1, 3, 33}, TPercentCase{2, 3, 67},
                                         TPercentCase{1, 6, 17},      // 16.67
                                         TPercentCase{0, 5, 0}, TPercentCase{5, 5, 100},
                                         TPercentCase{0, 0, 0},
                                         TPercentCase{65535, 131070, 50},
                                         TPercentCase{65535, 131069, 50}));

TEST(DerivedValues, TwoWonOneLostThreeHundredPoints) {
  TStatRecord s;
  s.Won = 2;
  s.Lost = 1;
  s.TotalScore = 300;
  EXPECT_EQ(s.Total(), 3);
  // The ratio is won over all games, not won over lost: 2 of 3 is 66.67 percent, which rounds to
  // 67.
  EXPECT_DOUBLE_EQ(s.WinLossRatio(), 200.0 / 3);
  EXPECT_DOUBLE_EQ(s.Average(), 100.0);
  EXPECT_EQ(s.RoundedWinRatio(), 67);
}

TEST(DerivedValues, NothingPlayedIsAllZeroAndTotalDoesNotOverflow) {
  TStatRecord s;
  // With nothing played the divisor is zero; the results must be 0, not NaN.
  EXPECT_EQ(s.WinLossRatio(), 0.0);
  EXPECT_EQ(s.Average(), 0.0);
  EXPECT_EQ(s.RoundedWinRatio(), 0);
  s.Won = 65535;
  s.Lost = 65535;
  s.TotalScore = -131070;
  // Twice 65535 does not fit 16 bits, so the sum must be formed in a wider type.
  EXPECT_EQ(s.Total(), 131070);
  EXPECT_DOUBLE_EQ(s.Average(), -1.0);
}

TEST(AnyPlayed, CountsOnlyRealGames) {
  TStatBlock b;
  EXPECT_FALSE(b.AnyPlayed());
  // Record 160 lies past the last game, 159, and a best time alone is no game played, so neither
  // may count.
  b.Records[160].Won = 1;
  b.Records[0].BestTime = 0.1;
  EXPECT_FALSE(b.AnyPlayed());
  b.Records[159].Lost = 1;
  EXPECT_TRUE(b.AnyPlayed());
}

// --- The legacy counts ---------------------------------------------------------------

TEST(LegacyStatistics, CarriesLostAndWonOfEveryRecordBothWays) {
  TStatBlock b;
  for (std::size_t i = 0; i < b.Records.size(); ++i) {
    b.Records[i].Lost = static_cast<std::uint16_t>(i);
    b.Records[i].Won = static_cast<std::uint16_t>(1000 + i);
    // Score and best time have no place in the legacy form; they are set here to show that they
    // are dropped on the way.
    b.Records[i].TotalScore = 99;
    b.Records[i].BestTime = 0.3;
  }
  const Appearance::TLegacyStatistics legacy = LegacyStatistics(b);
  EXPECT_EQ(legacy[200].Lost, 200);
  EXPECT_EQ(legacy[200].Won, 1200);
  const TStatBlock back = BlockFromLegacy(legacy);
  for (std::size_t i = 0; i < back.Records.size(); ++i) {
    // A fresh record with just the two counts filled in: the other fields have to come back at
    // their defaults.
    TStatRecord expected;
    expected.Lost = b.Records[i].Lost;
    expected.Won = b.Records[i].Won;
    EXPECT_EQ(back.Records[i], expected) << i;
  }
}

}  // namespace
}  // namespace Records
