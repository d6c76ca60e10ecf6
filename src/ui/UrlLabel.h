#pragma once
// TKdzURLLabel: a label that looks and acts like a web link. A click opens its address
// through the desktop and shows it visited; its own popup offers to jump or copy.

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <functional>

class QMenu;

namespace Ui {

class TKdzURLLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TKdzURLLabel(const QString& text = {}, QWidget* parent = nullptr);

  QString URL;
  QColor VisitedColor;
  QColor HyperLinkColour{Qt::red};
  bool HyperLinkUnderline = true;
  bool ShowURLInHint = true;
  // An assigned popup menu replaces the label's own.
  QMenu* PopupMenu = nullptr;

  bool Visited() const { return WasVisited; }
  void SetVisited(bool visited);
  QColor FontColour() const;
  // The label's own "&Jump to URL" / "&Copy URL" menu, made on first use.
  QMenu* OwnMenu();
  // Opens URL (when enabled) and marks the link visited.
  void Jump();

  // Opens an address; by default the desktop's handler (QDesktopServices).
  std::function<bool(const QString& url)> Open;

  // The label's cursor: a white hand pointing with its index finger, outlined in black,
  // drawn here at the screen's pixel ratio; the hot spot is the fingertip.
  static QImage URLCursorImage(qreal ratio = 1);
  static QPoint URLCursorHotSpot() { return {11, 1}; }
  static QCursor URLCursor(qreal ratio = 1);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void SetFontColour(const QColor& colour);
  bool WasVisited = false;
  QMenu* Own = nullptr;
  QColor SavedColour;
  bool SavedUnderline = true;
};

}  // namespace Ui
