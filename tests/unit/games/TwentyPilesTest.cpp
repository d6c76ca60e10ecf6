#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Grandfather = 80, Twenty = 81, Colorado = 82;

struct TwentyPiles : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  std::string Pile(const TDeck* d) const { return TTable::Describe(d); }
  int Cards(const TDeck* d) const { return d ? d->CardsCount() : 0; }
};

TEST_F(TwentyPiles, DealsTwentySingleCardsAndTheHomePiles) {
  const struct {
    int Game;
    bool Waste;
    int StockCards;
    bool StockTopUp;
    std::vector<std::string> Home;  // the eight home piles; empty: all empty
    int Score;
  } rows[] = {
      {Grandfather, true, 84, false, {}, -104},
      {Twenty, false, 76, false, {"AS*", "AH*", "AD*", "AC*", "KS*", "KH*", "KD*", "KC*"}, -64},
      {Colorado, false, 84, true, {}, -104},
  };
  constexpr int FirstHomeID = 3;
  for (const auto& row : rows)
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << "game " << row.Game << " deal " << number);
      Deal(row.Game, number);
      ASSERT_NE(R.Stock, nullptr);
      EXPECT_EQ(R.Waste != nullptr, row.Waste);
      EXPECT_EQ(Cards(R.Waste), 0);
      EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
      std::set<int> ids;
      for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) {
        EXPECT_EQ(c->Face(), row.StockTopUp && c == R.Stock->TopCard());
        ids.insert(c->CardID);
      }
      ASSERT_EQ(R.Foundation.Count(), 4);
      ASSERT_EQ(R.Reserve.Count(), 4);
      for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(R.Foundation[i]->DeckID(), FirstHomeID + i - 1);
        EXPECT_EQ(R.Reserve[i]->DeckID(), FirstHomeID + 3 + i);
        const auto home = [&](int k) { return row.Home.empty() ? std::string() : row.Home[k]; };
        EXPECT_EQ(Pile(R.Foundation[i]), home(i - 1));
        EXPECT_EQ(Pile(R.Reserve[i]), home(i + 3));
        for (const TDeck* d : {R.Foundation[i], R.Reserve[i]})
          if (d->TopCard()) ids.insert(d->TopCard()->CardID);
        EXPECT_EQ(R.Foundation[i]->CardVal, 1);
        EXPECT_EQ(R.Reserve[i]->CardVal, 13);
      }
      ASSERT_EQ(R.Tableau.Count(), 20);
      for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(R.Tableau[i]->DeckID(), FirstHomeID + 7 + i);
        ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
        EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
        ids.insert(R.Tableau[i]->TopCard()->CardID);
      }
      EXPECT_EQ(ids.size(), 104u);
      EXPECT_EQ(R.Board1->Score(), row.Score);
      EXPECT_EQ(R.Board1->RuleTimer().OnTimer.Is<&G::Colorado_Timer>(), row.StockTopUp);
    }
}

// The twenty piles take any card from the waste and nothing from one another or from the
// home piles; the home piles build up and down in suit, nothing on a King pile's Ace.
TEST_F(TwentyPiles, WhatGoesWhere) {
  const struct {
    const char* Why;
    int From;  // 0 waste (Colorado: the stock), 1 tableau 2, 2 Ace pile 1
    int To;    // 0 tableau 1, 1 Ace pile 1, 2 King pile 1
    const char* Target;
    const char* Card;
    bool Taken;
  } cases[] = {
      {"any card from the waste", 0, 0, "9C*", "4H*", true},
      {"the waste onto an empty pile", 0, 0, "", "4H*", true},
      {"no pile to pile", 1, 0, "9C*", "8C*", false},
      {"nothing back from a home pile", 2, 0, "9C*", "8C*", false},
      {"no pile to empty pile", 1, 0, "", "8C*", false},
      {"Ace pile up in suit", 1, 1, "AH* 2H*", "3H*", true},
      {"Ace pile not across suits", 1, 1, "AH* 2H*", "3S*", false},
      {"an Ace pile's base comes by itself", 0, 1, "", "AS*", false},
      {"King pile down in suit", 0, 2, "KD* QD*", "JD*", true},
      {"King pile not up", 0, 2, "KD* QD*", "KD*", false},
      {"nothing on a King pile's Ace", 1, 2, "KD* 2D* AD*", "KD*", false},
      {"a King pile's base comes by itself", 1, 2, "", "KD*", false},
  };
  for (const int game : {Grandfather, Colorado})
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << game << ": " << c.Why);
    Deal(game, 1);
    EmptyAll();
    TDeck* waste = R.Waste ? R.Waste : R.Stock;
    TDeck* from = c.From == 0 ? waste : c.From == 1 ? R.Tableau[2] : R.Foundation[1];
    TDeck* to = c.To == 0 ? R.Tableau[1] : c.To == 1 ? R.Foundation[1] : R.Reserve[1];
    Set(to, c.Target);
    Set(from, c.Card);
    EXPECT_EQ(Accepts(to, from), c.Taken);
  }
}

