/*
 * Paints the numbered entries of the picture table into one image, ten to a row. The entry number
 * picks the routine: those up to FirstBack + 12 go through PaintCard, those with an OR partner
 * through PaintSymbol, and the rest are drawn directly unless null.
 */
#include "ui/PictureSheet.h"

#include <QPainter>

#include "ui/CardPainter.h"
#include "ui/CardPictures.h"

namespace Ui {

namespace {

// Room for 80 entries; with a larger Count, Rows must grow too or the last ones fall below the
// image.
constexpr int Columns = 10, Rows = 8;
// The 24 extra units of height are 4 above the picture, 2 below it, 14 for the number and 4 spare.
constexpr int CellWidth = TCardPictures::Width + 14, CellHeight = TCardPictures::Height + 24;
constexpr int Margin = 10;

// The OR partner of each AND picture of the empty-pile symbols.
int OrPartner(int entry) {
  switch (entry) {
    case TCardPictures::RedCross: return TCardPictures::RedCrossOr;
    case TCardPictures::GreenRing: return TCardPictures::GreenRingOr;
    case TCardPictures::Placeholder: return TCardPictures::PlaceholderOr;
    case TCardPictures::Outline: return TCardPictures::OutlineOr;
    case TCardPictures::DownArrow: return TCardPictures::DownArrowOr;
    // Zero can mean "no partner" because entries are numbered from 1.
    default: return 0;
  }
}

}  // namespace

QImage PictureSheet(qreal ratio) {
  const auto pictures = TCardPictures::For(ratio);
  // The set's own ratio, not the argument, sizes the sheet, so both share one scale.
  const qreal r = pictures->Ratio();
  const QSize logical(2 * Margin + Columns * CellWidth, 2 * Margin + Rows * CellHeight);
  QImage sheet(qRound(logical.width() * r), qRound(logical.height() * r), QImage::Format_RGB32);
  // Set before the painter starts, so all positions below are in logical units whatever the ratio.
  sheet.setDevicePixelRatio(r);
  sheet.fill(QColor(0x1E, 0x78, 0x3C));
  QPainter painter(&sheet);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  for (int n = 1; n <= TCardPictures::Count; ++n) {
    // Entry 10 lands in column 9 of row 0, entry 11 in column 0 of row 1.
    const int column = (n - 1) % Columns, row = (n - 1) / Columns;
    const QPoint at(Margin + column * CellWidth + (CellWidth - TCardPictures::Width) / 2,
                    Margin + row * CellHeight + 4);
    const QImage& picture = pictures->Entry(n);
    if (n <= TCardPictures::FirstBack + 12) {
      PaintCard(painter, at, picture, false, *pictures);
    } else if (const int partner = OrPartner(n)) {
      PaintSymbol(painter, at, partner, n, *pictures);
    } else if (!picture.isNull()) {
      painter.drawImage(at, picture);
    }
    painter.setPen(Qt::white);
    painter.drawText(QRect(at.x(), at.y() + TCardPictures::Height + 2, TCardPictures::Width, 14),
                     Qt::AlignCenter, QString::number(n));
  }
  painter.end();
  return sheet;
}

bool WritePictureSheet(const QString& path, qreal ratio) {
  // The format is named, so the path's extension does not decide it.
  return PictureSheet(ratio).save(path, "PNG");
}

}  // namespace Ui
