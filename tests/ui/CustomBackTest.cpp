/*
 * Checks that LoadCustomBack turns a picture file into a framed card back, and returns nothing for
 * files it can't read. Each test writes its files into the fixture's temporary folder, loads one
 * by path against the pictures table of a ratio, and compares single pixels of the result. The
 * position of each pixel decides whether corner, outline, margin or picture is expected there. One
 * test also paints the loaded back onto a coloured target to see what shows at the corners.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "QtTestApp.h"
#include "ui/CardPainter.h"
#include "ui/CustomBack.h"

namespace Ui {
namespace {

constexpr QRgb White = 0xFFFFFFFF, Black = 0xFF000000, Cloth = 0xFF3A7B52;
// Far enough from white, black and Cloth that none of them passes NearPhoto: Cloth's red is 58
// against 32 here.
const QColor Photo(0x20, 0x50, 0xA0);

class CustomBack : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }
  // A fatal failure here keeps the test body from running without a folder to write to.
  void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

  QString Path(const QString& name) const { return Folder.filePath(name); }

  // A 200 x 300 picture of one colour, saved in `format` under `name`.
  QString SavedPicture(const QString& name, const char* format) const {
    // With one flat colour, the expected pixels don't depend on how 200 x 300 is scaled or cropped
    // to the card.
    QImage picture(200, 300, QImage::Format_RGB32);
    picture.fill(Photo);
    EXPECT_TRUE(picture.save(Path(name), format, 95));
    return Path(name);
  }

  QString Written(const QString& name, const QByteArray& bytes) const {
    // The file closes when this function returns, so the bytes are on disk before the caller uses
    // the path.
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Path(name);
  }

  static const TCardPictures& Table() { return *TCardPictures::For(1); }

  // Each test gets a new fixture and so a new folder, which lets tests reuse names such as
  // photo.jpg.
  QTemporaryDir Folder;
};

// JPEG is lossy, so each channel may be off by up to 11; red passes from 21 to 43.
bool NearPhoto(QRgb c) {
  return std::abs(qRed(c) - Photo.red()) < 12 && std::abs(qGreen(c) - Photo.green()) < 12 &&
         std::abs(qBlue(c) - Photo.blue()) < 12;
}

// The frame every custom back gets at ratio 1: white corners, the black outline, three white
// pixels inside it, then the picture.
void ExpectFramedBack(const QImage& back) {
  // A wrong size ends the helper, since the points below reach 70,95.
  ASSERT_EQ(back.size(), QSize(71, 96));
  EXPECT_EQ(back.format(), QImage::Format_RGB32);
  auto at = [&](int x, int y) { return back.pixel(x, y) | Black; };
  for (auto [x, y] : {std::pair{0, 0},
                      {1, 0},
                      {0, 1},
                      {70, 0},
                      {69, 0},
                      {70, 1},
                      {0, 95},
                      {1, 95},
                      {0, 94},
                      {70, 95},
                      {69, 95},
                      {70, 94}})
    EXPECT_EQ(at(x, y), White) << "corner " << x << "," << y;
  for (auto [x, y] : {std::pair{2, 0},
                      {1, 1},
                      {0, 2},
                      {68, 0},
                      {69, 1},
                      {70, 2},
                      {35, 0},
                      {35, 95},
                      {0, 48},
                      {70, 48},
                      {1, 94},
                      {69, 94}})
    EXPECT_EQ(at(x, y), Black) << "outline " << x << "," << y;
  // The outline is at 0, so d covers 1 to 3 on the left and 69 down to 67 on the right; the
  // picture starts at 4 and ends at 66.
  for (int d = 1; d <= 3; ++d) {
    for (auto [x, y] : {std::pair{d, 48}, {70 - d, 48}, {35, d}, {35, 95 - d}})
      EXPECT_EQ(at(x, y), White) << "margin " << x << "," << y;
  }
  for (auto [x, y] : {std::pair{2, 2}, {3, 3}, {68, 93}, {67, 92}})
    EXPECT_EQ(at(x, y), White) << "margin " << x << "," << y;
  for (auto [x, y] : {std::pair{4, 48}, {66, 48}, {35, 4}, {35, 91}, {35, 48}, {4, 4}, {66, 91}})
    EXPECT_TRUE(NearPhoto(at(x, y))) << "picture " << x << "," << y << ": " << std::hex << at(x, y);
}

TEST_F(CustomBack, JpegAndBitmapFilesBecomeAFramedCardBack) {
  for (const auto& [name, format] : {std::pair{"photo.jpg", "JPG"},
                                     {"photo.bmp", "BMP"},
                                     {"photo.png", "PNG"},
                                     {"no-extension", "JPG"}}) {
    SCOPED_TRACE(name);
    const auto back = LoadCustomBack(SavedPicture(name, format), Table());
    ASSERT_TRUE(back);
    ExpectFramedBack(*back);
  }
}

// The back's own corners are white, so cloth showing there means PaintCard left those pixels
// alone.
TEST_F(CustomBack, PaintedOnTheTableItsCornersAreTransparent) {
  const auto back = LoadCustomBack(SavedPicture("photo.jpg", "JPG"), Table());
  ASSERT_TRUE(back);
  QImage target(71, 96, QImage::Format_RGB32);
  target.fill(Cloth);
  PaintCard(target, QPoint(0, 0), *back, false, Table());
  for (auto [x, y] : {std::pair{0, 0},
                      {1, 0},
                      {0, 1},
                      {70, 0},
                      {69, 0},
                      {70, 1},
                      {0, 95},
                      {1, 95},
                      {0, 94},
                      {70, 95},
                      {69, 95},
                      {70, 94}})
    EXPECT_EQ(target.pixel(x, y) | Black, Cloth) << x << "," << y;
  EXPECT_EQ(target.pixel(35, 0) | Black, Black);
  EXPECT_EQ(target.pixel(2, 48) | Black, White);
  EXPECT_TRUE(NearPhoto(target.pixel(35, 48)));
}

TEST_F(CustomBack, FollowsTheTablesRatio) {
  const auto back = LoadCustomBack(SavedPicture("photo.bmp", "BMP"), *TCardPictures::For(2));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size(), QSize(142, 192));
  EXPECT_EQ(back->devicePixelRatio(), 2.0);
  // At ratio 2 the two-pixel corner cut becomes four, so x 3 is still outside and x 4 is outline.
  EXPECT_EQ(back->pixel(3, 0) | Black, White);
  EXPECT_EQ(back->pixel(4, 0) | Black, Black);
  // Outline and margin take 1 + 3 pixels, doubled to 8, so the picture begins at x 8.
  EXPECT_TRUE(NearPhoto(back->pixel(8, 96)));
  EXPECT_EQ(back->pixel(7, 96) | Black, White);
}

TEST_F(CustomBack, TransparentPartsOfAPictureAreWhite) {
  QImage clear(40, 40, QImage::Format_ARGB32);
  // This colour is black with zero alpha; merely dropping the alpha would give a black back, not a
  // white one.
  clear.fill(Qt::transparent);
  ASSERT_TRUE(clear.save(Path("clear.png"), "PNG"));
  const auto back = LoadCustomBack(Path("clear.png"), Table());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixel(35, 48) | Black, White);
}

TEST_F(CustomBack, MissingOrUnreadableFilesGiveNothing) {
  const QString jpeg = SavedPicture("good.jpg", "JPG");
  QFile file(jpeg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  // The fixed seed gives the same noise on every run.
  std::mt19937 random(5);
  QByteArray noise(3000, '\0');
  for (auto& b : noise) b = static_cast<char>(random());
  QByteArray signedNoise = noise;
  // A JPEG stream starts with these three bytes, so the content looks like JPEG while the rest is
  // noise and the name says bmp.
  signedNoise[0] = '\xFF', signedNoise[1] = '\xD8', signedNoise[2] = '\xFF';

  const QString cases[] = {
      QString(),
      Path("missing.jpg"),
      Path("missing.bmp"),
      Folder.path(),  // a folder, not a file
      Written("empty.jpg", {}),
      Written("empty.bmp", {}),
      Written("half.jpg", whole.left(whole.size() / 2)),
      Written("half-no-extension", whole.left(whole.size() / 2)),
      Written("noise-signed.bmp", signedNoise),
      Written("noise.jpg", noise),
      Written("noise.bmp", noise),
      Written("text.png", "not a picture at all"),
  };
  for (const QString& name : cases)
    EXPECT_FALSE(LoadCustomBack(name, Table())) << name.toStdString();
}

}  // namespace
}  // namespace Ui
