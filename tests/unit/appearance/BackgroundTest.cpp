/*
 * Checks the pieces a table background is made of: gradient bands, their rounding and colour
 * conversion, the choice of painter, and the built-in textures. The fade tests look at the list
 * from GradientBands without drawing it, and Covered proves that the bands tile their extent. The
 * painter test passes settings to SetUpBackground, which may change them as well as return a
 * result. The texture tests work on the raw RGB samples from MakeTexture, three bytes to a pixel,
 * row by row.
 */
#include "appearance/Background.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Appearance {
namespace {

constexpr TRgb Green{0, 128, 0};
constexpr TRgb Black{0, 0, 0};

// Adds up the sizes and expects each offset to equal the sum so far, so a returned total equal to
// the extent means full cover. An empty list gives 0.
int Covered(const std::vector<TBand>& bands) {
  int next = 0;
  for (const TBand& b : bands) {
    EXPECT_EQ(b.Offset, next) << "bands leave no gap and do not overlap";
    next += b.Size;
  }
  return next;
}

// A band is the extent divided by the band limit, rounded down, but at least one pixel. 200 pixels
// over 90 bands gives 2 each, which covers 180, so a strip of 20 follows as a 91st band. With only
// 50 pixels there are 50 bands of 1 and no strip.
TEST(Fade, BandsForTheTableFade) {
  struct Case {
    int Extent;
    int Bands, BandSize, Rest;
  };
  for (const Case c : {Case{50, 50, 1, 0}, Case{200, 90, 2, 20}, Case{90, 90, 1, 0}, Case{1, 1, 1, 0},
                       Case{1000, 90, 11, 10}}) {
    SCOPED_TRACE(c.Extent);
    const auto bands = GradientBands(c.Extent, Green, Black, TopToBottom, TableFadeBands);
    EXPECT_EQ(Covered(bands), c.Extent);
    // Stops this test on a wrong count, so front() and back() below are not called on an empty
    // list.
    ASSERT_EQ(static_cast<int>(bands.size()), c.Bands + (c.Rest ? 1 : 0));
    EXPECT_EQ(bands.front().Size, c.BandSize);
    if (c.Rest) {
      EXPECT_EQ(bands.back().Size, c.Rest);
      EXPECT_EQ(bands.back().Colour, Black) << "the strip left over is the end colour";
    }
  }
  EXPECT_TRUE(GradientBands(0, Green, Black, TopToBottom, 90).empty());
  EXPECT_TRUE(GradientBands(-5, Green, Black, LeftToRight, 90).empty());
}

TEST(Fade, ColoursAtTheEndsAndTheMiddle) {
  // 91 bands: the middle one (45) is exactly halfway.
  const TRgb start{200, 100, 10}, end{0, 50, 250};
  const auto bands = GradientBands(91, start, end, TopToBottom, 91);
  ASSERT_EQ(bands.size(), 91u);
  EXPECT_EQ(bands.front().Colour, start);
  EXPECT_EQ(bands.back().Colour, end);
  EXPECT_EQ(bands[45].Colour, (TRgb{100, 75, 130}));
  // Rounding as MulDiv rounds: band 1 of 3 from 0 to 255 is 127.5 → 128.
  const auto three = GradientBands(3, Black, TRgb{255, 255, 255}, TopToBottom, 3);
  EXPECT_EQ(three[1].Colour, (TRgb{128, 128, 128}));
}

// 20 pixels in 3 bands gives 6 each and 2 left over, so bands[2] is the last full band and a
// fourth holds the rest. Offsets still run upwards; only the colours swap ends.
TEST(Fade, ReversedDirectionsStartFromTheEndColour) {
  const TRgb start{255, 0, 0}, end{0, 0, 255};
  for (int direction : {BottomToTop, RightToLeft}) {
    const auto bands = GradientBands(20, start, end, direction, 3);  // 3 bands of 6, 2 left over
    EXPECT_EQ(bands.front().Colour, end);
    EXPECT_EQ(bands[2].Colour, start);
    EXPECT_EQ(bands.back().Colour, start) << "the rest takes the start colour";
    EXPECT_EQ(bands.back().Size, 2);
  }
  // One band has no second end to blend towards, so it takes the start colour over the whole
  // extent.
  const auto one = GradientBands(10, start, end, TopToBottom, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Colour, start);
  EXPECT_EQ(one[0].Size, 10);
}

// 1*255/2 is 127.5 and gives 128, while 7*3/-2 is -10.5 and gives -11. The 0x7fffffff case
// overflows 32 bits before the division, so the product must be wider. Division by zero answers
// -1.
TEST(Fade, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int A, B, C, Want;
  };
  for (const Case c : {Case{1, 255, 2, 128}, Case{1, -255, 2, -128}, Case{3, 10, 4, 8}, Case{2, -1, 4, -1},
                       Case{0x7fffffff, 2, 2, 0x7fffffff}, Case{5, 5, 0, -1}, Case{7, 3, -2, -11}})
    EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Want) << c.A << "*" << c.B << "/" << c.C;
}

