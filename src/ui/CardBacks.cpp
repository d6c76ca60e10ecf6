// The 13 built-in card backs. Each fills a rounded panel inside a white margin; the card's
// black outline goes on afterwards.

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "ui/CardArt.h"

namespace Ui::CardArt {

namespace {

// In the card's 71 x 96 units the panel spans x 4 to 67 and y 4 to 92, so its middle is 4 + 31.5 =
// 35.5 across and 4 + 44 = 48 down; Centre below must move with it. The painting routines freely
// draw beyond this rectangle and rely on the clip that DrawBack sets to cut them off.
const QRectF Panel(4, 4, 63, 88);
constexpr qreal PanelRadius = 2.5;
const QPointF Centre(35.5, 48);

// A small fixed generator: the backs must come out the same on every run.
class TDice {
 public:
  // Every user seeds its own generator with a constant, so one back's picture does not depend on
  // which others were painted before it.
  explicit TDice(std::uint32_t seed) : State(seed) {}
  qreal Next() {  // 0 <= value < 1
    // Unsigned arithmetic wraps at 32 bits, which is well defined and serves as the generator's
    // modulus. Each call advances the state, so adding or removing one draw changes everything
    // drawn after it.
    State = State * 1664525u + 1013904223u;
    // The low 8 bits are dropped and the upper 24 divided by 2^24. The largest result is 16777215
    // / 16777216, still below 1, which lets a caller scale it to an array index.
    return (State >> 8) / 16777216.0;
  }
  qreal Range(qreal low, qreal high) { return low + (high - low) * Next(); }

 private:
  std::uint32_t State;
};

// Walks 2 * points corners at even angles, even ones on the outer radius and odd ones on the
// inner. With 5 points the step is 36 degrees: a tip at -90, a notch at -54, a tip at -18. `turn`
// is the angle of the first tip; y grows downwards, so -90 points up.
QPainterPath StarPath(QPointF centre, qreal outer, qreal inner, int points, qreal turn = -90) {
  QPainterPath star;
  for (int i = 0; i < points * 2; ++i) {
    const qreal a = (turn + i * 180.0 / points) * std::numbers::pi / 180;
    const qreal r = i % 2 ? inner : outer;
    const QPointF at(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    if (i == 0)
      star.moveTo(at);
    else
      star.lineTo(at);
  }
  star.closeSubpath();
  return star;
}

// Angles run clockwise on screen because y grows downwards: 0 is right, 90 is down. This is the
// same sense as QPainter::rotate, so the two can be mixed.
QPointF Polar(QPointF centre, qreal radius, qreal degrees) {
  const qreal a = degrees * std::numbers::pi / 180;
  return {centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)};
}

// ---------------------------------------------------------------------------------------

void StarBurst(QPainter& p) {
  p.fillRect(Panel, QColor(0x05, 0x05, 0x0A));
  // Forty rays stand 9 degrees apart, long and short in turn. A long one covers 3.4 degrees to
  // each side and a short one 2.2, which leaves 9 - 5.6 = 3.4 degrees of dark ground between
  // neighbours. The long rays' 62 units pass even the panel's corners, about 54 from the centre.
  const int rays = 40;
  for (int i = 0; i < rays; ++i) {
    const qreal angle = i * 360.0 / rays;
    const qreal length = i % 2 ? 40 : 62;
    const qreal spread = i % 2 ? 2.2 : 3.4;
    QPainterPath ray;
    ray.moveTo(Centre);
    ray.lineTo(Polar(Centre, length, angle - spread));
    ray.lineTo(Polar(Centre, length, angle + spread));
    ray.closeSubpath();
    // The hue goes once round the wheel, from 0.02 to 0.995. fromHsvF accepts only 0 to 1, so the
    // fmod matters as soon as the offset is raised.
    const QColor hue = QColor::fromHsvF(std::fmod(i / double(rays) + 0.02, 1.0), 0.85, 1.0);
    QRadialGradient glow(Centre, length);
    glow.setColorAt(0, Qt::white);
    glow.setColorAt(0.18, hue.lighter(130));
    glow.setColorAt(0.7, hue);
    // The last stop keeps the hue and drops only the alpha, so a ray thins out towards its end
    // without changing colour.
    QColor fade = hue;
    fade.setAlpha(0);
    glow.setColorAt(1, fade);
    p.fillPath(ray, glow);
  }
  QRadialGradient core(Centre, 12);
  core.setColorAt(0, Qt::white);
  core.setColorAt(0.35, QColor(0xFF, 0xF4, 0xC0));
  core.setColorAt(1, QColor(0xFF, 0xC0, 0x40, 0));
  // drawEllipse strokes with the current pen, unlike fillPath; without this the soft core would
  // get a hard rim.
  p.setPen(Qt::NoPen);
  p.setBrush(core);
  p.drawEllipse(Centre, 12, 12);
  p.fillPath(StarPath(Centre, 7, 2.2, 8, -90), Qt::white);
  TDice dice(53);
  // The sparkles are scattered last and so may lie over the rays. Their centres stay 2 units
  // inside the panel's edges.
  for (int i = 0; i < 22; ++i) {
    const QPointF at(dice.Range(6, 65), dice.Range(6, 90));
    const qreal size = dice.Range(0.8, 2.2);
    p.fillPath(StarPath(at, size, size * 0.28, 4, 0), QColor(255, 255, 255, 220));
  }
}

void FineLattice(QPainter& p) {
  p.fillRect(Panel, QColor(0xFA, 0xFA, 0xFF));
  const QColor blue(0x1D, 0x3F, 0x9E), red(0xC4, 0x1A, 0x32);
  // Diagonal hatching both ways makes small diamonds; each holds a red dot.
  p.setPen(QPen(blue, 0.75));
  // Each line runs 100 units both across and down, so d has to start far left of the card for the
  // lines to reach the lower left corner. At 45 degrees a line through x 4, y 92 starts at d =
  // -88.
  for (qreal d = -100; d < 100; d += 4) {
    p.drawLine(QPointF(d, 0), QPointF(d + 100, 100));
    p.drawLine(QPointF(d + 100, 0), QPointF(d, 100));
  }
  p.setPen(Qt::NoPen);
  for (qreal y = 0; y < 100; y += 4) {
    // Every second row starts 2 units further right, half the spacing: y = 4 gives 4 / 4 = 1, an
    // odd row, so x starts at 2.
    for (qreal x = (static_cast<int>(y / 4) % 2) * 2; x < 80; x += 4) {
      p.setBrush(red);
      p.drawEllipse(QPointF(x + 0.0, y + 2), 0.75, 0.75);
    }
  }
  // A double frame and a centre medallion break the pattern like a classic back.
  const QRectF inner = Panel.adjusted(3, 3, -3, -3);
  // The brush is still the red of the dots, and drawRect would flood the panel with it.
  p.setBrush(Qt::NoBrush);
  // A wide stroke in the ground colour first wipes a lane 2.4 units across through the lattice.
  // The red and blue lines then go 1.2 outside and 1.2 inside its middle, on the two edges of the
  // lane.
  p.setPen(QPen(QColor(0xFA, 0xFA, 0xFF), 2.4));
  p.drawRect(inner);
  p.setPen(QPen(red, 0.8));
  p.drawRect(inner.adjusted(-1.2, -1.2, 1.2, 1.2));
  p.setPen(QPen(blue, 0.8));
  p.drawRect(inner.adjusted(1.2, 1.2, -1.2, -1.2));
  QPainterPath medallion;
  medallion.addEllipse(Centre, 12, 15);
  // Filling with the ground colour hides the lattice beneath, so the rings and petals stand on a
  // plain field.
  p.fillPath(medallion, QColor(0xFA, 0xFA, 0xFF));
  p.setPen(QPen(blue, 1));
  p.drawPath(medallion);
  p.setPen(QPen(red, 0.7));
  p.drawEllipse(Centre, 10, 13);
  for (int i = 0; i < 8; ++i) {
    // The painter's rotation accumulates, so every petal starts again from the saved state.
    p.save();
    p.translate(Centre);
    p.rotate(i * 45);
    QPainterPath petal;
    petal.moveTo(0, 0);
    // The petal points up from the origin to y = -10 and comes back along the mirrored curve; the
    // rotation then aims it. Even petals, on the upright and level axes, are blue, and the
    // diagonal ones red.
    petal.cubicTo(3, -3, 2.5, -8, 0, -10);
    petal.cubicTo(-2.5, -8, -3, -3, 0, 0);
    p.fillPath(petal, i % 2 ? red : blue);
    p.restore();
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFA, 0xFA, 0xFF));
  p.drawEllipse(Centre, 2, 2);
  p.setBrush(red);
  p.drawEllipse(Centre, 1.2, 1.2);
}

void WovenLattice(QPainter& p) {
  p.fillRect(Panel, QColor(0x08, 0x1A, 0x2A));
  // A 6 unit strip every 9 units leaves gaps of 3 where the dark ground shows through.
  const qreal pitch = 9, width = 6;
  const QColor green(0x2E, 0xA0, 0x4E), blue(0x2A, 0x6C, 0xC8);
  // Shades a strip across its narrow side, dark at both edges and brightest at 35 percent, which
  // makes it look rounded. `horizontal` only chooses the gradient's direction, so it has to agree
  // with the shape of `r`.
  auto strip = [&](QRectF r, bool horizontal, const QColor& colour) {
    QLinearGradient shade(r.topLeft(), horizontal ? r.bottomLeft() : r.topRight());
    shade.setColorAt(0, colour.darker(150));
    shade.setColorAt(0.35, colour.lighter(135));
    shade.setColorAt(1, colour.darker(170));
    p.fillRect(r, shade);
  };
  const qreal x0 = Panel.left() - 2, y0 = Panel.top() - 2;
  // The counts reach past the panel on purpose. The column with i = 8 starts at 2 + 72 = 74,
  // beyond the right edge at 67; spare strips cost nothing visible.
  const int columns = 9, rows = 12;
  for (int i = 0; i < columns; ++i)
    strip(QRectF(x0 + i * pitch, Panel.top(), width, Panel.height()), false, blue);
  // Green is laid over blue at every crossing here. The loop below depends on that order, since it
  // only has to bring blue back at some of them.
  for (int j = 0; j < rows; ++j)
    strip(QRectF(Panel.left(), y0 + j * pitch, Panel.width(), width), true, green);
  // Where the blue strip goes over, draw its piece again, with a shadow on the green.
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      // Crossings with an odd sum keep green on top and the others get blue, so over and under
      // alternate along each strip in both directions.
      if ((i + j) % 2) continue;
      const QRectF cross(x0 + i * pitch, y0 + j * pitch, width, width);
      // The shadow is wider than the blue strip by 0.8 on each side. The blue piece painted next
      // covers its middle and leaves only the two fringes on the green.
      p.fillRect(cross.adjusted(-0.8, 0, 0.8, 0), QColor(0, 0, 0, 90));
      // The piece overshoots the green by 1.2 above and below to hide its edges. The seam does not
      // show, because the shading runs across the same x range as in the full strip.
      strip(cross.adjusted(0, -1.2, 0, 1.2), false, blue);
    }
  }
}

