/*
 * Runs the card engine on a real view widget and checks what it draws and how it takes input.
 * Tests lay piles from text, then either render the table and compare pixels with the card
 * pictures and a known background, or send mouse and key events and look at the piles afterwards.
 * The view serves the form as its platform and the form gives the view its content, so the fixture
 * builds the view first and detaches the form before freeing it.
 */
#include "ui/BoardView.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Deck.h"
#include "support/FakePlatform.h"
#include "support/Handlers.h"
#include "support/TableBuilder.h"
#include "ui/CardPictures.h"
#include "ui/QtTestApp.h"

namespace Ui {
namespace {

using namespace Cardscmp;

// The view is as large as the table and is rendered at scale 1, so image pixels equal table
// coordinates in the checks, except in the test of the scaled table.
constexpr QSize TableSize(400, 300);

// A background with a different colour on every pixel, so any pixel painted over it or
// inverted shows.
void PatternBackground(QPainter& p, const QRect& area) {
  // The bottom and right of a QRect are the last row and column inside it, hence the <= in both
  // loops. Colours depend on the position alone, so a partial repaint gives the same pixels as a
  // full one.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      p.fillRect(x, y, 1, 1, QColor((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
}

// The card table on a real view: the 104 cards, the table, piles laid from text.
class BoardView : public testing::Test {
 protected:
  BoardView() {
    UiTest::App();
    // Made before the form, whose platform holds a plain pointer to it.
    View = std::make_unique<TBoardView>();
    View->resize(TableSize);
    View->SetBackground(PatternBackground);
    // No waiting between animation frames; the test of the pacing sets its own interval.
    View->SetFrameInterval(0);
    Form = std::make_unique<TForm>(Platform::TPlatform{View.get(), &Dialogs});
    for (int id = 1; id <= 104; ++id) {
      TCard* c = Form->Create<TCard>();
      c->CardID = id;
      c->SetCardFace(CardFaceOfID(id));
      c->Hide();
    }
    Board = Form->Create<TBoard>();
    View->SetForm(Form.get());
  }
  ~BoardView() override {
    // The view is still alive when the form goes, so it has to let go of the form first or it
    // would keep a dangling pointer.
    View->SetForm(nullptr);
    Form.reset();
  }

  TDeck* Pile(int left, int top, int gshift = 0, int vshift = 0) {
    TDeck* d = Form->Create<TDeck>();
    d->SetPos(left, top);
    d->SetGShift(gshift);
    d->SetVShift(vshift);
    d->SetHostBoard(Board);
    return d;
  }
  // "9S 8H* 7C*": bottom first, "*" face up; the first free card of each value.
  void Lay(TDeck* pile, const std::string& text) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
      const int face = Fakes::ParseCardFace(word.substr(0, 2));
      // A failed ASSERT leaves this helper and not the test that called it, which goes on with the
      // cards laid so far.
      ASSERT_NE(face, 0) << word;
      TCard* card = nullptr;
      for (TCard* c : Form->CardList())
        if (c->CardFace() == face && !c->HostDeck) {
          card = c;
          break;
        }
      ASSERT_NE(card, nullptr) << word;
      card->SetFace(word.size() == 3 && word[2] == '*');
      pile->AddCard(card);
      card->Show();
      // Raised as the last step, so that each card is drawn over those laid before it.
      card->BringToFront();
    }
  }
  QImage Render() const { return View->Render(TableSize, 1); }
  static QImage Background() {
    QImage image(TableSize, QImage::Format_RGB32);
    QPainter p(&image);
    PatternBackground(p, image.rect());
    return image;
  }
  const TCardPictures& Pictures() const { return *TCardPictures::For(1); }
  // Inside the card shape at a card's pixel (x, y): the mask is white there.
  bool InsideCard(int x, int y) const {
    return Pictures().Entry(TCardPictures::CardMask).pixel(x, y) != qRgb(0, 0, 0);
  }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Qt reports the buttons held after the event, so a release has none. Moves sent from here
    // have none either and count as hovering; drags are sent with the left button held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::NoButton
                                      : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), View->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QCoreApplication::sendEvent(View.get(), &event);
  }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, at, button);
    Send(QEvent::MouseButtonRelease, at, button);
  }

  Fakes::TScriptedDialogs Dialogs;
  std::unique_ptr<TBoardView> View;
  std::unique_ptr<TForm> Form;
  TBoard* Board = nullptr;
};

// --- Cards -----------------------------------------------------------------------------

