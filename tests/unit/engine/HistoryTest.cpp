/*
 * Checks that undo and redo bring back piles, faces, places and the pass counter exactly.
 * HistoryPos is the index of the last record done, -1 when none is, and the records above it can
 * be redone. One step may span several records: a group from its begin to its end, or consecutive
 * records of the same card. Tests make changes through the piles, step back and forth, and compare
 * the Layout text with the one expected.
 */
#include <gtest/gtest.h>

#include "support/Handlers.h"
#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

struct HistoryTest : ::testing::Test {
  TTable t;
  Fakes::THandlers h;
  TDeck* a = t.Pile(0, 0, 0, 18);
  TDeck* b = t.Pile(200, 0, 0, 18);
  TDeck* c = t.Pile(400, 0, 0, 18);
  std::string Layout() const {
    return TTable::Describe(a) + " | " + TTable::Describe(b) + " | " + TTable::Describe(c);
  }
  // The turn-up-the-exposed-card handler most games install.
  void TurnExposedOnArrival(TDeck* pile) {
    // The handler sits on the receiving pile but turns up the top card of the source. The source
    // may be empty after the move, hence the null check.
    pile->OnAfterMove = h.AfterEvent();
    h.After = [](TDeck* source, TDeck*, TCard*) {
      if (TCard* top = source->TopCard(); top && !top->Face()) top->SetFace(true);
    };
  }
};

TEST_F(HistoryTest, ASingleMoveUndoesAndRedoes) {
  t.Lay(a, "KS 9D*");
  t.Lay(b, "TS*");
  b->MoveCards(a->TopCard());
  EXPECT_EQ(t.Board->History.size(), 1u);
  EXPECT_EQ(t.Board->MoveCount, 1);
  EXPECT_TRUE(t.Board->UndoAvailable);

  // The handler goes on a because undo moves the 9D back there, so a raised event would be
  // counted.
  a->OnAfterMove = h.AfterEvent();  // undo must not raise it
  t.Board->OnAfterUndo = h.BoardEvent();
  t.Board->Undo();
  EXPECT_EQ(Layout(), "KS 9D* | TS* | ");
  EXPECT_EQ(t.Board->HistoryPos, -1);
  EXPECT_TRUE(t.Board->RedoAvailable);
  EXPECT_FALSE(t.Board->UndoAvailable);
  EXPECT_EQ(h.Afters, 0);
  EXPECT_EQ(h.BoardEvents, 1);
  EXPECT_EQ(t.Board->History.size(), 1u) << "undo writes nothing";

  t.Board->Redo();
  EXPECT_EQ(Layout(), "KS | TS* 9D* | ");
  EXPECT_EQ(t.Board->HistoryPos, 0);
  EXPECT_FALSE(t.Board->RedoAvailable);
  EXPECT_TRUE(t.Board->UndoAvailable);
  EXPECT_TRUE(t.Board->Recording);
  EXPECT_TRUE(t.Board->Animate);
}

TEST_F(HistoryTest, AGroupWithItsTurnUpIsOneStep) {
  t.Lay(a, "KS 9D*");
  TurnExposedOnArrival(b);
  b->MoveCards(a->TopCard());
  // The four records are the begin, the move of the 9D, the flip of the KS and the end, so a full
  // redo stops at index 3.
  ASSERT_EQ(t.Board->History.size(), 4u);
  EXPECT_EQ(t.Board->History[0].Kind, rkGroupBegin);
  EXPECT_TRUE(t.Board->History[1].IsMove());
  EXPECT_TRUE(t.Board->History[2].IsFlip());
  EXPECT_EQ(t.Board->History[3].Kind, rkGroupEnd);
  EXPECT_EQ(t.Board->MoveCount, 1);
  EXPECT_EQ(Layout(), "KS* | 9D* | ");

  t.Board->Undo();
  EXPECT_EQ(Layout(), "KS 9D* |  | ");
  EXPECT_EQ(t.Board->HistoryPos, -1);
  t.Board->Redo();
  EXPECT_EQ(Layout(), "KS* | 9D* | ");
  EXPECT_EQ(t.Board->HistoryPos, 3);
}

