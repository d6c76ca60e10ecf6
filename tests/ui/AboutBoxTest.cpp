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
  static void SetUpTestSuite() { UiTest::App(); }
  static void Click(QWidget* w) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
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
    QTimer::singleShot(0, &assigned, &QMenu::close);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), label.mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(&label, &event);
  EXPECT_TRUE(assignedShown);
  EXPECT_FALSE(own->isVisible());
}

TEST_F(AboutBox, TheBuildAndTheAddresses) {
  const Appearance::TSettings defaults;
  TAboutBox box(defaults);
  EXPECT_EQ(box.windowTitle(), "About");
  EXPECT_TRUE(box.Label2->text().startsWith("Build ")) << box.Label2->text().toStdString();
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
    TSplashForm splash(c.Depth);
    splash.resize(200, 160);
    const QImage shot = splash.grab().toImage();
    const QColor top = shot.pixelColor(100, 3), bottom = shot.pixelColor(100, 157);  // last of 40 bands
    if (c.Gradient) {
      EXPECT_EQ(top, QColor(0x44, 0x44, 0x44));
      EXPECT_EQ(bottom, QColor(0xAA, 0xAA, 0xAA));
    } else {
      EXPECT_EQ(top, bottom) << "no gradient";
      EXPECT_TRUE(splash.Label1->styleSheet().contains("black"));
    }
  }
}

}  // namespace
}  // namespace Ui
