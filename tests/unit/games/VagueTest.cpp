/*
 * Checks game 134, where one pack is spread over eighteen single-card places and a stock of 34
 * that turns its top card up in place, since there is no waste. A foundation may start with any
 * card and then builds up in suit, passing from King to Ace, until it holds thirteen. Positions
 * are laid out by hand after a deal, and the game is won by the filling move itself.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Vague = 134;

struct VagueGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(VagueGame, DealsEighteenPlacesAndAStockOfThirtyFour) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Vague, number);
    // Creation order: the gathering pile (freed after the deal), stock, foundations, places.
    ASSERT_EQ(R.Decks().size(), 23u);
    EXPECT_EQ(R.Waste, nullptr);
    // The freed gathering pile had id 1, so the stock is 2, the foundations are 3 to 6 and the
    // places 7 to 24.
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 7);
    EXPECT_EQ(R.Board1->Score(), -52);
    EXPECT_EQ(R.Stock->CardsCount(), 34);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
    for (int i = 1; i <= 18; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    // 34 stock cards and 18 places make 52, and a card dealt twice would leave the set short.
    EXPECT_EQ(ids.size(), 52u);
  }
}

TEST_F(VagueGame, FoundationsStartWithAnyCardAndBuildUpInSuitToThirteen) {
  const struct {
    const char* Foundation;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"", "7H*", true},
      {"7H*", "8H*", true},
      {"7H*", "8D*", false},
      {"7H*", "6H*", false},
      {"KS*", "AS*", true},
      {"5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC* AC* 2C* 3C*", "4C*", true},
      {"5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC* AC* 2C* 3C* 4C*", "5D*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Foundation << "'");
    Deal(Vague, 1);
    EmptyAll();
    Set(R.Foundation[1], c.Foundation);
    Set(R.Tableau[1], c.Card);
    // The base is whatever card came first: a run begun on 5C passes KC and AC and is completed by
    // 4C as its thirteenth card.
    EXPECT_EQ(Accepts(R.Foundation[1], R.Tableau[1]), c.Accepts);
  }
}

TEST_F(VagueGame, TheStockTurnsItsTopCardUpForAFoundationOrAnEmptyPlace) {
  const struct {
    const char* From;  // stock, or a place
    const char* Target;
    bool Accepts;
  } cases[] = {
      {"stock", "", true},
      {"stock", "9S*", false},
      {"place", "", false},  // nothing is gained by moving a card from place to place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " onto '" << c.Target << "'");
    Deal(Vague, 1);
    EmptyAll();
    // The place used as a source is the second one, because the first is the target.
    TDeck* source = std::string(c.From) == "stock" ? R.Stock : R.Tableau[2];
    Set(source, "8H*");
    Set(R.Tableau[1], c.Target);
    EXPECT_EQ(Accepts(R.Tableau[1], source), c.Accepts);
  }
  Deal(Vague, 1);
  EmptyAll();
  Set(R.Stock, "2C 3C");
  Set(R.Foundation[1], "2C*");
  // The click only turns the 3C face up; it stays on the stock until it is moved.
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Stock), "2C 3C*");
  Move(R.Stock, R.Foundation[1]);
  EXPECT_EQ(Describe(R.Foundation[1]), "2C* 3C*");
  R.Stock->Click();
  Move(R.Stock, R.Tableau[5]);
  EXPECT_EQ(Describe(R.Tableau[5]), "2C*");
  // Turning a card and moving it are separate steps. The first undo brings the 2C back face up,
  // the second turns it down, and the 3C stays on its foundation.
  R.Board1->Undo();
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Stock), "2C");
}

TEST_F(VagueGame, TheMoveThatFillsTheLastFoundationWins) {
  Deal(Vague, 1);
  EmptyAll();
  // The last argument leaves cards off the end of the run, so the spades stop at the Queen and
  // wait for the KS.
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], SuitRun("HCDS"[f - 1], false, f == 4 ? 1 : 0));
  Set(R.Tableau[7], "KS*");
  Tick();
  EXPECT_FALSE(R.Won);
  // No tick follows, so the win has to be noticed while the move is made.
  DoubleClick(R.Tableau[7]);
  EXPECT_TRUE(R.Won);
}

}  // namespace
