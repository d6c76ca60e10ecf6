/*
 * Paints the pictures of the win sequence, lays out the dialog that shows times, counts and
 * records, and joins both to the main window. TWinFace stores itself in the main logic's WinFace
 * pointer; through it the table gets the tiled background, the modal dialog and, afterwards, its
 * old background back. TWinDlg knows no other window: ShowWinDlg hands it callbacks before exec,
 * the buttons run them, and some then close with a result code. Its size is frozen in the
 * constructor, before SetData fills the values, so room for them is reserved there. Saved and
 * Tiled belong together: Saved holds the table's own painter just while Tiled is true.
 */
#include "ui/WinDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtMath>

#include "framework/GameSelection.h"
#include "records/GameLog.h"
#include "ui/CommentDialog.h"
#include "ui/MainWindow.h"
#include "ui/SelectGameDialog.h"
#include "ui/StatisticsWindow.h"
#include "ui/TopScoresWindow.h"
#include "ui/Translation.h"

namespace Ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Ten corners, 36 degrees apart, lie by turns on the outer and the inner radius, which gives five
// points. Screen y grows downward, so the default turn of -90 puts the first corner straight above
// the centre; the next, at -54, lies on the inner radius.
QPainterPath Star(QPointF centre, qreal outer, qreal inner, qreal turn = -90) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 ? inner : outer;
    const qreal a = qDegreesToRadians(turn + i * 36.0);
    const QPointF p = centre + QPointF(r * std::cos(a), r * std::sin(a));
    if (i == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

void GoldStar(QPainter& p, QPointF centre, qreal outer) {
  // The inner radius follows the outer one, so stars of every size keep one shape: 12 gives 5.04
  // and 7 gives 2.94.
  const QPainterPath star = Star(centre, outer, outer * 0.42);
  QLinearGradient gold(centre - QPointF(outer, outer), centre + QPointF(outer, outer));
  gold.setColorAt(0, QColor(0xff, 0xf1, 0x9c));
  gold.setColorAt(0.5, QColor(0xf2, 0xc0, 0x3a));
  gold.setColorAt(1, QColor(0xb9, 0x80, 0x12));
  // Small stars get a thinner outline so that it doesn't swallow their points: 12 is drawn with
  // 1.0, 7 with 0.7. The painter keeps this pen and brush after the call.
  p.setPen(QPen(QColor(0x7a, 0x52, 0x08), outer > 8 ? 1.0 : 0.7));
  p.setBrush(gold);
  p.drawPath(star);
}

// A sprig of laurel: leaves in pairs along an arc round `centre`, from `from` to `to`
// degrees (clockwise on screen).
void Laurel(QPainter& p, QPointF centre, qreal radius, qreal from, qreal to, int pairs) {
  p.setPen(QPen(QColor(0x4e, 0x7a, 0x2a), 1.2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath stem;
  // 24 short straight pieces stand in for the arc. From 112 to 248 degrees each covers about 5.7
  // degrees, too little to show corners at this size.
  for (int i = 0; i <= 24; ++i) {
    const qreal a = qDegreesToRadians(from + (to - from) * i / 24.0);
    const QPointF q = centre + QPointF(radius * std::cos(a), radius * std::sin(a));
    if (i == 0)
      stem.moveTo(q);
    else
      stem.lineTo(q);
  }
  p.setBrush(Qt::NoBrush);
  p.drawPath(stem);
  for (int i = 0; i < pairs; ++i) {
    // The half step keeps leaves off both ends of the stem. Five pairs sit at 0.1, 0.3, 0.5, 0.7
    // and 0.9 of the way, so on a sprig from 112 to 248 the first is at 125.6 degrees.
    const qreal t = (i + 0.5) / pairs;
    const qreal deg = from + (to - from) * t;
    const qreal a = qDegreesToRadians(deg);
    const QPointF at = centre + QPointF(radius * std::cos(a), radius * std::sin(a));
    // The tangent is a quarter turn from the radius, and its sign follows the way the angle runs.
    // With it the leaves lean towards `to` on both sprigs, though one counts up and the other
    // down.
    const qreal along = deg + (to > from ? 90 : -90);  // the stem's direction here
    for (const int side : {-1, 1}) {
      // Each leaf is drawn in its own turned coordinates; without save and restore the shifts and
      // turns would add up from leaf to leaf.
      p.save();
      p.translate(at);
      p.rotate(along + side * 38);
      QLinearGradient leaf(QPointF(0, -2), QPointF(0, 2));
      leaf.setColorAt(0, QColor(0x9c, 0xd0, 0x5c));
      leaf.setColorAt(1, QColor(0x3f, 0x7d, 0x28));
      p.setBrush(leaf);
      p.setPen(QPen(QColor(0x2e, 0x5a, 0x1c), 0.6));
      // The ellipse starts just right of the origin, so a leaf touches the stem with its tip and
      // swings about that point.
      p.drawEllipse(QRectF(0.5, -1.9, 7.5, 3.8));
      p.restore();
    }
  }
}

}  // namespace

// The result measures 96 logical pixels whatever the ratio; at 1.5 it holds 144 by 144 real ones.
// A zero or negative ratio counts as 1.
QImage WinBitmap(qreal ratio) {
  if (ratio <= 0) ratio = 1;
  const int size = WinTileSize;
  QImage tile(QSize(size, size) * ratio, QImage::Format_ARGB32_Premultiplied);
  // Set before the painter is opened, so that all drawing below can use logical coordinates from 0
  // to 96.
  tile.setDevicePixelRatio(ratio);
  tile.fill(QColor(0x15, 0x2f, 0x68));
  QPainter p(&tile);
  p.setRenderHint(QPainter::Antialiasing);
  // A faint lattice of diamonds, meeting at the edges so the tiles join unseen.
  p.setPen(QPen(QColor(0x22, 0x42, 0x86), 1));
  const qreal h = size / 2.0;
  p.drawPolygon(QPolygonF({QPointF(h, 0), QPointF(size, h), QPointF(h, size), QPointF(0, h)}));
  // The wreath: a gold star between two laurel sprigs.
  const QPointF centre(h, h);
  // With y downward, 90 degrees is the bottom. This sprig climbs from there past 180, the left
  // side; the next one mirrors it past 0, the right side. Gaps of 44 degrees stay open at the
  // bottom and at the top.
  Laurel(p, centre, 19, 112, 248, 5);
  Laurel(p, centre, 19, 68, -68, 5);
  GoldStar(p, centre, 12);
  // Small stars on the corners: four quarters that make whole stars between tiles.
  for (const QPointF corner : {QPointF(0, 0), QPointF(size, 0), QPointF(0, size), QPointF(size, size)})
    GoldStar(p, corner, 7);
  // Confetti, each piece inside the tile.
  const struct {
    // The centre of the piece in logical pixels and its turn in degrees. A piece reaches less than
    // 3 pixels from its centre, so a centre needs at least that distance from the edge or the
    // tiling would cut it.
    qreal X, Y, Turn;
    QColor Colour;
  } confetti[] = {{22, 14, 20, QColor(0xe8, 0x4a, 0x5f)},  {74, 16, -35, QColor(0xff, 0xff, 0xff)},
                  {14, 70, 60, QColor(0x4f, 0xc3, 0xf7)},  {82, 76, 10, QColor(0xe8, 0x4a, 0x5f)},
                  {48, 86, -20, QColor(0xff, 0xd5, 0x4f)}, {48, 9, 45, QColor(0x4f, 0xc3, 0xf7)},
                  {86, 44, 80, QColor(0xff, 0xff, 0xff)},  {10, 42, -60, QColor(0xff, 0xd5, 0x4f)}};
  p.setPen(Qt::NoPen);
  for (const auto& c : confetti) {
    p.save();
    p.translate(c.X, c.Y);
    p.rotate(c.Turn);
    p.setBrush(c.Colour);
    // The rectangle is centred on the origin, so the turn spins the piece in place.
    p.drawRoundedRect(QRectF(-2.5, -1.2, 5, 2.4), 0.8, 0.8);
    p.restore();
  }
  return tile;
}

QPixmap WinCupPicture(qreal ratio) {
  if (ratio <= 0) ratio = 1;
  QPixmap pixmap(QSize(64, 64) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined; clearing it also lets the dialog show through round the
  // cup.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs across the rim, from x 14 to 50, and is shared by all the gold parts. A part
  // takes its shade from where it stands: the stem, x 29 to 35, gets the stretch from about 0.42
  // to 0.58, near the highlight.
  QLinearGradient gold(QPointF(14, 0), QPointF(50, 0));
  gold.setColorAt(0, QColor(0xb3, 0x7a, 0x10));
  gold.setColorAt(0.35, QColor(0xff, 0xe8, 0x8a));
  gold.setColorAt(0.6, QColor(0xf0, 0xb8, 0x30));
  gold.setColorAt(1, QColor(0xa0, 0x68, 0x0c));
  const QPen edge(QColor(0x6e, 0x48, 0x06), 1.2);
  // Handles behind the bowl.
  p.setPen(QPen(QColor(0xc8, 0x90, 0x20), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. Half a turn
  // from the top gives the left handle; half a turn from the bottom, in the next line, gives the
  // right one.
  p.drawArc(QRectF(6, 10, 16, 18), 90 * 16, 180 * 16);
  p.drawArc(QRectF(42, 10, 16, 18), -90 * 16, 180 * 16);
  // The bowl, the stem and the base.
  QPainterPath bowl;
  // The outline is symmetric about x = 32, so a change to a point on one side needs its twin on
  // the other: 50 pairs with 14, and 42 with 22.
  bowl.moveTo(14, 8);
  bowl.lineTo(50, 8);
  bowl.cubicTo(50, 30, 42, 38, 32, 39);
  bowl.cubicTo(22, 38, 14, 30, 14, 8);
  p.setPen(edge);
  p.setBrush(gold);
  p.drawPath(bowl);
  p.drawRect(QRectF(29, 39, 6, 9));
  p.drawRoundedRect(QRectF(20, 48, 24, 5), 1.5, 1.5);
  p.drawRoundedRect(QRectF(16, 53, 32, 7), 2, 2);
  // A star on the bowl and its shine.
  GoldStar(p, QPointF(32, 21), 7);
  // GoldStar has left its own pen on the painter, so the shine must set one. The white is partly
  // transparent and lets the gold through.
  p.setPen(QPen(QColor(255, 255, 255, 170), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 12), QPointF(20.5, 24));
  return pixmap;
}

// --- The dialog ----------------------------------------------------------------------------

TWinDlg::TWinDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("WinDlg"));

  TitleLabel = new QLabel(QString::fromLatin1(Framework::WinDlgTitle), this);
  TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
  QFont title = TitleLabel->font();
  title.setBold(true);
  title.setPixelSize(16);
  TitleLabel->setFont(title);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // The cup is drawn once, at the pixel ratio the dialog has during construction; the label stays
  // 64 logical pixels square.
  Image1->setPixmap(WinCupPicture(devicePixelRatioF()));
  Image1->setFixedSize(64, 64);

  // The dialog is the parent of each label and so deletes it. Value labels start empty and wait
  // for SetData.
  auto field = [this](const char* name, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
  };
  // Captions are taken by position: 0 to 2 for the times, then won, lost, total and best. A change
  // of order in the core's array would put captions beside the wrong values.
  const auto& captions = Framework::WinFieldCaptions;
  TimeLabel1 = field("TimeLabel1", captions[0]);
  TimeLabel2 = field("TimeLabel2", "");
  TimeLabel3 = field("TimeLabel3", captions[1]);
  TimeLabel4 = field("TimeLabel4", "");
  TimeLabel5 = field("TimeLabel5", captions[2]);
  TimeLabel6 = field("TimeLabel6", "");
  WonCaption = field("WonCaption", captions[3]);
  WonLabel = field("WonLabel", "");
  LostCaption = field("LostCaption", captions[4]);
  LostLabel = field("LostLabel", "");
  TotalCaption = field("TotalCaption", captions[5]);
  TotalLabel = field("TotalLabel", "");
  BestWLCaption = field("BestWLCaption", captions[6]);
  BestWLLabel = field("BestWLLabel", "");
  QFont value = TimeLabel2->font();
  value.setBold(true);
  for (QLabel* l : {TimeLabel2, TimeLabel4, TimeLabel6, WonLabel, LostLabel, TotalLabel, BestWLLabel}) {
    l->setFont(value);
    // The labels are still empty when the dialog's size is fixed below, so each reserves the width
    // of a padded time in the bold font. Without this, later values could be cut off.
    l->setMinimumWidth(QFontMetrics(value).horizontalAdvance(QStringLiteral(" 00:00:00  ")) + 4);
  }

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  // Keeps the memo out of the Tab order, so the keyboard moves among the buttons.
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setTextInteractionFlags(Qt::NoTextInteraction);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont memo = Memo1->font();
  memo.setPixelSize(19);
  Memo1->setFont(memo);
  QPalette palette = Memo1->palette();
  // The memo takes the window's colour as its background and so reads as part of the dialog, not
  // as an entry field.
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  palette.setColor(QPalette::Text, QColor(0x80, 0x00, 0x80));
  Memo1->setPalette(palette);
  // Room for three lines and a small margin: with a line spacing of 22 that makes 74 pixels. The
  // scroll bars are off, so the height has to suit the text.
  Memo1->setFixedHeight(3 * QFontMetrics(memo).lineSpacing() + 8);

  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(96);
    return b;
  };
  NewGame_Btn = button("NewGame_Btn", Framework::WinNewGameCaption);
  NewGame_Btn->setDefault(true);
  SelectSolitaire_Btn = button("SelectSolitaire_Btn", Framework::WinSelectSolitaireCaption);
  Cancel_Btn = button("Cancel_Btn", Framework::WinCancelCaption);
  Statistics_Btn = button("Statistics_Btn", Framework::WinStatisticsCaption);
  Statistics_Btn->setIcon(StatisticsGlyph());
  HiScores_Btn = button("HiScores_Btn", Framework::WinHiScoresCaption);

  // The one place in this class that closes with the new game result; the other ways out give
  // WinDlgCancel.
  connect(NewGame_Btn, &QPushButton::clicked, this, [this] { done(Framework::WinDlgNewGame); });
  connect(SelectSolitaire_Btn, &QPushButton::clicked, this, &TWinDlg::SelectSolitaireClick);
  connect(Cancel_Btn, &QPushButton::clicked, this, &TWinDlg::reject);
  connect(Statistics_Btn, &QPushButton::clicked, this, &TWinDlg::StatisticsClick);
  connect(HiScores_Btn, &QPushButton::clicked, this, &TWinDlg::HiScoresClick);
  // No button carries this key, so it needs a shortcut of its own. The callback is looked up at
  // each press and may be set after construction.
  auto* comment = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_M), this);
  comment->setObjectName(QStringLiteral("CommentShortcut"));
  connect(comment, &QShortcut::activated, this, [this] {
    if (OnComment) OnComment();
  });

  // Picture and title; the times beside the counts; the records; the buttons.
  auto* head = new QHBoxLayout;
  head->setSpacing(14);
  head->addWidget(Image1);
  head->addWidget(TitleLabel, 1);
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(6);
  fields->setVerticalSpacing(4);
  const std::pair<QLabel*, QLabel*> times[] = {{TimeLabel1, TimeLabel2}, {TimeLabel3, TimeLabel4}, {TimeLabel5, TimeLabel6}};
  const std::pair<QLabel*, QLabel*> counts[] = {
      {WonCaption, WonLabel}, {LostCaption, LostLabel}, {TotalCaption, TotalLabel}, {BestWLCaption, BestWLLabel}};
  for (int r = 0; r < 3; ++r) {
    fields->addWidget(times[r].first, r, 0);
    fields->addWidget(times[r].second, r, 1);
  }
  for (int r = 0; r < 4; ++r) {
    fields->addWidget(counts[r].first, r, 3);
    fields->addWidget(counts[r].second, r, 4);
  }
  // Column 2 holds no widget; it is the gap between the times in columns 0 and 1 and the counts in
  // columns 3 and 4.
  fields->setColumnMinimumWidth(2, 18);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  for (QPushButton* b : {NewGame_Btn, SelectSolitaire_Btn, Cancel_Btn, Statistics_Btn, HiScores_Btn})
    buttons->addWidget(b);
  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(14, 12, 14, 12);
  all->setSpacing(10);
  all->addLayout(head);
  all->addLayout(fields);
  all->addWidget(Memo1);
  all->addLayout(buttons);
  // Must come after the whole layout is built, since the size hint is taken from it once.
  setFixedSize(sizeHint());
}

