/*
 * Turns appearance settings into what the table window paints: a stepped colour fade or a pixel
 * tile computed on demand. MakeTexture finds a recipe by name, and its Cloth, Marble or Wood
 * function passes Draw a per-pixel formula built on hashed periodic noise. Colours stay in
 * floating point until Draw rounds and clamps them to bytes. Nothing here is random at run time:
 * the same name gives the same pixels on each call. A tile is seamless only as long as its whole
 * formula repeats over the width and the height.
 */
#include "appearance/Background.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace Appearance {

// Red sits in the lowest byte, so 32768 (0x008000) gives R 0, G 128, B 0. The top byte is dropped.
TRgb ColorToRgb(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
          static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

std::int32_t RgbToColor(TRgb rgb) { return rgb.R | (rgb.G << 8) | (rgb.B << 16); }

// The product is taken in 64 bits and divided as magnitudes, since adding half the divisor rounds
// away from zero only for positive numbers. MulDiv(1, -255, 89) computes (255 + 44) / 89 = 3 and
// returns -3.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t p = std::int64_t{a} * b;
  const bool negative = (p < 0) != (c < 0);
  const std::int64_t n = p < 0 ? -p : p;
  const std::int64_t d = c < 0 ? -std::int64_t{c} : c;
  const std::int64_t q = (n + d / 2) / d;
  return static_cast<std::int32_t>(negative ? -q : q);
}

// An extent of 600 in 90 bands gives stripes of 6 pixels and a remainder stripe of 60 at offset
// 540. With fewer pixels than bands, the count drops to the extent, so no stripe has size 0.
std::vector<TBand> GradientBands(int extent, TRgb start, TRgb end, int direction, int bands) {
  std::vector<TBand> out;
  if (extent <= 0) return out;
  const bool fromStart = direction == TopToBottom || direction == LeftToRight;
  const TRgb first = fromStart ? start : end;
  const TRgb last = fromStart ? end : start;
  const int stepR = last.R - first.R, stepG = last.G - first.G, stepB = last.B - first.B;
  const int count = std::max(1, std::min(bands, extent));
  const int size = extent / count;
  // Dividing by count - 1 makes the first band exactly `first` and the last exactly `last`. A
  // single band has no step to divide by and keeps its base colour.
  auto channel = [&](std::uint8_t base, int step, int i) {
    if (count == 1) return base;
    return static_cast<std::uint8_t>(std::clamp(base + MulDiv(i, step, count - 1), 0, 255));
  };
  out.reserve(count + 1);
  for (int i = 0; i < count; ++i)
    out.push_back({i * size, size,
                   {channel(first.R, stepR, i), channel(first.G, stepG, i), channel(first.B, stepB, i)}});
  if (const int rest = extent % count; rest > 0) out.push_back({count * size, rest, fromStart ? end : start});
  return out;
}

// When loading failed, only the kind is changed; the pattern's name and file stay in the settings.
TPainterKind SetUpBackground(TSettings& settings, bool patternLoaded) {
  if (settings.Pattern_Type == TextureBackground || settings.Pattern_Type == PictureBackground) {
    if (patternLoaded) return TPainterKind::Tiled;
    settings.Pattern_Type = ColourBackground;
  }
  return ColourPainter(settings.Fade);
}

// ---- textures --------------------------------------------------------------------------

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, and a plain char may be
  // negative, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Mixes a lattice point and seed into 32 scattered bits. The arithmetic is unsigned so that
// overflow wraps; changing a constant redraws all the textures.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// The second modulo brings negative indices into range, as % keeps the sign: -1 with period 4
// becomes 3. Index 4 becomes 0, so the last cell ends on the values the first began with, which is
// what makes the noise tile.
double Lattice(int i, int j, int periodX, int periodY, std::uint32_t seed) {
  const auto x = static_cast<std::uint32_t>(((i % periodX) + periodX) % periodX);
  const auto y = static_cast<std::uint32_t>(((j % periodY) + periodY) % periodY);
  return (Hash(x, y, seed) & 0xFFFF) / 65535.0;
}