TEST_F(HistoryTest, RecordsOnTheSameCardOutsideGroupsAreOneStep) {
  t.Lay(a, "7C*");
  b->MoveCards(a->TopCard());
  // The flip stands between two moves of the same 7C, and none of the three records is in a group,
  // so a single undo takes all of them back.
  b->TopCard()->SetFace(false);
  c->MoveCards(b->TopCard());
  EXPECT_EQ(t.Board->History.size(), 3u);
  t.Board->Undo();
  EXPECT_EQ(Layout(), "7C* |  | ");
  EXPECT_EQ(t.Board->HistoryPos, -1);
  t.Board->Redo();
  EXPECT_EQ(Layout(), " |  | 7C");
}

TEST_F(HistoryTest, DifferentCardsAreSeparateSteps) {
  t.Lay(a, "7C* 8H*");
  b->MoveCards(a->TopCard());
  b->MoveCards(a->TopCard());
  t.Board->Undo();
  EXPECT_EQ(Layout(), "7C* | 8H* | ");
  EXPECT_EQ(t.Board->HistoryPos, 0);
}

TEST_F(HistoryTest, ANewMoveAfterUndoDiscardsTheUndoneSteps) {
  t.Lay(a, "7C* 8H* 9S*");
  for (int i = 0; i < 3; ++i) b->MoveCards(a->TopCard());
  t.Board->Undo();
  t.Board->Undo();
  // Two undos leave only the move of the 9S. The new move of the 8H cuts the two undone records
  // away and becomes record 1, so nothing is left to redo.
  c->MoveCards(a->TopCard());
  EXPECT_EQ(t.Board->History.size(), 2u);
  EXPECT_EQ(t.Board->HistoryPos, 1);
  const std::string before = Layout();
  t.Board->Redo();
  EXPECT_EQ(Layout(), before);
  EXPECT_EQ(t.Board->HistoryPos, 1);
}

TEST_F(HistoryTest, TurnoverUndoAndRedoKeepThePassCounterAndTheStockLook) {
  TDeck* stock = a;
  TDeck* waste = b;
  t.Lay(waste, "AC* 2C* 3C*");
  t.Board->Rotation_Number = 2;
  t.Board->SetRotation_Counter(1);
  stock->TurnOver(waste, true);
  // The turnover does not count the pass itself: the counter and the look of the empty stock are
  // set here as a game would set them.
  t.Board->SetRotation_Counter(2);
  stock->SetShowEmpty(seRedCross);

  // Listening starts only now, so the event counted below comes from the undo and not from the
  // setup.
  t.Board->OnRotationChange = h.BoardEvent();
  t.Board->Undo();
  EXPECT_EQ(t.Board->Rotation_Counter(), 1);
  EXPECT_EQ(stock->ShowEmpty(), seGreenRing);
  EXPECT_EQ(TTable::Describe(waste), "AC* 2C* 3C*");
  EXPECT_EQ(stock->CardsCount(), 0);
  EXPECT_EQ(h.BoardEvents, 1);

  t.Board->Redo();
  // Redo counts the pass again from 1 to 2, which reaches Rotation_Number, so the stock shows the
  // red cross.
  EXPECT_EQ(t.Board->Rotation_Counter(), 2);
  EXPECT_EQ(stock->ShowEmpty(), seRedCross);
  EXPECT_EQ(TTable::Describe(stock), "3C 2C AC");
}

