/*
 * Deals the game OnePack and checks its layout, its foundation rule and its win through the shared
 * table fixture. Tests that need a known position deal first, then empty the table and lay cards
 * from short texts. Such a text lists a pile from the bottom up, with a star after a face-up card.
 * Rules are probed by calling a pile's handler directly or by playing moves and clicks.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int OnePack = 11;

struct OnePackGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  // The handler answers through action, which starts as true, so one that leaves it alone counts
  // as accepting.
  bool Accepts(TDeck* target, TCard* card) {
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

TEST_F(OnePackGame, DealsOneFoundationCardSevenColumnsAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(OnePack, number);
    ASSERT_EQ(R.Decks().size(), 10u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 4);
    // The pack costs 52 and the card already on the foundation earns 5: -52 + 5 = -47.
    EXPECT_EQ(R.Board1->Score(), -47);
    EXPECT_FALSE(R.Won);
    EXPECT_FALSE(static_cast<bool>(R.Board1->RuleTimer().OnTimer)) << "no rule timer";
    std::set<int> ids;
    ASSERT_EQ(R.Foundation[1]->CardsCount(), 1);
    EXPECT_TRUE(R.Foundation[1]->TopCard()->Face());
    ids.insert(R.Foundation[1]->TopCard()->CardID);
    EXPECT_EQ(R.Stock->CardsCount(), 16);
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 7; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 5);
      EXPECT_TRUE(R.Tableau[i]->OnAddWithRule.Is<&G::DenyHandler>());
      for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    // 1 + 16 + 7 * 5 = 52, so a smaller set would mean that some card was met twice.
    EXPECT_EQ(ids.size(), 52u);
  }
}

TEST_F(OnePackGame, TheFoundationTakesARankUpOrDownFromColumnsAndAnyCardFromTheWaste) {
  // Ranks wrap between King and Ace. The waste is free of the rank rule, yet even its card is
  // refused by an empty foundation.
  const struct {
    const char* Top;
    const char* Card;
    bool FromWaste, Accepts;
  } cases[] = {
      {"7C*", "8H*", false, true}, {"7C*", "6S*", false, true}, {"7C*", "7D*", false, false},
      {"7C*", "9C*", false, false}, {"KC*", "AH*", false, true}, {"AC*", "KH*", false, true},
      {"7C*", "3D*", true, true},  {"", "3D*", true, false},   {"", "8H*", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Top << "'" << (c.FromWaste ? " from the waste" : ""));
    Deal(OnePack, 1);
    EmptyAll();
    Set(R.Foundation[1], c.Top);
    TDeck* source = c.FromWaste ? R.Waste : R.Tableau[4];
    Set(source, c.Card);
    EXPECT_EQ(Accepts(R.Foundation[1], source->TopCard()), c.Accepts);
  }
  // Nothing goes onto a column or the waste.
  Deal(OnePack, 1);
  EmptyAll();
  Set(R.Tableau[1], "8H*");
  Set(R.Tableau[2], "7C*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "8H*");
}

TEST_F(OnePackGame, ADoubleClickPlaysToTheFoundationAndTheLastColumnCardWins) {
  Deal(OnePack, 1);
  EmptyAll();
  Set(R.Foundation[1], "7C*");
  Set(R.Tableau[3], "9D* 8H*");
  R.Board1->ClearSelection();
  R.Tableau[3]->Click();
  R.Tableau[3]->DblClick();
  EXPECT_EQ(Describe(R.Foundation[1]), "7C* 8H*");
  EXPECT_FALSE(R.Won) << "a column still holds a card";
  // The card left on the waste shows that a win asks only for empty columns.
  Set(R.Waste, "2S*");
  Move(R.Tableau[3], R.Foundation[1]);
  EXPECT_TRUE(R.Won) << "the columns are clear, whatever the stock still holds";
}

}  // namespace