TEST_F(BoardView, CardCornersKeepTheTableAndTheHighlightInvertsOnlyTheShape) {
  for (const std::string text : {"KH*", "7S"}) {  // a face and a back
    TDeck* pile = Pile(50, 40);
    Lay(pile, text);
    TCard* card = pile->TopCard();
    const QImage background = Background();
    const QImage plain = Render();
    card->SetSelected(true);
    const QImage selected = Render();
    card->SetSelected(false);

    int inside = 0;
    for (int y = 0; y < CardHeight; ++y) {
      for (int x = 0; x < CardWidth; ++x) {
        const QPoint at(50 + x, 40 + y);
        if (!InsideCard(x, y)) {
          ASSERT_EQ(plain.pixel(at), background.pixel(at)) << text << " corner " << x << "," << y;
          ASSERT_EQ(selected.pixel(at), background.pixel(at)) << text << " corner " << x << "," << y;
        } else {
          ++inside;
          // The highlight flips the 24 colour bits, so 0xFF0000 turns into 0x00FFFF. The mask
          // drops the alpha byte, which is not part of the inversion.
          ASSERT_EQ(selected.pixel(at) & 0xFFFFFF, ~plain.pixel(at) & 0xFFFFFF) << text << " at " << x << "," << y;
        }
      }
    }
    // The four corners together may cut fewer than 20 pixels from the card's rectangle. Without
    // this limit a mask that is black all over would pass the loop.
    EXPECT_GT(inside, CardWidth * CardHeight - 20);
    for (const QPoint corner : {QPoint(0, 0), QPoint(70, 0), QPoint(0, 95), QPoint(70, 95)})
      EXPECT_FALSE(InsideCard(corner.x(), corner.y()));
    // The card shows its own picture inside the shape.
    const QImage& picture = Pictures().Entry(card->Picture().Entry);
    EXPECT_EQ(plain.pixel(50 + 35, 40 + 48), picture.pixel(35, 48)) << text;
    // The pile is freed with its card still linked, so the links are cleared by hand. A card whose
    // HostDeck is set counts as taken, and one left visible would show in the next pass, which
    // uses the same place.
    Form->Free(pile);
    card->HostDeck = nullptr;
    card->Below = nullptr;
    card->Hide();
  }
}

TEST_F(BoardView, HiddenCardsAndTheTableItselfDrawNothing) {
  EXPECT_EQ(Render(), Background());
  Form->CardList()[0]->SetPos(10, 10);  // still hidden
  EXPECT_EQ(Render(), Background());
}

TEST_F(BoardView, CustomBackPictureIsDrawnFromItsImage) {
  QImage back(CardWidth, CardHeight, QImage::Format_RGB32);
  back.fill(qRgb(200, 40, 90));
  Form->CustomBack = std::make_shared<const QImage>(back);
  TDeck* pile = Pile(20, 20);
  Lay(pile, "2C");
  // The card was laid without a star, so its back is what shows, and this number picks the form's
  // own image for it.
  pile->TopCard()->SetCardBack(CustomBackNumber);
  EXPECT_EQ(Render().pixel(20 + 30, 20 + 30), qRgb(200, 40, 90));
}

// --- Piles -----------------------------------------------------------------------------

