/*
 * Deals five one-pack games that have cells, replaces the dealt cards with small positions, and
 * checks how the rules object reacts. A test runs in a fixed order: Deal picks the game and builds
 * its piles, Lay or Set puts chosen cards on them, and then the test asks a handler, clicks piles
 * or ticks the fake rule timer. A handler asked with a last argument of false only judges the
 * move, while clicks and ticks really move cards. Rules, Fake and the piles live through a whole
 * test, so the loops deal again or refill their piles before each case. Tableau holds the columns
 * first and the cells after them, counted from 1.
 */
#include <algorithm>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

// Game numbers as Deal passes them to Rules.Game; the tables below also use them to tell the cases
// apart.
constexpr int FreeCell = 32, BakersGame = 145, EightOff = 61, Castle = 28, Stalactites = 141;

// Pile gives a Tableau entry as text from the bottom card to the top one, so the last card named
// is the one that can be played. The star marks a face-up card, and the text can be compared
// directly with what Lay and Set were given.
struct FreeCellType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  std::string Pile(int i) const { return TTable::Describe(R.Tableau[i]); }
};

// DeckIDs follow creation order, so the expected ids prove the order in which the piles are made.
// In FreeCell the foundations take 3 to 6, the cells 7 to 10 and the columns 11 to 18, although
// the columns come first in Tableau.
TEST_F(FreeCellType, DealsEveryGameAsItsRowSays) {
  const struct {
    int Game;
    std::vector<int> Counts;  // Tableau[1..n] after the deal
    int FirstCellId, FirstColumnId;  // the cells are created before the columns
    int FoundationLeft, FoundationTop, FoundationDx, FoundationDy;
    int ColumnLeft, ColumnStep, ColumnTop, ColumnVShift;
    int FirstCellLeft, CellStep;
    bool Wait;
  } rows[] = {
      {FreeCell, {7, 7, 7, 7, 6, 6, 6, 6, 0, 0, 0, 0}, 7, 11, 330, 5, 75, 0, 10, 78, 115, 20, 10, 75, true},
      {BakersGame, {7, 7, 7, 7, 6, 6, 6, 6, 0, 0, 0, 0}, 7, 11, 330, 5, 75, 0, 10, 78, 115, 20, 10, 75, false},
      {EightOff, {6, 6, 6, 6, 6, 6, 6, 6, 1, 1, 1, 1, 0, 0, 0, 0}, 7, 15, 650, 5, 0, 100, 10, 78, 115, 20, 10, 78,
       false},
      {Castle, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1, 1}, 7, 9, 460, 5, 75, 0, 10, 75, 115, 20, 10, 75, true},
      {Stalactites, {6, 6, 6, 6, 6, 6, 6, 6, 0, 0}, 11, 13, 305, 105, 75, 0, 5, 75, 210, 14, 10, 85, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 4711);
    const int n = static_cast<int>(row.Counts.size());
    // Tableau entries above this number are cells: T9 to T12 in FreeCell, T11 and T12 in Castle.
    const int columns = row.Game == Castle ? 10 : 8;
    // Must stop the test on a mismatch, because the loop below indexes Tableau up to n.
    ASSERT_EQ(R.Tableau.Count(), n);
    EXPECT_EQ(R.Waste, nullptr);
    EXPECT_EQ(R.Stock, nullptr);
    EXPECT_EQ(R.Board1->Score(), -52);
    EXPECT_EQ(R.Board1->Rotation_Counter(), -1);
    // Four foundations, the Tableau entries and the reserve piles account for all decks; with no
    // waste or stock there is nothing else to count.
    EXPECT_EQ(R.Decks().size(), static_cast<std::size_t>(4 + n + R.Reserve.Count()));
    int cards = 0;
    for (int i = 1; i <= n; ++i) {
      TDeck* t = R.Tableau[i];
      // Tableau counts from 1 and the vector from 0, hence the i - 1.
      EXPECT_EQ(t->CardsCount(), row.Counts[static_cast<std::size_t>(i - 1)]) << "T" << i;
      for (TCard* c = t->TopCard(); c; c = c->Below) EXPECT_TRUE(c->Face());
      cards += t->CardsCount();
      if (i <= columns) {
        EXPECT_EQ(t->DeckID(), row.FirstColumnId + i - 1);
        EXPECT_EQ(t->Left(), row.ColumnLeft + row.ColumnStep * (i - 1));
        EXPECT_EQ(t->Top(), row.ColumnTop);
        EXPECT_EQ(t->VShift(), row.ColumnVShift);
        EXPECT_TRUE(t->CanShowCard);
      } else {
        // Cell positions start again from zero after the columns. For T10 in FreeCell the offset
        // is 10 - 8 - 1 = 1, which gives id 8 and a left edge of 10 + 75 = 85.
        EXPECT_EQ(t->DeckID(), row.FirstCellId + i - columns - 1);
        EXPECT_EQ(t->Left(), row.FirstCellLeft + row.CellStep * (i - columns - 1));
        EXPECT_EQ(t->Top(), 5);
        EXPECT_TRUE(t->Squared());
        EXPECT_TRUE(t->OnAddWithRule.Is<&G::CellAdd>());
      }
    }
    for (int f = 1; f <= 4; ++f) {
      TDeck* d = R.Foundation[f];
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->DeckID(), 2 + f) << "foundations first, after the freed gathering piles";
      // One step is zero in each row, so the foundations stand either side by side or one below
      // the other. In Eight Off the fourth one has its top at 5 + 100 * 3 = 305.
      EXPECT_EQ(d->Left(), row.FoundationLeft + row.FoundationDx * (f - 1));
      EXPECT_EQ(d->Top(), row.FoundationTop + row.FoundationDy * (f - 1));
      EXPECT_EQ(d->ShowEmpty(), seFoundation);
      EXPECT_EQ(d->CardsCount(), 0);
      EXPECT_TRUE(d->OnSelect.Is<&G::DenyHandler>());
    }
    // In Stalactites the columns hold 8 * 6 = 48 cards and the reserve the other four, so the sum
    // reaches 52 only with the reserve counted.
    for (int r = 1; r <= R.Reserve.Count(); ++r) cards += R.Reserve[r]->CardsCount();
    EXPECT_EQ(cards, 52);
    EXPECT_TRUE(R.Board1->RuleTimer().HasHandler());
    if (row.Game != Stalactites) {
      EXPECT_EQ(R.Foundation[1]->Wait, row.Wait);
    }
  }
}