// Its slope is zero at 0 and 1, so neighbouring cells meet without a visible crease.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise over a torus: u in [0, 1) across `cellsX` cells wraps at 1, v likewise.
double PeriodicNoise(double u, double v, int cellsX, int cellsY, std::uint32_t seed) {
  const double x = u * cellsX, y = v * cellsY;
  const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
  const double fx = Smooth(x - i), fy = Smooth(y - j);
  const double a = Lattice(i, j, cellsX, cellsY, seed), b = Lattice(i + 1, j, cellsX, cellsY, seed);
  const double c = Lattice(i, j + 1, cellsX, cellsY, seed), d = Lattice(i + 1, j + 1, cellsX, cellsY, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves of periodic noise, 0..1.
double Fractal(double u, double v, int cellsX, int cellsY, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave doubles the cell count, which keeps it whole and therefore periodic, and shifts
    // the seed so that the layers don't repeat one another.
    sum += weight * PeriodicNoise(u, v, cellsX << o, cellsY << o, seed + o * 101);
    total += weight;
    weight *= 0.5;
  }
  // Dividing by the summed weights (1.75 for three octaves) keeps the result within 0..1. At least
  // one octave is needed, or this is 0 / 0.
  return sum / total;
}

// Channels use the 0..255 scale but may leave it in between; Draw does the clamping.
struct TColourF {
  double R, G, B;
};

// Callers rely on the clamp: Marble's cloud factor runs from -0.15 to 1.15, so its extremes settle
// on the pure colours.
TColourF Mix(TColourF a, TColourF b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

TColourF Scale(TColourF a, double k) { return {a.R * k, a.G * k, a.B * k}; }

// Takes 0xRRGGBB, the opposite byte order to the settings colours that ColorToRgb reads.
TColourF Hex(std::uint32_t rgb) {
  return {double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF)};
}

template <typename F>
TRgbImage Draw(int width, int height, F pixel) {
  TRgbImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
  std::uint8_t* out = image.Rgb.data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // u and v stop short of 1, because pixel `width` would be pixel 0 of the next tile.
      const TColourF c = pixel(x, y, double(x) / width, double(y) / height);
      *out++ = static_cast<std::uint8_t>(std::clamp(std::lround(c.R), 0L, 255L));
      *out++ = static_cast<std::uint8_t>(std::clamp(std::lround(c.G), 0L, 255L));
      *out++ = static_cast<std::uint8_t>(std::clamp(std::lround(c.B), 0L, 255L));
    }
  return image;
}

// Woven felt: threads of four pixels going over and under, each shaded across its width,
// with a little fluff.
TRgbImage Cloth(std::uint32_t base, std::uint32_t seed) {
  const TColourF colour = Hex(base);
  constexpr double Pi = std::numbers::pi;
  return Draw(128, 128, [&](int x, int y, double u, double v) {
    // Blocks of 4 by 4 pixels alternate like a chessboard. The pattern repeats every 8 pixels, so
    // the tile's sides must stay multiples of 8.
    const bool warp = ((x / 4) + (y / 4)) % 2 == 0;
    const double across = warp ? (x % 4 + 0.5) / 4 : (y % 4 + 0.5) / 4;
    const double along = warp ? (y % 8 + 0.5) / 8 : (x % 8 + 0.5) / 8;
    double shade = 0.86 + 0.14 * std::sin(across * Pi) + 0.04 * std::sin(along * Pi);
    shade *= warp ? 1.0 : 0.93;
    const double fluff = Fractal(u, v, 16, 16, 3, seed) - 0.5;
    const double speck = (Hash(x, y, seed) & 0xFF) / 255.0 - 0.5;
    return Scale(colour, shade + 0.16 * fluff + 0.05 * speck);
  });
}

