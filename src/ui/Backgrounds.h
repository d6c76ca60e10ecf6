#pragma once
// The table's three background painters (the window colour, the fade to black, a picture
// tiled from the top-left corner) and the decoding of textures and picture files into
// the pattern they tile. The band and fallback rules are the appearance layer's.

#include <QImage>
#include <QString>
#include <optional>

#include "appearance/Background.h"
#include "ui/BoardView.h"

namespace Ui {

// The built-in texture of that name, nothing when there is none.
std::optional<QImage> LoadTexture(const QString& name);
// The pattern the settings name: the texture for kind 1, the picture file for kind 2;
// nothing for kind 0 or when it cannot be decoded.
std::optional<QImage> LoadPattern(const Appearance::TSettings& settings);

// GradientFill: `rect` filled in bands from `start` to `end`.
void GradientFill(QPainter& painter, const QRect& rect, Appearance::TRgb start, Appearance::TRgb end,
                  int direction, int bands);

// The painters, each for a table of any size: the colour alone, the colour fading to
// black in the settings' direction, the pattern tiled.
TBoardView::TBackgroundPainter ColourPainter(int color);
TBoardView::TBackgroundPainter FadePainter(int color, int direction);
TBoardView::TBackgroundPainter TiledPainter(const QImage& pattern);

// The painter for the settings with `pattern` already decoded (nothing: kind 0).
TBoardView::TBackgroundPainter PainterFor(const Appearance::TSettings& settings, const std::optional<QImage>& pattern);

// Start-up: decodes the pattern the settings name and installs its painter; a pattern
// that cannot be decoded leaves the colour (faded when the settings say so) and kind 0.
void SetUpBackground(TBoardView& view, Appearance::TSettings& settings);

}  // namespace Ui
