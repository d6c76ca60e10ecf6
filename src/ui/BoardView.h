#pragma once
// The card table on screen. It draws the model of a Cardscmp::TForm — the background,
// then every visible pile, card and button in paint order — into a backbuffer at the
// screen's pixel ratio, and turns mouse input into the form's calls. It knows no rule of
// any game: what a click does is the engine's business.

#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Control.h"
#include "framework/TableFit.h"
#include "platform/Platform.h"
#include "ui/CardPictures.h"

namespace Cardscmp {
class TCard;
class TDeck;
class TButtonControl;
}  // namespace Cardscmp

namespace Ui {

class TBoardView : public QWidget, public Platform::IBoardView {
  Q_OBJECT

 public:
  // Paints the table's background over `area` (logical pixels).
  using TBackgroundPainter = std::function<void(QPainter& painter, const QRect& area)>;

  explicit TBoardView(QWidget* parent = nullptr);
  ~TBoardView() override;

  // The table this view shows and sends input to; nullptr shows only the background.
  // The form must be built on this view and outlive it or be detached first.
  void SetForm(Cardscmp::TForm* form);
  Cardscmp::TForm* Form() const { return Table; }

  // The table's logical size: a larger view shows it scaled up and centred (the table's
  // coordinates stay its own). An empty size never scales.
  void SetTableSize(QSize size);
  const Framework::TTableFit& TableFit() const { return Fit; }
  // A point of the widget in table pixels.
  QPoint ToTable(QPointF widget) const;
  // The widget pixels that show a rectangle of the table.
  QRect ToWidget(const QRect& table) const;

  // Keyboard play: the pile the arrow keys highlight (0: none), which Enter or Space clicks.
  int HighlightedPile() const { return Highlight; }

  // What an empty table (no piles) shows in its middle; empty: nothing.
  void SetEmptyText(const QString& text);
  // The last card count again, in the current language.
  void RetranslateCardCount();

  // The background painter; nullptr restores the plain felt.
  void SetBackground(TBackgroundPainter painter);
  const TBackgroundPainter& BackgroundPainter() const { return Background; }
  static void PaintFelt(QPainter& painter, const QRect& area);

  // The whole table drawn afresh as the screen would show it (revealed and flying cards
  // included), at `ratio` (0: the widget's) and `size` in logical pixels (empty: the
  // widget's). The widget itself is left alone.
  QImage Render(QSize size = {}, qreal ratio = 0) const;

  // Cards being dragged (bottom first) and where the pointer carries them; empty when
  // no drag is on. A refused drop glides them back for `GlideMs` (0: at once).
  const std::vector<const Cardscmp::TCard*>& DraggedCards() const { return Drag.Cards; }
  QPoint DragOffset() const { return Drag.Offset; }
  void SetGlideDuration(int ms) { GlideMs = ms; }
  // How far a press must move, in table pixels, to become a drag.
  static constexpr int DragThreshold = 4;

  // How long each of the six frames of a card's flight stays on screen; 0 flies at once.
  void SetFrameInterval(int ms) { FrameMs = ms; }
  int FrameInterval() const { return FrameMs; }

  // Cursor 5: a down arrow drawn by our own code, hot spot at its tip.
  static QCursor DownArrowCursor(qreal ratio = 1);
  static QImage DownArrowImage(qreal ratio = 1);
  static QPoint DownArrowHotSpot() { return {15, 29}; }

  // Platform::IBoardView
  bool HasSurface() const override;
  void Invalidate(const Cardscmp::TControl& control) override;
  void RepaintNow() override;
  void AnimationFrame(const Cardscmp::TCard& card, Platform::TPoint p, Platform::TPoint q) override;
  void AnimationEnd(const Cardscmp::TCard& card) override;
  void RevealCard(const Cardscmp::TCard& card) override;
  void RestoreReveal(const Cardscmp::TCard& card) override;
  void ShowCardCount(const std::string& text) override;
  void CursorChanged(const Cardscmp::TControl& control) override;
  void NudgePointer() override;

 signals:
  // The "Cards in deck:" text of the pile under the pointer.
  void CardCountChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct TDrag {
    enum { None, Pressed, Dragging, Gliding, Spent } State = None;
    QPoint Origin;  // the press, in table pixels
    QPoint Offset;  // how far the cards are carried
    std::vector<const Cardscmp::TCard*> Cards;
  };
  bool IsDragged(const Cardscmp::TCard* card) const;
  // The rectangle the carried cards cover, in table pixels.
  QRect DragRect() const;
  void PaintDragged(QPainter& painter, const TCardPictures& pictures) const;
  void StartDrag(QPoint at);
  void MoveDrag(QPoint at);
  void Drop(QPoint at, Qt::KeyboardModifiers modifiers);
  void EndDrag();

  // Draws the background and every visible control meeting `area` (the painter may clip
  // further). The painter's device is a 32-bit image at the pictures' ratio.
  void PaintTable(QPainter& painter, const QRect& area, const TCardPictures& pictures) const;
  // The background (and the line of an empty table), then the piles, cards and buttons.
  void PaintBackground(QPainter& painter, const QRect& area) const;
  void PaintControls(QPainter& painter, const QRect& area, const TCardPictures& pictures) const;
  void PaintDeck(QPainter& painter, const Cardscmp::TDeck& deck, const TCardPictures& pictures) const;
  void PaintButton(QPainter& painter, const Cardscmp::TButtonControl& button) const;
  // The flying and the revealed card, drawn over the table.
  void PaintOverlays(QPainter& painter, const TCardPictures& pictures) const;
  // The picture a card shows, at the pictures' ratio.
  QImage PictureOf(const Cardscmp::TCard& card, const TCardPictures& pictures) const;

  const TCardPictures& Pictures() const;
  // Device pixels per table pixel on screen, and where the table's origin lies in the
  // backbuffer's logical pixels.
  qreal TableRatio() const;
  QPointF TableOrigin() const;
  // The part of the table the widget shows, in table pixels.
  QRect Area() const;
  void UpdateTable(const QRect& table);
  void RepaintTable(const QRect& table);
  void UpdateFit();
  void MoveHighlightFrame();
  // Draws over a copy of the backbuffer beneath `table` and puts it on the widget.
  void Compose(QPainter& widget, const QRect& table, const std::function<void(QPainter&)>& draw) const;
  void EnsureBackbuffer();
  void FlushDirty();
  void UpdateCursor();
  // Sends a pointer event to the form and shows the cursor of what lies under it after.
  void Forward(const std::function<void()>& call, QPoint at);

  Cardscmp::TForm* Table = nullptr;
  TBackgroundPainter Background;
  mutable std::shared_ptr<const TCardPictures> PictureTable;
  QImage Backbuffer;
  QRegion Dirty;
  int FrameMs = 11;
  QElapsedTimer FrameClock;
  const Cardscmp::TCard* Flying = nullptr;
  QPoint FlyingAt;
  const Cardscmp::TCard* Revealed = nullptr;
  QPoint Pointer{-1, -1};
  bool PointerInside = false;
  bool Nudging = false;
  int ShownCursor = -1;
  TDrag Drag;
  QSize TableSize;
  Framework::TTableFit Fit;
  QTimer PictureTimer;
  QString EmptyText;
  std::string CardCount;  // the last card count as the engine gave it
  int Highlight = 0;  // DeckID: piles come and go with the deals
  QRect HighlightShown;  // in table pixels
  mutable bool ShownEmpty = false;
  QVariantAnimation Glide;
  int GlideMs = 150;
};

}  // namespace Ui
