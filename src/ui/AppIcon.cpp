/*
 * Draws the program icon with vector shapes and hands it out as an image, a window icon or a set
 * of theme files. All of these end in one painting routine that works on a 256 unit square and
 * scales it to the size asked for, so a change to the drawing reaches each form. The icon engine
 * paints on request instead of keeping pixmaps, and the size list serves both the engine and the
 * file writer.
 */
#include "ui/AppIcon.h"

#include <QDir>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace Ui {

namespace {

// The heart of the icon's Ace, centred on the origin (the SVG's path).
QPainterPath Heart(qreal dx, qreal dy, qreal s, bool upsideDown) {
  // A negative scale flips both axes, which is a half turn about (dx, dy). With dy 44 and s 0.25
  // the tip at y 30 lands at 36.5 instead of 51.5, so it points up.
  QPainterPath p;
  const qreal k = upsideDown ? -s : s;
  const auto at = [&](qreal x, qreal y) { return QPointF(dx + x * k, dy + y * k); };
  p.moveTo(at(0, 30));
  p.cubicTo(at(-52, -8), at(-34, -50), at(0, -26));
  p.cubicTo(at(34, -50), at(52, -8), at(0, 30));
  p.closeSubpath();
  return p;
}

// The rectangle is symmetric about the origin, so (x, y) is the card's centre and the rotation
// turns it in place. The transform is undone on return.
void Card(QPainter& p, qreal x, qreal y, qreal degrees) {
  p.save();
  p.translate(x, y);
  p.rotate(degrees);
  p.setPen(QPen(QColor(0x0b, 0x2a, 0x10), 4));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(-52, -74, 104, 148), 12, 12);
  p.restore();
}

}  // namespace

void PaintAppIcon(QPainter& p, int size) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // From here on coordinates are in 256ths of the icon: at size 32 the felt's margin of 12 becomes
  // 1.5 pixels.
  p.scale(size / 256.0, size / 256.0);
  QLinearGradient felt(0, 12, 0, 244);
  felt.setColorAt(0, QColor(0x2f, 0x91, 0x58));
  felt.setColorAt(1, QColor(0x1b, 0x5e, 0x32));
  p.setPen(Qt::NoPen);
  p.setBrush(felt);
  p.drawRoundedRect(QRectF(12, 12, 232, 232), 44, 44);

  // The back.
  Card(p, 102, 132, -14);
  // Card has restored the painter, so the same move and turn are set again for the pattern on it.
  p.save();
  p.translate(102, 132);
  p.rotate(-14);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x4f, 0xa8));
  p.drawRoundedRect(QRectF(-42, -64, 84, 128), 6, 6);
  p.setBrush(QColor(0x5b, 0x8b, 0xe0));
  p.drawPolygon(QPolygonF({QPointF(0, -48), QPointF(30, 0), QPointF(0, 48), QPointF(-30, 0)}));
  p.restore();

  // The Ace of Hearts: a large heart and the two small ones of its corners.
  Card(p, 154, 124, 10);
  p.save();
  p.translate(154, 124);
  p.rotate(10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xd4, 0x20, 0x2c));
  p.drawPath(Heart(0, 0, 1, false));
  p.drawPath(Heart(-34, -44, 0.25, false));
  p.drawPath(Heart(34, 44, 0.25, true));
  p.restore();
  p.restore();
}

QImage AppIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new image holds undefined pixels, and the rounded felt leaves the corners uncovered, so they
  // must be cleared first.
  image.fill(Qt::transparent);
  QPainter p(&image);
  PaintAppIcon(p, size);
  return image;
}

const std::vector<int>& AppIconSizes() {
  static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
  return sizes;
}

namespace {

// Draws the icon at the size asked for, when asked: start-up draws none it does not show.
class TAppIconEngine final : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->save();
    painter->translate(rect.topLeft());
    // The shorter side sets the size and the icon sits at the top left: a 40 by 24 rectangle gets
    // a 24 pixel icon at its left end.
    PaintAppIcon(*painter, std::min(rect.width(), rect.height()));
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(AppIconImage(std::min(size.width(), size.height())));
  }
  QIconEngine* clone() const override { return new TAppIconEngine; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int size : AppIconSizes()) sizes << QSize(size, size);
    return sizes;
  }
};

}  // namespace

// QIcon takes ownership of the engine.
QIcon AppIcon() { return QIcon(new TAppIconEngine); }

bool WriteAppIcons(const QString& dir) {
  for (int size : AppIconSizes()) {
    // The second arg fills both places marked %2, so size 16 gives hicolor/16x16/apps. Files
    // written before a failure stay on disk.
    const QString folder = QString("%1/hicolor/%2x%2/apps").arg(dir).arg(size);
    if (!QDir().mkpath(folder) || !AppIconImage(size).save(folder + "/kardenza.png", "PNG")) return false;
  }
  return true;
}

}  // namespace Ui
