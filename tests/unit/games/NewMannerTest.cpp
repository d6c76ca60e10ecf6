/*
 * Checks games 51 and 52, which differ in the number of piles, 18 or 12, and so in the size of the
 * stock. The tests run the same steps for both games: the deal, what a pile accepts, the stock's
 * row with undo and redo, and the way to a win. Apart from the deal test they start from an
 * emptied table, so the few cards laid by Set decide the result.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int NewManner = 51, Barricade = 52;

struct NewMannerGames : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(NewMannerGames, DealPilesOfThreeAndTheRestToTheStock) {
  const struct {
    int Game, Piles, Stock;
  } games[] = {{NewManner, 18, 50}, {Barricade, 12, 68}};
  for (const auto& game : games)
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << game.Game << " deal " << number);
      Deal(game.Game, number);
      // Creation order: the gathering pile (freed after the deal), stock, foundations, piles.
      ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(9 + game.Piles));
      EXPECT_EQ(R.Waste, nullptr);
      // The gathering pile had ID 1, and freeing it does not renumber the others. The 9 in the
      // count above is the stock plus eight foundations.
      EXPECT_EQ(R.Stock->DeckID(), 2);
      EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
      EXPECT_EQ(R.Tableau[1]->DeckID(), 11);
      EXPECT_EQ(R.Tableau.Count(), game.Piles);
      EXPECT_EQ(R.Board1->Score(), -104);
      // Three cards a pile leave 104 - 54 = 50 for 18 piles and 104 - 36 = 68 for 12.
      EXPECT_EQ(R.Stock->CardsCount(), game.Stock);
      std::set<int> ids;
      for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
      for (int i = 1; i <= game.Piles; ++i) {
        ASSERT_EQ(R.Tableau[i]->CardsCount(), 3);
        for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
          EXPECT_TRUE(c->Face());
          ids.insert(c->CardID);
        }
      }
      EXPECT_EQ(ids.size(), 104u);
    }
}

TEST_F(NewMannerGames, PilesTakeOneRankDownInAnySuitAndNothingWhenEmpty) {
  const struct {
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"8C*", "7H*", true}, {"8C*", "7C*", true}, {"8C*", "9H*", false}, {"8C*", "6D*", false},
      {"AC*", "KH*", true}, {"", "KH*", false},   {"", "5D*", false},
  };
  for (const int game : {NewManner, Barricade})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << game << ": " << c.Card << " on '" << c.Top << "'");
      Deal(game, 1);
      EmptyAll();
      Set(R.Tableau[1], c.Top);
      Set(R.Tableau[2], c.Card);
      // Accepts only asks and moves nothing. It takes the target first, whereas Move takes the
      // source first.
      EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]), c.Accepts);
    }
  // Only the top card moves.
  Deal(NewManner, 1);
  EmptyAll();
  Set(R.Tableau[1], "9S*");
  Set(R.Tableau[2], "9C* 8H* 7S* 8D*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9S* 8D*");
  EXPECT_EQ(Describe(R.Tableau[2]), "9C* 8H* 7S*");
}

TEST_F(NewMannerGames, TheStockDealsARowOntoEveryPileEmptyOrNot) {
  const struct {
    int Game, Piles;
  } games[] = {{NewManner, 18}, {Barricade, 12}};
  for (const auto& game : games) {
    SCOPED_TRACE(game.Game);
    Deal(game.Game, 1);
    EmptyAll();
    std::string stock;
    // Builds a row plus two cards without repeats: for 18 piles, k runs to 19 and gives the 13
    // clubs, then AD to 7D. The 9H laid on pile 2 is not among them.
    for (int k = 0; k < game.Piles + 2; ++k) stock += std::string{"A23456789TJQK"[k % 13], "CDHS"[k / 13], ' '};
    Set(R.Stock, stock);
    Set(R.Tableau[2], "9H*");
    R.Stock->Click();
    EXPECT_EQ(R.Stock->CardsCount(), 2);
    EXPECT_EQ(R.Tableau[1]->CardsCount(), 1) << "an empty pile gets a card too";
    EXPECT_EQ(R.Tableau[2]->CardsCount(), 2);
    EXPECT_EQ(R.Tableau[game.Piles]->CardsCount(), 1);
    R.Board1->Undo();
    EXPECT_EQ(R.Stock->CardsCount(), game.Piles + 2) << "one undo step";
    EXPECT_EQ(Describe(R.Tableau[2]), "9H*");
    R.Board1->Redo();
    // Redo has put the first row back, so two cards are left. They go to piles 1 and 2, and pile 3
    // keeps its single card: a short row is dealt as far as it reaches.
    R.Stock->Click();
    EXPECT_EQ(R.Stock->CardsCount(), 0);
    EXPECT_EQ(R.Tableau[1]->CardsCount(), 2);
    EXPECT_EQ(R.Tableau[3]->CardsCount(), 1);
  }
}

TEST_F(NewMannerGames, AcesGoHomeAndEightFullFoundationsWin) {
  for (const int game : {NewManner, Barricade}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    Set(R.Tableau[4], "5D* AH*");
    R.AutoplayOff = 1;
    Tick();
    EXPECT_EQ(Describe(R.Foundation[1]), "AH*") << "even with automatic play off";
    Set(R.Foundation[1], "");
    Set(R.Tableau[4], "");
    // Foundations 1 to 7 are full and the eighth, in spades, stops at the Queen, which makes 103
    // cards. The KS laid next is the only one still to come.
    for (int f = 1; f <= 8; ++f) Set(R.Foundation[f], SuitRun("CDHS"[(f - 1) % 4], false, f == 8 ? 1 : 0));
    Set(R.Tableau[4], "KS*");
    Tick();
    EXPECT_FALSE(R.Won);
    // With autoplay off the King stayed in its pile and nothing was won. Once it is on, a single
    // Tick call both sends the King home and sets Won.
    R.AutoplayOff = 0;
    Tick();
    EXPECT_EQ(R.Foundation[8]->CardsCount(), 13) << "the King ends the last foundation";
    EXPECT_TRUE(R.Won);
  }
}

}  // namespace
