/*
 * Checks the deal of game 17, its single-card places and its win. The play test empties the table
 * once and then keeps using it: each step relies on the cards and the AutoplayOff value that
 * earlier steps left.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Carpet = 17;

struct CarpetGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(CarpetGame, DealsTwentyPlacesAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Carpet, number);
    // The 26 piles are the waste, the stock, four foundations and twenty places, with ids in that
    // order.
    ASSERT_EQ(R.Decks().size(), 26u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 7);
    EXPECT_EQ(R.Board1->Score(), -52);
    // Twenty of the 52 cards lie on the places, which leaves 32.
    EXPECT_EQ(R.Stock->CardsCount(), 32);
    EXPECT_FALSE(static_cast<bool>(R.Stock->OnEmptySelect)) << "no redeal";
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 20; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      EXPECT_TRUE(R.Tableau[i]->OnAddWithRule.Is<&G::CellAdd>());
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
    EXPECT_EQ(ids.size(), 52u);
  }
}

TEST_F(CarpetGame, AnEmptiedPlaceTakesAnyOneCardAndAcesGoHome) {
  Deal(Carpet, 1);
  EmptyAll();
  Set(R.Tableau[1], "9S*");
  Set(R.Waste, "8H*");
  Move(R.Waste, R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9S*") << "nothing on a card";
  // The refused 8H is still on the waste, so the same card can be tried on an empty place.
  Move(R.Waste, R.Tableau[2]);
  EXPECT_EQ(Describe(R.Tableau[2]), "8H*");
  Set(R.Tableau[7], "AH*");
  Set(R.Waste, "AS*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AH*");
  EXPECT_EQ(Describe(R.Foundation[2]), "AS*");
  Set(R.Tableau[7], "2H*");
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 1) << "automatic play is off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AH* 2H*");
  for (int f = 1; f <= 4; ++f) {
    std::string run;
    // F1 and F2 keep the suits they got above. Diamonds on F4 stop at the Queen, so KD is the one
    // card missing, and the tick can play it because AutoplayOff is 0 again.
    for (const char r : std::string(f < 4 ? "A23456789TJQK" : "A23456789TJQ")) run += std::string{r, "HSCD"[f - 1], '*', ' '};
    Set(R.Foundation[f], run);
  }
  Set(R.Tableau[7], "KD*");
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
