/*
 * Deals game 41 from two packs and checks its layout, what each kind of pile takes, the double
 * click, the one automatic move and the win. Reserves 1 to 8 are rows built in suit, reserve 9 is
 * the staff, which only gives cards away, and the tableau piles are places for a single card. The
 * single foundation builds up in any suit from an Eight. Cases are set as text on an emptied
 * table, where a star marks a face-up card.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Banner = 41;

struct BannerGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(BannerGame, DealsTheStaffThePlacesAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Banner, number);
    // Creation order: waste, stock, the foundation, nine reserves, eight places.
    ASSERT_EQ(R.Decks().size(), 20u);
    // Pile IDs follow the order of creation: the foundation is 3, the reserves are 4 to 12 and the
    // places start at 13.
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 4);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 13);
    EXPECT_EQ(R.Foundation[1]->CardVal, 8);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
    EXPECT_EQ(R.Board1->Rotation_Number, 3);
    // 88 in the stock, 8 on the staff and 8 on the places make the 104 cards, which the set of IDs
    // confirms as all different.
    EXPECT_EQ(R.Stock->CardsCount(), 88);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(R.Reserve[i]->CardsCount(), 0);
    ASSERT_EQ(R.Reserve[9]->CardsCount(), 8);
    for (TCard* c = R.Reserve[9]->TopCard(); c; c = c->Below) {
      EXPECT_TRUE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= 8; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(BannerGame, WhatEachPileTakes) {
  enum TTarget { Foundation, Row, Staff, Place };
  // The row from 5D round to 4D holds thirteen cards, and 5D would follow it in both suit and
  // rank, so only the limit on length can refuse it.
  const struct {
    TTarget Target;
    const char* Pile;
    const char* Card;  // the waste's card, moved by the player
    bool Taken;
  } cases[] = {
      {Foundation, "8S*", "9H*", true},  // any suit
      {Foundation, "8S* 9H* TC* JD* QS* KH*", "AC*", true},  // round the corner
      {Foundation, "8S*", "TS*", false},
      {Foundation, "", "8S*", false},  // the Eight comes by itself
      {Row, "", "5D*", true},          // any card starts a row
      {Row, "5D*", "6D*", true},
      {Row, "5D*", "6H*", false},      // in suit only
      {Row, "KD*", "AD*", true},
      {Row, "5D* 6D* 7D* 8D* 9D* TD* JD* QD* KD* AD* 2D* 3D* 4D*", "5D*", false},  // thirteen at most
      {Staff, "3C*", "4C*", false},
      {Staff, "", "4C*", false},
      {Place, "", "JH*", true},
      {Place, "TH*", "JH*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Target << ": " << c.Card << " onto '" << c.Pile << "'");
    Deal(Banner, 1);
    EmptyAll();
    // One pile stands for its whole group here: the third reserve for the rows, the second place
    // for the places.
    TDeck* target = c.Target == Foundation ? R.Foundation[1]
                    : c.Target == Row      ? R.Reserve[3]
                    : c.Target == Staff    ? R.Reserve[9]
                                           : R.Tableau[2];
    Set(target, c.Pile);
    Set(R.Waste, c.Card);
    Move(R.Waste, target);
    // The waste holds a single card, so its being empty afterwards is enough to show that the move
    // was accepted.
    EXPECT_EQ(R.Waste->CardsCount() == 0, c.Taken);
  }
}

TEST_F(BannerGame, OnlyTheEightMovesByItselfAndTheGameEndsWithEveryCardPlaced) {
  Deal(Banner, 1);
  EmptyAll();
  // Once 8D has left the staff, both 9S and 9C would fit on it, so their staying put on the next
  // tick proves that automatic play does not move them.
  Set(R.Reserve[9], "9S* 8D*");
  Set(R.Tableau[4], "9C*");
  Set(R.Stock, "2H");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "8D*");
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "8D*") << "no other automatic moves";
  // A double click sends a card to the row it follows in suit before the foundation.
  Set(R.Reserve[2], "8S*");
  DoubleClick(R.Reserve[9]);
  EXPECT_EQ(Describe(R.Reserve[2]), "8S* 9S*");
  DoubleClick(R.Tableau[4]);
  EXPECT_EQ(Describe(R.Foundation[1]), "8D* 9C*");
  Tick();
  EXPECT_FALSE(R.Won) << "a card is still in the stock";
  // The win needs no complete foundation: with 8D and 9C there and 8S and 9S in a row, emptying
  // the stock is all that is missing.
  Set(R.Stock, "");
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
