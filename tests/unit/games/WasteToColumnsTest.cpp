/*
 * Plays two card games, in which the waste feeds the columns, on a test table and checks the deal,
 * which cards a column accepts, and when a game counts as won or stuck. Each test starts with
 * Deal; the later ones then clear the table and lay a small position of their own before moving a
 * card. Positions are written and read back as text, bottom card first, with a star for a card
 * lying face up.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int FourPacks = 35, EightSages = 119;

struct WasteToColumnsGames : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(WasteToColumnsGames, EachGameDealsItsRow) {
  // Stock and columns add up to two packs in both rows: 94 + 10 and 96 + 8 are 104.
  const struct {
    int Game, Foundations, Columns, StockCards, Score;
    bool Timer;
  } rows[] = {{FourPacks, 0, 10, 94, NoScore, false}, {EightSages, 8, 8, 96, -104, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 4711);
    // Creation order: waste, stock, foundations, columns.
    ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(2 + row.Foundations + row.Columns));
    // The waste is pile 1 and the stock pile 2, so the first column is number 3 without
    // foundations and number 11 behind eight of them.
    EXPECT_EQ(R.Tableau[1]->DeckID(), 3 + row.Foundations);
    EXPECT_EQ(R.Foundation.Count(), row.Foundations);
    EXPECT_EQ(R.Board1->Score(), row.Score);
    EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
    EXPECT_EQ(R.Board1->Rotation_Number, 2);
    EXPECT_EQ(static_cast<bool>(R.Board1->RuleTimer().OnTimer), row.Timer);
    EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= row.Columns; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
      ids.insert(R.Tableau[i]->TopCard()->CardID);
    }
    // A set drops repeats, so 104 different IDs mean that no card was dealt twice or left out.
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(WasteToColumnsGames, ColumnsTakeOnlyTheWastesCard) {
  const struct {
    int Game;
    const char* Column;  // T1
    const char* Card;    // the top card of the source
    bool FromWaste;      // else from T2
    bool Taken;
  } cases[] = {
      {FourPacks, "5H*", "6H*", true, true},
      {FourPacks, "5H*", "6S*", true, true},  // any suit
      {FourPacks, "KH*", "AC*", true, true},  // round the corner
      {FourPacks, "5H*", "7H*", true, false},
      {FourPacks, "5H*", "4H*", true, false},
      {FourPacks, "5H*", "5D*", true, false},
      {FourPacks, "5H*", "6H*", false, false},  // nothing from a column
      {FourPacks, "", "9C*", true, true},
      {FourPacks, "", "9C*", false, false},
      {EightSages, "9S*", "8H*", true, true},
      {EightSages, "AS*", "KH*", true, true},  // round the corner
      {EightSages, "9S*", "8C*", true, false},
      {EightSages, "9S*", "8H*", false, false},
      {EightSages, "", "QD*", true, true},
      {EightSages, "", "QD*", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << (c.FromWaste ? " from the waste" : " from T2")
                                    << " onto '" << c.Column << "'");
    Deal(c.Game, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    Set(R.Tableau[1], c.Column);
    TDeck* source = c.FromWaste ? R.Waste : R.Tableau[2];
    Set(source, c.Card);
    Set(R.Stock, "2C");  // a card left to turn: neither won nor stuck
    Move(source, R.Tableau[1]);
    // The source held just this one card, so it is empty exactly when the column took it.
    EXPECT_EQ(source->CardsCount() == 0, c.Taken);
  }
}

TEST_F(WasteToColumnsGames, FourPacksIsWonWhenTheLastCardFindsItsColumnAndStuckWhenNoneTakesIt) {
  Deal(FourPacks, 1);
  EmptyAll();
  Set(R.Tableau[1], "5H* 6H*");
  Set(R.Tableau[2], "9C*");
  Set(R.Waste, "TD* 7S*");
  // The waste's card goes to the column that takes it, not simply the first one.
  DoubleClick(R.Waste);
  EXPECT_EQ(Describe(R.Tableau[1]), "5H* 6H* 7S*");
  EXPECT_FALSE(R.Won) << "a card is left";
  EXPECT_FALSE(R.YouAreStuck());
  // 7S now tops the first column, where a ten does not fit, so TD must pass on to the 9C in the
  // second.
  DoubleClick(R.Waste);
  EXPECT_EQ(Describe(R.Tableau[2]), "9C* TD*");
  EXPECT_TRUE(R.Won);

  // The last pass over: the waste's card fits nowhere, every column holding a card.
  Deal(FourPacks, 1);
  Lay({{1, "5H*"}}, {});
  // Brings the counter level with the Rotation_Number of 2 seen after a deal: with no further pass
  // to come, a waste card that fits nowhere leaves the player stuck.
  R.Board1->SetRotation_Counter(2);
  Set(R.Stock, "7D");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Waste), "7D*");
  EXPECT_TRUE(R.YouAreStuck());
  EXPECT_FALSE(R.Won);
}

TEST_F(WasteToColumnsGames, EightSagesPlaysColumnsOnlyHome) {
  Deal(EightSages, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.Foundation[1], "AS* 2S*");
  Set(R.Tableau[1], "4H* 3S*");
  Set(R.Tableau[2], "4D*");
  // 3S would suit 4D by rank and colour, so only its coming from a column can be the reason for
  // the refusal.
  Move(R.Tableau[1], R.Tableau[2]);
  EXPECT_EQ(Describe(R.Tableau[2]), "4D*") << "a column's card never goes to another column";
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Foundation[1]), "AS* 2S* 3S*");
  EXPECT_EQ(Describe(R.Tableau[1]), "4H*");
  // An Ace on the waste goes home by itself.
  Set(R.Waste, "AH*");
  // AutoplayOff is still 1 here, yet the Ace is expected to go home with the tick. The first
  // foundation holds spades, so it lands on the second.
  Tick();
  EXPECT_EQ(Describe(R.Foundation[2]), "AH*");
}

}  // namespace
