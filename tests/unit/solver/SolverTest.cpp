#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "solver/Position.h"
#include "solver/Shortcuts.h"
#include "solver/Solver.h"
#include "unit/games/GameFixture.h"

using namespace Cardscmp;

namespace {

constexpr int Klondike = 108, FreeCell = 32;

// Every pile in the text format, and the table's counters.
std::string Everything(const Games::TGameRules& r) {
  std::string s;
  for (const TDeck* d : r.Decks()) s += Fakes::TTable::Describe(d) + " | ";
  const TBoard& b = *r.Board1;
  s += std::to_string(b.HistoryPos) + " " + std::to_string(b.History.size()) + " " + std::to_string(b.Score()) +
       " " + std::to_string(b.Rotation_Counter()) + " " + std::to_string(b.MoveCount) + " " +
       std::to_string(r.Board1->RuleTimer().Enabled()) + " " + std::to_string(b.SelectedDeck ? b.SelectedDeck->DeckID() : 0);
  return s;
}

struct SolverTest : ::testing::Test {
  GameTests::TGameTable T;
  Games::TGameRules& R = T.Rules;
};

// Klondike with clubs and diamonds home, hearts and spades on their threes, the stock used
// up and its passes spent. The rest lies in two built columns headed by the red and black
// Kings (their Sevens on top) and in the waste. With 5S on 4H on top of the waste nothing
// can free the Fours: 5S needs 4S (under it) or a red Six on a column (both Sixes lie deeper
// in the waste). Its twin, with the Fours on top, plays out.
TEST_F(SolverTest, AHandMadeLockIsProvenLostAndItsTwinWon) {
  const struct {
    const char* Waste;
    Solver::TResult Expected;
  } cases[] = {
      {"6H* 6S* 5H* 4S* 4H* 5S*", Solver::TResult::Lost},
      {"6H* 6S* 5H* 5S* 4S* 4H*", Solver::TResult::Won},
  };
  for (const auto& c : cases) {
    T.Deal(Klondike, 1);
    T.EmptyAll();
    T.Set(R.Foundation[1], "AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*");
    T.Set(R.Foundation[2], "AD* 2D* 3D* 4D* 5D* 6D* 7D* 8D* 9D* TD* JD* QD* KD*");
    T.Set(R.Foundation[3], "AH* 2H* 3H*");
    T.Set(R.Foundation[4], "AS* 2S* 3S*");
    T.Set(R.Tableau[1], "KH* QS* JH* TS* 9H* 8S* 7H*");
    T.Set(R.Tableau[2], "KS*");
    T.Set(R.Tableau[3], "QH* JS* TH* 9S* 8H* 7S*");  // may go onto KS, which changes nothing
    T.Set(R.Waste, c.Waste);
    R.Board1->SetRotation_Counter(R.Board1->Rotation_Number);
    const std::string before = Everything(R);

    const Solver::TSolution s = Solver::Solve(R, {.MaxStates = 100000, .MaxSeconds = 30});
    EXPECT_EQ(s.Result, c.Expected) << c.Waste << ": " << s.Error;
    EXPECT_EQ(s.Error, "") << c.Waste;
    if (c.Expected == Solver::TResult::Lost) {
      EXPECT_GT(s.States, 1u) << "the columns' moves are searched too";
    }
    EXPECT_EQ(Everything(R), before) << "the table it was given is left alone";
  }
}

TEST_F(SolverTest, ADealInProgressIsSolvedAndLeftAsItWas) {
  T.Deal(FreeCell, 1);
  T.Settle();
  // Play a few of the offered moves so the table has a history to copy.
  for (int i = 0; i < 3; ++i) {
    R.BuildHints();
    ASSERT_GT(R.Board1->HintCount, 0);
    const THint h = R.Board1->Hints[0];
    h.Card->HostDeck->Click();
    h.Dest->Click();
    T.Settle();
  }
  R.Board1->Undo();  // and an undone step after the position
  const std::string before = Everything(R);
  const Solver::TSolution s = Solver::Solve(R);
  EXPECT_EQ(s.Result, Solver::TResult::Won) << s.Error;
  EXPECT_FALSE(s.Actions.empty());
  EXPECT_EQ(Everything(R), before);
}

TEST_F(SolverTest, BudgetsAndCancellingGiveUnknown) {
  T.Deal(Klondike, 6);  // takes a few hundred thousand positions
  std::atomic<bool> cancel = true;
  const struct {
    const char* Name;
    Solver::TLimits Limits;
    bool Cancelled;
  } cases[] = {
      {"states", {.MaxStates = 200, .MaxSeconds = 60}, false},
      {"seconds", {.MaxStates = 100'000'000, .MaxSeconds = 0}, false},
      {"cancelled", {.MaxStates = 100'000'000, .MaxSeconds = 60, .Cancel = &cancel}, true},
  };
  for (const auto& c : cases) {
    const Solver::TSolution s = Solver::Solve(R, c.Limits);
    EXPECT_EQ(s.Result, Solver::TResult::Unknown) << c.Name;
    EXPECT_TRUE(s.Actions.empty()) << c.Name;
    EXPECT_EQ(s.Cancelled, c.Cancelled) << c.Name;
    EXPECT_EQ(s.Error, "") << c.Name;
  }
}

// Klondike 27 is won, yet the search without side steps runs out of positions on it within
// a few thousand: that proves nothing, and the search that makes every move goes on to the win.
TEST_F(SolverTest, ASearchThatLeavesMovesOutProvesNoLossByRunningOut) {
  T.Deal(Klondike, 27);
  const Solver::TSolution s = Solver::Solve(R, {.MaxStates = 600'000, .MaxSeconds = 600});
  EXPECT_EQ(s.Result, Solver::TResult::Won) << s.States << " positions";
}

// Vague has no side steps to leave out: a search without them is the first search over
// again, so it stops after its first 20 000 positions and the budget goes on to prove
// Vague 191 lost (some 270 000 positions). Run to its end as well, it would spend the same
// positions twice and leave the deal unknown.
TEST_F(SolverTest, ASearchWithNothingToLeaveOutDoesNotRepeatTheFirst) {
  T.Deal(134, 191);
  const Solver::TSolution s = Solver::Solve(R, {.MaxStates = 350'000, .MaxSeconds = 600});
  EXPECT_EQ(s.Result, Solver::TResult::Lost) << s.States << " positions";
}

// The searches ordered by other opinions of the estimate spend the same budget as the
// first, and the progress shown counts them all.
TEST_F(SolverTest, EverySearchSharesOneBudgetAndOneProgressCount) {
  T.Deal(27, 9);  // Forty Thieves: undecided after millions of positions
  std::atomic<std::uint64_t> progress = 0;
  const Solver::TSolution s = Solver::Solve(R, {.MaxStates = 150'000, .MaxSeconds = 60, .Progress = &progress});
  EXPECT_EQ(s.Result, Solver::TResult::Unknown);
  EXPECT_GE(s.States, 150'000u);
  EXPECT_LT(s.States, 151'000u);
  EXPECT_GT(progress.load(), 140'000u);
  EXPECT_LE(progress.load(), s.States);
}

TEST_F(SolverTest, ASearchOnAnotherThreadStopsWhenCancelled) {
  T.Deal(27, 1);  // Forty Thieves: far more positions than the search can go through before the cancel
  std::atomic<bool> cancel = false;
  Solver::TSolution s;
  std::thread worker([&] { s = Solver::Solve(R, {.MaxStates = 100'000'000, .MaxSeconds = 60, .Cancel = &cancel}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  cancel = true;
  worker.join();
  EXPECT_TRUE(s.Cancelled);
  EXPECT_EQ(s.Result, Solver::TResult::Unknown);
}

TEST_F(SolverTest, TablesThatDifferOnlyByInterchangeablePilesAreOnePosition) {
  T.Deal(FreeCell, 1);
  const Solver::TPositions positions(R);
  const Solver::TKey dealt = positions.Key();
  const auto swap = [&](TDeck* x, TDeck* y) {
    const std::string a = Fakes::TTable::Describe(x), b = Fakes::TTable::Describe(y);
    T.Set(x, "");
    T.Set(y, "");
    T.Set(x, b);
    T.Set(y, a);
  };
  swap(R.Tableau[2], R.Tableau[7]);
  EXPECT_EQ(positions.Key(), dealt) << "two columns swapped";
  R.Tableau[3]->TopCard()->SetFace(false);
  EXPECT_NE(positions.Key(), dealt) << "a card turned down";
  R.Tableau[3]->TopCard()->SetFace(true);
  EXPECT_EQ(positions.Key(), dealt) << "turned up again";
  R.Tableau[9]->MoveCards(R.Tableau[4]->TopCard());
  EXPECT_NE(positions.Key(), dealt) << "a card in a cell";
  Solver::TKey inCell = positions.Key();
  R.Tableau[10]->MoveCards(R.Tableau[9]->TopCard());
  EXPECT_EQ(positions.Key(), inCell) << "the same card in another cell";

  // Stalactites pairs each foundation with its reserve: swapping two reserves is a change.
  T.Deal(141, 1);
  const Solver::TPositions paired(R);
  const Solver::TKey start = paired.Key();
  swap(R.Reserve[1], R.Reserve[2]);
  EXPECT_NE(paired.Key(), start);
}

// A home pile nothing is taken from again counts by its count, top and bottom: the order of
// the cards between changes nothing that can still happen. Where cards may come back off
// it, or on any other pile, that order is part of the position.
TEST_F(SolverTest, OnlyAHomePileThatKeepsItsCardsForgetsTheirOrder) {
  const struct {
    int Game;
    const char* Pile;
    bool Forgets;
  } cases[] = {
      {71, "Foundation", true},  // Nestor: pairs go out for good
      {71, "Tableau", false},
      {Klondike, "Foundation", true},
      {89, "Foundation", false},  // Complicated: a card may be played back off it
  };
  for (const auto& c : cases) {
    T.Deal(c.Game, 1);
    TDeck* pile = std::string(c.Pile) == "Foundation" ? R.Foundation[1] : R.Tableau[1];
    const Solver::TPositions positions(R);
    T.EmptyAll();
    T.Set(pile, "2C* 2D* 5H* 5S*");
    const Solver::TKey one = positions.Key();
    T.Set(pile, "2C* 5H* 2D* 5S*");
    EXPECT_EQ(positions.Key() == one, c.Forgets) << c.Game << " " << c.Pile;
    T.Set(pile, "2C* 5H* 2D* 5C*");
    EXPECT_NE(positions.Key(), one) << c.Game << " " << c.Pile << ": another top card";
  }
}

// The fan of a draw of three over a waste that plays only once the fan is empty: where the
// last draw split the cards between them changes nothing that can still happen.
TEST_F(SolverTest, AFanAndTheFrozenWasteUnderItAreOnePile) {
  for (const int game : {Klondike, 3}) {
    SCOPED_TRACE(game);
    T.Deal(game, 1);
    const Solver::TPositions positions(R);
    T.EmptyAll();
    T.Set(R.Waste, "2C* 3C* 4C*");
    T.Set(R.DrawFan, "5C* 6C*");
    const Solver::TKey one = positions.Key();
    T.Set(R.Waste, "2C* 3C*");
    T.Set(R.DrawFan, "4C* 5C* 6C*");
    EXPECT_EQ(positions.Key(), one) << "split one card lower";
    T.Set(R.DrawFan, "5C* 4C* 6C*");
    EXPECT_NE(positions.Key(), one) << "two cards in another order";
    T.Set(R.Waste, "2C* 3C* 4C* 5C* 6C*");
    T.Set(R.DrawFan, "");
    EXPECT_EQ(positions.Key(), one) << "all in the waste";
  }
}

TEST_F(SolverTest, TablesThatDifferOnlyInThePassesLeftAreTwoPositions) {
  T.Deal(Klondike, 1);
  const Solver::TPositions positions(R);
  const Solver::TKey first = positions.Key();
  R.Board1->SetRotation_Counter(R.Board1->Rotation_Counter() + 1);
  const Solver::TKey fewer = positions.Key();
  EXPECT_NE(fewer, first) << "one pass fewer left";
  EXPECT_TRUE(fewer.SameLayout(first));

  // Seen with more passes left, the layout is no better with fewer; seen with fewer, it is
  // worth searching again with more.
  Solver::TKeySet seen;
  EXPECT_TRUE(seen.Insert(first));
  EXPECT_FALSE(seen.Insert(fewer));
  EXPECT_FALSE(seen.Insert(first));
  Solver::TKeySet other;
  EXPECT_TRUE(other.Insert(fewer));
  EXPECT_TRUE(other.Insert(first));
  EXPECT_EQ(other.Size(), 1u);
}

// A redeal that shuffles the table anew cannot be undone, so the search takes it only where
// it came furthest without it. A lock that only a redeal could open is lost when no redeal is
// left, and never called lost while one is.
TEST_F(SolverTest, ARedealThatDealsAnewIsTakenLastAndNeverProvesALoss) {
  constexpr int Lutecia = 54;
  const struct {
    int PassesUsed;
    bool Lost;
  } cases[] = {{3, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.PassesUsed);
    T.Deal(Lutecia, 1);
    T.EmptyAll();
    T.Set(R.Foundation[1], "AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*");
    T.Set(R.Foundation[2], "AD* 2D* 3D* 4D* 5D* 6D* 7D* 8D* 9D* TD* JD* QD* KD*");
    T.Set(R.Foundation[3], "AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH* JH* QH* KH*");
    T.Set(R.Foundation[4], "AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S*");
    // The Queen goes on the King and the Jack on the Queen: the Ten stays buried.
    T.Set(R.Tableau[1], "TS* KS*");
    T.Set(R.Tableau[2], "JS* QS*");
    R.Board1->SetRotation_Counter(c.PassesUsed);
    const Solver::TSolution s = Solver::Solve(R);
    EXPECT_TRUE(s.Error.empty()) << s.Error;
    if (c.Lost) {
      EXPECT_EQ(s.Result, Solver::TResult::Lost);
    } else {
      EXPECT_NE(s.Result, Solver::TResult::Lost);
    }
  }
  // Deal 2 is won only through a redeal, which the win takes as a click on the stock.
  T.Deal(Lutecia, 2);
  const Solver::TSolution s = Solver::Solve(R);
  ASSERT_EQ(s.Result, Solver::TResult::Won);
  const std::string stock = "click:" + std::to_string(R.Stock->DeckID());
  EXPECT_NE(std::find(s.Actions.begin(), s.Actions.end(), stock), s.Actions.end());
}

// Pharaoh's redeal is a push button on the table: the last two cards lie in the wrong order
// in one pile, and only gathering the piles back into the stock and dealing them again
// frees them. Without a redeal left the game is lost.
TEST_F(SolverTest, ThePushButtonOfTheTableIsAnAction) {
  constexpr int Pharaoh = 13;
  const struct {
    int PassesUsed;
    Solver::TResult Result;
  } cases[] = {{1, Solver::TResult::Won}, {5, Solver::TResult::Lost}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.PassesUsed);
    T.Deal(Pharaoh, 1);
    T.EmptyAll();
    T.Set(R.Foundation[1], "AC* 2D* 3C* 4D* 5C* 6D* 7C* 8D* 9C* TD* JC* QD* KC*");
    T.Set(R.Foundation[2], "AD* 2C* 3D* 4C* 5D* 6C* 7D* 8C* 9D* TC* JD* QC* KD*");
    T.Set(R.Foundation[3], "AH* 2S* 3H* 4S* 5H* 6S* 7H* 8S* 9H* TS* JH* QS* KH*");
    T.Set(R.Foundation[4], "AS* 2H* 3S* 4H* 5S* 6H* 7S* 8H* 9S* TH* JS*");
    T.Set(R.Tableau[1], "QH* KS*");
    R.Board1->SetRotation_Counter(c.PassesUsed);
    R.GameButton->Enabled = c.PassesUsed < R.Board1->Rotation_Number;
    const Solver::TSolution s = Solver::Solve(R);
    EXPECT_TRUE(s.Error.empty()) << s.Error;
    EXPECT_EQ(s.Result, c.Result);
    if (c.Result == Solver::TResult::Won) {
      EXPECT_NE(std::find(s.Actions.begin(), s.Actions.end(), "button"), s.Actions.end());
    }
  }
}

// A card played home raises the estimate however the game keeps its foundations: in the
// Foundation field or in a row of its own that scores (Topsy-Turvy Queens' row A), and
// neither a stock nor a waste card counts as one.
TEST_F(SolverTest, ACardPlayedHomeRaisesTheEstimateWhereverTheFoundationsAreKept) {
  const struct {
    int Game;
    TDeck* (*Home)(Games::TGameRules&);
  } cases[] = {
      {Klondike, [](Games::TGameRules& r) { return r.Foundation[1]; }},
      {1, [](Games::TGameRules& r) { return r.PilesA[1]; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    T.Deal(c.Game, 1);
    T.EmptyAll();
    const Solver::TPositions positions(R);
    T.Set(R.Waste, "KH*");
    const int before = positions.Estimate();
    T.Set(R.Waste, "");
    T.Set(c.Home(R), "KH*");
    EXPECT_GE(positions.Estimate(), before + 100);
  }
}

}  // namespace

namespace {

// A card goes home without branching only when no card that could ever lie on it is still
// out: the twin of its lower neighbour counts, a King may lie on an Ace where the columns
// wrap, and a game whose column rule is its own proves nothing.
TEST_F(SolverTest, ACardGoesHomeAloneOnlyWhenNothingCouldStillLieOnIt) {
  constexpr int FortyThieves = 27;
  const struct {
    const char* Name;
    int Game;
    const char* Home[4];  // Foundation[1..4]
    const char* Column1;  // the card moved home
    const char* Column2;
    bool Safe;
  } cases[] = {
      {"both black twos home", Klondike, {"AC* 2C*", "AS* 2S*", "AH* 2H*", ""}, "3H*", "", true},
      {"a black two out", Klondike, {"AC* 2C*", "AS*", "AH* 2H*", ""}, "3H*", "2S*", false},
      {"a black two face down", Klondike, {"AC* 2C*", "AS*", "AH* 2H*", ""}, "3H*", "2S", false},
      {"a King may lie on an Ace", Klondike, {"", "", "", ""}, "AH*", "KS*", false},
      {"the twin four out", FortyThieves, {"AH* 2H* 3H* 4H*", "AH* 2H* 3H*", "", ""}, "5H*", "4H*", false},
      {"both fours home", FortyThieves, {"AH* 2H* 3H* 4H*", "AH* 2H* 3H* 4H*", "", ""}, "5H*", "", true},
      {"columns of the game's own rule", FreeCell, {"AC* 2C*", "AS* 2S*", "AH* 2H*", ""}, "3H*", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    T.Deal(c.Game, 1);
    T.EmptyAll();
    for (int f = 0; f < 4; ++f) T.Set(R.Foundation[f + 1], c.Home[f]);
    T.Set(R.Tableau[1], c.Column1);
    T.Set(R.Tableau[2], c.Column2);
    const Solver::TShortcuts shortcuts(R);
    const Solver::TAction home{Solver::TKind::Move, R.Tableau[1], R.Foundation[3]};
    EXPECT_EQ(shortcuts.SafeHome(home), c.Safe);
  }
}

// The Three of Hearts could go home, but the Two of Spades must lie on it for a while so
// that the Ace under it comes free: a search that sent the Three home alone would find
// this table lost.
TEST_F(SolverTest, ACardAnotherStillNeedsIsNotSentHomeAlone) {
  T.Deal(Klondike, 1);
  T.EmptyAll();
  T.Set(R.Foundation[1], "AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*");
  T.Set(R.Foundation[2], "AD* 2D* 3D* 4D* 5D* 6D* 7D* 8D* 9D* TD* JD* QD* KD*");
  T.Set(R.Foundation[3], "AH* 2H*");
  T.Set(R.Tableau[1], "3H*");
  T.Set(R.Tableau[2], "AS* 2S*");
  T.Set(R.Tableau[3], "KH* QH* JH* TH* 9H* 8H* 7H* 6H* 5H* 4H*");
  T.Set(R.Tableau[4], "KS* QS* JS* TS* 9S* 8S* 7S* 6S* 5S* 4S* 3S*");
  R.Board1->SetRotation_Counter(R.Board1->Rotation_Number);
  const Solver::TSolution s = Solver::Solve(R, {.MaxStates = 100000, .MaxSeconds = 30});
  EXPECT_EQ(s.Result, Solver::TResult::Won) << s.Error;
}

}  // namespace

namespace {

// Whether the game's own moves could take a card home once the stock turns it up: onto the
// next rank of its suit (a King's successor is the Ace), and onto an empty foundation only
// when it is the rank that foundation starts with.
TEST_F(SolverTest, ACardTurnedUpCouldGoHomeOnlyWhereAFoundationTakesIt) {
  const struct {
    const char* Name;
    const char* Home[4];  // Foundation[1..4]
    const char* Card;
    bool Taken;
  } cases[] = {
      {"the next of its suit", {"AH* 2H* 3H* 4H*", "AS*", "AC*", "AD*"}, "5H*", true},
      {"the next rank in another suit", {"AH* 2H* 3H* 4H*", "AS*", "AC*", "AD*"}, "5S*", false},
      {"an Ace on an empty foundation", {"AH*", "", "AC*", "AD*"}, "AS*", true},
      {"a Five beside an empty foundation", {"AH*", "", "AC*", "AD*"}, "5S*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    T.Deal(Klondike, 1);
    T.EmptyAll();
    for (int f = 0; f < 4; ++f) T.Set(R.Foundation[f + 1], c.Home[f]);
    T.Set(R.Stock, c.Card);
    const Solver::TShortcuts shortcuts(R);
    EXPECT_EQ(shortcuts.TakenHome(R.Stock->TopCard()), c.Taken);
  }
}

}  // namespace
