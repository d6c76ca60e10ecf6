/*
 * Drives the two-click way of moving cards: a first click selects a pile, a second one on another
 * pile offers it the selected card, and the pile's handlers may refuse, replace or cancel that
 * card. The board holds the shared state, namely the selected pile, the click in progress, the
 * rule timer and the card being revealed, so the order of clicks within a test matters. Most tests
 * click piles directly; those for Ctrl and the right button send mouse events to the form instead.
 * The fake platform records messages, reveals and card counts for checking.
 */
#include <gtest/gtest.h>

#include "support/Handlers.h"
#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

// Piles are written from bottom to top, with a star for a face-up card, so a has a face-down King
// under two face-up cards. Cards in a pile lie 18 apart downwards. CardAt counts from the top,
// which makes CardAt(3) of a the King.
struct ClickTest : ::testing::Test {
  TTable t;
  Fakes::THandlers h;
  TDeck* a = t.Pile(0, 0, 0, 18);
  TDeck* b = t.Pile(200, 0, 0, 18);
  void SetUp() override {
    t.Lay(a, "KS 9D* 8C*");
    t.Lay(b, "9H*");
  }
};

TEST_F(ClickTest, PickUpHighlightsTheTopCardAndStartsTheGame) {
  a->Click();
  EXPECT_EQ(t.Board->SelectedDeck, a);
  EXPECT_TRUE(a->TopCard()->Selected());
  EXPECT_EQ(t.Board->GameStarted(), 1);
  // A flag left set would make the board ignore the clicks that follow.
  EXPECT_FALSE(t.Board->InClick);
}

TEST_F(ClickTest, RefusedPickUpSelectsNothingButStartsTheGame) {
  a->OnSelect = h.SelectEvent();
  h.Select = [](TDeck*, TCard*&, bool& action, bool clicked) {
    // A real click passes true here; hovering asks the drop handler with false.
    EXPECT_TRUE(clicked);
    action = false;
  };
  a->Click();
  EXPECT_EQ(h.Selects, 1);
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  EXPECT_FALSE(a->TopCard()->Selected());
  EXPECT_EQ(t.Board->GameStarted(), 1);
}

TEST_F(ClickTest, ClickingTheSelectedPileAgainLetsGoWithoutEvents) {
  a->OnSelect = h.SelectEvent();
  a->OnAddWithRule = h.AddEvent();
  a->Click();
  a->Click();
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  EXPECT_FALSE(a->TopCard()->Selected());
  // The one select event comes from the first click; letting go asks neither handler.
  EXPECT_EQ(h.Selects, 1);
  EXPECT_EQ(h.Adds, 0);
}

TEST_F(ClickTest, DropWithoutHandlerIsAccepted) {
  a->Click();
  b->Click();
  EXPECT_EQ(TTable::Describe(b), "9H* 8C*");
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  EXPECT_FALSE(b->TopCard()->Selected());
}

// The card is passed by reference, so the handler chooses where the run starts: naming the King
// takes all three cards, in their order and with their sides unchanged.
TEST_F(ClickTest, HandlerReplacingTheCardMovesARun) {
  b->OnAddWithRule = h.AddEvent();
  h.Add = [&](TDeck*, TCard*& card, bool& action, bool) {
    card = a->CardAt(3);
    action = true;
  };
  a->Click();
  b->Click();
  EXPECT_EQ(TTable::Describe(b), "9H* KS 9D* 8C*");
  EXPECT_EQ(a->CardsCount(), 0);
}

TEST_F(ClickTest, HandlerSettingTheCardNilCancelsSilently) {
  b->OnAddWithRule = h.AddEvent();
  h.Add = [](TDeck*, TCard*& card, bool& action, bool) {
    card = nullptr;
    // The action is refused here as well, so the null card is what tells a silent cancel from a
    // refusal with a message.
    action = false;
  };
  a->Click();
  b->Click();
  EXPECT_TRUE(t.Fake.Dialogs.Asked.empty());
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  EXPECT_EQ(a->CardsCount(), 3);
}

TEST_F(ClickTest, RefusedDropWithWarningsShowsTheMessageOnceAndDropsTheSelection) {
  b->OnAddWithRule = h.AddEvent();
  h.Add = [](TDeck*, TCard*&, bool& action, bool) { action = false; };
  a->Click();
  b->Click();
  ASSERT_EQ(t.Fake.Dialogs.Asked.size(), 1u);
  EXPECT_EQ(t.Fake.Dialogs.Asked[0].Text, "This move is not allowed");
  EXPECT_EQ(t.Fake.Dialogs.Asked[0].Caption, "Kardenza");
  EXPECT_EQ(t.Fake.Dialogs.Asked[0].Icon, Platform::TMsgIcon::Information);
  EXPECT_EQ(t.Fake.Dialogs.Asked[0].Buttons, Platform::TMsgButtons::Ok);
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  EXPECT_FALSE(a->TopCard()->Selected());
  EXPECT_EQ(a->CardsCount(), 3);
}

