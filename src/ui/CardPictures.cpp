#include "ui/CardPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "ui/CardArt.h"

namespace Ui {

namespace {

qreal ClampRatio(qreal ratio) {
  if (!(ratio >= 1)) return 1;  // also NaN
  return std::min<qreal>(ratio, 8);
}

// A rectangle with the card's stepped corners: Step rows losing 2 Steps at each end, then
// Step rows losing one.
struct TSteppedRect {
  int Left, Top, Right, Bottom;  // inclusive, device pixels
  int Step;

  bool Inside(int x, int y) const {
    if (x < Left || x > Right || y < Top || y > Bottom) return false;
    const int dy = std::min(y - Top, Bottom - y), dx = std::min(x - Left, Right - x);
    const int cut = dy < Step ? 2 * Step : dy < 2 * Step ? Step : 0;
    return dx >= cut;
  }
  // Inside, with a pixel outside within Step pixels straight left, right, up or down.
  bool Border(int x, int y) const {
    if (!Inside(x, y)) return false;
    for (int k = 1; k <= Step; ++k) {
      if (!Inside(x - k, y) || !Inside(x + k, y) || !Inside(x, y - k) || !Inside(x, y + k))
        return true;
    }
    return false;
  }
  TSteppedRect Inset(int steps) const {
    const int d = steps * Step;
    return {Left + d, Top + d, Right - d, Bottom - d, Step};
  }
  // On the upper left side of the diagonal from the lower left to the upper right corner.
  bool UpperLeft(int x, int y) const {
    return static_cast<double>(x - Left) / (Right - Left) +
               static_cast<double>(y - Top) / (Bottom - Top) <
           1.0;
  }
};

TSteppedRect WholeCard(const TCardShape& shape) {
  return {0, 0, shape.Width - 1, shape.Height - 1, shape.Step};
}

QImage NewPicture(const TCardShape& shape, qreal ratio, QImage::Format format, QColor fill) {
  QImage image(shape.Width, shape.Height, format);
  image.setDevicePixelRatio(ratio);
  image.fill(fill);
  return image;
}

template <typename F>
QImage PerPixel(const TCardShape& shape, qreal ratio, F colourAt) {
  QImage image = NewPicture(shape, ratio, QImage::Format_RGB32, Qt::white);
  for (int y = 0; y < shape.Height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < shape.Width; ++x) line[x] = colourAt(x, y);
  }
  return image;
}

constexpr QRgb White = 0xFFFFFFFF, Black = 0xFF000000;

// A card picture: the artwork on white, then the exact outline on top: white outside the
// shape (so AND after the mask keeps the table there) and the black border.
QImage CardPicture(const TCardShape& shape, qreal ratio,
                   const std::function<void(QPainter&)>& draw) {
  QImage image = NewPicture(shape, ratio, QImage::Format_RGB32, Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(painter);
  }
  for (int y = 0; y < shape.Height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < shape.Width; ++x) {
      if (!shape.Inside(x, y))
        line[x] = White;
      else if (shape.Border(x, y))
        line[x] = Black;
    }
  }
  return image;
}

// An empty-pile symbol drawn once with transparency, split into its two pictures: OR is
// white where the symbol is and black elsewhere, AND is the symbol in its colours on white.
// Bitwise combinations cannot blend, so a pixel belongs to the symbol or not: the drawing's
// faint outer fringe is dropped, its opaque colour kept.
struct TSymbol {
  QImage Or, And;
};

constexpr int SymbolCoverage = 100;  // of 255: less than this much of a pixel is background

TSymbol SplitSymbol(const QImage& art) {
  QImage orPicture(art.size(), QImage::Format_RGB32), andPicture(art.size(), QImage::Format_RGB32);
  orPicture.setDevicePixelRatio(art.devicePixelRatio());
  andPicture.setDevicePixelRatio(art.devicePixelRatio());
  for (int y = 0; y < art.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(art.constScanLine(y));
    auto* orLine = reinterpret_cast<QRgb*>(orPicture.scanLine(y));
    auto* andLine = reinterpret_cast<QRgb*>(andPicture.scanLine(y));
    for (int x = 0; x < art.width(); ++x) {
      const bool symbol = qAlpha(in[x]) >= SymbolCoverage;
      orLine[x] = symbol ? 0xFFFFFFFF : 0xFF000000;
      andLine[x] = symbol ? (qUnpremultiply(in[x]) | 0xFF000000) : 0xFFFFFFFF;
    }
  }
  return {orPicture, andPicture};
}

