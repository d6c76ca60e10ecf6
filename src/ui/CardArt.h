#pragma once
// The artwork of the picture table: suit symbols, faces and backs. Everything draws in the
// logical 71 x 96 coordinates of one card on a painter that already carries the device
// pixel ratio; the card outline itself is put on afterwards, pixel by pixel.

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace Ui::CardArt {

inline constexpr qreal CardWidth = 71, CardHeight = 96;

// Red for Diamonds and Hearts, near-black for Clubs and Spades.
QColor SuitColour(int suit);
// The symbol of suit 1..4 centred on 0, 0, one unit high.
const QPainterPath& SuitPath(int suit);
// Fills the symbol `height` high centred on `centre`; upside down for the lower half.
void DrawSuit(QPainter& painter, int suit, QPointF centre, qreal height, bool upsideDown = false,
              const QColor& colour = QColor());

// The index letter of rank 1..13 in the suit's colour, `height` high, centred on `top`'s x.
void DrawRankGlyph(QPainter& painter, int suit, int rank, QPointF top, qreal height);

// Everything of a face inside the outline: indices, pips or the court figure.
void DrawFace(QPainter& painter, int suit, int rank);
// One of the 13 built-in backs (1..13) inside the outline, margin included.
void DrawBack(QPainter& painter, int back, qreal ratio);

}  // namespace Ui::CardArt
