/*
 * Draws cards and symbols, combining pictures bitwise with the target unless a card's cutout can
 * be blended instead. An OR pass turns bits on, then an AND pass keeps those the second picture
 * shares. The image overloads open a painter and call the painter versions.
 */
#include "ui/CardPainter.h"

namespace Ui {

namespace {

// Leaves the mode set on the painter, so callers save and restore around it.
void Combine(QPainter& painter, QPoint at, const QImage& picture, QPainter::CompositionMode mode) {
  if (picture.isNull()) return;
  painter.setCompositionMode(mode);
  painter.drawImage(at, picture);
}

}  // namespace

void PaintCard(QPainter& painter, QPoint at, const QImage& picture, bool selected,
               const TCardPictures& pictures) {
  // Without this return the mask alone would still be ORed into the target.
  if (picture.isNull()) return;
  const QImage& mask = pictures.Entry(TCardPictures::CardMask);
  // The common case in one blend: the picture with its corners cut out.
  if (!selected && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
    if (const QImage& cut = pictures.Cutout(picture); !cut.isNull()) {
      painter.drawImage(at, cut);
      return;
    }
  }
  painter.save();
  // Where the mask is 0xFF, target 0x20 becomes 0xFF, AND with picture 0x80 gives 0x80, and the
  // selected XOR inverts it to 0x7F.
  Combine(painter, at, mask, QPainter::RasterOp_SourceOrDestination);
  Combine(painter, at, picture, QPainter::RasterOp_SourceAndDestination);
  if (selected) Combine(painter, at, mask, QPainter::RasterOp_SourceXorDestination);
  painter.restore();
}

void PaintCard(QImage& target, QPoint at, const QImage& picture, bool selected,
               const TCardPictures& pictures) {
  QPainter painter(&target);
  PaintCard(painter, at, picture, selected, pictures);
}

void PaintMasked(QPainter& painter, QPoint at, const QImage& orPicture, const QImage& andPicture) {
  painter.save();
  // OR must come first: 0xF0 then AND 0x3C turns target 0x00 into 0x30, while the reverse order
  // gives 0xF0.
  Combine(painter, at, orPicture, QPainter::RasterOp_SourceOrDestination);
  Combine(painter, at, andPicture, QPainter::RasterOp_SourceAndDestination);
  painter.restore();
}

void PaintSymbol(QPainter& painter, QPoint at, int orEntry, int andEntry,
                 const TCardPictures& pictures) {
  PaintMasked(painter, at, pictures.Entry(orEntry), pictures.Entry(andEntry));
}

void PaintSymbol(QImage& target, QPoint at, int orEntry, int andEntry,
                 const TCardPictures& pictures) {
  QPainter painter(&target);
  PaintSymbol(painter, at, orEntry, andEntry, pictures);
}

}  // namespace Ui
