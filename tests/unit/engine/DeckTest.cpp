/*
 * Checks how a pile places its cards, gives them up, takes them over from other piles and is
 * measured by its board. Each test builds its own TTable, asks it for piles by position and
 * spread, and lays cards from a text that runs from the bottom card to the top, a star marking a
 * face-up card. The move tests then look at one action from several sides: the piles, the history
 * and counters on the board, the frames and sounds kept by the fakes, and the flags that must be
 * down again afterwards.
 */
#include <gtest/gtest.h>

#include "engine/Sounds.h"
#include "support/Handlers.h"
#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

// The walk starts at the top card and follows Below, so each card is inserted at the front: index
// 0 is the bottom card and the last index the top one.
std::vector<TPoint> Positions(const TDeck* d) {
  std::vector<TPoint> out;
  for (const TCard* c = d->TopCard(); c; c = c->Below) out.insert(out.begin(), {c->Left(), c->Top()});
  return out;
}

TEST(DeckLayout, SquaredPileStepsEveryNineCardsAndShowsOnlyItsTop) {
  TTable t;
  TDeck* d = t.Pile(100, 50, 2, 2);
  EXPECT_TRUE(d->Squared());
  EXPECT_EQ(d->Height(), 96 + 18);
  EXPECT_EQ(d->Width(), 71 + 18);
  t.Lay(d, "AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC AD 2D 3D 4D 5D 6D TD");
  const auto pos = Positions(d);
  // The shift grows with the number of whole nines beneath a card: indexes 0 to 8 stay at (100,
  // 50), index 9 moves by 9 / 9 * 2 = 2 and index 18 by 18 / 9 * 2 = 4.
  EXPECT_EQ(pos[0], (TPoint{100, 50}));
  EXPECT_EQ(pos[8], (TPoint{100, 50}));
  EXPECT_EQ(pos[9], (TPoint{102, 52})) << "the 10th card sits one shift further";
  EXPECT_EQ(pos[18], (TPoint{104, 54})) << "after 18 cards the stack moved twice";
  int visible = 0;
  for (const TCard* c = d->TopCard(); c; c = c->Below) visible += c->Visible();
  EXPECT_EQ(visible, 1);
}

TEST(DeckLayout, FannedPileSpreadsEveryCard) {
  TTable t;
  TDeck* d = t.Pile(10, 20, 0, 18);
  EXPECT_FALSE(d->Squared());
  t.Lay(d, "9S 8H* 7C*");
  EXPECT_EQ(Positions(d), (std::vector<TPoint>{{10, 20}, {10, 38}, {10, 56}}));
}

TEST(DeckLayout, ChangingTheSpreadReplacesCardsAboveTheBottom) {
  TTable t;
  TDeck* d = t.Pile(10, 20, 0, 18);
  t.Lay(d, "AC 2C 3C 4C 5C");
  // The fifth card lies four steps above the bottom one: 20 + 4 * 18 = 92 before the change and 20
  // + 4 * 15 = 80 after it, hence the difference of 12.
  const int topBefore = d->TopCard()->Top();
  d->SetVShift(15);
  const auto pos = Positions(d);
  EXPECT_EQ(pos[0], (TPoint{10, 20})) << "the bottom card stays";
  EXPECT_EQ(d->TopCard()->Top(), topBefore - 12);
  // The sideways spread joins the vertical one instead of replacing it: index 4 lands at 10 + 4 *
  // 5 = 30 and stays at 80.
  d->SetGShift(5);
  EXPECT_EQ(Positions(d)[4], (TPoint{30, 80}));
}

TEST(DeckRemove, MiddleCardSlidesTheCardsAboveDown) {
  TTable t;
  TDeck* d = t.Pile(0, 0, 0, 18);
  t.Lay(d, "AC* 2C* 3C*");
  TCard* second = d->CardAt(2);
  TCard* top = d->TopCard();
  // The call hands back the 3C that is left on top, not the card taken out, so the removed card
  // has to be held in a variable beforehand.
  TCard* result = d->RemoveCard(second);
  EXPECT_EQ(result, top);
  EXPECT_EQ(TTable::Describe(d), "AC* 3C*");
  // The 3C lay at 2 * 18 = 36 and closes the gap by one step.
  EXPECT_EQ(top->Top(), 18);
  EXPECT_EQ(d->CardsCount(), 2);
  EXPECT_EQ(second->HostDeck, nullptr);
  EXPECT_EQ(second->Below, nullptr);
}