// May be called again: each text replaces the one before, and an empty memo clears the old lines.
// Memo lines are translated one by one; the other texts are shown as they come.
void TWinDlg::SetData(const Framework::TWinDlgData& data) {
  setWindowTitle(Q(data.Caption));
  TimeLabel2->setText(Q(data.TimeLabel2));
  TimeLabel4->setText(Q(data.TimeLabel4));
  TimeLabel6->setText(Q(data.TimeLabel6));
  WonLabel->setText(Q(data.WonLabel));
  LostLabel->setText(Q(data.LostLabel));
  TotalLabel->setText(Q(data.TotalLabel));
  BestWLLabel->setText(Q(data.BestWLLabel));
  QStringList lines;
  for (const std::string& line : data.Memo) lines << Tr(line);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

// The callback runs while this dialog is still open, and the dialog then closes even if the choice
// was cancelled.
void TWinDlg::SelectSolitaireClick() {
  if (OnSelectSolitaire) OnSelectSolitaire();
  done(Framework::WinDlgCancel);
}

// Closes just for a replay, as the game on the table is then to be played again; after any other
// result the player is back in this dialog.
void TWinDlg::StatisticsClick() {
  if (OnStatistics && OnStatistics() == Framework::GameDlgReplay) done(Framework::WinDlgCancel);
}

void TWinDlg::HiScoresClick() {
  if (OnHiScores) OnHiScores();
}

// Escape and the window's close button come through here as well, so they report the same code as
// Cancel.
void TWinDlg::reject() { done(Framework::WinDlgCancel); }

void TWinDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres on the work area, without the task bar. In an area of 1920 by 1040 at the origin, a
  // dialog of 500 by 300 lands at (710, 370). With no screen at all it stays where it is.
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  NewGame_Btn->setFocus();
}

