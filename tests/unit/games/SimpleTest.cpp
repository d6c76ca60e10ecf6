/*
 * Deals game 22 on a faked table and checks its layout, its automatic base moves, its foundation
 * rule, the stock's row and the win. After the deal test, each case deals, empties the table and
 * lays a few cards written as text, bottom card first, with a star for face up. It then acts by a
 * tick, click, double click or move and reads the piles back in the same notation. EmptyAll has to
 * come after Deal, and foundation bases are set by hand because the cases don't use the dealt
 * ones.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Simple = 22;

struct SimpleGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(SimpleGame, DealsReservesThatMarkTheBasesAndARowOfPiles) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Simple, number);
    // Creation order: the gathering pile (freed after the deal), stock, foundations,
    // reserves, piles.
    ASSERT_EQ(R.Decks().size(), 25u);
    EXPECT_EQ(R.Waste, nullptr);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 11);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 19);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_EQ(R.Stock->CardsCount(), 88);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      // Walks the stock from the top card down through Below until it runs out; the ids join those
      // of the other piles in one set.
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(R.Foundation[i]->CardsCount(), 0);
      ASSERT_EQ(R.Reserve[i]->CardsCount(), 1);
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Reserve[i]->TopCard()->Face());
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      // The base is one rank above the reserve card, wrapping at the King: an 8 gives 8 % 13 + 1 =
      // 9, a King gives 13 % 13 + 1 = 1, an Ace.
      EXPECT_EQ(R.Foundation[i]->CardVal, R.Reserve[i]->TopCard()->Rank() % 13 + 1);
      ids.insert(R.Reserve[i]->TopCard()->CardID);
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    // A set drops duplicates, so 104 proves that the 88 + 8 + 8 cards are all different, not
    // merely that the counts add up.
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(SimpleGame, BaseCardsGoHomeOneATickFromPilesAndReservesButNotFromTheStock) {
  const struct {
    const char* Where;
    bool Moves;
  } cases[] = {{"pile", true}, {"reserve", true}, {"under a pile's top", false}, {"stock", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    Deal(Simple, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    for (int i = 1; i <= 8; ++i) R.Foundation[i]->CardVal = 9;
    // Only foundation 3 has base 5, so the Five of Hearts has a single possible home and the 2C
    // lying with it has none.
    R.Foundation[3]->CardVal = 5;
    const std::string where = c.Where;
    if (where == "pile") Set(R.Tableau[6], "2C* 5H*");
    if (where == "reserve") Set(R.Reserve[2], "5H*");
    if (where == "under a pile's top") Set(R.Tableau[6], "5H* 2C*");
    if (where == "stock") Set(R.Stock, "5H");
    Tick();
    EXPECT_EQ(Describe(R.Foundation[3]), c.Moves ? "5H*" : "");
  }
  // Two bases wait for two ticks, and an undo takes back one of them.
  Deal(Simple, 1);
  EmptyAll();
  // Foundation i gets base i, so 4C belongs on the fourth and 7D on the seventh, and each tick's
  // move shows up separately.
  for (int i = 1; i <= 8; ++i) R.Foundation[i]->CardVal = i;
  Set(R.Tableau[1], "4C*");
  Set(R.Tableau[2], "7D*");
  Tick();
  EXPECT_EQ(Describe(R.Foundation[4]), "4C*");
  EXPECT_EQ(Describe(R.Foundation[7]), "");
  Tick();
  EXPECT_EQ(Describe(R.Foundation[7]), "7D*");
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[2]), "7D*");
  EXPECT_EQ(Describe(R.Foundation[4]), "4C*");
}

TEST_F(SimpleGame, FoundationsGoUpInAnySuitRoundTheCornerAndEndAtThirteen) {
  const struct {
    std::string Foundation;
    int Base;
    const char* Card;
    // On the thirteen-card pile 9H would follow 8C in rank, so the count alone refuses it. The
    // last row offers a TH without a star: the right rank, but face down.
    bool Accepts;
  } cases[] = {
      {"", 9, "9S*", true},
      {"", 9, "TS*", false},
      {"9S*", 9, "TH*", true},
      {"9S*", 9, "JS*", false},
      {"KD*", 13, "AC*", true},
      {"9S* TH* JS* QD* KC* AH* 2S* 3D* 4C* 5H* 6S* 7D* 8C*", 9, "9H*", false},
      {"9S*", 9, "TH", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Foundation << "'");
    Deal(Simple, 1);
    EmptyAll();
    R.Foundation[1]->CardVal = c.Base;
    Set(R.Foundation[1], c.Foundation);
    Set(R.Tableau[1], c.Card);
    EXPECT_EQ(Accepts(R.Foundation[1], R.Tableau[1]), c.Accepts);
  }
  // Piles and reserves take nothing; a double click plays to the first foundation that takes
  // the card.
  Deal(Simple, 1);
  EmptyAll();
  Set(R.Tableau[1], "5C*");
  Set(R.Tableau[2], "4C*");
  Set(R.Reserve[1], "4D*");
  EXPECT_FALSE(Accepts(R.Tableau[1], R.Tableau[2]));
  EXPECT_FALSE(Accepts(R.Reserve[1], R.Tableau[2]));
  Set(R.Foundation[1], "3H* 4H* 5H* 6H*");
  // The first foundation ends on 6H and refuses 5C; the second ends on 4S, so the search has to go
  // on past the first.
  Set(R.Foundation[2], "AH* 2H* 3S* 4S*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Foundation[2]), "AH* 2H* 3S* 4S* 5C*");
}

TEST_F(SimpleGame, TheStockDealsARowAndTheGameIsWonWithEightFullFoundations) {
  Deal(Simple, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  // The last card written is the top one: TC goes to pile 1, 9C to pile 2 and so on to 3C on pile
  // 8, leaving 2C in the stock.
  Set(R.Stock, "2C 3C 4C 5C 6C 7C 8C 9C TC");
  Set(R.Tableau[1], "KD*");
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 1);
  EXPECT_EQ(Describe(R.Tableau[1]), "KD* TC*");
  EXPECT_EQ(Describe(R.Tableau[8]), "3C*");
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 9) << "one undo step";

  Deal(Simple, 1);
  EmptyAll();
  for (int f = 1; f <= 8; ++f) {
    R.Foundation[f]->CardVal = 1;
    // Foundation 8 is left one card short; (8 - 1) % 4 = 3 picks 'S', so the missing card is the
    // KS laid on pile 3 below.
    Set(R.Foundation[f], SuitRun("HCDS"[(f - 1) % 4], false, f == 8 ? 1 : 0));
  }
  Set(R.Tableau[3], "KS*");
  Tick();
  EXPECT_FALSE(R.Won);
  Move(R.Tableau[3], R.Foundation[8]);
  EXPECT_EQ(R.Foundation[8]->CardsCount(), 13);
  // Won is read only after a tick, here as before the last card, since the timer rule is what
  // these checks run.
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
