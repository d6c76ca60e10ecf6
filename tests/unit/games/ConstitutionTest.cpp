/*
 * Checks how game 118 deals, which cards its foundations accept, and how the stock and the win
 * work. Where a test needs a given position, it calls Deal, then EmptyAll, then Set with cards
 * written from the bottom up, a star meaning face up. Play goes through a click on the stock or a
 * double click on a pile, and Won is read after a Tick.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Constitution = 118;

struct ConstitutionGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(ConstitutionGame, DealsAFoundationCardThatSetsEachBaseReservesAndUnevenPiles) {
  // These add up to 24, and with 8 foundation cards, 8 reserves and 64 in the stock they make two
  // packs, 104 cards.
  const int pileCards[] = {3, 4, 3, 2, 2, 3, 4, 3};
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Constitution, number);
    // Creation order: the gathering pile (freed after the deal), stock, foundations,
    // reserves, piles.
    ASSERT_EQ(R.Decks().size(), 25u);
    EXPECT_EQ(R.Waste, nullptr);
    // The freed gathering pile had ID 1, so the 1 + 3 * 8 = 25 remaining piles are numbered 2 to
    // 26.
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 11);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 19);
    EXPECT_EQ(R.Board1->Score(), -64);
    EXPECT_EQ(R.Stock->CardsCount(), 64);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= 8; ++i) {
      ASSERT_EQ(R.Foundation[i]->CardsCount(), 1);
      ASSERT_EQ(R.Reserve[i]->CardsCount(), 1);
      ASSERT_EQ(R.Tableau[i]->CardsCount(), pileCards[i - 1]);
      // CardVal holds the rank of the card dealt to that foundation, so the starting rank can
      // differ from one to the next.
      EXPECT_EQ(R.Foundation[i]->CardVal, R.Foundation[i]->TopCard()->Rank());
      for (const TDeck* d : {R.Foundation[i], R.Reserve[i], R.Tableau[i]})
        for (TCard* c = d->TopCard(); c; c = c->Below) {
          EXPECT_TRUE(c->Face());
          ids.insert(c->CardID);
        }
    }
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(ConstitutionGame, OnlyTheFoundationsTakeCardsFromPilesAndReserves) {
  // Foundations build up by one rank regardless of suit, and an Ace follows a King. The last row
  // already holds thirteen cards, so the 9H is refused although it follows the 8C.
  const struct {
    const char* Foundation;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"9S*", "TH*", true},
      {"9S*", "TS*", true},
      {"9S*", "8S*", false},
      {"KD*", "AC*", true},
      {"9S* TH* JS* QD* KC* AH* 2S* 3D* 4C* 5H* 6S* 7D* 8C*", "9H*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Foundation << "'");
    Deal(Constitution, 1);
    EmptyAll();
    Set(R.Foundation[1], c.Foundation);
    Set(R.Tableau[1], c.Card);
    EXPECT_EQ(Accepts(R.Foundation[1], R.Tableau[1]), c.Accepts);
  }
  Deal(Constitution, 1);
  EmptyAll();
  Set(R.Tableau[1], "5C*");
  Set(R.Tableau[2], "4C*");
  Set(R.Reserve[1], "");
  Set(R.Reserve[2], "4D*");
  EXPECT_FALSE(Accepts(R.Tableau[1], R.Tableau[2]));
  EXPECT_FALSE(Accepts(R.Tableau[1], R.Reserve[2]));
  EXPECT_FALSE(Accepts(R.Reserve[1], R.Tableau[2]));
  // A double click plays to the first foundation that takes the card, from a pile or a
  // reserve alike.
  Set(R.Foundation[1], "3H* 4H* 5H* 6H*");
  // The 4D passes over foundation 1, whose top is 6H, and lands on the 3S. The 5C then follows
  // onto that 4D.
  Set(R.Foundation[2], "2H* 3S*");
  DoubleClick(R.Reserve[2]);
  EXPECT_EQ(Describe(R.Foundation[2]), "2H* 3S* 4D*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Foundation[2]), "2H* 3S* 4D* 5C*");
  EXPECT_EQ(Describe(R.Tableau[1]), "");
}

TEST_F(ConstitutionGame, TheStockDealsOneRowAsOneStepAndEightFullFoundationsWin) {
  Deal(Constitution, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  // The top card is the last one written. TC goes to pile 1 and so on down to 3C on pile 8, which
  // leaves 2C, and a single Undo brings all eight back.
  Set(R.Stock, "2C 3C 4C 5C 6C 7C 8C 9C TC");
  Set(R.Tableau[1], "KD*");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Stock), "2C");
  EXPECT_EQ(Describe(R.Tableau[1]), "KD* TC*");
  EXPECT_EQ(Describe(R.Tableau[8]), "3C*");
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 9);
  EXPECT_EQ(Describe(R.Tableau[1]), "KD*");

  Deal(Constitution, 1);
  EmptyAll();
  // Foundation 8 takes 'S' from (8 - 1) % 4 = 3 and is one card short, the King waiting in reserve
  // 3.
  for (int f = 1; f <= 8; ++f) Set(R.Foundation[f], SuitRun("HCDS"[(f - 1) % 4], false, f == 8 ? 1 : 0));
  Set(R.Reserve[3], "KS*");
  Tick();
  EXPECT_FALSE(R.Won);
  DoubleClick(R.Reserve[3]);
  EXPECT_EQ(R.Foundation[8]->CardsCount(), 13);
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