// --- The main window's face of the win sequence -----------------------------------------

TWinFace::TWinFace(TMainWindow& form) : QObject(&form), Form(form) {
  // The form is the parent and deletes this object, while the logic keeps a plain pointer. There
  // is room for one face: constructing a second for the same form would replace the first.
  setObjectName(QStringLiteral("WinFace"));
  Form.Main().WinFace = this;
}

// The main window's logic goes before its children: nothing to unhook here.
TWinFace::~TWinFace() = default;

// Qt does nothing here if the window is already active; the delay is in milliseconds.
void TWinFace::FlashCaption() { QApplication::alert(&Form, Framework::WinFlashDelay); }

// Draws the tile anew on each call, at the view's present pixel ratio. On failure it returns
// before anything has changed, so no HideWinBitmap is needed.
bool TWinFace::ShowWinBitmap() {
  TBoardView& view = Form.Board();
  const QPixmap tile = QPixmap::fromImage(WinBitmap(view.devicePixelRatioF()));
  if (tile.isNull()) return false;
  // The old painter is saved on the first call alone. A second call would otherwise save the
  // tile's painter, and HideWinBitmap would bring the win picture back.
  if (!Tiled) Saved = view.BackgroundPainter();
  Tiled = true;
  // The pixmap is captured by value because the painter outlives this call. The offset ties the
  // pattern to the view's origin: a repaint from x = 100 starts 4 pixels into the second tile, so
  // partial repaints join up.
  view.SetBackground([tile](QPainter& p, const QRect& area) { p.drawTiledPixmap(area, tile, area.topLeft()); });
  return true;
}

