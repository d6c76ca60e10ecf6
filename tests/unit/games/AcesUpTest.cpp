#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int AcesUp = 65;

struct AcesUpGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  void SetUp() override { Deal(AcesUp, 1); }
  void Columns(const char* a, const char* b, const char* c, const char* d) {
    EmptyAll();
    const char* texts[] = {a, b, c, d};
    for (int i = 1; i <= 4; ++i) Set(R.Tableau[i], texts[i - 1]);
  }
  std::string Pile(const TDeck* d) const { return TTable::Describe(d); }
};

TEST_F(AcesUpGame, DealsOneCardToEachColumnAndTheRestToTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    Deal(AcesUp, number);
    // The gathering pile (1) is freed: the stock, the discard pile, the columns.
    EXPECT_EQ(R.Waste, nullptr);
    ASSERT_NE(R.Stock, nullptr);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Stock->CardsCount(), 48);
    for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());
    ASSERT_EQ(R.Foundation.Count(), 1);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Foundation[1]->CardsCount(), 0);
    EXPECT_EQ(R.Foundation[1]->ShowEmpty(), seFoundation) << "discarded cards score";
    ASSERT_EQ(R.Tableau.Count(), 4);
    std::set<int> ids;
    for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(R.Tableau[i]->DeckID(), 3 + i);
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(R.Board1->Score(), -52);
    EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);
  }
}

// A column's top card may be discarded while another column shows a higher card of its
// suit; the Ace ranks highest.
TEST_F(AcesUpGame, ACardGoesWhileAHigherOneOfItsSuitShows) {
  const struct {
    const char* T1;
    const char* T2;
    bool Discards;  // T1's top card
  } cases[] = {
      {"5H*", "9H*", true},  {"9H*", "5H*", false}, {"5H*", "9S*", false},
      {"KH*", "AH*", true},  {"AH*", "KH*", false},  // Aces high
      {"5H*", "9H* 2C*", false},                     // only top cards count
      {"9H* 5H*", "7H*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T1 << " beside " << c.T2);
    Columns(c.T1, c.T2, "", "");
    TCard* card = R.Tableau[1]->TopCard();
    bool action = true;
    R.Foundation[1]->OnAddWithRule(R.Foundation[1], card, action, false);
    EXPECT_EQ(action, c.Discards);
    // The player's double click discards the same way.
    R.Tableau[1]->Click();
    R.Tableau[1]->DblClick();
    EXPECT_EQ(R.Foundation[1]->CardsCount(), c.Discards ? 1 : 0);
  }
}

TEST_F(AcesUpGame, AnEmptyColumnTakesAnyTopCardAndNothingElseTakesOne) {
  Columns("5H*", "9H* 2C*", "", "KD*");
  Move(R.Tableau[2], R.Tableau[3]);
  EXPECT_EQ(Pile(R.Tableau[3]), "2C*");
  Move(R.Tableau[4], R.Tableau[1]);
  EXPECT_EQ(Pile(R.Tableau[1]), "5H*") << "nothing goes on a card";
  Move(R.Tableau[4], R.Foundation[1]);
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 0) << "no higher Diamond shows";
}

TEST_F(AcesUpGame, TheStockDealsARowInOneStep) {
  TBoard& b = *R.Board1;
  std::string before[5];
  for (int i = 1; i <= 4; ++i) before[i] = Pile(R.Tableau[i]);
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 44);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(R.Tableau[i]->CardsCount(), 2);
    EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
  }
  b.Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 48);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Pile(R.Tableau[i]), before[i]);
  // The last row: twelve clicks empty the stock, a thirteenth does nothing.
  for (int k = 0; k < 13; ++k) R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  EXPECT_EQ(R.Tableau[1]->CardsCount(), 13);
}

// The game offers no automatic play: the timer discards nothing, it notices the stuck state
// and the win.
TEST_F(AcesUpGame, TheTimerOnlyNoticesStuckAndWon) {
  Columns("5H*", "9H*", "4H*", "2S*");
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 0);
  EXPECT_FALSE(R.YouAreStuck()) << "the Fives and Fours of Hearts may go";
  Columns("5H*", "9S*", "4D*", "2C*");
  Tick();
  EXPECT_TRUE(R.YouAreStuck()) << "four suits, no stock";
  EXPECT_FALSE(R.Won);

  // All but the Aces discarded: won.
  EmptyAll();
  std::string rest;
  for (const char s : std::string("CDHS"))
    for (const char r : std::string("23456789TJQK")) rest += std::string{r, s, '*', ' '};
  Columns("AC* AD*", "AH*", "AS*", "KS*");
  Set(R.Foundation[1], rest.substr(0, rest.size() - 4));  // without the King of Spades
  Tick();
  EXPECT_FALSE(R.Won);
  R.Tableau[4]->Click();
  R.Tableau[4]->DblClick();
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 48);
  EXPECT_TRUE(R.Won);
}

}  // namespace
