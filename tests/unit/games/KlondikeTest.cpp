/*
 * Takes game 108 through its deal, tableau rules, three-card draws, limited passes, automatic
 * moves, hints, stuck check and win. SetUp deals number 4711 before each test; tests of a
 * particular position then call EmptyAll and lay their own cards as text, where a star marks a
 * card as face up. Moves are made as a player makes them, one click to pick up and a second on the
 * target, while the timer's work happens only when Tick is called.
 */
#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

struct Klondike : ::testing::Test, GameTests::TGameTable {
  Games::TGameRules& G = Rules;
  void SetUp() override { Deal(108, 4711); }
};

TEST_F(Klondike, DealLaysTheRowsAndTheStock) {
  for (int i = 1; i <= 7; ++i) {
    ASSERT_NE(G.Tableau[i], nullptr);
    EXPECT_EQ(G.Tableau[i]->CardsCount(), i);
    EXPECT_TRUE(G.Tableau[i]->TopCard()->Face());
    EXPECT_EQ(G.Tableau[i]->Left(), 10 + 90 * (i - 1));
    for (TCard* c = G.Tableau[i]->TopCard()->Below; c; c = c->Below) EXPECT_FALSE(c->Face());
  }
  // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24 of the 52.
  EXPECT_EQ(G.Stock->CardsCount(), 24);
  EXPECT_EQ(G.Waste->CardsCount(), 0);
  EXPECT_EQ(G.Board1->Score(), -42);
  EXPECT_EQ(G.Board1->Rotation_Counter(), 1);
  EXPECT_EQ(G.Board1->Rotation_Number, 3);
  EXPECT_TRUE(G.Board1->History.empty());
  EXPECT_EQ(G.Foundation.Count(), 4);
  // Piles are numbered in creation order: waste, fan, stock, foundations, tableau.
  EXPECT_EQ(G.Waste->DeckID(), 1);
  EXPECT_EQ(G.Stock->DeckID(), 3);
  // Stock 3 is followed by four foundations, 4 to 7, and seven columns, 8 to 14.
  EXPECT_EQ(G.Tableau[7]->DeckID(), 14);
}

TEST_F(Klondike, SameNumberSameDealOtherNumberOtherDeal) {
  std::string first;
  // The bar keeps the column borders in the text, so equal cards split differently between columns
  // would not compare as equal.
  for (int i = 1; i <= 7; ++i) first += TTable::Describe(G.Tableau[i]) + "|";
  Deal(108, 4711);
  std::string again;
  for (int i = 1; i <= 7; ++i) again += TTable::Describe(G.Tableau[i]) + "|";
  EXPECT_EQ(first, again);
  Deal(108, 4712);
  std::string other;
  for (int i = 1; i <= 7; ++i) other += TTable::Describe(G.Tableau[i]) + "|";
  EXPECT_NE(first, other);
}

TEST_F(Klondike, ColumnRunMovesOnlyThePartThatFits) {
  EmptyAll();
  // The run is 9S 8H 7C, but 9C can take only the part from 8H down. The 9S stays behind.
  Set(G.Tableau[1], "KD 9S* 8H* 7C*");
  Set(G.Tableau[2], "9C*");
  G.Tableau[1]->Click();
  G.Tableau[2]->Click();
  EXPECT_EQ(TTable::Describe(G.Tableau[2]), "9C* 8H* 7C*");
  EXPECT_EQ(TTable::Describe(G.Tableau[1]), "KD 9S*");
}

TEST_F(Klondike, EmptyColumnTakesOnlyARunStartingWithAKing) {
  EmptyAll();
  Set(G.Tableau[1], "2C 9S* 8H*");
  Set(G.Tableau[2], "5D KS* QH* JC*");
  G.Tableau[1]->Click();
  G.Tableau[3]->Click();
  EXPECT_EQ(G.Tableau[3]->CardsCount(), 0);
  G.Board1->WarnEnabled = false;
  // Makes the next click pick up column 2, whatever the refused move left selected.
  G.Board1->ClearSelection();
  G.Tableau[2]->Click();
  G.Tableau[3]->Click();
  EXPECT_EQ(TTable::Describe(G.Tableau[3]), "KS* QH* JC*");
  EXPECT_TRUE(G.Tableau[2]->TopCard()->Face()) << "the exposed card is turned up";
}

