#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <filesystem>
#include <set>

#include "framework/GameEnd.h"
#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "support/FakePlatform.h"
#include "support/TableBuilder.h"
#include "ui/QtPlatform.h"
#include "ui/QtTestApp.h"
#include "ui/WinDialog.h"

namespace Ui {
namespace {

// All fields are finished texts, with the spaces that pad them, and the dialog must show them
// unchanged. The counts agree with each other: 5 won and 3 lost make 8, with shares of 62% and
// 38%.
Framework::TWinDlgData SomeWin() {
  Framework::TWinDlgData d;
  d.Caption = "Klondike";
  d.TimeLabel2 = " 00:04:07  ";
  d.TimeLabel4 = " ##:##:##";
  d.TimeLabel6 = " 00:03:00  ";
  d.WonLabel = " 5  (62%)";
  d.LostLabel = " 3  (38%)";
  d.TotalLabel = " 8";
  d.BestWLLabel = " 75%";
  d.Memo = {"Your Best Time", "Best W/L Ratio"};
  return d;
}

class WinDlgTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }
  // Runs the dialog modally; `inside` runs once it is on screen.
  static int Run(TWinDlg& dialog, std::function<void()> inside) {
    // Queued before exec(), so it fires as soon as the dialog's own loop runs.
    QTimer::singleShot(0, &dialog, [&dialog, inside] {
      inside();
      // If `inside` left the dialog open, exec() returns -1, which tells the caller that no button
      // ended it.
      if (dialog.isVisible()) dialog.done(-1);
    });
    return dialog.exec();
  }
};

TEST_F(WinDlgTest, ShowsTheWinsFieldsUnderItsTitle) {
  TWinDlg dialog;
  dialog.SetData(SomeWin());
  EXPECT_EQ(dialog.objectName(), "WinDlg");
  EXPECT_EQ(dialog.windowTitle(), "Klondike");
  EXPECT_EQ(dialog.TitleLabel->text(), "Congratulations!!!");
  EXPECT_TRUE(dialog.TitleLabel->font().bold());
  EXPECT_EQ(dialog.TitleLabel->font().pixelSize(), 16);
  EXPECT_FALSE(dialog.Image1->pixmap().isNull());
  // The odd time labels and the ...Caption labels are fixed captions; the others come from
  // SomeWin().
  const std::pair<const char*, const char*> fields[] = {
      {"TimeLabel1", " Your time:"},     {"TimeLabel2", " 00:04:07  "}, {"TimeLabel3", " Your best time:"},
      {"TimeLabel4", " ##:##:##"},       {"TimeLabel5", " Best time:"},  {"TimeLabel6", " 00:03:00  "},
      {"WonCaption", " Won:"},           {"WonLabel", " 5  (62%)"},      {"LostCaption", " Lost:"},
      {"LostLabel", " 3  (38%)"},        {"TotalCaption", " Total:"},    {"TotalLabel", " 8"},
      {"BestWLCaption", " Best W/L ratio:"}, {"BestWLLabel", " 75%"}};
  for (const auto& [name, text] : fields) {
    const auto* label = dialog.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text(), text) << name;
  }
  // Each entry of the data's Memo list becomes a line of its own.
  EXPECT_EQ(dialog.Memo1->toPlainText(), "Your Best Time\nBest W/L Ratio");
  EXPECT_EQ(dialog.Memo1->font().pixelSize(), 19);
  EXPECT_EQ(dialog.Memo1->palette().color(QPalette::Text), QColor(0x80, 0x00, 0x80));
  EXPECT_EQ(dialog.Memo1->frameShape(), QFrame::NoFrame);
  EXPECT_TRUE(dialog.Memo1->isReadOnly());
  QStringList buttons;
  for (QPushButton* b : {dialog.NewGame_Btn, dialog.SelectSolitaire_Btn, dialog.Cancel_Btn, dialog.Statistics_Btn,
                         dialog.HiScores_Btn})
    buttons << b->text();
  EXPECT_EQ(buttons, (QStringList{"&New Game", "Select Solitaire...", "&Cancel", "&Statistics...", "&Hi-Scores..."}));
  EXPECT_FALSE(dialog.Statistics_Btn->icon().isNull());
  // Every field is wide enough for its text.
  dialog.layout()->activate();
  // The dialog is never shown here, so the widths count only because the layout was activated by
  // hand just above.
  for (QLabel* l : dialog.findChildren<QLabel*>())
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->objectName().toStdString();
}

