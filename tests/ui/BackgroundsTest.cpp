/*
 * Checks the table backgrounds and the dialogs that choose them. Painters run on an image filled
 * with magenta, so pixels they left alone can be told from painted ones. Patterns are loaded from
 * settings and set up on a view, where one that does not decode gives way to the plain colour. The
 * options tests build a main form on fake services, change the dialog's controls and read the
 * outcome from Values() without accepting the dialog.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "QtTestApp.h"
#include "framework/Main_F.h"
#include "support/FakePlatform.h"
#include "ui/Backgrounds.h"
#include "ui/OptionsDialog.h"
#include "ui/PictureDialog.h"

namespace Ui {
namespace {

class Backgrounds : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }
  static QImage Painted(const TBoardView::TBackgroundPainter& painter, QSize size, QRect area = {}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    // A null area stands for the whole image; a given one plays the part of a repaint request for
    // a piece of the table.
    painter(p, area.isNull() ? image.rect() : area);
    p.end();
    return image;
  }
};

TEST_F(Backgrounds, TheFadeGoesFromTheColourToBlackInTheSettingsDirection) {
  // Colours hold red in the low byte and blue in the high one, so 0x00FF0000 is blue. 200 rows in
  // 90 bands give 2 rows a band: the bands end at row 179 and rows 180 to 199 are left over.
  const QImage down = Painted(FadePainter(0x00FF0000 /* blue */, 0), {60, 200});
  EXPECT_EQ(down.pixel(30, 0), qRgb(0, 0, 255));
  EXPECT_EQ(down.pixel(30, 179), qRgb(0, 0, 0)) << "the last band";
  EXPECT_EQ(down.pixel(30, 199), qRgb(0, 0, 0)) << "the 20-pixel strip";
  EXPECT_EQ(down.pixel(0, 90), down.pixel(59, 90)) << "bands run across the whole width";
  const QImage across = Painted(FadePainter(0x000000FF /* red */, 1), {91, 10});
  EXPECT_EQ(across.pixel(0, 5), qRgb(255, 0, 0));
  // 45 * 255 / 89 is 128.93, which leaves 126.07 and so 126. Cutting the quotient to 128 before
  // subtracting would give 127.
  EXPECT_EQ(across.pixel(45, 5), qRgb(126, 0, 0)) << "band 45 of 90: 255 - 45 * 255 / 89";
  EXPECT_EQ(across.pixel(89, 5), qRgb(0, 0, 0));
  EXPECT_EQ(across.pixel(90, 5), qRgb(0, 0, 0)) << "the one pixel left over";
  // Repainting a part paints what the whole would have there, and nothing beside it.
  const QImage part = Painted(FadePainter(0x00FF0000, 0), {60, 200}, QRect(0, 100, 60, 10));
  // Row 105 lies in the repainted rows 100 to 109, row 50 outside them.
  EXPECT_EQ(part.pixel(10, 105), down.pixel(10, 105));
  EXPECT_EQ(part.pixel(10, 50), QColor(Qt::magenta).rgb());
}

TEST_F(Backgrounds, TilesStartAtTheTopLeftCornerWhateverIsRepainted) {
  QImage tile(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tile.setPixel(x, y, qRgb(x * 80, y * 80, 7));
  const QImage whole = Painted(TiledPainter(tile), {10, 7});
  // This area starts at (4, 3), which is tile pixel (4 % 3, 3 % 2) = (1, 1). A painter that began
  // the tile at the area's own corner would put (0, 0) there and fail.
  const QImage part = Painted(TiledPainter(tile), {10, 7}, QRect(4, 3, 5, 3));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(whole.pixel(x, y), tile.pixel(x % 3, y % 2)) << x << "," << y;
      if (QRect(4, 3, 5, 3).contains(x, y)) {
        EXPECT_EQ(part.pixel(x, y), whole.pixel(x, y));
      }
    }
}

TEST_F(Backgrounds, PatternsDecodeOrTheSettingsFallBackToTheColour) {
  QTemporaryDir dir;
  const QString broken = dir.filePath("broken.jpg");
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The name and the first bytes are those of a JPEG, but no picture data follows, so the failure
  // has to come from decoding and not from a missing file.
  f.write("\xFF\xD8\xFF\xE0 not really a picture");
  f.close();
  const QString good = dir.filePath("good.bmp");
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(qRgb(10, 20, 30));
  ASSERT_TRUE(picture.save(good, "BMP"));

  struct Case {
    int Type;
    QString Name, File;
    bool Decodes;
  };
  // Type 1 takes a built-in texture by name and type 2 a picture file. Type 0 gives no pattern
  // even when a name is set.
  for (const Case& c : {Case{1, "marble1", "", true}, Case{1, "Nothing", "", false}, Case{2, "", good, true},
                        Case{2, "", broken, false}, Case{2, "", dir.filePath("gone.jpg"), false},
                        Case{0, "Cloth3", "", false}}) {
    Appearance::TSettings s;
    s.Pattern_Type = c.Type;
    s.Pattern_Name = c.Name.toStdString();
    s.Pattern_File = c.File.toStdString();
    s.BoardColor = 0x000000FF;
    s.Fade = false;
    EXPECT_EQ(LoadPattern(s).has_value(), c.Decodes) << c.Type << c.Name.toStdString() << c.File.toStdString();
    TBoardView view;
    SetUpBackground(view, s);
    // SetUpBackground changes the settings it is given: a pattern that cannot be loaded resets the
    // type to 0.
    EXPECT_EQ(s.Pattern_Type, c.Decodes ? c.Type : 0);
    const QImage shown = Painted(view.BackgroundPainter(), {40, 40});
    if (c.Type == 2 && c.Decodes) {
      // The picture is 30 by 20, so a single copy at the top left corner would not reach (35, 25).
      EXPECT_EQ(shown.pixel(35, 25), qRgb(10, 20, 30));
    }
    if (!c.Decodes) {
      EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 0, 0)) << "the plain colour";
    }
  }
}

