/*
 * Checks game 34, played with two packs: its fixed court of Kings and one Ace, the moves each pile
 * takes, automatic play and the win. Each test deals first; those after the deal test then clear
 * the table and lay their own cards. Player moves go through Move or DoubleClick, while Tick runs
 * the automatic ones, which AutoplayOff holds back. The ninth foundation is the sultan, which
 * shows a King of Hearts but accepts no card.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Sultan = 34;

struct SultanGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(SultanGame, DealsTheCourtTheDivanAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Sultan, number);
    // Creation order: waste, stock, nine foundations, eight places.
    ASSERT_EQ(R.Decks().size(), 19u);
    // Waste and stock take IDs 1 and 2, the foundations 3 to 11 and the places 12 to 19, which
    // makes the 19 decks.
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 12);
    EXPECT_EQ(R.Board1->Score(), -59);
    EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
    EXPECT_EQ(R.Board1->Rotation_Number, 3);
    const char* court[] = {"KS*", "KH*", "KS*", "KD*", "KD*", "KC*", "AH*", "KC*", "KH*"};
    for (int f = 1; f <= 9; ++f) EXPECT_EQ(Describe(R.Foundation[f]), court[f - 1]) << f;
    // Of 104 cards, 9 lie on the foundations and 8 on the places, which leaves 87.
    EXPECT_EQ(R.Stock->CardsCount(), 87);
    EXPECT_EQ(R.Waste->CardsCount(), 0);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= 8; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    for (int f = 1; f <= 9; ++f) ids.insert(R.Foundation[f]->TopCard()->CardID);
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(SultanGame, WhatEachPileTakes) {
  const struct {
    int Foundation;     // 0: Tableau[1]
    const char* Pile;   // its cards
    const char* Card;   // the waste's card, moved by the player
    bool Taken;
  } cases[] = {
      {1, "KS*", "AS*", true},           // a King's foundation goes round the corner
      {1, "KS*", "AH*", false},          // in suit only
      {7, "AH*", "2H*", true},
      {7, "AH* 2H*", "4H*", false},
      {9, "KH*", "AH*", false},          // the sultan takes nothing
      {1, "KS* AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS* JS* QS*", "KS*", false},  // full at 13
      {0, "", "9D*", true},              // an empty place takes any card
      {0, "5C*", "4C*", false},          // and holds one only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " onto '" << c.Pile << "'");
    Deal(Sultan, 1);
    EmptyAll();
    // With automatic play off, the move below is what takes the card from the waste, so the result
    // speaks for the rule alone.
    R.AutoplayOff = 1;
    TDeck* target = c.Foundation ? R.Foundation[c.Foundation] : R.Tableau[1];
    Set(target, c.Pile);
    Set(R.Waste, c.Card);
    Move(R.Waste, target);
    // A refused card stays on the waste, so an empty waste means that the target took it.
    EXPECT_EQ(R.Waste->CardsCount() == 0, c.Taken);
  }
}

TEST_F(SultanGame, DoubleClickAndAutomaticPlayNeverCrownTheSultan) {
  Deal(Sultan, 1);
  EmptyAll();
  Set(R.Foundation[9], "KH*");
  Set(R.Foundation[2], "KH*");
  Set(R.Tableau[1], "AH*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Foundation[2]), "KH* AH*");
  EXPECT_EQ(Describe(R.Foundation[9]), "KH*");

  Set(R.Tableau[2], "2H*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(R.Tableau[2]->CardsCount(), 1) << "automatic play is off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[2]), "KH* AH* 2H*");
  // Foundation 2 now shows 2H, so the sultan's King is the one card in view that an Ace of Hearts
  // would follow.
  Set(R.Waste, "AH*");
  Tick();
  EXPECT_EQ(Describe(R.Waste), "AH*") << "no builder and not the sultan";
  EXPECT_EQ(Describe(R.Foundation[9]), "KH*");
}

TEST_F(SultanGame, WonWhenEveryCardIsHome) {
  Deal(Sultan, 1);
  EmptyAll();
  // The last argument of SuitRun leaves cards off the high end: 1 stops the run at the Queen, 2 at
  // the Jack. With missing = 0 a King therefore gets Ace to Queen, 13 cards in all.
  const auto kingsRun = [](char suit, int missing) {
    return "K" + std::string{suit} + "* " + SuitRun(suit, false, 1 + missing);
  };
  Set(R.Foundation[1], kingsRun('S', 0));
  Set(R.Foundation[2], kingsRun('H', 0));
  Set(R.Foundation[3], kingsRun('S', 0));
  Set(R.Foundation[4], kingsRun('D', 0));
  Set(R.Foundation[5], kingsRun('D', 0));
  Set(R.Foundation[6], kingsRun('C', 0));
  Set(R.Foundation[7], SuitRun('H', false, 1));  // the Ace of Hearts' pile ends with a Queen
  Set(R.Foundation[8], kingsRun('C', 1));
  Set(R.Foundation[9], "KH*");
  // The run on foundation 8 stops at the Jack of Clubs, so this Queen is the last card out: 7 x 13
  // in the King's piles, 12 on the Ace and the sultan make 104.
  Set(R.Tableau[5], "QC*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