// A pile of the twenty that empties takes the waste's top card, or the stock's when there is
// no waste card; in Colorado the stock's next card then shows. The move and all it brings
// undo as one.
TEST_F(TwentyPiles, AnEmptiedPileIsRefilledAtOnce) {
  const struct {
    int Game;
    const char* Waste;
    const char* Stock;
    const char* Refill;
    const char* StockAfter;
  } cases[] = {
      {Grandfather, "5C* 9D*", "7S", "9D*", "7S"},
      {Grandfather, "", "7S 8H", "8H*", "7S"},
      {Grandfather, "", "", "", ""},
      {Colorado, "", "7S 8H*", "8H*", "7S*"},
      {Colorado, "", "7S 6D 8H*", "8H*", "7S 6D*"},
      {Colorado, "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": waste " << c.Waste << " stock " << c.Stock);
    Deal(c.Game, 1);
    EmptyAll();
    Set(R.Foundation[1], "AH* 2H*");
    Set(R.Tableau[3], "3H*");
    if (R.Waste) Set(R.Waste, c.Waste);
    Set(R.Stock, c.Stock);
    Move(R.Tableau[3], R.Foundation[1]);
    EXPECT_EQ(Pile(R.Foundation[1]), "AH* 2H* 3H*");
    EXPECT_EQ(Pile(R.Tableau[3]), c.Refill);
    EXPECT_EQ(Pile(R.Stock), c.StockAfter);
    R.Board1->Undo();
    EXPECT_EQ(Pile(R.Tableau[3]), "3H*");
    EXPECT_EQ(Pile(R.Stock), c.Stock);
    if (R.Waste) {
      EXPECT_EQ(Pile(R.Waste), c.Waste);
    }
  }
}

// Colorado's stock card goes onto any of the twenty, and the next one shows.
TEST_F(TwentyPiles, ColoradoPlaysFromTheStock) {
  Deal(Colorado, 1);
  EmptyAll();
  Set(R.Tableau[5], "9C*");
  Set(R.Stock, "7S 4D*");
  Move(R.Stock, R.Tableau[5]);
  EXPECT_EQ(Pile(R.Tableau[5]), "9C* 4D*");
  EXPECT_EQ(Pile(R.Stock), "7S*");
  R.Board1->Undo();
  EXPECT_EQ(Pile(R.Stock), "7S 4D*");
  R.Stock->Click();
  EXPECT_EQ(Pile(R.Stock), "7S 4D*") << "a click on the stock deals nothing";
}

TEST_F(TwentyPiles, TheStockGoesThroughTwice) {
  Deal(Grandfather, 1);
  for (int pass = 1; pass <= 2; ++pass) {
    while (R.Stock->TopCard()) R.Stock->Click();
    EXPECT_EQ(R.Waste->CardsCount(), 84);
    R.Stock->Click();
  }
  EXPECT_EQ(R.Stock->CardsCount(), 0) << "no third pass";
  EXPECT_EQ(R.Waste->CardsCount(), 84);
}

// The timer brings the bases, plays what fits with automatic play on, and wins only with
// all eight home piles full.
TEST_F(TwentyPiles, TheTimerPlaysHomeAndWins) {
  Deal(Grandfather, 1);
  EmptyAll();
  Set(R.Tableau[1], "AH*");
  Set(R.Tableau[2], "KS*");
  Set(R.Tableau[3], "2H*");
  Set(R.Waste, "QS*");
  R.AutoplayOff = 0;
  Settle();
  EXPECT_EQ(Pile(R.Foundation[1]) + "|" + Pile(R.Reserve[1]), "AH* 2H*|KS* QS*");

  Deal(Grandfather, 1);
  EmptyAll();
  Set(R.Tableau[1], "AH*");
  Set(R.Tableau[3], "2H*");
  R.AutoplayOff = 1;
  Settle();
  EXPECT_EQ(Pile(R.Foundation[1]), "AH*") << "only the base without automatic play";
  EXPECT_EQ(Pile(R.Tableau[3]), "2H*");

  Deal(Grandfather, 1);
  EmptyAll();
  R.AutoplayOff = 0;
  const char suits[] = {'S', 'H', 'D', 'C'};
  for (int i = 1; i <= 4; ++i) {
    Set(R.Foundation[i], SuitRun(suits[i - 1]));
    Set(R.Reserve[i], SuitRun(suits[i - 1], true, 1));
    Set(R.Tableau[i], std::string{'A', suits[i - 1], '*'});
  }
  Settle();
  EXPECT_TRUE(R.Won) << "won once the last Aces are down";
}

// Twenty's piles take a card only when empty, from anywhere; a click on the stock deals a row
// over the twenty as one step; the timer fills empty piles from the stock but plays nothing
// home by itself.
TEST_F(TwentyPiles, TwentyFillsSpacesAndDealsRows) {
  const struct {
    const char* Target;
    const char* Card;
    bool Taken;
  } cases[] = {
      {"", "8C*", true},
      {"9C*", "8C*", false},
      {"9D*", "9D*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " onto " << c.Target);
    Deal(Twenty, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]), c.Taken);
  }

  Deal(Twenty, 1);
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 56);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(R.Tableau[i]->CardsCount(), 2) << i;
    EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
  }
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 76) << "the row is one step";

  Deal(Twenty, 1);
  EmptyAll();
  R.AutoplayOff = 0;
  Set(R.Foundation[1], "AH*");
  Set(R.Tableau[1], "2H*");
  Set(R.Stock, "7S 8D");
  Settle();
  EXPECT_EQ(Pile(R.Foundation[1]), "AH*") << "nothing goes home by itself";
  EXPECT_EQ(Pile(R.Tableau[2]), "8D*");
  EXPECT_EQ(Pile(R.Tableau[3]), "7S*");
  EXPECT_EQ(R.Stock->CardsCount(), 0);
}

}  // namespace