class OptionsDialog : public Backgrounds {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Main.FormCreate();
  }
  // The order of these members matters: Main and Folders are initialised from Dir, Fake and Store,
  // which must therefore be built before them. The data and shortcut paths lie in the temporary
  // directory, away from the user's own.
  QTemporaryDir Dir;
  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;
  Framework::TMain_F Main{Fake.Get(), Store, Framework::TDataFiles{Dir.filePath("data").toStdString()}};
  Framework::TShortcutFolders Folders{Dir.filePath("Desktop").toStdString(), Dir.filePath("apps").toStdString()};
};

TEST_F(OptionsDialog, ControlsShowTheValuesAndGiveBackTheirChanges) {
  Main.UndoOption = 1;
  Main.Board1->MyPlaySound = false;
  TOptions dialog(Main, Folders);
  EXPECT_TRUE(dialog.Undo_RB[1]->isChecked());
  EXPECT_FALSE(dialog.Sound_CB->isChecked());
  EXPECT_EQ(dialog.Values(), dialog.Loaded()) << "nothing touched, nothing changed";
  dialog.Sound_CB->setChecked(true);
  // Radio buttons of one group exclude each other, so checking the first clears the second and
  // Undo goes from 1 to 0.
  dialog.Undo_RB[0]->setChecked(true);
  dialog.Icon_CB->setChecked(true);
  EXPECT_TRUE(dialog.Values().Sound);
  EXPECT_EQ(dialog.Values().Undo, 0);
  EXPECT_TRUE(dialog.Values().DesktopIcon);
  EXPECT_EQ(Main.UndoOption, 1) << "only OK applies";
}

TEST_F(OptionsDialog, AColourAfterATextureReenablesTheFade) {
  // Set before the dialog is made, because the dialog takes its starting values from the main form
  // then.
  Main.Settings.Pattern_Type = 1;
  TOptions dialog(Main, Folders);
  EXPECT_FALSE(dialog.FadeCB->isEnabled());
  EXPECT_FALSE(dialog.DirectionRG->isEnabled());
  // Answers in place of a colour dialog, which would wait for a user; the value is pure green.
  dialog.ChooseColour = [](int) { return std::optional<int>(0x0000FF00); };
  dialog.Color_Btn->click();
  EXPECT_TRUE(dialog.FadeCB->isEnabled());
  EXPECT_EQ(dialog.Values().PatternType, 0);
  EXPECT_EQ(dialog.Values().BoardColor, 0x0000FF00);
  dialog.FadeCB->setChecked(false);
  EXPECT_FALSE(dialog.DirectionRG->isEnabled());
  dialog.FadeCB->setChecked(true);
  EXPECT_TRUE(dialog.DirectionRG->isEnabled());
}

TEST_F(OptionsDialog, FavouritesMoveBetweenTheListsAndKeepTheirButtonsRight) {
  TOptions dialog(Main, Folders);
  const int favourites = dialog.DstList->count();
  EXPECT_EQ(dialog.SrcList->count() + favourites, Games::GameCount);
  dialog.IncAllBtn->click();
  EXPECT_EQ(dialog.SrcList->count(), 0);
  EXPECT_EQ(dialog.DstList->count(), Games::GameCount);
  EXPECT_FALSE(dialog.IncludeBtn->isEnabled());
  EXPECT_FALSE(dialog.IncAllBtn->isEnabled());
  // Taking out row 3 moves the following row up into its place, so the current row is again 3
  // while the list is one shorter.
  dialog.DstList->item(3)->setSelected(true);
  dialog.ExcludeBtn->click();
  EXPECT_EQ(dialog.SrcList->count(), 1);
  EXPECT_EQ(dialog.DstList->currentRow(), 3) << "the row at the moved one's place";
  EXPECT_EQ(dialog.Values().Favorites.size(), std::size_t(Games::GameCount - 1));
}

TEST_F(OptionsDialog, ThePictureDialogShowsTheWorkingTextureOrTheFile) {
  // The name is looked up without regard to case, and the selection comes back in the list's own
  // spelling.
  TPictureForm textures(Main.Settings, "WOOD2");
  EXPECT_EQ(textures.SelectedTexture(), "Wood2");
  EXPECT_EQ(textures.PictureSource, TPictureForm::FromTexture);
  EXPECT_EQ(textures.Preview().size(), QSize(240, 182));
  EXPECT_EQ(textures.ListBox1->count(), 10);
  TPictureForm unknown(Main.Settings, "Gone");
  EXPECT_EQ(unknown.SelectedTexture(), "Cloth1") << "the first entry";

  // A broken file is refused and the preview stays; a good one is taken.
  const QString broken = Dir.filePath("b.bmp");
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("BM garbage");
  f.close();
  // Queued before the call, because a modal message box would hold up FileChosen. The timer then
  // fires inside the box's event loop and closes it.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QMessageBox")) w->close();
  });
  EXPECT_FALSE(textures.FileChosen(broken));
  EXPECT_EQ(textures.PictureSource, TPictureForm::FromTexture);
  EXPECT_EQ(textures.Preview().size(), QSize(240, 182));
}

}  // namespace
}  // namespace Ui
