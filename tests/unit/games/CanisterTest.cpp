/*
 * Deals game 138 and checks its layout, its row moves and its win. The later tests deal first,
 * then clear the table and write each pile as text, bottom card first, with a star on face-up
 * cards. Moves and clicks stand for the player, while a tick lets the rules act by themselves.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Canister = 138;

struct CanisterGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(CanisterGame, DealsEightRowsOfSevenAndSixFaceUp) {
  const int cards[] = {7, 7, 7, 7, 6, 6, 6, 6};
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Canister, number);
    // Creation order: the gathering piles (freed after the deal), foundations, rows.
    ASSERT_EQ(R.Decks().size(), 12u);
    // Ids 1 and 2 went to the two freed piles, so the foundations have 3 to 6 and the rows start
    // at 7.
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 7);
    EXPECT_EQ(R.Board1->Score(), -52);
    std::set<int> ids;
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(R.Tableau[i]->CardsCount(), cards[i - 1]) << i;
      for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    EXPECT_EQ(ids.size(), 52u);
  }
}

TEST_F(CanisterGame, RowsTakeOneRankDownInAnySuitAndOrderedRunsMoveAsAUnit) {
  const struct {
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"8C*", "7C*", true}, {"8C*", "7H*", true}, {"8C*", "9H*", false}, {"AC*", "KH*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Top << "'");
    Deal(Canister, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Top);
    Set(R.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]), c.Accepts);
  }
  // Without a free row, the part of the run that fits moves, whatever its length.
  Deal(Canister, 1);
  EmptyAll();
  Set(R.Tableau[1], "TD*");
  // The last five cards form the run; JS breaks it, being two ranks above 9C.
  Set(R.Tableau[2], "KC* JS* 9C* 8C* 7H* 6H* 5S*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "TD* 9C* 8C* 7H* 6H* 5S*");
  EXPECT_EQ(Describe(R.Tableau[2]), "KC* JS*");
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[2]), "KC* JS* 9C* 8C* 7H* 6H* 5S*");
}

TEST_F(CanisterGame, FoundationsHoldThirteenAndFourFullOnesWin) {
  Deal(Canister, 1);
  EmptyAll();
  Set(R.Tableau[3], "AH*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AH*") << "Aces go home even with automatic play off";
  // Spades on F4 are left one card short, and KS is that card.
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], SuitRun("HCDS"[f - 1], false, f == 4 ? 1 : 0));
  Set(R.Tableau[3], "KS*");
  // Automatic play is off, so this tick leaves the King in its row and the game unwon until the
  // double click.
  Tick();
  EXPECT_FALSE(R.Won);
  DoubleClick(R.Tableau[3]);
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
