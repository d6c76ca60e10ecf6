/*
 * Edits the one-line comment of a logged game and draws the small note picture shown beside it.
 * CommentLastGame gives the records code a callback that runs the dialog on the current text and
 * returns the new one, so finding and storing the record stay outside the window. The dialog knows
 * nothing of the log: its caller fills Edit1 before exec() and reads it after acceptance.
 */
#include "ui/CommentDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Ui {

QPixmap CommentPicture(qreal ratio) {
  // A ratio of zero or less would give an empty pixmap, on which no painter can be opened. At 1.5
  // the pixmap has 24 x 24 device pixels.
  if (ratio <= 0) ratio = 1;
  QPixmap pixmap(QSize(16, 16) * ratio);
  // Set before the painter opens, so that it scales and all coordinates below stay in 16 x 16
  // logical units.
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The sheet with its top right corner folded down, and lines of writing on it.
  QPainterPath sheet;
  // Coordinates end in .5 so that a pen one unit wide covers exactly one pixel row or column at
  // ratio 1 instead of blurring over two.
  sheet.moveTo(1.5, 1.5);
  sheet.lineTo(8.5, 1.5);
  sheet.lineTo(11.5, 4.5);
  sheet.lineTo(11.5, 14.5);
  sheet.lineTo(1.5, 14.5);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(0x80, 0x6a, 0x20), 1));
  p.setBrush(QColor(0xff, 0xf0, 0x9a));
  p.drawPath(sheet);
  p.setBrush(QColor(0xe8, 0xd0, 0x60));
  p.drawPolygon(QPolygonF({QPointF(8.5, 1.5), QPointF(8.5, 4.5), QPointF(11.5, 4.5)}));
  p.setPen(QPen(QColor(0x40, 0x50, 0x90), 1));
  p.drawLine(QPointF(3.5, 4.5), QPointF(6.5, 4.5));
  for (const double y : {7.5, 10.5}) p.drawLine(QPointF(3.5, y), QPointF(9.5, y));
  p.drawLine(QPointF(3.5, 12.5), QPointF(6.0, 12.5));
  // A pencil leaning on the sheet, its point where the writing stops.
  p.setPen(Qt::NoPen);
  // The origin moves to the pencil's point, so the rotation turns around it and the pencil extends
  // towards negative y. Its far end (0, -12.6) lands near (14.7, 3.1), still within the picture.
  p.translate(8.0, 13.8);
  p.rotate(32);
  p.setBrush(QColor(0xe0, 0x6a, 0x1a));
  p.drawRect(QRectF(-1.6, -11.0, 3.2, 7.6));
  p.setBrush(QColor(0xf4, 0x9c, 0xb0));
  p.drawRect(QRectF(-1.6, -12.6, 3.2, 1.6));
  p.setBrush(QColor(0xf2, 0xd6, 0xa8));
  p.drawPolygon(QPolygonF({QPointF(-1.6, -3.4), QPointF(1.6, -3.4), QPointF(0, 0)}));
  p.setBrush(QColor(0x30, 0x30, 0x30));
  // At 1.3 from the point the wood is 1.6 * 1.3 / 3.4 = 0.61 wide on each side, so the lead's 0.6
  // fills the tip of the cone.
  p.drawPolygon(QPolygonF({QPointF(-0.6, -1.3), QPointF(0.6, -1.3), QPointF(0, 0)}));
  return pixmap;
}

TfmComment::TfmComment(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmComment"));
  setWindowTitle(QStringLiteral("Comment this game"));

  Label1 = new QLabel(QStringLiteral("Comment"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(CommentPicture(devicePixelRatioF()));
  Image1->setFixedSize(16, 16);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // The limit also applies to setText, so a longer existing comment is cut when it is loaded.
  Edit1->setMaxLength(static_cast<int>(Records::LogCommentLength));
  Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('n'))));
  Label1->setBuddy(Edit1);

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* title = new QHBoxLayout;
  title->setSpacing(6);
  title->addWidget(Image1);
  title->addWidget(Label1);
  title->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(8);
  layout->addLayout(title);
  layout->addWidget(Edit1);
  layout->addLayout(buttons);
  // Ties the window to its layout's size hint, so the user cannot resize it, yet it follows when
  // the hint changes.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmComment::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  Edit1->setFocus();
  // With the old comment selected, typing replaces it at once.
  Edit1->selectAll();
}

void CommentLastGame(const Records::TLogFiles& files, QWidget* parent) {
  Records::CommentLastGame(files, [parent](const std::string& current) -> std::optional<std::string> {
    TfmComment dialog(parent);
    dialog.Edit1->setText(QString::fromStdString(current));
    // Cancel returns nullopt, which is distinct from OK on an empty line: that returns an empty
    // string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Edit1->text().toStdString();
  });
}

}  // namespace Ui
