/*
 * Checks which pile an arrow step leads to and which point a click on a pile uses. The fixture
 * lays six piles in a top row and three columns below, and gives the columns different lengths. A
 * search that measured from the top cards would then pick a wrong neighbour and fail.
 */
#include <gtest/gtest.h>

#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

// Klondike's shape: stock and foundations in a row at the top, columns below whose top
// cards lie lower the longer they are.
struct KeyboardTest : ::testing::Test {
  TTable t;
  TDeck* stock = t.Pile(5, 5);
  TDeck* f1 = t.Pile(230, 5);
  TDeck* f2 = t.Pile(306, 5);
  TDeck* t1 = t.Pile(10, 125, 0, 17);
  TDeck* t2 = t.Pile(100, 125, 0, 17);
  TDeck* t3 = t.Pile(190, 125, 0, 17);
  void SetUp() override {
    t.Lay(stock, "KS");
    t.Lay(t1, "2C*");
    t.Lay(t2, "3C 4C 5C 6C 7C 8C*");  // a long column: its top card far down
    t.Lay(t3, "9C*");
  }
};

TEST_F(KeyboardTest, ArrowsGoToTheNearestPileThatWay) {
  const struct {
    TDeck* From;
    int Dx, Dy;
    TDeck* Expected;
    const char* Why;
  } cases[] = {
      {nullptr, 1, 0, stock, "no highlight yet: the first pile, top left"},
      {stock, 1, 0, f1, "along the top row"},
      {f1, 1, 0, f2, ""},
      {f2, 1, 0, nullptr, "nothing further right"},
      {stock, 0, 1, t1, "down to the column below"},
      {t1, 1, 0, t2, "the next column, though its top card lies lower"},
      {t2, 1, 0, t3, ""},
      {t3, 0, -1, f1, "up to the foundation above it"},
      {t1, 0, -1, stock, ""},
      {t1, -1, 0, nullptr, "nothing left of the first column"},
      {stock, 0, -1, nullptr, "nothing above the top row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(t.Form->PileToward(c.From, c.Dx, c.Dy), c.Expected);
  }
}

TEST_F(KeyboardTest, HiddenPilesAreSkippedAndTheClickLandsOnTheTopCard) {
  f1->Hide();
  EXPECT_EQ(t.Form->PileToward(stock, 1, 0), f2);
  const TPoint onTop = TForm::ClickPoint(*t2);
  EXPECT_EQ(onTop.X, 100 + CardWidth / 2);
  // t2 holds six cards 17 apart, so its top card starts at 125 + 85 = 210 and the point is that
  // card's centre. A point further up would hit a covered card.
  EXPECT_EQ(onTop.Y, 125 + 5 * 17 + CardHeight / 2);
  const TPoint empty = TForm::ClickPoint(*f2);
  // f2 has no card, so the centre is taken from the pile's own corner at 306, 5.
  EXPECT_EQ(empty.X, 306 + CardWidth / 2);
  EXPECT_EQ(empty.Y, 5 + CardHeight / 2);
  EXPECT_EQ(t.Form->ControlAt(onTop.X, onTop.Y), t2->TopCard());
}

}  // namespace