TEST(DeckRemove, RefusesCardsOfOtherPilesAndNil) {
  TTable t;
  TDeck* a = t.Pile();
  TDeck* b = t.Pile(100, 0);
  t.Lay(a, "AC");
  t.Lay(b, "KH");
  EXPECT_EQ(a->RemoveCard(nullptr), nullptr);
  // Asking the wrong pile must leave the true owner untouched, which is why b is checked as well
  // as the null result.
  EXPECT_EQ(a->RemoveCard(b->TopCard()), nullptr);
  EXPECT_EQ(b->CardsCount(), 1);
  EXPECT_EQ(TTable::Describe(b), "KH");
}

TEST(DeckCardAt, CountsFromTheTop) {
  TTable t;
  TDeck* d = t.Pile();
  EXPECT_EQ(d->CardAt(1), nullptr);
  t.Lay(d, "AC 2C 3C");
  // A negative number gives the top card just as 1 does, while a number past the bottom gives
  // null; 3 of 3 is the AC.
  EXPECT_EQ(d->CardAt(-3), d->TopCard());
  EXPECT_EQ(d->CardAt(1), d->TopCard());
  EXPECT_EQ(d->CardAt(3)->CardFace(), MakeCardFace(Clubs, 1));
  EXPECT_EQ(d->CardAt(4), nullptr);
}

TEST(DeckScore, FoundationCardsAreScoredBothWays) {
  TTable t;
  TDeck* f = t.Pile();
  // The foundation mark is what makes arriving cards score, so it is set before any card is laid.
  // The AH then adds 5 points and its removal takes the same 5 away.
  f->SetShowEmpty(seFoundation);
  t.Board->SetScore(0);
  t.Lay(f, "AH*");
  EXPECT_EQ(t.Board->Score(), 5);
  f->RemoveCard(f->TopCard());
  EXPECT_EQ(t.Board->Score(), 0);
}

TEST(DeckTakeCardFrom, DealsOneCardWithoutRecordingAndRaisesAfterMove) {
  TTable t;
  Fakes::THandlers h;
  TDeck* stock = t.Pile();
  TDeck* pile = t.Pile(100, 0);
  pile->OnAfterMove = h.AfterEvent();
  t.Lay(stock, "AC 2C 3C 4C");
  // Counted from the top, the 4C is 1, the 3C is 2 and the 2C is 3. It is hidden by hand so that
  // the later visibility check proves the deal shows it again.
  TCard* third = stock->CardAt(3);
  third->Hide();
  pile->TakeCardFrom(stock, 3);
  EXPECT_EQ(TTable::Describe(stock), "AC 3C 4C");
  EXPECT_EQ(pile->TopCard(), third);
  EXPECT_TRUE(third->Visible());
  EXPECT_EQ(t.Form->ZOrder().back(), third);
  EXPECT_EQ(h.Afters, 1);
  // Dealing raises the after-move event yet leaves no record, so it cannot be undone as a move
  // can.
  EXPECT_TRUE(t.Board->History.empty());

  pile->TakeCardFrom(stock, 30);
  EXPECT_EQ(stock->CardsCount(), 3) << "too few cards: nothing happens";
}

// The table has to be declared before the piles, because members are initialised in declaration
// order and the pile initialisers call it.
struct MoveCardsTest : ::testing::Test {
  TTable t;
  Fakes::THandlers h;
  TDeck* src = t.Pile(0, 0, 0, 18);
  TDeck* dst = t.Pile(200, 0, 0, 18);
};

TEST_F(MoveCardsTest, MovesTheRunLowestFirstWithOneRecord) {
  t.Lay(src, "KS 9D* 8C* 7H*");
  t.Lay(dst, "TS*");
  std::vector<int> order;
  // The 9D is third from the top, so the run that travels is the 9D, 8C and 7H while the KS stays
  // behind.
  TCard* nine = src->CardAt(3);
  // With a handler on the receiving pile the move is wrapped in group records, so whatever the
  // handler changes joins the same undo step. A single move without a handler leaves one record
  // and no group.
  dst->OnAfterMove = h.AfterEvent();
  h.After = [&](TDeck* s, TDeck* d, TCard* c) {
    EXPECT_EQ(s, src);
    EXPECT_EQ(d, dst);
    EXPECT_EQ(c, dst->TopCard());
    order.push_back(c->CardFace());
  };
  dst->MoveCards(nine);
  EXPECT_EQ(TTable::Describe(src), "KS");
  EXPECT_EQ(TTable::Describe(dst), "TS* 9D* 8C* 7H*");
  EXPECT_EQ(h.Afters, 1);
  // The 7H is the fourth card of the pile and lies 3 * 18 = 54 below its start.
  EXPECT_EQ(Positions(dst)[3], (TPoint{200, 54}));
  // begin, move, end: the move names the lowest card of the run
  ASSERT_EQ(t.Board->History.size(), 3u);
  EXPECT_EQ(t.Board->History[0].Kind, rkGroupBegin);
  EXPECT_EQ(t.Board->History[1].CardID, nine->CardID);
  EXPECT_EQ(t.Board->History[1].SourceID, src->DeckID());
  EXPECT_EQ(t.Board->History[1].DestID, dst->DeckID());
  EXPECT_EQ(t.Board->History[2].Kind, rkGroupEnd);
  EXPECT_EQ(t.Board->MoveCount, 1);
  EXPECT_FALSE(t.Board->Busy);
  // A flag left up here would make the next MoveCards refuse to do anything.
  EXPECT_FALSE(t.Form->MoveInProgress);
}