// The handlers are compared by identity. A game whose flag is false must still have a handler of
// its own, which is why each false answer of Is is paired with a check that something is bound.
TEST_F(FreeCellType, HandlersAndTimersPerGame) {
  const struct {
    int Game;
    bool SuitDownColumns;  // else the game's own column rule
    bool UniTimer;         // else the game's own timer
    int DeckTag;           // of Tableau[1]
    bool UniTimerData;     // Rule and DeckTag on Foundation[1]
  } rows[] = {
      {FreeCell, false, true, 12, true},
      {BakersGame, true, true, 12, true},
      {EightOff, true, true, 16, true},
      {Castle, false, false, 12, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 1);
    // Without this check an unbound handler would pass the next line for FreeCell and Castle,
    // where Is has to be false.
    EXPECT_TRUE(R.Tableau[1]->OnAddWithRule);
    EXPECT_EQ(R.Tableau[1]->OnAddWithRule.Is<&G::SuitDownTableauAdd>(), row.SuitDownColumns);
    EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);
    EXPECT_EQ(R.Board1->RuleTimer().OnTimer.Is<&G::Uni_Timer>(), row.UniTimer);
    // The expected tag equals the number of Tableau entries, columns and cells together: 8 + 4 =
    // 12 in FreeCell, 8 + 8 = 16 in Eight Off, 10 + 2 = 12 in Castle.
    EXPECT_EQ(R.Tableau[1]->DeckTag, row.DeckTag);
    EXPECT_EQ(R.Foundation[1]->Rule == RuleSuitUp, row.UniTimerData);
    EXPECT_EQ(R.Foundation[1]->DeckTag, row.UniTimerData ? 4 : 0);
    EXPECT_EQ(R.Tableau[1]->OnDoubleSelect.Is<&G::CastleDoubleClick>(), row.Game == Castle);
  }
}