TEST_F(Klondike, TableauRuleAnswers) {
  const struct {
    const char* Target;
    const char* Source;
    bool Accepts;
  } cases[] = {
      {"9C*", "8H*", true},   {"9C*", "8C*", false}, {"9C*", "7H*", false},
      {"AH*", "KS*", true},   // a King may go on an Ace
      {"", "KS*", true},      {"", "QS*", false},
      {"9C-", "8H*", false},  // face-down target
  };
  for (const auto& c : cases) {
    EmptyAll();
    std::string target = c.Target;
    // The minus sign only marks the case for the reader. Without it the text is "9C", which has no
    // star and so lies face down.
    if (!target.empty() && target.back() == '-') target.pop_back();
    Set(G.Tableau[1], target);
    Set(G.Waste, c.Source);
    TCard* card = G.Waste->TopCard();
    bool action = true;
    G.AltDownTableauAdd(G.Tableau[1], card, action, false);
    EXPECT_EQ(action, c.Accepts) << c.Source << " on " << c.Target;
  }
}

TEST_F(Klondike, DrawThreeIsOneUndoStep) {
  const std::string stock = TTable::Describe(G.Stock);
  G.Stock->Click();
  EXPECT_EQ(G.DrawFan->CardsCount(), 3);
  EXPECT_EQ(G.Stock->CardsCount(), 21);
  EXPECT_TRUE(G.DrawFan->TopCard()->Face());
  // Three cards leave the stock, yet the move count rises by one, which is why two undos are
  // enough to bring back both draws.
  EXPECT_EQ(G.Board1->MoveCount, 1);
  G.Stock->Click();
  EXPECT_EQ(G.Waste->CardsCount(), 3) << "the previous fan goes to the waste";
  EXPECT_EQ(G.DrawFan->Left(), G.Waste->TopCard()->Left());
  G.Board1->Undo();
  G.Board1->Undo();
  EXPECT_EQ(TTable::Describe(G.Stock), stock);
  EXPECT_EQ(G.DrawFan->CardsCount() + G.Waste->CardsCount(), 0);
}

TEST_F(Klondike, ThreePassesThenTheRedCross) {
  // The counter starts at 1 and the limit is 3, so the empty stock can be turned after the first
  // and second pass. The click after the third changes nothing.
  for (int pass = 1; pass <= 3; ++pass) {
    while (G.Stock->CardsCount()) G.Stock->Click();
    EXPECT_EQ(G.Waste->CardsCount() + G.DrawFan->CardsCount(), 24);
    EXPECT_EQ(G.Stock->ShowEmpty(), pass == 3 ? seRedCross : seGreenRing) << pass;
    G.Stock->Click();  // the empty stock turns the waste over
  }
  EXPECT_EQ(G.Stock->CardsCount(), 0) << "no fourth pass";
  EXPECT_EQ(G.Board1->Rotation_Counter(), 3);
  // Undoing back over the last turnover gives the pass back and the ring with it.
  while (G.Board1->Rotation_Counter() == 3 && G.Board1->HistoryPos >= 0) G.Board1->Undo();
  EXPECT_EQ(G.Board1->Rotation_Counter(), 2);
  EXPECT_EQ(G.Stock->CardsCount(), 0);
  EXPECT_EQ(G.Stock->ShowEmpty(), seGreenRing);
}

