/*
 * Deals game 59 and checks its layout, then tries column building, moves of whole runs, and play
 * to the foundations up to the win. Each test starts from a deal and replaces the cards with a
 * small position in text form. Acceptance is asked without a move, while moves, double clicks and
 * ticks are judged by the piles they leave.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Brigade = 59;

struct BrigadeGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(BrigadeGame, DealsTheAcesHomeSevenColumnsOfFiveAndThirteenReserveCards) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Brigade, number);
    // Creation order: the gathering pile (freed after the deal), foundations, columns, reserves.
    ASSERT_EQ(R.Decks().size(), 24u);
    EXPECT_EQ(R.Waste, nullptr);
    // The freed pile had ID 1, so foundations hold 2 to 5, columns 6 to 12 and reserves 13 to 25.
    EXPECT_EQ(R.Foundation[1]->DeckID(), 2);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 6);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 13);
    EXPECT_EQ(R.Board1->Score(), -52);
    EXPECT_EQ(Describe(R.Foundation[1]), "AS*");
    EXPECT_EQ(Describe(R.Foundation[4]), "AC*");
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), 5);
    // 4 Aces, 35 column cards and 13 reserve cards make 52; a duplicate would shrink the set.
    std::set<int> ids;
    for (TDeck* d : R.Decks())
      for (TCard* c = d->TopCard(); c; c = c->Below) {
        ids.insert(c->CardID);
        EXPECT_TRUE(c->Face());
      }
    EXPECT_EQ(ids.size(), 52u);
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(R.Reserve[i]->CardsCount(), 1);
  }
}

TEST_F(BrigadeGame, ColumnsBuildDownInAnySuitAndReservesTakeNothing) {
  const struct {
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"8C*", "7C*", true}, {"8C*", "7H*", true}, {"8C*", "9H*", false}, {"8C*", "6C*", false},
      {"AC*", "KH*", true}, {"", "5D*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Top << "'");
    Deal(Brigade, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Top);
    Set(R.Reserve[5], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Reserve[5]), c.Accepts);
    // Reserve 6 is empty here, so even a free reserve refuses a card.
    EXPECT_FALSE(Accepts(R.Reserve[6], R.Reserve[5]));
  }
}

TEST_F(BrigadeGame, ARunMovesThroughTheEmptyColumnsAsOneStep) {
  Deal(Brigade, 1);
  // Two free columns: a run of three moves, a run of four does not.
  Lay({{1, "9D*"}, {2, "KC* 8S* 7H* 6S*"}, {3, "TC* 9H* 8C* 7D* 6C*"}}, {4, 5});
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9D* 8S* 7H* 6S*");
  EXPECT_EQ(Describe(R.Tableau[2]), "KC*");
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[2]), "KC* 8S* 7H* 6S*") << "one undo step";
  Set(R.Tableau[1], "JD*");
  // The run that fits on JD starts at TC and is five cards long, more than two free columns can
  // carry, so nothing moves.
  Move(R.Tableau[3], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "JD*");
}

TEST_F(BrigadeGame, SafeCardsGoHomeFromColumnsAndReservesAndFourFullFoundationsWin) {
  Deal(Brigade, 1);
  EmptyAll();
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], std::string{'A', "SHDC"[f - 1], '*'});
  Set(R.Reserve[13], "2H*");
  Set(R.Tableau[7], "2S*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Reserve[13]), "2H*");
  // A double click works with automatic play off, where the tick before it left 2H alone.
  DoubleClick(R.Reserve[13]);
  EXPECT_EQ(Describe(R.Foundation[2]), "AH* 2H*");
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AS* 2S*");
  // The fourth run is laid one card short, so KC is the last card missing and the next tick
  // completes the game.
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], SuitRun("SHDC"[f - 1], false, f == 4 ? 1 : 0));
  Set(R.Tableau[7], "KC*");
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
