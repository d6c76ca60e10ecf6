/*
 * Covers game 30, in which three trees of sixteen places are cleared onto the waste. The trees are
 * kept in the Tableau, Reserve and Foundation piles, so Foundation here is a source of cards and
 * not a place to build. The tests first check the deal, then which places are uncovered, then
 * which uncovered cards the waste takes, and last a short game through to the win. Most lay their
 * own cards after EmptyAll, since the rules look at which places are occupied.
 */
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int ThreeFirTrees = 30;

struct FirTreesGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  // Lets one loop run over all three trees: 1 is Tableau, 2 is Reserve, and any other number gives
  // Foundation.
  Games::TPiles<52>& Tree(int t) { return t == 1 ? R.Tableau : t == 2 ? R.Reserve : R.Foundation; }
  // Asks the pile's own select handler, which clears take to refuse. FreePlaces calls it only for
  // places that hold a card.
  bool Takeable(TDeck* d) {
    TCard* c = d->TopCard();
    bool take = true;
    d->OnSelect(d, c, take, false);
    return take;
  }
  // The places of tree t whose card may be taken, with every place in `gone` emptied.
  std::vector<int> FreePlaces(int t, const std::vector<int>& gone) {
    std::vector<int> out;
    EmptyAll();
    // Gives sixteen different cards: places 1 to 13 get Ace to King of Spades, and 14 to 16 get
    // AH, 2H and 3H, as (14 - 1) % 13 is 0 and (14 - 1) / 13 is 1.
    for (int i = 1; i <= 16; ++i) Set(Tree(t)[i], std::string{"A23456789TJQK"[(i - 1) % 13], "SH"[(i - 1) / 13], '*'});
    for (int i : gone) Set(Tree(t)[i], "");
    // Going upwards keeps the result sorted, as the vectors it is compared with are.
    for (int i = 1; i <= 16; ++i)
      if (Tree(t)[i]->TopCard() && Takeable(Tree(t)[i])) out.push_back(i);
    return out;
  }
};

TEST_F(FirTreesGame, DealsThreeTreesOfSixteenAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(ThreeFirTrees, number);
    ASSERT_EQ(R.Decks().size(), 50u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 3);
    // Each tree takes sixteen IDs in a row: 3 to 18, 19 to 34 and 35 to 50.
    EXPECT_EQ(R.Reserve[1]->DeckID(), 19);
    EXPECT_EQ(R.Foundation[16]->DeckID(), 50);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_EQ(R.Waste->CardsCount(), 0);
    // Three trees of 16 use 48 of the 104 cards.
    ASSERT_EQ(R.Stock->CardsCount(), 56);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int t = 1; t <= 3; ++t)
      for (int i = 1; i <= 16; ++i) {
        ASSERT_EQ(Tree(t)[i]->CardsCount(), 1);
        EXPECT_TRUE(Tree(t)[i]->TopCard()->Face());
        ids.insert(Tree(t)[i]->TopCard()->CardID);
      }
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(FirTreesGame, ACardIsFreeOnceNoCardOfTheRowBelowLiesOnIt) {
  // The places are numbered from the tip down, with 16 as the trunk. Place 7 waits for both 11 and
  // 12; with 13 and 16 gone as well, 8 is free too.
  const struct {
    std::vector<int> Gone;
    std::vector<int> Free;
  } cases[] = {
      {{}, {11, 12, 14, 15, 16}},                         // the lowest row but its middle, and the trunk
      {{16}, {11, 12, 13, 14, 15}},                        // the trunk gone frees the middle card
      {{11}, {12, 14, 15, 16}},                            // one card of a pair is not enough
      {{11, 12}, {7, 14, 15, 16}},                         //
      {{11, 12, 13, 16}, {7, 8, 14, 15}},                  //
      {{7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {4, 5, 6}},  // a row cleared frees the row above
      {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {1}},
  };
  Deal(ThreeFirTrees, 1);
  for (int t = 1; t <= 3; ++t)
    for (const auto& c : cases) {
      SCOPED_TRACE(t);
      EXPECT_EQ(FreePlaces(t, c.Gone), c.Free);
    }
}

TEST_F(FirTreesGame, TheWasteTakesAFreeCardOneRankAboveOrBelowInAnySuit) {
  const struct {
    const char* Waste;
    const char* Card;
    bool Covered;
    bool Takes;
  } cases[] = {
      {"7H*", "8S*", false, true}, {"7H*", "6H*", false, true}, {"7H*", "8H*", false, true},
      {"7H*", "9S*", false, false}, {"7H*", "7S*", false, false}, {"7H*", "8S*", true, false},
      {"KD*", "AC*", false, true}, {"AD*", "KC*", false, true}, {"", "8S*", false, false},
  };
  Deal(ThreeFirTrees, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Waste) + " <- " + c.Card);
    EmptyAll();
    Set(R.Waste, c.Waste);
    Set(R.Reserve[7], c.Card);
    // Place 11 lies over place 7, so 8S is refused here although its rank fits the Seven.
    if (c.Covered) Set(R.Reserve[11], "2C*");
    EXPECT_EQ(Accepts(R.Waste, R.Reserve[7]), c.Takes);
    for (TDeck* tree : {R.Tableau[11], R.Reserve[16], R.Foundation[1]})
      EXPECT_FALSE(Accepts(tree, R.Waste)) << "the trees take nothing";
  }
}

TEST_F(FirTreesGame, ADoubleClickPlaysAFreeCardAndClearingTheTreesWins) {
  Deal(ThreeFirTrees, 1);
  EmptyAll();
  Set(R.Waste, "5D*");
  Set(R.Foundation[1], "6C*");
  // This card covers place 1 and is itself covered by the one in place 4, so the cards must leave
  // in the order 4, 2, 1.
  Set(R.Foundation[2], "4S*");
  Set(R.Foundation[4], "7S*");
  DoubleClick(R.Foundation[1]);
  EXPECT_EQ(Describe(R.Foundation[1]), "6C*") << "covered by the row below";
  DoubleClick(R.Foundation[4]);
  EXPECT_EQ(Describe(R.Foundation[4]), "7S*") << "two ranks away";
  Set(R.Foundation[4], "");
  DoubleClick(R.Foundation[2]);
  EXPECT_EQ(Describe(R.Waste), "5D* 4S*");
  Tick();
  EXPECT_FALSE(R.Won) << "a card is left";
  DoubleClick(R.Foundation[1]);
  EXPECT_EQ(Describe(R.Waste), "5D* 4S*") << "6C is two ranks above the Four";
  // Puts a Five on top so that 6C fits at last.
  Set(R.Waste, "5D* 4S* 5H*");
  // Read just before the play, so that the difference counts this one card.
  const int score = R.Board1->Score();
  DoubleClick(R.Foundation[1]);
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 0);
  EXPECT_EQ(R.Board1->Score(), score + 5) << "each card played onto the waste counts";
  // The waste holds four cards and the stock none, so the win rests on the trees being empty and
  // not on a count of cards.
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
