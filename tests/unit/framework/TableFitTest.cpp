#include <gtest/gtest.h>

#include "framework/TableFit.h"

using Framework::FitTable;
using Framework::TTableFit;

namespace {

TEST(TableFit, ALargerViewScalesTheTableUpAndCentresIt) {
  const struct {
    int TableW, TableH, ViewW, ViewH;
    TTableFit Expected;
  } cases[] = {
      {779, 568, 779, 548, {}},                     // the classic window: as it always was
      {779, 568, 600, 400, {}},                     // smaller: cut off, never shrunk
      {779, 568, 779, 2000, {}},                    // taller only: one side fits already
      {779, 568, 1558, 1336, {2.0, 0, 100}},        // twice as wide, room to spare below
      {779, 568, 1920, 1017, {1.79, 263, 0}},       // a maximised window on 1920 x 1080
      {779, 568, 1600, 1000, {1.76, 114, 0}},
      {779, 568, 100000, 100000, {8.0, 46884, 47728}},  // the pictures' limit
      {0, 568, 1000, 1000, {}},                     // nonsense
      {779, 568, -5, 1000, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ViewW << " x " << c.ViewH);
    const TTableFit fit = FitTable(c.TableW, c.TableH, c.ViewW, c.ViewH);
    EXPECT_DOUBLE_EQ(fit.Scale, c.Expected.Scale);
    EXPECT_EQ(fit.Left, c.Expected.Left);
    EXPECT_EQ(fit.Top, c.Expected.Top);
  }
}

TEST(TableFit, ViewPointsMapBackToTheTablePixelUnderThem) {
  const TTableFit fit = FitTable(779, 568, 1920, 1017);
  for (const int x : {0, 1, 35, 230, 778}) {
    SCOPED_TRACE(x);
    // Every screen pixel that shows table pixel x maps back to x.
    const double first = fit.ToViewX(x), next = fit.ToViewX(x + 1);
    EXPECT_EQ(fit.ToTableX(first + 0.01), x);
    EXPECT_EQ(fit.ToTableX(next - 0.01), x);
    EXPECT_EQ(fit.ToTableY(fit.ToViewY(x) + 0.01), x);
  }
  EXPECT_LT(fit.ToTableX(fit.Left - 1), 0) << "the margin left of the table is off it";
  const TTableFit none;
  EXPECT_EQ(none.ToTableX(12.7), 12);
  EXPECT_EQ(none.ToTableY(-0.5), -1);
}

}  // namespace
