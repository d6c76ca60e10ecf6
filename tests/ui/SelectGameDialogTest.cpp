/*
 * Drives the game selection dialog through its widgets and signals and checks the result in the
 * dialog, in Main's settings and in its game lists. A fixture holds a Main and a dialog built on
 * it; most tests work on the dialog unshown, while Run shows it modally and acts from a timer
 * inside its event loop. Hooks such as OnHelp and OnStatistics take the place of the windows the
 * dialog would open. The preview tests need no dialog, because the image comes from a static
 * function.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "framework/Main_F.h"
#include "games/Catalogue.h"
#include "support/FakePlatform.h"
#include "ui/QtTestApp.h"
#include "ui/SelectGameDialog.h"

namespace Ui {
namespace {

// Positions in the category box, whose 13 entries run from 0 to 12; the last two are the player's
// own lists.
constexpr int KlondikeType = 6, Favorites = 11, Recent = 12;

// The game number travels with the row as item data, so it stays right however the list is sorted
// or filtered.
int GameOf(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); }

// Reads the rows in the order they are displayed, which is what the sorting tests compare.
QStringList Column(const QTreeWidget& list, int column) {
  QStringList texts;
  for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(column);
  return texts;
}

// Pixels far from the felt: card faces, backs and text.
int PixelsOffFelt(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QColor c = rgb.pixelColor(x, y);
      // The distance is the sum of the differences in red, green and blue from the felt colour
      // 1f6e3a. White gives 224 + 145 + 197 = 566 and black 31 + 110 + 58 = 199, so both count,
      // while slight shading of the felt stays under 120.
      if (std::abs(c.red() - 0x1f) + std::abs(c.green() - 0x6e) + std::abs(c.blue() - 0x3a) > 120) ++n;
    }
  return n;
}

// Light pixels in a band across the image: where the placeholder writes the name.
int LightPixelsBetween(const QImage& image, double top, double bottom) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  // top and bottom are fractions of the height: for 200 rows, 0.55 and 0.75 select rows 110 to
  // 149.
  for (int y = static_cast<int>(rgb.height() * top); y < static_cast<int>(rgb.height() * bottom); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (qGray(rgb.pixel(x, y)) > 200) ++n;
  return n;
}

class GameDlgTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }

  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;
  std::filesystem::path Dir = std::filesystem::temp_directory_path() /
                              ("kardenza-gamedlg-" + std::to_string(::getpid()) + "-" +
                               testing::UnitTest::GetInstance()->current_test_info()->name());
  Framework::TMain_F Main{Fake.Get(), Store, Framework::TDataFiles{Dir}};
  // Optional because the dialog may be built only after Main.FormCreate has run, which is later
  // than the fixture's own construction.
  std::optional<TGameDlg> Dlg;

  void SetUp() override {
    Main.FormCreate();
    Dlg.emplace(Main);
  }
  void TearDown() override {
    // The dialog goes first, while Main and its folder still exist.
    Dlg.reset();
    std::filesystem::remove_all(Dir);
  }

  void ChooseCategory(int entry) {
    Dlg->GameType_CB->setCurrentIndex(entry);
    // Qt emits activated only for a user's choice, so setting the index alone would not reach the
    // dialog's filter.
    emit Dlg->GameType_CB->activated(entry);
  }
  void SelectGame(int game) {
    // A game that the current category does not list leaves the selection as it was.
    for (int i = 0; i < Dlg->ListView1->topLevelItemCount(); ++i)
      if (GameOf(Dlg->ListView1->topLevelItem(i)) == game) Dlg->ListView1->setCurrentItem(Dlg->ListView1->topLevelItem(i));
  }
  // Shows the dialog modally and runs `inside` once it is on screen.
  int Run(std::function<void()> inside) {
    // The timer is queued before ShowModal blocks and fires within its event loop. ListView1 is
    // the context object, so the call is dropped if the list is destroyed first.
    QTimer::singleShot(0, Dlg->ListView1, [this, inside] {
      inside();
      // Closes the dialog if inside() left it open, so that ShowModal returns; a result already
      // set by inside() is kept.
      if (Dlg->isVisible()) Dlg->reject();
    });
    return Dlg->ShowModal();
  }
};

TEST_F(GameDlgTest, CarriesTheNamesAndCaptionsOfItsParts) {
  EXPECT_EQ(Dlg->objectName(), "GameDlg");
  EXPECT_EQ(Dlg->windowTitle(), "Select Solitaire");
  for (const char* name : {"GameType_CB", "ListView1", "Panel1", "Game_Image", "Ap_RG", "Player_CB", "SpeedButton1",
                           "PopupMenu1"})
    EXPECT_NE(Dlg->findChild<QObject*>(name), nullptr) << name;
  EXPECT_EQ(Dlg->GameType_CB->count(), 13);
  EXPECT_EQ(Dlg->GameType_CB->itemText(10), "Fan Type");
  EXPECT_EQ(Dlg->GameType_CB->itemText(Favorites), "Favorites");
  // More than the 13 entries, so the drop-down shows them all without scrolling.
  EXPECT_EQ(Dlg->GameType_CB->maxVisibleItems(), 14);
  const QTreeWidgetItem* header = Dlg->ListView1->headerItem();
  EXPECT_EQ(header->text(0), "Game");
  EXPECT_EQ(header->text(1), "Difficulty");
  EXPECT_EQ(header->text(2), "Decks");
  EXPECT_EQ(Dlg->Ap_RG->title(), "AutoPlay");
  EXPECT_EQ(Dlg->ApOn_RB->text(), "On");
  EXPECT_EQ(Dlg->ApOff_RB->text(), "Off");
  EXPECT_EQ(Dlg->SpeedButton1->toolTip(), "Edit player list");
  EXPECT_EQ(Dlg->OK_Btn->text(), "&OK");
  EXPECT_TRUE(Dlg->OK_Btn->isDefault());
  EXPECT_EQ(Dlg->Cancel_Btn->text(), "&Cancel");
  EXPECT_EQ(Dlg->Rules_Btn->text(), "&Rules");
  EXPECT_EQ(Dlg->Statistics_Btn->text(), "&Statistics");
  QStringList popup;
  // Separators have no text of their own and are written as a dash to make their position part of
  // the comparison.
  for (QAction* a : Dlg->PopupMenu1->actions()) popup << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(popup, (QStringList{"&Add to Favorites", "&Delete from Favorites",
                                "Clear the list of recently played games", "-", "&Rules"}));
  EXPECT_EQ(Dlg->Rules_MI->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(GameDlgTest, ChoosingACategoryFiltersTheList) {
  EXPECT_EQ(Dlg->ListView1->topLevelItemCount(), 160);
  ChooseCategory(KlondikeType);
  ASSERT_EQ(Dlg->ListView1->topLevelItemCount(), 17);
  // Entry 6 of the box corresponds to the category character '8' in Main's lists; the two
  // numberings differ.
  for (int i = 0; i < 17; ++i) EXPECT_TRUE(Main.Lists.InCategory(GameOf(Dlg->ListView1->topLevelItem(i)), '8'));
  EXPECT_EQ(Main.Settings.Group, KlondikeType);
  EXPECT_TRUE(Dlg->GameType_CB->isEnabled());
  // The first row is selected and shown.
  EXPECT_EQ(Dlg->ListView1->currentItem(), Dlg->ListView1->topLevelItem(0));
  EXPECT_EQ(Dlg->SelectedGame(), GameOf(Dlg->ListView1->topLevelItem(0)));
  EXPECT_TRUE(Dlg->OK_Btn->isEnabled());

  ChooseCategory(Recent);  // nothing played yet
  EXPECT_EQ(Dlg->ListView1->topLevelItemCount(), 0);
  // -1 stands for no selection.
  EXPECT_EQ(Dlg->SelectedGame(), -1);
  EXPECT_FALSE(Dlg->OK_Btn->isEnabled());
  // isHidden is asked because the dialog was never shown: isVisible would be false for every
  // child, whether or not the dialog had hidden it.
  EXPECT_TRUE(Dlg->Panel1->isHidden());
  EXPECT_TRUE(Dlg->Ap_RG->isHidden());
}

TEST_F(GameDlgTest, ClickingAColumnSortsAndClickingAgainReverses) {
  QHeaderView* header = Dlg->ListView1->header();
  EXPECT_EQ(Column(*Dlg->ListView1, 0).front(), "Accordion");
  // The list opens sorted by name from A, so the first click on that column already reverses it.
  // Another column starts ascending again.
  emit header->sectionClicked(0);
  EXPECT_EQ(Column(*Dlg->ListView1, 0).front(), "Yeast Dough");
  EXPECT_EQ(header->sortIndicatorSection(), 0);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  emit header->sectionClicked(1);
  const QStringList difficulty = Column(*Dlg->ListView1, 1);
  EXPECT_EQ(difficulty.front(), "Average");
  // The order is that of the words, not of how hard the games are, so Easy comes last.
  EXPECT_EQ(difficulty.back(), "Easy");
  EXPECT_TRUE(std::is_sorted(difficulty.begin(), difficulty.end()));
  EXPECT_EQ(header->sortIndicatorSection(), 1);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(GameDlgTest, SortingKeepsTheSelectedGameSelected) {
  SelectGame(108);
  // Sorting by decks moves the rows about; the selection has to follow the game, not the row
  // number.
  emit Dlg->ListView1->header()->sectionClicked(2);
  ASSERT_NE(Dlg->ListView1->currentItem(), nullptr);
  EXPECT_EQ(GameOf(Dlg->ListView1->currentItem()), 108);
  EXPECT_EQ(Dlg->SelectedGame(), 108);
}

TEST_F(GameDlgTest, OkReturnsTheSelectedGame) {
  const int result = Run([this] {
    SelectGame(108);
    Dlg->OK_Btn->click();
  });
  EXPECT_EQ(result, Framework::GameDlgOk);
  EXPECT_EQ(Dlg->SelectedGame(), 108);
}

TEST_F(GameDlgTest, TheMainWindowDealsWhatWasChosen) {
  QTimer::singleShot(0, Dlg->ListView1, [this] {
    ChooseCategory(KlondikeType);
    SelectGame(108);
    // A double click on a row must do the same as OK.
    emit Dlg->ListView1->itemDoubleClicked(Dlg->ListView1->currentItem(), 0);
  });
  EXPECT_EQ(Main.Game_MIClick(*Dlg), Framework::GameDlgOk);
  EXPECT_EQ(Main.Game, 108);
  // Choosing a game only schedules the deal. The test calls the timer's handler itself instead of
  // waiting for it.
  ASSERT_TRUE(Main.RedealPending());
  Main.redeal_TM();
  EXPECT_FALSE(Main.Decks().empty());
}

TEST_F(GameDlgTest, ShowingSelectsTheGameBeingPlayedAndOkIsRefusedWithoutOne) {
  // Set after the dialog was built, so the selection seen inside Run must have been made on
  // showing.
  Main.Game = 32;
  int result = Run([this] {
    EXPECT_EQ(Dlg->SelectedGame(), 32);
    EXPECT_EQ(GameOf(Dlg->ListView1->currentItem()), 32);
    ChooseCategory(Recent);
    // With nothing selected done() must ignore the OK result and keep the dialog open; Cancel
    // still works.
    Dlg->done(Framework::GameDlgOk);  // Enter with an empty list
    EXPECT_TRUE(Dlg->isVisible());
    Dlg->Cancel_Btn->click();
  });
  EXPECT_EQ(result, Framework::GameDlgCancel);
  EXPECT_EQ(Dlg->Box().Category(), Recent);  // kept for the next showing
}

TEST_F(GameDlgTest, TheAutoPlayGroupFollowsTheSelectedGame) {
  SelectGame(0);  // WindMill has no automatic moves
  EXPECT_TRUE(Dlg->Ap_RG->isHidden());
  SelectGame(108);
  EXPECT_FALSE(Dlg->Ap_RG->isHidden());
  EXPECT_TRUE(Dlg->ApOn_RB->isChecked());
  Dlg->ApOff_RB->click();
  // The setting is stored in the negative: 1 means that autoplay is off.
  EXPECT_EQ(Main.Settings.GameOptions[108].AutoplayOff, 1);
  // The switch belongs to each game, so game 3 still shows On and Klondike's Off returns with it.
  SelectGame(3);
  EXPECT_TRUE(Dlg->ApOn_RB->isChecked());
  SelectGame(108);
  EXPECT_TRUE(Dlg->ApOff_RB->isChecked());
}

TEST_F(GameDlgTest, DeletingTheLastFavoriteHidesThePreview) {
  ChooseCategory(Favorites);
  // Six favorites are there with an empty settings store.
  ASSERT_EQ(Dlg->ListView1->topLevelItemCount(), 6);
  // Right-clicking a row of the favourites offers only to delete it.
  QTreeWidget* list = Dlg->ListView1;
  // The signal is emitted by hand with a point inside the second row, as a right click would send
  // it.
  emit list->customContextMenuRequested(list->visualItemRect(list->topLevelItem(1)).center());
  EXPECT_TRUE(Dlg->PopupMenu1->isVisible());
  EXPECT_FALSE(Dlg->AddFavorites_MI->isVisible());
  EXPECT_TRUE(Dlg->DeleteFavorites_MI->isVisible());
  EXPECT_FALSE(Dlg->ClearRecent_MI->isVisible());
  Dlg->PopupMenu1->hide();
  for (int left = 5; left >= 0; --left) {
    // Each deletion has to leave another row selected, otherwise the next trigger would have
    // nothing to delete and the count would stop falling.
    Dlg->DeleteFavorites_MI->trigger();
    EXPECT_EQ(Dlg->ListView1->topLevelItemCount(), left);
  }
  EXPECT_TRUE(Dlg->Panel1->isHidden());
  EXPECT_TRUE(Dlg->Ap_RG->isHidden());
  EXPECT_FALSE(Dlg->OK_Btn->isEnabled());
  // The stored list must be empty too, not just the rows on screen.
  EXPECT_TRUE(Main.Lists.Members(Games::FavoritesList).empty());
}

TEST_F(GameDlgTest, RulesOpenTheSelectedGamesHelpTopic) {
  std::vector<int> opened;
  Dlg->OnHelp = [&](int context, const QString& title) {
    opened.push_back(context);
    EXPECT_EQ(title, "Klondike");
  };
  SelectGame(108);
  Dlg->Rules_Btn->click();
  Dlg->Rules_MI->trigger();
  ChooseCategory(Recent);
  Dlg->RulesClick();  // nothing selected: nothing opens
  // Button and menu entry each open context 208 for game 108; the third call adds nothing.
  EXPECT_EQ(opened, (std::vector<int>{208, 208}));
}

TEST_F(GameDlgTest, StatisticsAskingForAReplayClosesWithIt) {
  QString caption;
  Dlg->OnStatistics = [&](const QString& c) {
    caption = c;
    // What the hook returns decides the dialog's fate: the replay result closes it and is handed
    // on by ShowModal.
    return Framework::GameDlgReplay;
  };
  const int result = Run([this] { Dlg->Statistics_Btn->click(); });
  EXPECT_EQ(result, Framework::GameDlgReplay);
  EXPECT_EQ(caption, "Statistics for player 'Default'");
}

TEST_F(GameDlgTest, ThePlayerListButtonReloadsTheDropDown) {
  EXPECT_EQ(Dlg->Player_CB->count(), 1);
  EXPECT_EQ(Dlg->Player_CB->currentText(), "Default");
  // -2 is neither a position nor the usual -1 for none, so a hook that was never called is
  // noticed.
  int asked = -2;
  Dlg->OnPlayerList = [&](int selected) {
    asked = selected;
    Appearance::TSettings s;
    s.Players = 2;
    s.PlayerNames = {"Ann", "Bob"};
    s.Active_Player = 1;
    // Replaces the players behind the dialog's back. The box can show Ann and Bob only if the
    // button reloads it after the hook returns.
    Main.Players.Load(s, {});
  };
  Dlg->SpeedButton1->click();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Dlg->Player_CB->count(), 2);
  EXPECT_EQ(Dlg->Player_CB->currentText(), "Bob");
  emit Dlg->Player_CB->activated(0);
  EXPECT_EQ(Main.Players.ActivePlayer(), 0);
}

TEST(GameDlgPreview, KlondikeIsItsDeal) {
  UiTest::App();
  const QImage image = TGameDlg::PreviewImage(108, TGameDlg::PreviewSize());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.deviceIndependentSize().toSize(), TGameDlg::PreviewSize());
  // Seven columns and the stock cover a good part of the table.
  EXPECT_GT(PixelsOffFelt(image), image.width() * image.height() / 10);
  // Rendered from a fixed deal: the same every time.
  EXPECT_EQ(TGameDlg::PreviewImage(108, TGameDlg::PreviewSize()), image);
  // The third argument is the pixel ratio: at 2 the image has twice the pixels in each direction.
  const QImage sharp = TGameDlg::PreviewImage(108, TGameDlg::PreviewSize(), 2);
  EXPECT_EQ(sharp.size(), TGameDlg::PreviewSize() * 2);
}

TEST(GameDlgPreview, AGameNotBuiltYetShowsItsName) {
  UiTest::App();
  // Two games without a setup are needed, because the names are compared by their images; with
  // fewer the test is skipped.
  std::vector<int> unbuilt;
  for (int game = 0; game < Games::GameCount && unbuilt.size() < 2; ++game)
    if (!Games::TGameRules::HasSetup(game)) unbuilt.push_back(game);
  if (unbuilt.size() < 2) GTEST_SKIP() << "every game but one is built";
  const QImage first = TGameDlg::PreviewImage(unbuilt[0], TGameDlg::PreviewSize());
  const QImage second = TGameDlg::PreviewImage(unbuilt[1], TGameDlg::PreviewSize());
  ASSERT_FALSE(first.isNull());
  // The name is written in light letters below the fan of backs; other names differ.
  EXPECT_GT(LightPixelsBetween(first, 0.55, 0.75), 100);
  EXPECT_NE(first, second);
  // A bad index is plain felt, not a crash.
  EXPECT_EQ(PixelsOffFelt(TGameDlg::PreviewImage(-3, TGameDlg::PreviewSize())), 0);
}

TEST_F(GameDlgTest, ThePanelShowsTheSelectedGamesPreviewOnce) {
  SelectGame(0);
  EXPECT_FALSE(Dlg->Panel1->isHidden());
  EXPECT_EQ(Dlg->Game_Image->accessibleName(), "WindMill");
  SelectGame(108);
  // This copy keeps the first pixmap's key for comparison after the selection has moved away and
  // back.
  const QPixmap first = Dlg->Game_Image->pixmap();
  EXPECT_FALSE(first.isNull());
  EXPECT_EQ(Dlg->Game_Image->accessibleName(), "Klondike");
  SelectGame(0);
  SelectGame(108);
  // A pixmap rendered again would get a new key even with the same picture, so equal keys prove
  // that it was reused.
  EXPECT_EQ(Dlg->Game_Image->pixmap().cacheKey(), first.cacheKey());  // from the cache
}

}  // namespace
}  // namespace Ui
