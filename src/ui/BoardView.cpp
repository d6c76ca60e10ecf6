/*
 * Shows the card table and passes the player's mouse and keys to it. Changes reported by the
 * engine collect in a dirty region, and the next paint event redraws that region in a backbuffer,
 * copies the buffer to the widget and lays moving cards over it. The region, card positions and
 * pointer are kept in table pixels, while the fit converts them to and from widget pixels. A press
 * on the left button runs through a small state machine that ends it as a click, a drop or a glide
 * back. Cards are held by plain pointers into the current table, so switching tables must clear
 * them.
 */
#include "ui/BoardView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Deck.h"
#include "ui/CardPainter.h"
#include "ui/Translation.h"
#include "framework/TableFit.h"

namespace Ui {

using namespace Cardscmp;

namespace {

// Rank names of the empty foundation look, by CardVal 0..13.
constexpr std::array<const char*, 14> RankNames = {"@", "A", "2", "3", "4",  "5", "6",
                                                   "7", "8", "9", "10", "J", "Q", "K"};

QRect ToQRect(const Platform::TRect& r) { return {r.Left, r.Top, r.Width, r.Height}; }
QRect CardRect(QPoint at) { return {at, QSize(CardWidth, CardHeight)}; }

// The buttons are those still held after the event, so on a release the button just let go is not
// among them.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState s;
  s.Shift = modifiers & Qt::ShiftModifier;
  s.Ctrl = modifiers & Qt::ControlModifier;
  s.Alt = modifiers & Qt::AltModifier;
  s.Left = buttons & Qt::LeftButton;
  s.Right = buttons & Qt::RightButton;
  s.Middle = buttons & Qt::MiddleButton;
  return s;
}

// Returns false for further buttons, such as the side ones, and leaves the output unset; callers
// must then ignore the event.
bool ButtonOf(Qt::MouseButton qt, TMouseButton& button) {
  switch (qt) {
    case Qt::LeftButton: button = TMouseButton::Left; return true;
    case Qt::RightButton: button = TMouseButton::Right; return true;
    case Qt::MiddleButton: button = TMouseButton::Middle; return true;
    default: return false;
  }
}

}  // namespace

TBoardView::TBoardView(QWidget* parent) : QWidget(parent) {
  // Each paint event covers its region from the backbuffer, so Qt need not clear the widget first,
  // which would flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Moves must arrive with no button held too, for the cursor to follow what lies under the
  // pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  connect(&Glide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // A value that arrives when no glide is under way must not shift the offset of another drag.
    if (Drag.State != TDrag::Gliding) return;
    const QRect before = DragRect();
    Drag.Offset = v.toPoint();
    UpdateTable(before.united(DragRect()));
  });
  // Only a glide that runs to its end gets here; stopping the animation does not emit finished.
  connect(&Glide, &QVariantAnimation::finished, this, [this] { EndDrag(); });
  // Each change of the fit restarts these 150 ms, so card pictures are made anew once, after the
  // resizing pauses, and not at every step of it.
  PictureTimer.setSingleShot(true);
  PictureTimer.setInterval(150);
  connect(&PictureTimer, &QTimer::timeout, this, [this] {
    Dirty = Area();
    update();
  });
}

TBoardView::~TBoardView() = default;

// Takes a null form for no table. The drag, the flying card and the revealed card all point into
// the old table, so they are dropped before anything can paint them; the glide stops first because
// it moves the drag.
void TBoardView::SetForm(TForm* form) {
  Glide.stop();
  Drag = {};
  Highlight = 0;
  HighlightShown = {};
  Table = form;
  Flying = nullptr;
  Revealed = nullptr;
  Dirty = Area();
  update();
}

void TBoardView::SetBackground(TBackgroundPainter painter) {
  // The background is part of the backbuffer, so a new painter shows only after the whole area is
  // drawn again.
  Background = std::move(painter);
  Dirty = Area();
  update();
}

void TBoardView::SetEmptyText(const QString& text) {
  EmptyText = text;
  Dirty = Area();
  update();
}

void TBoardView::PaintFelt(QPainter& painter, const QRect& area) {
  painter.fillRect(area, QColor(0x1f, 0x6e, 0x3a));
}

// --- Painting --------------------------------------------------------------------------

