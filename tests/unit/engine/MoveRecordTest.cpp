/*
 * Pins the byte layout of a move record, first by encoding and decoding records filled by hand,
 * then by comparing what the table writes while cards move, turn and rotate.
 */
#include <gtest/gtest.h>

#include "engine/MoveRecord.h"
#include "support/TableBuilder.h"

using namespace Cardscmp;

TEST(MoveRecord, EncodesTheTwentyEightBytesWithReservedZeros) {
  TMoveRecord r;
  r.Animated = 1;
  r.SourceLeft = -2;
  r.SourceTop = 0x01020304;
  r.Kind = rkAction;
  r.SourceID = 7;
  r.DestID = 255;
  r.RotationStep = 0;
  r.Flip = 1;
  r.CardID = 104;
  const auto b = r.Encode();
  // The coordinates fill bytes 4 to 7 and 8 to 11, low byte first, so -2 becomes FE FF FF FF.
  // Bytes 12 to 17 hold Kind, SourceID, DestID, RotationStep, Flip and CardID.
  const std::array<std::uint8_t, 28> expected = {1,    0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3,
                                                 2,    1, 0, 7, 255,  0,    1,    104,  0, 0,
                                                 0,    0, 0, 0, 0,    0,    0,    0};
  EXPECT_EQ(b, expected);
  EXPECT_EQ(TMoveRecord::Decode(b), r);
}

TEST(MoveRecord, DecodeIgnoresReservedBytes) {
  std::array<std::uint8_t, 28> b{};
  b.fill(0xAA);
  b[12] = rkTurnOver;
  const TMoveRecord r = TMoveRecord::Decode(b);
  EXPECT_EQ(r.Kind, rkTurnOver);
  EXPECT_EQ(r.CardID, 0xAA);
  EXPECT_EQ(r.Encode()[1], 0);
  EXPECT_EQ(r.Encode()[27], 0);
}

TEST(MoveRecord, RecordsWrittenByTheTableSetOnlyTheirFields) {
  Fakes::TTable t;
  TDeck* a = t.Pile(11, 22);
  TDeck* b = t.Pile(33, 44);
  t.Lay(a, "5H*");
  t.Board->BeginGroup();
  b->MoveCards(a->TopCard());
  b->TopCard()->SetFace(false);
  t.Board->RecordRotation();
  t.Board->EndGroup();
  a->TurnOver(b, false);
  const auto& h = t.Board->History;
  ASSERT_EQ(h.size(), 6u);
  using B = std::array<std::uint8_t, 28>;
  // Starts from zeros and sets just the listed index and value pairs, so a stray byte in a record
  // fails the comparison.
  auto at = [](std::initializer_list<std::pair<int, int>> set) {
    B out{};
    for (auto [i, v] : set) out[i] = static_cast<std::uint8_t>(v);
    return out;
  };
  // TurnOver may have moved the card, so its ID comes from whichever pile holds it.
  const int card = b->TopCard() ? b->TopCard()->CardID : a->TopCard()->CardID;
  EXPECT_EQ(h[0].Encode(), at({{12, 1}}));
  EXPECT_EQ(h[1].Encode(), at({{0, 1}, {4, 11}, {8, 22}, {13, 1}, {14, 2}, {17, card}}));
  EXPECT_EQ(h[2].Encode(), at({{4, 33}, {8, 44}, {16, 1}, {17, card}}));
  EXPECT_EQ(h[3].Encode(), at({{15, 1}}));
  EXPECT_EQ(h[4].Encode(), at({{12, 2}}));
  EXPECT_EQ(h[5].Encode(), at({{12, 3}, {13, 2}, {14, 1}}));
}
