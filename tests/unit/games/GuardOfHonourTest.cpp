/*
 * Checks three related two-pack games that share one layout: waste, stock, eight foundations, one
 * reserve pile and nine columns. The games differ in the cards dealt, the redeals, how spaces are
 * filled and how the foundations are built, so several tests run the same cases for more than one
 * game and pick the expected result by its number. Rules for single cards are asked through
 * Accepts, which moves nothing; redeals, undo, wins and the stuck check are reached by clicks or
 * timer ticks on positions laid after EmptyAll.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int GuardOfHonour = 131, Terrace = 132, Blondes = 133;

struct GuardGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

// The counts of each row add up to two packs: 13 + 88 + 3, 11 + 90 + 3 and, with the Queen already
// on a foundation, 10 + 84 + 9 + 1 all make 104.
TEST_F(GuardGame, DealsAReserveColumnsAndAStockWithTheGamesPasses) {
  const struct {
    int Game;
    int ReserveCards, StockCards, Counter, Number;
    int DealtColumns, Score;
  } cases[] = {{GuardOfHonour, 13, 88, 1, 2, 3, -104}, {Terrace, 11, 90, -1, -1, 3, -104},
               {Blondes, 10, 84, -1, -1, 9, -99}};
  for (const auto& c : cases)
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << c.Game << " #" << number);
      Deal(c.Game, number);
      // Creation order: waste, stock, foundations, reserve, columns.
      ASSERT_EQ(R.Decks().size(), 20u);
      EXPECT_EQ(R.Waste->DeckID(), 1);
      EXPECT_EQ(R.Stock->DeckID(), 2);
      EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
      EXPECT_EQ(R.Reserve[1]->DeckID(), 11);
      EXPECT_EQ(R.Tableau[1]->DeckID(), 12);
      EXPECT_EQ(R.Board1->Score(), c.Score);
      EXPECT_EQ(R.Board1->Rotation_Counter(), c.Counter);
      EXPECT_EQ(R.Board1->Rotation_Number, c.Number);
      EXPECT_EQ(R.Waste->CardsCount(), 0);
      EXPECT_EQ(R.Stock->CardsCount(), c.StockCards);
      EXPECT_EQ(R.Reserve[1]->CardsCount(), c.ReserveCards);
      // Gathers card ids from the stock first and from all other piles further down. A set drops
      // duplicates, so its size falls below 104 if a card is dealt twice or left out.
      std::set<int> ids;
      for (TCard* x = R.Stock->TopCard(); x; x = x->Below) {
        EXPECT_FALSE(x->Face());
        ids.insert(x->CardID);
      }
      if (c.Game == Blondes) {
        // The first pack's Queen of Clubs, taken before any random draw.
        ASSERT_EQ(Describe(R.Foundation[1]), "QC*");
        EXPECT_EQ(R.Foundation[1]->TopCard()->CardID, 12);
      }
      for (int f = 1; f <= 8; ++f) {
        EXPECT_EQ(R.Foundation[f]->CardsCount(), c.Game == Blondes && f == 1 ? 1 : 0);
        // All eight foundations know their base from the start, also the seven that are still
        // empty.
        if (c.Game == Blondes) {
          EXPECT_EQ(R.Foundation[f]->CardVal, 12);
        }
      }
      for (int i = 1; i <= 9; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), i <= c.DealtColumns ? 1 : 0);
      for (const TDeck* d : R.Decks())
        if (d != R.Stock)
          for (TCard* x = d->TopCard(); x; x = x->Below) {
            EXPECT_TRUE(x->Face());
            ids.insert(x->CardID);
          }
      EXPECT_EQ(ids.size(), 104u);
    }
}

// Here the base is not dealt but follows from the cards on the foundations: while all are empty
// any rank may start, and after that an empty one takes just the rank the first was started with.
// The last case shows that 13 cards fill a pile, although the Eight of Hearts would follow the
// Seven of Spades.
TEST_F(GuardGame, TheFirstFoundationCardSetsTheBaseOfAllAndTheyBuildUpInAlternateColours) {
  const struct {
    const char* Other;  // Foundation[2]
    const char* Target;  // Foundation[1]
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"", "", "7H*", true},           // no base yet: any card
      {"", "", "KS*", true},
      {"7D*", "", "7C*", true},        // the base is set: its rank only
      {"7D*", "", "8C*", false},
      {"", "7D*", "8C*", true},        // up in the other colour
      {"", "7D*", "8H*", false},
      {"", "7D*", "9S*", false},
      {"", "KD*", "AS*", true},        // round the corner
      {"", "8S* 9H* TS* JH* QS* KH* AS* 2H* 3S* 4H* 5S* 6H* 7S*", "8H*", false},
  };
  for (const int game : {GuardOfHonour, Terrace})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << game << ": " << c.Card << " on '" << c.Target << "'");
      Deal(game, 1);
      EmptyAll();
      Set(R.Foundation[2], c.Other);
      Set(R.Foundation[1], c.Target);
      Set(R.Waste, c.Card);
      EXPECT_EQ(Accepts(R.Foundation[1], R.Waste), c.Accepts);
    }
  // Undo takes the base card back, and with it the choice of base.
  Deal(Terrace, 1);
  EmptyAll();
  Set(R.Tableau[4], "QH*");
  Set(R.Waste, "5C*");
  // The Queen starts the third foundation, which fixes the base for the first one as well, so the
  // Five is refused there until the move is undone.
  Move(R.Tableau[4], R.Foundation[3]);
  EXPECT_EQ(Describe(R.Foundation[3]), "QH*");
  EXPECT_FALSE(Accepts(R.Foundation[1], R.Waste));
  R.Board1->Undo();
  EXPECT_TRUE(Accepts(R.Foundation[1], R.Waste));
}

// The Seven of Diamonds is tried from three sources, because the source decides as much as the
// target. A space takes a column's card only in Guard of Honour, while the waste may fill one in
// all three games.
TEST_F(GuardGame, ColumnsTakeSingleCardsDownInAlternateColoursAndSpacesAsTheGameSays) {
  const struct {
    const char* From;  // waste, column or reserve
    const char* Target;
    bool Guard, Terrace;
  } cases[] = {
      {"waste", "8C*", true, true},
      {"column", "8C*", true, true},
      {"reserve", "8C*", false, false},  // the reserve plays only to the foundations
      {"waste", "8H*", false, false},
      {"waste", "", true, true},
      {"column", "", true, false},
      {"reserve", "", false, false},
  };
  for (const int game : {GuardOfHonour, Terrace, Blondes})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << game << ": 7D from " << c.From << " onto '" << c.Target << "'");
      Deal(game, 1);
      EmptyAll();
      const std::string from = c.From;
      TDeck* source = from == "waste" ? R.Waste : from == "column" ? R.Tableau[2] : R.Reserve[1];
      Set(source, "7D*");
      Set(R.Tableau[1], c.Target);
      // Blondes and Brunettes fills its spaces as Terrace does.
      EXPECT_EQ(Accepts(R.Tableau[1], source), game == GuardOfHonour ? c.Guard : c.Terrace);
    }
  // A King goes on an Ace; only the top card of a column moves.
  Deal(GuardOfHonour, 1);
  EmptyAll();
  Set(R.Tableau[1], "AH*");
  // The King is covered by a Queen that does not fit on the Ace. The King fits but may not be
  // moved from under it, so nothing happens until the order is reversed.
  Set(R.Tableau[2], "KS* QH*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "AH*");
  Set(R.Tableau[2], "QH* KS*");
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "AH* KS*");
}

TEST_F(GuardGame, GuardOfHonourTurnsItsWasteOverOnceAndTerraceNever) {
  for (const int game : {GuardOfHonour, Terrace}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    // The cards lie face down with the Three on top, so it is turned first and ends up under the
    // Two in the waste.
    Set(R.Stock, "2C 3C");
    R.Stock->Click();
    R.Stock->Click();
    EXPECT_EQ(Describe(R.Waste), "3C* 2C*");
    R.Stock->Click();  // the empty stock: a redeal where one is left
    EXPECT_EQ(R.Stock->CardsCount(), game == GuardOfHonour ? 2 : 0);
    // In Guard of Honour two clicks turn both cards again and the third meets an empty stock with
    // no redeal left. In Terrace all three clicks meet an empty stock. Either way the waste must
    // still hold both cards.
    R.Stock->Click();
    R.Stock->Click();
    R.Stock->Click();
    EXPECT_EQ(R.Waste->CardsCount(), 2) << "a second redeal";
  }
}

TEST_F(GuardGame, TheMoveThatFillsTheLastFoundationWinsAndAnEmptyTableIsStuck) {
  Deal(GuardOfHonour, 1);
  EmptyAll();
  const char* runs[] = {"AH* 2S* 3H* 4S* 5H* 6S* 7H* 8S* 9H* TS* JH* QS* KH*",
                        "AS* 2H* 3S* 4H* 5S* 6H* 7S* 8H* 9S* TH* JS* QH* KS*",
                        "AD* 2C* 3D* 4C* 5D* 6C* 7D* 8C* 9D* TC* JD* QC* KD*",
                        "AC* 2D* 3C* 4D* 5C* 6D* 7C* 8D* 9C* TD* JC* QD* KC*"};
  // Four patterns serve eight foundations, since two packs hold each card twice; the fifth pile
  // repeats the first pattern.
  for (int f = 1; f <= 8; ++f) Set(R.Foundation[f], runs[(f - 1) % 4]);
  // The eighth pile uses the fourth pattern, so the card taken off is a King of Clubs, the same
  // card that the reserve is given next.
  R.Foundation[8]->RemoveCard(R.Foundation[8]->TopCard());
  Set(R.Reserve[1], "KC*");
  DoubleClick(R.Reserve[1]);
  // No tick comes before this check: the move itself has to notice the win.
  EXPECT_TRUE(R.Won);

  // Terrace, base Seven: once the waste's last card lies in a space, nothing can move.
  const struct {
    const char* Waste;
    bool Stuck;
  } cases[] = {{"5C*", true}, {"8C*", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Waste);
    Deal(Terrace, 1);
    EmptyAll();
    Set(R.Foundation[1], "7D*");
    Set(R.Tableau[1], "9H*");
    Set(R.Waste, c.Waste);
    // The move empties the waste, and in Terrace a column's card may not fill a space. The Five
    // fits neither the foundation nor the Nine of Hearts, so no move is left, whereas the Eight of
    // Clubs can still go on the Seven of Diamonds or the Nine.
    Move(R.Waste, R.Tableau[2]);
    EXPECT_EQ(R.Tableau[2]->CardsCount(), 1);
    EXPECT_FALSE(R.Won);
    EXPECT_EQ(R.YouAreStuck(), c.Stuck);
  }
}

// Unlike its two relatives this game builds its foundations in suit, and a Queen is refused even
// on an empty one when a player's move asks. After the King comes the Ace, so a full pile ends
// with the Jack.
TEST_F(GuardGame, BlondesAndBrunettesBuildsUpInSuitFromTheQueensToThirteenCards) {
  const struct {
    const char* Foundation;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"", "QH*", false},  // bases go home by the rule timer only
      {"QH*", "KH*", true},
      {"QH*", "KD*", false},
      {"KH*", "AH*", true},
      {"QH* KH* AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH*", "JH*", true},
      // Full: the other pack's Queen of Hearts does not go round again.
      {"QH* KH* AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH* JH*", "QH*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Foundation << "'");
    Deal(Blondes, 1);
    EmptyAll();
    Set(R.Foundation[1], c.Foundation);
    Set(R.Waste, c.Card);
    EXPECT_EQ(Accepts(R.Foundation[1], R.Waste), c.Accepts);
  }
}

// The first tick takes the Queen of Spades to the second foundation, whatever AutoplayOff says.
// The second tick can add the King that lay under it only with autoplay on, so two ticks separate
// the two settings.
TEST_F(GuardGame, BlondesAndBrunettesSendsQueensHomeEvenWithoutAutoplayAndThenTheRest) {
  const struct {
    const char* Where;
    int Autoplay;  // AutoplayOff
    const char* Expected;  // Foundation[2] after two ticks
  } cases[] = {
      {"column", 1, "QS*"},
      {"waste", 1, "QS*"},
      {"reserve", 1, "QS*"},
      {"column", 0, "QS* KS*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Where << " autoplay off " << c.Autoplay);
    Deal(Blondes, 1);
    EmptyAll();
    R.AutoplayOff = c.Autoplay;
    Set(R.Foundation[1], "QH* KH*");
    const std::string where = c.Where;
    TDeck* source = where == "waste" ? R.Waste : where == "column" ? R.Tableau[4] : R.Reserve[1];
    // The Queen goes last in the text because the last card is the top one; the King becomes
    // playable once she has left.
    Set(source, "KS* QS*");
    Tick();
    Tick();
    EXPECT_EQ(Describe(R.Foundation[2]), c.Expected);
  }
  // Eight full foundations win at the next tick.
  Deal(Blondes, 1);
  EmptyAll();
  const std::string suits = "HSDC";
  for (int f = 1; f <= 8; ++f) {
    std::string run;
    for (const char r : std::string("QKA23456789TJ")) run += std::string{r, suits[(f - 1) % 4], '*', ' '};
    Set(R.Foundation[f], run);
  }
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