TEST_F(FreeCellType, SameNumberSameDeal) {
  for (const int game : {FreeCell, EightOff, Castle, Stalactites}) {
    std::string first, again;
    Deal(game, 99);
    // The bar keeps the piles apart, so a card that moved from the end of one pile to the start of
    // the next would still change the text.
    for (int i = 1; i <= R.Tableau.Count(); ++i) first += Pile(i) + "|";
    Deal(game, 99);
    for (int i = 1; i <= R.Tableau.Count(); ++i) again += Pile(i) + "|";
    EXPECT_EQ(first, again) << game;
  }
}

// The handler is asked directly, without clicks, so a refusal can come only from the column rule
// and not from the selection. Castle is the one game here that also accepts the next higher card
// of the suit.
TEST_F(FreeCellType, ColumnRulesOfEachGame) {
  const struct {
    int Game;
    const char* Target;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {FreeCell, "9C*", "8H*", true},    {FreeCell, "9C*", "8S*", false},
      {FreeCell, "9C*", "7H*", false},   {FreeCell, "9C*", "TH*", false},
      {FreeCell, "", "5D*", true},       // an empty column takes any card
      {BakersGame, "9C*", "8C*", true},  {BakersGame, "9C*", "8H*", false},
      {BakersGame, "9C*", "8S*", false}, {EightOff, "9C*", "8C*", true},
      {EightOff, "9C*", "8D*", false},   {EightOff, "", "QH*", true},
      {Castle, "9C*", "8C*", true},      {Castle, "9C*", "TC*", true},  // up or down in suit
      {Castle, "9C*", "8S*", false},     {Castle, "9C*", "TD*", false},
      {Castle, "9C*", "9S*", false},
      {FreeCell, "AH*", "KS*", false},  // nothing is built on an Ace
  };
  for (const auto& c : cases) {
    // With an empty Target, T1 stays bare because Lay is told to leave it free; with a card on it,
    // that entry in the free list has no effect.
    Deal(c.Game, 1);
    // No free space but the target: only the single card is judged.
    Lay({{1, c.Target}, {2, c.Card}}, {1});
    TCard* card = R.Tableau[2]->TopCard();
    // The handler is handed a true action and clears it to refuse. It has to be set again for each
    // case, or one refusal would carry over to the next.
    bool action = true;
    R.Tableau[1]->OnAddWithRule(R.Tableau[1], card, action, false);
    EXPECT_EQ(action, c.Accepts) << c.Game << ": " << c.Card << " on " << c.Target;
  }
}

// Covers the two ways a card leaves a column singly: into a cell by a move, and onto a foundation
// by a double click.
TEST_F(FreeCellType, CellsTakeOneCardAndDoubleClickGoesToTheFoundationsOnly) {
  Deal(FreeCell, 1);
  Lay({{1, "4D* 3S*"}, {9, "KH*"}}, {10});
  TCard* card = R.Tableau[1]->TopCard();
  bool action = true;
  R.CellAdd(R.Tableau[9], card, action, true);
  EXPECT_FALSE(action) << "a cell holds one card";
  action = true;
  R.CellAdd(R.Tableau[10], card, action, true);
  EXPECT_TRUE(action);
  // The two CellAdd calls only gave an answer; this move is what puts the Three of Spades into T10
  // and uncovers the Four of Diamonds for the double clicks below.
  Move(R.Tableau[1], R.Tableau[10]);
  EXPECT_EQ(Pile(10), "3S*");

  // Double click: a card that fits no foundation stays where it is (no cell is tried).
  R.Tableau[1]->Click();
  R.Tableau[1]->DblClick();
  EXPECT_EQ(Pile(1), "4D*");
  // The third foundation is filled while the first two are empty, so the card must be matched with
  // the right pile and not with the first one.
  Set(R.Foundation[3], "AD* 2D* 3D*");
  // A click on a pile while another is selected counts as a move, so the selection is cleared
  // before the pile is chosen again.
  R.Board1->ClearSelection();
  R.Tableau[1]->Click();
  R.Tableau[1]->DblClick();
  EXPECT_EQ(TTable::Describe(R.Foundation[3]), "AD* 2D* 3D* 4D*");
  EXPECT_EQ(R.Tableau[1]->CardsCount(), 0);
  // A cell's card goes home by a double click too.
  Set(R.Foundation[4], "AS* 2S*");
  R.Tableau[10]->Click();
  R.Tableau[10]->DblClick();
  EXPECT_EQ(TTable::Describe(R.Foundation[4]), "AS* 2S* 3S*");
}

