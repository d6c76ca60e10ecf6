/*
 * Plays games 33 and 111 on a fake table and checks their deal, the column rule, the redeal from
 * the stock and the win. The tests deal by game and deal number; most then clear the table, lay a
 * few piles as text and read the piles back as text after a click, a move or a run of the timer.
 * In that text the bottom card comes first and a star marks a face-up card. Both games share the
 * test bodies, and the tables or a ternary hold what differs between them.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Stacks = 33, Cruel = 111;

struct CruelGames : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(CruelGames, DealAsTheirRowsSay) {
  const struct {
    int Game;
    int Columns;
    bool TopUpOnly;
    const char* Foundations;  // Foundation[1..4]
    // Four Aces already home lift the score from -52 to -32, which is 5 points a card. A
    // RedealsLeft of -1 stands for redeals without a limit.
    int Score, RedealsLeft;
  } cases[] = {
      {Stacks, 13, true, "||||", -52, 2},
      {Cruel, 12, false, "AS*|AH*|AD*|AC*|", -32, -1},
  };
  for (const auto& c : cases)
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(std::to_string(c.Game) + " deal " + std::to_string(number));
      Deal(c.Game, number);
      // One stock, four foundations and the columns make 5 + 13 = 18 decks for Stacks. The ids
      // follow creation order, so the foundations hold 2 to 5 and the first column is 6.
      ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(5 + c.Columns));
      EXPECT_EQ(R.Stock->DeckID(), 1);
      EXPECT_EQ(R.Foundation[1]->DeckID(), 2);
      EXPECT_EQ(R.Tableau[1]->DeckID(), 6);
      EXPECT_EQ(R.Stock->CardsCount(), 0);
      EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
      EXPECT_EQ(R.Board1->Score(), c.Score);
      const TBoard& b = *R.Board1;
      // A negative counter means that redeals are not counted at all, so the subtraction makes
      // sense only for a counter that is in use.
      EXPECT_EQ(b.Rotation_Counter() < 0 ? -1 : b.Rotation_Number - b.Rotation_Counter(), c.RedealsLeft);
      std::string bases;
      for (int f = 1; f <= 4; ++f) bases += Describe(R.Foundation[f]) + "|";
      EXPECT_EQ(bases, c.Foundations);
      std::set<int> ids;
      for (int f = 1; f <= 4; ++f)
        if (const TCard* top = R.Foundation[f]->TopCard()) ids.insert(top->CardID);
      for (int i = 1; i <= c.Columns; ++i) {
        ASSERT_EQ(R.Tableau[i]->CardsCount(), 4);
        for (const TCard* card = R.Tableau[i]->TopCard(); card; card = card->Below) {
          EXPECT_EQ(card->Face(), !c.TopUpOnly || card == R.Tableau[i]->TopCard());
          ids.insert(card->CardID);
        }
      }
      // Stacks has 13 x 4 = 52 cards in the columns; Cruel has 12 x 4 = 48 and the four Aces. The
      // set drops duplicates, so 52 also proves that no card was dealt twice.
      EXPECT_EQ(ids.size(), 52u);
    }
}

TEST_F(CruelGames, ColumnsBuildDownInSuitOneCardAtATime) {
  const struct {
    const char* Column;
    const char* Card;
    bool Takes;
  } cases[] = {
      {"9H*", "8H*", true}, {"9H*", "8D*", false}, {"9H*", "TH*", false}, {"", "8H*", false},
      {"9H* 8H*", "7H*", true},
  };
  for (const int game : {Stacks, Cruel})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(game) + ": " + c.Column + " <- " + c.Card);
      Deal(game, 1);
      EmptyAll();
      Set(R.Tableau[1], c.Column);
      Set(R.Tableau[2], c.Card);
      EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]), c.Takes);
    }
  // Only the top card moves, even from an ordered run.
  Deal(Cruel, 1);
  EmptyAll();
  Set(R.Tableau[1], "9H*");
  Set(R.Tableau[2], "4C* 8H* 7H*");
  // The 8 would fit on the 9, but the 7 on top of it is the card offered, so nothing moves.
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9H*");
  Set(R.Tableau[3], "8H*");
  Set(R.Tableau[2], "4C* 7H*");
  Move(R.Tableau[2], R.Tableau[3]);
  EXPECT_EQ(Describe(R.Tableau[3]), "8H* 7H*");
}

TEST_F(CruelGames, TheStockPicksTheColumnsUpAndDealsThemAgainInFours) {
  const struct {
    int Game;
    const char* Column1;
    const char* Column2;
  } cases[] = {
      // 2 + 3 + 5 cards: fours again from the first column, the order kept.
      {Cruel, "5C* 6C* 7C* 2D*", "3D* 4D* 5D* 9S*"},
      {Stacks, "5C 6C 7C 2D*", "3D 4D 5D 9S*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    EmptyAll();
    // Ten cards with a gap at column 3. Picked up in column order they read 5C 6C 7C 2D, 3D 4D 5D
    // 9S, 8S 7S, so the third column gets the last two and the fourth ends up empty.
    Set(R.Tableau[1], "5C* 6C*");
    Set(R.Tableau[2], "7C* 2D* 3D*");
    Set(R.Tableau[4], "4D* 5D* 9S* 8S* 7S*");
    R.AutoplayOff = 1;
    const int counter = R.Board1->Rotation_Counter();
    R.Stock->Click();
    EXPECT_EQ(Describe(R.Tableau[1]), c.Column1);
    EXPECT_EQ(Describe(R.Tableau[2]), c.Column2);
    EXPECT_EQ(Describe(R.Tableau[3]), c.Game == Cruel ? "8S* 7S*" : "8S 7S*");
    EXPECT_EQ(R.Tableau[4]->CardsCount(), 0);
    EXPECT_EQ(R.Stock->CardsCount(), 0);
    // An uncounted game stays at -1; a counted one goes up by one, and the undo below must take
    // that back together with the cards.
    EXPECT_EQ(R.Board1->Rotation_Counter(), counter == -1 ? -1 : counter + 1);
    R.Board1->Undo();
    EXPECT_EQ(Describe(R.Tableau[1]), "5C* 6C*") << "one undo step";
    EXPECT_EQ(Describe(R.Tableau[4]), "4D* 5D* 9S* 8S* 7S*");
    EXPECT_EQ(R.Board1->Rotation_Counter(), counter);
    R.Board1->Redo();
    EXPECT_EQ(Describe(R.Tableau[1]), c.Column1);
  }
}

TEST_F(CruelGames, CruelRedealsWithoutLimitAndStacksTwice) {
  for (const int game : {Stacks, Cruel}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    int redeals = 0;
    for (int k = 0; k < 5; ++k) {
      const auto before = R.Board1->History.size();
      R.Stock->Click();
      // A refused click leaves no history entry, so a growing history counts the redeals that
      // really took place.
      if (R.Board1->History.size() != before) ++redeals;
    }
    EXPECT_EQ(redeals, game == Cruel ? 5 : 2);
    EXPECT_EQ(R.Stock->ShowEmpty(), game == Cruel ? seGreenRing : seRedCross);
    R.Board1->Undo();
    EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
  }
}

TEST_F(CruelGames, AcesGoHomeAndTheGameIsWonWithFullFoundations) {
  for (const int game : {Stacks, Cruel}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    // In Stacks the King starts face down under the Ace, so its star below shows that it was
    // turned up.
    Set(R.Tableau[5], game == Stacks ? "KD AH*" : "KD* AH*");
    Settle();
    EXPECT_EQ(Describe(R.Foundation[1]), "AH*") << "even with automatic play off";
    EXPECT_EQ(Describe(R.Tableau[5]), "KD*") << "the card left on top turns up";
    Set(R.Foundation[1], SuitRun('H'));
    Set(R.Foundation[2], SuitRun('S'));
    Set(R.Foundation[3], SuitRun('C'));
    // Diamonds stop at the Queen, and the King on column 5 is the one card missing from a full
    // set. Autoplay is still off, so it goes up by the double click.
    Set(R.Foundation[4], SuitRun('D', false, 1));
    Set(R.Tableau[5], "KD*");
    DoubleClick(R.Tableau[5]);
    Settle();
    EXPECT_TRUE(R.Won);
  }
}

}  // namespace