// A pass through the stock taken with other changes in one group (a game that turns a
// card up as it redeals) is undone and redone whole, its pass counted once each way.
TEST_F(HistoryTest, ATurnoverInsideAGroupIsUndoneAndRedoneWithIt) {
  TDeck* stock = a;
  TDeck* waste = b;
  t.Lay(waste, "AC* 2C*");
  t.Lay(c, "KH");
  t.Board->Rotation_Number = 3;
  t.Board->SetRotation_Counter(1);
  t.Board->BeginGroup();
  stock->TurnOver(waste, true);
  // The counter is changed by hand inside the group with no rotation record, so the turnover
  // record alone has to bring the pass back.
  t.Board->SetRotation_Counter(2);
  c->TopCard()->SetFace(true);
  t.Board->EndGroup();
  const std::string after = Layout();

  t.Board->Undo();
  EXPECT_EQ(Layout(), " | AC* 2C* | KH");
  EXPECT_EQ(t.Board->Rotation_Counter(), 1);
  EXPECT_EQ(t.Board->HistoryPos, -1);
  t.Board->Redo();
  EXPECT_EQ(Layout(), after);
  EXPECT_EQ(t.Board->Rotation_Counter(), 2);
  EXPECT_EQ(t.Board->HistoryPos, static_cast<int>(t.Board->History.size()) - 1);
}

TEST_F(HistoryTest, UncountedPassesLeaveCounterAndLookOnRedo) {
  t.Lay(b, "AC*");
  // A counter of -1 means passes are not counted, and it has to survive both directions without
  // being stepped to -2 or 0.
  t.Board->SetRotation_Counter(-1);
  t.Board->Rotation_Number = -1;
  a->TurnOver(b, true);
  t.Board->Undo();
  EXPECT_EQ(t.Board->Rotation_Counter(), -1);
  t.Board->Redo();
  EXPECT_EQ(t.Board->Rotation_Counter(), -1);
  EXPECT_EQ(a->ShowEmpty(), seGreenRing) << "undo showed the ring; redo does not count";
}

TEST_F(HistoryTest, RotationStepsInsideAGroupAreUndoneWithIt) {
  t.Lay(a, "AC 2C");
  t.Board->BeginGroup();
  c->MoveCards(a->TopCard());
  c->TopCard()->SetFace(true);
  // The counter is raised first and the step recorded afterwards. Both lie between the begin and
  // the end, so the move, the flip and the pass go back in one undo.
  t.Board->SetRotation_Counter(t.Board->Rotation_Counter() + 1);
  t.Board->RecordRotation();
  t.Board->EndGroup();
  EXPECT_EQ(t.Board->MoveCount, 1);
  t.Board->Undo();
  EXPECT_EQ(Layout(), "AC 2C |  | ");
  EXPECT_EQ(t.Board->Rotation_Counter(), 0);
  t.Board->Redo();
  EXPECT_EQ(Layout(), "AC |  | 2C*");
  EXPECT_EQ(t.Board->Rotation_Counter(), 1);
}

TEST_F(HistoryTest, EmptyGroupsAreStepsOfTheirOwn) {
  t.Lay(a, "7C* 8H*");
  b->MoveCards(a->TopCard());
  t.Board->BeginGroup();
  t.Board->EndGroup();
  // The records are the move at 0, the begin at 1 and the end at 2. The first undo goes from 2 to
  // 0 and takes only the empty group, the second reaches -1.
  t.Board->Undo();
  EXPECT_EQ(Layout(), "7C* | 8H* | ") << "the move before the empty group stays";
  EXPECT_EQ(t.Board->HistoryPos, 0);
  t.Board->Undo();
  t.Board->Redo();
  EXPECT_EQ(t.Board->HistoryPos, 0);
  t.Board->Redo();
  EXPECT_EQ(t.Board->HistoryPos, 2);
  EXPECT_EQ(Layout(), "7C* | 8H* | ");
}

TEST_F(HistoryTest, EmptyHistoryOnlyRaisesTheEvents) {
  t.Board->OnAfterUndo = h.BoardEvent();
  t.Board->OnAfterRedo = h.BoardEvent();
  // With nothing to undo or redo the position stays at -1, but each call still raises its event,
  // so a listener must not assume that something changed.
  t.Board->Undo();
  t.Board->Redo();
  EXPECT_EQ(h.BoardEvents, 2);
  EXPECT_EQ(t.Board->HistoryPos, -1);
}

