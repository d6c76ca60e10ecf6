/*
 * Deals game 63 and checks its starting layout, its one kind of move, the double click, undo and
 * redo, and the win. The rule tests clear the table, set a few piles from text such as "9H*", act
 * on them, and compare the piles' text before and after. Piles are numbered from 1, and the text
 * of a pile runs from its bottom card to its top card. The stuck and won states are read after a
 * Tick.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Accordion = 63;

struct AccordionGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  void SetUp() override { Deal(Accordion, 1); }
  // Only the given piles hold cards.
  void Row(std::initializer_list<std::pair<int, const char*>> piles) {
    // Clearing first matters: the 52 dealt cards or the row of the previous case would otherwise
    // stay on the table. Piles that are not listed remain empty, which is how the cases with gaps
    // are made.
    EmptyAll();
    for (const auto& [i, text] : piles) Set(R.Tableau[i], text);
  }
  std::string Pile(int i) const { return TTable::Describe(R.Tableau[i]); }
};

TEST_F(AccordionGame, DealsTheWholePackIntoFourRowsOfSingleCards) {
  for (const std::uint32_t number : {1u, 4711u}) {
    Deal(Accordion, number);
    // The waste and 52 piles make 53; there is no stock and no foundation.
    ASSERT_EQ(R.Decks().size(), 53u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Waste->CardsCount(), 0);
    EXPECT_EQ(R.Stock, nullptr);
    EXPECT_EQ(R.Foundation.Count(), 0);
    ASSERT_EQ(R.Tableau.Count(), 52);
    std::set<int> ids;
    for (int i = 1; i <= 52; ++i) {
      TDeck* t = R.Tableau[i];
      EXPECT_EQ(t->DeckID(), 1 + i);
      // Thirteen piles to a row, 75 apart, with rows 110 apart. Pile 14 starts the second row at
      // (5, 115), and pile 52 stands at (905, 335).
      EXPECT_EQ(std::pair(t->Left(), t->Top()), std::pair(5 + 75 * ((i - 1) % 13), 5 + 110 * ((i - 1) / 13)));
      ASSERT_EQ(t->CardsCount(), 1);
      EXPECT_TRUE(t->TopCard()->Face());
      ids.insert(t->TopCard()->CardID);
    }
    // A set keeps one copy of an ID, so 52 entries from 52 single cards prove that no card was
    // dealt twice.
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(R.Board1->Score(), -52);
    EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);
  }
}

// A pile goes onto its neighbour or onto the third pile to its left, counting only piles
// that hold cards, when the two top cards share suit or rank; the whole pile moves.
TEST_F(AccordionGame, APileGoesOntoTheFirstOrThirdPileToItsLeft) {
  // In "third over gaps" the piles at 9, 5 and 2 are the first, second and third to the left of
  // 13, so 9S may go onto 9H although eleven places lie between them.
  const struct {
    const char* Name;
    std::initializer_list<std::pair<int, const char*>> Row;
    int From, To;
    bool Moves;
  } cases[] = {
      {"same suit, next", {{1, "9H*"}, {2, "3H*"}}, 2, 1, true},
      {"same rank, next", {{1, "9H*"}, {2, "9C*"}}, 2, 1, true},
      {"neither", {{1, "9H*"}, {2, "8C*"}}, 2, 1, false},
      {"third", {{1, "9H*"}, {2, "2C*"}, {3, "4D*"}, {4, "KH*"}}, 4, 1, true},
      {"second is no neighbour", {{1, "9H*"}, {2, "KC*"}, {3, "4D*"}}, 3, 1, false},
      {"fourth is none", {{1, "9H*"}, {2, "2C*"}, {3, "4D*"}, {4, "5S*"}, {5, "KH*"}}, 5, 1, false},
      {"gaps do not count", {{1, "9H*"}, {6, "3H*"}}, 6, 1, true},
      {"third over gaps", {{2, "9H*"}, {5, "2C*"}, {9, "4D*"}, {13, "9S*"}}, 13, 2, true},
      {"never to the right", {{1, "9H*"}, {2, "3H*"}}, 1, 2, false},
      {"never onto an empty place", {{3, "9H*"}}, 3, 2, false},
      {"the pile's top card counts", {{1, "9H*"}, {2, "9C* 4S*"}}, 2, 1, false},
      {"the whole pile moves", {{1, "9H*"}, {2, "QC* 4H*"}}, 2, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Row(c.Row);
    // Both texts must be taken before the move, as a legal move changes both piles. For 9H and
    // "QC* 4H*" the expected result is "9H* QC* 4H*", with the moved pile on top in its old order.
    const std::string to = Pile(c.To), from = Pile(c.From);
    Move(R.Tableau[c.From], R.Tableau[c.To]);
    if (c.Moves) {
      EXPECT_EQ(Pile(c.To), to + " " + from);
      EXPECT_EQ(Pile(c.From), "");
    } else {
      EXPECT_EQ(Pile(c.To), to);
      EXPECT_EQ(Pile(c.From), from);
    }
  }
}

TEST_F(AccordionGame, DoubleClickPrefersTheNeighbour) {
  // In the first case 2H shares its suit with 4H beside it and with 9H three piles away, so both
  // moves are legal and the result shows which is preferred.
  const struct {
    const char* Name;
    std::initializer_list<std::pair<int, const char*>> Row;
    int Clicked, To;  // To 0: nothing moves
  } cases[] = {
      {"both fit", {{1, "9H*"}, {2, "2C*"}, {3, "4H*"}, {4, "2H*"}}, 4, 3},
      {"only the third", {{1, "9H*"}, {2, "2C*"}, {3, "4D*"}, {4, "KH*"}}, 4, 1},
      {"neither", {{1, "9S*"}, {2, "2C*"}, {3, "4D*"}, {4, "KH*"}}, 4, 0},
      {"the first pile", {{1, "9S*"}}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Row(c.Row);
    const std::string clicked = Pile(c.Clicked);
    R.Tableau[c.Clicked]->Click();
    R.Tableau[c.Clicked]->DblClick();
    if (c.To) {
      EXPECT_EQ(Pile(c.Clicked), "");
      // Only the end is compared, since the target keeps its own cards underneath.
      EXPECT_TRUE(Pile(c.To).ends_with(clicked));
    } else {
      EXPECT_EQ(Pile(c.Clicked), clicked);
    }
  }
}

TEST_F(AccordionGame, WonWhenOnePileIsLeftStuckWhenNoPileFits) {
  // None of the pairs 2C on 9H, 4D on 2C, KS on 4D and KS on 9H shares suit or rank.
  Row({{1, "9H*"}, {2, "2C*"}, {3, "4D*"}, {4, "KS*"}});
  Tick();
  EXPECT_TRUE(R.YouAreStuck());
  EXPECT_FALSE(R.Won);
  // 2H goes onto 2C by rank, and the pile it then tops goes onto 9H by suit.
  Row({{1, "9H*"}, {2, "2C*"}, {3, "2H*"}});
  Tick();
  EXPECT_FALSE(R.YouAreStuck());
  Move(R.Tableau[3], R.Tableau[2]);
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(1), "9H* 2C* 2H*");
  // Undo takes the whole pile back where it was, redo brings it again.
  R.Board1->Undo();
  EXPECT_EQ(Pile(1), "9H*");
  EXPECT_EQ(Pile(2), "2C* 2H*");
  R.Board1->Redo();
  EXPECT_EQ(Pile(1), "9H* 2C* 2H*");
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
