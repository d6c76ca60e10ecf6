/*
 * Deals game 12 on a test table, then checks the layout, what the piles take, how the stock deals
 * a row and when the game is won. Each test starts from a numbered deal; the later ones clear the
 * table and lay out cards as text, bottom card first, with a star for face up. They then click,
 * move or tick, and read the piles back in the same notation.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Turncoats = 12;

struct TurncoatsGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  bool Accepts(TDeck* target, TCard* card) {
    // The rule handler refuses a card by clearing this flag, so it has to start as true.
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

TEST_F(TurncoatsGame, DealsTwelvePilesAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Turncoats, number);
    // Creation order: the gathering pile (freed after the deal), stock, foundations, piles.
    ASSERT_EQ(R.Decks().size(), 17u);
    EXPECT_EQ(R.Waste, nullptr);
    // Ids are not renumbered when the gathering pile goes: the stock keeps 2, the four foundations
    // start at 3 and the piles at 7.
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 7);
    EXPECT_EQ(R.Board1->Score(), -52);
    EXPECT_TRUE(R.Stock->OnSelect.Is<&G::DealRow>());
    EXPECT_EQ(R.Stock->CardsCount(), 40);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 12; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    // The set drops repeated ids, so 40 stock cards and 12 pile cards reach 52 only if no card was
    // dealt twice.
    EXPECT_EQ(ids.size(), 52u);
  }
}

TEST_F(TurncoatsGame, PilesTakeOneRankUpOrDownInTheOtherColour) {
  const struct {
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"7C*", "8H*", true},  {"7C*", "6D*", true},  {"7C*", "8S*", false}, {"7C*", "6C*", false},
      {"7C*", "9H*", false}, {"7C*", "7H*", false}, {"KC*", "AH*", true},  {"AD*", "KS*", true},
      {"", "8H*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Top << "'");
    Deal(Turncoats, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Top);
    Set(R.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]->TopCard()), c.Accepts);
  }
  // Only the top card moves.
  Deal(Turncoats, 1);
  EmptyAll();
  Set(R.Tableau[1], "9S*");
  // The 8H would fit on the 9S, so moving part of the run would show. The 7S alone is two ranks
  // off and of the same colour.
  Set(R.Tableau[2], "9C* 8H* 7S*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9S*");
}

TEST_F(TurncoatsGame, TheStockDealsARowAndEmptyPilesFillFromIt) {
  Deal(Turncoats, 1);
  EmptyAll();
  Set(R.Stock, "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC KD");
  // Pile 2 gets the Ace and pile 12 the Jack, while pile 1 stays empty. Thirteen stock cards for
  // twelve piles leave one over.
  for (int i = 2; i <= 12; ++i) Set(R.Tableau[i], std::string{"A23456789TJ"[i - 2], 'H', '*'});
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 1);
  EXPECT_EQ(Describe(R.Tableau[1]), "KD*") << "the empty pile gets the top card first";
  EXPECT_EQ(Describe(R.Tableau[12]), "JH* 3C*");
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 13) << "one undo step";
  R.Board1->Redo();
  R.Stock->Click();  // the last card goes to the first pile
  EXPECT_EQ(Describe(R.Tableau[1]), "KD* 2C*");
  EXPECT_EQ(R.Stock->CardsCount(), 0);
}

TEST_F(TurncoatsGame, AcesGoHomeAndTheGameIsWonWithFourFullFoundations) {
  Deal(Turncoats, 1);
  EmptyAll();
  Set(R.Tableau[5], "AH*");
  // The Ace must go home even with automatic play off; the King further down must not.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AH*");
  for (int f = 1; f <= 4; ++f) {
    std::string run;
    // The fourth run stops at the Queen, so the KS set below is the one card still to be played.
    for (const char r : std::string(f < 4 ? "A23456789TJQK" : "A23456789TJQ")) run += std::string{r, "HCDS"[f - 1], '*', ' '};
    Set(R.Foundation[f], run);
  }
  Set(R.Tableau[5], "KS*");
  Tick();
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