QImage TBoardView::PictureOf(const TCard& card, const TCardPictures& pictures) const {
  // Custom is an untyped shared pointer: whoever sets it must store a QImage, as the cast below
  // cannot check.
  const TPicture& pic = card.Picture();
  if (!pic.Custom) return pictures.Entry(pic.Entry);
  const auto image = std::static_pointer_cast<const QImage>(pic.Custom);
  // A null image has no pixels to scale and goes back as it is.
  if (image->isNull() || image->devicePixelRatio() == pictures.Ratio()) return *image;
  // A back made for another screen: bring it to this table's pixels.
  const QSize device(qRound(CardWidth * pictures.Ratio()), qRound(CardHeight * pictures.Ratio()));
  QImage scaled = image->scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_RGB32);
  scaled.setDevicePixelRatio(pictures.Ratio());
  return scaled;
}

// An empty pile draws its symbol, a fanned pile nothing, and a squared pile the edges that make it
// look thick. The cards themselves are painted as controls of their own.
void TBoardView::PaintDeck(QPainter& painter, const TDeck& deck, const TCardPictures& pictures) const {
  const QPoint at(deck.Left(), deck.Top());
  const TCard* top = deck.TopCard();
  if (!top) {
    switch (deck.ShowEmpty()) {
      case seOutline:
        if (deck.HostBoard() && deck.HostBoard()->ShowEmptyPiles)
          PaintSymbol(painter, at, TCardPictures::OutlineOr, TCardPictures::Outline, pictures);
        break;
      case seFoundation:
        PaintSymbol(painter, at, TCardPictures::PlaceholderOr, TCardPictures::Placeholder, pictures);
        // A value outside 0 to 13 has no rank name, so the placeholder stays without a letter.
        if (deck.CardVal >= 0 && deck.CardVal < static_cast<int>(RankNames.size())) {
          painter.save();
          QFont font("Arial");
          font.setPixelSize(24);  // size 18 on a 96 dpi screen
          painter.setFont(font);
          painter.setPen(Qt::white);
          painter.drawText(QRect(at + QPoint(5, 2), QSize(CardWidth - 5, CardHeight - 2)),
                           Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(RankNames[deck.CardVal]));
          painter.restore();
        }
        break;
      case seRedCross:
        PaintSymbol(painter, at, TCardPictures::RedCrossOr, TCardPictures::RedCross, pictures);
        break;
      case seGreenRing:
        PaintSymbol(painter, at, TCardPictures::GreenRingOr, TCardPictures::GreenRing, pictures);
        break;
      case seArrow:
        PaintSymbol(painter, at, TCardPictures::DownArrowOr, TCardPictures::DownArrow, pictures);
        break;
      default:
        break;
    }
    return;
  }
  if (!deck.Squared()) return;  // a fan's cards draw themselves
  // The edges of the hidden cards of a squared stack: one more every 9 cards. A face-up
  // top card shows blank white edges (the Ace of Clubs' border) and its own face last.
  const int k = (deck.CardsCount() - 1) / 9;
  const QImage topPicture = PictureOf(*top, pictures);
  const QImage& blank = pictures.Entry(FacePictureOf(MakeCardFace(Clubs, 1)));
  // A pile of 1 to 9 cards gives k = 0 and draws no edge. With 28 cards k is 3: pictures at
  // offsets of 0, 1 and 2 shifts, the first two blank and the third the top card's own if it lies
  // face up. Face down, all three show the back.
  for (int i = 1; i <= k; ++i) {
    const QPoint offset((i - 1) * deck.GShift(), (i - 1) * deck.VShift());
    const QImage& picture = !top->Face() || i == k ? topPicture : blank;
    PaintCard(painter, at + offset, picture, false, pictures);
  }
}

void TBoardView::PaintButton(QPainter& painter, const TButtonControl& button) const {
  QStyleOptionButton option;
  option.initFrom(this);
  option.rect = ToQRect(button.BoundsRect());
  option.text = QString::fromStdString(button.Caption);
  option.state = QStyle::State_Raised;
  // A button the game has switched off is drawn greyed, as it takes no click.
  option.state.setFlag(QStyle::State_Enabled, button.Enabled);
  // The state flag alone does not change the palette's colours, so the disabled group is chosen as
  // well.
  if (!button.Enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
  option.state.setFlag(QStyle::State_MouseOver, false);
  option.state.setFlag(QStyle::State_HasFocus, false);
  painter.save();
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
  painter.restore();
}

void TBoardView::PaintTable(QPainter& painter, const QRect& area, const TCardPictures& pictures) const {
  PaintBackground(painter, area);
  PaintControls(painter, area, pictures);
}

void TBoardView::PaintBackground(QPainter& painter, const QRect& area) const {
  painter.save();
  if (Background)
    Background(painter, area);
  else
    PaintFelt(painter, area);
  painter.restore();
  // The text is centred in the whole area, not in the part being painted, and relies on the
  // painter's clip. ShownEmpty is the state found by the last FlushDirty.
  if (ShownEmpty && !EmptyText.isEmpty()) {
    painter.save();
    QFont font = this->font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 150));
    painter.drawText(Area(), Qt::AlignCenter | Qt::TextWordWrap, EmptyText);
    painter.restore();
  }
}

