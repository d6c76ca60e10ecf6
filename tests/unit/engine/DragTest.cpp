/*
 * Drives a drag through the form: a press, BeginDrag to pick the carried card, EndDrag to drop it,
 * and a release that must not count as a click. A drag works through the same selection as
 * clicking does, so the tests watch SelectedDeck and the cards' selected state as well as the
 * piles. The handlers of THandlers play the rules of a game, and may refuse a card or choose
 * another one through their reference parameters.
 */
#include <gtest/gtest.h>

#include "support/Handlers.h"
#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

// Two columns: a (KS 9D* 8C*) at the left, b (9H*) at 200; cards lie 18 pixels apart.
struct DragTest : ::testing::Test {
  TTable t;
  Fakes::THandlers h;
  TDeck* a = t.Pile(0, 0, 0, 18);
  TDeck* b = t.Pile(200, 0, 0, 18);
  TDeck* empty = t.Pile(400, 0, 0, 18);
  void SetUp() override {
    t.Lay(a, "KS 9D* 8C*");
    t.Lay(b, "9H*");
  }
  // BeginDrag works from the press that came just before it, so the two are kept together. The
  // result is the card that is carried, or null when nothing can be picked up there.
  TCard* PressAt(int x, int y) {
    t.Form->MouseDown(TMouseButton::Left, {}, x, y);
    return t.Form->BeginDrag();
  }
  void ReleaseAt(int x, int y) { t.Form->MouseUp(TMouseButton::Left, {}, x, y); }
};

TEST_F(DragTest, ADropOnAPileThatTakesTheCardIsTheMoveOfTwoClicks) {
  // The cards of a start at 0, 18 and 36, so a press at y 50 falls on the 8C, the topmost card
  // there.
  TCard* card = PressAt(10, 50);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card, a->TopCard());
  EXPECT_EQ(t.Board->SelectedDeck, a);
  EXPECT_EQ(t.Form->DropTarget(210, 20), b);
  EXPECT_TRUE(t.Form->EndDrag(210, 20));
  ReleaseAt(210, 20);  // the release that ends the drag is no click of its own
  EXPECT_EQ(TTable::Describe(b), "9H* 8C*");
  EXPECT_EQ(TTable::Describe(a), "KS 9D*");
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  EXPECT_FALSE(card->Selected());
  EXPECT_TRUE(t.Fake.View.Frames.empty()) << "dropped cards are already where they go: no flight";
  EXPECT_TRUE(t.Board->Animate);
  EXPECT_EQ(t.Board->MoveCount, 1);
}

TEST_F(DragTest, ARefusedOrMissedDropMovesNothingAndLetsGoWithoutAWarning) {
  b->OnAddWithRule = h.AddEvent();
  h.Add = [](TDeck*, TCard*&, bool& action, bool clicked) {
    EXPECT_FALSE(clicked) << "a drop asks the rule as a question first";
    action = false;
  };
  // Warnings are switched on so that the empty dialog list at the end proves the drag kept quiet,
  // not that warnings were off.
  t.Board->WarnEnabled = true;
  const struct {
    const char* Where;
    int X, Y;
  } drops[] = {{"a pile that refuses", 210, 20}, {"the bare table", 300, 300}, {"its own pile", 10, 10}};
  // Each failed drop has to leave the table as it found it, since the next round starts from the
  // same cards.
  for (const auto& d : drops) {
    SCOPED_TRACE(d.Where);
    ASSERT_NE(PressAt(10, 50), nullptr);
    EXPECT_EQ(t.Form->DropTarget(d.X, d.Y), nullptr);
    EXPECT_FALSE(t.Form->EndDrag(d.X, d.Y));
    EXPECT_EQ(TTable::Describe(a), "KS 9D* 8C*");
    EXPECT_EQ(TTable::Describe(b), "9H*");
    EXPECT_EQ(t.Board->SelectedDeck, nullptr);
    EXPECT_FALSE(a->TopCard()->Selected());
  }
  EXPECT_TRUE(t.Fake.Dialogs.Asked.empty());
  EXPECT_EQ(t.Board->MoveCount, 0);
}

