/*
 * Deals game 95 and checks its layout, what its foundations and piles accept, the double click,
 * the rows dealt from the stock and the win. The tests of layout and stock use a real deal; the
 * others empty the table and set just the cards they need. Four foundations start with a card and
 * build in either direction, while the four piles grow only from the stock.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Ants = 95;

struct AntsGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  void SetUp() override { Deal(Ants, 1); }
  std::string Pile(const TDeck* d) const { return TTable::Describe(d); }
};

TEST_F(AntsGame, DealsAStartingCardOnEachFoundationAndOneOnEachPile) {
  for (const std::uint32_t number : {1u, 4711u}) {
    Deal(Ants, number);
    EXPECT_EQ(R.Waste, nullptr) << "the gathering pile is freed";
    ASSERT_NE(R.Stock, nullptr);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    // Eight of the 52 cards lie face up on the foundations and piles, which leaves 44. The IDs
    // gathered from these places must add up to 52 different ones.
    EXPECT_EQ(R.Stock->CardsCount(), 44);
    std::set<int> ids;
    for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    ASSERT_EQ(R.Foundation.Count(), 4);
    ASSERT_EQ(R.Tableau.Count(), 4);
    for (int i = 1; i <= 4; ++i)
      for (TDeck* d : {R.Foundation[i], R.Tableau[i]}) {
        ASSERT_EQ(d->CardsCount(), 1);
        EXPECT_TRUE(d->TopCard()->Face());
        ids.insert(d->TopCard()->CardID);
      }
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 7);
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(R.Board1->Score(), -32);
    EXPECT_FALSE(R.Won);
    EXPECT_TRUE(R.Board1->RuleTimer().OnTimer.Is<&G::CheckStuckTimer>());
  }
}

// A foundation takes a card one rank above or below its top card, whatever the suit, King and
// Ace following each other, and any card when empty; the piles take nothing.
TEST_F(AntsGame, FoundationsGoUpOrDownInAnySuit) {
  const struct {
    const char* Target;
    const char* Card;
    bool Taken;
  } cases[] = {
      {"8C*", "9H*", true},  {"8C*", "7D*", true},  {"8C*", "8S*", false}, {"8C*", "TC*", false},
      {"KC*", "AH*", true},  {"AC*", "KH*", true},  {"", "5D*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " onto " << c.Target);
    // The table is emptied for each case, because the cards of the previous case would otherwise
    // still lie there.
    EmptyAll();
    Set(R.Foundation[1], c.Target);
    Set(R.Tableau[1], c.Card);
    EXPECT_EQ(Accepts(R.Foundation[1], R.Tableau[1]), c.Taken);
  }
  EmptyAll();
  Set(R.Tableau[1], "9H*");
  Set(R.Tableau[2], "");
  EXPECT_FALSE(Accepts(R.Tableau[2], R.Tableau[1]));
  // 9H under a Ten is a neighbour in rank that a foundation would take, so this refusal comes from
  // the kind of pile and not from the cards.
  Set(R.Tableau[2], "TH*");
  EXPECT_FALSE(Accepts(R.Tableau[2], R.Tableau[1]));
}

// A double click sends the card to the first foundation that takes it.
TEST_F(AntsGame, DoubleClickSendsHome) {
  EmptyAll();
  // 7H fits both 6D on the second foundation and 8C on the third, so its landing on 6D shows that
  // the lower index wins. The 4D left behind then faces 2S, 7H, 8C and JS, none of them a Three or
  // a Five.
  Set(R.Foundation[1], "2S*");
  Set(R.Foundation[2], "6D*");
  Set(R.Foundation[3], "8C*");
  Set(R.Foundation[4], "JS*");
  Set(R.Tableau[1], "4D* 7H*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Pile(R.Foundation[2]), "6D* 7H*");
  EXPECT_EQ(Pile(R.Tableau[1]), "4D*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Pile(R.Tableau[1]), "4D*") << "nowhere to go";
}

TEST_F(AntsGame, TheStockDealsRowsAndTheLastCardHomeWins) {
  // After three clicks the stock has gone from 44 to 40, 36 and 32, and each pile holds four
  // cards. One undo must therefore return four cards, giving 36.
  const int rows[] = {4, 4, 4};
  int dealt = 0;
  for (const int row : rows) {
    R.Stock->Click();
    dealt += row;
    EXPECT_EQ(R.Stock->CardsCount(), 44 - dealt);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), 1 + dealt / 4);
  }
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 36) << "a row is one step";

  EmptyAll();
  Set(R.Foundation[1], SuitRun('S'));
  Set(R.Foundation[2], SuitRun('H'));
  Set(R.Foundation[3], SuitRun('D'));
  // The last argument leaves this run one card short, so it ends at QC and KC is the only card
  // still to be placed.
  Set(R.Foundation[4], SuitRun('C', false, 1));
  Set(R.Tableau[2], "KC*");
  Move(R.Tableau[2], R.Foundation[3]);
  EXPECT_FALSE(R.Won) << "a King does not go on a King";
  Move(R.Tableau[2], R.Foundation[4]);
  // The win is read straight after the move, with no Tick called here, unlike in games whose win
  // is noticed by the timer.
  EXPECT_TRUE(R.Won);
}

}  // namespace