TEST_F(HistoryTest, RecordsMadeWithoutAnimationReplayWithout) {
  t.Lay(a, "7C* 8H*");
  t.Board->Animate = false;
  b->MoveCards(a->TopCard());
  t.Board->Animate = true;
  b->MoveCards(a->TopCard());
  // The frames of the second move are dropped so that only the replay is counted. Its undo draws
  // six, and the undo of the first, made with animation off, adds none.
  t.Fake.View.Frames.clear();
  t.Board->Undo();
  EXPECT_EQ(t.Fake.View.Frames.size(), 6u);
  t.Board->Undo();
  EXPECT_EQ(t.Fake.View.Frames.size(), 6u);
  EXPECT_TRUE(t.Board->Animate);
}

TEST_F(HistoryTest, MovedPilesGoBackToTheirRecordedPlace) {
  t.Lay(a, "7C*");
  b->MoveCards(a->TopCard());
  // The pile is moved after the record was made, and undo puts both the card and the pile back at
  // (0, 0).
  a->SetPos(50, 60);
  t.Board->Undo();
  EXPECT_EQ(a->Left(), 0);
  EXPECT_EQ(a->Top(), 0);
  EXPECT_EQ(TTable::Describe(a), "7C*");
}

TEST_F(HistoryTest, RecordsNamingUnknownPilesOrCardsStopQuietly) {
  t.Lay(a, "7C* 8H*");
  b->MoveCards(a->TopCard());
  b->MoveCards(a->TopCard());
  TMoveRecord bad = t.Board->History[1];
  bad.SourceID = 99;
  t.Board->History[1] = bad;

  // The failed step must also switch recording and animation back on, or the moves that follow
  // would go unrecorded.
  EXPECT_FALSE(t.Board->Undo());
  EXPECT_EQ(t.Board->HistoryPos, 1) << "the step that cannot be undone stays done";
  EXPECT_TRUE(t.Board->Recording);
  EXPECT_TRUE(t.Board->Animate);

  // Replaying from the start stops before the bad record with no progress past it.
  t.Board->History[1].SourceID = static_cast<std::uint8_t>(a->DeckID());
  t.Board->Undo();
  t.Board->Undo();
  // The first redo replays the good record 0. The second meets the unknown card, returns false and
  // leaves the position at 0.
  t.Board->History[1].CardID = 200;
  EXPECT_TRUE(t.Board->Redo());
  EXPECT_FALSE(t.Board->Redo());
  EXPECT_EQ(t.Board->HistoryPos, 0);
  EXPECT_EQ(Layout(), "7C* | 8H* | ");
}

TEST_F(HistoryTest, AnUnfinishedGroupOrAStrayEndNeverStopsUndoOrRedo) {
  t.Lay(a, "7C* 8H*");
  b->MoveCards(a->TopCard());
  t.Board->BeginGroup();  // never ended, as a file may hold it
  // Lowering the flag by hand leaves a begin with no end. Undo takes that lone begin as a step and
  // reaches the move below it.
  t.Board->GroupOpen = false;
  t.Board->Undo();
  EXPECT_EQ(t.Board->HistoryPos, 0);
  t.Board->Undo();
  EXPECT_EQ(t.Board->HistoryPos, -1);
  EXPECT_EQ(Layout(), "7C* 8H* |  | ");

  TMoveRecord end;
  end.Kind = rkGroupEnd;
  t.Board->History = {t.Board->History[0], end, t.Board->History[0]};
  // The third record is a copy of the first from a to b, but names the 7C. The redos therefore
  // move the 8H, pass the stray end and move the 7C.
  t.Board->History[2].CardID = static_cast<std::uint8_t>(a->CardAt(2)->CardID);
  t.Board->Redo();
  t.Board->Redo();
  EXPECT_EQ(t.Board->HistoryPos, 1) << "the stray end is passed over";
  t.Board->Redo();
  EXPECT_EQ(t.Board->HistoryPos, 2);
  EXPECT_EQ(Layout(), " | 8H* 7C* | ");
}