// Marble: veins where a turbulent wave crosses zero, over a clouded ground.
TRgbImage Marble(std::uint32_t ground, std::uint32_t cloud, std::uint32_t vein, std::uint32_t seed) {
  constexpr double Pi = std::numbers::pi;
  return Draw(240, 240, [&](int, int, double u, double v) {
    const double turbulence = Fractal(u, v, 4, 4, 5, seed);
    // The phase gains two whole turns across u and one across v, so opposite edges match; a
    // fractional factor would show a seam.
    const double wave = std::sin(2 * Pi * (u * 2 + v * 1) + turbulence * 9.0);
    // The sixth power keeps veins thin: 1 where the wave is 0, but only about 0.016 where it is
    // 0.5.
    const double veins = std::pow(1 - std::abs(wave), 6);
    const double clouds = Fractal(u, v, 3, 3, 4, seed + 7);
    TColourF c = Mix(Hex(ground), Hex(cloud), clouds * 1.3 - 0.15);
    return Mix(c, Hex(vein), veins * 0.85);
  });
}

// Wood: growth rings that wander across the board, fine streaks along the grain.
TRgbImage Wood(std::uint32_t light, std::uint32_t dark, std::uint32_t seed) {
  return Draw(240, 182, [&](int, int, double u, double v) {
    const double wander = Fractal(u, v, 2, 3, 3, seed) * 2.5;
    // Nine whole rings over the height let the fractional part below match at the top and bottom
    // edges.
    const double rings = v * 9 + wander;
    const double ring = rings - std::floor(rings);
    // Darkens slowly and then sharply towards the ring's end: 0.5 gives about 0.09, 0.9 about
    // 0.69.
    const double late = std::pow(ring, 3.5);
    // Few cells along u and many along v stretch the noise into streaks running across the width.
    const double streaks = Fractal(u, v, 3, 48, 3, seed + 13);
    TColourF c = Mix(Hex(light), Hex(dark), late * 0.8 + (streaks - 0.5) * 0.5);
    return Scale(c, 0.94 + 0.12 * Fractal(u, v, 12, 12, 2, seed + 29));
  });
}

struct TTextureRecipe {
  std::string_view Name;
  TRgbImage (*Make)();
};

// The lambdas capture nothing and so convert to plain function pointers; no pixels are drawn until
// MakeTexture calls one. A new entry also appears in TextureNames.
const std::array<TTextureRecipe, 10> Recipes{{
    {"Cloth1", [] { return Cloth(0x2f6a3c, 11); }},
    {"Cloth2", [] { return Cloth(0x2a4d86, 12); }},
    {"Cloth3", [] { return Cloth(0x1c6634, 13); }},
    {"Marble1", [] { return Marble(0x8e8a82, 0xb8b3a8, 0x5c5850, 21); }},
    {"Marble2", [] { return Marble(0x1f4d3a, 0x2f6b50, 0x9cc8b0, 22); }},
    {"Marble3", [] { return Marble(0x6e4a44, 0x8c625a, 0xd8bcb0, 23); }},
    {"Wood1", [] { return Wood(0xa87a48, 0x6e4a26, 31); }},
    {"Wood2", [] { return Wood(0x6a4428, 0x3a2212, 32); }},
    {"Wood3", [] { return Wood(0x9a5236, 0x5e2a18, 33); }},
    {"Wood4", [] { return Wood(0xc8a468, 0x8e6a3a, 34); }},
}};

}  // namespace

const std::vector<std::string>& TextureNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const TTextureRecipe& r : Recipes) out.emplace_back(r.Name);
    std::sort(out.begin(), out.end());
    return out;
  }();
  return names;
}

std::string TextureDisplayName(std::string_view name) {
  std::string out = Lower(name);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Each successful call computes the full tile again, so a caller that paints often should keep the
// result.
std::optional<TRgbImage> MakeTexture(std::string_view name) {
  const std::string wanted = Lower(name);
  for (const TTextureRecipe& r : Recipes)
    if (Lower(r.Name) == wanted) return r.Make();
  return std::nullopt;
}

}  // namespace Appearance