TEST_F(BoardView, SquaredStackShowsOneMoreEdgeEveryNineCards) {
  // The counts sit around the steps: 1 and 9 cards show no extra edge, 10 shows one, 19 and 20
  // show two and 28 shows three. Both ways the top card can lie are covered, because they differ
  // in how the edges look.
  const struct {
    int Count;
    bool TopUp;
  } cases[] = {{1, false}, {9, false}, {10, false}, {20, false}, {19, true}, {20, true}, {28, true}};
  const QImage background = Background();
  for (const auto& c : cases) {
    TDeck* pile = Pile(30, 30, 2, 2);
    std::string text;
    for (int i = 0; i < c.Count; ++i) {
      // The suit changes after 13 cards, so up to 52 cards are all different and a lay of 28 does
      // not need a second pack.
      text += "A23456789TJQK"[i % 13];
      text += "CDHS"[i / 13 % 4];
      text += ' ';
    }
    // The text ends in a space, which becomes the star of the last card; the comma keeps both
    // steps under the if.
    if (c.TopUp) text.back() = '*', text += ' ';
    Lay(pile, text);
    const TCard* top = pile->TopCard();
    // Whole division gives the number of shifts: for 28 cards 27 / 9 = 3, which puts the top card
    // at 30 + 2 * 3 = 36.
    const int k = (c.Count - 1) / 9;
    ASSERT_EQ(top->Left(), 30 + 2 * k) << c.Count;
    const QImage image = Render();
    const QImage& topPicture = Pictures().Entry(top->Picture().Entry);
    const QImage& blank = Pictures().Entry(1);  // the Ace of Clubs' white border
    // Column by column along the middle row: the hidden cards' left rims, then the top card.
    const int y = 30 + 50;
    EXPECT_EQ(image.pixel(29, y), background.pixel(29, y)) << c.Count;
    for (int i = 1; i <= k; ++i) {
      // The pile starts at 30 and shifts by 2 in both directions, so this value is also the top of
      // that edge's card, and y - left is the row inside its picture.
      const int left = 30 + 2 * (i - 1);
      // Under a face-down top card the edges look like that card's back. Under a face-up one the
      // innermost edge looks like the top card and those further out like a blank border.
      const QImage& shown = !top->Face() || i == k ? topPicture : blank;
      EXPECT_EQ(image.pixel(left, y), shown.pixel(0, y - left)) << c.Count << " edge " << i;
    }
    EXPECT_EQ(image.pixel(top->Left(), y), topPicture.pixel(0, y - top->Top())) << c.Count;
    EXPECT_EQ(image.pixel(top->Left() + 35, y), topPicture.pixel(35, y - top->Top())) << c.Count;
    // Below the bottom of the top card nothing of the hidden cards shows.
    EXPECT_EQ(image.pixel(top->Left() + 35, top->Top() + CardHeight), background.pixel(top->Left() + 35, top->Top() + CardHeight));

    // Taking the cards off and hiding them leaves them free for the next case, which lays many of
    // the same values again.
    while (TCard* card = pile->TopCard()) {
      pile->RemoveCard(card);
      card->Hide();
    }
    Form->Free(pile);
  }
}

TEST_F(BoardView, FannedPileDrawsOnlyItsCards) {
  // The cards' tops lie at 20, 38 and 56. CardAt counts from the top card as 1, so CardAt(3) of
  // these three is the king at the bottom.
  TDeck* pile = Pile(40, 20, 0, 18);
  Lay(pile, "KS 4H* 3C*");
  const QImage image = Render();
  // The lowest card shows its top 18 rows, the top card shows whole.
  const QImage& king = Pictures().Entry(pile->CardAt(3)->Picture().Entry);
  const QImage& three = Pictures().Entry(pile->TopCard()->Picture().Entry);
  EXPECT_EQ(image.pixel(40 + 35, 20 + 10), king.pixel(35, 10));
  EXPECT_EQ(image.pixel(40 + 35, 20 + 36 + 60), three.pixel(35, 60));
  // The three begins at 56, so this is the first row below the whole fan; a card drawn too low
  // would show here.
  EXPECT_EQ(image.pixel(40 + 35, 20 + 36 + CardHeight), Background().pixel(40 + 35, 20 + 36 + CardHeight));
}

TEST_F(BoardView, EmptyLooksCoverOnlyTheirSymbol) {
  // The outline depends on ShowEmptyPiles, while the other symbols appear with it off. seNothing
  // and the number 9 stay blank even with it on.
  const struct {
    int Look;
    bool ShowEmptyPiles;
    int Or, And;  // 0: nothing drawn
  } cases[] = {
      {seOutline, false, 0, 0},  {seOutline, true, 76, 75},  {seFoundation, false, 72, 71},
      {seRedCross, false, 74, 67}, {seGreenRing, false, 73, 68}, {seNothing, true, 0, 0},
      {seArrow, false, 78, 77},  {9, true, 0, 0},
  };
  const QImage background = Background();
  for (const auto& c : cases) {
    Board->ShowEmptyPiles = c.ShowEmptyPiles;
    TDeck* pile = Pile(60, 50);
    pile->SetShowEmpty(c.Look);
    pile->CardVal = -1;  // no rank name on look 1 here
    const QImage image = Render();
    int symbol = 0;
    for (int y = 0; y < CardHeight; ++y) {
      for (int x = 0; x < CardWidth; ++x) {
        const QPoint at(60 + x, 50 + y);
        QRgb expected = background.pixel(at);
        if (c.Or) {
          // The first picture is ORed onto the table and the second ANDed over the result. Where
          // the first is black and the second white, the table stays as it was: (b | 0) & 0xFFFFFF
          // = b. Alpha is set again because the rendered pixels read as opaque.
          expected = ((expected | Pictures().Entry(c.Or).pixel(x, y)) & Pictures().Entry(c.And).pixel(x, y)) | 0xFF000000;
          if (expected != background.pixel(at)) ++symbol;
        }
        ASSERT_EQ(image.pixel(at), expected) << "look " << c.Look << " at " << x << "," << y;
      }
    }
    if (c.Or) {
      // With two pictures that change nothing, the comparison above would pass on a bare table, so
      // a minimum of changed pixels is asked for.
      EXPECT_GT(symbol, 100) << "look " << c.Look;
    }
    Form->Free(pile);
  }
}

