/*
 * Checks one two-pack game built round a central mill: its deal, what each kind of pile accepts,
 * where a double click sends a card, and the win. Some tests ask a pile's rule directly, others go
 * through clicks and moves, so both the rule and the path to it are covered. Apart from the deal
 * and the turning of the stock, each position is laid by hand after EmptyAll, in a text form where
 * a star means face up and the last card is the top one.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int WindMill = 0;

struct WindMillGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  // Sails and corners share one list counted from 1: sails are 1 to 8 and corners 9 to 12, so
  // Corner(1) is SmallPiles[9].
  TDeck* Sail(int i) const { return R.SmallPiles[i]; }
  TDeck* Corner(int i) const { return R.SmallPiles[8 + i]; }
  TDeck* Mill() const { return R.DrawFan; }
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  // Asks the pile's own rule without making a move. The rule answers through action, which starts
  // as true, so a rule that leaves it untouched accepts the card.
  bool Accepts(TDeck* target, TCard* card) {
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

TEST_F(WindMillGame, DealsTheMillsAceTheSailsAndTheStock) {
  // Two different deals: the mill must start with the same Ace in both, whatever the shuffle.
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(WindMill, number);
    // Creation order: the gathering pile (kept as the waste), the stock, the mill, the
    // eight sails, the four corners.
    ASSERT_EQ(R.Decks().size(), 15u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(Mill()->DeckID(), 3);
    ASSERT_EQ(R.SmallPiles.Count(), 12);
    EXPECT_EQ(R.Board1->Score(), -99);
    EXPECT_EQ(R.Board1->Rotation_Counter(), -1) << "no redeal";
    EXPECT_FALSE(static_cast<bool>(R.Board1->RuleTimer().OnTimer)) << "no rule timer";
    EXPECT_EQ(R.Waste->CardsCount(), 0);
    EXPECT_EQ(R.Stock->CardsCount(), 95);
    // With no handler here, selecting the empty stock has nothing to run, which goes with the
    // missing redeal.
    EXPECT_FALSE(static_cast<bool>(R.Stock->OnEmptySelect));
    EXPECT_EQ(Describe(Mill()), "AC*") << "the first pack's first Ace";
    EXPECT_EQ(Mill()->ShowEmpty(), seFoundation);
    // The mill's Ace is counted first; with 95 stock cards and 8 sails that makes the 104 expected
    // below.
    std::set<int> ids{Mill()->TopCard()->CardID};
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(Sail(i)->DeckID(), 3 + i);
      ASSERT_EQ(Sail(i)->CardsCount(), 1);
      EXPECT_TRUE(Sail(i)->TopCard()->Face());
      EXPECT_TRUE(Sail(i)->OnAddWithRule.Is<&G::CellAdd>());
      ids.insert(Sail(i)->TopCard()->CardID);
    }
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(Corner(i)->DeckID(), 11 + i);
      EXPECT_EQ(Corner(i)->CardsCount(), 0);
      EXPECT_EQ(Corner(i)->ShowEmpty(), seFoundation);
      // 13 stands for the King, the card that starts an empty corner.
      EXPECT_EQ(Corner(i)->CardVal, 13);
    }
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(WindMillGame, WhatEachPileTakes) {
  enum TTarget { ToSail, ToCorner, ToMill };
  const struct {
    TTarget Target;
    const char* Pile;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {ToSail, "", "7H*", true},       {ToSail, "8H*", "7H*", false},   // one card each
      {ToCorner, "", "KD*", true},     {ToCorner, "", "QD*", false},    // a King starts a corner
      {ToCorner, "KD*", "QS*", true},  {ToCorner, "KD*", "QD*", true},  // down in any suit
      {ToCorner, "KD*", "JD*", false}, {ToCorner, "3D* 2C*", "AH*", true},
      {ToCorner, "2C* AH*", "KS*", false},                             // nothing on an Ace
      {ToMill, "AC*", "2D*", true},    {ToMill, "AC*", "3D*", false},   // up in any suit
      {ToMill, "QC*", "KH*", true},    {ToMill, "QC* KH*", "AS*", true},  // round after round
      {ToMill, "AC*", "AD*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Target << ": " << c.Card << " on '" << c.Pile << "'");
    Deal(WindMill, 1);
    EmptyAll();
    TDeck* target = c.Target == ToSail ? Sail(3) : c.Target == ToCorner ? Corner(2) : Mill();
    Set(target, c.Pile);
    // The card lies on the waste while the rule is asked, so it has a real source pile that is not
    // the target.
    Set(R.Waste, c.Card);
    EXPECT_EQ(Accepts(target, R.Waste->TopCard()), c.Accepts);
  }
  // The mill holds four rounds and no more.
  Deal(WindMill, 1);
  EmptyAll();
  // Builds 4 x 13 = 52 cards, Ace to King in clubs, then diamonds, hearts and spades. The top card
  // is then KS, on which an Ace would otherwise be the next one to fit, so only the full count can
  // refuse AS.
  std::string rounds;
  for (int round = 0; round < 4; ++round)
    for (const char r : std::string("A23456789TJQK")) rounds += std::string{r, "CDHS"[round], '*', ' '};
  Set(Mill(), rounds);
  Set(R.Waste, "AS*");
  EXPECT_FALSE(Accepts(Mill(), R.Waste->TopCard()));
}

TEST_F(WindMillGame, ADoubleClickPlaysToTheMillFirstThenToACorner) {
  const struct {
    const char* Mill;
    const char* Corner1;
    const char* Card;
    const char* MillAfter;
    const char* Corner1After;
    const char* Corner2After;
  } cases[] = {
      {"AC*", "", "2H*", "AC* 2H*", "", ""},
      {"AC*", "KD*", "QH*", "AC*", "KD* QH*", ""},
      {"AC*", "KD*", "KH*", "AC*", "KD*", "KH*"},  // the first empty corner for a King
      {"AC*", "", "7H*", "AC*", "", ""},          // nowhere to go
      {"JC*", "KD* QH*", "QS*", "JC* QS*", "KD* QH*", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Card);
    Deal(WindMill, 1);
    EmptyAll();
    Set(Mill(), c.Mill);
    Set(Corner(1), c.Corner1);
    Set(Sail(5), c.Card);
    // A selection left over from before would make the first click act on that card, so it is
    // cleared. A double click is then played as it arrives, a click followed by DblClick.
    R.Board1->ClearSelection();
    Sail(5)->Click();
    Sail(5)->DblClick();
    EXPECT_EQ(Describe(Mill()), c.MillAfter);
    EXPECT_EQ(Describe(Corner(1)), c.Corner1After);
    EXPECT_EQ(Describe(Corner(2)), c.Corner2After);
  }
}

TEST_F(WindMillGame, ACornersTopCardMayGoToTheMillButTheMillGivesNothingBack) {
  Deal(WindMill, 1);
  EmptyAll();
  Set(Mill(), "9C* TD*");
  Set(Corner(3), "KS* QS* JH*");
  Move(Corner(3), Mill());
  EXPECT_EQ(Describe(Mill()), "9C* TD* JH*");
  Set(Corner(3), "KS* QS*");
  // JH would fit on the corner's QS, so the refusal comes from the mill being the source and not
  // from the cards.
  Move(Mill(), Corner(3));
  EXPECT_EQ(Describe(Mill()), "9C* TD* JH*");
}

TEST_F(WindMillGame, TheStockTurnsOnceAndTheGameIsWonWhenTheLastCardArrives) {
  Deal(WindMill, 1);
  while (R.Stock->TopCard()) R.Stock->Click();
  // One click more, on a stock that is already empty: the 95 cards must stay on the waste.
  R.Stock->Click();
  EXPECT_EQ(R.Waste->CardsCount(), 95) << "no redeal";

  EmptyAll();
  std::string rounds;
  for (int round = 0; round < 4; ++round)
    for (const char r : std::string("A23456789TJQK")) rounds += std::string{r, "CDHS"[round], '*', ' '};
  Set(Mill(), rounds);
  // Corners 1 to 3 get a full run from King to Ace; the fourth, in hearts, stops at the 2. With
  // the mill's 52 that is 52 + 39 + 12 = 103 cards, and the Ace on the sail is the last of the
  // 104.
  for (int i = 1; i <= 4; ++i) {
    std::string down;
    for (const char r : std::string(i < 4 ? "KQJT98765432A" : "KQJT98765432")) down += std::string{r, "CDSH"[i - 1], '*', ' '};
    Set(Corner(i), down);
  }
  Set(Sail(1), "AH*");
  Move(Sail(1), Corner(4));
  EXPECT_EQ(Corner(4)->CardsCount(), 13);
  EXPECT_TRUE(R.Won);
  // A won game can still be taken back: the Ace returns to its sail.
  R.Board1->Undo();
  EXPECT_EQ(Describe(Sail(1)), "AH*");
}

}  // namespace