// Red sits in the lowest byte: 32768 is 0x008000, which is green 128.
TEST(Fade, ColourValuesAreBlueGreenRed) {
  EXPECT_EQ(ColorToRgb(32768), (TRgb{0, 128, 0}));
  EXPECT_EQ(ColorToRgb(0x00332211), (TRgb{0x11, 0x22, 0x33}));
  EXPECT_EQ(RgbToColor({0x11, 0x22, 0x33}), 0x00332211);
}

// A loaded picture wins over the fade. When type 1 or 2 has no picture, the type is reset to 0 and
// Fade alone decides between a fade and no painter.
TEST(BackgroundSetUp, PainterAndFallback) {
  struct Case {
    int Type;
    bool Fade, Loaded;
    TPainterKind Painter;
    int TypeAfter;
  };
  for (const Case c : {Case{0, false, false, TPainterKind::None, 0}, Case{0, true, false, TPainterKind::Fade, 0},
                       Case{1, true, true, TPainterKind::Tiled, 1}, Case{2, false, true, TPainterKind::Tiled, 2},
                       Case{1, true, false, TPainterKind::Fade, 0}, Case{2, false, false, TPainterKind::None, 0}}) {
    TSettings s;
    s.Pattern_Type = c.Type;
    s.Fade = c.Fade;
    EXPECT_EQ(SetUpBackground(s, c.Loaded), c.Painter) << c.Type << c.Fade << c.Loaded;
    EXPECT_EQ(s.Pattern_Type, c.TypeAfter);
  }
}

TEST(Textures, EveryNameDrawsATileOfItsSize) {
  struct Case {
    const char* Name;
    int Width, Height;
  };
  const std::vector<Case> cases{{"Cloth1", 128, 128}, {"Cloth2", 128, 128}, {"Cloth3", 128, 128},
                                {"Marble1", 240, 240}, {"Marble2", 240, 240}, {"Marble3", 240, 240},
                                {"Wood1", 240, 182},  {"Wood2", 240, 182},  {"Wood3", 240, 182},
                                {"Wood4", 240, 182}};
  ASSERT_EQ(TextureNames().size(), cases.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto image = MakeTexture(c.Name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, c.Width);
    EXPECT_EQ(image->Height, c.Height);
    EXPECT_EQ(image->Rgb.size(), std::size_t(c.Width) * c.Height * 3);
    // Not one flat colour, and not so bright that cards vanish on it.
    const double mean = std::accumulate(image->Rgb.begin(), image->Rgb.end(), 0.0) / image->Rgb.size();
    EXPECT_LT(mean, 200);
    EXPECT_NE(std::count(image->Rgb.begin(), image->Rgb.end(), image->Rgb[0]), std::ptrdiff_t(image->Rgb.size()));
  }
}

// The mean difference of neighbouring pixels across the tile's wrap is no larger than
// inside the tile: no seam where tiles meet.
TEST(Textures, TilesMeetWithoutASeam) {
  for (const std::string& name : TextureNames()) {
    SCOPED_TRACE(name);
    const auto t = MakeTexture(name);
    ASSERT_TRUE(t);
    auto at = [&](int x, int y, int c) { return int(t->Rgb[(std::size_t(y) * t->Width + x) * 3 + c]); };
    double inside = 0, across = 0;
    for (int y = 0; y < t->Height; ++y)
      for (int c = 0; c < 3; ++c) {
        inside += std::abs(at(t->Width / 2, y, c) - at(t->Width / 2 - 1, y, c));
        across += std::abs(at(0, y, c) - at(t->Width - 1, y, c));
      }
    // Both sums hold three channels for each row, so the added term allows one level of difference
    // per sample. It keeps a nearly flat middle column from making the limit too tight.
    EXPECT_LE(across, inside * 1.6 + 3 * t->Height);
    // Starts afresh for the top and bottom edges, now summed along the columns.
    inside = across = 0;
    for (int x = 0; x < t->Width; ++x)
      for (int c = 0; c < 3; ++c) {
        inside += std::abs(at(x, t->Height / 2, c) - at(x, t->Height / 2 - 1, c));
        across += std::abs(at(x, 0, c) - at(x, t->Height - 1, c));
      }
    EXPECT_LE(across, inside * 1.6 + 3 * t->Width);
  }
}

TEST(Textures, NamesCompareWithoutCaseAndUnknownOnesGiveNothing) {
  EXPECT_TRUE(MakeTexture("cLoTh3"));
  EXPECT_EQ(MakeTexture("CLOTH3")->Rgb, MakeTexture("Cloth3")->Rgb) << "drawn the same every time";
  EXPECT_FALSE(MakeTexture("Cloth4"));
  EXPECT_FALSE(MakeTexture(""));
  EXPECT_EQ(TextureDisplayName("MARBLE2"), "Marble2");
  EXPECT_EQ(TextureDisplayName(""), "");
}

}  // namespace
}  // namespace Appearance
