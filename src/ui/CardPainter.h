#pragma once
// Cards and empty-pile symbols go onto the table by bitwise raster combinations, the way
// the engine paints them: a card ORs the white card mask and ANDs its picture, so the table
// shows through the cut corners, and XORs the mask again to show it selected; a symbol ORs
// its light picture and ANDs its dark one. Targets must be 32-bit (RGB32 or premultiplied
// ARGB32, as widget backing stores are) at the pictures' device pixel ratio.

#include <QImage>
#include <QPainter>
#include <QPoint>

#include "ui/CardPictures.h"

namespace Ui {

// A card picture at `at` (logical pixels). A null picture draws nothing.
void PaintCard(QPainter& painter, QPoint at, const QImage& picture, bool selected,
               const TCardPictures& pictures);
void PaintCard(QImage& target, QPoint at, const QImage& picture, bool selected,
               const TCardPictures& pictures);

// Two pictures combined into the target: the first by OR, the second by AND.
void PaintMasked(QPainter& painter, QPoint at, const QImage& orPicture, const QImage& andPicture);

// An empty-pile symbol from its pair of table entries, e.g. 76 and 75 for the outline.
void PaintSymbol(QPainter& painter, QPoint at, int orEntry, int andEntry,
                 const TCardPictures& pictures);
void PaintSymbol(QImage& target, QPoint at, int orEntry, int andEntry,
                 const TCardPictures& pictures);

}  // namespace Ui
