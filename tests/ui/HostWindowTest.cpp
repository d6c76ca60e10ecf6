/*
 * Builds the main window and checks its parts: the full set of cards, the decks of the sandbox
 * table, the menu and the size of the play area. A second test moves the pointer over a deck and
 * reads the card count shown in the menu bar.
 */
#include "ui/HostWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "engine/Card.h"
#include "engine/Deck.h"
#include "games/Sandbox.h"
#include "ui/QtTestApp.h"

namespace Ui {
namespace {

using namespace Cardscmp;

TEST(HostWindow, TitleMenusCardsAndClientArea) {
  UiTest::App();
  THostWindow window(42);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Kardenza"));
  ASSERT_EQ(window.Form().Cards().size(), 104u);
  // Card ids count from 1, so 104 is included.
  for (int id = 1; id <= 104; ++id) {
    const TCard* c = window.Form().FindCard(id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CardFace(), CardFaceOfID(id));
  }
  EXPECT_EQ(window.Form().Decks().size(), 13u);  // the sandbox table

  const QList<QAction*> top = window.menuBar()->actions();
  ASSERT_EQ(top.size(), 1);
  EXPECT_EQ(top[0]->text(), QStringLiteral("&Options"));
  QStringList items;
  for (QAction* a : top[0]->menu()->actions())
    if (!a->isSeparator()) items << a->text();
  EXPECT_EQ(items, (QStringList{QStringLiteral("&Deck..."), QStringLiteral("E&xit")}));
  EXPECT_EQ(window.menuBar()->cornerWidget(Qt::TopRightCorner), &window.CardCount());

  window.show();
  // Sizes are read only after show, when the layout has been applied.
  EXPECT_EQ(window.centralWidget(), &window.View());
  EXPECT_EQ(window.View().size(), QSize(THostWindow::ClientWidth, THostWindow::ClientHeight));
}

TEST(HostWindow, CardCountFollowsThePointer) {
  UiTest::App();
  THostWindow window(42);
  window.show();
  const TDeck* stock = window.Form().FindDeck(1);
  // A point 30 pixels inside the deck's top left corner, in the view's own coordinates.
  const QPointF at(stock->Left() + 30, stock->Top() + 30);
  // No button is held: hovering alone has to update the count.
  QMouseEvent move(QEvent::MouseMove, at, window.View().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&window.View(), &move);
  // Deck 1 is expected to hold 104 - 28 = 76 cards.
  EXPECT_EQ(window.CardCount().text(), QString::fromStdString(CardCountText(104 - 28)));
}

}  // namespace
}  // namespace Ui
