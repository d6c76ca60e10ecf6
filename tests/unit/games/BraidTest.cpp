/*
 * Deals game 47 on a fixture table and checks the layout, then plays small positions whose base
 * rank is the Jack. Piles are written as text from bottom to top, a star marking a face-up card.
 * The tests act through moves, double clicks and timer ticks, then compare pile texts or counts.
 * The position tests rely on SetUp having cleared the dealt cards first.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Braid = 47;

struct BraidGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(BraidGame, TheFirstFoundationsCardFixesTheBaseOfAll) {
  for (const std::uint32_t number : {1u, 4711u, 2147483647u}) {
    SCOPED_TRACE(number);
    Deal(Braid, number);
    // Creation order: waste, stock, twelve places, the braid, eight foundations.
    ASSERT_EQ(R.Decks().size(), 42u);
    // IDs count from 1 in creation order: waste 1, stock 2, places 3 to 14, braid 15 to 34,
    // foundations 35 to 42.
    EXPECT_EQ(R.Tableau[1]->DeckID(), 3);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 15);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 35);
    EXPECT_EQ(R.Board1->Score(), -99);
    EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
    EXPECT_EQ(R.Board1->Rotation_Number, 3);
    // 104 cards less 12 on places, 20 in the braid and 1 base leave 71.
    EXPECT_EQ(R.Stock->CardsCount(), 71);
    ASSERT_EQ(R.Foundation[1]->CardsCount(), 1);
    const int base = R.Foundation[1]->TopCard()->Rank();
    EXPECT_EQ(R.BaseRank, base);
    // Gathers the ID of each dealt card; a card dealt twice would leave the set short of 104.
    std::set<int> ids{R.Foundation[1]->TopCard()->CardID};
    for (int f = 1; f <= 8; ++f) EXPECT_EQ(R.Foundation[f]->CardVal, base);
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 12; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    for (int i = 1; i <= 20; ++i) {
      ASSERT_EQ(R.Reserve[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Reserve[i]->TopCard()->Face());
      ids.insert(R.Reserve[i]->TopCard()->CardID);
    }
    EXPECT_EQ(ids.size(), 104u);
  }
}

// A table whose base rank is the Jack.
struct BraidPosition : BraidGame {
  void SetUp() override {
    Deal(Braid, 1);
    EmptyAll();
    // The deal has set its own base, so both the table's rank and the foundations' marks are
    // changed to 11.
    R.BaseRank = 11;
    for (int f = 1; f <= 8; ++f) R.Foundation[f]->CardVal = 11;
    R.AutoplayOff = 1;
  }
};

TEST_F(BraidPosition, OnlyTheFoundationsTakeCards) {
  const struct {
    const char* Foundation;  // F2 ("": another pile is the target)
    const char* Card;        // the waste's card
    // In the fourth row a second JS would follow the TS by rank and suit, so the pile's length
    // alone refuses it.
    bool Taken;
  } cases[] = {
      {"JS*", "QS*", true},
      {"JS* QS* KS*", "AS*", true},  // round the corner
      {"JS*", "QH*", false},
      {"JS* QS* KS* AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS*", "JS*", false},  // thirteen at most
      {"", "JD*", false},  // bases come by themselves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " onto '" << c.Foundation << "'");
    SetUp();
    Set(R.Foundation[2], c.Foundation);
    Set(R.Waste, c.Card);
    Move(R.Waste, R.Foundation[2]);
    EXPECT_EQ(R.Waste->CardsCount() == 0, c.Taken);
  }
  for (const bool place : {true, false}) {
    SetUp();  // a new deal: the piles are made anew
    TDeck* pile = place ? R.Tableau[3] : R.Reserve[5];
    Set(pile, "");
    Set(R.Waste, "4C*");
    Move(R.Waste, pile);
    EXPECT_EQ(pile->CardsCount(), 0) << "places and braid take nothing, empty or not";
  }
}

TEST_F(BraidPosition, BasesGoHomeByThemselvesAndAPlaceIsRefilled) {
  Set(R.Reserve[7], "JH*");
  Set(R.Tableau[2], "QH*");
  Set(R.Stock, "3C 9D");
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "JH*") << "with automatic play off";
  EXPECT_EQ(R.Reserve[7]->CardsCount(), 0) << "the braid is not refilled";
  Tick();
  EXPECT_EQ(Describe(R.Tableau[2]), "QH*") << "nothing but bases moves by itself";

  Set(R.Waste, "5S*");
  // QH leaves its place for the foundation, and the same action brings the waste card in.
  DoubleClick(R.Tableau[2]);
  EXPECT_EQ(Describe(R.Foundation[1]), "JH* QH*");
  EXPECT_EQ(Describe(R.Tableau[2]), "5S*") << "from the waste";
  Set(R.Tableau[4], "KH*");
  Move(R.Tableau[4], R.Foundation[1]);
  EXPECT_EQ(Describe(R.Tableau[4]), "9D*") << "the waste empty: from the stock";
  // One undo takes back both the King's move and the refill, and 9D lies face down again.
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[4]), "KH*");
  EXPECT_EQ(Describe(R.Stock), "3C 9D");
}

}  // namespace