void RadialPattern(QPainter& p) {
  QRadialGradient ground(Centre, 60);
  ground.setColorAt(0, QColor(0x3A, 0x10, 0x5A));
  ground.setColorAt(1, QColor(0x10, 0x04, 0x20));
  p.fillRect(Panel, ground);
  // Radius is the distance from the centre to the middle of a petal, and Length and Width give its
  // size. Hue is a fraction of the colour wheel and Twist turns the whole ring in degrees.
  struct TRing {
    qreal Radius, Length, Width;
    int Count;
    qreal Hue, Twist;
  };
  // Listed from the outside in, because later rings are painted over earlier ones. The outermost
  // petals start at 46 - 6.5 = 39.5, and the next ring's tips reach 36 + 5.5 = 41.5, so they cover
  // those roots.
  const TRing rings[] = {{46, 13, 4.2, 28, 0.00, 0},
                         {36, 11, 4.4, 20, 0.55, 9},
                         {27, 10, 4.2, 16, 0.12, 0},
                         {18.5, 8.5, 3.8, 12, 0.80, 15},
                         {11, 6.5, 3.2, 8, 0.33, 0}};
  for (const TRing& ring : rings) {
    for (int i = 0; i < ring.Count; ++i) {
      const qreal angle = ring.Twist + i * 360.0 / ring.Count;
      // Only the ring with a radius above 40 runs through the whole colour wheel. The others
      // alternate between their own hue and one 0.1 further on, as 0.80 and 0.90, with fmod
      // keeping the sum in range.
      const QColor colour = QColor::fromHsvF(
          std::fmod(ring.Hue + (ring.Radius > 40 ? i / double(ring.Count) : (i % 2) * 0.1), 1.0),
          0.8, 1.0);
      p.save();
      p.translate(Centre);
      // The petal is drawn pointing up, which is -90 degrees in Polar's sense. The extra 90 makes
      // it point along `angle`.
      p.rotate(angle + 90);
      QPainterPath petal;
      // The root lies half a length inside the ring's radius and the tip half a length outside.
      // For the first ring that is y = -39.5 to -52.5. Two mirrored curves join them.
      petal.moveTo(0, -ring.Radius + ring.Length / 2);
      petal.cubicTo(ring.Width, -ring.Radius + ring.Length / 4, ring.Width * 0.6,
                    -ring.Radius - ring.Length / 3, 0, -ring.Radius - ring.Length / 2);
      petal.cubicTo(-ring.Width * 0.6, -ring.Radius - ring.Length / 3, -ring.Width,
                    -ring.Radius + ring.Length / 4, 0, -ring.Radius + ring.Length / 2);
      QLinearGradient shade(QPointF(0, -ring.Radius + ring.Length / 2),
                            QPointF(0, -ring.Radius - ring.Length / 2));
      shade.setColorAt(0, colour.darker(160));
      shade.setColorAt(0.6, colour);
      shade.setColorAt(1, colour.lighter(150));
      p.setPen(QPen(QColor(0, 0, 0, 150), 0.4));
      p.setBrush(shade);
      p.drawPath(petal);
      p.restore();
    }
  }
  QRadialGradient eye(Centre, 5);
  eye.setColorAt(0, Qt::white);
  eye.setColorAt(0.5, QColor(0xFF, 0xD0, 0x40));
  eye.setColorAt(1, QColor(0xE0, 0x60, 0x10));
  p.setPen(QPen(QColor(0, 0, 0, 150), 0.4));
  p.setBrush(eye);
  p.drawEllipse(Centre, 4.5, 4.5);
  // Corner rosettes.
  for (QPointF corner : {QPointF(10, 10), QPointF(61, 10), QPointF(10, 86), QPointF(61, 86)}) {
    // The rosettes set no pen and are outlined with the thin dark one left from the eye.
    for (int i = 0; i < 6; ++i) {
      const QColor c = QColor::fromHsvF(i / 6.0, 0.7, 1.0);
      p.setBrush(c);
      p.drawEllipse(Polar(corner, 2.6, i * 60), 1.6, 1.6);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(corner, 1.3, 1.3);
  }
}

void RedScales(QPainter& p) {
  p.fillRect(Panel, QColor(0x50, 0x04, 0x0C));
  // Circles 9.2 across are set 8 apart in rows 5.2 apart, so they overlap both ways and leave no
  // gap in the scales.
  const qreal w = 8, h = 5.2, r = 4.6;
  int row = 0;
  // Rows go from the bottom up. Each new row covers the tops of the circles below it and leaves
  // their lower curves showing; the opposite order would turn the scales upside down. The range
  // starts and ends outside the panel so that no edge is left bare.
  for (qreal y = Panel.bottom() + r; y > Panel.top() - 2 * r; y -= h, ++row) {
    // Odd rows move half a scale sideways, which puts each scale over the joint of two below.
    const qreal shift = row % 2 ? w / 2 : 0;
    for (qreal x = Panel.left() - w + shift; x < Panel.right() + w; x += w) {
      const QPointF c(x, y);
      QRadialGradient shade(QPointF(x, y + r * 0.35), r * 1.25);
      shade.setColorAt(0, QColor(0xF4, 0x5A, 0x50));
      shade.setColorAt(0.55, QColor(0xC8, 0x14, 0x24));
      shade.setColorAt(1, QColor(0x6A, 0x02, 0x10));
      p.setPen(QPen(QColor(0x38, 0x00, 0x06), 0.6));
      p.setBrush(shade);
      p.drawEllipse(c, r, r);
      p.setPen(QPen(QColor(0xFF, 0xB0, 0x90, 150), 0.5));
      p.setBrush(Qt::NoBrush);
      // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. 200 plus 140
      // ends at 340, centred on 270, so the gleam follows the lower rim, the part that the next
      // row leaves visible.
      p.drawArc(QRectF(x - r + 1.1, y - r + 1.1, 2 * r - 2.2, 2 * r - 2.2), 200 * 16, 140 * 16);
    }
  }
}

void BlueRings(QPainter& p) {
  QLinearGradient ground(Panel.topLeft(), Panel.bottomRight());
  ground.setColorAt(0, QColor(0x2C, 0x5C, 0xC0));
  ground.setColorAt(1, QColor(0x10, 0x2C, 0x78));
  p.fillRect(Panel, ground);
  const qreal pitchX = 10.5, pitchY = 9.2, radius = 3.7;
  const QColor shadow(0x06, 0x12, 0x40), ring(0x9C, 0xC4, 0xFF), shine(0xF0, 0xF6, 0xFF);
  // The rings are outlines only, so the blue ground shows through their holes.
  p.setBrush(Qt::NoBrush);
  int row = 0;
  for (qreal y = Panel.top() + 2; y < Panel.bottom() + radius; y += pitchY, ++row) {
    // Odd rows start 5.25 further right, half a pitch, so their rings sit between those of the row
    // above.
    for (qreal x = Panel.left() + (row % 2 ? pitchX / 2 : 0); x < Panel.right() + radius;
         x += pitchX) {
      const QPointF c(x, y);
      // Each ring is a little torus: a shadow below, the ring, a gleam at its upper left.
      p.setPen(QPen(shadow, 2.2));
      // The shadow is offset and wider than the ring drawn over it, so what remains is a dark
      // edge, heavier at the lower right.
      p.drawEllipse(c + QPointF(0.5, 0.7), radius, radius);
      p.setPen(QPen(ring, 1.7));
      p.drawEllipse(c, radius, radius);
      p.setPen(QPen(shine, 0.6, Qt::SolidLine, Qt::RoundCap));
      // 100 to 170 degrees, anticlockwise from three o'clock, is the upper left quarter without
      // its ends.
      p.drawArc(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), 100 * 16, 70 * 16);
      p.setPen(QPen(QColor(0x40, 0x70, 0xD0), 0.5));
      // The ring's stroke covers radii 2.85 to 4.55, so this thin line at 2.8 marks its inner
      // edge.
      p.drawEllipse(c, radius - 0.9, radius - 0.9);
    }
  }
}

