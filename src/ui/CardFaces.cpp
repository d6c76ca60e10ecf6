// The 52 faces: suit symbols, rank indices, pip layouts, aces and the court figures.

#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/CardArt.h"

namespace Ui::CardArt {

namespace {

// Paints the markings of a playing card through a QPainter, in card units with y running
// downwards. DrawFace picks an ace, a pip layout or a court figure by rank and then adds the
// corner indices, which use the same stroked letters as DrawRankGlyph. Every suit symbol comes
// from SuitPath, a cache of outlines scaled to height 1 about the origin, so DrawSuit can place,
// size and turn it with the painter's transform alone. Court figures are built back to front from
// filled, outlined shapes, so the order of the drawing calls decides what hides what. Several
// helpers leave their pen and brush on the painter, and later steps set their own or knowingly
// inherit them.
const QColor Red(0xC8, 0x10, 0x2E);
const QColor Black(0x1C, 0x1C, 0x1E);
const QColor Ink(0x22, 0x1E, 0x1C);  // outlines of the court figures

// QTransform applies the call made last to the points first, so the path is centred on the origin
// and then scaled. Width keeps its proportion: the diamond, 76 by 100, becomes 0.76 by 1. The path
// must have a height above zero, since it is the divisor.
QPainterPath Normalised(QPainterPath path) {
  const QRectF box = path.boundingRect();
  QTransform t;
  t.scale(1 / box.height(), 1 / box.height());
  t.translate(-box.center().x(), -box.center().y());
  return t.map(path);
}

// One closed outline from the bottom tip up the left side, through the notch at (0, -28) and down
// the right side. Each left-hand control point has its mirror on the right, so an edit to one side
// needs the same edit on the other.
QPainterPath HeartPath() {
  QPainterPath p;
  p.moveTo(0, 50);
  p.cubicTo(-10, 36, -50, 12, -50, -18);
  p.cubicTo(-50, -38, -36, -50, -24, -50);
  p.cubicTo(-10, -50, -2, -40, 0, -28);
  p.cubicTo(2, -40, 10, -50, 24, -50);
  p.cubicTo(36, -50, 50, -38, 50, -18);
  p.cubicTo(50, 12, 10, 36, 0, 50);
  p.closeSubpath();
  return p;
}

QPainterPath DiamondPath() {
  QPainterPath p;
  p.moveTo(0, -50);
  // The control points lie nearer the centre than the straight edges do, so the four sides bow
  // slightly inwards.
  p.quadTo(12.6, -20.2, 38, 0);
  p.quadTo(12.6, 20.2, 0, 50);
  p.quadTo(-12.6, 20.2, -38, 0);
  p.quadTo(-12.6, -20.2, 0, -50);
  p.closeSubpath();
  return p;
}

QPainterPath ClubPath() {
  QPainterPath leaves;
  leaves.addEllipse(QPointF(0, -26), 23, 23);
  QPainterPath left, right, middle, stem;
  left.addEllipse(QPointF(-26, 8), 23, 23);
  right.addEllipse(QPointF(26, 8), 23, 23);
  // The two lower leaves end at x -3 and 3 and do not touch each other, so this disc closes the
  // gap between them where the stem begins.
  middle.addEllipse(QPointF(0, 4), 12, 12);
  stem.moveTo(-4, 8);
  stem.cubicTo(-4, 30, -10, 44, -19, 50);
  stem.lineTo(19, 50);
  stem.cubicTo(10, 44, 4, 30, 4, 8);
  stem.closeSubpath();
  // The parts overlap, and a path filled by the default odd-even rule would show holes there.
  // Uniting them gives a single outline that can be filled or stroked.
  return leaves.united(left).united(right).united(middle).united(stem).simplified();
}

QPainterPath SpadePath() {
  QPainterPath body;
  body.moveTo(0, -50);
  body.cubicTo(10, -32, 50, -14, 50, 14);
  body.cubicTo(50, 32, 38, 42, 25, 42);
  body.cubicTo(13, 42, 5, 36, 0, 28);
  body.cubicTo(-5, 36, -13, 42, -25, 42);
  body.cubicTo(-38, 42, -50, 32, -50, 14);
  body.cubicTo(-50, -14, -10, -32, 0, -50);
  body.closeSubpath();
  QPainterPath stem;
  // The stem starts at y 20, above the notch at y 28, so it overlaps the body and the union leaves
  // no gap. Its foot at y 52 makes the whole symbol 102 high before Normalised scales it.
  stem.moveTo(-3.5, 20);
  stem.cubicTo(-3.5, 36, -9, 46, -19, 52);
  stem.lineTo(19, 52);
  stem.cubicTo(9, 46, 3.5, 36, 3.5, 20);
  stem.closeSubpath();
  return body.united(stem).simplified();
}

// ---------------------------------------------------------------------------------------
// Rank indices: our own stroked letters, so every machine draws the same index whatever
// fonts it has. They are drawn on a grid of whole pixels, 7 wide (9 for the 10) and 10
// high, with 2-pixel strokes whose straight parts fall on pixel edges, so the index is
// crisp at ratio 1 and at every whole ratio.

constexpr qreal GlyphHeight = 10, GlyphPen = 2;

// Path holds the centre line of the strokes, so it has to be stroked and not filled. Width is the
// nominal cell used for centring, not the measured bounds of the path.
struct TGlyph {
  QPainterPath Path;
  qreal Width;
};

// A single stroke from the top right, down the left side and round the bowl. It stands apart from
// RankGlyph because the 9 is the same path turned over.
TGlyph SixGlyph() {
  QPainterPath p;
  p.moveTo(5.9, 1.7);
  p.cubicTo(5.4, 1.2, 4.6, 1, 3.8, 1);
  p.cubicTo(2.0, 1, 1, 2.6, 1, 5.2);
  p.cubicTo(1, 7.7, 2.0, 9, 3.6, 9);
  p.cubicTo(5.2, 9, 6.1, 7.9, 6.1, 6.6);
  p.cubicTo(6.1, 5.2, 5.1, 4.3, 3.7, 4.3);
  p.cubicTo(2.5, 4.3, 1.5, 4.9, 1, 5.9);
  return {p, 7};
}

// With a pen 2 wide, a centre line at 1 covers 0 to 2 and one at 9 covers 8 to 10, which is why so
// many coordinates are 1 or 9. Strokes are drawn with flat caps, so a free end such as the foot of
// the A has to run right to the grid edge at 10.
TGlyph RankGlyph(int rank) {
  QPainterPath p;
  switch (rank) {
    case 1:
      p.moveTo(0.8, 10);
      p.lineTo(3.5, 0.4);
      p.lineTo(6.2, 10);
      p.moveTo(2.1, 7);
      p.lineTo(4.9, 7);
      return {p, 7};
    case 2:
      p.moveTo(1, 3.1);
      p.cubicTo(1, 1.7, 2.1, 1, 3.5, 1);
      p.cubicTo(4.9, 1, 6, 1.7, 6, 3.1);
      p.cubicTo(6, 4.9, 4.4, 6, 1, 9);
      p.lineTo(7, 9);
      return {p, 7};
    case 3:
      p.moveTo(0.9, 1.9);
      p.cubicTo(1.5, 1.3, 2.4, 1, 3.5, 1);
      p.cubicTo(5.0, 1, 5.9, 1.8, 5.9, 2.9);
      p.cubicTo(5.9, 4.2, 4.9, 5, 3.4, 5);
      p.lineTo(2.6, 5);
      // Goes back to the end of the upper bowl, so that the lower bowl starts there and not at the
      // tip of the short middle bar.
      p.moveTo(3.4, 5);
      p.cubicTo(5.1, 5, 6.1, 5.9, 6.1, 7.0);
      p.cubicTo(6.1, 8.3, 5.0, 9, 3.5, 9);
      p.cubicTo(2.4, 9, 1.5, 8.7, 0.8, 8.0);
      return {p, 7};
    case 4:
      p.moveTo(5, 10);
      p.lineTo(5, 0.3);
      p.lineTo(0.8, 7);
      p.lineTo(7, 7);
      return {p, 7};
    case 5:
      p.moveTo(6.4, 1);
      p.lineTo(2, 1);
      p.lineTo(1.6, 4.9);
      p.cubicTo(2.2, 4.5, 2.9, 4.3, 3.6, 4.3);
      p.cubicTo(5.2, 4.3, 6.1, 5.3, 6.1, 6.6);
      p.cubicTo(6.1, 8.1, 5.0, 9, 3.5, 9);
      p.cubicTo(2.5, 9, 1.6, 8.7, 0.8, 8.0);
      return {p, 7};
    case 6: return SixGlyph();
    case 7:
      p.moveTo(0.6, 1);
      p.lineTo(6.4, 1);
      p.cubicTo(4.8, 3.4, 3.6, 6.4, 3.2, 10);
      return {p, 7};
    case 8:
      // The two rings meet at y 5: the upper centre line spans 1 to 5 and the lower 5 to 9. The
      // lower one is slightly wider.
      p.addEllipse(QPointF(3.5, 3.0), 2.3, 2.0);
      p.addEllipse(QPointF(3.5, 7.0), 2.6, 2.0);
      return {p, 7};
    case 9: {
      const TGlyph six = SixGlyph();
      QTransform t;
      // The rotation is applied to the points first and the shift second, so (x, y) becomes (7 -
      // x, 10 - y) and the glyph lands back in its cell. The 6's start at (5.9, 1.7) ends up at
      // (1.1, 8.3).
      t.translate(six.Width, GlyphHeight);
      t.rotate(180);
      return {t.map(six.Path), six.Width};
    }
    case 10:
      // Both digits share one path and one cell, so callers centre the 10 like a single letter.
      p.moveTo(0, 2.3);
      p.lineTo(2, 0.4);
      p.lineTo(2, 10);
      p.addEllipse(QPointF(6.6, 5), 2.3, 4.0);
      return {p, 9};
    case 11:
      p.moveTo(2, 1);
      p.lineTo(7, 1);
      p.moveTo(5, 1);
      p.lineTo(5, 6.8);
      p.cubicTo(5, 8.3, 4.2, 9, 3.1, 9);
      p.cubicTo(2.1, 9, 1.3, 8.4, 0.9, 7.5);
      return {p, 7};
    case 12:
      p.addEllipse(QPointF(3.5, 5), 2.5, 4.0);
      p.moveTo(4.0, 7.2);
      p.lineTo(6.9, 10.3);
      return {p, 7};
    // Draws the K for 13 and for any other value not listed above.
    default:
      p.moveTo(1, 0);
      p.lineTo(1, 10);
      p.moveTo(6.6, 0.2);
      p.lineTo(1.8, 5.8);
      p.moveTo(3.3, 4.3);
      p.lineTo(6.9, 10);
      return {p, 7};
  }
}

void StrokeGlyph(QPainter& p, const TGlyph& glyph, const QColor& colour) {
  // Sharp joins (the apex of A and 4) are cut off flat rather than poking out of the grid.
  QPen pen(colour, GlyphPen, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
  // The limit compares the length of the pointed join with the pen width. The nearly square corner
  // of the 5 stays pointed, while corners sharper than about 60 degrees are bevelled, such as the
  // apex of the A at about 31.
  pen.setMiterLimit(2);
  p.strokePath(glyph.Path, pen);
}

// The glyph fills y 4 to 14 and the small suit symbol, centred on 20 and 8 high, fills 16 to 24,
// which leaves a gap of 2. A centre at 7.5 puts a cell 7 wide at x 4 and one 9 wide at x 3, both
// whole pixels. Another centre or an even cell width could lose that alignment.
constexpr qreal IndexCentreX = 7.5, IndexTop = 4, IndexSuitY = 20, IndexSuitHeight = 8;

void DrawIndex(QPainter& p, int suit, int rank) {
  const QColor colour = SuitColour(suit);
  const TGlyph glyph = RankGlyph(rank);
  for (int half = 0; half < 2; ++half) {
    p.save();
    if (half == 1) {
      // Moving to the far corner and turning by 180 degrees sends (x, y) to (CardWidth - x,
      // CardHeight - y), so the same coordinates draw the opposite corner upside down.
      p.translate(CardWidth, CardHeight);
      p.rotate(180);
    }
    // The inner save keeps the glyph's offset away from the suit symbol, which is positioned in
    // card coordinates and not relative to the glyph.
    p.save();
    p.translate(IndexCentreX - glyph.Width / 2, IndexTop);
    StrokeGlyph(p, glyph, colour);
    p.restore();
    DrawSuit(p, suit, QPointF(IndexCentreX, IndexSuitY), IndexSuitHeight);
    p.restore();
  }
}

// ---------------------------------------------------------------------------------------
// Pip layouts, in the classic arrangement: three columns, pips in the lower half upside down.

constexpr qreal PipHeight = 12.8;
// Columns are 12 apart and the rows span 18 to 78 about the middle at 48. These are plain numbers
// not derived from CardWidth or CardHeight, so a change of card size has to be carried over by
// hand.
constexpr qreal ColLeft = 23.5, ColMid = 35.5, ColRight = 47.5;
constexpr qreal RowTop = 18, RowBottom = 78, RowMid = 48;
// Inner rows for the side columns of the 9 and 10, at y 38 and 58. The four rows are then 20
// apart, which leaves 7.2 between pips 12.8 high.
constexpr qreal RowQ1 = RowTop + (RowBottom - RowTop) / 3,
                RowQ2 = RowTop + 2 * (RowBottom - RowTop) / 3;

// Centre of one pip in card coordinates. Which way up it is drawn is not stored, because DrawPips
// derives it from Y.
struct TPip {
  qreal X, Y;
};

// The array length is deduced from the table, so adding or removing a pip needs no separate count.
// The comparison with RowMid is strict, which keeps pips on the middle row upright, as in the 3, 5
// and 9.
template <std::size_t N>
void DrawPips(QPainter& p, int suit, const TPip (&pips)[N]) {
  for (const TPip& pip : pips) DrawSuit(p, suit, QPointF(pip.X, pip.Y), PipHeight, pip.Y > RowMid);
}

void DrawPipCard(QPainter& p, int suit, int rank) {
  static const TPip two[] = {{ColMid, RowTop}, {ColMid, RowBottom}};
  static const TPip three[] = {{ColMid, RowTop}, {ColMid, RowMid}, {ColMid, RowBottom}};
  static const TPip four[] = {
      {ColLeft, RowTop}, {ColRight, RowTop}, {ColLeft, RowBottom}, {ColRight, RowBottom}};
  static const TPip five[] = {{ColLeft, RowTop},
                              {ColRight, RowTop},
                              {ColMid, RowMid},
                              {ColLeft, RowBottom},
                              {ColRight, RowBottom}};
  static const TPip six[] = {{ColLeft, RowTop},  {ColRight, RowTop},   {ColLeft, RowMid},
                             {ColRight, RowMid}, {ColLeft, RowBottom}, {ColRight, RowBottom}};
  // The odd pip sits halfway between the top and middle rows, at y 33, and has no partner below,
  // so this layout is not symmetrical top to bottom.
  static const TPip seven[] = {
      {ColLeft, RowTop},    {ColRight, RowTop}, {ColMid, (RowTop + RowMid) / 2},
      {ColLeft, RowMid},    {ColRight, RowMid}, {ColLeft, RowBottom},
      {ColRight, RowBottom}};
  // The two middle pips are moved 1 outwards from the halfway rows, to y 32 and 64, both 16 from
  // the centre of the card.
  static const TPip eight[] = {
      {ColLeft, RowTop},    {ColRight, RowTop},   {ColMid, (RowTop + RowMid) / 2 - 1},
      {ColLeft, RowMid},    {ColRight, RowMid},   {ColMid, (RowMid + RowBottom) / 2 + 1},
      {ColLeft, RowBottom}, {ColRight, RowBottom}};
  static const TPip nine[] = {{ColLeft, RowTop}, {ColRight, RowTop},   {ColLeft, RowQ1},
                              {ColRight, RowQ1}, {ColMid, RowMid},     {ColLeft, RowQ2},
                              {ColRight, RowQ2}, {ColLeft, RowBottom}, {ColRight, RowBottom}};
  // The middle pips lie halfway between the two outer rows at each end: (18 + 38) / 2 = 28 and (58
  // + 78) / 2 = 68.
  static const TPip ten[] = {{ColLeft, RowTop},
                             {ColRight, RowTop},
                             {ColMid, (RowTop + RowQ1) / 2},
                             {ColLeft, RowQ1},
                             {ColRight, RowQ1},
                             {ColLeft, RowQ2},
                             {ColRight, RowQ2},
                             {ColMid, (RowQ2 + RowBottom) / 2},
                             {ColLeft, RowBottom},
                             {ColRight, RowBottom}};
  switch (rank) {
    case 2: DrawPips(p, suit, two); break;
    case 3: DrawPips(p, suit, three); break;
    case 4: DrawPips(p, suit, four); break;
    case 5: DrawPips(p, suit, five); break;
    case 6: DrawPips(p, suit, six); break;
    case 7: DrawPips(p, suit, seven); break;
    case 8: DrawPips(p, suit, eight); break;
    case 9: DrawPips(p, suit, nine); break;
    default: DrawPips(p, suit, ten); break;
  }
}

// ---------------------------------------------------------------------------------------
// Aces: one large pip; the Ace of Spades gets the traditional ornate treatment, a laurel
// wreath, a ribbon and a contour inside the spade.

const QColor Gold(0xB8, 0x8A, 0x2A), GoldLight(0xE8, 0xC0, 0x5A);

// Because y grows downwards, angles run clockwise on the card: 0 is right, 90 the bottom, 180 left
// and 270 or -90 the top.
QPointF OnCircle(QPointF centre, qreal radius, qreal degrees) {
  const qreal a = qDegreesToRadians(degrees);
  return {centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)};
}

// Draws one branch from angle `from` to angle `to`, in either direction. Growth is clockwise when
// `to` is the larger, and the sign in `direction` lets the same steps serve both cases.
void Laurel(QPainter& p, QPointF centre, qreal radius, qreal from, qreal to) {
  // The branch, then leaves in pairs along it, pointing the way it grows.
  QPainterPath branch;
  // The arc is approximated by 40 straight pieces. For a branch of 155 degrees each covers just
  // under 4 degrees, so on a radius of 24 the corners cannot be seen.
  const int steps = 40;
  for (int i = 0; i <= steps; ++i) {
    const QPointF at = OnCircle(centre, radius, from + (to - from) * i / steps);
    if (i == 0)
      branch.moveTo(at);
    else
      branch.lineTo(at);
  }
  p.strokePath(branch, QPen(Gold.darker(120), 0.8, Qt::SolidLine, Qt::RoundCap));
  const qreal direction = to > from ? 1 : -1;
  // Multiplying by the direction makes the test work for rising and falling angles alike. From 100
  // to 255 the leaves sit at 109, 124 and so on up to 244, ten pairs, and the end itself is left
  // for the tip.
  for (qreal a = from + 9 * direction; (to - a) * direction > 0; a += 15 * direction) {
    for (int side : {-1, 1}) {
      p.save();
      p.translate(OnCircle(centre, radius, a));
      // The way of growth at angle a is a + 90 * direction. The leaf is drawn pointing up, which
      // is -90 degrees, so another 90 turns it onto that line, and 35 either way spreads the pair.
      p.rotate(a + 90 * direction + 90 + side * 35);
      QPainterPath leaf;
      leaf.moveTo(0, 0);
      leaf.cubicTo(1.3, -1.2, 1.3, -3.6, 0, -5);
      leaf.cubicTo(-1.3, -3.6, -1.3, -1.2, 0, 0);
      p.fillPath(leaf, side < 0 ? Gold : GoldLight);
      p.restore();
    }
  }
  // A single leaf closes the branch, turned by the same rule but without the spread, so it follows
  // the curve.
  p.save();
  p.translate(OnCircle(centre, radius, to));
  p.rotate(to + 90 * direction + 90);
  QPainterPath tip;
  tip.moveTo(0, 0);
  tip.cubicTo(1.2, -1.4, 1.2, -3.2, 0, -4.5);
  tip.cubicTo(-1.2, -3.2, -1.2, -1.4, 0, 0);
  p.fillPath(tip, Gold);
  p.restore();
}

void DrawAce(QPainter& p, int suit) {
  const QPointF centre(35.5, 48);
  if (suit != 4) {
    // The diamond is narrower than the other suits, so it is drawn taller: 34 high makes it about
    // 26 wide, against 30 by 30 for the heart.
    DrawSuit(p, suit, centre, suit == 2 ? 34 : 30);
    return;
  }
  const QPointF wreath(35.5, 47);
  // The second branch mirrors the first about the vertical axis, each angle a becoming 180 - a:
  // 100 gives 80 and 255 gives -75. That leaves 20 degrees open at the foot, where the ribbon
  // goes, and 30 at the top.
  Laurel(p, wreath, 24, 100, 255);
  Laurel(p, wreath, 24, 80, -75);
  // A red ribbon tying the branches at the foot.
  const QPointF knot = OnCircle(wreath, 24, 90);
  const QColor ribbon(0xC8, 0x10, 0x2E);
  for (int side : {-1, 1}) {
    QPainterPath loop;
    loop.moveTo(knot);
    loop.cubicTo(knot + QPointF(side * 3, -3.2), knot + QPointF(side * 6, -1.5),
                 knot + QPointF(side * 4.5, 0.8));
    loop.cubicTo(knot + QPointF(side * 3.5, 1.8), knot + QPointF(side * 1.5, 1), knot);
    p.fillPath(loop, ribbon);
    QPainterPath tail;
    tail.moveTo(knot);
    tail.lineTo(knot + QPointF(side * 2.2, 5.5));
    tail.lineTo(knot + QPointF(side * 3.4, 4.6));
    tail.closeSubpath();
    p.fillPath(tail, ribbon.darker(120));
  }
  // The knot is painted after the loops and tails to cover the point where they meet. Unlike
  // fillPath, drawEllipse uses the painter's current pen and brush, so both are set here, and they
  // stay set when the ace is finished.
  p.setPen(Qt::NoPen);
  p.setBrush(ribbon.darker(130));
  p.drawEllipse(knot, 1.2, 1.1);
  // The spade with a white contour inside and a gold heart to it.
  const QPointF spade(35.5, 46.5);
  const qreal height = 36;
  DrawSuit(p, 4, spade, height);
  p.save();
  p.translate(spade);
  // From here to the restore, one unit is the full height of the spade, so the normalised outline
  // can be used as it is.
  p.scale(height, height);
  QTransform inset;
  // The outline is shrunk first and then raised by 0.035 of the height, about 1.26 card units. The
  // width shrinks less than the height, to 0.84 against 0.8.
  inset.translate(0, -0.035);
  inset.scale(0.84, 0.8);
  p.setBrush(Qt::NoBrush);
  // The painter's scale enlarges the pen as well, so dividing by the height brings the line back
  // to 0.75 card units.
  p.setPen(QPen(Qt::white, 0.75 / height));
  p.drawPath(inset.map(SuitPath(4)));
  QTransform small;
  small.translate(0, -0.02);
  // The gold centre is the spade outline again at 0.3 of its size, 10.8 card units high.
  small.scale(0.3, 0.3);
  p.fillPath(small.map(SuitPath(4)), GoldLight);
  p.restore();
}

// ---------------------------------------------------------------------------------------
// Court cards: a double-headed figure in a framed panel. Each half is drawn in the upper
// half of the panel and turned about the card's centre for the lower one. The king wears
// the tall crown and a beard, the queen a small crown over long hair and holds a flower,
// the jack a feathered cap; each holds his or her own thing, so the three tell apart at a
// glance even in a fanned pile.

struct TPalette {
  // PaletteOf fills these by position, so their order here must match the order of the colours in
  // each of its rows.
  QColor Main, MainDark, Accent, Trim, Hair, Beard;
};

TPalette PaletteOf(int suit) {
  switch (suit) {
    case 1:  // Clubs
      return {QColor(0x22, 0x4A, 0x9C), QColor(0x12, 0x28, 0x5C), QColor(0xC8, 0x10, 0x2E),
              QColor(0xEC, 0xB8, 0x3C), QColor(0x6A, 0x40, 0x1E), QColor(0xDE, 0xDC, 0xD6)};
    case 2:  // Diamonds
      return {QColor(0xC8, 0x10, 0x2E), QColor(0x7E, 0x06, 0x1A), QColor(0x2A, 0x7A, 0x44),
              QColor(0xEC, 0xB8, 0x3C), QColor(0xC8, 0x8A, 0x30), QColor(0xB4, 0x74, 0x34)};
    case 3:  // Hearts
      return {QColor(0xC8, 0x10, 0x2E), QColor(0x7E, 0x06, 0x1A), QColor(0x22, 0x4A, 0x9C),
              QColor(0xEC, 0xB8, 0x3C), QColor(0x8A, 0x50, 0x22), QColor(0xDE, 0xDC, 0xD6)};
    default:  // Spades
      return {QColor(0x26, 0x28, 0x3A), QColor(0x0E, 0x0E, 0x16), QColor(0xC8, 0x10, 0x2E),
              QColor(0xEC, 0xB8, 0x3C), QColor(0x2E, 0x20, 0x16), QColor(0x9C, 0x9C, 0xA2)};
  }
}

const QColor Skin(0xF8, 0xD8, 0xB4), SkinShade(0xD8, 0xA4, 0x7C);
const QColor Steel(0xDA, 0xE0, 0xE8), SteelDark(0x8C, 0x96, 0xA4), Wood(0x8A, 0x5A, 0x2C);
const QColor Leaf(0x2E, 0x8B, 0x3E), Ermine(0xFF, 0xFF, 0xFA);

// The panel is centred on (35.5, 48), the same x as HeadX. The edges lie on half units so that the
// frame line, 1 wide, fills a whole unit: 14.5 covers 14 to 15. The half-turn puts the panel back
// on itself only while CardWidth is 71 and CardHeight is 96.
constexpr qreal PanelLeft = 14.5, PanelTop = 9.5, PanelRight = 56.5, PanelBottom = 86.5;
constexpr qreal Middle = CardHeight / 2;
constexpr qreal HeadX = 35.5, HeadY = 25.5;

// Leaves its pen and brush on the painter. A caller that next strokes an open curve with drawPath
// must clear the brush first, or the area under the curve is filled with the last colour.
void Outlined(QPainter& p, const QPainterPath& path, const QColor& fill, qreal width = 0.6) {
  p.setPen(QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(path);
}

// Leaves the pen switched off, so whatever is stroked next has to set one.
void Dot(QPainter& p, QPointF at, qreal r, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(at, r, r);
}

void Line(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
}

QPainterPath EllipsePath(QPointF centre, qreal rx, qreal ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

// Face, eyes, brows, nose and mouth.
void DrawHead(QPainter& p, bool female) {
  // The face goes down first because all the features lie on top of it. Hair at the front, beards,
  // crowns and caps have to be drawn after this function for the same reason.
  Outlined(p, EllipsePath(QPointF(HeadX, HeadY), 5.6, 6.6), Skin, 0.6);
  const QColor eye(0x1E, 0x2A, 0x48);
  for (int side : {-1, 1}) {
    const QPointF at(HeadX + side * 2.2, HeadY - 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(at, 1.2, 0.75);
    Dot(p, at + QPointF(side * 0.15, 0), 0.6, eye);
    QPainterPath brow;
    brow.moveTo(HeadX + side * 3.6, HeadY - 2.2);
    brow.quadTo(HeadX + side * 2.3, HeadY - 3.2, HeadX + side * 0.9, HeadY - 2.4);
    p.setPen(QPen(Ink, female ? 0.45 : 0.65, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(brow);
    // The cheek colour is partly transparent, so the skin shows through. The higher alpha gives
    // the queen the stronger blush.
    Dot(p, QPointF(HeadX + side * 3.4, HeadY + 2.0), 1.0,
        QColor(0xF0, 0x98, 0x88, female ? 150 : 90));
  }
  QPainterPath nose;
  nose.moveTo(HeadX + 0.1, HeadY - 0.9);
  nose.quadTo(HeadX - 0.9, HeadY + 1.6, HeadX - 0.2, HeadY + 2.1);
  nose.lineTo(HeadX + 0.7, HeadY + 1.9);
  p.setPen(QPen(SkinShade.darker(120), 0.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(nose);
  QPainterPath mouth;
  mouth.moveTo(HeadX - 1.5, HeadY + 3.6);
  mouth.quadTo(HeadX, HeadY + 4.5, HeadX + 1.5, HeadY + 3.6);
  // A second curve back to the start turns the queen's mouth into a closed shape that can be
  // filled as lips. The other figures keep the single open curve, which stays unfilled because the
  // brush is still off from the nose.
  if (female) {
    mouth.quadTo(HeadX, HeadY + 3.2, HeadX - 1.5, HeadY + 3.6);
    p.setPen(QPen(QColor(0xB0, 0x18, 0x28), 0.4));
    p.setBrush(QColor(0xD8, 0x30, 0x40));
  } else {
    p.setPen(QPen(QColor(0x90, 0x40, 0x30), 0.6, Qt::SolidLine, Qt::RoundCap));
  }
  p.drawPath(mouth);
}

// Shoulders and body down to the middle line.
QPainterPath Torso(qreal shoulder, qreal bottom, qreal top = 34) {
  // `shoulder` and `bottom` are half-widths about HeadX and `top` is the y of the neck edge. The
  // outline runs 1 past the middle line so that its lower edge falls outside the clip set by
  // DrawCourt and no stroke shows where the halves meet.
  QPainterPath body;
  body.moveTo(HeadX - bottom, Middle + 1);
  body.cubicTo(HeadX - bottom, top + 7, HeadX - shoulder - 1, top + 1.5, HeadX - shoulder + 4,
               top + 0.6);
  body.lineTo(HeadX - 4, top);
  body.lineTo(HeadX + 4, top);
  body.lineTo(HeadX + shoulder - 4, top + 0.6);
  body.cubicTo(HeadX + shoulder + 1, top + 1.5, HeadX + bottom, top + 7, HeadX + bottom,
               Middle + 1);
  body.closeSubpath();
  return body;
}

void DrawNeck(QPainter& p) {
  QPainterPath neck;
  // The neck spans y 29.5 to 35.5, longer than what stays visible: the head covers its upper end
  // and the clothing its lower one. It therefore has to be drawn before both.
  neck.addRect(QRectF(HeadX - 2.4, HeadY + 4, 4.8, 6));
  Outlined(p, neck, SkinShade.lighter(112), 0.5);
}

QPainterPath Hand(QPointF at) { return EllipsePath(at, 2.1, 1.8); }

// A forearm raised from the bottom of the half to a hand at `hand`, with a cuff at the wrist.
void DrawRaisedHand(QPainter& p, QPointF hand, const QColor& sleeve, const QColor& cuff) {
  // The sleeve widens from 6 at the wrist to 7.2 at the bottom and, like the torso, runs past the
  // middle line to be cut by the clip.
  QPainterPath arm;
  arm.moveTo(hand.x() - 3.6, Middle + 1);
  arm.lineTo(hand.x() - 3.0, hand.y() + 2.4);
  arm.lineTo(hand.x() + 3.0, hand.y() + 2.4);
  arm.lineTo(hand.x() + 3.6, Middle + 1);
  arm.closeSubpath();
  Outlined(p, arm, sleeve, 0.5);
  Line(p, QPointF(hand.x(), hand.y() + 5), QPointF(hand.x() + 0.4, Middle), sleeve.darker(150),
       0.5);
  // The cuff covers the top edge of the sleeve and the hand then covers the top of the cuff, so
  // these three have to stay in this order.
  QPainterPath band;
  band.addRoundedRect(QRectF(hand.x() - 3.4, hand.y() + 1.2, 6.8, 2.4), 1, 1);
  Outlined(p, band, cuff, 0.45);
  Outlined(p, Hand(hand), Skin, 0.5);
}

void DrawPanelPip(QPainter& p, int suit, QPointF at) { DrawSuit(p, suit, at, 6.5); }

// What a king holds upright behind his right shoulder: a sword, an axe or a sceptre.
void DrawKingsArm(QPainter& p, int suit, const TPalette& c) {
  // DrawKingHalf places the hand on this same x, so the two must be moved together.
  const qreal x = 50;
  if (suit == 1) {  // sceptre
    // A wide dark line under a narrower coloured one gives an outlined shaft, with an edge of (2.0
    // - 1.1) / 2 = 0.45 on each side. The shaft runs on to y 46, where the hand and sleeve drawn
    // later cover its end.
    Line(p, QPointF(x, 19), QPointF(x, 46), Ink, 2.0);
    Line(p, QPointF(x, 19), QPointF(x, 46), c.Trim, 1.1);
    Outlined(p, EllipsePath(QPointF(x, 17), 2.4, 2.4), c.Trim, 0.5);
    Dot(p, QPointF(x - 0.6, 16.4), 0.7, Qt::white);
    QPainterPath cross;
    cross.addRect(QRectF(x - 0.5, 12, 1, 3.2));
    cross.addRect(QRectF(x - 1.5, 12.9, 3, 1));
    Outlined(p, cross, c.Trim, 0.3);
    return;
  }
  if (suit == 2) {  // axe
    Line(p, QPointF(x, 12), QPointF(x, 46), Ink, 2.0);
    Line(p, QPointF(x, 12), QPointF(x, 46), Wood, 1.1);
    QPainterPath head;
    head.moveTo(x + 0.6, 13.5);
    head.cubicTo(x + 4.5, 13, x + 6.5, 15.5, x + 6.5, 20.5);
    head.cubicTo(x + 4.5, 19, x + 2.5, 19, x + 0.6, 19.5);
    head.closeSubpath();
    // A second closed shape in the same path, the spike behind the blade, so one call fills and
    // outlines both.
    head.moveTo(x - 0.6, 14.5);
    head.lineTo(x - 3.2, 16.5);
    head.lineTo(x - 0.6, 18.5);
    head.closeSubpath();
    Outlined(p, head, Steel, 0.5);
    return;
  }
  QPainterPath blade;  // sword
  blade.moveTo(x, 10.8);
  blade.lineTo(x + 1.5, 13.5);
  blade.lineTo(x + 1.5, 38);
  // The blade stops at y 38 because the guard, drawn later by DrawKingHalf from 37.6 to 39.5,
  // covers its end.
  blade.lineTo(x - 1.5, 38);
  blade.lineTo(x - 1.5, 13.5);
  blade.closeSubpath();
  Outlined(p, blade, Steel, 0.5);
  Line(p, QPointF(x, 14), QPointF(x, 37), SteelDark, 0.5);
}

// Painted from back to front: weapon, hair, neck, robe, cape, hand, face, beard and crown. Moving
// a step changes what it hides; the beard, for instance, has to follow the head to lie over the
// chin.
void DrawKingHalf(QPainter& p, int suit, const TPalette& c) {
  DrawKingsArm(p, suit, c);
  // Hair behind the head.
  Outlined(p, EllipsePath(QPointF(HeadX, HeadY + 1.5), 7.6, 7.8), c.Beard, 0.55);
  DrawNeck(p);
  // The robe, with gold trim down each side and a jewelled band down the front.
  Outlined(p, Torso(16, 18.5), c.Main);
  for (int side : {-1, 1}) {
    QPainterPath trim;
    trim.moveTo(HeadX + side * 9, 37);
    trim.cubicTo(HeadX + side * 10.5, 41, HeadX + side * 11, 45, HeadX + side * 11, Middle + 1);
    // Both strokes follow the same open curve, so the brush left by the robe must be off or the
    // area between curve and chord would be filled. The darker, wider stroke leaves a 0.45 edge on
    // each side of the gold.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, 2.2));
    p.drawPath(trim);
    p.setPen(QPen(c.Trim, 1.3));
    p.drawPath(trim);
  }
  QPainterPath band;
  // The band begins at y 37, above the lower edge of the cape, so that the cape drawn next hides
  // its top.
  band.addRect(QRectF(HeadX - 3, 37, 6, Middle + 1 - 37));
  Outlined(p, band, c.Accent, 0.5);
  for (qreal y : {40.0, 44.0}) {
    QPainterPath jewel;
    jewel.moveTo(HeadX, y - 1.6);
    jewel.lineTo(HeadX + 1.4, y);
    jewel.lineTo(HeadX, y + 1.6);
    jewel.lineTo(HeadX - 1.4, y);
    jewel.closeSubpath();
    Outlined(p, jewel, c.Trim, 0.35);
  }
  // Ermine cape over the shoulders.
  QPainterPath cape;
  cape.moveTo(HeadX - 15.5, 38.5);
  cape.cubicTo(HeadX - 13, 34.8, HeadX - 8, 33.6, HeadX - 4.5, 33.6);
  cape.lineTo(HeadX + 4.5, 33.6);
  cape.cubicTo(HeadX + 8, 33.6, HeadX + 13, 34.8, HeadX + 15.5, 38.5);
  cape.cubicTo(HeadX + 10, 37, HeadX + 5, 37.3, HeadX, 38.4);
  cape.cubicTo(HeadX - 5, 37.3, HeadX - 10, 37, HeadX - 15.5, 38.5);
  Outlined(p, cape, Ermine, 0.55);
  for (qreal dx : {-11.5, -7.0, 7.0, 11.5}) {
    QPainterPath tail;
    tail.moveTo(HeadX + dx, 34.9);
    tail.lineTo(HeadX + dx + 0.6, 36.6);
    tail.lineTo(HeadX + dx - 0.6, 36.6);
    tail.closeSubpath();
    p.fillPath(tail, Ink);
  }
  // The hand on the hilt or shaft.
  if (suit == 3 || suit == 4) {
    QPainterPath guard;
    guard.addRoundedRect(QRectF(45.6, 37.6, 8.8, 1.9), 0.9, 0.9);
    Outlined(p, guard, c.Trim, 0.45);
  }
  DrawRaisedHand(p, QPointF(50, 40.8), c.Accent, Ermine);
  DrawHead(p, false);
  // Full beard with a moustache.
  QPainterPath beard;
  beard.moveTo(HeadX - 5.6, HeadY + 0.2);
  beard.cubicTo(HeadX - 6.2, HeadY + 7, HeadX - 3, HeadY + 12, HeadX, HeadY + 12.8);
  beard.cubicTo(HeadX + 3, HeadY + 12, HeadX + 6.2, HeadY + 7, HeadX + 5.6, HeadY + 0.2);
  beard.cubicTo(HeadX + 4.4, HeadY + 4.8, HeadX + 2.4, HeadY + 5.4, HeadX, HeadY + 5.2);
  beard.cubicTo(HeadX - 2.4, HeadY + 5.4, HeadX - 4.4, HeadY + 4.8, HeadX - 5.6, HeadY + 0.2);
  Outlined(p, beard, c.Beard, 0.55);
  for (int side : {-1, 1}) {
    Line(p, QPointF(HeadX + side * 2.2, HeadY + 7), QPointF(HeadX + side * 1.4, HeadY + 10.6),
         c.Beard.darker(140), 0.45);
  }
  // The moustache lies on the beard in a slightly darker shade, so that it stands out from it.
  QPainterPath whiskers;
  whiskers.moveTo(HeadX - 4.2, HeadY + 4.2);
  whiskers.quadTo(HeadX - 1.8, HeadY + 2.0, HeadX, HeadY + 3.0);
  whiskers.quadTo(HeadX + 1.8, HeadY + 2.0, HeadX + 4.2, HeadY + 4.2);
  whiskers.quadTo(HeadX + 1.8, HeadY + 3.6, HeadX, HeadY + 4.0);
  whiskers.quadTo(HeadX - 1.8, HeadY + 3.6, HeadX - 4.2, HeadY + 4.2);
  Outlined(p, whiskers, c.Beard.darker(112), 0.4);
  // A tall crown with five points and a jewelled rim.
  QPainterPath crown;
  // The tallest peaks reach y 10.1, while the panel's clip begins at 9.5, so there is hardly any
  // room to make the crown higher.
  crown.moveTo(HeadX - 7.8, HeadY - 4.8);
  crown.lineTo(HeadX - 8.8, HeadY - 13.6);
  crown.lineTo(HeadX - 5.0, HeadY - 9.4);
  crown.lineTo(HeadX - 2.8, HeadY - 15.4);
  crown.lineTo(HeadX, HeadY - 10.2);
  crown.lineTo(HeadX + 2.8, HeadY - 15.4);
  crown.lineTo(HeadX + 5.0, HeadY - 9.4);
  crown.lineTo(HeadX + 8.8, HeadY - 13.6);
  crown.lineTo(HeadX + 7.8, HeadY - 4.8);
  crown.closeSubpath();
  Outlined(p, crown, c.Trim, 0.55);
  QPainterPath rim;
  rim.addRoundedRect(QRectF(HeadX - 8.4, HeadY - 7.2, 16.8, 2.9), 0.8, 0.8);
  Outlined(p, rim, c.Trim.darker(112), 0.5);
  // One pearl for each of the four peaks, centred 0.3 above its tip. The outer peaks are lower,
  // and the test on the distance from the centre picks their height.
  for (qreal dx : {-8.8, -2.8, 2.8, 8.8})
    Dot(p, QPointF(HeadX + dx, HeadY + (std::abs(dx) > 5 ? -13.9 : -15.7)), 0.95, Ermine);
  Dot(p, QPointF(HeadX, HeadY - 5.75), 1.1, c.Accent == c.Main ? Ermine : c.Accent);
  // lighter(100) leaves the colour unchanged, so the side stones are plain blue for suits 2 and 4
  // and a paler blue for 1 and 3.
  for (int side : {-1, 1})
    Dot(p, QPointF(HeadX + side * 4.8, HeadY - 5.75), 0.75,
        QColor(0x22, 0x4A, 0x9C).lighter(suit == 1 || suit == 3 ? 160 : 100));
  DrawPanelPip(p, suit, QPointF(19.8, 15.2));
}

// Painted from back to front like the king, with the flower complete before the hand that holds
// it. The flower takes the left side, so the panel pip moves to the right corner, as far from its
// edge as the king's is from the left one.
void DrawQueenHalf(QPainter& p, int suit, const TPalette& c) {
  // Long hair, falling behind the shoulders.
  QPainterPath hair;
  hair.moveTo(HeadX - 6.8, HeadY - 4.5);
  hair.cubicTo(HeadX - 10, HeadY + 2, HeadX - 9, HeadY + 9, HeadX - 11.5, HeadY + 12.5);
  hair.lineTo(HeadX + 11.5, HeadY + 12.5);
  hair.cubicTo(HeadX + 9, HeadY + 9, HeadX + 10, HeadY + 2, HeadX + 6.8, HeadY - 4.5);
  hair.cubicTo(HeadX + 4.2, HeadY - 9.2, HeadX - 4.2, HeadY - 9.2, HeadX - 6.8, HeadY - 4.5);
  Outlined(p, hair, c.Hair, 0.55);
  for (int side : {-1, 1}) {
    Line(p, QPointF(HeadX + side * 7.6, HeadY + 1), QPointF(HeadX + side * 9.4, HeadY + 10.5),
         c.Hair.darker(140), 0.45);
  }
  DrawNeck(p);
  // Gown with a square neckline, a laced bodice and puffed sleeves.
  Outlined(p, Torso(15, 17.5, 35), c.Main);
  QPainterPath neckline;
  neckline.moveTo(HeadX - 6, 35);
  neckline.lineTo(HeadX - 5, 39.2);
  neckline.quadTo(HeadX, 40.6, HeadX + 5, 39.2);
  neckline.lineTo(HeadX + 6, 35);
  neckline.closeSubpath();
  Outlined(p, neckline, Skin, 0.5);
  QPainterPath bodice;
  bodice.moveTo(HeadX - 6.5, Middle + 1);
  // The upper edge repeats the curve of the neckline 0.4 lower, so the two should be altered
  // together.
  bodice.lineTo(HeadX - 5.2, 39.6);
  bodice.quadTo(HeadX, 41, HeadX + 5.2, 39.6);
  bodice.lineTo(HeadX + 6.5, Middle + 1);
  bodice.closeSubpath();
  Outlined(p, bodice, c.Accent, 0.55);
  p.setPen(QPen(c.Trim, 0.6));
  // Each step draws one cross of the lacing. With Middle at 48 the crosses start at y 41.6, 43.8
  // and 46.0, and the last ends at 47.6, just above the middle line.
  for (qreal y = 41.6; y < Middle; y += 2.2) {
    p.drawLine(QPointF(HeadX - 2, y), QPointF(HeadX + 2, y + 1.6));
    p.drawLine(QPointF(HeadX + 2, y), QPointF(HeadX - 2, y + 1.6));
  }
  for (int i = 0; i <= 6; ++i) {  // pearls
    const qreal t = i / 6.0;
    // The term in brackets is 0 at both ends and 1 in the middle, so the string hangs in a
    // parabola: the outer pearls are at y 36.6 and the fourth at 38.8. Dividing by 6.0 and not 6
    // keeps t from being truncated to 0.
    Dot(p, QPointF(HeadX - 4.2 + 8.4 * t, 36.6 + 2.2 * (1 - (2 * t - 1) * (2 * t - 1))), 0.55,
        Ermine);
  }
  Dot(p, QPointF(HeadX, 39.6), 0.9, c.Accent == c.Main ? c.Trim : c.Accent);
  for (int side : {-1, 1}) {
    const QPointF at(HeadX + side * 13.6, 39.2);
    Outlined(p, EllipsePath(at, 4.3, 3.6), c.Accent, 0.55);
    Line(p, at + QPointF(-side * 1.6, -3.2), at + QPointF(side * 0.4, 3.4), c.Trim, 0.8);
    Line(p, at + QPointF(side * 1.2, -3.0), at + QPointF(side * 2.6, 2.6), c.Trim, 0.8);
  }
  DrawHead(p, true);
  // The fringe has to follow the head, as it covers the top of the forehead, and the crown then
  // covers the top of the fringe.
  QPainterPath fringe;
  fringe.moveTo(HeadX - 5.7, HeadY - 1.4);
  fringe.cubicTo(HeadX - 5.0, HeadY - 7.4, HeadX + 5.0, HeadY - 7.4, HeadX + 5.7, HeadY - 1.4);
  fringe.cubicTo(HeadX + 3.4, HeadY - 4.8, HeadX - 3.4, HeadY - 4.8, HeadX - 5.7, HeadY - 1.4);
  Outlined(p, fringe, c.Hair, 0.5);
  // A small crown of three fleurons.
  QPainterPath crown;
  crown.moveTo(HeadX - 5.6, HeadY - 5.6);
  crown.lineTo(HeadX - 6.2, HeadY - 10.6);
  crown.lineTo(HeadX - 3.0, HeadY - 8.0);
  crown.lineTo(HeadX, HeadY - 12.4);
  crown.lineTo(HeadX + 3.0, HeadY - 8.0);
  crown.lineTo(HeadX + 6.2, HeadY - 10.6);
  crown.lineTo(HeadX + 5.6, HeadY - 5.6);
  crown.quadTo(HeadX, HeadY - 7.2, HeadX - 5.6, HeadY - 5.6);
  Outlined(p, crown, c.Trim, 0.5);
  Dot(p, QPointF(HeadX, HeadY - 12.9), 0.85, Ermine);
  for (int side : {-1, 1}) Dot(p, QPointF(HeadX + side * 6.2, HeadY - 11.1), 0.7, Ermine);
  Dot(p, QPointF(HeadX, HeadY - 7.9), 0.9, c.Accent == c.Main ? Ermine : c.Accent);
  // A flower held up in her left hand.
  QPainterPath stem;
  // The stem starts at y 42, behind the hand drawn later at (22, 41.6), and ends at 22, behind the
  // petals.
  stem.moveTo(21.8, 42);
  stem.cubicTo(21.2, 35, 22.6, 29, 21.6, 22);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Leaf.darker(140), 0.9, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(stem);
  QPainterPath leaf;
  leaf.moveTo(21.8, 31.5);
  leaf.cubicTo(18.3, 30.5, 17.2, 28.2, 17.3, 26.8);
  leaf.cubicTo(19.6, 27, 21.5, 29, 21.8, 31.5);
  Outlined(p, leaf, Leaf, 0.4);
  // The black suits get a red flower and the red suits a yellow one.
  const bool rose = suit == 1 || suit == 4;
  const QColor petal = rose ? QColor(0xD8, 0x20, 0x40) : QColor(0xF4, 0xC4, 0x30);
  for (int i = 0; i < 5; ++i) {
    // Each petal is drawn straight up and turned about the flower's centre by a multiple of 72
    // degrees. Restoring each time keeps the turns from adding up.
    p.save();
    p.translate(21.6, 20.2);
    p.rotate(i * 72);
    Outlined(p, EllipsePath(QPointF(0, -2.2), 1.8, 2.3), petal, 0.4);
    p.restore();
  }
  Dot(p, QPointF(21.6, 20.2), 1.2, rose ? QColor(0x90, 0x08, 0x20) : QColor(0xB0, 0x50, 0x10));
  DrawRaisedHand(p, QPointF(22, 41.6), c.Accent, c.Trim);
  DrawPanelPip(p, suit, QPointF(51.2, 15.2));
}

// Painted from back to front like the other figures, with the halberd first and the cap after the
// face. The shaft and the raised hand share the same x, so they move together.
void DrawJackHalf(QPainter& p, int suit, const TPalette& c) {
  // Halberd behind the right shoulder.
  const qreal x = 50;
  Line(p, QPointF(x, 14), QPointF(x, 46), Ink, 2.0);
  Line(p, QPointF(x, 14), QPointF(x, 46), Wood, 1.1);
  QPainterPath head;
  head.moveTo(x, 9.8);
  head.lineTo(x + 1.2, 14);
  head.lineTo(x + 0.6, 14.8);
  head.cubicTo(x + 4, 14.8, x + 5.4, 16.8, x + 5.4, 21);
  head.cubicTo(x + 3.6, 19.5, x + 2, 19.2, x + 0.6, 19.4);
  head.lineTo(x - 0.6, 19.4);
  head.lineTo(x - 3.4, 18);
  head.lineTo(x - 0.6, 16.6);
  head.lineTo(x - 1.2, 14);
  head.closeSubpath();
  Outlined(p, head, Steel, 0.45);
  Dot(p, QPointF(x, 22), 0.9, c.Accent == c.Main ? c.Trim : c.Accent);
  // Pageboy hair, under the cap.
  QPainterPath hair;
  hair.moveTo(HeadX - 6.6, HeadY - 3);
  hair.cubicTo(HeadX - 8.6, HeadY + 2, HeadX - 8.4, HeadY + 6, HeadX - 6.4, HeadY + 7.6);
  hair.lineTo(HeadX + 6.4, HeadY + 7.6);
  hair.cubicTo(HeadX + 8.4, HeadY + 6, HeadX + 8.6, HeadY + 2, HeadX + 6.6, HeadY - 3);
  hair.closeSubpath();
  Outlined(p, hair, c.Hair, 0.5);
  DrawNeck(p);
  // Doublet with slashed stripes and a white falling collar.
  Outlined(p, Torso(15, 17, 35), c.Main);
  p.save();
  // setClipPath replaces the clip DrawCourt made for this half, so for the moment the middle line
  // is not protected. The slashes end at y 47.5, or 47.7 with their outline, and so stay within
  // the half; the restore brings the panel's clip back.
  p.setClipPath(Torso(15, 17, 35));
  for (qreal dx : {-10.0, -5.0, 5.0, 10.0}) {
    QPainterPath slash;
    slash.addRoundedRect(QRectF(HeadX + dx - 1.1, 38.5, 2.2, 9), 1, 1);
    Outlined(p, slash, c.Accent, 0.4);
  }
  p.restore();
  QPainterPath collar;
  collar.moveTo(HeadX - 8.5, 34.8);
  collar.lineTo(HeadX - 1, 40.6);
  collar.lineTo(HeadX, 37.2);
  collar.lineTo(HeadX + 1, 40.6);
  collar.lineTo(HeadX + 8.5, 34.8);
  collar.quadTo(HeadX, 36.4, HeadX - 8.5, 34.8);
  Outlined(p, collar, Ermine, 0.5);
  for (qreal y : {41.6, 43.4}) Dot(p, QPointF(HeadX, y), 0.6, c.Trim);
  // The raised hand on the shaft.
  DrawRaisedHand(p, QPointF(x, 40.9), c.Accent, c.Trim);
  DrawHead(p, false);
  // A beret worn at an angle, with a long feather sweeping back.
  const QColor feather = suit == 1 || suit == 4 ? Ermine : QColor(0xF4, 0xC4, 0x30);
  QPainterPath plume;
  // Feather and quill come before the cap so that the cap hides the root of the plume.
  plume.moveTo(HeadX - 2, HeadY - 7.6);
  plume.cubicTo(HeadX - 3.5, HeadY - 12, HeadX - 6.5, HeadY - 15, HeadX - 11, HeadY - 16);
  plume.cubicTo(HeadX - 8.5, HeadY - 13.5, HeadX - 7.6, HeadY - 10, HeadX - 6.6, HeadY - 6.2);
  plume.closeSubpath();
  Outlined(p, plume, feather, 0.45);
  QPainterPath quill;
  quill.moveTo(HeadX - 4, HeadY - 7);
  quill.cubicTo(HeadX - 5, HeadY - 11, HeadX - 7, HeadY - 14, HeadX - 10.4, HeadY - 15.6);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Ink, 0.35));
  p.drawPath(quill);
  QPainterPath cap;
  cap.moveTo(HeadX - 7.8, HeadY - 3.2);
  cap.cubicTo(HeadX - 9.4, HeadY - 10.6, HeadX + 7.4, HeadY - 12.6, HeadX + 9.4, HeadY - 4.4);
  cap.cubicTo(HeadX + 4.4, HeadY - 6.0, HeadX - 3.2, HeadY - 5.2, HeadX - 7.8, HeadY - 3.2);
  Outlined(p, cap, c.Accent == c.Main ? c.MainDark : c.Accent, 0.55);
  QPainterPath brim;
  brim.moveTo(HeadX - 8.2, HeadY - 2.8);
  brim.cubicTo(HeadX - 3.2, HeadY - 5.8, HeadX + 4.2, HeadY - 6.4, HeadX + 9.6, HeadY - 4.2);
  // The brim is an open curve stroked twice, so the brush left by the cap must be off. The dark
  // stroke shows 0.4 on each side of the trim.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Ink, 1.9, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(brim);
  p.setPen(QPen(c.Trim, 1.1, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(brim);
  Dot(p, QPointF(HeadX - 3.2, HeadY - 7.1), 0.9, c.Trim);
  DrawPanelPip(p, suit, QPointF(19.8, 15.2));
}

void DrawCourt(QPainter& p, int suit, int rank) {
  const TPalette palette = PaletteOf(suit);
  const QRectF panel(QPointF(PanelLeft, PanelTop), QPointF(PanelRight, PanelBottom));
  // The background is filled once for the whole panel, before the halves; filling it inside the
  // loop without the half's clip would wipe out the first figure.
  p.fillRect(panel, QColor(0xFD, 0xF8, 0xEA));
  for (int half = 0; half < 2; ++half) {
    p.save();
    if (half == 1) {
      p.translate(CardWidth, CardHeight);
      p.rotate(180);
    }
    // The clip is given in the coordinates of the current half, so it has to come after the
    // half-turn: the second time the same rectangle covers the lower part. It trims everything
    // that runs past the middle line or the panel.
    p.setClipRect(QRectF(QPointF(PanelLeft, PanelTop), QPointF(PanelRight, Middle)));
    switch (rank) {
      case 11: DrawJackHalf(p, suit, palette); break;
      case 12: DrawQueenHalf(p, suit, palette); break;
      default: DrawKingHalf(p, suit, palette); break;
    }
    p.restore();
  }
  // The frame: a line in the suit's colour with a gold line inside.
  p.setBrush(Qt::NoBrush);
  // The frame is drawn after both halves and outside their clips, so it covers the cut edges of
  // the figures at full width. The last line does the same for the seam between them.
  p.setPen(QPen(SuitColour(suit), 1));
  p.drawRect(panel);
  p.setPen(QPen(QColor(0xD9, 0xA8, 0x3A), 0.6));
  p.drawRect(panel.adjusted(1.4, 1.4, -1.4, -1.4));
  p.setPen(QPen(Ink, 0.7));
  p.drawLine(QPointF(PanelLeft, Middle), QPointF(PanelRight, Middle));
}

}  // namespace

// `top` is the middle of the glyph's upper edge. The pen width is in grid units and grows with the
// letter: a height of 20 gives a scale of 2, a cell 14 wide starting 7 left of `top`, and strokes
// 3.8 thick.
void DrawRankGlyph(QPainter& painter, int suit, int rank, QPointF top, qreal height) {
  const TGlyph glyph = RankGlyph(rank);
  const qreal scale = height / GlyphHeight;
  painter.save();
  painter.translate(top.x() - glyph.Width * scale / 2, top.y());
  painter.scale(scale, scale);
  painter.strokePath(glyph.Path,
                     QPen(SuitColour(suit), 1.9, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.restore();
}

// Suits are numbered 1 clubs, 2 diamonds, 3 hearts and 4 spades. Any other number counts as black,
// which agrees with SuitPath, where it ends up as clubs or spades.
QColor SuitColour(int suit) { return suit == 2 || suit == 3 ? Red : Black; }

// The outlines are built on the first call and kept for the rest of the program, so the returned
// reference stays valid and drawing a pip does not repeat the path unions. Their order must follow
// the suit numbers. A suit below 1 gives the club and one above 4 the spade.
const QPainterPath& SuitPath(int suit) {
  static const std::array<QPainterPath, 4> paths = {
      Normalised(ClubPath()), Normalised(DiamondPath()), Normalised(HeartPath()),
      Normalised(SpadePath())};
  return paths[static_cast<std::size_t>(std::clamp(suit, 1, 4) - 1)];
}

// The path is centred on the origin, so the half-turn leaves the symbol in place, and since it is
// 1 high, `height` is the scale itself. An invalid colour means the suit's own. fillPath takes its
// brush as an argument, so callers keep their pen and brush.
void DrawSuit(QPainter& painter, int suit, QPointF centre, qreal height, bool upsideDown,
              const QColor& colour) {
  painter.save();
  painter.translate(centre);
  if (upsideDown) painter.rotate(180);
  painter.scale(height, height);
  painter.fillPath(SuitPath(suit), colour.isValid() ? colour : SuitColour(suit));
  painter.restore();
}

// Ranks run from 1 for the ace to 13 for the king, and nothing here checks the range. Only the
// markings are painted, so the card's background has to be there already. The index goes on last
// and passes its own pen and colours, so what the ace or court figure leaves set on the painter
// does not affect it.
void DrawFace(QPainter& painter, int suit, int rank) {
  if (rank == 1)
    DrawAce(painter, suit);
  else if (rank <= 10)
    DrawPipCard(painter, suit, rank);
  else
    DrawCourt(painter, suit, rank);
  DrawIndex(painter, suit, rank);
}

}  // namespace Ui::CardArt