TEST_F(DragTest, TheRuleOfTheTargetDecidesWhichCardsGo) {
  b->OnAddWithRule = h.AddEvent();
  h.Add = [&](TDeck*, TCard*& card, bool& action, bool) {
    // The card parameter is a reference, so the rule can widen the move from the offered card to
    // the whole run that starts at the 9D.
    card = a->CardAt(2);  // the 9D and the 8C on it
    action = true;
  };
  // The 9D shows only in the strip from y 18 to 36, where the 8C begins.
  TCard* pressed = PressAt(10, 25);  // the 9D, under the 8C
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ(pressed->CardFace(), Fakes::ParseCardFace("9D"));
  EXPECT_EQ(t.Board->SelectedDeck, a);
  EXPECT_TRUE(t.Form->EndDrag(260, 90));  // over the 9H's card
  EXPECT_EQ(TTable::Describe(b), "9H* 9D* 8C*");
  EXPECT_EQ(TTable::Describe(a), "KS");
}

TEST_F(DragTest, APressedCardIsCarriedWhenSomeRuleWouldMoveItElseTheRunAboveIt) {
  b->OnAddWithRule = h.AddEvent();
  empty->OnAddWithRule = h.AddEvent();
  const struct {
    const char* Rules;
    const char* TakesFrom;  // the card of a the rules of b and of the empty pile take from
    const char* Carried;
  } cases[] = {
      {"both take the top card only", "8C", "8C"},
      {"they take the 9D and the 8C on it", "9D", "9D"},
      {"nothing takes anything", nullptr, "9D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rules);
    // The rule walks down from the card it is offered to the one it takes from, and writes that
    // card back through the reference. With no card named it refuses before walking.
    h.Add = [&](TDeck*, TCard*& card, bool& action, bool) {
      action = c.TakesFrom != nullptr;
      if (!action) return;
      while (card->CardFace() != Fakes::ParseCardFace(c.TakesFrom)) card = card->Below;
    };
    // The same press on the 9D gives different cards: when the rules take only the 8C, the 8C is
    // carried although the 9D was pressed. When nothing would be taken, the pressed card goes with
    // what lies on it.
    TCard* carried = PressAt(10, 25);  // on the 9D, under the 8C
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->CardFace(), Fakes::ParseCardFace(c.Carried));
    EXPECT_FALSE(t.Form->EndDrag(300, 300));
    EXPECT_EQ(TTable::Describe(a), "KS 9D* 8C*") << "asking the rules moved nothing";
  }
}

TEST_F(DragTest, OnlyAFaceUpCardOfAPileThatGivesItUpIsCarried) {
  a->OnSelect = h.SelectEvent();
  h.Select = [](TDeck*, TCard*&, bool& action, bool) { action = false; };
  EXPECT_EQ(PressAt(10, 50), nullptr) << "the pile refuses to give its card";
  // The pile is asked once, for its face-up card. The count is still 1 after the next three
  // presses, which fail before any OnSelect is raised.
  EXPECT_EQ(h.Selects, 1);
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  EXPECT_EQ(PressAt(10, 5), nullptr) << "the face-down King";
  EXPECT_EQ(PressAt(300, 300), nullptr) << "the bare table";
  EXPECT_EQ(PressAt(410, 10), nullptr) << "an empty pile";
  EXPECT_EQ(h.Selects, 1);
  // The press that began the drag is spent: its release clicks nothing.
  ReleaseAt(10, 50);
  EXPECT_EQ(h.Selects, 1);
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
}

TEST_F(DragTest, DraggingAnotherCardLetsGoOfTheOneSelected) {
  // With b already selected, a plain click on a could mean a move of the 9H. The drag has to drop
  // that selection first and then pick up a.
  b->Click();
  ASSERT_EQ(t.Board->SelectedDeck, b);
  EXPECT_NE(PressAt(10, 50), nullptr);
  EXPECT_EQ(t.Board->SelectedDeck, a);
  EXPECT_FALSE(b->TopCard()->Selected());
  EXPECT_EQ(TTable::Describe(a), "KS 9D* 8C*") << "the 9H was let go, not dropped on a";
  // Dragging the pile already selected keeps it picked up.
  EXPECT_NE(PressAt(10, 50), nullptr);
  EXPECT_EQ(t.Board->SelectedDeck, a);
  EXPECT_TRUE(t.Form->EndDrag(410, 10));
  EXPECT_EQ(TTable::Describe(empty), "8C*");
}

}  // namespace
