/*
 * Drives the card back dialog without a player: buttons are clicked from queued timers, a mouse
 * press is sent to the grid, and the file dialog is replaced by a lambda. The dialog works on a
 * card table and on a custom picture path owned by the caller, and it changes both as soon as a
 * picture is chosen, before OK. The last test goes through the whole command, from the current
 * back number to the number returned and the backs the cards then carry. Steps inside a test build
 * on each other, so their order matters.
 */
#include "ui/DeckOptionsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>

#include "engine/Card.h"
#include "ui/CardPictures.h"
#include "ui/QtTestApp.h"

namespace Ui {
namespace {

using namespace Cardscmp;

class DeckForm : public testing::Test {
 protected:
  DeckForm() {
    UiTest::App();
    // Two packs of cards with the ids 1 to 104, each given the face that belongs to its id.
    for (int id = 1; id <= 104; ++id) {
      TCard* c = Table.Create<TCard>();
      c->CardID = id;
      c->SetCardFace(CardFaceOfID(id));
    }
  }
  // A picture file of the given size in the temporary folder.
  QString Picture(const QString& name, QSize size = {200, 300}) {
    QImage image(size, QImage::Format_RGB32);
    // One flat colour, so that the middle pixel keeps this value after scaling and a later test
    // can compare it exactly.
    image.fill(qRgb(30, 160, 220));
    const QString path = Dir.filePath(name);
    // The format follows from the extension in the name, so callers must pass one that Qt can
    // write.
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // Presses a button of the modal dialog once it is up.
  static void WhenModal(const char* button) {
    // Must be queued before the call that opens the dialog, because that call does not return
    // until the dialog closes. The timer fires inside the dialog's own event loop. A name that
    // matches no button clicks nothing, and the dialog would stay up.
    QTimer::singleShot(0, [button] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto* b = modal->findChild<QPushButton*>(QString::fromLatin1(button))) b->click();
    });
  }

  QTemporaryDir Dir;
  TForm Table;
  std::string CustomFile;
};

TEST_F(DeckForm, ComponentsCarryTheirNamesTextsAndPlaces) {
  TDeckForm form(Table, CustomFile);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Deck Options"));
  EXPECT_EQ(form.size(), QSize(405, 341));
  EXPECT_EQ(form.objectName(), QStringLiteral("DeckForm"));
  const struct {
    const char* Name;
    QRect Geometry;
  } components[] = {
      {"Button1", {327, 20, 70, 25}},    {"Button2", {327, 55, 70, 25}},
      {"PageControl1", {3, 4, 313, 333}}, {"DrawGrid1", {3, 2, 298, 300}},
      {"Image1", {214, 21, 71, 96}},     {"Bevel2", {8, 8, 289, 121}},
      {"BitBtn1", {25, 57, 120, 25}},
  };
  // Each widget is looked up by object name, and its geometry is relative to its own parent, not
  // to the form.
  for (const auto& c : components) {
    auto* w = form.findChild<QWidget*>(QString::fromLatin1(c.Name));
    ASSERT_NE(w, nullptr) << c.Name;
    EXPECT_EQ(w->geometry(), c.Geometry) << c.Name;
  }
  EXPECT_EQ(form.Button1->text(), QStringLiteral("&OK"));
  EXPECT_TRUE(form.Button1->isDefault());
  EXPECT_EQ(form.Button2->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Select Picture..."));
  ASSERT_EQ(form.PageControl1->count(), 2);
  EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("Standard card backs"));
  EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("Custom card back"));
  EXPECT_EQ(form.PageControl1->widget(0)->objectName(), QStringLiteral("TabSheet1"));
  EXPECT_EQ(form.PageControl1->widget(1)->objectName(), QStringLiteral("TabSheet2"));
  EXPECT_EQ(form.PageControl1->currentIndex(), 0);
}

