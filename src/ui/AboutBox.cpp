/*
 * Builds the about dialog and the splash window, both entirely in code. Each constructor makes its
 * text labels through one helper, lays them out and registers the finished window with the
 * language singleton as its last step, when the child widgets already exist. The dialog takes its
 * links from the settings and closes through its OK button. The splash keeps the screen's colour
 * depth, which decides both its title colour and how its background is painted, and hides itself
 * on a timer.
 */
#include "ui/AboutBox.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "appearance/Background.h"
#include "ui/Backgrounds.h"
#include "ui/Translation.h"
#include "ui/UrlLabel.h"

namespace Ui {

namespace {
// The parent owns the label, so nothing here deletes it; the object name is what the widget can be
// found by later.
QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}
}  // namespace

TAboutBox::TAboutBox(const Appearance::TSettings& settings, QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle("About");
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* icon = Label(panel, "ProgramIcon", {});
  icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  // An application without a window icon yields a null pixmap; the style's desktop icon then keeps
  // the corner from staying empty.
  if (icon->pixmap().isNull()) icon->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(48, 48));
  Label1 = Label(panel, "Label1", "Kardenza");
  QFont title = Label1->font();
  // The title grows relative to the label's default font, so a 9 point default gives 15 points.
  title.setPointSize(title.pointSize() + 6);
  title.setBold(true);
  Label1->setFont(title);
  Version = Label(panel, "Version", "Version 2.6");
  Label2 = Label(panel, "Label2", QString("Build %1 (%2)").arg(KARDENZA_VERSION, KARDENZA_BUILD));
  Copyright = Label(panel, "Copyright", MakerNotice);
  Copyright->setWordWrap(true);
  auto* bevel = new QFrame(panel);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  const QString site = QString::fromStdString(settings.Web_Site);
  const QString address = QString::fromStdString(settings.Support_Mail);
  Label3 = new TKdzURLLabel(site, panel);
  Label3->setObjectName("Label3");
  Label3->URL = site;
  Label4 = Label(panel, "Label4", "E-mail:");
  Label5 = new TKdzURLLabel(address, panel);
  Label5->setObjectName("Label5");
  // The label shows the bare address, while its link carries the mailto scheme that makes it open
  // a mail program.
  Label5->URL = "mailto:" + address;

  auto* grid = new QGridLayout(panel);
  // The icon spans rows 0 to 2 beside the title, version and build; the rows below span all three
  // columns.
  grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
  grid->addWidget(Label1, 0, 1);
  grid->addWidget(Version, 1, 1);
  grid->addWidget(Label2, 2, 1);
  grid->addWidget(Copyright, 3, 0, 1, 3);
  grid->addWidget(bevel, 4, 0, 1, 3);
  grid->addWidget(Label3, 5, 0, 1, 3);
  auto* mail = new QHBoxLayout;
  mail->addWidget(Label4);
  mail->addWidget(Label5);
  mail->addStretch();
  grid->addLayout(mail, 6, 0, 1, 3);

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  setFixedWidth(340);
  TKAppLanguage::Instance().Register(this);
}

// The flags keep the splash above other windows while mouse input passes through it and it takes
// no focus, so it never gets in the way of the window being made.
TSplashForm::TSplashForm(int colourDepth, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      Depth(colourDepth) {
  setObjectName("SplashForm");
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(380, 190);
  Label1 = Label(this, "Label1", "Kardenza");
  QFont title("DejaVu Serif", 30, QFont::Bold);
  Label1->setFont(title);
  Label2 = Label(this, "Label2", MakerNotice);
  Label3 = Label(this, "Label3", "Version 2.6");
  for (QLabel* l : {Label1, Label2, Label3}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
  }
  // Colours through the palette: a style sheet would cost the first window its style's setup.
  const auto colour = [](QLabel* label, Qt::GlobalColor c) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, c);
    label->setPalette(palette);
  };
  // The title is white on the grey gradient and black on the plain palette background used at low
  // depths; this test must agree with the one in paintEvent.
  colour(Label1, Depth <= Appearance::LowColourBits ? Qt::black : Qt::white);
  colour(Label2, Qt::white);
  colour(Label3, Qt::white);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 18, 18, 14);
  layout->addStretch();
  layout->addWidget(Label1);
  layout->addWidget(Label3);
  layout->addStretch();
  layout->addWidget(Label2);
  TKAppLanguage::Instance().Register(this);
}

// Above the low colour limit the background is a grey gradient in 40 bands, otherwise one flat
// fill.
void TSplashForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (Depth > Appearance::LowColourBits)
    GradientFill(p, rect(), {0x44, 0x44, 0x44}, {0xAA, 0xAA, 0xAA}, Appearance::TopToBottom, 40);
  else
    p.fillRect(rect(), palette().window());
  // The raised bevel round the window.
  p.setPen(QColor(0xDD, 0xDD, 0xDD));
  // The last pixel lies at width() - 1 and height() - 1. The dark lines are drawn after the light
  // ones and so own the two corners they share.
  p.drawLine(0, 0, width() - 1, 0);
  p.drawLine(0, 0, 0, height() - 1);
  p.setPen(QColor(0x22, 0x22, 0x22));
  p.drawLine(width() - 1, 0, width() - 1, height() - 1);
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

// The delay counts from this call, which returns at once. Passing this as context drops the timer
// if the window is destroyed first.
void TSplashForm::HideAfter(int ms) { QTimer::singleShot(ms, this, &QWidget::hide); }

}  // namespace Ui