// The limit is the number of free spaces plus one. An empty column counts as a single space here
// and does not double the limit: two cells and one column allow four cards, so the run of five is
// refused even though its Eight of Diamonds fits on the Nine of Spades.
TEST_F(FreeCellType, RunsMoveThroughFreeSpacesUpToOneMoreThanTheSpaces) {
  // Two empty cells and one empty column: three free spaces.
  const struct {
    const char* Run;
    const char* Moved;  // onto the 9 of Spades; empty when refused
  } cases[] = {
      {"KC* 8H* 7C* 6D* 5S*", "9S* 8H* 7C* 6D* 5S*"},     // four cards, three aside
      {"8D* 7C* 6D* 5S* 4H*", ""},                         // five cards: refused
      {"KC* 5C* 8H* 7C* 6D*", "9S* 8H* 7C* 6D*"},          // three cards
      {"KC* 8H* 7C* 6D* 6S*", ""},                         // the top card breaks the run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Run);
    Deal(FreeCell, 1);
    Lay({{1, "9S*"}, {2, c.Run}}, {8, 11, 12});
    // Kept so that a refusal can be shown to leave the whole source pile as it was, not just its
    // length.
    const std::string before = Pile(2);
    Move(R.Tableau[2], R.Tableau[1]);
    // An empty Moved text has the terminating zero as its first character, which marks the case as
    // a refusal.
    if (*c.Moved) {
      EXPECT_EQ(Pile(1), c.Moved);
    } else {
      EXPECT_EQ(Pile(1), "9S*");
      EXPECT_EQ(Pile(2), before);
    }
    // Checked after refusals as well as moves, since a card set aside and left there would use up
    // a space.
    for (const int free : {8, 11, 12})
      EXPECT_EQ(R.Tableau[free]->CardsCount(), 0) << "T" << free << " is free again";
  }
}

// The Ace of Hearts fits on the Two of Clubs, so if the King counted as next to the Ace, the pair
// would move. Three free spaces are more than two cards need, which leaves the broken run as the
// only reason for the refusal.
TEST_F(FreeCellType, AKingOnAnAceIsNoRun) {
  Deal(FreeCell, 656);
  Lay({{1, "2C*"}, {2, "QC* AH* KS*"}}, {8, 11, 12});
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(1), "2C*") << "the Ace and the King never move together";
  EXPECT_EQ(Pile(2), "QC* AH* KS*");
}

// Four cards change piles, yet the count of moves rises by one and a single Undo or Redo carries
// the whole run. The spaces are checked after each step because no card may stop halfway.
TEST_F(FreeCellType, RunMoveIsOneUndoStepAndRedoesInOne) {
  Deal(FreeCell, 1);
  Lay({{1, "9S*"}, {2, "KC* 8H* 7C* 6D* 5S*"}}, {8, 11, 12});
  Move(R.Tableau[2], R.Tableau[1]);
  ASSERT_EQ(Pile(1), "9S* 8H* 7C* 6D* 5S*");
  EXPECT_EQ(R.Board1->MoveCount, 1) << "one move for the player";
  R.Board1->Undo();
  EXPECT_EQ(Pile(1), "9S*");
  EXPECT_EQ(Pile(2), "KC* 8H* 7C* 6D* 5S*");
  // Minus one means that no applied move is left to undo.
  EXPECT_EQ(R.Board1->HistoryPos, -1);
  for (const int free : {8, 11, 12}) EXPECT_EQ(R.Tableau[free]->CardsCount(), 0);
  R.Board1->Redo();
  EXPECT_EQ(Pile(1), "9S* 8H* 7C* 6D* 5S*");
  EXPECT_EQ(Pile(2), "KC*");
  for (const int free : {8, 11, 12}) EXPECT_EQ(R.Tableau[free]->CardsCount(), 0);
}

