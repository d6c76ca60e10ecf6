/*
 * Checks the deal, the pile rules and the timer-driven play of a patience game against the shared
 * fixture table. SetUp deals number 1 before each test; the later tests then empty the table and
 * lay out small positions as card strings, written bottom to top. Rules are asked through Accepts,
 * while moves, clicks and ticks change the table, which Pile reads back as text.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int FourLeafClovers = 96;

struct FourLeaf : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  void SetUp() override { Deal(FourLeafClovers, 1); }
  std::string Pile(const TDeck* d) const { return TTable::Describe(d); }
  bool Accepts(TDeck* target, TDeck* from) {
    TCard* card = from->TopCard();
    // Starts as true, so a refusal shows only if the rule handler clears it through the reference.
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

TEST_F(FourLeaf, DealsThirteenFansOfFour) {
  for (const std::uint32_t number : {1u, 4711u}) {
    Deal(FourLeafClovers, number);
    EXPECT_EQ(R.Waste, nullptr) << "the gathering pile is freed";
    ASSERT_EQ(R.Foundation.Count(), 1);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->CardsCount(), 0);
    EXPECT_EQ(R.Foundation[1]->CardVal, 1);
    ASSERT_EQ(R.Tableau.Count(), 13);
    // A set drops repeats, so 13 fans of 4 reach size 52 only if no card id occurs twice.
    std::set<int> ids;
    for (int i = 1; i <= 13; ++i) {
      EXPECT_EQ(R.Tableau[i]->DeckID(), 2 + i);
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 4);
      for (const TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(R.Board1->Score(), -52);
    EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);
  }
}

TEST_F(FourLeaf, WhatThePilesAndTheFoundationTake) {
  const struct {
    bool Foundation;  // else T1
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {true, "", "AH*", true},       {true, "", "2H*", false},  // only an Ace starts it
      {true, "AH*", "2S*", true},    {true, "AH* 2S*", "3D*", true}, {true, "AH*", "3H*", false},
      {true, "AH* 2S* 3D* 4C* 5H* 6S* 7D* 8C* 9H* TS* JD* QC* KH*", "AS*", true},  // round again
      {false, "9C*", "8C*", true},   {false, "9C*", "TH*", true},    {false, "9C*", "9H*", false},
      {false, "KC*", "AH*", true},   {false, "", "5D*", false},      // nothing on an empty pile
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on " << c.Top << (c.Foundation ? " (foundation)" : ""));
    EmptyAll();
    TDeck* target = c.Foundation ? R.Foundation[1] : R.Tableau[1];
    Set(target, c.Top);
    Set(R.Tableau[5], c.Card);
    EXPECT_EQ(Accepts(target, R.Tableau[5]), c.Accepts);
  }
  // Only the top card moves.
  EmptyAll();
  // 8D would fit on 9C but lies under 3S, which does not, so the target must stay unchanged.
  Set(R.Tableau[1], "9C*");
  Set(R.Tableau[2], "8D* 3S*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(R.Tableau[1]), "9C*");
}

TEST_F(FourLeaf, TheTimerStartsWithAnAceAndPlaysWithAutoplay) {
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.Tableau[3], "AD*");
  Set(R.Tableau[7], "2C*");
  Tick();
  EXPECT_EQ(Pile(R.Foundation[1]), "AD*") << "the Ace goes with autoplay off";
  // 2C could follow the Ace, yet a second tick leaves it until the double click sends it.
  Tick();
  EXPECT_EQ(Pile(R.Foundation[1]), "AD*");
  R.Tableau[7]->Click();
  R.Tableau[7]->DblClick();
  EXPECT_EQ(Pile(R.Foundation[1]), "AD* 2C*");
  R.AutoplayOff = 0;
  Set(R.Tableau[9], "3S*");
  Tick();
  EXPECT_EQ(Pile(R.Foundation[1]), "AD* 2C* 3S*");
  EXPECT_FALSE(R.Won);
  std::string pack;
  // Each card adds four characters, rank, suit, star and space, so cutting four drops the final KS
  // and leaves 51 cards for the tick to complete.
  for (int k = 0; k < 4; ++k)
    for (const char r : std::string("A23456789TJQK")) pack += std::string{r, "CDHS"[k], '*', ' '};
  Set(R.Foundation[1], pack.substr(0, pack.size() - 4));
  Set(R.Tableau[9], "KS*");
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