TEST_F(BoardView, FoundationShowsTheRankNameOfItsCardVal) {
  TDeck* pile = Pile(60, 50);
  pile->SetShowEmpty(seFoundation);
  // Taken before CardVal is set and used as the picture without a name: valid values must differ
  // from it, and those out of range must match it exactly.
  const QImage none = Render();
  const QRect text(60 + 5, 50 + 2, 30, 30);
  auto differs = [&](const QImage& a) {
    int n = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
      for (int x = text.left(); x <= text.right(); ++x) n += a.pixel(x, y) != none.pixel(x, y);
    return n;
  };
  // 0 and 13 are the ends of the range that shows a name, and 10 has a name of two digits. The
  // values -1 and 14 further down lie just outside.
  for (const int val : {0, 1, 10, 13}) {
    pile->CardVal = val;
    const QImage image = Render();
    EXPECT_GT(differs(image), 20) << "CardVal " << val;
    // White text: every pixel it touches only gets lighter.
    for (int y = text.top(); y <= text.bottom(); ++y)
      for (int x = text.left(); x <= text.right(); ++x) {
        const QColor now(image.pixel(x, y)), was(none.pixel(x, y));
        ASSERT_TRUE(now.red() >= was.red() && now.green() >= was.green() && now.blue() >= was.blue())
            << "CardVal " << val << " at " << x << "," << y;
      }
  }
  pile->CardVal = 1;
  const QImage ace = Render();
  pile->CardVal = 13;
  EXPECT_NE(Render(), ace);
  for (const int val : {-1, 14, 99}) {
    pile->CardVal = val;
    EXPECT_EQ(Render(), none) << "CardVal " << val;
  }
}

TEST_F(BoardView, ButtonControlIsDrawnWithItsCaption) {
  auto* button = Form->Create<TButtonControl>();
  button->SetBounds(100, 100, 80, 26);
  // Each later picture is compared with the one before it, cut to the button's rectangle: bare
  // table, button, button with caption, disabled button.
  const QImage blank = Render();
  button->Caption = "Deal";
  const QImage withCaption = Render();
  EXPECT_NE(blank.copy(100, 100, 80, 26), Background().copy(100, 100, 80, 26));
  EXPECT_NE(withCaption.copy(100, 100, 80, 26), blank.copy(100, 100, 80, 26));
  button->Enabled = false;
  EXPECT_NE(Render().copy(100, 100, 80, 26), withCaption.copy(100, 100, 80, 26)) << "a disabled button looks greyed";
}

// --- The flight and the reveal ---------------------------------------------------------

TEST_F(BoardView, FlyingCardIsDrawnAtItsFramePositionUntilTheFlightEnds) {
  TDeck* pile = Pile(20, 20);
  Lay(pile, "QD*");
  TCard* card = pile->TopCard();
  // Hidden before the frame is drawn, so the flight is the one thing that can put the card on the
  // screen.
  card->Hide();
  const QImage before = Render();
  // The first point is where the card was, the second where it is now. It must show at the second
  // alone, with the first looking as it did before.
  View->AnimationFrame(*card, {20, 20}, {120, 60});
  const QImage frame = Render();
  const QImage& picture = Pictures().Entry(card->Picture().Entry);
  EXPECT_EQ(frame.pixel(120 + 35, 60 + 48), picture.pixel(35, 48));
  EXPECT_EQ(frame.pixel(120, 60), Background().pixel(120, 60));  // corners stay table
  EXPECT_EQ(frame.copy(20, 20, 71, 96), before.copy(20, 20, 71, 96));
  View->AnimationEnd(*card);
  EXPECT_EQ(Render(), before);
}

TEST_F(BoardView, ShownViewPacesTheSixFramesOfAMove) {
  TDeck* from = Pile(20, 20);
  TDeck* to = Pile(250, 150);
  Lay(from, "QD*");
  View->SetFrameInterval(8);
  View->show();
  ASSERT_TRUE(View->HasSurface());
  QElapsedTimer clock;
  // Started after the window is shown, so the time spent on opening it cannot make up for missing
  // frame waits.
  clock.start();
  to->MoveCards(from->TopCard());
  // Six frames have five gaps of 8 ms, which makes at least 40 ms. There is no upper limit, since
  // a busy machine may take longer.
  EXPECT_GE(clock.elapsed(), 5 * 8);  // each frame stays on screen
  EXPECT_EQ(to->CardsCount(), 1);
  const QImage& picture = Pictures().Entry(to->TopCard()->Picture().Entry);
  EXPECT_EQ(Render().pixel(250 + 35, 150 + 48), picture.pixel(35, 48));
  View->hide();
}