// The target itself cannot serve as a space, so three others allow four cards. The run has five,
// from the Nine down to the Five: mrOk takes the upper four and leaves the Nine, mrYes takes just
// the top card, and mrCancel takes none.
TEST_F(FreeCellType, EmptyColumnAsksAndMovesAtMostOneMoreThanTheOtherSpaces) {
  // Target T8; three other free spaces (T11, T12 and the column T7).
  const struct {
    int Answer;
    const char* Moved;
    const char* Left;
  } cases[] = {
      {Platform::mrOk, "8H* 7C* 6D* 5S*", "KC* 9S*"},
      {Platform::mrYes, "5S*", "KC* 9S* 8H* 7C* 6D*"},
      {Platform::mrCancel, "", "KC* 9S* 8H* 7C* 6D* 5S*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Answer);
    Deal(FreeCell, 1);
    Lay({{2, "KC* 9S* 8H* 7C* 6D* 5S*"}}, {7, 8, 11, 12});
    // The fake dialogs outlive the loop pass, so the counter starts from zero before each move and
    // the answer has to be in place before the click that asks.
    Fake.Dialogs.EmptyColAsked = 0;
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    Move(R.Tableau[2], R.Tableau[8]);
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 1);
    EXPECT_EQ(Pile(8), c.Moved);
    EXPECT_EQ(Pile(2), c.Left);
    for (const int free : {7, 11, 12}) EXPECT_EQ(R.Tableau[free]->CardsCount(), 0);
    EXPECT_EQ(R.Board1->History.empty(), c.Answer == Platform::mrCancel) << "Cancel records nothing";
    EXPECT_TRUE(Fake.Dialogs.Asked.empty()) << "Cancel is no refused move";
  }
}

// The question makes sense only if one card and several cards are both possible. That needs a run
// of at least two cards on a column and one more space besides the target; in the other cases the
// single card moves without asking.
TEST_F(FreeCellType, EmptyColumnQuestionOnlyWhereARunCouldMove) {
  // The target is T2 each time.
  const struct {
    const char* Why;
    const char* Column;  // T1
    const char* Cell;    // T9
    int From;
    bool OtherSpace;  // T12 free besides the target
    bool Asked;
  } cases[] = {
      {"a run and a free space", "9S* 8H*", "", 1, true, true},
      {"no other free space", "9S* 8H*", "", 1, false, false},
      {"the card lies on no run", "9H* 8H*", "", 1, true, false},
      {"a card from a cell", "9S*", "8H*", 9, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    Deal(FreeCell, 1);
    // An empty Cell text does not make T9 a free space: it is not in the free list, so Lay fills
    // it with a court card. T12 is therefore the only space that can exist besides the target.
    if (c.OtherSpace)
      Lay({{1, c.Column}, {9, c.Cell}}, {2, 12});
    else
      Lay({{1, c.Column}, {9, c.Cell}}, {2});
    Fake.Dialogs.EmptyColAsked = 0;
    // mrYes means one card, so the final pile is the same whether the question is asked or not,
    // and the counter alone tells the cases apart.
    Fake.Dialogs.EmptyColAnswer = Platform::mrYes;
    // Questions of the stuck check, the hints and the pointer never ask.
    EXPECT_FALSE(R.StuckCheck());
    R.BuildHints();
    R.Board1->ClearSelection();
    // The source must be selected before the pointer moves, so that the pointer check has a move
    // to judge.
    R.Tableau[c.From]->Click();
    R.Tableau[2]->MouseMove({}, 1, 1);
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
    // The same target again, but this click is a real move and may ask.
    R.Tableau[2]->Click();
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, c.Asked ? 1 : 0);
    EXPECT_EQ(Pile(2), "8H*") << "the single card moves";
  }
}

