/*
 * Turns the appearance settings into a function that paints the table's background. A texture or
 * picture is decoded to an image first, then the appearance layer decides between tiling it,
 * fading the colour and filling with it. The painters returned are closures that own what they
 * need, so they outlive the settings they were made from. They are handed the area to paint and
 * take the table's full size from the painter's device.
 */
#include "ui/Backgrounds.h"

#include <QPainter>
#include <QPixmap>
#include <memory>

#include "ui/CustomBack.h"

namespace Ui {

namespace {

QColor ToQColor(Appearance::TRgb c) { return QColor(c.R, c.G, c.B); }

// The size of the table being painted, in logical pixels.
QRect Whole(QPainter& painter) {
  // An image reports its size in device pixels, so dividing by its ratio gives logical ones: 1600
  // pixels at ratio 2 make 800.
  const QPaintDevice* device = painter.device();
  const qreal ratio = device->devicePixelRatioF();
  return QRect(0, 0, qRound(device->width() / ratio), qRound(device->height() / ratio));
}

}  // namespace

std::optional<QImage> LoadTexture(const QString& name) {
  const auto texture = Appearance::MakeTexture(name.toStdString());
  if (!texture) return std::nullopt;
  return ToImage(*texture);
}

std::optional<QImage> LoadPattern(const Appearance::TSettings& settings) {
  switch (settings.Pattern_Type) {
    case Appearance::TextureBackground:
      return LoadTexture(QString::fromStdString(settings.Pattern_Name));
    case Appearance::PictureBackground:
      return LoadPicture(QString::fromStdString(settings.Pattern_File));
    default:
      return std::nullopt;
  }
}

void GradientFill(QPainter& painter, const QRect& rect, Appearance::TRgb start, Appearance::TRgb end,
                  int direction, int bands) {
  if (rect.isEmpty()) return;
  const bool vertical = direction == Appearance::TopToBottom || direction == Appearance::BottomToTop;
  // The bands are cut along the direction of the fade: rows for a vertical one, columns otherwise.
  const int extent = vertical ? rect.height() : rect.width();
  for (const Appearance::TBand& band : Appearance::GradientBands(extent, start, end, direction, bands)) {
    const QRect r = vertical ? QRect(rect.left(), rect.top() + band.Offset, rect.width(), band.Size)
                             : QRect(rect.left() + band.Offset, rect.top(), band.Size, rect.height());
    painter.fillRect(r, ToQColor(band.Colour));
  }
}

TBoardView::TBackgroundPainter ColourPainter(int color) {
  const QColor colour = ToQColor(Appearance::ColorToRgb(color));
  return [colour](QPainter& painter, const QRect& area) { painter.fillRect(area, colour); };
}

TBoardView::TBackgroundPainter FadePainter(int color, int direction) {
  const Appearance::TRgb start = Appearance::ColorToRgb(color);
  const int fade = Appearance::TableFadeDirection(direction);
  // The bands are drawn once per table size (at the device's ratio) and then only copied:
  // thin upright bands filled afresh on a wide window would cost more than a copy.
  auto cache = std::make_shared<QImage>();
  // The cache is held by shared pointer, so copies of this closure use one image and the const
  // call can still refill it.
  return [start, fade, cache](QPainter& painter, const QRect& area) {
    const QRect whole = Whole(painter);
    const qreal ratio = painter.device()->devicePixelRatioF();
    // A resize or a change of ratio makes the stored bands wrong, and the first call finds an
    // empty image; both rebuild it here.
    if (cache->size() != whole.size() * ratio || cache->devicePixelRatio() != ratio) {
      *cache = QImage(whole.size() * ratio, QImage::Format_RGB32);
      // Set before the painter opens, so that the bands are drawn in logical pixels like the
      // table.
      cache->setDevicePixelRatio(ratio);
      QPainter bands(cache.get());
      GradientFill(bands, whole, start, {0, 0, 0}, fade, Appearance::TableFadeBands);
    }
    // The source rectangle counts in the image's own pixels: an area starting at (10, 20) is read
    // from (20, 40) at ratio 2.
    const QRectF source(area.topLeft() * ratio, area.size() * ratio);
    painter.drawImage(QRectF(area), *cache, source);
  };
}

TBoardView::TBackgroundPainter TiledPainter(const QImage& pattern) {
  // A null pattern would give a tile of width 0, and the remainders below would divide by zero.
  if (pattern.isNull()) return ColourPainter(0);
  const QPixmap tile = QPixmap::fromImage(pattern);
  return [tile](QPainter& painter, const QRect& area) {
    // Tiles start at the table's top-left corner whatever part is painted.
    painter.drawTiledPixmap(area, tile, QPoint(area.left() % tile.width(), area.top() % tile.height()));
  };
}

TBoardView::TBackgroundPainter PainterFor(const Appearance::TSettings& settings, const std::optional<QImage>& pattern) {
  // The appearance layer may rewrite the settings it is given, so it works on a copy, and the
  // colour and direction are read from that copy.
  Appearance::TSettings s = settings;
  switch (Appearance::SetUpBackground(s, pattern.has_value())) {
    case Appearance::TPainterKind::Tiled:
      // The pattern is dereferenced untested: this relies on Tiled being answered only when a
      // pattern was reported.
      return TiledPainter(*pattern);
    case Appearance::TPainterKind::Fade:
      return FadePainter(s.BoardColor, s.Direction);
    case Appearance::TPainterKind::None:
      break;
  }
  return ColourPainter(s.BoardColor);
}

// The pattern is decoded and the painter chosen from the settings as they came; only then is the
// caller's own copy adjusted, since that may change the kind LoadPattern reads.
void SetUpBackground(TBoardView& view, Appearance::TSettings& settings) {
  const std::optional<QImage> pattern = LoadPattern(settings);
  view.SetBackground(PainterFor(settings, pattern));
  Appearance::SetUpBackground(settings, pattern.has_value());
}

}  // namespace Ui
