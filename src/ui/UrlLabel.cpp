/*
 * Makes a QLabel act as a link: a click opens its URL, hovering changes its look, and a right
 * click offers a menu. The colour goes through one saved value: entering the label stores it,
 * leaving restores it, and Jump overwrites it so that the visited colour lasts. The hand cursor is
 * drawn in code to suit the display's pixel ratio.
 */
#include "ui/UrlLabel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolTip>
#include <QUrl>
#include <QtMath>
#include <algorithm>

#include "ui/Translation.h"

namespace Ui {

TKdzURLLabel::TKdzURLLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  SetFontColour(QColor(0, 0, 255));
  // Starts equal to the normal colour, so a visit shows no change until another colour is set.
  VisitedColor = FontColour();
  setCursor(URLCursor(devicePixelRatioF()));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // A replaceable function; if it is emptied, Jump opens nothing but still marks the link visited.
  Open = [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); };
}

QImage TKdzURLLabel::URLCursorImage(qreal ratio) {
  ratio = std::clamp<qreal>(ratio, 1, 4);
  // The image grows with the ratio while the drawing keeps to 32 units: 1.25 gives 40 pixels, and
  // 1.3 gives 41.6, rounded up to 42. The ratio must be set before the painter starts, for its
  // coordinates to scale.
  QImage image(QSize(qCeil(32 * ratio), qCeil(32 * ratio)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF tip = URLCursorHotSpot();
  const auto rounded = [](qreal x, qreal y, qreal w, qreal h, qreal r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
  };
  // The raised index finger, whose top is the hot spot; three folded fingers beside it
  // and the palm below; the thumb lies against the palm's left side.
  QPainterPath hand = rounded(tip.x() - 2.5, tip.y() + 0.7, 5, 16, 2.5);
  hand = hand.united(rounded(tip.x() + 2, 10.5, 4.5, 9, 2.2));
  hand = hand.united(rounded(tip.x() + 6, 11.5, 4.5, 8.5, 2.2));
  hand = hand.united(rounded(tip.x() + 10, 13, 4, 7.5, 2));
  hand = hand.united(rounded(tip.x() - 2.5, 15, 16.5, 11.5, 4));
  QPainterPath thumb;
  thumb.moveTo(tip.x() - 2, 17.5);
  thumb.lineTo(tip.x() - 6.5, 14.5);
  thumb.quadTo(tip.x() - 9.5, 13.5, tip.x() - 9, 16.5);
  thumb.lineTo(tip.x() - 1.5, 24);
  thumb.closeSubpath();
  // Joins the parts into one outline, so the pen draws no lines where they overlap; the creases
  // are therefore added separately.
  hand = hand.united(thumb).simplified();
  p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  // Creases between the folded fingers, and the cuff under the palm.
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap));
  for (qreal x : {tip.x() + 2.5, tip.x() + 6.5, tip.x() + 10.5}) p.drawLine(QPointF(x, 15.5), QPointF(x, 18.5));
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(tip.x() - 1.5, 26, 14.5, 4.5), 1, 1);
  return image;
}

QCursor TKdzURLLabel::URLCursor(qreal ratio) {
  // The hot spot is in the same 32 unit coordinates as the drawing and is not multiplied by the
  // ratio.
  const QPoint hot = URLCursorHotSpot();
  return QCursor(QPixmap::fromImage(URLCursorImage(ratio)), hot.x(), hot.y());
}

QColor TKdzURLLabel::FontColour() const { return palette().color(QPalette::WindowText); }

void TKdzURLLabel::SetFontColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

void TKdzURLLabel::SetVisited(bool visited) {
  WasVisited = visited;
  update();
}

// Marks the link visited whatever Open returns. SetVisited sets only the flag, so the colour is
// changed here as well.
void TKdzURLLabel::Jump() {
  if (!isEnabled()) return;
  if (Open) Open(URL);
  SetVisited(true);
  SetFontColour(VisitedColor);
  SavedColour = VisitedColor;  // leaving the label keeps the visited colour
}

QMenu* TKdzURLLabel::OwnMenu() {
  if (!Own) {
    Own = new QMenu(this);
    Own->addAction(Tr("&Jump to URL"), this, &TKdzURLLabel::Jump);
    // Reads URL when the item is chosen, so a URL changed after the menu was made is the one
    // copied.
    Own->addAction(Tr("&Copy URL"), this, [this] { QGuiApplication::clipboard()->setText(URL); });
  }
  return Own;
}

void TKdzURLLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Dragging off the label before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Jump();
  QLabel::mouseReleaseEvent(event);
}

void TKdzURLLabel::contextMenuEvent(QContextMenuEvent* event) {
  (PopupMenu ? PopupMenu : OwnMenu())->popup(event->globalPos());
}

void TKdzURLLabel::enterEvent(QEnterEvent* event) {
  // Saved before the hover look is applied, or leaving would restore the hover colour.
  SavedColour = FontColour();
  SavedUnderline = font().underline();
  QFont f = font();
  f.setUnderline(HyperLinkUnderline);
  setFont(f);
  SetFontColour(HyperLinkColour);
  QLabel::enterEvent(event);
}

void TKdzURLLabel::leaveEvent(QEvent* event) {
  // Without a valid saved colour there is nothing to restore, and the label keeps its look.
  if (SavedColour.isValid()) {
    QFont f = font();
    f.setUnderline(SavedUnderline);
    setFont(f);
    SetFontColour(SavedColour);
  }
  QLabel::leaveEvent(event);
}

bool TKdzURLLabel::event(QEvent* event) {
  // Steps in only when the label has no tooltip of its own; returning true ends the handling here.
  if (event->type() == QEvent::ToolTip && ShowURLInHint && toolTip().isEmpty() && !URL.isEmpty()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), URL, this);
    return true;
  }
  return QLabel::event(event);
}

}  // namespace Ui
