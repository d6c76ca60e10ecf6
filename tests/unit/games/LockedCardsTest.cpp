/*
 * Checks game 152 in three steps: the opening deal, how the columns build, and how the foundations
 * fill. The deal test reads the fresh table. The other two clear it with EmptyAll, lay a few cards
 * with Set, act through Move, Settle or DoubleClick, and compare piles as text. That text runs
 * from the bottom card to the top one, rank before suit, with a star for a card lying face up.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int LockedCards = 152;

struct LockedCardsGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(LockedCardsGame, DealsSevenLockedCardsEightColumnsOfFiveAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(LockedCards, number);
    // One waste, one stock, seven PilesC, eight PilesA and eight PilesB make 25. ASSERT ends the
    // test on a wrong count, before the piles are indexed below.
    ASSERT_EQ(R.Decks().size(), 25u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.PilesC[1]->DeckID(), 3);
    EXPECT_EQ(R.PilesA[1]->DeckID(), 10);
    EXPECT_EQ(R.PilesB[1]->DeckID(), 18);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_EQ(R.Board1->Rotation_Number - R.Board1->Rotation_Counter(), 7) << "a redeal per locked card";
    EXPECT_EQ(R.Stock->CardsCount(), 57);
    // A set drops repeats, so 104 different IDs from 57 stock, 7 locked and 40 column cards show
    // that no card is missing or dealt twice.
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 7; ++i) {
      ASSERT_EQ(R.PilesC[i]->CardsCount(), 1);
      EXPECT_FALSE(R.PilesC[i]->TopCard()->Face());
      ids.insert(R.PilesC[i]->TopCard()->CardID);
    }
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(R.PilesA[i]->CardsCount(), 0);
      EXPECT_EQ(R.PilesA[i]->CardVal, 1) << "the foundations start with the Ace";
      ASSERT_EQ(R.PilesB[i]->CardsCount(), 5);
      for (TCard* c = R.PilesB[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(LockedCardsGame, ColumnsBuildDownInAlternatingColoursAndTakeAnyCardWhenEmpty) {
  const struct {
    const char* Column;
    const char* From;
    const char* After;  // the target column once the move is made
  } cases[] = {
      {"9S*", "8H*", "9S* 8H*"},
      {"9S*", "8D*", "9S* 8D*"},
      {"9S*", "8C*", "9S*"},
      {"9S*", "TH*", "9S*"},
      {"AS*", "KH*", "AS* KH*"},          // a King on an Ace
      {"9S*", "4C* 8H* 7C*", "9S* 8H* 7C*"},  // the part of the run that fits
      {"", "3D*", "3D*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Column) + " <- " + c.From);
    Deal(LockedCards, 1);
    EmptyAll();
    Set(R.PilesB[1], c.Column);
    Set(R.PilesB[2], c.From);
    Move(R.PilesB[2], R.PilesB[1]);
    EXPECT_EQ(Describe(R.PilesB[1]), c.After);
  }
}

TEST_F(LockedCardsGame, AcesStartTheFoundationsWhichBuildUpInSuit) {
  Deal(LockedCards, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.PilesB[3], "2H* AH*");
  Set(R.Waste, "AC*");
  // With autoplay off the Aces still go home, the column's before the waste's, while the uncovered
  // 2H stays although it fits on AH.
  Settle();
  EXPECT_EQ(Describe(R.PilesA[1]), "AH*") << "even with automatic play off";
  EXPECT_EQ(Describe(R.PilesA[2]), "AC*");
  EXPECT_EQ(Describe(R.PilesB[3]), "2H*");
  Set(R.PilesB[4], "2C*");
  Move(R.PilesB[4], R.PilesA[1]);
  EXPECT_EQ(Describe(R.PilesA[1]), "AH*") << "in suit only";
  DoubleClick(R.PilesB[3]);
  EXPECT_EQ(Describe(R.PilesA[1]), "AH* 2H*");
  Set(R.PilesA[3], SuitRun('D'));
  Set(R.PilesB[5], "AD*");
  // Columns let a King follow an Ace, but here an Ace of the same suit meets a King and is
  // refused.
  Move(R.PilesB[5], R.PilesA[3]);
  EXPECT_EQ(R.PilesA[3]->CardsCount(), 13) << "a full foundation takes nothing";
}

}  // namespace
