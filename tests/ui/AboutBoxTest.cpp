/*
 * Drives the link label, the About box and the splash form as real Qt widgets and checks their
 * texts, colours and pixels. Mouse, enter, leave and menu events are built by hand and passed to
 * sendEvent, which returns after the widget has handled them, so the checks can follow at once.
 * Links end in a lambda that records the address, and addresses and colour depth are passed in by
 * the tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "QtTestApp.h"
#include "ui/AboutBox.h"
#include "ui/UrlLabel.h"

namespace Ui {
namespace {

class AboutBox : public testing::Test {
 protected:
  // Qt widgets cannot be made before the application object exists, so this runs ahead of the
  // suite's first test.
  static void SetUpTestSuite() { UiTest::App(); }
  static void Click(QWidget* w) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    // Qt gives the buttons still held after the event, hence left as the changed button and none
    // as held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
};

TEST_F(AboutBox, ALinkOpensOnlyWhenEnabledAndStaysVisited) {
  TKdzURLLabel label("site");
  label.URL = "https://example.invalid/x";
  label.VisitedColor = QColor(128, 0, 128);
  std::vector<QString> opened;
  label.Open = [&](const QString& url) {
    opened.push_back(url);
    return true;
  };
  EXPECT_EQ(label.FontColour(), QColor(0, 0, 255));
  EXPECT_TRUE(label.font().underline());
  // The disabled click comes first and must leave no trace, so the single address counted later
  // belongs to the enabled click.
  label.setEnabled(false);
  Click(&label);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(label.Visited());
  label.setEnabled(true);
  Click(&label);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.invalid/x");
  EXPECT_TRUE(label.Visited());
  EXPECT_EQ(label.FontColour(), QColor(128, 0, 128));
  // Hovering shows the hover colour and leaving brings back the visited one.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&label, &enter);
  EXPECT_EQ(label.FontColour(), label.HyperLinkColour);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&label, &leave);
  EXPECT_EQ(label.FontColour(), QColor(128, 0, 128));
}

TEST_F(AboutBox, TheLabelsOwnMenuJumpsAndCopiesUnlessOneIsAssigned) {
  TKdzURLLabel label("site");
  QMenu* own = label.OwnMenu();
  ASSERT_EQ(own->actions().size(), 2);
  EXPECT_EQ(own->actions()[0]->text(), "&Jump to URL");
  EXPECT_EQ(own->actions()[1]->text(), "&Copy URL");
  EXPECT_EQ(label.OwnMenu(), own) << "made once";
  QMenu assigned;
  label.PopupMenu = &assigned;
  bool assignedShown = false;
  QObject::connect(&assigned, &QMenu::aboutToShow, [&] {
    assignedShown = true;
    // A menu run modally would hold up sendEvent until it closes. The zero timer, queued while the
    // menu is about to show, fires in the menu's own event loop and closes it.
    QTimer::singleShot(0, &assigned, &QMenu::close);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), label.mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(&label, &event);
  EXPECT_TRUE(assignedShown);
  EXPECT_FALSE(own->isVisible());
}

// The hand is drawn by the program: its fingertip is the hot spot, nothing lies above it,
// and it is a white hand outlined in black, sharp at twice the pixels on a HiDPI screen.
TEST_F(AboutBox, TheLinksCursorIsAHandPointingWithItsFingertip) {
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage hand = TKdzURLLabel::URLCursorImage(ratio);
    ASSERT_EQ(hand.size(), QSize(32, 32) * ratio);
    // The hot spot is given in logical pixels and the image in device pixels, so the point is
    // scaled along with the 64 by 64 image at ratio 2.
    const QPoint hot = TKdzURLLabel::URLCursorHotSpot() * ratio;
    EXPECT_GT(qAlpha(hand.pixel(hot + QPoint(0, static_cast<int>(ratio)))), 200) << "the fingertip";
    for (int y = 0; y < hot.y(); ++y) EXPECT_EQ(qAlpha(hand.pixel(hot.x(), y)), 0) << y;
    int white = 0, black = 0;
    for (int y = 0; y < hand.height(); ++y)
      for (int x = 0; x < hand.width(); ++x) {
        const QRgb c = hand.pixel(x, y);
        // Soft edge pixels are partly transparent and would blur the count, so nearly opaque ones
        // alone are counted.
        if (qAlpha(c) < 250) continue;
        white += qGray(c) > 240;
        black += qGray(c) < 20;
      }
    // Areas grow with the square of the ratio: the white limit is 100 pixels at ratio 1 and 400 at
    // ratio 2.
    EXPECT_GT(white, 100 * ratio * ratio);
    EXPECT_GT(black, 60 * ratio * ratio);
  }
  TKdzURLLabel label("site");
  EXPECT_EQ(label.cursor().shape(), Qt::BitmapCursor) << "the drawn hand, not the desktop's";
  EXPECT_EQ(label.cursor().hotSpot(), TKdzURLLabel::URLCursorHotSpot());
}

TEST_F(AboutBox, TheBuildAndTheAddresses) {
  const Appearance::TSettings defaults;
  TAboutBox box(defaults);
  EXPECT_EQ(box.windowTitle(), "About");
  EXPECT_TRUE(box.Label2->text().startsWith("Build ")) << box.Label2->text().toStdString();
  // "Build " has 6 characters, so a longer text proves that something follows it.
  EXPECT_GT(box.Label2->text().size(), 6);
  EXPECT_EQ(box.Label3->URL, "https://kardenza.example");
  EXPECT_EQ(box.Label5->URL, "mailto:support@kardenza.example");
  EXPECT_EQ(box.Label5->text(), "support@kardenza.example");

  Appearance::TSettings own;
  own.Web_Site = "https://cards.test/";
  own.Support_Mail = "help@cards.test";
  TAboutBox changed(own);
  EXPECT_EQ(changed.Label3->URL, "https://cards.test/");
  EXPECT_EQ(changed.Label3->text(), "https://cards.test/");
  EXPECT_EQ(changed.Label5->URL, "mailto:help@cards.test");
}

TEST_F(AboutBox, TheSplashFadesOnlyOnScreensOfMoreThan256Colours) {
  struct Case {
    int Depth;
    bool Gradient;
  };
  for (const Case c : {Case{8, false}, Case{24, true}}) {
    // The depth is an argument, so both cases run whatever screen the test has.
    TSplashForm splash(c.Depth);
    splash.resize(200, 160);
    const QImage shot = splash.grab().toImage();
    // 160 rows in 40 bands make 4 rows a band: row 3 is in the first band, row 157 in the last,
    // which covers 156 to 159.
    const QColor top = shot.pixelColor(100, 3), bottom = shot.pixelColor(100, 157);  // last of 40 bands
    if (c.Gradient) {
      EXPECT_EQ(top, QColor(0x44, 0x44, 0x44));
      EXPECT_EQ(bottom, QColor(0xAA, 0xAA, 0xAA));
    } else {
      EXPECT_EQ(top, bottom) << "no gradient";
      EXPECT_EQ(splash.Label1->palette().color(QPalette::WindowText), QColor(Qt::black)) << "the title stays legible";
    }
  }
}

}  // namespace
}  // namespace Ui
