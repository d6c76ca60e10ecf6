/*
 * Checks game 68 on a faked table: the deal, the moves between columns and the rows dealt from the
 * stock. SetUp deals once before each test, and the move cases then only clear and refill the
 * columns instead of dealing again. Piles are laid and compared as text, bottom card first, with a
 * star for face up. The stock test plays on from the untouched deal, so its counts depend on six
 * cards in each column and 14 in the stock.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int SixBySix = 68;

struct SixBySixGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  void SetUp() override { Deal(SixBySix, 1); }
  std::string Pile(const TDeck* d) const { return TTable::Describe(d); }
};

TEST_F(SixBySixGame, DealsSixColumnsOfSixWithTwoAcesHome) {
  for (const std::uint32_t number : {1u, 4711u}) {
    Deal(SixBySix, number);
    EXPECT_EQ(R.Waste, nullptr) << "the gathering pile is freed";
    ASSERT_NE(R.Stock, nullptr);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Stock->CardsCount(), 14);
    for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());
    ASSERT_EQ(R.Foundation.Count(), 4);
    EXPECT_EQ(Pile(R.Foundation[1]), "AS*");
    EXPECT_EQ(Pile(R.Foundation[2]), "AH*");
    EXPECT_EQ(R.Foundation[3]->CardsCount() + R.Foundation[4]->CardsCount(), 0);
    std::set<int> ids;
    for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    ids.insert(R.Foundation[1]->TopCard()->CardID);
    ids.insert(R.Foundation[2]->TopCard()->CardID);
    for (int f = 1; f <= 4; ++f) {
      // Ids follow creation order: 1 is the gathering pile and 2 the stock, so the foundations
      // take 3 to 6 and the columns 7 to 12.
      EXPECT_EQ(R.Foundation[f]->DeckID(), 2 + f);
      EXPECT_TRUE(R.Foundation[f]->OnAddWithRule.Is<&G::AddSuitUp>());
      EXPECT_EQ(R.Foundation[f]->DeckTag, 4);
      EXPECT_EQ(R.Foundation[f]->CardVal, 1);
    }
    ASSERT_EQ(R.Tableau.Count(), 6);
    for (int i = 1; i <= 6; ++i) {
      TDeck* t = R.Tableau[i];
      EXPECT_EQ(t->DeckID(), 6 + i);
      EXPECT_EQ(t->DeckTag, 6);
      ASSERT_EQ(t->CardsCount(), 6);
      for (const TCard* c = t->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    // 14 in the stock, 2 aces and 6 x 6 in the columns make 52; a card dealt twice would leave the
    // set smaller.
    EXPECT_EQ(ids.size(), 52u);
    // Two aces at home lift the score by five each: -52 + 10 = -42.
    EXPECT_EQ(R.Board1->Score(), -42);
    EXPECT_TRUE(R.Board1->RuleTimer().OnTimer.Is<&G::Uni_Timer>());
  }
}

// Any card goes on a card one rank higher; only a run in suit travels with it.
TEST_F(SixBySixGame, AnyCardGoesDownButOnlyRunsInSuitMove) {
  const struct {
    const char* Target;
    const char* Source;
    const char* After;  // nullptr: refused
  } cases[] = {
      {"9C*", "8H*", "9C* 8H*"},
      {"9C*", "8C*", "9C* 8C*"},
      {"9C*", "7C*", nullptr},
      {"9C*", "TC*", nullptr},
      {"AC*", "KD*", "AC* KD*"},                           // round the corner
      {"9C*", "3D* 8H* 7H* 6H*", "9C* 8H* 7H* 6H*"},       // a run in suit onto any suit
      {"7S*", "3D* 8H* 7H* 6H*", "7S* 6H*"},               // the part that fits
      {"9C*", "3D* 8H* 7S* 6S*", nullptr},                 // 7S on 8H is no run here
      {"8C*", "3D* 8H* 7S* 6S*", "8C* 7S* 6S*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Source << " onto " << c.Target);
    EmptyAll();
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Source);
    // Kept for the refused moves, where After is null and the target must still read as it did
    // before.
    const std::string before = Pile(R.Tableau[1]);
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Pile(R.Tableau[1]), c.After ? c.After : before);
  }
  // An empty column: any card, or the run in suit when asked.
  EmptyAll();
  Set(R.Tableau[2], "3D* 9S* 8H* 7H*");
  // The answer must be in place before the move, which asks for it when the target column is
  // empty. With mrOk the whole run 8H 7H moves; 9S stays because its suit differs.
  Fake.Dialogs.EmptyColAnswer = Platform::mrOk;
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(R.Tableau[1]), "8H* 7H*");
}

TEST_F(SixBySixGame, TheStockDealsRowsOverTheColumns) {
  // 14 cards make two full rows of six and a last one of two, which reaches only columns 1 and 2.
  // Column 2 therefore ends with 6 + 3 = 9 cards and column 3 with 6 + 2 = 8.
  const int rows[] = {6, 6, 2};
  int dealt = 0;
  for (const int row : rows) {
    R.Stock->Click();
    dealt += row;
    EXPECT_EQ(R.Stock->CardsCount(), 14 - dealt);
    int total = 0;
    for (int i = 1; i <= 6; ++i) total += R.Tableau[i]->CardsCount();
    EXPECT_EQ(total, 36 + dealt);
  }
  EXPECT_EQ(R.Tableau[2]->CardsCount(), 9);
  EXPECT_EQ(R.Tableau[3]->CardsCount(), 8);
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 2) << "a row is one step";
}

}  // namespace
