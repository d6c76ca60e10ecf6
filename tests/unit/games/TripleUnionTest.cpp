/*
 * Checks game 29, in which one pack lies face up in eighteen piles and is built on seventeen
 * foundations, upwards in any suit and from any card. The tests go from the deal to the cards a
 * foundation accepts, then to the choice a double click makes, and last to the win. After the deal
 * test each one clears the table and lays just the cards it needs.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int TripleUnion = 29;

struct TripleUnionGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(TripleUnionGame, DealsEighteenPilesAndSeventeenEmptyFoundations) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(TripleUnion, number);
    ASSERT_EQ(R.Decks().size(), 35u);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 1);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 19);
    EXPECT_EQ(R.Board1->Score(), -52);
    std::set<int> ids;
    for (int i = 1; i <= 18; ++i) {
      // Sixteen piles of 3 and two of 2 make 52.
      ASSERT_EQ(R.Tableau[i]->CardsCount(), i <= 16 ? 3 : 2);
      for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    for (int f = 1; f <= 17; ++f) EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
    EXPECT_EQ(ids.size(), 52u);
  }
}

TEST_F(TripleUnionGame, FoundationsTakeAnyCardThenOneRankUpInAnySuit) {
  // An Ace follows a King, so runs go round the corner. The last case has the right rank, but TS
  // is face down and is refused.
  const struct {
    const char* Foundation;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"", "9S*", true},     {"", "KD*", true},      {"9S*", "TH*", true},    {"9S*", "8H*", false},
      {"9S*", "JS*", false}, {"QC* KD*", "AS*", true}, {"7C* 8D* 9H*", "TS*", true},
      {"9S*", "TS", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Foundation << "'");
    Deal(TripleUnion, 1);
    EmptyAll();
    Set(R.Foundation[1], c.Foundation);
    Set(R.Tableau[1], c.Card);
    EXPECT_EQ(Accepts(R.Foundation[1], R.Tableau[1]), c.Accepts);
  }
  // Only a pile's top card goes, piles take nothing, and a double click plays the top card to
  // the first run it continues, else to the first empty foundation.
  Deal(TripleUnion, 1);
  EmptyAll();
  Set(R.Tableau[1], "5C* 9D*");
  Set(R.Tableau[2], "8H*");
  Set(R.Foundation[1], "4C*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "5C* 9D*");
  // Neither this Four nor 4C takes 8H, so the double click below has to pass both and start
  // foundation 3.
  Set(R.Foundation[2], "3H* 4S*");
  bool action = true;
  // 5C would fit on 4C by rank, so its refusal is due to the 9D that lies on it.
  TCard* under = R.Tableau[1]->TopCard()->Below;
  R.Foundation[1]->OnAddWithRule(R.Foundation[1], under, action, false);
  EXPECT_FALSE(action) << "the card under the top stays";
  DoubleClick(R.Tableau[2]);
  EXPECT_EQ(Describe(R.Foundation[3]), "8H*");
}

TEST_F(TripleUnionGame, WonWhenEveryPileIsCleared) {
  Deal(TripleUnion, 1);
  EmptyAll();
  Set(R.Foundation[1], "AC* 2C* 3C* 4D* 5D*");
  // Foundations 2 to 8 are empty and come before this one, so AS reaching the King shows again
  // that building comes first.
  Set(R.Foundation[9], "KS*");
  Set(R.Tableau[18], "6H*");
  Set(R.Tableau[2], "AS*");
  Tick();
  EXPECT_FALSE(R.Won);
  Move(R.Tableau[18], R.Foundation[1]);
  Tick();
  EXPECT_FALSE(R.Won) << "a pile still holds a card";
  DoubleClick(R.Tableau[2]);
  EXPECT_EQ(Describe(R.Foundation[9]), "KS* AS*");
  Tick();
  // Just eight cards are on the table, so the win depends on empty piles and not on 52 cards being
  // home.
  EXPECT_TRUE(R.Won);
  EXPECT_FALSE(R.YouAreStuck());
}

}  // namespace
