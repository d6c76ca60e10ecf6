#include "ui/UrlLabel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QUrl>

#include "ui/Translation.h"

namespace Ui {

TKdzURLLabel::TKdzURLLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  SetFontColour(QColor(0, 0, 255));
  VisitedColor = FontColour();
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Open = [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); };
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
    Own->addAction(Tr("&Copy URL"), this, [this] { QGuiApplication::clipboard()->setText(URL); });
  }
  return Own;
}

void TKdzURLLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Jump();
  QLabel::mouseReleaseEvent(event);
}

void TKdzURLLabel::contextMenuEvent(QContextMenuEvent* event) {
  (PopupMenu ? PopupMenu : OwnMenu())->popup(event->globalPos());
}

void TKdzURLLabel::enterEvent(QEnterEvent* event) {
  SavedColour = FontColour();
  SavedUnderline = font().underline();
  QFont f = font();
  f.setUnderline(HyperLinkUnderline);
  setFont(f);
  SetFontColour(HyperLinkColour);
  QLabel::enterEvent(event);
}

void TKdzURLLabel::leaveEvent(QEvent* event) {
  if (SavedColour.isValid()) {
    QFont f = font();
    f.setUnderline(SavedUnderline);
    setFont(f);
    SetFontColour(SavedColour);
  }
  QLabel::leaveEvent(event);
}

bool TKdzURLLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && ShowURLInHint && toolTip().isEmpty() && !URL.isEmpty()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), URL, this);
    return true;
  }
  return QLabel::event(event);
}

}  // namespace Ui
