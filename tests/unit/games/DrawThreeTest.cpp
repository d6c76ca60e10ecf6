#include "GameFixture.h"

namespace {

// In the draw-three games the fan lies over the waste: the waste's top card comes into play
// only once the fan is empty, for the player's click and for the rule timer alike.
TEST(DrawThree, TheWasteUnderACardOfTheFanIsOutOfPlay) {
  constexpr std::string_view Ranks = "A23456789TJQK";
  for (const int game : {108, 105, 3, 18}) {
    SCOPED_TRACE(game);
    GameTests::TGameTable t;
    t.Deal(game, 1);
    Games::TGameRules& g = t.Rules;
    ASSERT_TRUE(g.DrawFan && g.Waste);
    const int base = g.BaseRank;
    // A base card, which the timer would send to an empty foundation.
    const std::string card = std::string(1, Ranks[static_cast<std::size_t>(base - 1)]) + "S*";
    const std::string fan = std::string(1, Ranks[static_cast<std::size_t>(base % 13 + 1)]) + "H*";
    t.EmptyAll();
    t.Set(g.Stock, "QC QD");
    t.Set(g.Waste, card);
    t.Set(g.DrawFan, fan);
    for (int i = 0; i < 3; ++i) t.Tick();
    EXPECT_EQ(g.Waste->CardsCount(), 1) << "the timer took the card from under the fan";
    g.Board1->ClearSelection();
    g.Waste->Click();
    EXPECT_NE(g.Board1->SelectedDeck, g.Waste) << "the card under the fan was picked up";

    t.Set(g.DrawFan, "");
    g.Board1->ClearSelection();
    g.Waste->Click();
    EXPECT_EQ(g.Board1->SelectedDeck, g.Waste) << "the waste's top card is in play once the fan is empty";
  }
}

}  // namespace