TEST_F(HistoryTest, GroupsDoNotNestAndClearingKeepsTheCounters) {
  t.Board->BeginGroup();
  // The second begin is ignored, as is the second end further down, so one pair of records and one
  // counted move remain.
  t.Board->BeginGroup();
  EXPECT_EQ(t.Board->History.size(), 1u);
  EXPECT_EQ(t.Board->MoveCount, 1);
  t.Board->EndGroup();
  t.Board->EndGroup();
  EXPECT_EQ(t.Board->History.size(), 2u);
  EXPECT_FALSE(t.Board->GroupOpen);
  t.Board->ClearHistory();
  EXPECT_TRUE(t.Board->History.empty());
  EXPECT_EQ(t.Board->HistoryPos, -1);
  EXPECT_EQ(t.Board->MoveCount, 1);
  // The room for records stays reserved after clearing.
  EXPECT_GE(t.Board->History.capacity(), 400u);
}

TEST_F(HistoryTest, LongGameUndoesToTheDealAndRedoesToTheEnd) {
  t.Lay(a, "AC AD AH AS 2C* 2D* 2H* 2S*");
  TurnExposedOnArrival(b);
  TurnExposedOnArrival(c);
  const std::string dealt = Layout();
  // The cards go to b and c in turn: 2S, 2H, 2D and 2C. Only the last of them uncovers a face-down
  // card, the AS, and so adds a flip to its group.
  for (int i = 0; i < 4; ++i) (i % 2 ? c : b)->MoveCards(a->TopCard());
  // The 2H is second from the top of c, so the 2H and 2C travel together and leave c empty for the
  // turnover.
  b->MoveCards(c->CardAt(2));
  c->TurnOver(b, true);
  const std::string end = Layout();
  while (t.Board->HistoryPos >= 0) t.Board->Undo();
  EXPECT_EQ(Layout(), dealt);
  while (t.Board->HistoryPos < static_cast<int>(t.Board->History.size()) - 1) t.Board->Redo();
  EXPECT_EQ(Layout(), end);
}

}  // namespace

// Undo takes a card's consecutive moves as one step; a search that returns to positions of
// its own needs each record put back on its own, turnovers and groups included.
TEST_F(HistoryTest, UndoToStopsAtTheGivenRecordWhereUndoWouldTakeTheWholeStep) {
  t.Lay(a, "KS 9D*");
  b->MoveCards(a->TopCard());
  const std::string afterFirst = Layout();
  c->MoveCards(b->TopCard());  // the same card again: one undo step with the first move
  t.Board->BeginGroup();
  b->MoveCards(a->TopCard());
  t.Board->EndGroup();
  a->TurnOver(c, true);
  // Records 0 and 1 move the 9D, 2 to 4 are the group around the KS, and 5 is the turnover from c
  // to a.
  ASSERT_EQ(t.Board->HistoryPos, 5);
  ASSERT_EQ(Layout(), "9D | KS | ");
  t.Board->OnAfterUndo = h.BoardEvent();

  // Going back to record 0 crosses the turnover and the group and splits the two moves of the 9D,
  // which Undo would take together. However many records are passed, the event is raised once.
  EXPECT_TRUE(t.Board->UndoTo(0));
  EXPECT_EQ(t.Board->HistoryPos, 0);
  EXPECT_EQ(Layout(), afterFirst);
  EXPECT_EQ(h.BoardEvents, 1);
  EXPECT_TRUE(t.Board->UndoAvailable);
  EXPECT_TRUE(t.Board->RedoAvailable);

  // A target of -1 goes back before the first record, to the table as it was laid.
  EXPECT_TRUE(t.Board->UndoTo(-1));
  EXPECT_EQ(Layout(), "KS 9D* |  | ");
  EXPECT_FALSE(t.Board->UndoAvailable);
}