TEST_F(DeckForm, PictureFilterInQtForm) {
  EXPECT_EQ(TDeckForm::QtFilter(QString::fromLatin1(TDeckForm::PictureFilter)),
            QStringLiteral("All (*.jpg *.jpeg *.bmp);;Bitmaps (*.bmp);;JPEG (*.jpg *.jpeg)"));
  // Filter text comes in pairs of title and pattern split at the bars. A last title without a
  // pattern is dropped, and an empty filter stays empty.
  EXPECT_EQ(TDeckForm::QtFilter(QStringLiteral("Text|*.txt|dangling")), QStringLiteral("Text (*.txt)"));
  EXPECT_EQ(TDeckForm::QtFilter(QString()), QString());
}

TEST_F(DeckForm, GridDrawsTheTwelveBacksAndAClickPicksACell) {
  TDeckForm form(Table, CustomFile);
  TDeckGrid& grid = *form.DrawGrid1;
  const auto pictures = TCardPictures::For(1);
  const QImage drawn = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Cells are row first, then column, four to a row: {1, 2} is picture 1 * 4 + 2 = 6 after the
  // first back, {2, 3} is 11. The added 1 in the pixel position steps over the cell's border.
  for (const TGridCell cell : {TGridCell{0, 0}, TGridCell{1, 2}, TGridCell{2, 3}}) {
    const QRect r = grid.CellRect(cell);
    const QImage& back = pictures->Entry(FirstBackPicture + cell.Row * 4 + cell.Col);
    EXPECT_EQ(drawn.pixel(r.left() + 1 + 35, r.top() + 1 + 48), back.pixel(35, 48));
  }
  EXPECT_EQ(grid.CurrentCell(), std::nullopt);

  // The point is (156, 138). With cells 73 wide and 98 high that is column 2, row 1.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2 * 73 + 10, 1 * 98 + 40), grid.mapToGlobal(QPointF(156, 138)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&grid, &press);
  EXPECT_EQ(grid.CurrentCell(), (TGridCell{1, 2}));
  // Starts from back 1, so the 7 below can only come from the click: row 1 * 4 + column 2, plus 1
  // because backs count from 1.
  const TDeckPreselection start = PreselectDeck(1, false);
  EXPECT_EQ(form.ResultBack(start), 7);
  // The chosen cell is framed.
  EXPECT_NE(grid.grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
}

TEST_F(DeckForm, PreselectionShowsItsPageAndCell) {
  // The path has to be set before the form is built, since the constructor is what loads the
  // picture.
  CustomFile = Picture("back.png").toStdString();
  TDeckForm form(Table, CustomFile);  // loads the custom back from the file
  ASSERT_NE(Table.CustomBack, nullptr);
  // 100 is the number of the custom back, which has no cell in the grid. Back 12 further down is
  // index 11, so row 2, column 3.
  form.Preselect(PreselectDeck(100, true));
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
  EXPECT_EQ(form.DrawGrid1->CurrentCell(), std::nullopt);
  form.Preselect(PreselectDeck(12, true));
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
  EXPECT_EQ(form.DrawGrid1->CurrentCell(), (TGridCell{2, 3}));
}

TEST_F(DeckForm, ChosenPictureBecomesTheCustomBackAtOnceEvenIfCancelled) {
  const QString file = Picture("chosen.png");
  TDeckForm form(Table, CustomFile);
  const QImage emptyPreview = form.Image1->pixmap().toImage();
  QString asked;
  QString filter;
  // Stands in for the file dialog and notes the starting file and the filter it was given. It
  // returns the path the player would have picked.
  form.OpenPictureDialog1 = [&](QWidget*, const QString& initial, const QString& f) {
    asked = initial;
    filter = f;
    return file;
  };
  form.BitBtn1Click();
  EXPECT_EQ(asked, QString());  // no file before
  EXPECT_TRUE(filter.startsWith(QStringLiteral("All (")));
  EXPECT_EQ(form.FileName, file);
  EXPECT_EQ(CustomFile, file.toStdString());
  ASSERT_NE(Table.CustomBack, nullptr);
  // The table holds the picture through a pointer that does not name its type, so it is cast back
  // to QImage here.
  const auto back = std::static_pointer_cast<const QImage>(Table.CustomBack);
  // The file is 200 by 300; what the table keeps is already scaled to card size.
  EXPECT_EQ(back->size(), QSize(71, 96));
  EXPECT_EQ(back->pixel(35, 48), qRgb(30, 160, 220));
  EXPECT_NE(form.Image1->pixmap().toImage(), emptyPreview);
  form.reject();
  EXPECT_EQ(CustomFile, file.toStdString());

  // The next time the dialog starts from that file.
  TDeckForm again(Table, CustomFile);
  again.OpenPictureDialog1 = [&](QWidget*, const QString& initial, const QString&) {
    asked = initial;
    return QString();  // the player cancels the file dialog
  };
  // An empty path means that no file was chosen, so the earlier one must survive.
  again.BitBtn1Click();
  EXPECT_EQ(asked, file);
  EXPECT_EQ(CustomFile, file.toStdString());
}

TEST_F(DeckForm, UnreadablePictureChangesNothing) {
  const QString good = Picture("good.png");
  CustomFile = good.toStdString();
  TDeckForm form(Table, CustomFile);
  // Keeping this pointer holds the old picture alive, so equality below means the very same object
  // and not a new one at a reused address.
  const auto before = Table.CustomBack;
  QFile bad(Dir.filePath("bad.jpg"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // The extension promises a picture but the content is plain text, so reading has to fail on the
  // data.
  bad.write("this is no picture");
  bad.close();
  form.OpenPictureDialog1 = [&](QWidget*, const QString&, const QString&) { return bad.fileName(); };
  // Closes the message box if one comes up; otherwise the click below would wait for an answer.
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  form.BitBtn1Click();
  EXPECT_EQ(Table.CustomBack, before);
  EXPECT_EQ(CustomFile, good.toStdString());
  // Stays empty although a custom file was in use from the start: only a picture chosen
  // successfully in this dialog fills it.
  EXPECT_TRUE(form.FileName.isEmpty());
}

TEST_F(DeckForm, CommandAppliesTheBackOnlyWhenItChangedOrIsCustom) {
  QWidget parent;
  // OK without touching anything on a built-in back leaves the cards alone.
  Table.CardList()[0]->SetCardBack(5);
  // The card carries 5 while the command is told 3, so a back applied without need would show up
  // as a 3.
  WhenModal("Button1");
  EXPECT_EQ(RunDeckCommand(Table, 3, CustomFile, &parent), 3);
  EXPECT_EQ(Table.CardList()[0]->CardBack(), 5);

  // A custom back whose file is gone: back 1, given to every card on OK.
  CustomFile = Dir.filePath("gone.png").toStdString();
  WhenModal("Button1");
  EXPECT_EQ(RunDeckCommand(Table, 100, CustomFile, &parent), 1);
  for (TCard* c : Table.CardList()) EXPECT_EQ(c->CardBack(), 1);

  // The custom back is applied again on every OK.
  CustomFile = Picture("custom.png").toStdString();
  WhenModal("Button1");
  EXPECT_EQ(RunDeckCommand(Table, 100, CustomFile, &parent), 100);
  for (TCard* c : Table.CardList()) {
    EXPECT_EQ(c->CardBack(), 100);
    // Cards share the table's picture object instead of holding copies, so the pointers themselves
    // are compared.
    EXPECT_EQ(c->Picture().Custom, Table.CustomBack);
  }

  // Cancel keeps the back number.
  WhenModal("Button2");
  // The 7 comes back as it went in, while the cards still carry the 100 from the step before.
  EXPECT_EQ(RunDeckCommand(Table, 7, CustomFile, &parent), 7);
  EXPECT_EQ(Table.CardList()[0]->CardBack(), 100);
}

}  // namespace
}  // namespace Ui