void TWinFace::HideWinBitmap() {
  // Calling this without a shown bitmap is harmless, and it leaves the table's background alone.
  if (!Tiled) return;
  Tiled = false;
  Form.Board().SetBackground(std::move(Saved));
  // Drops whatever the move left behind, so Saved is empty until the next ShowWinBitmap.
  Saved = {};
}

// The size reported is that of the table view, not of the whole main window.
int TWinFace::ClientWidth() const { return Form.Board().width(); }

int TWinFace::ClientHeight() const { return Form.Board().height(); }

// Blocks until the dialog closes. The callbacks hold references to locals of this call, which
// works because the dialog that owns them ends with it.
int TWinFace::ShowWinDlg(const Framework::TWinDlgData& data) {
  Framework::TMain_F& main = Form.Main();
  TWinDlg dialog(&Form);
  dialog.SetData(data);
  dialog.OnSelectSolitaire = [this, &main] {
    // A changed game may want another window size, but a maximized window keeps its own.
    if (main.Game_MIClick(Form.GameDialog()) != Framework::GameDlgCancel && !Form.isMaximized())
      Form.ApplyWindowGeometry();
  };
  dialog.OnStatistics = [this, &main, &dialog] {
    const int result =
        main.Statistics1Click([&](const std::string& caption) { return ShowStatistics(main, &dialog, caption); });
    // The window is fitted before the result goes back to StatisticsClick, which then closes the
    // dialog.
    if (result == Framework::GameDlgReplay && !Form.isMaximized()) Form.ApplyWindowGeometry();
    return result;
  };
  dialog.OnHiScores = [&main, &dialog] { ShowHiScores(main, &dialog); };
  dialog.OnComment = [&main, &dialog] { CommentLastGame(Records::TLogFiles::In(main.Files.Dir), &dialog); };
  // Set around exec alone, so Dialog() doesn't return a pointer to a dialog that is gone.
  Shown = &dialog;
  const int result = dialog.exec();
  Shown = nullptr;
  // Any other code, such as one from a dialog closed from outside, counts as Cancel, so the caller
  // has two cases to handle.
  return result == Framework::WinDlgNewGame ? Framework::WinDlgNewGame : Framework::WinDlgCancel;
}

void TWinFace::WinSequenceEnded() { Form.AfterCommand(); }

}  // namespace Ui