TSymbol DrawnSymbol(const TCardShape& shape, qreal ratio,
                    const std::function<void(QPainter&)>& draw) {
  QImage art = NewPicture(shape, ratio, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
  {
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
  }
  return SplitSymbol(art);
}

template <typename F>
TSymbol PixelSymbol(const TCardShape& shape, qreal ratio, F colourAt) {
  QImage art = NewPicture(shape, ratio, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
  for (int y = 0; y < shape.Height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(art.scanLine(y));
    for (int x = 0; x < shape.Width; ++x) line[x] = colourAt(x, y);
  }
  return SplitSymbol(art);
}

constexpr QRgb Light = 0xFFF4F4F0, Dark = 0xFF33352F;
constexpr QRgb None = 0x00000000;

// Empty look 0: the card's own outline, dark along the top and left, light along the
// bottom and right, like a slot pressed into the cloth.
TSymbol OutlineSymbol(const TCardShape& shape, qreal ratio) {
  const TSteppedRect card = WholeCard(shape);
  return PixelSymbol(shape, ratio, [&](int x, int y) {
    if (!card.Border(x, y)) return None;
    return card.UpperLeft(x, y) ? Dark : Light;
  });
}

// Empty look 1: a raised frame: the outer rim lit from the upper left, and three pixels
// further in an inner rim shaded the other way, so the band between stands proud.
TSymbol PlaceholderSymbol(const TCardShape& shape, qreal ratio) {
  const TSteppedRect outer = WholeCard(shape), inner = outer.Inset(4);
  return PixelSymbol(shape, ratio, [&](int x, int y) {
    if (outer.Border(x, y)) return outer.UpperLeft(x, y) ? Light : Dark;
    if (inner.Border(x, y)) return inner.UpperLeft(x, y) ? Dark : Light;
    return None;
  });
}

const QColor CrossRed(0xC8, 0x10, 0x2E), CrossDark(0x70, 0x06, 0x18);
const QColor RingGreen(0x1F, 0xA0, 0x3C), RingDark(0x0A, 0x4D, 0x1B);

void DrawCross(QPainter& p) {
  QPainterPath cross;
  cross.moveTo(20, 32.5);
  cross.lineTo(51, 63.5);
  cross.moveTo(51, 32.5);
  cross.lineTo(20, 63.5);
  p.strokePath(cross, QPen(CrossDark, 10, Qt::SolidLine, Qt::RoundCap));
  p.strokePath(cross, QPen(CrossRed, 7, Qt::SolidLine, Qt::RoundCap));
  // A little shine along the upper edge of each stroke.
  QPainterPath shine;
  shine.moveTo(22.5, 33.5);
  shine.lineTo(33, 44);
  shine.moveTo(48.5, 33.5);
  shine.lineTo(41, 41);
  p.strokePath(shine, QPen(QColor(0xF0, 0x70, 0x80), 1.3, Qt::SolidLine, Qt::RoundCap));
}

void DrawRing(QPainter& p) {
  const QPointF centre(35.5, 48);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(RingDark, 10));
  p.drawEllipse(centre, 19, 19);
  p.setPen(QPen(RingGreen, 7));
  p.drawEllipse(centre, 19, 19);
  p.setPen(QPen(QColor(0x8E, 0xE0, 0x9C), 1.3, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(centre.x() - 20, centre.y() - 20, 40, 40), 100 * 16, 70 * 16);
}

void DrawArrow(QPainter& p) {
  QPainterPath arrow;
  arrow.moveTo(30, 20);
  arrow.lineTo(41, 20);
  arrow.lineTo(41, 46);
  arrow.lineTo(51, 46);
  arrow.lineTo(35.5, 64);
  arrow.lineTo(20, 46);
  arrow.lineTo(30, 46);
  arrow.closeSubpath();
  arrow.addRoundedRect(QRectF(16, 69, 39, 7), 2, 2);
  p.setPen(QPen(RingDark, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(RingGreen);
  p.drawPath(arrow);
}

}  // namespace

TCardShape::TCardShape(qreal ratio)
    : Width(qRound(TCardPictures::Width * ratio)),
      Height(qRound(TCardPictures::Height * ratio)),
      Step(std::max(1, qRound(ratio))) {}

bool TCardShape::Inside(int x, int y) const {
  return TSteppedRect{0, 0, Width - 1, Height - 1, Step}.Inside(x, y);
}

bool TCardShape::Border(int x, int y) const {
  return TSteppedRect{0, 0, Width - 1, Height - 1, Step}.Border(x, y);
}

std::shared_ptr<const TCardPictures> TCardPictures::For(qreal ratio) {
  static std::mutex guard;
  static std::map<int, std::shared_ptr<const TCardPictures>> tables;
  ratio = ClampRatio(ratio);
  const int key = qRound(ratio * 100);
  const std::lock_guard lock(guard);
  auto& table = tables[key];
  if (!table) table = std::make_shared<const TCardPictures>(ratio);
  return table;
}

TCardPictures::TCardPictures(qreal ratio) : DevicePixelRatio(ClampRatio(ratio)) {
  const qreal r = DevicePixelRatio;
  const TCardShape shape(r);
  const TSteppedRect card = WholeCard(shape);

  for (int suit = 1; suit <= 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) {
      Pictures[(suit - 1) * 13 + rank] =
          CardPicture(shape, r, [&](QPainter& p) { CardArt::DrawFace(p, suit, rank); });
    }
  }
  for (int back = 1; back <= 13; ++back) {
    Pictures[FirstBack + back - 1] =
        CardPicture(shape, r, [&](QPainter& p) { CardArt::DrawBack(p, back, r); });
  }

  const TSymbol cross = DrawnSymbol(shape, r, DrawCross);
  Pictures[RedCross] = cross.And;
  Pictures[RedCrossOr] = cross.Or;
  const TSymbol ring = DrawnSymbol(shape, r, DrawRing);
  Pictures[GreenRing] = ring.And;
  Pictures[GreenRingOr] = ring.Or;
  const TSymbol placeholder = PlaceholderSymbol(shape, r);
  Pictures[Placeholder] = placeholder.And;
  Pictures[PlaceholderOr] = placeholder.Or;
  const TSymbol outline = OutlineSymbol(shape, r);
  Pictures[Outline] = outline.And;
  Pictures[OutlineOr] = outline.Or;
  const TSymbol arrow = DrawnSymbol(shape, r, DrawArrow);
  Pictures[DownArrow] = arrow.And;
  Pictures[DownArrowOr] = arrow.Or;

  Pictures[CardMask] =
      PerPixel(shape, r, [&](int x, int y) { return shape.Inside(x, y) ? White : Black; });
  Pictures[InverseMask] =
      PerPixel(shape, r, [&](int x, int y) { return shape.Inside(x, y) ? Black : White; });
  // The custom back's frames: AND 80 draws the outline and keeps the picture inside; OR 79
  // then whitens the corners and a 3-pixel margin inside the outline.
  const TSteppedRect picture = card.Inset(4);
  Pictures[CustomBackOr] = PerPixel(shape, r, [&](int x, int y) {
    if (!shape.Inside(x, y)) return White;
    if (shape.Border(x, y)) return Black;
    return x >= picture.Left && x <= picture.Right && y >= picture.Top && y <= picture.Bottom
               ? Black
               : White;
  });
  Pictures[CustomBackAnd] =
      PerPixel(shape, r, [&](int x, int y) { return shape.Border(x, y) ? Black : White; });
}

const QImage& TCardPictures::Entry(int n) const {
  static const QImage none;
  return n >= 1 && n <= Count ? Pictures[static_cast<std::size_t>(n)] : none;
}

const QImage& TCardPictures::Cutout(const QImage& picture) const {
  static const QImage none;
  if (picture.isNull()) return none;
  for (int n = 1; n < FirstBack + 13; ++n) {
    const QImage& entry = Pictures[static_cast<std::size_t>(n)];
    if (entry.cacheKey() != picture.cacheKey()) continue;
    const std::lock_guard lock(CutoutGuard);
    QImage& cut = Cutouts[static_cast<std::size_t>(n)];
    if (cut.isNull()) {
      const QImage& mask = Pictures[CardMask];
      if (mask.size() != entry.size()) return none;
      QImage out = entry.convertToFormat(QImage::Format_ARGB32_Premultiplied);
      for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto* pic = reinterpret_cast<const QRgb*>(entry.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
          // Outside the shape the table shows through exactly when the picture is white
          // there (AND keeps the table); any other corner pixel is the picture's own.
          const bool outside = (m[x] & 0xFFFFFF) == 0;
          if (outside && (pic[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
          else if (outside) return none;  // not a plain cut corner: the raster path draws it
        }
      }
      out.setDevicePixelRatio(entry.devicePixelRatio());
      cut = std::move(out);
    }
    return cut;
  }
  return none;
}

QImage TCardPictures::BlankCard() const {
  const TCardShape shape(DevicePixelRatio);
  return NewPicture(shape, DevicePixelRatio, QImage::Format_RGB32, Qt::white);
}

}  // namespace Ui
