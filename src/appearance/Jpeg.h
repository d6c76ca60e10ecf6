#pragma once
// JPEG decoding for table backgrounds and custom card backs, on libjpeg. A bad file only
// ever gives "no picture": the library's errors come back here instead of ending the
// process, and it says nothing on stderr.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Appearance {

// 24-bit pixels, rows top to bottom, R G B per pixel, no padding.
struct TRgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;
};

// Pictures larger than this on either side are refused before anything is allocated.
inline constexpr int MaxJpegSide = 16384;
// ... and so are pictures of more pixels than this in all (a 384 MB decode).
inline constexpr std::int64_t MaxJpegPixels = std::int64_t{128} * 1024 * 1024;

// True when the data starts like a JPEG file (FF D8 FF).
bool LooksLikeJpeg(std::span<const std::uint8_t> data);

// Decodes a whole JPEG file held in memory. Grey, RGB, YCbCr, CMYK and YCCK pictures all
// come out as RGB. Truncated, corrupt or oversized data gives nullopt.
std::optional<TRgbImage> DecodeJpeg(std::span<const std::uint8_t> data);

}  // namespace Appearance