TEST_F(BoardView, RightPressRevealsACoveredCardAndReleasePutsTheTableBack) {
  TDeck* pile = Pile(30, 30, 0, 18);
  pile->CanShowCard = true;
  Lay(pile, "8S* 9H* TC*");
  TCard* covered = pile->CardAt(2);
  const QImage before = Render();
  // The nine's top is at 48 and the ten covers it from 66, so y = 56 lies in the strip of 18 rows
  // that stays visible.
  const QPoint onCovered(30 + 35, 30 + 18 + 8);  // the visible strip of the middle card

  Send(QEvent::MouseButtonPress, onCovered, Qt::RightButton);
  EXPECT_EQ(Board->ShownCard, covered);
  const QImage shown = Render();
  const QImage& picture = Pictures().Entry(covered->Picture().Entry);
  // Row 10 shows even at rest, but rows 48 and 90 lie under the ten, so they match only if the
  // nine is drawn over it.
  for (const int y : {10, 48, 90})
    EXPECT_EQ(shown.pixel(30 + 35, covered->Top() + y), picture.pixel(35, y)) << y;
  Send(QEvent::MouseButtonRelease, onCovered, Qt::RightButton);
  EXPECT_EQ(Board->ShownCard, nullptr);
  EXPECT_EQ(Render(), before);
}

// --- Input -----------------------------------------------------------------------------

TEST_F(BoardView, PressAndReleaseOnTheWidgetPickUpAndPutDown) {
  TDeck* from = Pile(20, 20, 0, 18);
  TDeck* to = Pile(200, 20, 0, 18);
  Lay(from, "5C 6H*");
  Lay(to, "7S*");
  TCard* six = from->TopCard();
  // The six's top is at 20 + 18 = 38, so y = 88 is row 50 of it. This first click selects the
  // card, and the second, on the other pile, moves it there; neither pile has a rule handler set.
  Click({20 + 30, 20 + 18 + 50});
  EXPECT_TRUE(six->Selected());
  EXPECT_EQ(Board->SelectedDeck, from);
  // The selected card shows inverted on screen too.
  EXPECT_EQ(Render().pixel(20 + 35, 38 + 48) & 0xFFFFFF,
            ~Pictures().Entry(six->Picture().Entry).pixel(35, 48) & 0xFFFFFF);

  Click({200 + 30, 20 + 40});
  EXPECT_EQ(to->TopCard(), six);
  EXPECT_FALSE(six->Selected());
  EXPECT_EQ(from->CardsCount(), 1);
}

// A press, moves with the left button held, and a release, as a player drags.
void DragAlong(QWidget* view, const std::vector<QPoint>& path) {
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  };
  // The path needs at least one point, because its first takes the press and its last the release.
  // With a single point this is a plain click.
  send(QEvent::MouseButtonPress, path.front(), Qt::LeftButton, Qt::LeftButton);
  for (std::size_t i = 1; i < path.size(); ++i) send(QEvent::MouseMove, path[i], Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, path.back(), Qt::LeftButton, Qt::NoButton);
}

