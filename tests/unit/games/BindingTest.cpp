/*
 * Runs games 31 and 157 through shared tables of cases for the deal and for what each pile takes,
 * then tests what is special to the first: a waste that refills emptied piles and a stock that
 * gathers the piles for a new pass. Every case starts with a fresh deal, since the game number
 * decides the rules, and most then empty the table and set piles from text. In that text the last
 * card is the top one, and a card without a star lies face down. Tests that need the cards to stay
 * put switch automatic play off first.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Binding = 31, GuardsCollar = 157;

struct BindingGames : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  // Walks from the top card down through Below until null, so an empty pile gives an empty set.
  std::set<int> Ids(const TDeck* d) {
    std::set<int> ids;
    for (const TCard* c = d->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    return ids;
  }
};

TEST_F(BindingGames, DealAsTheirRowsSay) {
  // The numbers of a row must agree with each other. Binding has 2 + 5 + 20 + 8 = 35 piles, and 68
  // + 10 + 5 + 20 cards with one base card make 104; GuardsCollar has 2 + 4 + 13 + 4 = 23 piles,
  // and 34 + 4 + 13 + 1 = 52 cards.
  const struct {
    int Game;
    std::size_t Piles;
    int Stock, Waste, Columns, Reserves, Foundations;
    const char* Base;
    int Score, RedealsLeft;
  } cases[] = {
      {Binding, 35, 68, 10, 5, 20, 8, "7S*", -99, 2},
      {GuardsCollar, 23, 34, 0, 4, 13, 4, "JS*", -47, 0},
  };
  for (const auto& c : cases)
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(std::to_string(c.Game) + " deal " + std::to_string(number));
      Deal(c.Game, number);
      ASSERT_EQ(R.Decks().size(), c.Piles) << "the gathering pile is freed";
      EXPECT_EQ(R.Waste->DeckID(), 1);
      EXPECT_EQ(R.Stock->DeckID(), 2);
      EXPECT_EQ(R.Tableau[1]->DeckID(), 3);
      // Columns, reserves and foundations are numbered on from 3 in that order. Binding's reserves
      // start at 8 and its foundations at 28; GuardsCollar's start at 7 and 20.
      EXPECT_EQ(R.Reserve[1]->DeckID(), 3 + c.Columns);
      EXPECT_EQ(R.Foundation[1]->DeckID(), 3 + c.Columns + c.Reserves);
      EXPECT_EQ(R.Board1->Score(), c.Score);
      const TBoard& b = *R.Board1;
      // A negative counter means that the game has no redeal, and is read as none left instead of
      // being subtracted.
      EXPECT_EQ(b.Rotation_Counter() < 0 ? 0 : b.Rotation_Number - b.Rotation_Counter(), c.RedealsLeft);
      EXPECT_EQ(R.Stock->CardsCount(), c.Stock);
      EXPECT_EQ(R.Waste->CardsCount(), c.Waste);
      for (const TCard* card = R.Stock->TopCard(); card; card = card->Below) EXPECT_FALSE(card->Face());
      // GuardsCollar starts with an empty waste, where there is no top card to look at.
      if (c.Waste) {
        EXPECT_TRUE(R.Waste->TopCard()->Face());
        EXPECT_FALSE(R.Waste->TopCard()->Below->Face()) << "only the reserve's top card shows";
      }
      EXPECT_EQ(Describe(R.Foundation[1]), c.Base);
      std::set<int> ids = Ids(R.Stock);
      // merge takes over only IDs that are not yet in the set, so a card found in two places would
      // leave the final size short of 104 or 52.
      ids.merge(Ids(R.Waste));
      ids.merge(Ids(R.Foundation[1]));
      for (int i = 1; i <= c.Columns; ++i) {
        ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
        EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
        ids.merge(Ids(R.Tableau[i]));
      }
      for (int i = 1; i <= c.Reserves; ++i) {
        ASSERT_EQ(R.Reserve[i]->CardsCount(), 1);
        EXPECT_TRUE(R.Reserve[i]->TopCard()->Face());
        ids.merge(Ids(R.Reserve[i]));
      }
      for (int f = 2; f <= c.Foundations; ++f) EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
      EXPECT_EQ(ids.size(), static_cast<std::size_t>(c.Foundations == 8 ? 104 : 52));
    }
}

TEST_F(BindingGames, WhatEachPileTakes) {
  // The foundation from 7C round to 6C already holds thirteen cards; 7H would fit by rank in any
  // suit, so the length alone refuses it. An empty foundation refuses even its base rank, because
  // those cards arrive by themselves, as the next test shows.
  const struct {
    int Game;
    const char* Pile;  // F foundation 2, T column 1, R reserve 1
    const char* Top;
    const char* Card;
    bool Takes;
  } cases[] = {
      {Binding, "F", "8C*", "9H*", true},
      {Binding, "F", "KC*", "AH*", true},
      {Binding, "F", "8C*", "7H*", false},
      {Binding, "F", "", "7H*", false},
      {Binding, "F", "7C* 8C* 9C* TC* JC* QC* KC* AC* 2C* 3C* 4C* 5C* 6C*", "7H*", false},
      {Binding, "T", "8C*", "7C*", false},
      {Binding, "T", "", "7C*", false},
      {Binding, "R", "8C*", "7C*", false},
      {GuardsCollar, "F", "JS*", "QS*", true},
      {GuardsCollar, "F", "JS*", "QH*", false},
      {GuardsCollar, "F", "KS*", "AS*", true},
      {GuardsCollar, "F", "", "JH*", false},
      {GuardsCollar, "T", "6C*", "7H*", true},
      {GuardsCollar, "T", "6C*", "5C*", true},
      {GuardsCollar, "T", "KC*", "AD*", true},
      {GuardsCollar, "T", "AC*", "KD*", true},
      {GuardsCollar, "T", "6C*", "8H*", false},
      {GuardsCollar, "T", "6C*", "6H*", false},
      {GuardsCollar, "T", "", "6H*", false},
      {GuardsCollar, "R", "6C*", "7H*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Game) + " " + c.Pile + ": " + c.Top + " <- " + c.Card);
    Deal(c.Game, 1);
    EmptyAll();
    TDeck* pile = c.Pile[0] == 'F' ? R.Foundation[2] : c.Pile[0] == 'T' ? R.Tableau[1] : R.Reserve[1];
    Set(pile, c.Top);
    // The card comes from a reserve that is not a target in any case, so no pile is asked to take
    // its own card.
    Set(R.Reserve[3], c.Card);
    EXPECT_EQ(Accepts(pile, R.Reserve[3]), c.Takes);
  }
}

TEST_F(BindingGames, BaseCardsStartFoundationsAndSafeCardsFollow) {
  for (const int game : {Binding, GuardsCollar}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    const bool binding = game == Binding;
    EmptyAll();
    Set(R.Foundation[1], binding ? "7S*" : "JS*");
    Set(R.Tableau[2], binding ? "7H*" : "JH*");
    Set(R.Reserve[5], binding ? "7D*" : "JD*");
    Set(R.Waste, binding ? "2C 7C*" : "JC*");
    // Base cards must go up even with automatic play off, which is what separates them from the
    // ordinary cards tried below.
    R.AutoplayOff = 1;
    Settle();
    EXPECT_EQ(R.Foundation[2]->CardsCount(), 1) << "from a column";
    EXPECT_EQ(R.Foundation[3]->CardsCount(), 1) << "from a reserve";
    EXPECT_EQ(R.Foundation[4]->CardsCount(), 1) << "from the waste";
    // Binding has eight foundations, so the other four Sevens are set by hand and every foundation
    // is started before 8H is tried. For f = 5 the text is "7S*".
    if (binding)
      for (int f = 5; f <= 8; ++f) Set(R.Foundation[f], std::string{'7', "SHDC"[f - 5], '*'});
    // 8H fits on a Seven of any suit in Binding, while QS needs JS in GuardsCollar. Both moves are
    // legal, so only the switch can hold the card back.
    Set(R.Reserve[6], binding ? "8H*" : "QS*");
    Settle();
    EXPECT_EQ(R.Reserve[6]->CardsCount(), 1) << "automatic play is off";
    R.AutoplayOff = 0;
    Settle();
    EXPECT_EQ(R.Reserve[6]->CardsCount(), 0);
  }
}

TEST_F(BindingGames, BindingRefillsAnEmptiedPileFromTheReserveOfTen) {
  Deal(Binding, 1);
  EmptyAll();
  Set(R.Foundation[1], "7S*");
  Set(R.Waste, "3D 4D*");
  // Two cards here and one in the next column show both sides of the rule: KH remains after 8D
  // leaves, while playing 9C leaves a space that 4D must fill.
  Set(R.Tableau[1], "KH* 8D*");
  Set(R.Tableau[2], "9C*");
  R.AutoplayOff = 1;
  Move(R.Tableau[1], R.Foundation[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "KH*") << "a pile still holding cards is not refilled";
  DoubleClick(R.Tableau[2]);
  EXPECT_EQ(Describe(R.Foundation[1]), "7S* 8D* 9C*") << "a double click plays in any suit";
  EXPECT_EQ(Describe(R.Tableau[2]), "4D*");
  EXPECT_EQ(Describe(R.Waste), "3D*") << "the reserve's next card turns up";
  // One undo takes back the played card, the refill and the turning of 3D together.
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[2]), "9C*");
  EXPECT_EQ(Describe(R.Waste), "3D 4D*");
}

TEST_F(BindingGames, BindingsEmptyStockGathersThePilesTwice) {
  Deal(Binding, 1);
  EmptyAll();
  Set(R.Foundation[1], "7S*");
  // The top card is 6C, so the first click puts 6C, 5C, 4C, 3C and 2C on columns 1 to 5.
  Set(R.Stock, "2C 3C 4C 5C 6C");
  Set(R.Tableau[1], "9D*");
  Set(R.Tableau[3], "TD*");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[1]), "9D* 6C*");
  EXPECT_EQ(Describe(R.Tableau[5]), "2C*");
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 7) << "the empty stock gathers the piles";
  // The piles are turned over as they are gathered: column 5 lies at the bottom, and 9D, the
  // bottom card of column 1, ends on top. The next deal therefore starts with 9D on column 1
  // again.
  EXPECT_EQ(Describe(R.Stock), "2C 3C 4C TD 5C 6C 9D");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), 0);
  EXPECT_EQ(R.Board1->Rotation_Number - R.Board1->Rotation_Counter(), 1);
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[1]), "9D*") << "dealt again in the same order";
  // The second pass has two cards left after a row of five, so this click deals a short row and
  // empties the stock; the click after it uses the last redeal.
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  R.Stock->Click();
  EXPECT_EQ(R.Board1->Rotation_Counter(), R.Board1->Rotation_Number);
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
  // Kept to check that redo brings back as many cards as the gathering did before it was undone.
  const int piled = R.Stock->CardsCount();
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing) << "undo gives the pass back";
  EXPECT_EQ(R.Board1->Rotation_Number - R.Board1->Rotation_Counter(), 1);
  R.Board1->Redo();
  EXPECT_EQ(R.Stock->CardsCount(), piled);
  // Seven cards over five columns take two clicks. The stock is then empty with no redeal left, so
  // a further click must leave column 1 as it is.
  for (int k = 0; k < 2; ++k) R.Stock->Click();
  ASSERT_EQ(R.Stock->CardsCount(), 0);
  const int before = R.Tableau[1]->CardsCount();
  R.Stock->Click();
  EXPECT_EQ(R.Tableau[1]->CardsCount(), before) << "no redeal is left";
}

}  // namespace
