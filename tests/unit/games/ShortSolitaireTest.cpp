/*
 * Checks card game number 18, whose foundations run from Three up through King and Ace to Two in
 * any suit, while columns build down in any suit. The first test checks the deal and the stock's
 * handlers; the others clear the table and lay out positions with Set. Rules are tried by asking a
 * foundation, by moving between columns, and by timer ticks with automatic play off and on.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int ShortSolitaire = 18;

struct ShortSolitaireGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  bool Accepts(TDeck* target, TCard* card) {
    // Starts as true, so a refusal has to be written by the rule; the final false makes the call a
    // question that moves nothing.
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

TEST_F(ShortSolitaireGame, DealsAThreeToTheFirstFoundationSixColumnsAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(ShortSolitaire, number);
    ASSERT_EQ(R.Decks().size(), 13u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.DrawFan->DeckID(), 2);
    EXPECT_EQ(R.Stock->DeckID(), 3);
    // Fits one point off per card and five for the Three on the foundation: -52 + 5 = -47.
    EXPECT_EQ(R.Board1->Score(), -47);
    EXPECT_EQ(R.Board1->Rotation_Counter(), -1) << "redeals without limit";
    EXPECT_TRUE(R.Stock->OnSelect.Is<&G::DealThree>());
    EXPECT_TRUE(R.Stock->OnEmptySelect.Is<&G::RedealThree>());
    // Expected for both deal numbers, so this card does not depend on the shuffle.
    EXPECT_EQ(Describe(R.Foundation[1]), "3C*");
    std::set<int> ids{R.Foundation[1]->TopCard()->CardID};
    EXPECT_EQ(R.Stock->CardsCount(), 27);
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 6; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 4);
      for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    for (int f = 2; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
    // 1 + 27 + 6 * 4 = 52, which leaves nothing for the waste or the fan.
    EXPECT_EQ(ids.size(), 52u);
  }
}

TEST_F(ShortSolitaireGame, FoundationsGoFromTheThreeUpInAnySuitToTheTwo) {
  // An empty foundation refuses a Three when asked, since Threes arrive through the timer. The
  // last row shows the other limit: 3H would follow 2S by rank, but thirteen cards are the end.
  const struct {
    const char* Pile;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"3C*", "4H*", true},  {"3C*", "4C*", true},  {"3C*", "5H*", false}, {"", "3H*", false},
      {"3C* 4D* 5S* 6H* 7C* 8D* 9S* TH* JC* QD* KS*", "AH*", true},
      {"3C* 4D* 5S* 6H* 7C* 8D* 9S* TH* JC* QD* KS* AH*", "2D*", true},
      {"3C* 4D* 5S* 6H* 7C* 8D* 9S* TH* JC* QD* KS* AH* 2S*", "3H*", false},  // full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Pile << "'");
    Deal(ShortSolitaire, 1);
    EmptyAll();
    Set(R.Foundation[2], c.Pile);
    Set(R.Waste, c.Card);
    EXPECT_EQ(Accepts(R.Foundation[2], R.Waste->TopCard()), c.Accepts);
  }
}

TEST_F(ShortSolitaireGame, ColumnsBuildDownInAnySuitAndAnEmptyOneTakesATwo) {
  // The Two is the last card to go home, so it takes the part a King has in other games and may
  // open an empty column. Below it the order runs on through Ace to King, which is why 2H AS KS
  // moves as one run.
  const struct {
    const char* Target;  // T1
    const char* Column;  // T2
    const char* Moved;   // T1 afterwards
    const char* Left;    // T2 afterwards
  } cases[] = {
      {"9C*", "KD* 8H*", "9C* 8H*", "KD*"},
      {"9C*", "KD* 7H*", "9C*", "KD* 7H*"},
      {"9C*", "JD* 8H* 7S* 6S*", "9C* 8H* 7S* 6S*", "JD*"},  // the run in any suit
      {"AC*", "5D* KH*", "AC* KH*", "5D*"},                  // a King on an Ace
      {"", "5D* 2H* AS* KS*", "2H* AS* KS*", "5D*"},         // the run a Two heads
      {"", "5D* 7H*", "", "5D* 7H*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Column << " onto '" << c.Target << "'");
    Deal(ShortSolitaire, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Column);
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Describe(R.Tableau[1]), c.Moved);
    EXPECT_EQ(Describe(R.Tableau[2]), c.Left);
  }
}

TEST_F(ShortSolitaireGame, ThreesGoHomeAndSafeCardsFollowWithAutoplay) {
  Deal(ShortSolitaire, 1);
  EmptyAll();
  Set(R.Tableau[3], "3H*");
  Set(R.DrawFan, "3S*");
  Set(R.Waste, "3D*");
  R.AutoplayOff = 1;
  // One tick clears all three places in turn, columns first, then the fan, then the waste, and the
  // foundations fill from left to right in that order.
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "3H*");
  EXPECT_EQ(Describe(R.Foundation[2]), "3S*");
  EXPECT_EQ(Describe(R.Foundation[3]), "3D*") << "the waste's Three in the same tick";
  Set(R.Tableau[3], "4C*");
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 1) << "automatic play is off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "3H* 4C*");
  R.Board1->ClearSelection();
  Set(R.Tableau[4], "5C*");
  // A double click is played as a plain click followed by the double click itself; the selection
  // is cleared beforehand so that this click starts afresh.
  R.Tableau[4]->Click();
  R.Tableau[4]->DblClick();
  EXPECT_EQ(Describe(R.Foundation[1]), "3H* 4C* 5C*") << "a double click plays in any suit";
}

}  // namespace
