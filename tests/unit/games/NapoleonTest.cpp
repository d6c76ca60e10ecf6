/*
 * Checks games 25 and 26, which share their layout and most rules but differ in column length,
 * stock size and whether a King may go on an Ace. The deal test reads the fresh table; the others
 * empty it and lay only the cards in question. Move tries a move by hand, while Tick lets the
 * automatic play run.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int LeavesMoscow = 25, TakesMoscow = 26;

struct NapoleonGames : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

TEST_F(NapoleonGames, EachGameDealsItsRow) {
  const struct {
    int Game, ColumnCards, StockCards;
  } rows[] = {{LeavesMoscow, 5, 48}, {TakesMoscow, 4, 56}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 4711);
    // Creation order: waste, stock, foundations, reserves, columns.
    ASSERT_EQ(R.Decks().size(), 34u);
    // One waste, one stock, 8 foundations, 16 reserves and 8 columns make the 34 piles, so by
    // creation order the foundations start at ID 3, the reserves at 11 and the columns at 27.
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 11);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 27);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
    EXPECT_EQ(R.Board1->Rotation_Number, 3);
    EXPECT_TRUE(R.Stock->OnSelect.Is<&G::DealOneCounted>());
    EXPECT_TRUE(R.Stock->OnEmptySelect.Is<&G::RedealCounted>());
    // Longer columns mean a smaller stock: 48 + 16 + 8 × 5 and 56 + 16 + 8 × 4 both come to 104.
    EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 16; ++i) {
      ASSERT_EQ(R.Reserve[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Reserve[i]->OnAddWithRule.Is<&G::DenyHandler>());
      ids.insert(R.Reserve[i]->TopCard()->CardID);
    }
    for (int i = 1; i <= 8; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), row.ColumnCards);
      for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_TRUE(c->Face());
        ids.insert(c->CardID);
      }
    }
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(NapoleonGames, ColumnsBuildDownInSuitAndAnEmptyOneTakesAKing) {
  // A King brings along the run built on it. In the last case AD KD QD would also count as a run,
  // since TakesMoscow lets a King follow an Ace, yet only KD QD moves: an empty column needs a
  // King at the head.
  const struct {
    int Game;
    const char* Target;  // T1
    const char* Column;  // T2
    const char* Moved;   // T1 afterwards
    const char* Left;    // T2 afterwards
  } cases[] = {
      {LeavesMoscow, "9C*", "5D* 8C* 7C*", "9C* 8C* 7C*", "5D*"},
      {LeavesMoscow, "9C*", "5D* 8H*", "9C*", "5D* 8H*"},
      {LeavesMoscow, "AC*", "5D* KC*", "AC*", "5D* KC*"},  // nothing on an Ace
      {TakesMoscow, "AC*", "5D* KC*", "AC* KC*", "5D*"},
      {LeavesMoscow, "", "5D* KC* QC*", "KC* QC*", "5D*"},
      {LeavesMoscow, "", "5D* QC*", "", "5D* QC*"},
      {TakesMoscow, "", "KD* AD* KD* QD*", "KD* QD*", "KD* AD*"},  // the King on the Ace heads it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Column << " onto '" << c.Target << "'");
    Deal(c.Game, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Column);
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Describe(R.Tableau[1]), c.Moved);
    EXPECT_EQ(Describe(R.Tableau[2]), c.Left);
  }
  // A reserve gives its card and takes none.
  Deal(LeavesMoscow, 1);
  EmptyAll();
  Set(R.Tableau[1], "9C*");
  Set(R.Reserve[4], "8C*");
  Move(R.Reserve[4], R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9C* 8C*");
  // Reserve 4 gave up its 8C in the move above, so the 7C meets an empty reserve and is still
  // refused.
  Set(R.Reserve[5], "7C*");
  Move(R.Reserve[5], R.Reserve[4]);
  EXPECT_EQ(R.Reserve[4]->CardsCount(), 0);
}

TEST_F(NapoleonGames, AcesGoHomeFromColumnsReservesAndWaste) {
  Deal(TakesMoscow, 1);
  EmptyAll();
  Set(R.Tableau[3], "AH*");
  Set(R.Reserve[9], "AS*");
  Set(R.Waste, "AD*");
  R.AutoplayOff = 1;
  Tick();
  // The sum leaves open which Ace lands on which of the three foundations.
  EXPECT_EQ(R.Foundation[1]->CardsCount() + R.Foundation[2]->CardsCount() + R.Foundation[3]->CardsCount(), 3);
  Set(R.Reserve[9], "2S*");
  Tick();
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(R.Reserve[9]->CardsCount(), 0) << "the Two followed with automatic play on";
}

}  // namespace
