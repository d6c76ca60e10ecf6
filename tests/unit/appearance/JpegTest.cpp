/*
 * Checks DecodeJpeg against pictures made on the spot with libjpeg's compressor, so no sample
 * files are needed. Encode turns a pixel function into JPEG bytes, QuadrantJpeg uses it for a
 * four-coloured picture, and ExpectPixelNear compares decoded samples within a tolerance. The
 * refusal tests start from such a picture, or from noise, and cut it, overwrite part of it or
 * patch its header through WithDimensions. A refusal is an empty result, and a success carries the
 * exact size and three bytes per pixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include "appearance/Jpeg.h"

using Appearance::DecodeJpeg;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Writes a JPEG with libjpeg's own compressor; `pixel(x, y, out)` fills one pixel of
// `components` samples in `space`.
template <typename F>
TBytes Encode(int width, int height, J_COLOR_SPACE space, int components, F pixel,
              bool progressive = false) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The error manager must be in place before jpeg_create_compress, which already reports through
  // it. The standard one ends the process on a fatal error, so a mistake in the arguments here
  // stops the whole test program.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the memory itself and enlarges it as needed.
  // The caller owns the result and releases it with free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = space;
  // Reads in_color_space to choose the stored colour space, so that field is set first. It also
  // resets the quality and scan settings, so the two calls that change them come after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width * components));
  // jpeg_write_scanlines advances next_scanline, which ends this loop and also gives the pixel
  // function its y.
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x)
      pixel(x, static_cast<int>(info.next_scanline), &row[x * components]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer and size are final only after jpeg_finish_compress. The bytes are copied before the
  // buffer is freed.
  TBytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// Four quadrants: red, green, blue, white.
void Quadrants(int x, int y, JSAMPLE* out, int width, int height) {
  // In a 32 x 24 picture the right half starts at x 16 and the bottom half at y 12. In a 1 x 1
  // picture both halves start at 0, so the only pixel is white.
  const bool right = x >= width / 2, bottom = y >= height / 2;
  const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  const int* c = colours[(bottom ? 2 : 0) + (right ? 1 : 0)];
  for (int i = 0; i < 3; ++i) out[i] = static_cast<JSAMPLE>(c[i]);
}

TBytes QuadrantJpeg(int width = 32, int height = 24, bool progressive = false) {
  return Encode(
      width, height, JCS_RGB, 3,
      [&](int x, int y, JSAMPLE* out) { Quadrants(x, y, out, width, height); }, progressive);
}

void ExpectPixelNear(const Appearance::TRgbImage& image, int x, int y, int r, int g, int b) {
  const std::uint8_t* p = &image.Rgb[(static_cast<std::size_t>(y) * image.Width + x) * 3];
  // JPEG is lossy even at quality 95, so exact values can't be expected. The tests sample points
  // away from the colour edges, where the error is largest.
  const int tolerance = 24;
  EXPECT_NEAR(p[0], r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(p[1], g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(p[2], b, tolerance) << "at " << x << "," << y;
}

// The offset of the frame header's height field (SOF0 or SOF2: FF C0/C2, length, precision).
std::size_t FrameHeightOffset(const TBytes& jpeg) {
  // Starts behind the two-byte start marker. From the FF at i, the marker takes 2 bytes, the
  // length 2 and the precision 1, so the height is at i + 5 and the width at i + 7. The loop bound
  // keeps all of these inside the data.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
  }
  ADD_FAILURE() << "no frame header";
  return 0;
}

// Works on its own copy and changes only the header, so the picture data still belongs to the old
// size. Both fields are 16 bits, high byte first: a width of 4000 is 0x0FA0 and is stored as 0F,
// A0.
TBytes WithDimensions(TBytes jpeg, int width, int height) {
  const std::size_t at = FrameHeightOffset(jpeg);
  jpeg[at] = static_cast<std::uint8_t>(height >> 8);
  jpeg[at + 1] = static_cast<std::uint8_t>(height);
  jpeg[at + 2] = static_cast<std::uint8_t>(width >> 8);
  jpeg[at + 3] = static_cast<std::uint8_t>(width);
  return jpeg;
}

}  // namespace

TEST(Jpeg, DecodesBaselineAndProgressiveColourPictures) {
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const auto image = DecodeJpeg(QuadrantJpeg(32, 24, progressive));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 32);
    EXPECT_EQ(image->Height, 24);
    ASSERT_EQ(image->Rgb.size(), 32u * 24u * 3u);
    ExpectPixelNear(*image, 4, 4, 255, 0, 0);
    ExpectPixelNear(*image, 27, 4, 0, 255, 0);
    ExpectPixelNear(*image, 4, 19, 0, 0, 255);
    ExpectPixelNear(*image, 27, 19, 255, 255, 255);
  }
}

// JPEG codes whole blocks of 8 x 8 samples, so these pictures are padded inside the file. The
// padding must not show up in the decoded size.
TEST(Jpeg, OddSizesKeepTheirExactDimensions) {
  const auto image = DecodeJpeg(QuadrantJpeg(1, 1));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 1);
  EXPECT_EQ(image->Height, 1);
  const auto tall = DecodeJpeg(QuadrantJpeg(3, 301));
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->Width, 3);
  EXPECT_EQ(tall->Height, 301);
}

TEST(Jpeg, GreyPicturesComeOutAsRgb) {
  // The step at x 8 falls on a block border, so each block is flat and decodes close to its value.
  const auto image = DecodeJpeg(
      Encode(16, 16, JCS_GRAYSCALE, 1, [](int x, int, JSAMPLE* out) { *out = x < 8 ? 40 : 200; }));
  ASSERT_TRUE(image);
  ExpectPixelNear(*image, 2, 8, 40, 40, 40);
  ExpectPixelNear(*image, 13, 8, 200, 200, 200);
}

TEST(Jpeg, CmykPicturesComeOutAsRgb) {
  // Stored the Adobe way (inverted, 255 = no ink), which the compressor marks as such.
  const auto image = DecodeJpeg(Encode(16, 16, JCS_CMYK, 4, [](int x, int, JSAMPLE* out) {
    // In inverted values, red has no cyan or black and full magenta and yellow. Blue has full cyan
    // and magenta and no yellow or black.
    const JSAMPLE red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    for (int i = 0; i < 4; ++i) out[i] = x < 8 ? red[i] : blue[i];
  }));
  ASSERT_TRUE(image);
  ExpectPixelNear(*image, 2, 8, 255, 0, 0);
  ExpectPixelNear(*image, 13, 8, 0, 0, 255);
}

TEST(Jpeg, TruncatedDataIsRefused) {
  // A progressive file holds the picture in several passes, so a cut can leave enough for a coarse
  // picture of full size. That must be refused too.
  const TBytes whole = QuadrantJpeg(64, 48, true);
  // Shows that the uncut file decodes, so the refusals below come from the cut alone. The last
  // length drops just the two bytes of the end marker.
  ASSERT_TRUE(DecodeJpeg(whole));
  for (std::size_t keep : {std::size_t{3}, std::size_t{20}, whole.size() / 3, whole.size() / 2,
                           whole.size() - 40, whole.size() - 2}) {
    SCOPED_TRACE(keep);
    EXPECT_FALSE(DecodeJpeg(std::span(whole).first(keep)));
  }
}

// A header that promises more picture than the data holds: libjpeg would make up the rest,
// megapixels of grey from a few hundred bytes, which takes seconds.
TEST(Jpeg, DataThatStopsInsideThePictureIsRefused) {
  EXPECT_FALSE(DecodeJpeg(WithDimensions(QuadrantJpeg(32, 24), 4000, 3000)));
  EXPECT_FALSE(DecodeJpeg(WithDimensions(QuadrantJpeg(32, 24, true), 4000, 3000)));
  // What the fuzzer found: a 252-byte file of 8965 x 14360 pixels, a frame header inside its scan.
  const TBytes found = {
      0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x0d, 0x0d, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01,
      0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06, 0x05, 0x08, 0x07, 0x07, 0x07, 0xb9,
      0x7b, 0x01, 0x00, 0x90, 0x61, 0x00, 0x00, 0x0c, 0x0b, 0x0b, 0x0c, 0x19, 0x12, 0x13, 0x0f, 0x14, 0x1d, 0x1a,
      0x1f, 0x1e, 0x1d, 0x1a, 0x1c, 0x1c, 0x20, 0x24, 0x2e, 0x27, 0x20, 0x22, 0x2c, 0x23, 0x1c, 0x1c, 0x28, 0x37,
      0x29, 0x2c, 0x30, 0x11, 0x34, 0x34, 0x38, 0x1f, 0x27, 0x39, 0x3d, 0x38, 0x32, 0x3c, 0x2e, 0x40, 0x34, 0x32,
      0xff, 0xdb, 0x00, 0x43, 0x01, 0x09, 0x09, 0x09, 0x0c, 0x0b, 0x0c, 0x18, 0x0d, 0x0d, 0x18, 0x34, 0x21, 0x1c,
      0x21, 0x32, 0x32, 0x32, 0x33, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32,
      0x32, 0x32, 0x32, 0x32, 0x32, 0x30, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x33,
      0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x25, 0x32, 0x32, 0x32, 0x32, 0x32, 0xff, 0xc0, 0x00,
      0x11, 0x08, 0x23, 0x05, 0x38, 0x18, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0x01, 0x05,
      0x01, 0x01, 0x01, 0x01, 0x01, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc5, 0xc4, 0xc6, 0xf7, 0xf8, 0xf9, 0xfa,
      0xff, 0x00, 0x04, 0x01, 0xdd, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x94,
      0x30, 0x30, 0x30, 0x30, 0x38, 0x37, 0x34, 0x37, 0x39, 0x37, 0x34, 0x34, 0x38, 0xff, 0xc0, 0x00, 0x11, 0x08,
      0x00, 0x10, 0x00, 0x01, 0x03, 0x31, 0x79, 0x7f, 0xc1, 0x3c, 0xac, 0x06, 0x7b, 0xfb, 0x95, 0xa9, 0xff, 0xd9};
  EXPECT_FALSE(DecodeJpeg(found));
}

TEST(Jpeg, GarbageIsRefused) {
  // The fixed seed gives the same bytes on each run. All the noise in this test comes from this
  // one generator, so an extra call changes what follows.
  std::mt19937 random(7);
  TBytes noise(4096);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  EXPECT_FALSE(DecodeJpeg({}));
  EXPECT_FALSE(DecodeJpeg(noise));
  for (int round = 0; round < 50; ++round) {
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    // The opening bytes of a JPEG, so that the noise gets past a check of the signature and into
    // the parsing of markers.
    noise[0] = 0xFF, noise[1] = 0xD8, noise[2] = 0xFF;
    EXPECT_FALSE(DecodeJpeg(noise)) << "round " << round;
  }
  // A real header followed by noise instead of the picture data.
  TBytes damaged = QuadrantJpeg(64, 48);
  for (std::size_t i = damaged.size() / 2; i < damaged.size(); ++i)
    damaged[i] = static_cast<std::uint8_t>(random());
  EXPECT_FALSE(DecodeJpeg(damaged));
}

TEST(Jpeg, AbsurdDimensionsAreRefused) {
  const TBytes jpeg = QuadrantJpeg(32, 24);
  // All the sizes fit the 16-bit header fields. 16385 is tried on each side alone, 16384 x 16384
  // on both together, and a zero on each side. The data behind the header stays that of a 32 x 24
  // picture.
  const struct {
    int Width, Height;
  } cases[] = {{65000, 65000}, {16385, 8}, {8, 16385}, {16384, 16384}, {0, 24}, {32, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    EXPECT_FALSE(DecodeJpeg(WithDimensions(jpeg, c.Width, c.Height)));
  }
}
