/*
 * Lets the player pick one of up to four Kings, shown as toggle buttons on a form laid out by hand
 * in pixels. Choose calls SetSuits, which hides the suits not offered and closes the gaps, then
 * runs the form; a click stores the suit in Chosen and enables Move_Btn. The button ids are the
 * suits 1 to 4 themselves, so a click needs no translation. KingGlyph paints the icons once, in
 * the constructor.
 */
#include "ui/KingChoiceDialog.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "ui/CardPainter.h"
#include "ui/CardPictures.h"

namespace Ui {

namespace {
constexpr int Margin = 8;
constexpr int PushWidth = 75, PushHeight = 25;
}  // namespace

QImage TSuitForm::KingGlyph(int suit, const TCardPictures& pictures) {
  const qreal r = pictures.Ratio();
  // The image is made in device pixels: at a ratio of 1.5 the 73 x 98 glyph becomes 110 x 147. The
  // ratio set below lets painting go on in logical units.
  const QSize size(qRound(GlyphWidth * r), qRound(GlyphHeight * r));
  QImage card(size, QImage::Format_RGB32);
  card.setDevicePixelRatio(r);
  card.fill(Qt::black);
  PaintCard(card, QPoint(1, 1), pictures.Face(suit, 13), false, pictures);
  // What the mask leaves outside the card becomes transparent.
  QImage glyph = card.convertToFormat(QImage::Format_ARGB32);
  const QImage& mask = pictures.Entry(TCardPictures::CardMask);
  // The card's logical point (1, 1) in device pixels: 1 at ratio 1, 2 at ratio 2. Mask pixel (0,
  // 0) therefore meets glyph pixel (offset, offset), and what lies left of it or above becomes
  // transparent.
  const int offset = qRound(r);
  for (int y = 0; y < glyph.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    for (int x = 0; x < glyph.width(); ++x) {
      const int mx = x - offset, my = y - offset;
      const bool inside = mx >= 0 && my >= 0 && mx < mask.width() && my < mask.height() &&
                          qRed(mask.pixel(mx, my)) > 127;
      if (!inside) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  glyph.setDevicePixelRatio(r);
  return glyph;
}

TSuitForm::TSuitForm(QWidget* parent) : QDialog(parent) {
  setObjectName("SuitForm");
  setWindowTitle("Select the King");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Label1 = new QLabel("Select the King that should be moved on empty pile", this);
  Label1->setObjectName("Label1");
  Label1->move(Margin, Margin);
  Label1->adjustSize();

  Group = new QButtonGroup(this);
  Group->setExclusive(true);
  const auto pictures = TCardPictures::For(devicePixelRatioF());
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
    b->setProperty("Tag", i + 1);
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setIcon(QIcon(QPixmap::fromImage(KingGlyph(i + 1, *pictures))));
    b->setIconSize(QSize(GlyphWidth, GlyphHeight));
    b->setGeometry(ButtonsLeft + ButtonWidth * i, ButtonsTop, ButtonWidth, ButtonHeight);
    Group->addButton(b, i + 1);
    SpeedButtons[static_cast<std::size_t>(i)] = b;
  }
  connect(Group, &QButtonGroup::idClicked, this, &TSuitForm::SpeedButtonClick);

  Move_Btn = new QPushButton("&Move", this);
  Move_Btn->setObjectName("Move_Btn");
  Move_Btn->setDefault(true);
  Move_Btn->setEnabled(false);
  connect(Move_Btn, &QPushButton::clicked, this, &QDialog::accept);
  Cancel_Btn = new QPushButton("&Cancel", this);
  Cancel_Btn->setObjectName("Cancel_Btn");
  connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
  SetSuits({1, 2, 3, 4});
}

// Each hidden button adds its width to the shift of those after it. For suits {2, 4} button 2
// moves from 89 to 8 and button 4 from 251 to 89, so the Kings end at 170.
void TSuitForm::SetSuits(const std::vector<int>& suits) {
  int hiddenWidth = 0;
  int right = 0;
  for (int i = 0; i < 4; ++i) {
    QToolButton* b = SpeedButtons[static_cast<std::size_t>(i)];
    const bool shown = std::find(suits.begin(), suits.end(), i + 1) != suits.end();
    b->setVisible(shown);
    b->move(ButtonsLeft + ButtonWidth * i - hiddenWidth, ButtonsTop);
    if (shown)
      right = b->x() + b->width();
    else
      hiddenWidth += b->width();
  }
  // The form fits what is left: the text, the Kings shown and the two buttons below.
  const int buttonsTop = ButtonsTop + ButtonHeight + 10;
  // The widest of the text, the Kings and the two push buttons (2 * 75 + 6 = 156) sets the width;
  // Move and Cancel are then placed from the right edge.
  const int width = std::max({Label1->x() + Label1->width(), right, 2 * PushWidth + 6}) + Margin;
  Cancel_Btn->setGeometry(width - Margin - PushWidth, buttonsTop, PushWidth, PushHeight);
  Move_Btn->setGeometry(Cancel_Btn->x() - 6 - PushWidth, buttonsTop, PushWidth, PushHeight);
  setFixedSize(width, buttonsTop + PushHeight + Margin);
}

void TSuitForm::SpeedButtonClick(int tag) {
  Chosen = tag;
  Move_Btn->setEnabled(true);
}

int TSuitForm::Choose(const std::vector<int>& suits) {
  SetSuits(suits);
  // Cancel and the close box give 0 even when a King was pressed before.
  if (exec() != QDialog::Accepted) return 0;
  return Chosen;
}

}  // namespace Ui
