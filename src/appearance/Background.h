#pragma once
// The table's background, the rules of it: the colour fade's bands, which painter the
// window uses for its settings, and the built-in textures, drawn by our own code into
// seamless tiles. The ui layer only fills the bands and copies the tiles.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appearance/Jpeg.h"
#include "appearance/Settings.h"

namespace Appearance {

struct TRgb {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TRgb&) const = default;
};

// A colour value of the settings (0x00BBGGRR) as red, green and blue.
TRgb ColorToRgb(std::int32_t color);
std::int32_t RgbToColor(TRgb rgb);

// a * b / c rounded half away from zero, computed without overflow; -1 when c is 0.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// Fade directions: from the start colour at the top, at the bottom, at the left, at the
// right.
enum TGradientDirection : int { TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3 };

// One stripe of a fade: [Offset, Offset + Size) along the fade's extent, across the whole
// other side.
struct TBand {
  int Offset = 0;
  int Size = 0;
  TRgb Colour;
  bool operator==(const TBand&) const = default;
};

// The stripes that fill `extent` pixels (the height for directions 0 and 1, the width for
// 2 and 3) fading from `start` to `end` in at most `bands` steps; the pixels left over
// after the equal bands come last, in the end colour (directions 0, 2) or the start
// colour (1, 3). Nothing for an empty extent.
std::vector<TBand> GradientBands(int extent, TRgb start, TRgb end, int direction, int bands);

// The table's fade: from the window colour to black in 90 bands.
inline constexpr int TableFadeBands = 90;
// The fade direction of the settings' "Direction" (0 vertical, 1 horizontal).
inline int TableFadeDirection(int direction) { return direction == 1 ? LeftToRight : TopToBottom; }

// The background kinds of "Pattern_Type".
inline constexpr int ColourBackground = 0;
inline constexpr int TextureBackground = 1;
inline constexpr int PictureBackground = 2;

enum class TPainterKind { None, Fade, Tiled };

// The painter a plain-colour table uses.
inline TPainterKind ColourPainter(bool fade) { return fade ? TPainterKind::Fade : TPainterKind::None; }

// The painter for the settings once the texture or picture they name was tried
// (`patternLoaded`: it was decoded). A kind 1 or 2 background that could not be loaded
// falls back to the colour, and the settings then say kind 0, so that is what is kept.
TPainterKind SetUpBackground(TSettings& settings, bool patternLoaded);

// ---- built-in textures -----------------------------------------------------------------

// The names the picture dialog lists, as shown ("Cloth3"), sorted.
const std::vector<std::string>& TextureNames();
// The listed form of a name: lower case with its first letter in upper case.
std::string TextureDisplayName(std::string_view name);
// The texture of that name (compared without regard to case), drawn afresh; nothing for
// a name that is no texture. Each tiles without a seam.
std::optional<TRgbImage> MakeTexture(std::string_view name);

}  // namespace Appearance
