/*
 * Checks the table's starting values, when its events are raised, how cards and piles are looked
 * up by ID, and how the mouse finds its target. Each test builds its own table, so changes to IDs,
 * clock or stacking order do not carry over.
 */
#include <gtest/gtest.h>

#include "support/Handlers.h"
#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

TEST(Table, NewTableDefaults) {
  TTable t;
  const TBoard& b = *t.Board;
  EXPECT_EQ(b.Score(), -1000);
  EXPECT_EQ(b.HistoryPos, -1);
  EXPECT_TRUE(b.WarnEnabled);
  EXPECT_TRUE(b.Recording);
  EXPECT_TRUE(b.Animate);
  EXPECT_FALSE(b.MyPlaySound);
  EXPECT_FALSE(b.ShowEmptyPiles);
  EXPECT_EQ(b.ScorePerCard, 5);
  EXPECT_EQ(b.GameStarted(), 0);
  EXPECT_EQ(b.Rotation_Counter(), 0);
  EXPECT_EQ(b.IDCounter, 0);
  EXPECT_FALSE(t.Board->RuleTimer().Enabled());
  EXPECT_FALSE(t.Board->RuleTimer().HasHandler());
  EXPECT_EQ(t.Board->RuleTimer().Interval(), 80);
  EXPECT_GE(b.History.capacity(), 400u);
  EXPECT_EQ(b.Hints.size(), 500u);
}

TEST(Table, ScoreAndRotationRaiseOnEveryAssignment) {
  TTable t;
  Fakes::THandlers h;
  t.Board->OnScoreChange = h.BoardEvent();
  t.Board->OnRotationChange = h.BoardEvent();
  // These values equal the defaults, yet all three assignments count, so the setters must not skip
  // an unchanged value.
  t.Board->SetScore(-1000);
  t.Board->SetScore(-1000);
  t.Board->SetRotation_Counter(0);
  EXPECT_EQ(h.BoardEvents, 3);
}

TEST(Table, GameStartedStampsTheClockOnlyOnChanges) {
  TTable t;
  Fakes::THandlers h;
  t.Board->OnGameStarted = h.BoardEvent();
  t.Fake.Clock.Time = 100.25;
  t.Board->SetGameStarted(1);
  EXPECT_EQ(t.Board->StartTime, 100.25);
  EXPECT_EQ(h.BoardEvents, 1);
  t.Fake.Clock.Time = 100.5;
  // The clock has moved on, but a second 1 is no change and must not overwrite the start time.
  t.Board->SetGameStarted(1);
  EXPECT_EQ(t.Board->StartTime, 100.25);
  EXPECT_EQ(h.BoardEvents, 1);
  // Ending the game stamps the end time and raises no event.
  t.Board->SetGameStarted(0);
  EXPECT_EQ(t.Board->EndTime, 100.5);
  EXPECT_EQ(h.BoardEvents, 1);
}

TEST(Table, FindsCardsAndPilesInCreationOrder) {
  TTable t;
  EXPECT_EQ(t.Form->FindCard(1), t.Cards[0]);
  EXPECT_EQ(t.Form->FindCard(104), t.Cards[103]);
  t.Cards[50]->CardID = 7;  // a duplicate: the first in creation order wins
  // IDs start at 1, so Cards[6] already has ID 7 and comes before Cards[50].
  EXPECT_EQ(t.Form->FindCard(7), t.Cards[6]);
  EXPECT_EQ(t.Form->FindCard(0), nullptr);
  TDeck* d = t.Pile();
  t.Form->Free(d);
  EXPECT_EQ(t.Form->FindDeck(1), nullptr);
  // Makes the new pile reuse ID 1, so the lookup must find it and not the freed one.
  t.Board->IDCounter = 0;
  TDeck* again = t.Pile();
  EXPECT_EQ(again->DeckID(), 1);
  EXPECT_EQ(t.Form->FindDeck(1), again);
}

TEST(Table, PointerGoesToTheTopmostVisibleControlAndClickPrecedesRelease) {
  TTable t;
  TDeck* a = t.Pile(0, 0, 0, 18);
  t.Lay(a, "5H* 6C*");
  // The upper card starts 18 lower, so both cards cover y = 30 while y = 5 hits just the lower
  // one. CardAt counts from the top, which makes that one CardAt(2).
  EXPECT_EQ(t.Form->ControlAt(5, 30), a->TopCard());
  EXPECT_EQ(t.Form->ControlAt(5, 5), a->CardAt(2));
  EXPECT_EQ(t.Form->ControlAt(3000, 3000), t.Board);
  a->CardAt(2)->BringToFront();
  EXPECT_EQ(t.Form->ControlAt(5, 30), a->CardAt(2));

  // Release outside the pressed control: no click.
  t.Form->MouseDown(TMouseButton::Left, {}, 5, 5);
  t.Form->MouseUp(TMouseButton::Left, {}, 500, 500);
  EXPECT_EQ(t.Board->SelectedDeck, nullptr);
  t.Form->MouseDown(TMouseButton::Left, {}, 5, 5);
  // One pixel of movement still ends on the pressed card, so it is a click.
  t.Form->MouseUp(TMouseButton::Left, {}, 6, 6);
  EXPECT_EQ(t.Board->SelectedDeck, a);
  // A double click's release is no click: the card stays picked up.
  t.Form->DoubleClick(TMouseButton::Left, {}, 5, 5);
  t.Form->MouseUp(TMouseButton::Left, {}, 5, 5);
  EXPECT_EQ(t.Board->SelectedDeck, a);
}
