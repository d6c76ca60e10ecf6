// Records a saved game can carry that no play writes: a move or a turn-over whose pile is
// its own destination. Replaying them must leave the pile as it is and return, not cycle
// the pile's cards for ever.
#include <gtest/gtest.h>

#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

struct CorruptHistoryTest : ::testing::Test {
  TTable t;
  TDeck* a = t.Pile(0, 0, 0, 18);
  TDeck* b = t.Pile(200, 0, 0, 18);
  std::string Layout() const { return TTable::Describe(a) + " | " + TTable::Describe(b); }

  TMoveRecord Move(TDeck* from, TDeck* to, TCard* card) const {
    TMoveRecord r;
    r.Kind = rkAction;
    r.SourceID = static_cast<std::uint8_t>(from->DeckID());
    r.DestID = static_cast<std::uint8_t>(to->DeckID());
    r.CardID = static_cast<std::uint8_t>(card->CardID);
    return r;
  }
  TMoveRecord TurnOver(TDeck* from, TDeck* to) const {
    TMoveRecord r;
    r.Kind = rkTurnOver;
    r.SourceID = static_cast<std::uint8_t>(from->DeckID());
    r.DestID = static_cast<std::uint8_t>(to->DeckID());
    return r;
  }
};

TEST_F(CorruptHistoryTest, APileIsNeverItsOwnDestination) {
  t.Lay(a, "KS QH* JC* TD*");
  const std::string before = Layout();
  a->MoveCards(a->CardAt(3));
  a->TurnOver(a, true);
  EXPECT_EQ(Layout(), before);
  EXPECT_TRUE(t.Board->History.empty()) << "nothing happened, so nothing is recorded";
  EXPECT_FALSE(t.Form->MoveInProgress);
  EXPECT_FALSE(t.Board->Busy);
}

TEST_F(CorruptHistoryTest, RedoAndUndoOfSelfMovesEnd) {
  t.Lay(a, "KS QH* JC* TD*");
  t.Lay(b, "9S*");
  const std::string before = Layout();
  t.Board->History = {Move(a, a, a->CardAt(3)), TurnOver(a, a)};
  t.Board->HistoryPos = -1;
  t.Board->Redo();
  t.Board->Redo();
  EXPECT_EQ(t.Board->HistoryPos, 1);
  EXPECT_EQ(Layout(), before);
  t.Board->Undo();
  t.Board->Undo();
  EXPECT_EQ(t.Board->HistoryPos, -1);
  EXPECT_EQ(Layout(), before);
}

}  // namespace