TEST_F(Klondike, AnAceOnTheTableFliesHomeWithinOneTickEvenWithoutAutoplay) {
  EmptyAll();
  Set(G.Tableau[1], "5D AH*");
  Set(G.Tableau[2], "2H*");
  Set(G.Stock, "3C");
  G.AutoplayOff = 1;
  G.Board1->SetScore(-42);
  Tick();
  EXPECT_EQ(TTable::Describe(G.Foundation[1]), "AH*");
  // Sending the Ace home is worth five points: -42 becomes -37.
  EXPECT_EQ(G.Board1->Score(), -37);
  EXPECT_TRUE(G.Tableau[1]->TopCard()->Face());
  Tick();
  EXPECT_EQ(G.Tableau[2]->CardsCount(), 1) << "no autoplay for the 2";
  G.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(TTable::Describe(G.Foundation[1]), "AH* 2H*");
}

TEST_F(Klondike, DoubleClickSendsUpButNeverAnAceToAnEmptyFoundation) {
  EmptyAll();
  Set(G.Waste, "AS*");
  // The click comes first because a real double click is preceded by one. The lone Ace stays where
  // it is, since placing Aces on empty foundations is left to the timer.
  G.Waste->Click();
  G.Waste->DblClick();
  EXPECT_EQ(G.Waste->CardsCount(), 1);
  Set(G.Foundation[2], "AS*");
  Set(G.Waste, "2S*");
  G.Board1->ClearSelection();
  G.Waste->Click();
  G.Waste->DblClick();
  EXPECT_EQ(TTable::Describe(G.Foundation[2]), "AS* 2S*");
}

TEST_F(Klondike, FullFoundationsWinWithinATick) {
  EmptyAll();
  const char* suits = "CDHS";
  for (int f = 1; f <= 4; ++f) {
    std::string run;
    for (const char r : std::string("A23456789TJQK")) run += std::string{r, suits[f - 1], '*', ' '};
    Set(G.Foundation[f], run);
  }
  // Takes the King off the full spade run, so three suits are complete and the fourth is one card
  // short.
  G.Foundation[4]->RemoveCard(G.Foundation[4]->TopCard());
  Tick();
  EXPECT_FALSE(G.Won);
  Set(G.Tableau[1], "KS*");
  Tick();  // the King goes home
  Tick();
  EXPECT_TRUE(G.Won);
  EXPECT_FALSE(G.Board1->RuleTimer().Enabled());
}

TEST_F(Klondike, StuckWhenNothingMovesAndTheStockIsSpent) {
  EmptyAll();
  Set(G.Tableau[1], "9C*");
  Set(G.Tableau[2], "9D*");
  G.Stock->SetShowEmpty(seRedCross);
  EXPECT_TRUE(G.StuckCheck());
  G.Stock->SetShowEmpty(seGreenRing);
  EXPECT_FALSE(G.StuckCheck()) << "an empty stock that can be turned is a move";
  G.Stock->SetShowEmpty(seRedCross);
  // The 8S fits the red Nine, and a single possible move is enough to end the stuck state.
  Set(G.Tableau[3], "8S*");
  EXPECT_FALSE(G.StuckCheck());
  G.ShowStuckMessage = false;
  // Restores the position that was stuck before. With the message switched off, the answer is
  // still false.
  Set(G.Tableau[3], "");
  EXPECT_FALSE(G.StuckCheck());
}

TEST_F(Klondike, HintsListEveryAcceptingPileInComponentOrder) {
  EmptyAll();
  Set(G.Tableau[1], "9C*");
  Set(G.Tableau[2], "9D*");
  Set(G.Tableau[3], "8H*");
  Set(G.Tableau[4], "8S*");
  G.BuildHints();
  ASSERT_EQ(G.Board1->HintCount, 2);
  // The hints follow the order of the target piles: 8H on the 9C in column 1, then 8S on the 9D in
  // column 2. The Nines have no Ten to go to.
  EXPECT_EQ(G.Board1->Hints[0].Dest, G.Tableau[1]);
  EXPECT_EQ(G.Board1->Hints[0].Card, G.Tableau[3]->TopCard());
  EXPECT_EQ(G.Board1->Hints[1].Dest, G.Tableau[2]);
  EXPECT_EQ(G.Board1->Hints[1].Card, G.Tableau[4]->TopCard());
}

}  // namespace