void TBoardView::PaintControls(QPainter& painter, const QRect& area, const TCardPictures& pictures) const {
  if (!Table) return;
  // Controls are painted in list order, so a later one covers an earlier one.
  for (const TControl* control : Table->ZOrder()) {
    if (!control->Visible() || dynamic_cast<const TBoard*>(control)) continue;  // the table is the background
    const QRect bounds = ToQRect(control->BoundsRect());
    // The area is a bounding rectangle and may take in more than is dirty; the clip set by
    // FlushDirty trims the rest.
    if (!bounds.intersects(area)) continue;
    if (const TCard* card = control->AsCard()) {
      if (IsDragged(card)) {
        // A squared pile shows the card under the one carried away.
        const TDeck* deck = card->HostDeck;
        // Only the pile's top card uncovers another. When two cards are carried, the top one finds
        // its neighbour carried too and the lower one is not the top, so neither draws anything
        // here.
        if (deck && deck->Squared() && deck->TopCard() == card && card->Below && !IsDragged(card->Below))
          PaintCard(painter, QPoint(card->Below->Left(), card->Below->Top()), PictureOf(*card->Below, pictures),
                    false, pictures);
        continue;
      }
      PaintCard(painter, bounds.topLeft(), PictureOf(*card, pictures), card->Selected(), pictures);
    } else if (const TDeck* deck = control->AsDeck()) {
      PaintDeck(painter, *deck, pictures);
    } else if (const auto* button = dynamic_cast<const TButtonControl*>(control)) {
      PaintButton(painter, *button);
    }
  }
}

bool TBoardView::IsDragged(const TCard* card) const {
  return std::find(Drag.Cards.begin(), Drag.Cards.end(), card) != Drag.Cards.end();
}

// With no cards carried the result is an empty rectangle, which united() ignores and paintEvent
// takes as nothing to draw.
QRect TBoardView::DragRect() const {
  QRect r;
  for (const TCard* card : Drag.Cards) r |= CardRect(QPoint(card->Left(), card->Top()) + Drag.Offset);
  return r;
}

void TBoardView::PaintDragged(QPainter& painter, const TCardPictures& pictures) const {
  for (const TCard* card : Drag.Cards)
    PaintCard(painter, QPoint(card->Left(), card->Top()) + Drag.Offset, PictureOf(*card, pictures), false, pictures);
}

// The order sets what covers what: carried cards lowest, then the flying one, and the revealed
// card on top.
void TBoardView::PaintOverlays(QPainter& painter, const TCardPictures& pictures) const {
  PaintDragged(painter, pictures);
  if (Flying) PaintCard(painter, FlyingAt, PictureOf(*Flying, pictures), false, pictures);
  // A revealed card shows whole and never highlighted.
  if (Revealed)
    PaintCard(painter, QPoint(Revealed->Left(), Revealed->Top()), PictureOf(*Revealed, pictures),
              false, pictures);
}