// Two empty cells allow three cards, just enough for the Eight, Seven and Six. The caller learns
// how many cards would move from the card it gets back.
TEST_F(FreeCellType, QueryModeNamesTheLowestCardOfTheRunAndMovesNothing) {
  Deal(FreeCell, 1);
  Lay({{1, "9S*"}, {2, "KC* 8H* 7C* 6D*"}}, {11, 12});
  TCard* card = R.Tableau[2]->TopCard();
  // Must be read before the call, because the handler receives card by reference and changes it.
  TCard* eight = card->Below->Below;
  bool action = true;
  R.Tableau[1]->OnAddWithRule(R.Tableau[1], card, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(card, eight);
  EXPECT_EQ(Pile(2), "KC* 8H* 7C* 6D*");
  EXPECT_TRUE(R.Board1->History.empty());
}

// The refused runs would be fine in alternate colours. With a break in suit only the top card is
// left to judge, and neither the Seven of Spades nor the Six of Hearts fits on the Nine.
TEST_F(FreeCellType, BakersGameAndEightOffRunsAreInSuit) {
  const struct {
    int Game;
    const char* Run;
    bool Moves;
  } cases[] = {
      {BakersGame, "KD* 8S* 7S*", true}, {BakersGame, "KD* 8H* 7S*", false},
      {EightOff, "KD* 8S* 7S* 6S*", true}, {EightOff, "KD* 8S* 7S* 6H*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Run);
    Deal(c.Game, 1);
    // The last entry is a cell in both games, T12 in Baker's Game and T16 in Eight Off.
    const int last = R.Tableau.Count();
    Lay({{1, "9S*"}, {2, c.Run}}, {5, last});  // two free spaces, a column and a cell
    Move(R.Tableau[2], R.Tableau[1]);
    // A refused move leaves the Nine alone, so any higher count means that the run arrived.
    EXPECT_EQ(R.Tableau[1]->CardsCount() > 1, c.Moves);
  }
}

// Two spaces allow three cards in either direction. The second position has a valid rising run
// whose Six fits on the Five, so only its length of four stops it.
TEST_F(FreeCellType, CastleRunsAndFreeSpacesCountTheCells) {
  Deal(Castle, 1);
  // Runs go up or down in suit; the free spaces are the empty cell T12 and column T10.
  Lay({{1, "9S*"}, {2, "KC* 8S* 7S* 6S*"}}, {10, 12});
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(1), "9S* 8S* 7S* 6S*");
  Lay({{1, "5H*"}, {2, "KC* 6H* 7H* 8H* 9H*"}}, {10, 12});
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(1), "5H*") << "four cards need three free spaces";
}

