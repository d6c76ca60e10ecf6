/*
 * Plays game 5 on the shared table fixture: first the dealt layout, then moves between piles set
 * by hand, then automatic play and the win. After Deal, EmptyAll clears the layout and Set fills a
 * pile from text, bottom card first, with a star for a card that is face up. Automatic play and
 * the win come about in Tick, and AutoplayOff limits what it may move.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int ObstacleRace = 5;

struct ColumnsAndReserves : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(ColumnsAndReserves, EachGameDealsItsRow) {
  // The numbers must add up to one pack: 6 columns of 6 cards and 16 single reserves make 52.
  const struct {
    int Game, Columns, Rounds, FaceUp, Reserves, Score;
  } rows[] = {{ObstacleRace, 6, 6, 3, 16, -52}};
  for (const auto& row : rows) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      // Creation order: the gathering pile (freed after the deal), foundations, columns,
      // reserves.
      ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(4 + row.Columns + row.Reserves));
      EXPECT_EQ(R.Waste, nullptr);
      EXPECT_EQ(R.Stock, nullptr);
      ASSERT_EQ(R.Foundation.Count(), 4);
      ASSERT_EQ(R.Tableau.Count(), row.Columns);
      ASSERT_EQ(R.Reserve.Count(), row.Reserves);
      // The freed gathering pile had ID 1, so the foundations hold 2 to 5, the columns 6 to 11,
      // and the reserves start at 12.
      EXPECT_EQ(R.Foundation[1]->DeckID(), 2);
      EXPECT_EQ(R.Tableau[1]->DeckID(), 6);
      EXPECT_EQ(R.Reserve[1]->DeckID(), 6 + row.Columns);
      EXPECT_EQ(R.Board1->Score(), row.Score);
      std::set<int> ids;
      for (int i = 1; i <= row.Columns; ++i) {
        TDeck* t = R.Tableau[i];
        EXPECT_TRUE(t->OnAddWithRule.Is<&G::SequenceTableauAdd>());
        EXPECT_TRUE(t->OnAfterMove.Is<&G::TurnUpExposed>());
        ASSERT_EQ(t->CardsCount(), row.Rounds);
        for (int k = 1; k <= row.Rounds; ++k) {
          // CardAt counts from the top, so cards 1 to 3 are face up and 4 to 6 face down.
          EXPECT_EQ(t->CardAt(k)->Face(), k <= row.FaceUp) << "T" << i << " card " << k << " from the top";
          ids.insert(t->CardAt(k)->CardID);
        }
      }
      for (int i = 1; i <= row.Reserves; ++i) {
        TDeck* r = R.Reserve[i];
        EXPECT_TRUE(r->OnAddWithRule.Is<&G::DenyHandler>());
        ASSERT_EQ(r->CardsCount(), 1);
        EXPECT_TRUE(r->TopCard()->Face());
        ids.insert(r->TopCard()->CardID);
      }
      for (int f = 1; f <= 4; ++f) {
        EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
        EXPECT_TRUE(R.Foundation[f]->OnAddWithRule.Is<&G::AddToFoundation>());
      }
      // A set drops repeats, so 52 distinct IDs prove that no card was dealt twice.
      EXPECT_EQ(ids.size(), 52u);
    }
  }
}

TEST_F(ColumnsAndReserves, ReserveCardsPlayOntoColumnsAndTakeNothing) {
  Deal(ObstacleRace, 1);
  EmptyAll();
  Set(R.Tableau[1], "9S*");
  Set(R.Reserve[3], "8H*");
  Set(R.Reserve[4], "7C*");
  Move(R.Reserve[3], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9S* 8H*");
  Move(R.Reserve[4], R.Reserve[3]);
  EXPECT_EQ(Describe(R.Reserve[4]), "7C*") << "an empty reserve takes nothing";
  Set(R.Tableau[2], "AD*");
  Set(R.Reserve[5], "KS*");
  Move(R.Reserve[5], R.Tableau[2]);
  EXPECT_EQ(Describe(R.Tableau[2]), "AD*") << "nothing on an Ace";
  Move(R.Reserve[5], R.Tableau[3]);
  EXPECT_EQ(Describe(R.Tableau[3]), "KS*") << "any card on an empty column";
}

TEST_F(ColumnsAndReserves, AnExposedCardTurnsUpAndAcesGoHomeFromColumnsAndReserves) {
  Deal(ObstacleRace, 1);
  EmptyAll();
  // The 5C lies face down under the 9S, so moving the 9S exposes it.
  Set(R.Tableau[1], "5C 9S*");
  Set(R.Tableau[2], "TH*");
  Move(R.Tableau[1], R.Tableau[2]);
  EXPECT_TRUE(R.Tableau[1]->TopCard()->Face());
  Set(R.Tableau[4], "AS*");
  Set(R.Reserve[7], "AH*");
  // The flag does not hold back Aces, and both go home in one Tick, but the 2H waits until it is 0
  // again.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AS*");
  EXPECT_EQ(Describe(R.Foundation[2]), "AH*");
  Set(R.Reserve[8], "2H*");
  Tick();
  EXPECT_EQ(R.Foundation[2]->CardsCount(), 1) << "automatic play is off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[2]), "AH* 2H*");
}

TEST_F(ColumnsAndReserves, WonWhenTheFourFoundationsAreFull) {
  Deal(ObstacleRace, 1);
  EmptyAll();
  for (int f = 1; f <= 4; ++f) {
    std::string run;
    // The fourth foundation, spades, stops at the Queen, so the King in reserve 16 is the one card
    // left to play.
    for (const char r : std::string(f < 4 ? "A23456789TJQK" : "A23456789TJQ")) run += std::string{r, "CDHS"[f - 1], '*', ' '};
    Set(R.Foundation[f], run);
  }
  Set(R.Reserve[16], "KS*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  // A single Tick both plays the King and registers the win.
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