// Draws the table afresh into an image of its own, without the backbuffer or the fit. An empty
// size means the widget's, and a ratio of 0 or less the screen's.
QImage TBoardView::Render(QSize size, qreal ratio) const {
  if (size.isEmpty()) size = this->size();
  const std::shared_ptr<const TCardPictures> pictures =
      TCardPictures::For(ratio > 0 ? ratio : devicePixelRatioF());
  const TCardPictures& table = *pictures;
  // Rounding up keeps a last partial pixel: 101 units at ratio 1.5 need 152 pixels.
  QImage image(QSize(qCeil(size.width() * table.Ratio()), qCeil(size.height() * table.Ratio())),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(table.Ratio());
  QPainter painter(&image);
  PaintTable(painter, QRect(QPoint(0, 0), size), table);
  PaintOverlays(painter, table);
  return image;
}

// Device pixels per table pixel: a screen ratio of 2 and a fit scale of 1.5 make 3.
qreal TBoardView::TableRatio() const { return devicePixelRatioF() * Fit.Scale; }

// The fit's margins are in widget pixels, painters on the backbuffer count in table pixels: a
// margin of 30 at scale 1.5 is 20.
QPointF TBoardView::TableOrigin() const { return QPointF(Fit.Left, Fit.Top) / Fit.Scale; }

// The part of the table's plane the widget shows, margins included, so it can begin at negative
// coordinates. Without scaling or margins it is the widget's own rectangle.
QRect TBoardView::Area() const {
  if (Fit.Scale == 1 && Fit.Left == 0 && Fit.Top == 0) return rect();
  const int left = Fit.ToTableX(0), top = Fit.ToTableY(0);
  return QRect(QPoint(left, top), QPoint(Fit.ToTableX(width()) + 1, Fit.ToTableY(height()) + 1));
}

// Edges round outwards so that no partly covered pixel is missed. QRect's right and bottom name
// the last pixel inside, hence the + 1.
QRect TBoardView::ToWidget(const QRect& table) const {
  if (table.isEmpty()) return {};
  const QPointF a(Fit.ToViewX(table.left()), Fit.ToViewY(table.top()));
  const QPointF b(Fit.ToViewX(table.right() + 1), Fit.ToViewY(table.bottom() + 1));
  return QRect(QPoint(qFloor(a.x()), qFloor(a.y())), QPoint(qCeil(b.x()), qCeil(b.y())));
}

QPoint TBoardView::ToTable(QPointF widget) const { return {Fit.ToTableX(widget.x()), Fit.ToTableY(widget.y())}; }

// Queues the painting for later, where RepaintTable does it before returning. The extra pixel on
// each side takes in smoothed edges.
void TBoardView::UpdateTable(const QRect& table) {
  if (const QRect r = ToWidget(table); !r.isEmpty()) update(r.adjusted(-1, -1, 1, 1));
}

void TBoardView::RepaintTable(const QRect& table) {
  if (const QRect r = ToWidget(table); !r.isEmpty()) repaint(r.adjusted(-1, -1, 1, 1));
}

void TBoardView::SetTableSize(QSize size) {
  TableSize = size;
  UpdateFit();
}

void TBoardView::UpdateFit() {
  const Framework::TTableFit fit = TableSize.isValid()
                                       ? Framework::FitTable(TableSize.width(), TableSize.height(), width(), height())
                                       : Framework::TTableFit{};
  // A resize that leaves the fit alone keeps the buffer here; EnsureBackbuffer still replaces it
  // if its size is wrong.
  if (fit == Fit) return;
  Fit = fit;
  Backbuffer = QImage();  // a new scale: every pixel anew
  // New card pictures once the size settles; until then the old ones, scaled.
  if (PictureTable) PictureTimer.start();
  update();
}

const TCardPictures& TBoardView::Pictures() const {
  // Pictures are made at ratios from 1 to 8; a table shown smaller or larger than that has them
  // scaled as they are painted.
  const qreal ratio = std::clamp<qreal>(TableRatio(), 1, 8);
  // While the timer runs, pictures of the old ratio are accepted. The reference returned lasts
  // only as long as PictureTable keeps that table, so it should not be stored.
  if (!PictureTable || (PictureTable->Ratio() != ratio && !PictureTimer.isActive())) {
    // The shared tables are kept for ever: only the screen's own ratios go there.
    PictureTable = Fit.Scale == 1 ? TCardPictures::For(ratio) : std::make_shared<const TCardPictures>(ratio);
  }
  return *PictureTable;
}

// The buffer has one pixel per screen pixel but carries the table's ratio, so painters on it count
// in table pixels. A widget 600 wide at screen ratio 2 and scale 1.5 gets 1200 pixels at ratio 3,
// which is 400 table pixels.
void TBoardView::EnsureBackbuffer() {
  const qreal ratio = TableRatio();
  const qreal screen = devicePixelRatioF();
  const QSize device(qCeil(width() * screen), qCeil(height() * screen));
  if (Backbuffer.size() == device && Backbuffer.devicePixelRatio() == ratio) return;
  // The new image's pixels are undefined until painted, so the whole area becomes dirty.
  Backbuffer = QImage(device, QImage::Format_RGB32);
  Backbuffer.setDevicePixelRatio(ratio);
  Dirty = Area();
}

// Brings the backbuffer up to date with the region collected since the last flush. Carried, flying
// and revealed cards are not drawn into it as overlays.
void TBoardView::FlushDirty() {
  EnsureBackbuffer();
  // The line of the empty table comes and goes as a whole.
  if (const bool empty = !Table || Table->Decks().empty(); empty != ShownEmpty) {
    ShownEmpty = empty;
    Dirty = Area();
  }
  if (Dirty.isEmpty()) return;
  QPainter painter(&Backbuffer);
  painter.translate(TableOrigin());
  // The painting below gets only the bounding rectangle; this clip keeps it off pixels that are
  // still good.
  painter.setClipRegion(Dirty);
  // An empty table needs no card pictures: they are drawn with the first deal.
  if (ShownEmpty)
    PaintBackground(painter, Dirty.boundingRect());
  else
    PaintTable(painter, Dirty.boundingRect(), Pictures());
  Dirty = QRegion();
}

// The backbuffer's pixels as the widget's: one device pixel for one.
static QImage AsScreenPixels(const QImage& image, qreal screen) {
  // The view shares the image's bytes without copying them, so the image must outlive it and stay
  // unchanged meanwhile.
  QImage view(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
  view.setDevicePixelRatio(screen);
  return view;
}

// Copies the piece of the backbuffer under the rectangle, lets draw paint on it in table pixels
// and puts the result on the widget. Working on a copy at the table's ratio keeps the cards as
// sharp as those in the buffer.
void TBoardView::Compose(QPainter& widget, const QRect& table, const std::function<void(QPainter&)>& draw) const {
  const qreal ratio = Backbuffer.devicePixelRatio();
  const QPointF origin = TableOrigin();
  // The rectangle grows to whole device pixels, so the piece lines up with the buffer and goes
  // back pixel for pixel; the part outside the buffer is cut off.
  const QRect device = QRect(QPoint(qFloor((table.left() + origin.x()) * ratio), qFloor((table.top() + origin.y()) * ratio)),
                             QPoint(qCeil((table.right() + 1 + origin.x()) * ratio),
                                    qCeil((table.bottom() + 1 + origin.y()) * ratio)))
                           .intersected(Backbuffer.rect());
  if (device.isEmpty()) return;
  QImage piece = Backbuffer.copy(device);
  piece.setDevicePixelRatio(ratio);
  QPainter p(&piece);
  // Shifts the origin by the piece's own corner, so that draw can use plain table coordinates.
  p.translate(origin - QPointF(device.topLeft()) / ratio);
  draw(p);
  // The painter must let go of the piece before its bytes are read.
  p.end();
  const qreal screen = devicePixelRatioF();
  widget.drawImage(QPointF(device.topLeft()) / screen, AsScreenPixels(piece, screen));
}

void TBoardView::paintEvent(QPaintEvent* event) {
  // Comes first, as it can replace the buffer that is copied below.
  FlushDirty();
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawImage(QPoint(0, 0), AsScreenPixels(Backbuffer, devicePixelRatioF()));
  // The flying or revealed card goes over the table without ever entering the backbuffer,
  // so taking it away again shows exactly what lay beneath.
  for (const TCard* card : {Flying, Revealed}) {
    if (!card) continue;
    const QPoint at = card == Flying ? FlyingAt : QPoint(card->Left(), card->Top());
    // A card outside the region asked for would be clipped away, so the copy is spared.
    if (!event->region().intersects(ToWidget(CardRect(at)))) continue;
    Compose(painter, CardRect(at), [&](QPainter& p) { PaintCard(p, at, PictureOf(*card, Pictures()), false, Pictures()); });
  }
  // The carried cards likewise.
  if (const QRect area = DragRect() & Area(); !area.isEmpty() && event->region().intersects(ToWidget(area)))
    Compose(painter, area, [&](QPainter& p) { PaintDragged(p, Pictures()); });
  // The pile the keyboard points at: a frame around its top card.
  if (!HighlightShown.isEmpty()) {
    // Drawn straight on the widget in widget pixels, so moving the frame never touches the
    // backbuffer.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 215, 0), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(ToWidget(HighlightShown)).adjusted(-2.5, -2.5, 2.5, 2.5), 5, 5);
  }
}

// Keys left unhandled, and all keys while cards are carried or glide back, go to the base class,
// so a parent or a shortcut can still have them.
void TBoardView::keyPressEvent(QKeyEvent* event) {
  if (!Table || Drag.State == TDrag::Dragging || Drag.State == TDrag::Gliding) return QWidget::keyPressEvent(event);
  int dx = 0, dy = 0;
  switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
      if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QWidget::keyPressEvent(event);
      TDeck* pile = Table->FindDeck(Highlight);
      if (!pile) return QWidget::keyPressEvent(event);
      // The click of the mouse, on the pile's top card.
      const TPoint at = TForm::ClickPoint(*pile);
      // Press and release at one point make a whole click, so the keyboard runs the same handlers
      // as the mouse.
      Table->MouseDown(TMouseButton::Left, {}, at.X, at.Y);
      Table->MouseUp(TMouseButton::Left, {}, at.X, at.Y);
      event->accept();
      break;
    }
    default:
      return QWidget::keyPressEvent(event);
  }
  if (dx || dy) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QWidget::keyPressEvent(event);
    const TDeck* from = Table->FindDeck(Highlight);
    // With no pile in that direction the highlight stays where it is, and the key still counts as
    // handled.
    if (TDeck* next = Table->PileToward(from, dx, dy)) Highlight = next->DeckID();
    event->accept();
  }
  // The frame follows the pile's top card, which the click may have changed.
  MoveHighlightFrame();
}

void TBoardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The fit comes first, because the backbuffer takes its ratio from it.
  UpdateFit();
  EnsureBackbuffer();
}

// --- What the engine asks of the view --------------------------------------------------

// Nobody watches a minimised window: its cards jump instead of flying.
bool TBoardView::HasSurface() const { return isVisible() && !window()->isMinimized(); }

// Called when a control's look or place changes. It only records the table rectangle and queues a
// paint, so many changes in a row end in few repaints.
void TBoardView::Invalidate(const TControl& control) {
  if (Highlight) {
    // The keyboard's frame follows its pile's top card as cards come and go.
    const TDeck* deck = control.AsDeck() ? control.AsDeck() : control.AsCard() ? control.AsCard()->HostDeck : nullptr;
    // Put off to the event loop, when the engine has finished with the pile; measured now, the
    // frame could fit a half-made state.
    if (deck && deck->DeckID() == Highlight) QTimer::singleShot(0, this, &TBoardView::MoveHighlightFrame);
  }
  QRect r = ToQRect(control.BoundsRect()) & Area();
  if (r.isEmpty()) return;
  // Scaled, a table pixel's edges fall between device pixels: take in the neighbours.
  if (Fit.Scale != 1) r.adjust(-1, -1, 1, 1);
  Dirty += r;
  UpdateTable(r);
}

