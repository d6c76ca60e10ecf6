/*
 * Checks the deal of a two-pack game and the rule for its columns. Accepts asks the column's
 * handler about single cards, while Move plays whole runs by clicks, which also takes the free
 * columns into account.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Granny = 130;

struct GrannysPatienceGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(GrannysPatienceGame, DealsThirteenColumnsOfFourFaceUpAndFiftyTwoToTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Granny, number);
    // Creation order: waste, stock, foundations, columns.
    ASSERT_EQ(R.Decks().size(), 23u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 11);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_TRUE(R.Stock->OnSelect.Is<&G::DealOneToWaste>());
    EXPECT_FALSE(R.Stock->OnEmptySelect) << "no redeal";
    EXPECT_EQ(R.Stock->CardsCount(), 52);
    // Collects the ids of the stock and the columns together. 52 + 13 * 4 = 104 different ids show
    // that no card is missing or dealt twice.
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 13; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 4);
      for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(GrannysPatienceGame, ColumnsBuildDownInAlternateColoursWithRunsThroughTheSpaces) {
  const struct {
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"8C*", "7H*", true}, {"8C*", "7S*", false}, {"8C*", "9H*", false},
      {"AC*", "KH*", true}, {"", "5D*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Top << "'");
    Deal(Granny, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Top);
    Set(R.Waste, c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Waste), c.Accepts);
  }
  // One free column: a run of two moves at once, a run of three does not.
  Deal(Granny, 1);
  // Lay fills the other columns with court cards, so T4 is the only space and at most two cards
  // can move together.
  Lay({{1, "9D*"}, {2, "KC* 8S* 7H*"}, {3, "TS* 9H* 8C* 7D*"}}, {4});
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9D* 8S* 7H*");
  Set(R.Tableau[1], "JD*");
  // The Jack takes nothing but the Ten, which lies under three more cards; moving all four would
  // need three spaces.
  Move(R.Tableau[3], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "JD*");
}

}  // namespace