TEST_F(WinDlgTest, EachWayOutGivesItsResult) {
  // The result alone cannot tell the last three ways apart, as all of them give WinDlgCancel. The
  // `selected` counter does that for Select Solitaire.
  const struct {
    const char* Name;
    std::function<void(TWinDlg&)> Press;
    int Result;
  } cases[] = {
      {"New Game", [](TWinDlg& d) { d.NewGame_Btn->click(); }, Framework::WinDlgNewGame},
      {"Cancel", [](TWinDlg& d) { d.Cancel_Btn->click(); }, Framework::WinDlgCancel},
      {"close box", [](TWinDlg& d) { d.reject(); }, Framework::WinDlgCancel},
      {"Select Solitaire", [](TWinDlg& d) { d.SelectSolitaire_Btn->click(); }, Framework::WinDlgCancel},
  };
  for (const auto& c : cases) {
    // A new dialog for each case, so no result or visibility is carried over.
    TWinDlg dialog;
    int selected = 0;
    dialog.OnSelectSolitaire = [&] {
      // The handler must run before the dialog closes itself with the cancel result.
      EXPECT_TRUE(dialog.isVisible()) << "its dialog comes first";
      ++selected;
    };
    EXPECT_EQ(Run(dialog, [&] { c.Press(dialog); }), c.Result) << c.Name;
    // The comparison is true only for Select Solitaire and then counts as 1, so the other cases
    // must leave the counter at 0.
    EXPECT_EQ(selected, c.Result == Framework::WinDlgCancel && std::string(c.Name) == "Select Solitaire") << c.Name;
  }
}

TEST_F(WinDlgTest, StatisticsStaysOpenUnlessAReplayWasAskedAndAltMComments) {
  TWinDlg dialog;
  // Captured by reference, so the two clicks on Statistics get different answers: the first keeps
  // the dialog open, the replay closes it.
  int answer = Framework::GameDlgCancel, statistics = 0, comments = 0;
  dialog.OnStatistics = [&] {
    ++statistics;
    return answer;
  };
  dialog.OnComment = [&] { ++comments; };
  auto* comment = dialog.findChild<QShortcut*>("CommentShortcut");
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->key(), QKeySequence(Qt::ALT | Qt::Key_M));
  const int result = Run(dialog, [&] {
    dialog.Statistics_Btn->click();
    EXPECT_TRUE(dialog.isVisible());
    // Sent directly instead of pressing the keys, so the test does not depend on which window has
    // the focus.
    emit comment->activated();
    EXPECT_TRUE(dialog.isVisible());
    answer = Framework::GameDlgReplay;
    dialog.Statistics_Btn->click();
  });
  EXPECT_EQ(result, Framework::WinDlgCancel);
  EXPECT_EQ(statistics, 2);
  EXPECT_EQ(comments, 1);
}

TEST(WinPictures, TheTileAndTheCupAreDrawn) {
  UiTest::App();
  // Ratio 2 stands for a high-density screen: the image has twice the pixels each way and the same
  // logical size.
  for (const qreal ratio : {1.0, 2.0}) {
    const QImage tile = WinBitmap(ratio);
    EXPECT_EQ(tile.size(), QSize(WinTileSize, WinTileSize) * ratio);
    EXPECT_EQ(tile.devicePixelRatio(), ratio);
    int gold = 0, green = 0, ground = 0;
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) {
        const QColor c = tile.pixelColor(x, y);
        // Loose limits, so blended edge pixels count too. The ground is one flat colour and is
        // compared exactly.
        if (c.red() > 200 && c.green() > 150 && c.blue() < 120) ++gold;
        if (c.green() > c.red() + 30 && c.green() > c.blue() + 30) ++green;
        if (c == QColor(0x15, 0x2f, 0x68)) ++ground;
      }
    // The area grows with the square of the ratio, so the least count is 40 pixels at ratio 1 and
    // 160 at ratio 2.
    EXPECT_GT(gold, 40 * ratio * ratio) << "the stars";
    EXPECT_GT(green, 40 * ratio * ratio) << "the laurel";
    EXPECT_GT(ground, tile.width() * tile.height() / 2) << "mostly the blue ground";
  }
  const QPixmap cup = WinCupPicture(1);
  EXPECT_EQ(cup.size(), QSize(64, 64));
  const QImage image = cup.toImage();
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "a transparent ground";
  EXPECT_GT(image.pixelColor(32, 30).alpha(), 200) << "the bowl";
}

