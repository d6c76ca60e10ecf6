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
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width * components));
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x)
      pixel(x, static_cast<int>(info.next_scanline), &row[x * components]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  TBytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// Four quadrants: red, green, blue, white.
void Quadrants(int x, int y, JSAMPLE* out, int width, int height) {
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
  const int tolerance = 24;
  EXPECT_NEAR(p[0], r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(p[1], g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(p[2], b, tolerance) << "at " << x << "," << y;
}

// The offset of the frame header's height field (SOF0 or SOF2: FF C0/C2, length, precision).
std::size_t FrameHeightOffset(const TBytes& jpeg) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
  }
  ADD_FAILURE() << "no frame header";
  return 0;
}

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
  const auto image = DecodeJpeg(
      Encode(16, 16, JCS_GRAYSCALE, 1, [](int x, int, JSAMPLE* out) { *out = x < 8 ? 40 : 200; }));
  ASSERT_TRUE(image);
  ExpectPixelNear(*image, 2, 8, 40, 40, 40);
  ExpectPixelNear(*image, 13, 8, 200, 200, 200);
}

TEST(Jpeg, CmykPicturesComeOutAsRgb) {
  // Stored the Adobe way (inverted, 255 = no ink), which the compressor marks as such.
  const auto image = DecodeJpeg(Encode(16, 16, JCS_CMYK, 4, [](int x, int, JSAMPLE* out) {
    const JSAMPLE red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    for (int i = 0; i < 4; ++i) out[i] = x < 8 ? red[i] : blue[i];
  }));
  ASSERT_TRUE(image);
  ExpectPixelNear(*image, 2, 8, 255, 0, 0);
  ExpectPixelNear(*image, 13, 8, 0, 0, 255);
}

TEST(Jpeg, TruncatedDataIsRefused) {
  const TBytes whole = QuadrantJpeg(64, 48, true);
  ASSERT_TRUE(DecodeJpeg(whole));
  for (std::size_t keep : {std::size_t{3}, std::size_t{20}, whole.size() / 3, whole.size() / 2,
                           whole.size() - 40, whole.size() - 2}) {
    SCOPED_TRACE(keep);
    EXPECT_FALSE(DecodeJpeg(std::span(whole).first(keep)));
  }
}

TEST(Jpeg, GarbageIsRefused) {
  std::mt19937 random(7);
  TBytes noise(4096);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  EXPECT_FALSE(DecodeJpeg({}));
  EXPECT_FALSE(DecodeJpeg(noise));
  for (int round = 0; round < 50; ++round) {
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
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
  const struct {
    int Width, Height;
  } cases[] = {{65000, 65000}, {16385, 8}, {8, 16385}, {16384, 16384}, {0, 24}, {32, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    EXPECT_FALSE(DecodeJpeg(WithDimensions(jpeg, c.Width, c.Height)));
  }
}
