/*
 * Checks the sandbox table, a two-pack layout of stock, waste, four foundations and seven columns
 * that is dealt from a seed. SetUp deals the same seed for each test, so the cards lie in the same
 * places on every run. The tests reach piles by number through the fixture's helpers, then click
 * them or put a question straight to a foundation's add handler.
 */
#include "games/Sandbox.h"

#include <gtest/gtest.h>

#include "support/Table.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

class Sandbox : public testing::Test {
 protected:
  void SetUp() override { Games::DealSandbox(*T.Form, *T.Board, 12345); }
  TDeck* Pile(int id) const { return T.Form->FindDeck(id); }
  TDeck* Stock() const { return Pile(1); }
  TDeck* Waste() const { return Pile(2); }
  // The index starts at 0 here and in Tableau: foundations are piles 3 to 6 and columns 7 to 13.
  TDeck* Foundation(int i) const { return Pile(3 + i); }
  TDeck* Tableau(int i) const { return Pile(7 + i); }
  TTable T;
};

TEST_F(Sandbox, DealsSevenColumnsWithTheirTopCardUp) {
  ASSERT_EQ(T.Form->Decks().size(), 13u);
  // The columns hold 1 + 2 + ... + 7 = 28 cards, which leaves 76.
  EXPECT_EQ(Stock()->CardsCount(), 104 - 28);
  EXPECT_EQ(Waste()->CardsCount(), 0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Tableau(i)->CardsCount(), i + 1);
    for (TCard* c = Tableau(i)->TopCard(); c; c = c->Below)
      EXPECT_EQ(c->Face(), c == Tableau(i)->TopCard()) << "column " << i;
  }
  EXPECT_FALSE(T.Board->UndoAvailable);
  EXPECT_EQ(T.Board->HistoryPos, -1);
}

TEST_F(Sandbox, SameSeedSameDealAndARedealStartsAfresh) {
  const std::string first = TTable::Describe(Tableau(6));
  Games::DealSandbox(*T.Form, *T.Board, 12345);
  EXPECT_EQ(TTable::Describe(Tableau(6)), first);
  // Dealing again on the same form must replace the old piles and restart their numbering, not add
  // thirteen more.
  EXPECT_EQ(T.Form->Decks().size(), 13u);
  EXPECT_EQ(Stock()->DeckID(), 1);
  Games::DealSandbox(*T.Form, *T.Board, 999);
  EXPECT_NE(TTable::Describe(Tableau(6)), first);
}

TEST_F(Sandbox, StockClickDealsFaceUpAndEmptyStockTakesTheWasteBack) {
  const int total = Stock()->CardsCount();
  Stock()->Click();
  ASSERT_EQ(Waste()->CardsCount(), 1);
  EXPECT_TRUE(Waste()->TopCard()->Face());
  EXPECT_EQ(T.Board->SelectedDeck, nullptr);
  ASSERT_TRUE(T.Board->Undo());  // the deal and its turn are one step
  EXPECT_EQ(Waste()->CardsCount(), 0);
  EXPECT_FALSE(Stock()->TopCard()->Face());

  // The undo put the first card back, so it takes all 76 clicks to empty the stock; one more
  // gathers the waste.
  for (int i = 0; i < total; ++i) Stock()->Click();
  EXPECT_EQ(Stock()->CardsCount(), 0);
  Stock()->Click();
  EXPECT_EQ(Stock()->CardsCount(), total);
  EXPECT_FALSE(Stock()->TopCard()->Face());
}

TEST_F(Sandbox, MovesTurnUpTheExposedCardAndFoundationsTakeOnlyTheirSuitUp) {
  TDeck* from = Tableau(6);
  TCard* moved = from->TopCard();
  // The first click picks up the top card and the second puts it down.
  from->Click();
  Tableau(0)->Click();
  EXPECT_EQ(Tableau(0)->TopCard(), moved);
  EXPECT_TRUE(from->TopCard()->Face());

  // The foundation's question: an Ace on the empty pile, then the same suit one up.
  auto takes = [](TDeck* f, TCard* c) {
    // Starts as false, so a true answer can only have been written by the rule.
    bool action = false;
    f->OnAddWithRule(f, c, action, false);
    return action;
  };
  auto card = [&](int face) {
    for (TCard* c : T.Cards)
      if (c->CardFace() == face) return c;
    // The cast gives both returns the same type, which the lambda's deduced return type requires.
    return static_cast<TCard*>(nullptr);
  };
  TCard* ace = card(MakeCardFace(Hearts, 1));
  TCard* two = card(MakeCardFace(Hearts, 2));
  TCard* twoOfSpades = card(MakeCardFace(Spades, 2));
  T.Board->Recording = false;
  // The cards may lie face down where they were dealt, and the rule would then refuse them
  // whatever their rank.
  for (TCard* c : {ace, two, twoOfSpades}) c->SetFace(true);
  EXPECT_FALSE(takes(Foundation(0), two));
  EXPECT_TRUE(takes(Foundation(0), ace));
  ace->SetFace(false);
  EXPECT_FALSE(takes(Foundation(0), ace));  // a face-down card never goes up
  ace->SetFace(true);
  // The Ace leaves the pile that holds it before joining the foundation, where it decides the next
  // two answers.
  ace->HostDeck->RemoveCard(ace);
  Foundation(0)->AddCard(ace);
  EXPECT_TRUE(takes(Foundation(0), two));
  EXPECT_FALSE(takes(Foundation(0), twoOfSpades));
}

}  // namespace