// A table nobody watches skips the slide of the run down its pile; it must end the same.
TEST(MoveCardsUnwatched, EndsWithTheSamePilesCardsAndPlaces) {
  // Plays the same two moves on a fresh table and folds the outcome into one text: cards and
  // faces, then each card's place and visibility from the top down, then the number of records.
  // Comparing two such texts covers all of it at once.
  const auto after = [](bool watched) {
    TTable t;
    t.Form->Watched = watched;
    TDeck* src = t.Pile(0, 0, 0, 18);
    TDeck* dst = t.Pile(200, 0, 0, 18);
    TDeck* squared = t.Pile(400, 0, 0, 0);
    t.Lay(src, "KS QH 9D* 8C* 7H*");
    t.Lay(dst, "TS*");
    t.Lay(squared, "2C 3C 4C");
    dst->MoveCards(src->CardAt(3));
    // The second move takes the 3C and 4C out of a squared pile onto a fanned one, so visibility
    // has to be worked out anew on both sides.
    src->MoveCards(squared->CardAt(2));
    std::string s;
    for (const TDeck* d : {src, dst, squared}) {
      s += TTable::Describe(d) + ":";
      for (const TCard* c = d->TopCard(); c; c = c->Below)
        s += " " + std::to_string(c->Left()) + "," + std::to_string(c->Top()) + (c->Visible() ? "v" : "h");
      s += "\n";
    }
    return s + std::to_string(t.Board->History.size());
  };
  EXPECT_EQ(after(false), after(true));
}

TEST_F(MoveCardsTest, AnimatesSixFramesPerCardAndPlaysTheSoundPerCard) {
  t.Lay(src, "9D* 8C*");
  t.Board->MyPlaySound = true;
  dst->MoveCards(src->CardAt(2));
  // Two cards at six frames each make 12, and the sound is played once for each card, not once for
  // the run.
  EXPECT_EQ(t.Fake.View.Frames.size(), 12u);
  EXPECT_EQ(t.Fake.Sound.Played.size(), 2u);
  EXPECT_EQ(t.Fake.Sound.Played[0], SelectSound());
  // First card: from (0, 0) to the empty pile at (200, 0) in sixths.
  EXPECT_EQ(t.Fake.View.Frames[0].P, (TPoint{0, 0}));
  EXPECT_EQ(t.Fake.View.Frames[0].Q, (TPoint{33, 0}));
  EXPECT_EQ(t.Fake.View.Frames[5].Q, (TPoint{200, 0}));
  // Second card: from where it slid down to one spread below the first.
  EXPECT_EQ(t.Fake.View.Frames[11].Q, (TPoint{200, 18}));
  EXPECT_EQ(t.Fake.View.Nudges, 1);
}

TEST_F(MoveCardsTest, FrameStepsTruncateTowardZero) {
  // A pile left of the origin makes the travel negative. Rounding down would give -2 and -6 here,
  // where truncation gives -1 and -5.
  TDeck* left = t.Pile(-7, 0);
  t.Lay(src, "9D*");
  left->MoveCards(src->TopCard());
  ASSERT_EQ(t.Fake.View.Frames.size(), 6u);
  EXPECT_EQ(t.Fake.View.Frames[0].Q.X, -1);  // -7 * 1 / 6
  EXPECT_EQ(t.Fake.View.Frames[4].Q.X, -5);  // -35 / 6
}

TEST_F(MoveCardsTest, NoAnimationWhenOffOrWithoutSurface) {
  t.Lay(src, "9D* 8C*");
  // The two moves try the two reasons for not flying separately: first the board's switch, then a
  // view with no surface. The 8C goes first, so the 9D ends on top of it.
  t.Board->Animate = false;
  dst->MoveCards(src->TopCard());
  EXPECT_TRUE(t.Fake.View.Frames.empty());
  EXPECT_EQ(t.Board->History[0].Animated, 0);
  t.Board->Animate = true;
  t.Fake.View.Surface = false;
  dst->MoveCards(src->TopCard());
  EXPECT_TRUE(t.Fake.View.Frames.empty());
  EXPECT_EQ(TTable::Describe(dst), "8C* 9D*");
  EXPECT_EQ(t.Form->ZOrder().back(), dst->TopCard()) << "the moved card lies on top";
}