TEST_F(ClickTest, RefusedDropWithoutWarningsKeepsTheSelection) {
  // With warnings off the refusal shows no message, and the card stays selected, ready for another
  // pile to be tried.
  t.Board->WarnEnabled = false;
  b->OnAddWithRule = h.AddEvent();
  h.Add = [](TDeck*, TCard*&, bool& action, bool) { action = false; };
  a->Click();
  b->Click();
  EXPECT_TRUE(t.Fake.Dialogs.Asked.empty());
  EXPECT_EQ(t.Board->SelectedDeck, a);
  EXPECT_TRUE(a->TopCard()->Selected());
}

TEST_F(ClickTest, EmptyPileClickRaisesEmptySelectOnlyWithoutSelection) {
  TDeck* empty = t.Pile(400, 0);
  empty->OnEmptySelect = h.EmptyEvent();
  empty->Click();
  EXPECT_EQ(h.Empties, 1);
  EXPECT_EQ(t.Board->GameStarted(), 1);
  a->Click();
  // The pile has no drop handler, so it takes the card.
  empty->Click();  // a drop now, not an empty-pile click
  EXPECT_EQ(h.Empties, 1);
  EXPECT_EQ(TTable::Describe(empty), "8C*");
}

TEST_F(ClickTest, DoubleClickRaisesDoubleSelectOnlyOnTheSelectedPile) {
  a->OnDoubleSelect = h.DoubleEvent();
  b->OnDoubleSelect = h.DoubleEvent();
  // Nothing is selected yet, so this double click raises no event; a has to be selected by a click
  // first.
  b->DblClick();
  EXPECT_EQ(h.Doubles, 0);
  a->Click();
  a->DblClick();
  EXPECT_EQ(h.Doubles, 1);
}

TEST_F(ClickTest, RuleTimerIsStoppedDuringTheClickAndStartedAfterIt) {
  TTimer& timer = t.Board->RuleTimer();
  EXPECT_EQ(timer.Interval(), 80);
  EXPECT_FALSE(timer.Enabled());
  a->Click();
  EXPECT_FALSE(timer.Enabled()) << "no handler: the timer is left alone";

  timer.OnTimer = h.TimerEvent();
  // Starts as true so that false afterwards proves both that the handler ran and that the timer
  // was stopped by then.
  bool runningInside = true;
  a->OnSelect = h.SelectEvent();
  h.Select = [&](TDeck*, TCard*&, bool&, bool) { runningInside = timer.Enabled(); };
  timer.Start();
  // The pile is still selected from the first click above, so it takes two clicks to reach the
  // select handler: one to let go, one to pick up.
  a->Click();  // lets go of the selection
  a->Click();
  EXPECT_FALSE(runningInside);
  EXPECT_TRUE(timer.Enabled());
  t.Fake.Timers.Tick();
  EXPECT_EQ(h.Ticks, 1);
}

TEST_F(ClickTest, AHandlerInstalledDuringTheClickRunsAfterIt) {
  TTimer& timer = t.Board->RuleTimer();
  a->OnSelect = h.SelectEvent();
  // The timer had no handler when the click began, so whether to start it must be decided after
  // the click's events, not before them.
  h.Select = [&](TDeck*, TCard*&, bool&, bool) { timer.OnTimer = h.TimerEvent(); };
  a->Click();
  EXPECT_TRUE(timer.Enabled());
}

TEST_F(ClickTest, ClicksDuringAMoveOrAnotherClickAreIgnored) {
  t.Form->MoveInProgress = true;
  a->Click();
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  t.Form->MoveInProgress = false;
  a->OnSelect = h.SelectEvent();
  // The inner click comes while the outer one is being handled. If it were not ignored it would
  // act on the board halfway through a's selection.
  h.Select = [&](TDeck*, TCard*&, bool&, bool) { b->Click(); };
  a->Click();
  EXPECT_EQ(t.Board->SelectedDeck, a);
}

TEST_F(ClickTest, HoverShowsTheDownArrowOverAcceptingPiles) {
  TDeck* refusing = t.Pile(400, 0);
  t.Lay(refusing, "2S*");
  b->OnAddWithRule = h.AddEvent();
  refusing->OnAddWithRule = h.AddEvent();
  // Hovering asks the same handler that a drop does, with clicked false, so a handler can tell a
  // question from a move.
  h.Add = [&](TDeck* sender, TCard*&, bool& action, bool clicked) {
    EXPECT_FALSE(clicked);
    action = sender == b;
  };
  a->Click();
  b->MouseMove({}, 0, 0);
  EXPECT_EQ(b->Cursor(), crDownArrow);
  EXPECT_EQ(b->TopCard()->Cursor(), crDownArrow);
  refusing->MouseMove({}, 0, 0);
  EXPECT_EQ(refusing->Cursor(), crDefault);
  // Moving over a card of the pile is moving over the pile.
  b->TopCard()->SetCursor(crDefault);
  b->TopCard()->MouseMove({}, 0, 0);
  EXPECT_EQ(b->TopCard()->Cursor(), crDownArrow);
  EXPECT_EQ(TTable::Describe(b), "9H*") << "a question moves nothing";
  a->Click();
  b->MouseMove({}, 0, 0);
  // The arrow depends on a selection: once a is let go, moving over b again resets the cursor.
  EXPECT_EQ(b->Cursor(), crDefault);
}