// The frame is a card's rectangle centred on the point a click would hit. No pile gives an empty
// frame, which removes the old one.
void TBoardView::MoveHighlightFrame() {
  const TDeck* pile = Table ? Table->FindDeck(Highlight) : nullptr;
  QRect frame;
  if (pile) {
    const TPoint at = TForm::ClickPoint(*pile);
    frame = CardRect(QPoint(at.X - CardWidth / 2, at.Y - CardHeight / 2));
  }
  if (frame == HighlightShown) return;
  // The old and the new place are painted together. The margin of 4 is the frame's reach at scale
  // 1: 2.5 outwards plus half its 3 pixel pen.
  UpdateTable(HighlightShown.united(frame).adjusted(-4, -4, 4, 4));
  HighlightShown = frame;
}

// Paints the waiting region before returning. Without a surface it stays dirty for the next paint
// event.
void TBoardView::RepaintNow() {
  if (!HasSurface()) return;
  if (!Dirty.isEmpty()) RepaintTable(Dirty.boundingRect());
}

void TBoardView::AnimationFrame(const TCard& card, Platform::TPoint p, Platform::TPoint q) {
  // Set before the repaint, since paintEvent reads both, and set even when nothing can be shown.
  Flying = &card;
  FlyingAt = QPoint(q.X, q.Y);
  if (!HasSurface()) return;
  // One repaint takes in the place left at p, the new place at q and whatever else is dirty, so
  // the card never shows twice.
  RepaintTable(Dirty.boundingRect().united(CardRect({p.X, p.Y})).united(CardRect(FlyingAt)));
  // Pace the frames so the flight is seen; the whole flight stays well under 0.1 s.
  if (FrameMs > 0) {
    // The first frame finds the clock invalid and does not wait. Later, with FrameMs 10 and 4 ms
    // spent since the last frame, it sleeps 6; a frame that took longer than 10 does not sleep at
    // all.
    if (FrameClock.isValid()) {
      const qint64 left = FrameMs - FrameClock.elapsed();
      if (left > 0 && left <= FrameMs) QThread::msleep(static_cast<unsigned long>(left));
    }
    FrameClock.start();
  }
}

void TBoardView::AnimationEnd(const TCard& card) {
  // Otherwise the pause before the next flight would be measured as a frame.
  FrameClock.invalidate();
  // The end of another card's flight must not remove the one shown now.
  if (Flying != &card) return;
  Flying = nullptr;
  UpdateTable(CardRect(FlyingAt));
}

void TBoardView::RevealCard(const TCard& card) {
  Revealed = &card;
  UpdateTable(ToQRect(card.BoundsRect()));
}

void TBoardView::RestoreReveal(const TCard& card) {
  // If another card is shown revealed, its place needs painting too, as the reveal is cleared
  // whichever card is named.
  if (Revealed != &card && Revealed) UpdateTable(ToQRect(Revealed->BoundsRect()));
  Revealed = nullptr;
  UpdateTable(ToQRect(card.BoundsRect()));
}

