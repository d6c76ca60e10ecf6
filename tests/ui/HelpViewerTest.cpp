/*
 * Tests the help viewer on the pages the program ships, and then the pages themselves. A topic
 * number or a clicked link leads to a page file, and a missing target falls back to the contents
 * page, which also enters the history used by back and forward. The last test reads the raw HTML
 * and compares its links and page names with the catalogue of games.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>

#include "games/Catalogue.h"
#include "games/GameRules.h"
#include "ui/HelpViewer.h"
#include "ui/QtTestApp.h"

namespace Ui {
namespace {

const QString Pages = QStringLiteral(KARDENZA_HELP_PAGES);

// The bare file name, so the checks do not depend on where the help folder lies.
QString FileOf(const THelpViewer& v) { return QFileInfo(v.Current().toLocalFile()).fileName(); }

TEST(HelpViewerTest, TopicsOpenTheirPageAndMissingOnesTheContents) {
  UiTest::App();
  // The first folder does not exist; the viewer has to go on to the next one in the list.
  THelpViewer viewer({"/nonexistent", Pages});
  const struct {
    int Context;
    const char* File;
    const char* Title;
  } cases[] = {
      {208, "208.html", "Klondike - Kardenza Help"},
      {0, "contents.html", "Kardenza Help"},
      {22, "22.html", "Quick Start - Kardenza Help"},
      {402, "402.html", "How To - Kardenza Help"},
      {99, "contents.html", "Kardenza Help"},  // a topic without a page
      {77777, "contents.html", "Kardenza Help"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Context);
    // True for the fallback as well: it says that some page is shown, not that the topic has one.
    ASSERT_TRUE(viewer.OpenContext(c.Context));
    EXPECT_EQ(FileOf(viewer), c.File);
    EXPECT_EQ(viewer.windowTitle(), c.Title);
    EXPECT_FALSE(viewer.Browser()->toPlainText().trimmed().isEmpty());
  }
  THelpViewer none({"/nonexistent"});
  // Without any page folder the call fails, yet the window still shows some text instead of
  // staying blank.
  EXPECT_FALSE(none.OpenContext(208));
  EXPECT_FALSE(none.Browser()->toPlainText().isEmpty());
}

TEST(HelpViewerTest, LinksBackAndForward) {
  UiTest::App();
  THelpViewer viewer({Pages});
  ASSERT_TRUE(viewer.OpenContext(208));
  // Stands in for a mouse click on a link; the address is relative to the page being shown.
  emit viewer.Browser()->anchorClicked(QUrl("contents.html"));
  EXPECT_EQ(FileOf(viewer), "contents.html");
  // A link to a page that is not there shows the contents, never an empty page.
  emit viewer.Browser()->anchorClicked(QUrl("402.html"));
  EXPECT_EQ(FileOf(viewer), "402.html");
  emit viewer.Browser()->anchorClicked(QUrl("999.html"));
  EXPECT_EQ(FileOf(viewer), "contents.html");
  viewer.Browser()->backward();
  EXPECT_EQ(FileOf(viewer), "402.html");
  viewer.Browser()->backward();
  viewer.Browser()->backward();
  EXPECT_EQ(FileOf(viewer), "208.html");
  EXPECT_FALSE(viewer.Browser()->isBackwardAvailable());
  viewer.Browser()->forward();
  EXPECT_EQ(FileOf(viewer), "contents.html");
}

TEST(HelpViewerTest, FindWrapsRoundThePage) {
  UiTest::App();
  THelpViewer viewer({Pages});
  ASSERT_TRUE(viewer.OpenContext(208));
  ASSERT_TRUE(viewer.Find("stock"));
  // The cursor position marks the match. The next find must land further down, so the page needs
  // the word at least twice.
  const int first = viewer.Browser()->textCursor().position();
  ASSERT_TRUE(viewer.Find("stock"));
  EXPECT_GT(viewer.Browser()->textCursor().position(), first);
  // The limit of 40 lets the test fail with a message, rather than run forever, if the search
  // never wraps.
  for (int i = 0; i < 40 && viewer.Browser()->textCursor().position() != first; ++i) viewer.Find("stock");
  EXPECT_EQ(viewer.Browser()->textCursor().position(), first) << "find never came round to the first match";
  EXPECT_FALSE(viewer.Find("no such words anywhere"));
  EXPECT_FALSE(viewer.Find(""));
}

// Every page the program ships: a title, links that lead to a page (a game's page that is
// not written yet shows the contents), and a page for every game that can be played.
TEST(HelpViewerTest, ThePagesHoldTogether) {
  const QDir dir(Pages);
  // The first group is the address up to a '#'. A link such as "#top" leaves it empty and is
  // skipped below, as is an address with a colon, which names a scheme.
  const QRegularExpression link(R"(href="([^"#]*)(#[^"]*)?")");
  const QRegularExpression gamePage(R"(^(\d+)\.html$)");
  for (const QString& name : dir.entryList({"*.html"}, QDir::Files)) {
    SCOPED_TRACE(name.toStdString());
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QRegularExpression("<title>[^<]+</title>")));
    for (auto it = link.globalMatch(html); it.hasNext();) {
      const QString target = it.next().captured(1);
      if (target.isEmpty() || target.contains(':')) continue;
      const auto game = gamePage.match(target);
      // A rules page is numbered 100 above its game, so 208.html belongs to game 108. A missing
      // page is allowed only for a known game that has no setup yet.
      const bool laterGame = game.hasMatch() && Games::IsGame(game.captured(1).toInt() - 100) &&
                             !Games::TGameRules::HasSetup(game.captured(1).toInt() - 100);
      EXPECT_TRUE(dir.exists(target) || laterGame) << "broken link to " << target.toStdString();
    }
  }
  for (int g = 0; g < Games::GameCount; ++g) {
    // Games without a setup cannot be played, so no page is demanded for them.
    if (!Games::TGameRules::HasSetup(g)) continue;
    EXPECT_TRUE(dir.exists(QString("%1.html").arg(100 + g))) << Games::GameInfo(g).Name << " has no rules page";
  }
}

}  // namespace
}  // namespace Ui