TEST_F(ClickTest, CardCountIsShownAtLeastThreeWide) {
  a->MouseMove({}, 0, 0);
  ASSERT_FALSE(t.Fake.View.CardCounts.empty());
  // The number is padded on the left to three places, so 3 gets two spaces before it and 104 none.
  EXPECT_EQ(t.Fake.View.CardCounts.back(), "   Cards in deck:   3");
  EXPECT_EQ(CardCountText(104), "   Cards in deck: 104");
  EXPECT_EQ(CardCountText(7), "   Cards in deck:   7");
}

TEST_F(ClickTest, CtrlClickSendsTheTopCardToTheFirstAcceptingFoundation) {
  TDeck* tableau = t.Pile(400, 0);
  TDeck* f1 = t.Pile(600, 0);
  TDeck* f2 = t.Pile(700, 0);
  f1->SetShowEmpty(seFoundation);
  f2->SetShowEmpty(seFoundation);
  t.Lay(f2, "7C*");
  for (TDeck* d : {tableau, f1, f2}) d->OnAddWithRule = h.AddEvent();
  h.Add = [&](TDeck* sender, TCard*& card, bool& action, bool) {
    // The tableau takes any card and was created before the foundations, so going by creation
    // order would end there. The empty f1 refuses, and testing its top card first keeps a null
    // card from the rule; f2 accepts 8C on 7C.
    action = sender == tableau || (sender->TopCard() && RuleSuitUp(sender->TopCard(), card));
  };
  // Press, click, release with Ctrl over a's top card.
  TShiftState ctrl;
  ctrl.Ctrl = true;
  const int x = a->TopCard()->Left() + 5, y = a->TopCard()->Top() + 5;
  t.Form->MouseDown(TMouseButton::Left, ctrl, x, y);
  t.Form->MouseUp(TMouseButton::Left, ctrl, x, y);
  EXPECT_EQ(TTable::Describe(f2), "7C* 8C*") << "foundations are tried before the tableau";
  EXPECT_EQ(tableau->CardsCount(), 0);
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
}

TEST_F(ClickTest, AutoMoveReportsFalseWhenNothingTakesTheCard) {
  // No pile has a drop handler yet. Although b would accept a clicked drop without one, it is not
  // a target for an automatic move.
  EXPECT_FALSE(a->TopCard()->AutoMove());
  b->OnAddWithRule = h.AddEvent();
  h.Add = [](TDeck*, TCard*&, bool& action, bool) { action = true; };
  // Accepted but nothing selected: the try succeeds without a move.
  EXPECT_TRUE(a->TopCard()->AutoMove());
  EXPECT_EQ(a->CardsCount(), 3);
}

TEST_F(ClickTest, RightButtonRevealsAFaceUpCardOfAPileThatAllowsIt) {
  TCard* covered = a->CardAt(2);
  // Five below the card's top is still above the next card, which starts 18 lower, so the press
  // hits the covered card.
  const int x = covered->Left() + 5, y = covered->Top() + 5;  // the uncovered strip
  t.Form->MouseDown(TMouseButton::Right, {}, x, y);
  EXPECT_TRUE(t.Fake.View.Revealed.empty()) << "the pile does not allow it";

  a->CanShowCard = true;
  t.Form->MouseDown(TMouseButton::Right, {}, x, y);
  EXPECT_EQ(t.Fake.View.Revealed, std::vector<int>{covered->CardID});
  EXPECT_EQ(t.Board->ShownCard, covered);
  // The card to restore comes from the board's ShownCard, not from the release point, so letting
  // go 300 to the right still covers it again.
  t.Form->MouseUp(TMouseButton::Right, {}, x + 300, y);  // released elsewhere
  EXPECT_EQ(t.Fake.View.Restored, std::vector<int>{covered->CardID});
  EXPECT_EQ(t.Board->ShownCard, nullptr);

  TCard* faceDown = a->CardAt(3);
  // The pile allows revealing now, so it is the face-down side that refuses.
  t.Form->MouseDown(TMouseButton::Right, {}, faceDown->Left() + 5, faceDown->Top() + 5);
  EXPECT_EQ(t.Board->ShownCard, nullptr);
}

}  // namespace
