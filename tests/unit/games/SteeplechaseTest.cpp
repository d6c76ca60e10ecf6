/*
 * Checks game 19 on a faked table: the deal, what each kind of pile accepts, and how runs, nines
 * and following cards travel. The acceptance cases call a pile's rule directly with a card from
 * the waste, so nothing moves; the last test makes real moves, ticks and clicks. That test is one
 * continuous game in which each step builds on the piles left by the one before, so its order
 * matters.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Steeplechase = 19;

struct SteeplechaseGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  bool Accepts(TDeck* target, TCard* card) {
    // Starts as true because the rule reports through this reference: a refusal turns it false,
    // and a rule that leaves it alone accepts.
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

TEST_F(SteeplechaseGame, DealsANineTheReserveTheColumnsAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Steeplechase, number);
    // Creation order: waste, stock, foundations, reserve, columns.
    ASSERT_EQ(R.Decks().size(), 19u);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 11);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 12);
    // One card at home is worth five points: -104 + 5 = -99.
    EXPECT_EQ(R.Board1->Score(), -99);
    EXPECT_EQ(Describe(R.Foundation[1]), "9C*");
    std::set<int> ids{R.Foundation[1]->TopCard()->CardID};
    EXPECT_EQ(R.Stock->CardsCount(), 82);
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    ASSERT_EQ(R.Reserve[1]->CardsCount(), 13);
    for (TCard* c = R.Reserve[1]->TopCard(); c; c = c->Below) {
      EXPECT_TRUE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= 8; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    // 1 base, 82 in the stock, 13 in the reserve and 8 in the columns make 104 different cards.
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(SteeplechaseGame, WhatFoundationsColumnsAndTheReserveTake) {
  enum TTarget { ToFoundation, ToColumn, ToReserve };
  const struct {
    TTarget Target;
    const char* Pile;
    const char* Card;
    // An empty foundation refuses even a nine here, as nines arrive by the timer. After 8C the
    // pile holds 13 cards, so 9D is refused although rank and colour fit.
    bool Accepts;
  } cases[] = {
      {ToFoundation, "9C*", "TH*", true},   {ToFoundation, "9C*", "TS*", false},
      {ToFoundation, "", "9H*", false},     {ToFoundation, "9C* TH* JS* QD* KC*", "AD*", true},
      {ToFoundation, "9C* TH* JS* QD* KC* AD* 2S* 3H* 4C* 5D* 6S* 7H* 8C*", "9D*", false},
      {ToColumn, "9C*", "8H*", true},       {ToColumn, "9C*", "8S*", false},
      {ToColumn, "AC*", "KD*", true},       {ToColumn, "", "5S*", true},
      {ToReserve, "5C*", "4H*", false},     {ToReserve, "", "4H*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Target << ": " << c.Card << " on '" << c.Pile << "'");
    Deal(Steeplechase, 1);
    EmptyAll();
    TDeck* target = c.Target == ToFoundation ? R.Foundation[2] : c.Target == ToColumn ? R.Tableau[2] : R.Reserve[1];
    Set(target, c.Pile);
    Set(R.Waste, c.Card);
    EXPECT_EQ(Accepts(target, R.Waste->TopCard()), c.Accepts);
  }
}

TEST_F(SteeplechaseGame, RunsMoveAndNinesGoHome) {
  Deal(Steeplechase, 1);
  EmptyAll();
  Set(R.Tableau[1], "JD*");
  // TS 9H 8C alternates in colour and fits on the red Jack as a unit; 5C is no part of the run and
  // stays behind.
  Set(R.Tableau[2], "5C* TS* 9H* 8C*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "JD* TS* 9H* 8C*");
  Set(R.Reserve[1], "4C* 9D*");
  Set(R.Waste, "9S*");
  // With automatic play off, a tick still sends nines home, so the two foundations are filled by
  // the base rule alone.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "9D*") << "from the reserve's top";
  EXPECT_EQ(Describe(R.Foundation[2]), "9S*") << "and the waste's, in the same tick";
  Set(R.Tableau[5], "TC*");
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "9D* TC*");
  // No tick may come between laying JH and the double click, or automatic play could take the card
  // first.
  Set(R.Tableau[5], "JH*");
  R.Board1->ClearSelection();
  // A mouse double click arrives as a click followed by a double click, so both are sent in that
  // order, starting with nothing selected.
  R.Tableau[5]->Click();
  R.Tableau[5]->DblClick();
  EXPECT_EQ(Describe(R.Foundation[1]), "9D* TC* JH*") << "a double click plays it";
}

}  // namespace
