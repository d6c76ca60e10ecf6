/*
 * Deals game 86 and checks its layout, the moves its rules allow, what a double click does, and
 * how a win or a dead end is reported. SetUp deals before each test; most tests then clear the
 * table with EmptyAll, lay a few cards from text with Set, and ask a handler or make a move. In
 * that text a star marks a face-up card and the last card is the top one.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Strip = 86;

struct StripGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  void SetUp() override { Deal(Strip, 1); }
  std::string Pile(const TDeck* d) const { return TTable::Describe(d); }
};

TEST_F(StripGame, DealsFourStripsOfThirteen) {
  for (const std::uint32_t number : {1u, 4711u}) {
    Deal(Strip, number);
    EXPECT_EQ(R.Waste, nullptr) << "the gathering pile is freed";
    ASSERT_EQ(R.Foundation.Count(), 6);
    for (int f = 1; f <= 6; ++f) {
      EXPECT_EQ(R.Foundation[f]->DeckID(), 1 + f);
      EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
      EXPECT_EQ(R.Foundation[f]->ShowEmpty(), seFoundation);
    }
    ASSERT_EQ(R.Tableau.Count(), 4);
    std::set<int> ids;
    for (int i = 1; i <= 4; ++i) {
      // Foundations hold IDs 2 to 7 and strips 8 to 11, so a changed order of creation shows up
      // here.
      EXPECT_EQ(R.Tableau[i]->DeckID(), 7 + i);
      EXPECT_TRUE(R.Tableau[i]->OnAddWithRule.Is<&G::DenyHandler>());
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 13);
      for (const TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    // The set drops duplicates, so 52 ids from 4 x 13 cards mean that no card was dealt twice.
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(R.Board1->Score(), -52);
    EXPECT_FALSE(R.Board1->RuleTimer().OnTimer) << "no rule timer";
  }
}

TEST_F(StripGame, FoundationsTakeAnyCardThenOneUpOrDown) {
  const struct {
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"", "7C*", true},     {"7C*", "8H*", true}, {"7C*", "6S*", true}, {"7C* 8H*", "7D*", true},
      {"7C*", "9C*", false}, {"7C*", "7D*", false},
      {"KC*", "AH*", true},  {"AC*", "KD*", true},  // round the corner
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on " << c.Top);
    EmptyAll();
    Set(R.Foundation[2], c.Top);
    Set(R.Tableau[1], c.Card);
    TCard* card = R.Tableau[1]->TopCard();
    // A handler refuses by clearing action, so it has to start as true.
    bool action = true;
    R.Foundation[2]->OnAddWithRule(R.Foundation[2], card, action, false);
    EXPECT_EQ(action, c.Accepts);
  }
  // Nothing goes onto a strip.
  EmptyAll();
  Set(R.Tableau[1], "5C*");
  Set(R.Tableau[2], "4H*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(R.Tableau[1]), "5C*");
}

TEST_F(StripGame, DoubleClickBuildsBeforeItStartsAFoundation) {
  EmptyAll();
  Set(R.Foundation[4], "9S*");
  // Foundations 1 to 3 are empty and come first, so the Ten landing on the Nine shows that
  // building is tried before an empty pile.
  Set(R.Tableau[1], "TD*");
  R.Tableau[1]->Click();
  R.Tableau[1]->DblClick();
  EXPECT_EQ(Pile(R.Foundation[4]), "9S* TD*");
  Set(R.Tableau[1], "2D*");
  R.Tableau[1]->Click();
  R.Tableau[1]->DblClick();
  EXPECT_EQ(Pile(R.Foundation[1]), "2D*") << "no foundation builds on it: the first empty one starts";
}

// Without a rule timer, the move that empties the last strip wins; every move refreshes the
// stuck state.
TEST_F(StripGame, TheLastCardHomeWins) {
  EmptyAll();
  const char* tops[] = {"5C*", "JH*", "9S*", "3C*", "3D*", "9H*"};
  for (int f = 1; f <= 6; ++f) Set(R.Foundation[f], tops[f - 1]);
  // Once the 6D on top has gone onto 5C, the King needs a Queen or an Ace, but the tops are 6, J,
  // 9, 3, 3 and 9.
  Set(R.Tableau[3], "KS* 6D*");
  Move(R.Tableau[3], R.Foundation[1]);
  EXPECT_TRUE(R.YouAreStuck()) << "the King fits no foundation";
  EmptyAll();
  const char* full[] = {"5C*", "9D*", "JS*", "3H*", "KC*", "7D*"};
  for (int f = 1; f <= 6; ++f) Set(R.Foundation[f], full[f - 1]);
  Set(R.Tableau[1], "4C* 4S*");
  Set(R.Tableau[2], "TD*");
  Move(R.Tableau[2], R.Foundation[2]);
  EXPECT_EQ(Pile(R.Foundation[2]), "9D* TD*");
  EXPECT_FALSE(R.Won);
  EXPECT_FALSE(R.YouAreStuck());
  // 4S fits both 5C and 3H. Played onto 5C, it leaves 3H open for 4C, which could not go on
  // another Four.
  Move(R.Tableau[1], R.Foundation[1]);
  EXPECT_EQ(Pile(R.Foundation[1]), "5C* 4S*");
  EXPECT_FALSE(R.Won) << "the Four of Clubs is left";
  Move(R.Tableau[1], R.Foundation[4]);
  EXPECT_TRUE(R.Won);
}

}  // namespace
