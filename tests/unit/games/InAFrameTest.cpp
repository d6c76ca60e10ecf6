/*
 * Plays game 4 on the shared test table and checks its deal, its building rules, the moves of its
 * timer and its win. After the deal test, each test clears the table with EmptyAll, lays a small
 * position written as text, and then asks a pile's add handler, moves a card or runs the timer
 * with Tick. AutoplayOff separates the moves the timer makes regardless from those it makes only
 * in automatic play, so it is set before the Tick that it is meant for.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int InAFrame = 4;

struct InAFrameGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  bool Accepts(TDeck* target, TCard* card) {
    // The handler refuses by clearing action, so it has to start as true.
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

TEST_F(InAFrameGame, DealsTheFrameAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(InAFrame, number);
    // Creation order: the gathering pile (kept as the waste), the stock, the frame, the
    // foundations.
    ASSERT_EQ(R.Decks().size(), 22u);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    ASSERT_EQ(R.PilesD.Count(), 12);
    ASSERT_EQ(R.Foundation.Count(), 8);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_EQ(R.Board1->Rotation_Counter(), -1) << "no redeal";
    EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);
    EXPECT_EQ(R.Waste->CardsCount(), 0);
    EXPECT_EQ(R.Stock->CardsCount(), 92);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= 12; ++i) {
      EXPECT_EQ(R.PilesD[i]->DeckID(), 2 + i);
      ASSERT_EQ(R.PilesD[i]->CardsCount(), 1);
      EXPECT_TRUE(R.PilesD[i]->TopCard()->Face());
      ids.insert(R.PilesD[i]->TopCard()->CardID);
    }
    for (int f = 1; f <= 8; ++f) {
      TDeck* d = R.Foundation[f];
      EXPECT_EQ(d->DeckID(), 14 + f);
      EXPECT_EQ(d->CardsCount(), 0);
      EXPECT_EQ(d->CardVal, 2);
      EXPECT_TRUE(d->OnAddWithRule.Is<&G::AddToFoundation>());
    }
    // 92 stock cards and 12 frame cards make 104. A CardID dealt twice would collapse in the set
    // and lower the count.
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(InAFrameGame, TheFrameBuildsDownInSuitOneCardAtATime) {
  const struct {
    const char* Pile;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"", "7H*", true},      {"8H*", "7H*", true},  {"8H*", "7D*", false}, {"8H*", "9H*", false},
      {"8H*", "6H*", false},  {"AS*", "KS*", true},  {"2S*", "AS*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Pile << "'");
    Deal(InAFrame, 1);
    EmptyAll();
    Set(R.PilesD[3], c.Pile);
    Set(R.Waste, c.Card);
    EXPECT_EQ(Accepts(R.PilesD[3], R.Waste->TopCard()), c.Accepts);
  }
  // Only the top card moves, even off an ordered pile.
  Deal(InAFrame, 1);
  EmptyAll();
  // The 9H would fit the Ten, but only the 7H is offered, so the pile stays as it is. Once an 8H
  // lies there instead, the same 7H is taken.
  Set(R.PilesD[1], "9H* 8H* 7H*");
  Set(R.PilesD[2], "TH*");
  Move(R.PilesD[1], R.PilesD[2]);
  EXPECT_EQ(Describe(R.PilesD[2]), "TH*");
  Set(R.PilesD[2], "8H*");
  Move(R.PilesD[1], R.PilesD[2]);
  EXPECT_EQ(Describe(R.PilesD[2]), "8H* 7H*");
}

TEST_F(InAFrameGame, FoundationsGoFromTheTwoToTheAce) {
  Deal(InAFrame, 1);
  EmptyAll();
  Set(R.PilesD[4], "2C*");
  Set(R.Waste, "2D*");
  R.AutoplayOff = 1;
  Tick();  // a Two of the frame, and one of the waste
  EXPECT_EQ(Describe(R.Foundation[1]), "2C*");
  EXPECT_EQ(Describe(R.Foundation[2]), "2D*");
  Set(R.PilesD[4], "3C*");
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 1) << "automatic play is off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "2C* 3C*");
  Set(R.Foundation[1], "2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*");
  Set(R.PilesD[4], "AC*");
  EXPECT_TRUE(Accepts(R.Foundation[1], R.PilesD[4]->TopCard())) << "the Ace ends the suit";
  Set(R.Foundation[1], "2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC* AC*");
  // An Ace took its place above the King, but the run does not go round again: with thirteen cards
  // down, even a Two is refused.
  Set(R.PilesD[4], "2C*");
  EXPECT_FALSE(Accepts(R.Foundation[1], R.PilesD[4]->TopCard())) << "a full foundation takes no more";
}

TEST_F(InAFrameGame, WonOnlyWhenAllEightFoundationsAreFull) {
  Deal(InAFrame, 1);
  EmptyAll();
  for (int f = 1; f <= 8; ++f) {
    std::string run;
    // The eighth run stops at the King of spades, twelve cards long, so the AS in the frame is the
    // one card still needed.
    for (const char r : std::string(f < 8 ? "23456789TJQKA" : "23456789TJQK")) run += std::string{r, "CDHSCDHS"[f - 1], '*', ' '};
    Set(R.Foundation[f], run);
  }
  Set(R.PilesD[7], "AS*");
  // With automatic play off the Ace stays in the frame and nothing is won. Once it is on, a single
  // tick both plays the Ace and sees the win.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
