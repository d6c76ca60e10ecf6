#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QtTestApp.h"
#include "ui/CardPainter.h"
#include "ui/CardPictures.h"

namespace Ui {
namespace {

using TPictures = std::shared_ptr<const TCardPictures>;

class CardPictures : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }
  static const TCardPictures& Table() { return *TCardPictures::For(1); }
  static QRgb At(int entry, int x, int y) { return Table().Entry(entry).pixel(x, y) | 0xFF000000; }
};

constexpr QRgb White = 0xFFFFFFFF, Black = 0xFF000000;
// A table colour whose bits differ from both white and black in every channel.
constexpr QRgb Cloth = 0xFF3A7B52;

// What a pixel of the card outline is at ratio 1.
enum TPlace { Out, Rim, In };

// The top-left corner at ratio 1: two pixels cut from the first row, one from the second;
// the rim is the one-pixel border of what is left.
constexpr TPlace Corner[3][3] = {{Out, Out, Rim}, {Out, Rim, In}, {Rim, In, In}};

struct TOutlinePixel {
  int X, Y;
  TPlace Place;
};

// Every pixel of all four corners, mirrored from the top-left one, and the middle of each edge.
std::vector<TOutlinePixel> OutlinePixels() {
  std::vector<TOutlinePixel> pixels;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const TPlace place = Corner[y][x];
      pixels.push_back({x, y, place});
      pixels.push_back({70 - x, y, place});
      pixels.push_back({x, 95 - y, place});
      pixels.push_back({70 - x, 95 - y, place});
    }
  }
  for (auto [x, y] :
       {std::pair{35, 0}, {35, 95}, {0, 48}, {70, 48}, {3, 0}, {67, 95}, {0, 3}, {70, 92}})
    pixels.push_back({x, y, Rim});
  for (auto [x, y] : {std::pair{35, 1}, {35, 94}, {1, 48}, {69, 48}, {3, 1}, {1, 3}})
    pixels.push_back({x, y, In});
  return pixels;
}

std::string Where(int entry, int x, int y) {
  return "entry " + std::to_string(entry) + " at " + std::to_string(x) + "," + std::to_string(y);
}

TEST_F(CardPictures, EveryEntryIsACardSizedRgbImageAtItsRatioExcept66) {
  for (qreal ratio : {1.0, 2.0}) {
    const TPictures table = TCardPictures::For(ratio);
    EXPECT_EQ(table->Ratio(), ratio);
    for (int n = 1; n <= 80; ++n) {
      SCOPED_TRACE(Where(n, 0, 0) + " ratio " + std::to_string(ratio));
      const QImage& image = table->Entry(n);
      if (n == 66) {
        EXPECT_TRUE(image.isNull());
        continue;
      }
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.size(), QSize(qRound(71 * ratio), qRound(96 * ratio)));
      EXPECT_EQ(image.devicePixelRatio(), ratio);
      EXPECT_EQ(image.format(), QImage::Format_RGB32);
    }
  }
  for (int n : {-1, 0, 81, 1000}) EXPECT_TRUE(Table().Entry(n).isNull()) << n;
}

TEST_F(CardPictures, TablesAreSharedPerRatioAndOddRatiosAreClamped) {
  EXPECT_EQ(TCardPictures::For(1), TCardPictures::For(1));
  EXPECT_NE(TCardPictures::For(1), TCardPictures::For(2));
  for (qreal odd : {0.0, -3.0, 0.5, std::numeric_limits<qreal>::quiet_NaN()})
    EXPECT_EQ(TCardPictures::For(odd)->Ratio(), 1.0) << odd;
  EXPECT_EQ(TCardPictures::For(1.5)->Entry(1).size(), QSize(107, 144));
}

TEST_F(CardPictures, CardPicturesHaveTheSteppedOutlineWhiteOutsideAndABlackRim) {
  for (int n = 1; n <= 65; ++n) {
    for (const auto& p : OutlinePixels()) {
      const QRgb expected = p.Place == Rim ? Black : White;  // inside the rim: card or margin
      EXPECT_EQ(At(n, p.X, p.Y), expected) << Where(n, p.X, p.Y);
    }
  }
}

TEST_F(CardPictures, MasksAndCustomBackFramesFollowTheOutline) {
  struct TCase {
    int Entry;
    QRgb Outside, Rim, Inside, Middle;
  };
  const TCase cases[] = {
      {69, Black, White, White, White},  // the card mask
      {70, White, Black, Black, Black},  // its inverse
      {79, White, Black, White, Black},  // OR frame: white corners and margin, black inside
      {80, White, Black, White, White},  // AND frame: white card, black outline
  };
  for (const TCase& c : cases) {
    for (const auto& p : OutlinePixels()) {
      const QRgb expected = p.Place == Out ? c.Outside : p.Place == Rim ? c.Rim : c.Inside;
      EXPECT_EQ(At(c.Entry, p.X, p.Y), expected) << Where(c.Entry, p.X, p.Y);
    }
    EXPECT_EQ(At(c.Entry, 35, 48), c.Middle) << c.Entry;
  }
  // The OR frame's white margin is exactly three pixels inside the outline on every side.
  for (int d = 1; d <= 3; ++d) {
    for (auto [x, y] : {std::pair{d, 48}, {70 - d, 48}, {35, d}, {35, 95 - d}})
      EXPECT_EQ(At(79, x, y), White) << Where(79, x, y);
  }
  for (auto [x, y] : {std::pair{4, 48}, {66, 48}, {35, 4}, {35, 91}, {4, 4}, {66, 91}})
    EXPECT_EQ(At(79, x, y), Black) << Where(79, x, y);
}