TEST_F(BoardView, DraggingACardCarriesItAndDropsItWhereTwoClicksWould) {
  TDeck* from = Pile(20, 20, 0, 18);
  TDeck* to = Pile(200, 20, 0, 18);
  Lay(from, "5C 6H*");
  Lay(to, "7S*");
  TCard* six = from->TopCard();
  const QImage before = Render();
  // Half way: the six follows the pointer, the table shows what lies under it.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 80), View->mapToGlobal(QPointF(50, 80)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View.get(), &press);
  // From (50, 80) to (150, 90) the pointer goes 100 right and 10 down, and that difference is the
  // offset at which the card is drawn.
  QMouseEvent move(QEvent::MouseMove, QPointF(150, 90), View->mapToGlobal(QPointF(150, 90)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View.get(), &move);
  ASSERT_EQ(View->DraggedCards(), std::vector<const TCard*>{six});
  EXPECT_EQ(View->DragOffset(), QPoint(100, 10));
  const QImage carried = Render();
  const QImage& face = Pictures().Entry(six->Picture().Entry);
  EXPECT_EQ(carried.pixel(20 + 100 + 35, 38 + 10 + 48), face.pixel(35, 48)) << "the six is drawn at the pointer";
  // Row 128 lies below the five, whose last row is 20 + 95 = 115, and x = 55 lies left of the
  // carried six, which begins at 120. So the bare table must show.
  EXPECT_EQ(carried.pixel(20 + 35, 38 + 90), Background().pixel(20 + 35, 38 + 90))
      << "where the six lay, the table shows (not the six, not its highlight)";
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(230, 60), View->mapToGlobal(QPointF(230, 60)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  // Built after the release but sent before it: the pointer first reaches the target with the
  // button held, then lets go there.
  QMouseEvent over(QEvent::MouseMove, QPointF(230, 60), View->mapToGlobal(QPointF(230, 60)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View.get(), &over);
  QCoreApplication::sendEvent(View.get(), &release);
  EXPECT_EQ(to->TopCard(), six);
  EXPECT_EQ(from->CardsCount(), 1);
  EXPECT_FALSE(six->Selected());
  EXPECT_TRUE(View->DraggedCards().empty());
  EXPECT_TRUE(Dialogs.Asked.empty());
}

TEST_F(BoardView, ARefusedDropGlidesBackAndASmallMoveStaysAClick) {
  // Without a glide the cards are back in place when the release has been handled, so the picture
  // can be compared right away.
  View->SetGlideDuration(0);
  Fakes::THandlers h;
  TDeck* from = Pile(20, 20, 0, 18);
  TDeck* to = Pile(200, 20, 0, 18);
  Lay(from, "5C 6H*");
  Lay(to, "7H*");
  to->OnAddWithRule = h.AddEvent();
  // The refusal is given through the flag; the drag itself starts as usual and is turned down at
  // the drop.
  h.Add = [](TDeck*, TCard*&, bool& action, bool) { action = false; };
  const QImage before = Render();
  DragAlong(View.get(), {{50, 80}, {60, 80}, {230, 60}});
  EXPECT_EQ(from->CardsCount(), 2);
  EXPECT_EQ(to->CardsCount(), 1);
  EXPECT_EQ(Board->SelectedDeck, nullptr);
  EXPECT_TRUE(View->DraggedCards().empty());
  // An equal picture proves that neither the drag offset nor the highlight of the selected card is
  // left behind.
  EXPECT_EQ(Render(), before);
  EXPECT_TRUE(Dialogs.Asked.empty()) << "a refused drop warns of nothing; the cards going back say it";
  // Moved less than the threshold: a click, which picks the six up.
  DragAlong(View.get(), {{50, 80}, {51, 81}, {52, 81}});
  EXPECT_TRUE(View->DraggedCards().empty());
  EXPECT_EQ(Board->SelectedDeck, from);
}

TEST_F(BoardView, DragOfARunCarriesEveryCardOnThePressedOne) {
  TDeck* from = Pile(20, 20, 0, 18);
  TDeck* to = Pile(200, 20, 0, 18);
  Lay(from, "KS 9D* 8C* 7H*");
  // Counted from the top of four cards: seven, eight, nine. The king below it is the card that
  // must stay.
  TCard* nine = from->CardAt(3);
  Fakes::THandlers h;
  to->OnAddWithRule = h.AddEvent();
  // The rule answers through its references: the flag allows the move, and card names the lowest
  // card to go, with those lying on it following.
  h.Add = [&](TDeck*, TCard*& card, bool& action, bool) {
    card = nine;
    action = true;
  };
  // The tops lie at 20, 38, 56 and 74, so y = 45 hits the visible strip of the nine and not the
  // cards on it.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 45), View->mapToGlobal(QPointF(50, 45)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View.get(), &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(150, 45), View->mapToGlobal(QPointF(150, 45)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View.get(), &move);
  ASSERT_EQ(View->DraggedCards().size(), 3u);
  EXPECT_EQ(View->DraggedCards().front(), nine);
  // No move precedes this release at the target, so the drop has to go by the release's own
  // position, not by the last move at (150, 45).
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(230, 45), View->mapToGlobal(QPointF(230, 45)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View.get(), &release);
  EXPECT_EQ(to->CardsCount(), 3);
  EXPECT_EQ(from->CardsCount(), 1);
}

TEST_F(BoardView, AScaledTableTakesClicksWhereItsPilesShow) {
  TDeck* from = Pile(20, 20, 0, 18);
  TDeck* to = Pile(200, 20, 0, 18);
  Lay(from, "5C 6H*");
  Lay(to, "7S*");
  View->show();  // a hidden widget hears of its size only when shown
  View->SetTableSize(TableSize);
  // The width allows a scale of 2 and the height 700 / 300 = 2.33. The smaller one is used, and
  // the 700 - 600 = 100 rows left over are split into two margins of 50.
  View->resize(2 * TableSize.width(), 2 * TableSize.height() + 100);  // twice the size, 50 to spare above and below
  const Framework::TTableFit fit = View->TableFit();
  ASSERT_DOUBLE_EQ(fit.Scale, 2);
  EXPECT_EQ(fit.Left, 0);
  EXPECT_EQ(fit.Top, 50);
  // Above the table, where the six would lie unscaled: nothing.
  Click({20 + 30, 38 + 20});
  // The click at (50, 58) maps back to table point (25, 4), which is above the pile's top at 20.
  EXPECT_EQ(Board->SelectedDeck, nullptr);
  // Each table coordinate is doubled and the top margin of 50 added: (50, 78), which is row 40 of
  // the six, becomes (100, 206).
  Click({2 * (20 + 30), 50 + 2 * (38 + 40)});
  EXPECT_EQ(Board->SelectedDeck, from);
  // The screen shows the six at twice its size.
  const QImage shown = View->grab().toImage();
  // The double-size pictures are the right ones to compare with here: their pixel (70, 96) is the
  // point (35, 48) of the card at scale 1.
  const QImage& face = TCardPictures::For(2)->Entry(from->TopCard()->Picture().Entry);
  EXPECT_EQ(shown.pixel(2 * (20 + 35), 50 + 2 * (38 + 48)) & 0xFFFFFF, ~face.pixel(70, 96) & 0xFFFFFF)
      << "the selected six, inverted, at its scaled place";
  Click({2 * (200 + 30), 50 + 2 * (20 + 40)});
  EXPECT_EQ(to->TopCard()->CardFace(), Fakes::ParseCardFace("6H"));
  // Back to the table's own size: unscaled again.
  View->resize(TableSize);
  EXPECT_EQ(View->TableFit(), Framework::TTableFit{});
  View->SetTableSize({});
  View->hide();
}

TEST_F(BoardView, ArrowKeysHighlightAPileAndEnterClicksIt) {
  TDeck* from = Pile(20, 20, 0, 18);
  TDeck* to = Pile(200, 20, 0, 18);
  Lay(from, "5C 6H*");
  Lay(to, "7S*");
  // The press alone is enough; no release is sent, so the view has to act on the key going down.
  const auto key = [&](int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(View.get(), &press);
  };
  // With no pile highlighted yet, the first arrow lands on the left pile, and the next one goes on
  // from there to the right.
  key(Qt::Key_Right);
  EXPECT_EQ(View->HighlightedPile(), from->DeckID());
  key(Qt::Key_Return);
  EXPECT_EQ(Board->SelectedDeck, from);
  key(Qt::Key_Right);
  EXPECT_EQ(View->HighlightedPile(), to->DeckID());
  // Space clicks just as Return does. The six is already selected, so this click puts it on the
  // highlighted pile.
  key(Qt::Key_Space);
  EXPECT_EQ(to->CardsCount(), 2);
  EXPECT_EQ(from->CardsCount(), 1);
  key(Qt::Key_Right);  // nothing further: the highlight stays
  EXPECT_EQ(View->HighlightedPile(), to->DeckID());
}

TEST_F(BoardView, DoubleClickReachesThePile) {
  Fakes::THandlers h;
  TDeck* pile = Pile(20, 20);
  Lay(pile, "AH*");
  pile->OnDoubleSelect = h.DoubleEvent();
  const QPoint at(50, 60);
  // Qt sends the double-click in place of the second press, so the full order is press, release,
  // double-click, release. It must reach the handler once.
  Send(QEvent::MouseButtonPress, at);
  Send(QEvent::MouseButtonRelease, at);
  Send(QEvent::MouseButtonDblClick, at);
  Send(QEvent::MouseButtonRelease, at);
  EXPECT_EQ(h.Doubles, 1);
}

TEST_F(BoardView, PointerOverAnAcceptingPileShowsTheDownArrow) {
  Fakes::THandlers yes, no;
  yes.Add = [](TDeck*, TCard*&, bool& action, bool) { action = true; };
  no.Add = [](TDeck*, TCard*&, bool& action, bool) { action = false; };
  TDeck* from = Pile(20, 20);
  TDeck* accepting = Pile(150, 20, 0, 18);
  TDeck* refusing = Pile(280, 20);
  accepting->OnAddWithRule = yes.AddEvent();
  refusing->OnAddWithRule = no.AddEvent();
  Lay(from, "4D*");
  Lay(accepting, "9C 5S*");
  Lay(refusing, "KC*");

  // The accepting pile's top card begins at 38 and reaches past y = 100. The same point is used
  // before and after a card is selected, so the selection alone explains the change of cursor.
  Send(QEvent::MouseMove, {160, 100});
  EXPECT_EQ(View->cursor().shape(), Qt::ArrowCursor);  // nothing selected yet
  Click({40, 40});
  ASSERT_EQ(Board->SelectedDeck, from);
  Send(QEvent::MouseMove, {160, 100});  // over the accepting pile's top card
  EXPECT_EQ(accepting->Cursor(), crDownArrow);
  EXPECT_EQ(View->cursor().shape(), Qt::BitmapCursor);
  // Over the refusing pile, which begins at x = 280. The arrow must go away here and come back on
  // the next move, so the cursor follows the pile under the pointer and does not stick.
  Send(QEvent::MouseMove, {300, 40});
  EXPECT_EQ(View->cursor().shape(), Qt::ArrowCursor);
  Send(QEvent::MouseMove, {160, 100});
  EXPECT_EQ(View->cursor().shape(), Qt::BitmapCursor);
  Send(QEvent::MouseMove, {390, 290});  // the bare table
  EXPECT_EQ(View->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(BoardView, PointerOverAPileReportsItsCardCount) {
  TDeck* pile = Pile(20, 20, 0, 18);
  Lay(pile, "2C 3C 4C* 5C*");
  std::vector<QString> texts;
  QObject::connect(View.get(), &TBoardView::CardCountChanged, [&](const QString& t) { texts.push_back(t); });
  // This point is on a face-down card in the middle of the fan's left side, yet the text gives the
  // count of the whole pile, face up or not.
  Send(QEvent::MouseMove, {40, 30});
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), QStringLiteral("   Cards in deck:   4"));
}

TEST_F(BoardView, NudgeSendsAMoveWhereThePointerIs) {
  TDeck* pile = Pile(20, 20);
  Lay(pile, "2C 3C*");
  View->show();
  std::vector<QString> texts;
  QObject::connect(View.get(), &TBoardView::CardCountChanged, [&](const QString& t) { texts.push_back(t); });
  // The real pointer is moved here, because NudgePointer takes no position and goes by where the
  // pointer is. Over the bare table there is no count to report.
  QCursor::setPos(View->mapToGlobal(QPoint(390, 290)));  // over the bare table
  View->NudgePointer();
  EXPECT_TRUE(texts.empty());
  QCursor::setPos(View->mapToGlobal(QPoint(40, 40)));
  // A window system may refuse to move the pointer. The test then stops here, since the checks
  // that follow would say nothing about the view.
  ASSERT_EQ(View->mapFromGlobal(QCursor::pos()), QPoint(40, 40));
  View->NudgePointer();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.back(), QStringLiteral("   Cards in deck:   2"));
  QCursor::setPos(View->mapToGlobal(QPoint(-20, 40)));  // off the widget: nothing
  View->NudgePointer();
  EXPECT_EQ(texts.size(), 1u);
  View->hide();
}

TEST_F(BoardView, DownArrowHasItsHotSpotAtTheTip) {
  const QImage arrow = TBoardView::DownArrowImage(1);
  const QPoint hot = TBoardView::DownArrowHotSpot();
  EXPECT_GT(qAlpha(arrow.pixel(hot)), 0);
  // The row right below the tip is left unchecked, which leaves room for a soft edge; from the
  // second row on the column must be empty, or the tip would not be the lowest point.
  for (int y = hot.y() + 2; y < arrow.height(); ++y) EXPECT_EQ(qAlpha(arrow.pixel(hot.x(), y)), 0) << y;
  EXPECT_GT(qAlpha(arrow.pixel(hot.x(), 8)), 200);  // the shaft above it
}

// --- The backbuffer --------------------------------------------------------------------

TEST_F(BoardView, WidgetShowsWhatRenderDraws) {
  TDeck* pile = Pile(20, 20, 0, 18);
  Lay(pile, "5C 6H* 7S*");
  View->show();
  // QImage compares unequal when the formats differ, so the grabbed picture is first brought to
  // the format of the rendered one.
  const QImage grabbed = View->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(grabbed, Render());
  // Selected after the first grab, when the backbuffer already holds the plain seven. If the
  // change were not marked for repaint, the second grab would still show the old picture while
  // Render shows the new one.
  pile->TopCard()->SetSelected(true);  // invalidated, repainted through the backbuffer
  const QImage again = View->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(again, Render());
  View->hide();
}

}  // namespace
}  // namespace Ui