void TBoardView::ShowCardCount(const std::string& text) {
  // The text is kept untranslated, so RetranslateCardCount can send it again in a newly chosen
  // language.
  CardCount = text;
  emit CardCountChanged(Tr(text));
}

void TBoardView::RetranslateCardCount() {
  if (!CardCount.empty()) emit CardCountChanged(Tr(CardCount));
}

void TBoardView::CursorChanged(const TControl&) { UpdateCursor(); }

// Replays a mouse move at the pointer's present place, for when the table changes under a still
// pointer. The flag stops the move's own handlers from coming back here without end.
void TBoardView::NudgePointer() {
  if (!Table || Nudging) return;
  const QPoint at = ToTable(QPointF(mapFromGlobal(QCursor::pos())));
  if (!Area().contains(at)) return;
  Nudging = true;
  Pointer = at;
  PointerInside = true;
  Table->MouseMove(ShiftOf(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons()),
                   at.x(), at.y());
  Nudging = false;
  UpdateCursor();
}

// --- Input -----------------------------------------------------------------------------

void TBoardView::UpdateCursor() {
  // Only the down arrow has a shape of its own; any other cursor number shows the default one.
  int id = crDefault;
  if (Table && PointerInside)
    if (const TControl* under = Table->ControlAt(Pointer.x(), Pointer.y())) id = under->Cursor();
  if (id == ShownCursor) return;
  ShownCursor = id;
  if (id == crDownArrow)
    setCursor(DownArrowCursor(devicePixelRatioF()));
  else
    unsetCursor();
}

// The pointer is stored before the call because handlers can ask for the cursor, and the cursor is
// worked out again after it because they can change what lies there. Without a table the call is
// skipped, so the lambdas may use Table untested.
void TBoardView::Forward(const std::function<void()>& call, QPoint at) {
  Pointer = at;
  PointerInside = Area().contains(at);
  if (Table) call();
  UpdateCursor();
}

void TBoardView::StartDrag(QPoint at) {
  TCard* card = Table->BeginDrag();
  Drag.State = TDrag::Spent;  // the press is no click any more, drag or not
  if (!card || !card->HostDeck) return;
  // The card pressed and every card lying on it.
  std::vector<const TCard*> above;
  // Walks from the top card down to the one pressed, then reverses: pressing A under B and C
  // collects C, B, A and carries A, B, C, so PaintDragged lays the upper cards over the lower.
  for (const TCard* c = card->HostDeck->TopCard(); c; c = c->Below) {
    above.push_back(c);
    if (c == card) break;
  }
  Drag.Cards.assign(above.rbegin(), above.rend());
  Drag.State = TDrag::Dragging;
  Drag.Offset = at - Drag.Origin;
  // The cards' own places are drawn again without them, since PaintControls leaves out what is
  // carried.
  for (const TCard* c : Drag.Cards) Dirty += CardRect(QPoint(c->Left(), c->Top())) & Area();
  UpdateTable(Dirty.boundingRect().united(DragRect()));
}

void TBoardView::MoveDrag(QPoint at) {
  const QRect before = DragRect();
  Drag.Offset = at - Drag.Origin;
  // Only what the cards leave and cover is painted again.
  UpdateTable(before.united(DragRect()));
}

void TBoardView::Drop(QPoint at, Qt::KeyboardModifiers) {
  // Measured before the table is asked, because an accepted drop can move the cards and DragRect
  // depends on where they lie.
  const QRect shown = DragRect();
  if (Table && Table->EndDrag(at.x(), at.y())) {
    UpdateTable(shown);
    EndDrag();
    return;
  }
  if (GlideMs <= 0) {
    UpdateTable(shown);
    EndDrag();
    return;
  }
  // Refused: the cards glide back to where they lie.
  Drag.State = TDrag::Gliding;
  // The offset is the distance from the cards' own places, so running it to zero brings them home.
  Glide.setStartValue(Drag.Offset);
  Glide.setEndValue(QPoint(0, 0));
  Glide.setDuration(GlideMs);
  Glide.setEasingCurve(QEasingCurve::OutCubic);
  Glide.start();
}

// Ends a drag however it went. The cards under the carried ones are redrawn too, and Drag is
// cleared last because DragRect still needs it.
void TBoardView::EndDrag() {
  for (const TCard* c : Drag.Cards) {
    Dirty += CardRect(QPoint(c->Left(), c->Top())) & Area();
    if (c->Below) Dirty += CardRect(QPoint(c->Below->Left(), c->Below->Top())) & Area();
  }
  UpdateTable(Dirty.boundingRect().united(DragRect()));
  Drag = {};
}