// The win sequence on Qt's own timers: the rule timer keeps raining cards while the win
// dialog's modal loop runs, and the dialog's end clears the table.
struct TModalFace : Framework::TMain_F::IWinFace {
  // Seen gathers the numbers of all cards found visible at any check, so a card that has gone
  // again still counts.
  int Shown = 0, Ended = 0, CardsWhileOpen = 0;
  std::set<int> Seen;
  Framework::TMain_F* Main = nullptr;
  int ClientWidth() const override { return 700; }
  int ClientHeight() const override { return 500; }
  bool ShowWinBitmap() override { return true; }
  // Blocks the win sequence in a real modal loop, as the program's own window would. Any card that
  // appears meanwhile must come from a timer running inside that loop.
  int ShowWinDlg(const Framework::TWinDlgData& data) override {
    ++Shown;
    TWinDlg dialog;
    dialog.SetData(data);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &dialog, [this] {
      for (int i = 1; i <= 104; ++i)
        if (Main->Cards[i]->Visible()) Seen.insert(i);
    });
    // Four looks in the 200 ms between two cards, so a new card is hardly ever missed.
    watch.start(50);
    QTimer::singleShot(1300, &dialog, [this, &dialog] {
      // Counted before the click, so cards seen later cannot raise it.
      CardsWhileOpen = static_cast<int>(Seen.size());
      dialog.NewGame_Btn->click();
    });
    return dialog.exec();
  }
  void WinSequenceEnded() override { ++Ended; }
};

TEST(WinSequenceOnQt, TheAnimationRunsWhileTheDialogIsModal) {
  UiTest::App();
  Fakes::TFakePlatform fake;
  TQtTimerFactory timers;
  TQtClock clock;
  // Everything stays fake except the timers and the clock, which are Qt's own so that the
  // animation runs in real time.
  Platform::TPlatform platform = fake.Get();
  platform.Timers = &timers;
  platform.Clock = &clock;
  Platform::TMemorySettingsStore store;
  const auto dir = std::filesystem::temp_directory_path() / ("kardenza-winqt-" + std::to_string(::getpid()));
  {
    // Lives in an inner block, so it is gone before its directory is removed and before the timers
    // and clock it uses.
    Framework::TMain_F main(platform, store, Framework::TDataFiles{dir});
    main.FormCreate();
    TModalFace face;
    face.Main = &main;
    main.WinFace = &face;
    main.Game = 108;
    main.ApplyGameSettings();
    // A fixed deal number makes the starting table the same on each run, before the cards are laid
    // anew.
    main.GameNumber = 1;
    main.UseStoredNumber = 1;
    main.Deal_MIClick();
    // Empties every deck. Taking the card out is what moves the loop on, and hiding it makes sure
    // that the cards seen later belong to the animation.
    for (Cardscmp::TDeck* d : main.Decks())
      while (Cardscmp::TCard* c = d->TopCard()) {
        d->RemoveCard(c);
        c->Hide();
      }
    const char* suits = "CDHS";
    for (int f = 1; f <= 4; ++f) {
      std::string run;
      // Builds text such as "AC* 2C* " for the first suit. The fourth run stops at the queen, so
      // the foundations hold 51 cards.
      for (const char r : std::string(f == 4 ? "A23456789TJQ" : "A23456789TJQK")) run += std::string{r, suits[f - 1], '*', ' '};
      Fakes::LayCards(main, main.Foundation[f], run);
    }
    Fakes::LayCards(main, main.Tableau[1], "KS*");
    // The first click picks up the king of spades and the second puts it on its foundation as card
    // 52, which wins the game.
    main.Tableau[1]->Click();
    main.Foundation[4]->Click();

    QElapsedTimer waited;
    // Starts a ten-second limit, so a sequence that never ends fails the checks below instead of
    // hanging the test.
    waited.start();
    while (face.Ended == 0 && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(face.Shown, 1);
    EXPECT_EQ(face.Ended, 1);
    // 1.3 s at one card per 200 ms: about six cards, never card 104.
    EXPECT_GE(face.CardsWhileOpen, 3);
    EXPECT_EQ(face.Seen.count(104), 0u);
    // The win is entered once in the active player's record.
    EXPECT_EQ(main.Players.ActiveBlock().Records[108].Won, 1);
    EXPECT_TRUE(main.RedealPending());
    EXPECT_FALSE(main.Board1->RuleTimer().Enabled());
    // The end of the sequence must hide the cards of the animation as well as those laid out
    // above.
    for (int i = 1; i <= 104; ++i) EXPECT_FALSE(main.Cards[i]->Visible()) << i;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Ui