// The other three foundations are empty, so the Three of Clubs is far ahead of them. Games with
// Wait set hold it back, the others play it in one tick; the flags match the Wait values that the
// deal test expects.
TEST_F(FreeCellType, AutoplayWaitsOnlyInFreeCellAndCastle) {
  const struct {
    int Game;
    bool ThreePlayed;
  } cases[] = {{FreeCell, false}, {BakersGame, true}, {EightOff, true}, {Castle, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    EmptyAll();
    Set(R.Foundation[1], "AC* 2C*");
    Set(R.Tableau[1], "KH* 3C*");
    Tick();
    EXPECT_EQ(R.Foundation[1]->CardsCount() == 3, c.ThreePlayed);
  }
}

// Two Aces lie ready, one in a cell and one on a column, and both have an empty foundation to go
// to. Two ticks give time for both, so an Ace still in its cell was left there by the rule and not
// for lack of ticks.
TEST_F(FreeCellType, CellCardsPlayHomeInFreeCellButNotInCastle) {
  const struct {
    int Game, Cell;
    bool Played;
  } cases[] = {{FreeCell, 9, true}, {EightOff, 16, true}, {Castle, 11, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    EmptyAll();
    Set(R.Tableau[c.Cell], "AH*");
    Set(R.Tableau[1], "KS* AD*");
    Tick();  // base cards: the column's Ace in every game
    Tick();
    EXPECT_EQ(R.Tableau[1]->CardsCount(), 1);
    EXPECT_EQ(R.Tableau[c.Cell]->CardsCount() == 0, c.Played);
  }
}

// Each foundation lacks only its King. The Kings then go home by three routes, a double click on a
// column, the timer and a double click on a cell, and the win is noticed at a tick.
TEST_F(FreeCellType, CastleDoubleClickAndWin) {
  Deal(Castle, 1);
  EmptyAll();
  const char* suits = "CDHS";
  for (int f = 1; f <= 4; ++f) {
    std::string run;
    // The braces build a four-character string from rank, suit, star and blank, the form that Set
    // reads.
    for (const char r : std::string("A23456789TJQ")) run += std::string{r, suits[f - 1], '*', ' '};
    Set(R.Foundation[f], run);
  }
  Set(R.Tableau[1], "KS* KH*");
  R.Tableau[1]->Click();
  R.Tableau[1]->DblClick();
  EXPECT_EQ(R.Foundation[3]->CardsCount(), 13);
  Set(R.Tableau[11], "KD*");  // cells are not sources of Castle's automatic moves
  Set(R.Tableau[2], "KC*");
  // With autoplay off the tick may not play the uncovered King of Spades, so the game cannot be
  // won yet.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  Tick();  // KS
  Tick();  // KC
  Tick();
  EXPECT_FALSE(R.Won) << "the King of Diamonds waits in its cell";
  R.Board1->ClearSelection();
  R.Tableau[11]->Click();
  R.Tableau[11]->DblClick();  // SendToFoundation on a cell
  Tick();
  EXPECT_TRUE(R.Won);
}

struct StalactitesGame : FreeCellType {
  // Emptying takes the cards but leaves the piles and handlers of the deal in place, so the tests
  // can lay their positions without dealing again.
  void SetUp() override {
    Deal(Stalactites, 4711);
    EmptyAll();
  }
  // Foundation f built from `from` on: its CardVal and its cards.
  void Found(int f, int base, std::string_view cards) {
    // The base is stored apart from the cards, so an empty foundation still knows which rank may
    // start it.
    R.Foundation[f]->CardVal = base;
    Set(R.Foundation[f], cards);
  }
};

TEST_F(StalactitesGame, DealSetsEachBaseOneAboveItsReserveCard) {
  // Deals again because SetUp has emptied the reserve.
  Deal(Stalactites, 4711);
  for (int i = 1; i <= 4; ++i) {
    ASSERT_EQ(R.Reserve[i]->CardsCount(), 1);
    EXPECT_TRUE(R.Reserve[i]->TopCard()->Face());
    // The remainder carries a King round to the Ace: rank 13 gives 0 + 1 = 1, while a Queen gives
    // 12 + 1 = 13. Starting one above the reserve card makes that card the thirteenth and last of
    // its foundation.
    EXPECT_EQ(R.Foundation[i]->CardVal, R.Reserve[i]->TopCard()->Rank() % 13 + 1);
    EXPECT_TRUE(R.Reserve[i]->OnSelect.Is<&G::DenyHandler>());
  }
  EXPECT_TRUE(R.Tableau[1]->OnAddWithRule.Is<&G::DenyHandler>());
  EXPECT_EQ(R.Tableau[9]->Tag, 5);
  EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);
  EXPECT_FALSE(R.Board1->RuleTimer().OnTimer.Is<&G::Uni_Timer>());
}

// Suits do not matter, only the next rank counts, and the Ace follows the King. In the last case
// the Ace of Diamonds would be next in rank, but 13 cards fill the pile.
TEST_F(StalactitesGame, FoundationsBuildUpInAnySuitAroundTheCorner) {
  const struct {
    int Base;
    const char* Cards;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {7, "", "7C*", true},   {7, "", "7H*", true},         {7, "", "8C*", false},
      {7, "7C*", "8D*", true}, {7, "7C*", "9D*", false},     {7, "7C* 8D* 9S* TS* JH* QC* KC*", "AD*", true},
      {1, "AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KH*", "AD*", false},  // 13 cards: full
  };
  for (const auto& c : cases) {
    Found(1, c.Base, c.Cards);
    Set(R.Tableau[1], c.Card);
    TCard* card = R.Tableau[1]->TopCard();
    bool action = true;
    R.AnySuitFoundationAdd(R.Foundation[1], card, action, false);
    EXPECT_EQ(action, c.Accepts) << c.Card << " on " << c.Cards;
    // Nothing is ever put on a column.
    action = true;
    // The column is empty, and even so it refuses: no card can fill a space in this game.
    R.Tableau[2]->OnAddWithRule(R.Tableau[2], card, action, false);
    EXPECT_FALSE(action);
  }
}

// The double clicks build on each other, so their order matters: cards sent to T9 and T10 stay
// there and fill the cells for the later steps. The foundation with base Three starts with 11
// cards and ends at the King, so it wants an Ace and then a Two.
TEST_F(StalactitesGame, DoubleClickPlaysHomeElseToTheFirstEmptyCell) {
  Found(1, 7, "");
  Found(2, 3, "3S* 4S* 5H* 6H* 7H* 8H* 9H* TH* JH* QH* KH*");  // 11 cards
  Found(3, 6, "");
  Found(4, 9, "");
  const auto dbl = [&](TDeck* d) {
    R.Board1->ClearSelection();
    d->Click();
    d->DblClick();
  };
  Set(R.Tableau[1], "AC*");
  dbl(R.Tableau[1]);
  EXPECT_EQ(R.Foundation[2]->CardsCount(), 12) << "the twelfth card goes home";
  Set(R.Tableau[1], "2C*");
  dbl(R.Tableau[1]);
  EXPECT_EQ(R.Foundation[2]->CardsCount(), 12) << "the thirteenth is the reserve's";
  EXPECT_EQ(Pile(9), "2C*") << "to the first empty cell";
  Set(R.Tableau[1], "6D*");
  dbl(R.Tableau[1]);
  EXPECT_EQ(TTable::Describe(R.Foundation[3]), "6D*") << "an empty foundation of that base";
  Set(R.Tableau[1], "4D*");
  dbl(R.Tableau[1]);
  EXPECT_EQ(Pile(10), "4D*");
  Set(R.Tableau[1], "5D*");
  dbl(R.Tableau[1]);
  EXPECT_EQ(Pile(1), "5D*") << "both cells full";
  dbl(R.Tableau[9]);
  EXPECT_EQ(Pile(9), "2C*") << "a cell's card goes nowhere but home";
}

// The timer may play a reserve card only as the thirteenth card, when the foundation holds twelve.
// Three foundations are ready for that at once, and the fourth is kept one card short to show that
// its Six waits.
TEST_F(StalactitesGame, TheTimerCompletesEachFoundationWithItsReserveCardAndWins) {
  const char* suits = "CDHS";
  for (int f = 1; f <= 4; ++f) {
    // Base 7: 7 … K, A … 6 of suit f; the 6 waits in the reserve.
    std::string run;
    for (const char r : std::string("789TJQKA2345")) run += std::string{r, suits[f - 1], '*', ' '};
    Found(f, 7, run);
    Set(R.Reserve[f], std::string{'6', suits[f - 1], '*'});
  }
  // Takes the Five of Spades away, which leaves 11 cards and a Six in the reserve that does not
  // follow yet.
  R.Foundation[4]->RemoveCard(R.Foundation[4]->TopCard());
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 13);
  EXPECT_EQ(R.Reserve[4]->CardsCount(), 1) << "not before the foundation reaches it";
  EXPECT_FALSE(R.Won);
  Set(R.Tableau[1], "5S*");
  R.Board1->ClearSelection();
  // Brings the fourth foundation to twelve cards, so the next tick can add the reserve's Six and
  // finish the game.
  Move(R.Tableau[1], R.Foundation[4]);
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