void TBoardView::mousePressEvent(QMouseEvent* e) {
  TMouseButton button;
  if (!ButtonOf(e->button(), button)) return;
  if (Drag.State == TDrag::Gliding) return;  // the cards are on their way back
  const QPoint at = ToTable(e->position());
  // Ctrl + click has its own meaning; the other buttons never drag.
  if (button == TMouseButton::Left && !(e->modifiers() & Qt::ControlModifier) && !(e->buttons() & ~Qt::LeftButton)) {
    // A lone left press starts out as a possible drag; it becomes one only when the pointer moves
    // far enough.
    Drag = {};
    Drag.State = TDrag::Pressed;
    Drag.Origin = at;
  }
  const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
  Forward([&] { Table->MouseDown(button, shift, at.x(), at.y()); }, at);
}

// A release after a drag becomes a drop. After a press that moved too far but dragged nothing, or
// during a glide, it is swallowed; in the other cases the table gets its MouseUp.
void TBoardView::mouseReleaseEvent(QMouseEvent* e) {
  TMouseButton button;
  if (!ButtonOf(e->button(), button)) return;
  const QPoint at = ToTable(e->position());
  if (button == TMouseButton::Left) {
    const auto state = Drag.State;
    if (state == TDrag::Dragging) {
      Drop(at, e->modifiers());
      Pointer = at;
      UpdateCursor();
      return;
    }
    // Cleared before the table is told, but kept during a glide, which still needs the cards.
    if (state != TDrag::Gliding) Drag = {};
    if (state == TDrag::Spent || state == TDrag::Gliding) return;
  }
  const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
  Forward([&] { Table->MouseUp(button, shift, at.x(), at.y()); }, at);
}

void TBoardView::mouseDoubleClickEvent(QMouseEvent* e) {
  TMouseButton button;
  if (!ButtonOf(e->button(), button)) return;
  if (Drag.State == TDrag::Gliding || Drag.State == TDrag::Dragging) return;
  // Left idle, so the release that follows still reaches the table as a MouseUp.
  Drag = {};  // the second press of a double click never drags
  const QPoint at = ToTable(e->position());
  const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
  Forward([&] { Table->DoubleClick(button, shift, at.x(), at.y()); }, at);
}

void TBoardView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = ToTable(e->position());
  if (Drag.State == TDrag::Pressed && (e->buttons() & Qt::LeftButton) && Table &&
      (at - Drag.Origin).manhattanLength() >= DragThreshold)
    StartDrag(at);
  else if (Drag.State == TDrag::Dragging)
    MoveDrag(at);
  const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
  // The table hears of moves during a drag as well.
  Forward([&] { Table->MouseMove(shift, at.x(), at.y()); }, at);
}

void TBoardView::leaveEvent(QEvent* event) {
  PointerInside = false;
  UpdateCursor();
  QWidget::leaveEvent(event);
}

// --- Cursor 5 --------------------------------------------------------------------------

QImage TBoardView::DownArrowImage(qreal ratio) {
  // The cursor is 32 logical pixels square: a ratio of 1.5 gives 48 device pixels, and anything
  // above 4 is drawn at 4.
  ratio = std::clamp<qreal>(ratio, 1, 4);
  QImage image(QSize(qCeil(32 * ratio), qCeil(32 * ratio)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A short broad shaft and a wide head whose tip is the hot spot.
  const QPoint tip = DownArrowHotSpot();
  QPainterPath arrow;
  arrow.moveTo(tip.x() - 4.5, 2.5);
  arrow.lineTo(tip.x() + 4.5, 2.5);
  arrow.lineTo(tip.x() + 4.5, 16.5);
  arrow.lineTo(tip.x() + 11.5, 16.5);
  arrow.lineTo(tip.x() + 0.5, tip.y() + 0.5);
  arrow.lineTo(tip.x() - 10.5, 16.5);
  arrow.lineTo(tip.x() - 4.5, 16.5);
  arrow.closeSubpath();
  // The white line is 3 wide and the black one over it 1.2, which leaves 0.9 of halo outside the
  // arrow.
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(arrow);  // a light halo keeps it visible on dark felt and dark cards
  p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::black);
  p.drawPath(arrow);
  return image;
}

QCursor TBoardView::DownArrowCursor(qreal ratio) {
  QPixmap pixmap = QPixmap::fromImage(DownArrowImage(ratio));
  // The pixmap carries its ratio, so the hot spot is given in logical pixels and needs no scaling.
  const QPoint hot = DownArrowHotSpot();
  return QCursor(pixmap, hot.x(), hot.y());
}

}  // namespace Ui