void Candle(QPainter& p, qreal x, qreal top, qreal width, qreal bottom) {
  // Glow first, so it lies behind everything of this candle.
  const QPointF flame(x, top - 5.5);
  // `x` is the candle's middle and `top` the height of the wax. The flame reaches 11 units above
  // `top`, so the caller has to leave that much room.
  QRadialGradient glow(flame, 22);
  glow.setColorAt(0, QColor(0xFF, 0xC8, 0x60, 130));
  glow.setColorAt(0.4, QColor(0xFF, 0x90, 0x30, 50));
  glow.setColorAt(1, QColor(0xFF, 0x80, 0x20, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(flame, 22, 22);
  // The gradient runs only across the candle, so its colour does not vary with height.
  QLinearGradient wax(QPointF(x - width / 2, 0), QPointF(x + width / 2, 0));
  wax.setColorAt(0, QColor(0xD8, 0xC8, 0xA8));
  wax.setColorAt(0.4, QColor(0xFF, 0xF8, 0xEA));
  wax.setColorAt(1, QColor(0xB8, 0xA0, 0x80));
  QPainterPath body;
  body.moveTo(x - width / 2, bottom);
  body.lineTo(x - width / 2, top + 1);
  // The curve starts and ends at top + 1 and is pulled towards top - 1, which brings its middle to
  // exactly `top`.
  body.quadTo(x, top - 1, x + width / 2, top + 1);
  body.lineTo(x + width / 2, bottom);
  body.closeSubpath();
  p.setPen(QPen(QColor(0x70, 0x5A, 0x40), 0.5));
  p.setBrush(wax);
  p.drawPath(body);
  // A drip of wax down one side.
  QPainterPath drip;
  // The drip stays within the body's right edge and hangs down to top + 8. fillPath closes the
  // open outline by itself.
  drip.moveTo(x + width / 2 - 2.2, top + 0.8);
  drip.cubicTo(x + width / 2 - 2.2, top + 5, x + width / 2 - 0.6, top + 6, x + width / 2 - 1.2,
               top + 8);
  drip.cubicTo(x + width / 2 - 0.3, top + 6, x + width / 2, top + 4, x + width / 2, top + 1);
  p.fillPath(drip, QColor(0xFF, 0xFC, 0xF4));
  // Wick and flame.
  p.setPen(QPen(QColor(0x30, 0x20, 0x10), 0.7));
  p.drawLine(QPointF(x, top + 0.2), QPointF(x, top - 2));
  QPainterPath outer;
  // The flame runs down the right side from its tip, round the foot and up the left, mirrored
  // about `x`. The foot ends close to one unit above the wax, so the wick joins the two.
  outer.moveTo(x, top - 11);
  outer.cubicTo(x + 1.2, top - 7, x + 3, top - 5, x + 2.6, top - 2.6);
  outer.cubicTo(x + 2.2, top - 0.6, x - 2.2, top - 0.6, x - 2.6, top - 2.6);
  outer.cubicTo(x - 3, top - 5, x - 1.2, top - 7, x, top - 11);
  QRadialGradient fire(QPointF(x, top - 3.2), 7);
  fire.setColorAt(0, Qt::white);
  fire.setColorAt(0.3, QColor(0xFF, 0xF0, 0x90));
  fire.setColorAt(0.7, QColor(0xFF, 0xA0, 0x20));
  fire.setColorAt(1, QColor(0xE0, 0x40, 0x10));
  p.setPen(Qt::NoPen);
  p.setBrush(fire);
  p.drawPath(outer);
  p.setBrush(QColor(0x60, 0x80, 0xFF, 170));
  p.drawEllipse(QPointF(x, top - 1.6), 0.9, 1.1);
}

void Candles(QPainter& p) {
  QLinearGradient night(Panel.topLeft(), Panel.bottomLeft());
  night.setColorAt(0, QColor(0x10, 0x08, 0x28));
  night.setColorAt(1, QColor(0x30, 0x10, 0x30));
  p.fillRect(Panel, night);
  // The candles stand on y = 80, one unit below the dish's upper edge at 79. The dish is drawn
  // after them and hides their feet.
  Candle(p, 20, 44, 9, 80);
  Candle(p, 51, 40, 9, 80);
  Candle(p, 35.5, 28, 11, 80);
  // A brass dish under the three.
  QPainterPath dish;
  dish.moveTo(8, 79);
  dish.lineTo(63, 79);
  dish.cubicTo(61, 85, 50, 86.5, 35.5, 86.5);
  dish.cubicTo(21, 86.5, 10, 85, 8, 79);
  QLinearGradient brass(QPointF(0, 79), QPointF(0, 87));
  brass.setColorAt(0, QColor(0xF0, 0xC8, 0x60));
  brass.setColorAt(1, QColor(0x80, 0x58, 0x18));
  p.setPen(QPen(QColor(0x50, 0x30, 0x08), 0.5));
  p.setBrush(brass);
  p.drawPath(dish);
  p.setPen(QPen(QColor(0xFF, 0xE8, 0xA0), 0.8));
  p.drawLine(QPointF(9, 79.2), QPointF(62, 79.2));
}

void StarsOnBlue(QPainter& p) {
  QRadialGradient ground(Centre, 60);
  ground.setColorAt(0, QColor(0x24, 0x50, 0xB8));
  ground.setColorAt(1, QColor(0x0C, 0x20, 0x64));
  p.fillRect(Panel, ground);
  int row = 0;
  for (qreal y = Panel.top() + 5; y < Panel.bottom(); y += 9.5, ++row) {
    // Rows alternate between starting 4.5 and 10 units in, half the 11 unit spacing apart.
    for (qreal x = Panel.left() + (row % 2 ? 10 : 4.5); x < Panel.right(); x += 11) {
      // Stars whose centre is within 15 of the middle are left out to make room for the medallion.
      // A star reaches 3.4 from its centre, so one just outside that limit may still touch the 13
      // unit disc, which is painted later and covers the tip.
      if (std::hypot(x - Centre.x(), y - Centre.y()) < 15) continue;
      p.fillPath(StarPath(QPointF(x, y), 3.4, 1.35, 5), Qt::white);
    }
  }
  p.setPen(QPen(Qt::white, 0.8));
  // The disc takes the ground's outermost colour, so it looks like a hole in the pattern.
  p.setBrush(QColor(0x0C, 0x20, 0x64));
  p.drawEllipse(Centre, 13, 13);
  p.setPen(QPen(QColor(0xC8, 0xD8, 0xFF), 0.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(Centre, 11.5, 11.5);
  p.fillPath(StarPath(Centre, 9.5, 3.8, 5), Qt::white);
}

// Voronoi cells of jittered seeds, leaded: computed per device pixel so the lead lines stay
// sharp at every ratio.
void StainedGlass(QPainter& p, qreal ratio) {
  struct TPane {
    QPointF At;
    QColor Colour;
  };
  const QColor jewels[] = {QColor(0xB0, 0x10, 0x20), QColor(0x18, 0x38, 0xA8),
                           QColor(0x18, 0x88, 0x40), QColor(0xE8, 0xA8, 0x18),
                           QColor(0x70, 0x20, 0x90), QColor(0x10, 0x88, 0xA0),
                           QColor(0xD8, 0x50, 0x10)};
  // The generator supplies each pane's position, colour and brightness in turn. Changing the
  // grid's size or adding a draw therefore rearranges all the later panes.
  TDice dice(61);
  std::vector<TPane> panes;
  for (int j = 0; j < 9; ++j) {
    for (int i = 0; i < 6; ++i) {
      // The seeds sit on a grid of 6 by 9 cells. A shift of at most 0.35 of a cell from its middle
      // keeps each seed between 0.15 and 0.85 of its own cell, so no two of them coincide.
      const QPointF at(Panel.left() + (i + 0.5 + dice.Range(-0.35, 0.35)) * Panel.width() / 6,
                       Panel.top() + (j + 0.5 + dice.Range(-0.35, 0.35)) * Panel.height() / 9);
      // Next() stays below 1, so the product truncates to 0 to 6 and always hits one of the seven
      // colours.
      QColor c = jewels[static_cast<int>(dice.Next() * 7)];
      // lighter() takes percent, and a value below 100 darkens, so panes vary both ways around
      // their base colour.
      c = c.lighter(static_cast<int>(dice.Range(85, 125)));
      panes.push_back({at, c});
    }
  }
  // A round rose window in the middle: a ring of panes about a centre pane.
  for (auto& pane : panes) {
    // Seeds near the centre are moved far away instead of being erased. From there they are never
    // the nearest to a pixel of the card, so they get no pane.
    if (std::hypot(pane.At.x() - Centre.x(), pane.At.y() - Centre.y()) < 17)
      pane.At = QPointF(-100, -100);
  }
  panes.push_back({Centre, QColor(0xF0, 0xC0, 0x30)});
  // The eight seeds lie 9.5 from the centre one, so the border between them and it runs halfway,
  // 4.75 from the middle.
  for (int i = 0; i < 8; ++i)
    panes.push_back(
        {Polar(Centre, 9.5, i * 45), i % 2 ? QColor(0xC0, 0x18, 0x28) : QColor(0x20, 0x48, 0xC0)});

  // The image has one pixel per device pixel: at ratio 2 it is 142 x 192. Each pixel is measured
  // against all 63 seeds twice, so the work grows with the square of the ratio. The ratio must be
  // above zero, as it is also a divisor below.
  const int w = qRound(CardWidth * ratio), h = qRound(CardHeight * ratio);
  QImage glass(w, h, QImage::Format_ARGB32_Premultiplied);
  // `lead` is half the width of a lead line, because the pane on either side contributes its own
  // 0.75. `soft` is 0.6 of a device pixel in card units, so the edge blurs equally little at every
  // ratio.
  const qreal lead = 0.75, soft = 0.6 / ratio;
  for (int py = 0; py < h; ++py) {
    auto* line = reinterpret_cast<QRgb*>(glass.scanLine(py));
    for (int px = 0; px < w; ++px) {
      // Samples at the middle of the pixel, converted to card units in which the seeds are given.
      const QPointF at((px + 0.5) / ratio, (py + 0.5) / ratio);
      std::size_t best = 0;
      // Distances are compared as squares, which saves a root per seed; bestD remains a square
      // until the shading below.
      qreal bestD = 1e9;
      for (std::size_t k = 0; k < panes.size(); ++k) {
        const qreal d = QPointF::dotProduct(at - panes[k].At, at - panes[k].At);
        if (d < bestD) bestD = d, best = k;
      }
      // Distance to the nearest cell edge: to the bisector with each other seed.
      qreal edge = 1e9;
      for (std::size_t k = 0; k < panes.size(); ++k) {
        if (k == best) continue;
        const QPointF between = panes[k].At - panes[best].At;
        const qreal length = std::hypot(between.x(), between.y());
        // Seeds at the same place have no bisector, and the division below would be by zero.
        if (length < 1e-6) continue;
        // The difference of the squared distances over twice the seeds' separation is the distance
        // to their bisector. With seeds 10 apart and a point 2 from the nearer one on the line
        // between them, (64 - 4) / 20 = 3, which is 5 - 2. It cannot be negative, as `best` is the
        // nearest.
        const qreal d =
            (QPointF::dotProduct(at - panes[k].At, at - panes[k].At) - bestD) / (2 * length);
        edge = std::min(edge, d);
      }
      const QColor& c = panes[best].Colour;
      // Light falls from the upper left; each pane is brighter at its centre.
      const qreal shine =
          std::clamp(1.25 - std::sqrt(bestD) / 14 - (at.x() + at.y()) / 400, 0.55, 1.25);
      // Rises from 0, all lead, to 1, all glass, across `soft`, and is 0.5 exactly at the lead's
      // edge. At ratio 1 the blend runs from 0.45 to 1.05 units from the border.
      const qreal glassPart = std::clamp((edge - lead) / soft + 0.5, 0.0, 1.0);
      // The shine may exceed 1, so the lit value is clamped to a byte before it is mixed with the
      // lead's dark grey 0x14.
      const auto channel = [&](int v) {
        return static_cast<int>(std::clamp(v * shine, 0.0, 255.0) * glassPart +
                                0x14 * (1 - glassPart));
      };
      // qRgb gives full opacity, so the colour is valid as it stands in a premultiplied image.
      line[px] = qRgb(channel(c.red()), channel(c.green()), channel(c.blue()));
    }
  }
  // Tells the painter that the image is 71 x 96 logical units in size. Without it, at ratio 2, the
  // picture would come out twice too large.
  glass.setDevicePixelRatio(ratio);
  p.drawImage(QPointF(0, 0), glass);
}

void RoseOnTeal(QPainter& p) {
  QRadialGradient ground(Centre, 58);
  ground.setColorAt(0, QColor(0x2C, 0xA8, 0xA0));
  ground.setColorAt(1, QColor(0x0A, 0x58, 0x5A));
  p.fillRect(Panel, ground);
  // A faint diamond trellis in the teal.
  p.setPen(QPen(QColor(255, 255, 255, 40), 0.6));
  for (qreal d = -100; d < 100; d += 8) {
    p.drawLine(QPointF(d, 0), QPointF(d + 100, 100));
    p.drawLine(QPointF(d + 100, 0), QPointF(d, 100));
  }
  const QColor leaf(0x2A, 0x7A, 0x28), leafDark(0x14, 0x40, 0x12);
  // Stem and leaves.
  QPainterPath stem;
  stem.moveTo(35.5, 50);
  stem.cubicTo(34, 62, 38, 72, 35, 86);
  // The stem is stroked twice, wide and dark, then narrow and green, which leaves a dark edge of
  // 0.5 on both sides. drawPath also fills with the current brush, so this belongs before the
  // first setBrush.
  p.setPen(QPen(leafDark, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(stem);
  p.setPen(QPen(leaf, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(stem);
  // `side` mirrors the leaf about x = 36. The left one starts at y 64 with its tip at 18, 54, and
  // the right one at y 72 with its tip at 54, 62.
  for (int side : {-1, 1}) {
    const qreal y = side < 0 ? 64 : 72;
    QPainterPath leafPath;
    leafPath.moveTo(36, y);
    leafPath.cubicTo(36 + side * 6, y - 9, 36 + side * 15, y - 6, 36 + side * 18, y - 10);
    leafPath.cubicTo(36 + side * 15, y + 1, 36 + side * 6, y + 3, 36, y);
    QLinearGradient shade(QPointF(36, y), QPointF(36 + side * 18, y - 10));
    shade.setColorAt(0, leafDark);
    shade.setColorAt(1, leaf.lighter(140));
    p.setPen(QPen(leafDark, 0.5));
    p.setBrush(shade);
    p.drawPath(leafPath);
    p.setPen(QPen(leafDark, 0.4));
    p.drawLine(QPointF(36, y), QPointF(36 + side * 16, y - 8.5));
  }
  // Sepals under the bloom.
  for (int i = 0; i < 5; ++i) {
    p.save();
    p.translate(35.5, 44);
    // A sepal is drawn pointing up. The angles 110 to 250 are centred on 180, so the five hang
    // down in a fan, their upper parts hidden by the bloom painted next.
    p.rotate(110 + i * 35);
    QPainterPath sepal;
    sepal.moveTo(0, 0);
    sepal.quadTo(2.5, -8, 0, -15);
    sepal.quadTo(-2.5, -8, 0, 0);
    p.fillPath(sepal, leafDark);
    p.restore();
  }
  // The bloom: rings of petals, darker outside, then a spiral heart.
  const QPointF bloom(35.5, 38);
  // Distance is how far the petals' centres lie from the bloom's middle. Rx is measured around the
  // ring and Ry outwards from it.
  struct TLayer {
    qreal Distance, Rx, Ry;
    int Count;
    qreal Turn;
    QColor Colour;
  };
  // The order is from outside in, each ring smaller, brighter and painted over the last. The
  // second is turned by 36 degrees, half of the 72 between five petals, so its petals cover the
  // gaps of the first.
  const TLayer layers[] = {{8.5, 8.2, 7.0, 5, 0, QColor(0x9A, 0x06, 0x18)},
                           {5.5, 6.8, 5.6, 5, 36, QColor(0xC0, 0x10, 0x24)},
                           {3.0, 5.0, 4.2, 4, 10, QColor(0xDC, 0x20, 0x34)}};
  for (const TLayer& layer : layers) {
    for (int i = 0; i < layer.Count; ++i) {
      const qreal angle = layer.Turn + i * 360.0 / layer.Count;
      const QPointF at = Polar(bloom, layer.Distance, angle);
      QRadialGradient shade(at, layer.Rx * 1.2);
      shade.setColorAt(0, layer.Colour.lighter(135));
      shade.setColorAt(1, layer.Colour.darker(130));
      p.save();
      p.translate(at);
      p.rotate(angle + 90);
      p.setPen(QPen(QColor(0x50, 0x00, 0x08), 0.5));
      p.setBrush(shade);
      p.drawEllipse(QPointF(0, 0), layer.Rx, layer.Ry);
      p.restore();
    }
  }
  QPainterPath heart;
  heart.addEllipse(bloom, 4.2, 3.8);
  p.setPen(QPen(QColor(0x50, 0x00, 0x08), 0.5));
  p.setBrush(QColor(0xB0, 0x08, 0x1C));
  p.drawPath(heart);
  QPainterPath spiral;
  for (int i = 0; i <= 60; ++i) {
    // Two full turns while the radius grows from 0.4 to 4. With the height flattened to 0.9 it
    // ends inside the heart's 4.2 by 3.8 ellipse.
    const qreal t = i / 60.0, a = t * 4 * std::numbers::pi, r = 0.4 + 3.6 * t;
    const QPointF at(bloom.x() + r * std::cos(a), bloom.y() + 0.9 * r * std::sin(a));
    if (i == 0)
      spiral.moveTo(at);
    else
      spiral.lineTo(at);
  }
  p.setPen(QPen(QColor(0xFF, 0x70, 0x78), 0.6, Qt::SolidLine, Qt::RoundCap));
  // Clears the heart's red brush; drawPath would otherwise fill the spiral instead of only tracing
  // it.
  p.setBrush(Qt::NoBrush);
  p.drawPath(spiral);
}

void CastleAtNight(QPainter& p) {
  QLinearGradient sky(Panel.topLeft(), Panel.bottomLeft());
  sky.setColorAt(0, QColor(0x04, 0x08, 0x26));
  sky.setColorAt(0.7, QColor(0x1C, 0x24, 0x66));
  sky.setColorAt(1, QColor(0x3A, 0x30, 0x70));
  p.fillRect(Panel, sky);
  TDice dice(63);
  // Stars are strewn as low as y = 60 without regard to the scenery, since the moon, hills and
  // castle are painted over them.
  for (int i = 0; i < 45; ++i) {
    const QPointF at(dice.Range(5, 66), dice.Range(5, 60));
    const qreal size = dice.Range(0.25, 0.75);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 240, static_cast<int>(dice.Range(140, 255))));
    p.drawEllipse(at, size, size);
  }
  // The moon, with a halo.
  const QPointF moon(52, 17);
  QRadialGradient halo(moon, 14);
  halo.setColorAt(0, QColor(0xFF, 0xF4, 0xC8, 90));
  halo.setColorAt(1, QColor(0xFF, 0xF4, 0xC8, 0));
  // The halo needs the empty pen that the star loop has set.
  p.setBrush(halo);
  p.drawEllipse(moon, 14, 14);
  QPainterPath disc, bite;
  disc.addEllipse(moon, 6.5, 6.5);
  // Cutting out a smaller circle shifted to the upper left leaves a crescent that is thickest at
  // the lower right.
  bite.addEllipse(moon + QPointF(-3.2, -1.8), 5.6, 5.6);
  p.fillPath(disc.subtracted(bite), QColor(0xFF, 0xF0, 0xB8));
  // Far hills, then the castle on its rock.
  QPainterPath hills;
  hills.moveTo(Panel.left(), 76);
  hills.cubicTo(18, 68, 30, 74, 40, 70);
  hills.cubicTo(52, 66, 60, 72, Panel.right(), 68);
  hills.lineTo(Panel.right(), Panel.bottom());
  hills.lineTo(Panel.left(), Panel.bottom());
  p.fillPath(hills, QColor(0x10, 0x18, 0x30));
  const QColor stone(0x2A, 0x2C, 0x44), stoneLight(0x3C, 0x40, 0x60), roof(0x4A, 0x1C, 0x34);
  QPainterPath castle;
  castle.addRect(QRectF(20, 56, 31, 22));  // curtain wall
  castle.addRect(QRectF(15, 46, 9, 32));   // left tower
  castle.addRect(QRectF(47, 46, 9, 32));   // right tower
  castle.addRect(QRectF(30, 38, 11, 40));  // keep
  // The merlons end at 56.2, 0.2 below the top of the wall at 56, so that they merge with it.
  // Those of the keep below overlap in the same way.
  for (qreal x = 20; x < 50; x += 4) castle.addRect(QRectF(x + 0.5, 54, 2.2, 2.2));
  for (qreal x = 30; x < 41; x += 3.5) castle.addRect(QRectF(x + 0.3, 36, 1.9, 2.2));
  // Joins the overlapping boxes into one outline. Otherwise the pen would trace the edges inside
  // the walls, and the path's odd-even filling would leave holes where two boxes overlap.
  castle = castle.simplified();
  QLinearGradient wall(QPointF(15, 0), QPointF(56, 0));
  wall.setColorAt(0, stoneLight);
  wall.setColorAt(1, stone);
  p.setPen(QPen(QColor(0x0A, 0x0A, 0x18), 0.5));
  p.setBrush(wall);
  p.drawPath(castle);
  // These are the middles of the two towers, 15 + 4.5 and 47 + 4.5. A roof reaches 5.6 to each
  // side where the tower reaches 4.5, which leaves eaves of 1.1.
  for (qreal x : {19.5, 51.5}) {
    QPainterPath cone;
    cone.moveTo(x - 5.6, 46.2);
    cone.lineTo(x, 35);
    cone.lineTo(x + 5.6, 46.2);
    cone.closeSubpath();
    p.setBrush(roof);
    p.drawPath(cone);
  }
  QPainterPath spire;
  spire.moveTo(35.5, 26);
  spire.lineTo(38.5, 36);
  spire.lineTo(32.5, 36);
  spire.closeSubpath();
  p.setBrush(roof);
  p.drawPath(spire);
  p.setPen(QPen(QColor(0xC0, 0xC0, 0xD0), 0.4));
  p.drawLine(QPointF(35.5, 26), QPointF(35.5, 21));
  QPainterPath flag;
  flag.moveTo(35.5, 21);
  flag.quadTo(38, 21.5, 40.5, 21);
  flag.lineTo(39.5, 22.6);
  flag.lineTo(40.5, 24.2);
  flag.quadTo(38, 23.6, 35.5, 24);
  p.fillPath(flag, QColor(0xD0, 0x20, 0x30));
  // Lit windows and the gate.
  const QColor lamp(0xFF, 0xD0, 0x60);
  for (QPointF w :
       {QPointF(19.5, 52), QPointF(51.5, 52), QPointF(19.5, 62), QPointF(51.5, 62),
        QPointF(35.5, 44), QPointF(33, 52), QPointF(38, 52), QPointF(26, 63), QPointF(45, 63)}) {
    QPainterPath window;
    // The corner radius is half the window's width, so both ends come out as half circles. The
    // pane is filled after its glow to stay crisp.
    window.addRoundedRect(QRectF(w.x() - 0.9, w.y() - 1.6, 1.8, 3.2), 0.9, 0.9);
    QRadialGradient g(w, 3);
    g.setColorAt(0, QColor(0xFF, 0xC0, 0x40, 110));
    g.setColorAt(1, QColor(0xFF, 0xC0, 0x40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(w, 3, 3);
    p.fillPath(window, lamp);
  }
  QPainterPath gate;
  gate.moveTo(32.5, 78);
  gate.lineTo(32.5, 70);
  gate.quadTo(35.5, 65.5, 38.5, 70);
  gate.lineTo(38.5, 78);
  p.fillPath(gate, QColor(0x10, 0x08, 0x0C));
  // The rock it stands on.
  QPainterPath rock;
  // Painted last, so that the rock laps over the foot of the gate and keep, which end at 78.
  rock.moveTo(Panel.left(), 84);
  rock.cubicTo(14, 77, 24, 77.5, 35.5, 77.5);
  rock.cubicTo(48, 77.5, 58, 77, Panel.right(), 82);
  rock.lineTo(Panel.right(), Panel.bottom());
  rock.lineTo(Panel.left(), Panel.bottom());
  p.fillPath(rock, QColor(0x08, 0x0C, 0x14));
}

void Toadstool(QPainter& p) {
  QLinearGradient sky(Panel.topLeft(), Panel.bottomLeft());
  sky.setColorAt(0, QColor(0xC8, 0xE8, 0xB8));
  sky.setColorAt(1, QColor(0x6C, 0xB0, 0x58));
  p.fillRect(Panel, sky);
  // Grass.
  QPainterPath ground;
  ground.moveTo(Panel.left(), 74);
  ground.cubicTo(22, 70, 48, 71, Panel.right(), 73);
  ground.lineTo(Panel.right(), Panel.bottom());
  ground.lineTo(Panel.left(), Panel.bottom());
  p.fillPath(ground, QColor(0x3C, 0x80, 0x30));
  TDice dice(64);
  // The blades come before the mushrooms, whose stems therefore stand in front of the grass.
  for (int i = 0; i < 40; ++i) {
    const qreal x = dice.Range(4, 67), y = dice.Range(73, 92), tall = dice.Range(3, 7);
    QPainterPath blade;
    blade.moveTo(x - 0.8, y);
    blade.quadTo(x - 0.2, y - tall * 0.6, x + dice.Range(-2, 2), y - tall);
    blade.quadTo(x + 0.2, y - tall * 0.5, x + 0.8, y);
    p.fillPath(blade, QColor::fromHsvF(0.27 + dice.Range(-0.03, 0.03), 0.7, dice.Range(0.4, 0.75)));
  }
  // Draws in its own coordinates with the foot at 0, 0 and the cap above at negative y. `scale`
  // also thins the outlines, so the small one does not look heavier drawn. At scale 1 the cap is
  // 40 wide and peaks near y = -39.
  auto mushroom = [&](QPointF base, qreal scale) {
    p.save();
    p.translate(base);
    p.scale(scale, scale);
    // Stem with a ring.
    QPainterPath stem;
    stem.moveTo(-5, 0);
    stem.cubicTo(-4, -10, -3.2, -18, -3.6, -26);
    stem.lineTo(3.6, -26);
    stem.cubicTo(3.2, -18, 4, -10, 5, 0);
    stem.quadTo(0, 1.6, -5, 0);
    QLinearGradient white(QPointF(-5, 0), QPointF(5, 0));
    white.setColorAt(0, QColor(0xE8, 0xE0, 0xD0));
    white.setColorAt(0.4, Qt::white);
    white.setColorAt(1, QColor(0xB8, 0xB0, 0xA0));
    p.setPen(QPen(QColor(0x70, 0x68, 0x58), 0.5));
    p.setBrush(white);
    p.drawPath(stem);
    QPainterPath skirt;
    skirt.moveTo(-4, -21);
    skirt.cubicTo(-6, -17, -5, -16, -3, -16.5);
    skirt.quadTo(0, -15.5, 3, -16.5);
    skirt.cubicTo(5, -16, 6, -17, 4, -21);
    skirt.closeSubpath();
    // The skirt uses the stem's pen and gradient, so it must be drawn before the cap changes them.
    p.drawPath(skirt);
    // The red cap with its white spots.
    QPainterPath cap;
    cap.moveTo(-20, -24);
    cap.cubicTo(-20, -44, 20, -44, 20, -24);
    cap.quadTo(0, -19.5, -20, -24);
    QRadialGradient red(QPointF(-5, -38), 26);
    red.setColorAt(0, QColor(0xFF, 0x50, 0x40));
    red.setColorAt(0.6, QColor(0xD8, 0x10, 0x18));
    red.setColorAt(1, QColor(0x80, 0x00, 0x0C));
    p.setPen(QPen(QColor(0x50, 0x00, 0x06), 0.6));
    p.setBrush(red);
    p.drawPath(cap);
    QPainterPath gills;
    gills.moveTo(-19, -23.6);
    gills.quadTo(0, -19.5, 19, -23.6);
    gills.quadTo(0, -21.5, -19, -23.6);
    p.fillPath(gills, QColor(0xF0, 0xE4, 0xC8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFC, 0xF4));
    for (QPointF spot : {QPointF(-11, -31), QPointF(-3, -37.5), QPointF(6, -34), QPointF(13, -28.5),
                         QPointF(-15, -26), QPointF(3, -28), QPointF(-7, -27.5),
                         QPointF(10.5, -38.5), QPointF(-9.5, -39), QPointF(16, -33)}) {
      // The size comes from the spot's own position, between 1.2 and 1.9, so the spots vary
      // without drawing from the dice. They are drawn wider than high.
      const qreal r = 1.2 + 0.7 * std::abs(std::sin(spot.x() * 1.7));
      p.drawEllipse(spot, r * 1.1, r * 0.8);
    }
    p.restore();
  };
  mushroom(QPointF(52, 80), 0.45);
  mushroom(QPointF(33, 80), 1.0);
}

// A small playing card for the sleeve back, 13 x 18, its top-left at 0, 0.
void MiniCard(QPainter& p, int suit, int rank) {
  QPainterPath card;
  card.addRoundedRect(QRectF(0, 0, 13, 18), 1.5, 1.5);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.5));
  p.setBrush(Qt::white);
  p.drawPath(card);
  // The suit must be 1 to 4 and the rank 1 to 13, as for a full-size face.
  DrawSuit(p, suit, QPointF(6.5, 9.5), 7.5);
  DrawRankGlyph(p, suit, rank, QPointF(3, 1.3), 4);
}

void CardsFromSleeve(QPainter& p) {
  QRadialGradient ground(QPointF(44, 38), 60);
  ground.setColorAt(0, QColor(0xFF, 0xEC, 0x80));
  ground.setColorAt(1, QColor(0xE8, 0xA8, 0x10));
  p.fillRect(Panel, ground);
  // Rays of light behind the fan.
  for (int i = 0; i < 16; ++i) {
    QPainterPath ray;
    // The rays, the cards and the sleeve all turn about this same point, 27, 66; moving the
    // picture means changing it in all three places.
    const QPointF from(27, 66);
    ray.moveTo(from);
    ray.lineTo(Polar(from, 90, -125 + i * 10));
    ray.lineTo(Polar(from, 90, -120 + i * 10));
    ray.closeSubpath();
    // Odd wedges have zero alpha and leave no trace. The visible ones are 5 degrees wide and start
    // 20 degrees apart.
    p.fillPath(ray, QColor(255, 255, 255, i % 2 ? 0 : 45));
  }
  // The fan: five cards springing up and to the right out of the cuff.
  const struct {
    int Suit;
    int Rank;
    qreal Angle;
  } fan[] = {{4, 1, -4}, {3, 13, 14}, {1, 12, 32}, {2, 11, 50}, {3, 1, 68}};
  // The cards turn from -4 to 68 degrees in steps of 18, so the middle one stands at 32, the
  // sleeve's own angle. Later cards lie over earlier ones.
  for (const auto& card : fan) {
    p.save();
    p.translate(27, 66);
    p.rotate(card.Angle);
    // Applied last, so it acts along the turned card: half the 13 unit width centres it on its
    // axis, and 26 puts its top edge that far from the pivot and its bottom edge 8 away.
    p.translate(-6.5, -26);
    MiniCard(p, card.Suit, card.Rank);
    p.restore();
  }
  // The sleeve comes in from the lower left corner.
  p.save();
  p.translate(27, 66);
  // At this angle the sleeve's downward direction leads to the lower left. Its far end, 50 units
  // along, lies outside the panel and is clipped, so the arm seems to come from beyond the card.
  p.rotate(32);
  QLinearGradient cloth(QPointF(-9, 0), QPointF(9, 0));
  cloth.setColorAt(0, QColor(0x10, 0x14, 0x40));
  cloth.setColorAt(0.45, QColor(0x3A, 0x40, 0x90));
  cloth.setColorAt(1, QColor(0x0C, 0x10, 0x30));
  QPainterPath sleeve;
  sleeve.moveTo(-8, 2);
  sleeve.lineTo(-11, 50);
  sleeve.lineTo(11, 50);
  sleeve.lineTo(8, 2);
  sleeve.closeSubpath();
  p.setPen(QPen(QColor(0x06, 0x06, 0x18), 0.6));
  p.setBrush(cloth);
  p.drawPath(sleeve);
  QPainterPath cuff;
  // The cuff is 18 wide against the sleeve's 16 at that end and is drawn after it, so it covers
  // the joint.
  cuff.addRoundedRect(QRectF(-9, -2, 18, 6), 1.5, 1.5);
  p.setBrush(QColor(0xFA, 0xFA, 0xF4));
  p.drawPath(cuff);
  p.setBrush(QColor(0xE0, 0xB0, 0x30));
  p.drawEllipse(QPointF(4.5, 1), 1.2, 1.2);
  // A few stars of magic.
  p.restore();
  for (QPointF s : {QPointF(14, 30), QPointF(60, 58), QPointF(52, 14), QPointF(10, 50)})
    p.fillPath(StarPath(s, 2.6, 0.8, 4, 0), Qt::white);
}

}  // namespace

// Paints one back and returns the painter as it was received. The painter must be in card units;
// `ratio` matters only to back 9, which computes its own pixels.
void DrawBack(QPainter& painter, int back, qreal ratio) {
  QPainterPath panel;
  panel.addRoundedRect(Panel, PanelRadius, PanelRadius);
  painter.save();
  // This clip replaces one the caller may have set, until restore() brings that back. It gives
  // every back its rounded corners and keeps the margin free, so it has to be in force before any
  // routine runs.
  painter.setClipPath(panel);
  switch (back) {
    case 1: StarBurst(painter); break;
    case 2: FineLattice(painter); break;
    case 3: WovenLattice(painter); break;
    case 4: RadialPattern(painter); break;
    case 5: RedScales(painter); break;
    case 6: BlueRings(painter); break;
    case 7: Candles(painter); break;
    case 8: StarsOnBlue(painter); break;
    case 9: StainedGlass(painter, ratio); break;
    case 10: RoseOnTeal(painter); break;
    case 11: CastleAtNight(painter); break;
    case 12: Toadstool(painter); break;
    // Serves back 13 and also any number outside 1 to 13, so an unknown value still yields a
    // complete picture.
    default: CardsFromSleeve(painter); break;
  }
  // A fine dark edge, still clipped to the panel so the margin stays clean white.
  painter.setPen(QPen(QColor(0, 0, 0, 110), 1.2));
  // The routines leave their last brush behind, and drawPath would cover the finished picture with
  // it.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(panel);
  // Also undoes the pens and brushes that the routines change without restoring them.
  painter.restore();
}

}  // namespace Ui::CardArt
