/*
 * Checks game 110, in which Queens head a row, the stock feeds that row, and cards leave it for
 * eight rising and eight falling piles. Positions are laid as text on a cleared table and then
 * driven by clicks, double clicks, Tick and Undo. Foundation holds the Queens' row, Reserve the
 * rising piles and Tableau the falling ones, so a card's usual path is Stock, Foundation, then
 * Reserve or Tableau.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Intrigue = 110;

struct IntrigueGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(IntrigueGame, DealsOneQueenOutAndEverythingElseToTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Intrigue, number);
    // Creation order: the gathering pile (freed after the deal), stock, the Queens' row, the
    // up piles, the down piles.
    ASSERT_EQ(R.Decks().size(), 25u);
    EXPECT_EQ(R.Waste, nullptr);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 11);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 19);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_EQ(Describe(R.Foundation[1]), "QC*");
    EXPECT_EQ(R.Stock->CardsCount(), 103);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    ids.insert(R.Foundation[1]->TopCard()->CardID);
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(IntrigueGame, UpPilesGoSixToKingWithoutTheQueenAndDownPilesFiveToAce) {
  const struct {
    bool Up;
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {true, "6C*", "7H*", true},   {true, "6C*", "8H*", false}, {true, "TC*", "JD*", true},
      {true, "JC*", "KD*", true},   {true, "JC*", "QD*", false}, {true, "KC*", "AD*", false},
      {true, "", "6D*", false},     {false, "5C*", "4H*", true}, {false, "5C*", "6H*", false},
      {false, "2C*", "AS*", true},  {false, "AC*", "KS*", false}, {false, "", "5S*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Up ? "up: " : "down: ") << c.Card << " on '" << c.Top << "'");
    Deal(Intrigue, 1);
    EmptyAll();
    TDeck* pile = c.Up ? R.Reserve[2] : R.Tableau[2];
    Set(pile, c.Top);
    Set(R.Foundation[3], std::string("QH* ") + c.Card);
    EXPECT_EQ(Accepts(pile, R.Foundation[3]), c.Accepts);
    EXPECT_FALSE(Accepts(R.Foundation[4], R.Foundation[3])) << "the Queens' row takes nothing by hand";
  }
  // Only a top card moves.
  Deal(Intrigue, 1);
  EmptyAll();
  Set(R.Reserve[1], "6C*");
  Set(R.Foundation[1], "QC* 7D* 9S*");
  // 7D would fit on the 6C by rank, so the refusal can only come from the 9S that covers it.
  TCard* seven = R.Foundation[1]->TopCard()->Below;
  bool action = true;
  R.Reserve[1]->OnAddWithRule(R.Reserve[1], seven, action, false);
  EXPECT_FALSE(action);
}

TEST_F(IntrigueGame, TheStockFeedsTheShortestQueenAndAQueenStartsAPileOfItsOwn) {
  Deal(Intrigue, 1);
  EmptyAll();
  // The rows hold three and two cards, so the 7S goes to the second. That makes it three each, and
  // the tie sends the 8C to the first. The QD opens the third row, which is then the shortest and
  // gets the 2C.
  Set(R.Foundation[1], "QC* 3D* 4D*");
  Set(R.Foundation[2], "QS* 9H*");
  Set(R.Stock, "2C QD 8C 7S");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Foundation[2]), "QS* 9H* 7S*");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Foundation[1]), "QC* 3D* 4D* 8C*") << "the leftmost of the shortest";
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Foundation[3]), "QD*");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Foundation[3]), "QD* 2C*");
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  // Each stock click is a step of its own, so two undos take back the 2C and then the QD.
  R.Board1->Undo();
  R.Board1->Undo();
  EXPECT_EQ(R.Foundation[3]->CardsCount(), 0);
  EXPECT_EQ(R.Stock->CardsCount(), 2);
}

TEST_F(IntrigueGame, SixesAndFivesStartTheirPilesAndKingsFollowJacks) {
  Deal(Intrigue, 1);
  EmptyAll();
  Set(R.Foundation[1], "QC* 6H*");
  Set(R.Foundation[2], "QD* 5S*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Reserve[1]), "6H*") << "even with automatic play off";
  EXPECT_EQ(Describe(R.Tableau[1]), "5S*");
  Set(R.Reserve[1], "6H* 7H* 8H* 9H* TH* JH*");
  Set(R.Foundation[1], "QC* KS*");
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "QC* KS*");
  DoubleClick(R.Foundation[1]);
  EXPECT_EQ(Describe(R.Reserve[1]), "6H* 7H* 8H* 9H* TH* JH* KS*");
  // Puts the King back into the row, so that the next tick, now with automatic play, has to move
  // it unaided.
  R.Board1->Undo();
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(R.Reserve[1]->CardsCount(), 7) << "a King goes onto a Jack by itself";
}

TEST_F(IntrigueGame, IsWonWhenEveryCardButTheQueensLiesOnTheSixteenPiles) {
  Deal(Intrigue, 1);
  EmptyAll();
  const std::string suits = "CDHSCDHS";
  for (int i = 1; i <= 8; ++i) {
    std::string up, down;
    const char suit = suits[static_cast<std::size_t>(i - 1)];
    for (const char r : std::string("6789TJK")) up += std::string{r, suit, '*', ' '};
    for (const char r : std::string(i == 8 ? "5432" : "5432A")) down += std::string{r, suit, '*', ' '};
    // Seven rising and five falling cards per pair make 96 over eight pairs, which is 104 less the
    // eight Queens. The last falling pile lacks its Ace, so the position is one card short of the
    // win.
    Set(R.Reserve[i], up);
    Set(R.Tableau[i], down);
  }
  Set(R.Foundation[1], "QC* AS*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won);
  DoubleClick(R.Foundation[1]);
  // The double click only moves the Ace. The win is looked for on the following tick.
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