TEST_F(MoveCardsTest, WithoutRecordingNothingIsWrittenAndNoHandlerRuns) {
  t.Lay(src, "9D* 8C*");
  dst->OnAfterMove = h.AfterEvent();
  // Switching recording off silences the record, the handler and the move counter together.
  t.Board->Recording = false;
  dst->MoveCards(src->CardAt(2));
  EXPECT_TRUE(t.Board->History.empty());
  EXPECT_EQ(h.Afters, 0);
  EXPECT_EQ(t.Board->MoveCount, 0);
}

TEST_F(MoveCardsTest, ClearsTheSelectionAndTheHints) {
  t.Lay(src, "9D* 8C*");
  t.Board->SelectedDeck = src;
  src->TopCard()->SetSelected(true);
  t.Board->HintCount = 7;
  TCard* moved = src->TopCard();
  dst->MoveCards(moved);
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  EXPECT_FALSE(moved->Selected());
  EXPECT_EQ(t.Board->HintCount, 0);
}

TEST_F(MoveCardsTest, RefusedWhileAMoveIsInProgress) {
  t.Lay(src, "9D*");
  // Raising the flag by hand stands in for a move under way. The refused call must also leave Busy
  // down.
  t.Form->MoveInProgress = true;
  dst->MoveCards(src->TopCard());
  EXPECT_EQ(TTable::Describe(src), "9D*");
  EXPECT_FALSE(t.Board->Busy);
}

TEST_F(MoveCardsTest, ACardInNoPileIsSimplyAdded) {
  // A loose card has no source pile that a record could name, so the history stays empty.
  TCard* c = t.Loose("QH");
  dst->MoveCards(c);
  EXPECT_EQ(dst->TopCard(), c);
  EXPECT_TRUE(t.Board->History.empty());
}

TEST(DeckTurnOver, ReversesTurnsAndRecordsOneTurnover) {
  TTable t;
  TDeck* stock = t.Pile(0, 0);
  TDeck* waste = t.Pile(100, 0);
  t.Lay(waste, "AC* 2C* 3C*");
  t.Board->MyPlaySound = true;
  // The waste's top card ends at the bottom of the stock and its bottom card on top, all face
  // down. The sound is heard once for the whole pile, however many cards cross.
  stock->TurnOver(waste, true);
  EXPECT_EQ(TTable::Describe(stock), "3C 2C AC");
  EXPECT_EQ(waste->CardsCount(), 0);
  ASSERT_EQ(t.Board->History.size(), 1u) << "the flips on the way record nothing";
  EXPECT_EQ(t.Board->History[0].Kind, rkTurnOver);
  EXPECT_EQ(t.Board->History[0].SourceID, waste->DeckID());
  EXPECT_EQ(t.Board->History[0].DestID, stock->DeckID());
  EXPECT_EQ(t.Board->History[0].Flip, 1);
  EXPECT_EQ(t.Board->MoveCount, 1);
  ASSERT_EQ(t.Fake.Sound.Played.size(), 1u);
  EXPECT_EQ(t.Fake.Sound.Played[0], TurnSound());
}

TEST(DeckIdentity, PilesAreNumberedInCreationOrderPerTable) {
  TTable t;
  TDeck* a = t.Pile();
  TDeck* b = t.Pile();
  EXPECT_EQ(a->DeckID(), 1);
  EXPECT_EQ(b->DeckID(), 2);
  // A null board is ignored, so the pile keeps the one it has.
  b->SetHostBoard(nullptr);
  EXPECT_EQ(b->HostBoard(), t.Board);
  EXPECT_EQ(t.Form->FindDeck(2), b);
  EXPECT_EQ(t.Form->FindDeck(3), nullptr);
}

TEST(BoardSize, NeededSizeCoversEveryPileAndItsSpread) {
  TTable t;
  EXPECT_EQ(t.Board->NeededWidth(), 0);
  TDeck* a = t.Pile(500, 10, 0, 18);
  t.Lay(a, "AC 2C 3C");
  TDeck* b = t.Pile(600, 300, 12, 0);
  t.Lay(b, "AD 2D");
  // The second pile decides the width: its two cards make one step of 12, giving 698 against 500 +
  // 71 + 15 = 586 for the first.
  EXPECT_EQ(t.Board->NeededWidth(), 600 + 71 + 15 + 12);
  EXPECT_EQ(t.Board->NeededHeight(), 300 + 96 + 30);
  a->SetVShift(200);
  // Three cards make two steps of 200, so the first pile now needs 536 and overtakes the 426 of
  // the second.
  EXPECT_EQ(t.Board->NeededHeight(), 10 + 96 + 400 + 30);
}

}  // namespace
