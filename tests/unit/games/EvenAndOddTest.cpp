/*
 * Checks games 73 and 74, which share one layout of eight foundations and twelve tableau piles but
 * differ in packs, redeals and suit rule. The deal test compares each game with its row of
 * expected values. The later tests clear the table, lay piles as text and then ask a rule handler,
 * double-click or let the rule timer tick. The foundations get cards in two ways: the timer places
 * the base cards, and the player sends the rest by double click.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int EvenAndOdd = 73, Boulevard = 74;

struct TwoUp : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  std::string Pile(const TDeck* d) const { return TTable::Describe(d); }
};

TEST_F(TwoUp, EachGameDealsItsRow) {
  const struct {
    // Counter and Number are both -1 where the stock cannot be turned over again. Boulevard starts
    // at 1 of 3, and only there does the empty stock have a click handler and show the green ring.
    int Game, Packs, StockCards, Counter, Number, StockLook, Score;
  } rows[] = {
      {EvenAndOdd, 1, 25, -1, -1, seRedCross, -52},
      {Boulevard, 2, 77, 1, 3, seGreenRing, -104},
  };
  // Nine single cards and three piles of six make 27, which leaves 52 - 27 = 25 cards for the
  // stock with one pack and 104 - 27 = 77 with two.
  const int piles[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 6, 6, 6};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 4711);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Waste->CardsCount(), 0);
    EXPECT_TRUE(R.Waste->OnDoubleSelect.Is<&G::AskFoundationsDoubleClick>());
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
    EXPECT_EQ(R.Stock->ShowEmpty(), row.StockLook);
    EXPECT_EQ(static_cast<bool>(R.Stock->OnEmptySelect), row.Number > 0);
    std::set<int> ids;
    for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    ASSERT_EQ(R.Foundation.Count(), 8);
    for (int f = 1; f <= 8; ++f) {
      EXPECT_EQ(R.Foundation[f]->DeckID(), 2 + f);
      EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
      EXPECT_EQ(R.Foundation[f]->CardVal, f <= 4 ? 1 : 2) << "four from the Aces, four from the Twos";
      EXPECT_EQ(R.Foundation[f]->ShowEmpty(), seFoundation);
    }
    ASSERT_EQ(R.Tableau.Count(), 12);
    for (int i = 1; i <= 12; ++i) {
      TDeck* t = R.Tableau[i];
      EXPECT_EQ(t->DeckID(), 10 + i);
      EXPECT_EQ(t->CardsCount(), piles[i - 1]);
      EXPECT_TRUE(t->OnAddWithRule.Is<&G::DenyHandler>()) << "the tableau takes nothing";
      for (const TCard* c = t->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    EXPECT_EQ(static_cast<int>(ids.size()), 52 * row.Packs);
    EXPECT_EQ(R.Board1->Score(), row.Score);
    EXPECT_EQ(R.Board1->Rotation_Counter(), row.Counter);
    EXPECT_EQ(R.Board1->Rotation_Number, row.Number);
  }
}

// Up by twos: Even and Odd in any suit, odd ranks to the King and even ranks to the Queen;
// Boulevard in suit, round the corner, thirteen cards.
TEST_F(TwoUp, FoundationsBuildUpByTwos) {
  const struct {
    int Game;
    std::string Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {EvenAndOdd, "AH*", "3S*", true},         {EvenAndOdd, "AH*", "2H*", false},
      {EvenAndOdd, "2H* 4C*", "6D*", true},     {EvenAndOdd, "AH* 3S* 5S* 7S* 9S* JS* KS*", "2C*", false},
      {EvenAndOdd, "2H* 4C* 6D* 8D* TD* QD*", "AC*", false},  // no further than the Queen
      {EvenAndOdd, "", "AS*", false},           // bases arrive by the timer
      {Boulevard, "AH*", "3H*", true},          {Boulevard, "AH*", "3S*", false},
      {Boulevard, "AH* 3H* 5H* 7H* 9H* JH* KH*", "2H*", true},  // round the corner
      {Boulevard, "2H* 4H* 6H* 8H* TH* QH*", "AH*", true},
      {Boulevard, "AH* 3H* 5H* 7H* 9H* JH* KH* 2H* 4H* 6H* 8H* TH* QH*", "AH*", false},  // full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Top);
    Deal(c.Game, 1);
    EmptyAll();
    // Foundation 6 is one of the Two piles, yet runs from the Ace are laid on it as well; the
    // expected answers depend on the cards lying there and not on the pile's own base.
    Set(R.Foundation[6], c.Top);
    Set(R.Tableau[3], c.Card);
    TCard* card = R.Tableau[3]->TopCard();
    // The handler clears this flag to refuse the card, so it has to start as true for each case.
    bool action = true;
    R.Foundation[6]->OnAddWithRule(R.Foundation[6], card, action, false);
    EXPECT_EQ(action, c.Accepts);
  }
}

// A double click asks the foundations in turn; nothing goes from the tableau elsewhere.
TEST_F(TwoUp, DoubleClickGoesToTheFirstFoundationThatTakesTheCard) {
  Deal(Boulevard, 1);
  EmptyAll();
  Set(R.Foundation[1], "AS*");
  Set(R.Foundation[2], "AH*");
  Set(R.Foundation[5], "2H*");
  // The 3H passes over the Ace of Spades and goes to foundation 2, the 4H goes on the Two in
  // foundation 5, and the 5D finds no Diamond pile and stays.
  for (const char* card : {"3H*", "4H*", "5D*"}) {
    Set(R.Tableau[10], card);
    R.Tableau[10]->Click();
    R.Tableau[10]->DblClick();
  }
  EXPECT_EQ(Pile(R.Foundation[2]), "AH* 3H*");
  EXPECT_EQ(Pile(R.Foundation[5]), "2H* 4H*");
  EXPECT_EQ(Pile(R.Tableau[10]), "5D*") << "no foundation takes it";
  // Even an empty tableau pile refuses the card, so a space cannot be used to store one.
  Set(R.Tableau[4], "");
  Move(R.Tableau[10], R.Tableau[4]);
  EXPECT_EQ(Pile(R.Tableau[10]), "5D*");
}

// No automatic play: the timer only places the bases and fills spaces from the waste.
TEST_F(TwoUp, TheTimerPlacesBasesAndFillsSpacesFromTheWaste) {
  Deal(EvenAndOdd, 1);
  EmptyAll();
  // Both bases leave in the first tick and open two spaces. That tick fills only the first, with
  // 8C from the top of the waste; the second tick brings 7C to pile 2.
  Set(R.Tableau[1], "2D*");
  Set(R.Tableau[2], "AC*");
  // The 3H would fit on the Ace of Clubs, because Even and Odd ignores suits. It must still be
  // there after five ticks.
  Set(R.Tableau[10], "9S* 3H*");
  Set(R.Waste, "7C* 8C*");
  Set(R.Stock, "KD");
  Tick();
  EXPECT_EQ(Pile(R.Foundation[1]), "AC*") << "an Ace to the Ace piles";
  EXPECT_EQ(Pile(R.Foundation[5]), "2D*") << "a Two to the Two piles";
  EXPECT_EQ(Pile(R.Tableau[1]), "8C*") << "the first space takes the waste's top card";
  Tick();
  EXPECT_EQ(Pile(R.Tableau[2]), "7C*");
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(Pile(R.Tableau[10]), "9S* 3H*") << "the Three waits for the player";
  EXPECT_EQ(Pile(R.Stock), "KD") << "the stock is the player's";
}

TEST_F(TwoUp, WonWhenNothingIsLeftOutsideTheFoundations) {
  Deal(EvenAndOdd, 1);
  EmptyAll();
  // The foundations are far from full here. The win depends on the table being empty outside them,
  // so the game ends as soon as the 5C has gone up.
  Set(R.Foundation[1], "AC* 3C*");
  Set(R.Tableau[12], "5C*");
  Tick();
  EXPECT_FALSE(R.Won);
  R.Tableau[12]->Click();
  R.Tableau[12]->DblClick();
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