TEST_F(CardPictures, TheOutlineScalesWithTheRatio) {
  const QImage& mask = TCardPictures::For(2)->Entry(69);
  const QImage& face = TCardPictures::For(2)->Entry(1);
  // Ratio 2: rows 0-1 lose four pixels at each end, rows 2-3 lose two; the rim is 2 wide.
  for (int y : {0, 1, 190, 191}) {
    for (int x : {0, 3, 138, 141}) EXPECT_EQ(mask.pixel(x, y) | Black, Black) << x << "," << y;
    for (int x : {4, 137}) EXPECT_EQ(mask.pixel(x, y) | Black, White) << x << "," << y;
  }
  for (int y : {2, 3, 188, 189}) {
    for (int x : {0, 1, 140, 141}) EXPECT_EQ(mask.pixel(x, y) | Black, Black) << x << "," << y;
    for (int x : {2, 3}) EXPECT_EQ(face.pixel(x, y) | Black, Black) << x << "," << y;
  }
  for (int x : {0, 1}) EXPECT_EQ(face.pixel(x, 96) | Black, Black);
  EXPECT_EQ(face.pixel(2, 96) | Black, White);
}

// The empty-pile symbols: OR picture first, then AND picture.
struct TSymbolPair {
  int Or, And;
};
constexpr TSymbolPair SymbolPairs[] = {{76, 75}, {72, 71}, {74, 67}, {73, 68}, {78, 77}};

TEST_F(CardPictures, SymbolPairsAgreePixelByPixel) {
  for (const auto& pair : SymbolPairs) {
    int symbolPixels = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 71; ++x) {
        const QRgb orPixel = At(pair.Or, x, y), andPixel = At(pair.And, x, y);
        ASSERT_TRUE(orPixel == White || orPixel == Black) << Where(pair.Or, x, y);
        if (orPixel == Black) {
          ASSERT_EQ(andPixel, White) << Where(pair.And, x, y);
        } else {
          ++symbolPixels;
        }
      }
    }
    EXPECT_GT(symbolPixels, 100) << pair.Or;
    // Nothing of a symbol reaches the cut corners.
    EXPECT_EQ(At(pair.Or, 0, 0), Black) << pair.Or;
  }
}

bool Reddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 110; }
bool Greenish(QRgb c) { return qGreen(c) > 100 && qRed(c) < 90 && qBlue(c) < 110; }
bool Darkish(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }
bool Lightish(QRgb c) { return qGray(c) > 200; }

TEST_F(CardPictures, SymbolsShowWhatTheirNameSays) {
  // Red cross: red where the strokes cross, background in the angles between them.
  EXPECT_TRUE(Reddish(At(67, 35, 48)));
  EXPECT_EQ(At(74, 35, 30), Black);
  EXPECT_EQ(At(74, 20, 48), Black);
  // Green ring: green on the ring, background in its hole.
  EXPECT_TRUE(Greenish(At(68, 35 + 19, 48)));
  EXPECT_TRUE(Greenish(At(68, 35, 48 - 19)));
  EXPECT_EQ(At(73, 35, 48), Black);
  // Arrow onto a bar: the shaft and the bar are green, the gap between head and bar is not.
  EXPECT_TRUE(Greenish(At(77, 35, 30)));
  EXPECT_TRUE(Greenish(At(77, 35, 72)));
  EXPECT_EQ(At(78, 35, 67), Black);
  // Outline: dark along the top and left, light along the bottom and right, hollow.
  EXPECT_TRUE(Darkish(At(75, 35, 0)) && Darkish(At(75, 0, 48)));
  EXPECT_TRUE(Lightish(At(75, 35, 95)) && Lightish(At(75, 70, 48)));
  EXPECT_EQ(At(76, 35, 48), Black);
  // Bevelled frame: lit outer rim top-left, shaded bottom-right; the inner rim the other way.
  EXPECT_TRUE(Lightish(At(71, 35, 0)) && Darkish(At(71, 35, 95)));
  EXPECT_TRUE(Darkish(At(71, 35, 4)) && Lightish(At(71, 35, 91)));
  EXPECT_EQ(At(72, 35, 2), Black);
  EXPECT_EQ(At(72, 35, 48), Black);
}

// A target filled with the table colour, the picture painted at 10, 20.
QImage Painted(const QImage& picture, bool selected) {
  QImage target(100, 140, QImage::Format_RGB32);
  target.fill(Cloth);
  PaintCard(target, QPoint(10, 20), picture, selected, *TCardPictures::For(1));
  return target;
}

