/*
 * Checks card game number 50: what the deal lays out, what foundations, piles and reserves accept,
 * how the stock hands out cards, and when the timer plays and wins. The rule tests deal first,
 * clear the table, lay out a small position with Set and then click or tick. Cards are written
 * bottom to top with a star for face up, so in "QS* 8C*" the Eight is the one in play.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Peppy = 50;

struct PeppyGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(PeppyGame, DealsAJackHomeFourPilesTwoReservesAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Peppy, number);
    // Creation order: the gathering pile (freed after the deal), stock, foundations, piles,
    // reserves.
    ASSERT_EQ(R.Decks().size(), 15u);
    EXPECT_EQ(R.Waste, nullptr);
    // Eight foundations take numbers 3 to 10, four piles 11 to 14, and the reserves 15 and 16.
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 11);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 15);
    // The figure fits one point off per card and five for the Jack already home: -104 + 5 = -99.
    EXPECT_EQ(R.Board1->Score(), -99);
    EXPECT_EQ(Describe(R.Foundation[1]), "JC*");
    for (int f = 2; f <= 8; ++f) EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
    EXPECT_EQ(R.Stock->CardsCount(), 72);
    EXPECT_EQ(R.Reserve[1]->CardsCount(), 17);
    EXPECT_EQ(R.Reserve[2]->CardsCount(), 10);
    std::set<int> ids;
    for (TDeck* d : R.Decks())
      for (TCard* c = d->TopCard(); c; c = c->Below) {
        ids.insert(c->CardID);
        EXPECT_EQ(c->Face(), d != R.Stock);
      }
    // 72 + 17 + 10 + 1 leaves four cards, one for each pile; 104 distinct ids mean none is lost or
    // doubled.
    EXPECT_EQ(ids.size(), 104u);
  }
}

// The foundations of Peppy, New Manner, Barricade and Vassal.
TEST_F(PeppyGame, FoundationsTakeOneRankUpInAnySuitUpToThirteenCards) {
  // An empty foundation refuses even a Jack here, because Jacks reach it through the timer
  // instead. By rank JD could follow TS, but that pile already holds thirteen cards.
  const struct {
    std::string Pile;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"JC*", "QH*", true},       {"JC*", "QC*", true},  {"JC*", "KH*", false}, {"JC*", "TH*", false},
      {"KS*", "AD*", true},       {"", "JH*", false},    {"", "AH*", false},    {"JC*", "QH", false},
      {"JC* QD* KH* AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS*", "JD*", false},
      {"JC* QD* KH* AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S*", "TD*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Pile << "'");
    Deal(Peppy, 1);
    EmptyAll();
    Set(R.Foundation[2], c.Pile);
    Set(R.Tableau[1], c.Card);
    EXPECT_EQ(Accepts(R.Foundation[2], R.Tableau[1]), c.Accepts);
  }
}

TEST_F(PeppyGame, PilesAndReservesTakeNothingAndGiveTheirTopCardHome) {
  Deal(Peppy, 1);
  EmptyAll();
  Set(R.Foundation[1], "JC*");
  Set(R.Tableau[1], "9H*");
  Set(R.Tableau[2], "TD*");
  Set(R.Reserve[1], "QS* 8C*");
  EXPECT_FALSE(Accepts(R.Tableau[2], R.Tableau[1]));
  EXPECT_FALSE(Accepts(R.Reserve[1], R.Tableau[1]));
  EXPECT_FALSE(Accepts(R.Tableau[3], R.Tableau[1]));
  R.AutoplayOff = 1;
  DoubleClick(R.Reserve[1]);
  EXPECT_EQ(Describe(R.Reserve[1]), "QS* 8C*") << "the Eight fits nowhere";
  Set(R.Reserve[1], "8C* QS*");
  DoubleClick(R.Reserve[1]);
  EXPECT_EQ(Describe(R.Foundation[1]), "JC* QS*");
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Reserve[1]), "8C* QS*");
}

TEST_F(PeppyGame, TheStockDealsOneCardOntoTheShortestPile) {
  Deal(Peppy, 1);
  EmptyAll();
  // The 6C is on top. It goes to the empty fourth pile, 5C and 4C to the second and third, 3C to
  // the fourth, and 2C to the first once all four hold two.
  Set(R.Stock, "2C 3C 4C 5C 6C");
  Set(R.Tableau[1], "9H* 8D*");
  Set(R.Tableau[2], "TD*");
  Set(R.Tableau[3], "4S*");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[4]), "6C*") << "an empty pile first";
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[2]), "TD* 5C*") << "then the leftmost of the shortest";
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[3]), "4S* 4C*");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[4]), "6C* 3C*");
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 2);
  EXPECT_EQ(Describe(R.Tableau[4]), "6C*");
  R.Board1->Redo();
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[1]), "9H* 8D* 2C*");
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  // A card dealt now would land on the second pile, the leftmost with two cards, so that pile is
  // checked.
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[2]), "TD* 5C*") << "the empty stock deals nothing";
}

TEST_F(PeppyGame, JacksGoHomeByThemselvesAndEightFullFoundationsWin) {
  Deal(Peppy, 1);
  EmptyAll();
  Set(R.Reserve[2], "5D* JH*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "JH*") << "even with automatic play off";
  Set(R.Reserve[2], "");
  // Seven foundations are full and the eighth, in spades, stops at the Nine, so TS has just one
  // place to go.
  for (int f = 1; f <= 8; ++f) {
    std::string run;
    for (const char r : std::string(f < 8 ? "JQKA23456789T" : "JQKA23456789"))
      run += std::string{r, "CDHS"[(f - 1) % 4], '*', ' '};
    Set(R.Foundation[f], run);
  }
  Set(R.Tableau[3], "TS*");
  Tick();
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(R.Foundation[8]->CardsCount(), 13);
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
