/*
 * Checks game 56, which has neither stock nor waste: two packs are dealt face up onto eight
 * foundations, four piles and twelve reserves. Foundations build up by rank whatever the suit, and
 * nothing else takes a card. With automatic play on, a card goes home by itself only if no other
 * available card wants the same place; otherwise the player decides by a double click. The tests
 * set up such contests by hand and count what leaves.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Vassal = 56;

struct VassalGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(VassalGame, DealsACardToEachFoundationAndEveryOtherCardFaceUp) {
  // These add up to 48, which with 4 piles of 12 and 8 foundation cards makes 104.
  const int reserveCards[] = {7, 5, 2, 4, 3, 3, 3, 3, 4, 4, 3, 7};
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Vassal, number);
    // Creation order: the gathering pile (freed after the deal), foundations, piles, reserves.
    ASSERT_EQ(R.Decks().size(), 24u);
    EXPECT_EQ(R.Waste, nullptr);
    EXPECT_EQ(R.Stock, nullptr);
    // Id 1 went to the freed gathering pile, so foundations are 2 to 9, piles 10 to 13 and
    // reserves 14 to 25.
    EXPECT_EQ(R.Foundation[1]->DeckID(), 2);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 10);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 14);
    // Two packs start at -104, and the eight cards already on foundations bring 5 points each.
    EXPECT_EQ(R.Board1->Score(), -64);
    for (int f = 1; f <= 8; ++f) {
      ASSERT_EQ(R.Foundation[f]->CardsCount(), 1);
      // The base is not fixed by the rules but taken from the dealt card, so it can differ between
      // foundations.
      EXPECT_EQ(R.Foundation[f]->CardVal, R.Foundation[f]->TopCard()->Rank()) << "its card is its base";
    }
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), 12);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(R.Reserve[i]->CardsCount(), reserveCards[i - 1]) << i;
    std::set<int> ids;
    for (TDeck* d : R.Decks())
      for (TCard* c = d->TopCard(); c; c = c->Below) {
        ids.insert(c->CardID);
        EXPECT_TRUE(c->Face());
      }
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(VassalGame, OnlyTheFoundationsTakeCardsAndADoubleClickSendsOneThere) {
  Deal(Vassal, 1);
  EmptyAll();
  Set(R.Foundation[1], "AC*");
  Set(R.Foundation[2], "AD* 2S*");
  Set(R.Tableau[1], "9H* 2H*");
  Set(R.Reserve[3], "3C*");
  Set(R.Tableau[2], "3D*");
  // The 2H is one below both the 3D and the 3C and would suit many a building rule, yet piles and
  // reserves refuse it.
  EXPECT_FALSE(Accepts(R.Tableau[2], R.Tableau[1]));
  EXPECT_FALSE(Accepts(R.Reserve[3], R.Tableau[1]));
  EXPECT_TRUE(Accepts(R.Foundation[1], R.Tableau[1]));
  EXPECT_FALSE(Accepts(R.Foundation[1], R.Reserve[3]));
  EXPECT_TRUE(Accepts(R.Foundation[2], R.Reserve[3]));
  R.AutoplayOff = 1;
  // This uses up the only place for a Three: F2 then needs a Four and F1 still needs a Two, so the
  // 3C cannot follow.
  DoubleClick(R.Tableau[2]);
  EXPECT_EQ(Describe(R.Foundation[2]), "AD* 2S* 3D*");
  DoubleClick(R.Reserve[3]);
  EXPECT_EQ(Describe(R.Reserve[3]), "3C*") << "no foundation takes it now";
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Foundation[1]), "AC* 2H*");
  EXPECT_EQ(Describe(R.Tableau[1]), "9H*");
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[1]), "9H* 2H*");
}

TEST_F(VassalGame, ACardGoesHomeByItselfOnlyWhereNoOtherCompetesForItsPlace) {
  const struct {
    const char* Foundations[3];  // the tops of F1..F3; F4..F8 wait for Queens
    const char* Cards[2];        // the tops of T1 and R12
    int Moved;                   // cards that go home
  } cases[] = {
      {{"5C*", "QH*", "QS*"}, {"6H*", "6S*"}, 0},  // two Sixes for one place: the player chooses
      {{"5C*", "5D*", "QS*"}, {"6H*", "6S*"}, 2},
      {{"5C*", "QH*", "QS*"}, {"6H*", "9S*"}, 1},
      {{"KC*", "KD*", "QS*"}, {"AH*", "AS*"}, 2},  // round the corner
      {{"5C*", "QH*", "QS*"}, {"7H*", "9S*"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Foundations[0] << " " << c.Foundations[1] << ": " << c.Cards[0] << " "
                                    << c.Cards[1]);
    Deal(Vassal, 1);
    EmptyAll();
    for (int f = 1; f <= 3; ++f) Set(R.Foundation[f], c.Foundations[f - 1]);
    // The suits hardly matter here, as foundations go by rank; Jacks are used because no case
    // offers a Queen.
    for (int f = 4; f <= 8; ++f) Set(R.Foundation[f], std::string{'J', "CDHS"[f % 4], '*'});
    Set(R.Tableau[1], c.Cards[0]);
    Set(R.Reserve[12], c.Cards[1]);
    R.AutoplayOff = 1;
    Tick();
    EXPECT_EQ(R.Tableau[1]->CardsCount() + R.Reserve[12]->CardsCount(), 2) << "nothing moves with automatic play off";
    R.AutoplayOff = 0;
    // Three ticks leave room for two cards to go one after the other, and would also expose a card
    // that should have stayed.
    for (int i = 0; i < 3; ++i) Tick();
    // Each source began with one card, so 2 less what remains is the number that went home.
    EXPECT_EQ(2 - R.Tableau[1]->CardsCount() - R.Reserve[12]->CardsCount(), c.Moved);
  }
}

TEST_F(VassalGame, EightFoundationsOfThirteenWin) {
  Deal(Vassal, 1);
  EmptyAll();
  // The eighth run is spades without the King, which waits on a pile.
  for (int f = 1; f <= 8; ++f) Set(R.Foundation[f], SuitRun("CDHS"[(f - 1) % 4], false, f == 8 ? 1 : 0));
  Set(R.Tableau[3], "KS*");
  // With automatic play on, the tick could play the King before the double click does.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won) << "the King is not yet played";
  DoubleClick(R.Tableau[3]);
  EXPECT_EQ(R.Foundation[8]->CardsCount(), 13);
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