TEST_F(CardPictures, APaintedCardShowsThePictureInsideAndTheTableAtTheCorners) {
  for (int entry : {1, 13, 40, 53, 61, 65}) {
    for (bool selected : {false, true}) {
      SCOPED_TRACE(Where(entry, 0, 0) + (selected ? " selected" : ""));
      const QImage target = Painted(Table().Entry(entry), selected);
      for (const auto& p : OutlinePixels()) {
        const QRgb got = target.pixel(10 + p.X, 20 + p.Y) | Black;
        if (p.Place == Out) {
          ASSERT_EQ(got, Cloth) << p.X << "," << p.Y;
        } else if (p.Place == Rim) {
          ASSERT_EQ(got, selected ? White : Black) << p.X << "," << p.Y;
        }
      }
      // Inside, every pixel is the picture's, inverted when selected; around it, table.
      for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < 100; ++x) {
          const bool onCard = x >= 10 && x < 81 && y >= 20 && y < 116;
          const QRgb got = target.pixel(x, y) | Black;
          if (!onCard || At(69, x - 10, y - 20) == Black) {
            ASSERT_EQ(got, Cloth) << x << "," << y;
          } else {
            const QRgb picture = At(entry, x - 10, y - 20);
            ASSERT_EQ(got, selected ? (picture ^ 0x00FFFFFF) : picture) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST_F(CardPictures, AMissingPictureDrawsNothing) {
  const QImage target = Painted(QImage(), true);
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x) ASSERT_EQ(target.pixel(x, y) | Black, Cloth);
}

TEST_F(CardPictures, APaintedSymbolCoversTheTableOnlyWhereItsOrPictureIsWhite) {
  for (const auto& pair : SymbolPairs) {
    QImage target(71, 96, QImage::Format_ARGB32_Premultiplied);
    target.fill(Cloth);
    PaintSymbol(target, QPoint(0, 0), pair.Or, pair.And, Table());
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 71; ++x) {
        const QRgb expected = At(pair.Or, x, y) == Black ? Cloth : At(pair.And, x, y);
        ASSERT_EQ(target.pixel(x, y), expected) << Where(pair.And, x, y);
      }
    }
  }
}

TEST_F(CardPictures, FacesAndBacksAreAllDifferent) {
  for (int a = 1; a <= 65; ++a)
    for (int b = a + 1; b <= 65; ++b)
      EXPECT_NE(Table().Entry(a), Table().Entry(b)) << a << " vs " << b;
}

int DifferingPixels(const QImage& a, const QImage& b, QRect area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

TEST_F(CardPictures, JackQueenAndKingOfASuitDifferThroughoutTheirFigures) {
  const QRect figure(15, 10, 41, 38);  // the upper half of the court panel
  for (int suit = 1; suit <= 4; ++suit) {
    const QImage& jack = Table().Face(suit, 11);
    const QImage& queen = Table().Face(suit, 12);
    const QImage& king = Table().Face(suit, 13);
    const int area = figure.width() * figure.height();
    EXPECT_GT(DifferingPixels(jack, queen, figure), area / 4) << suit;
    EXPECT_GT(DifferingPixels(queen, king, figure), area / 4) << suit;
    EXPECT_GT(DifferingPixels(jack, king, figure), area / 4) << suit;
  }
}

TEST_F(CardPictures, IndicesAreInTheSuitsColourInBothCorners) {
  for (int suit = 1; suit <= 4; ++suit) {
    const bool red = suit == 2 || suit == 3;
    for (int rank = 1; rank <= 13; ++rank) {
      const QImage& face = Table().Face(suit, rank);
      for (QRect index : {QRect(3, 3, 10, 22), QRect(58, 71, 10, 22)}) {
        int redPixels = 0, darkPixels = 0;
        for (int y = index.top(); y <= index.bottom(); ++y) {
          for (int x = index.left(); x <= index.right(); ++x) {
            const QRgb c = face.pixel(x, y);
            redPixels += Reddish(c);
            darkPixels += Darkish(c);
          }
        }
        SCOPED_TRACE(std::to_string(suit) + "/" + std::to_string(rank));
        EXPECT_GT(red ? redPixels : darkPixels, 25);
        EXPECT_EQ(red ? darkPixels : redPixels, 0);
      }
    }
  }
}

TEST_F(CardPictures, BacksFillTheirPanelInsideAWhiteMargin) {
  for (int n = 53; n <= 65; ++n) {
    for (int d = 1; d <= 3; ++d) {
      for (auto [x, y] : {std::pair{d, 48}, {70 - d, 48}, {35, d}, {35, 95 - d}})
        EXPECT_EQ(At(n, x, y), White) << Where(n, x, y);
    }
    int coloured = 0;
    for (int y = 6; y < 90; ++y)
      for (int x = 6; x < 65; ++x) coloured += At(n, x, y) != White;
    EXPECT_GT(coloured, 59 * 84 * 9 / 10) << n;
  }
}

}  // namespace
}  // namespace Ui
