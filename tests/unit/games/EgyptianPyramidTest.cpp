/*
 * Checks game 21, played with two packs, on a fake table: the deal, what a pile takes from where,
 * and how the foundations start and fill. The pile rule is asked directly through its handler,
 * without a selection or a move. The foundation test works through the rule timer and through
 * clicks instead, because the two do not have the same powers there.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int EgyptianPyramid = 21;

struct EgyptianPyramidGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  bool Accepts(TDeck* target, TCard* card) {
    bool action = true;
    // The flag goes in as true and the handler clears it to refuse, so a handler that does nothing
    // counts as accepting.
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

TEST_F(EgyptianPyramidGame, DealsNinePilesAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(EgyptianPyramid, number);
    // Stock 2, foundations 3 to 10 and piles 11 to 19, with one more deck at id 1, make 19.
    ASSERT_EQ(R.Decks().size(), 19u);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 11);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_TRUE(R.Board1->RuleTimer().OnTimer.Is<&G::Uni_Timer>());
    EXPECT_EQ(R.Foundation[1]->DeckTag, 8);
    EXPECT_EQ(R.Foundation[1]->CardVal, 13);
    EXPECT_EQ(R.Tableau[1]->DeckTag, 9);
    EXPECT_EQ(R.Stock->CardsCount(), 95);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 9; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    // 95 cards in the stock and nine on the piles are the 104 of two packs.
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(EgyptianPyramidGame, PilesBuildDownInAnySuitAndEmptyOnesFillFromTheWasteOnly) {
  const struct {
    const char* Pile;
    const char* Card;
    bool FromWaste, Accepts;
  } cases[] = {
      {"9C*", "8C*", false, true}, {"9C*", "8H*", false, true}, {"9C*", "7H*", false, false},
      {"9C*", "TH*", false, false}, {"AC*", "KH*", false, true}, {"9C*", "8H*", true, true},
      {"", "8H*", false, false},   {"", "8H*", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Pile << "'" << (c.FromWaste ? " from the waste" : ""));
    Deal(EgyptianPyramid, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Pile);
    // The same card must really lie on the waste or on another pile, since an empty pile decides
    // by where the card comes from.
    TDeck* source = c.FromWaste ? R.Waste : R.Tableau[5];
    Set(source, c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], source->TopCard()), c.Accepts);
  }
}

TEST_F(EgyptianPyramidGame, FoundationsGoFromTheKingToTheQueenAndHoldThirteen) {
  Deal(EgyptianPyramid, 1);
  EmptyAll();
  Set(R.Tableau[2], "KS*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "KS*");
  // The run is full with the Queen on top. A King would follow by rank, as it did at the start, so
  // only the limit of thirteen can refuse it.
  Set(R.Foundation[1], "KS* AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS* JS* QS*");
  Set(R.Tableau[2], "KS*");
  EXPECT_FALSE(Accepts(R.Foundation[1], R.Tableau[2]->TopCard()));
  R.Board1->ClearSelection();
  R.Tableau[2]->Click();
  R.Tableau[2]->DblClick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 13) << "a double click respects the full foundation";
  EXPECT_EQ(R.Foundation[2]->CardsCount(), 0) << "a King starts a foundation only by the rule timer";
  Tick();
  EXPECT_EQ(Describe(R.Foundation[2]), "KS*");
}

}  // namespace
