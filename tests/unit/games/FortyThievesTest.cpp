#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int FortyThieves = 27, Streets = 58;

struct FortyThievesType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  std::string Pile(int i) const { return TTable::Describe(R.Tableau[i]); }
};

// ---- deals ---------------------------------------------------------------------------------

TEST_F(FortyThievesType, EachGameDealsItsRow) {
  const struct {
    int Game;
    TDeckEvent (*ColumnAdd)(G*);
  } rows[] = {
      {FortyThieves, &TDeckEvent::Of<&G::SuitDownTableauAdd>},
      {Streets, &TDeckEvent::Of<&G::KingAlbertTableauAdd>},
  };
  for (const auto& row : rows) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      // Creation order: the gathering pile (kept as the waste), the stock, F1..8, T1..10.
      ASSERT_EQ(R.Decks().size(), 20u);
      ASSERT_EQ(R.Foundation.Count(), 8);
      ASSERT_EQ(R.Tableau.Count(), 10);
      EXPECT_EQ(R.Reserve.Count(), 0);
      EXPECT_EQ(R.Waste->DeckID(), 1);
      EXPECT_EQ(R.Stock->DeckID(), 2);
      EXPECT_EQ(R.Board1->Score(), -104);
      EXPECT_EQ(R.Board1->Rotation_Counter(), -1);
      EXPECT_EQ(R.Board1->Rotation_Number, -1);
      EXPECT_TRUE(R.Board1->RuleTimer().OnTimer.Is<&G::Uni_Timer>());

      TDeck* w = R.Waste;
      EXPECT_EQ(w->CardsCount(), 0);
      EXPECT_EQ(std::pair(w->Left(), w->Top()), std::pair(100, 5));
      EXPECT_TRUE(w->Squared());
      EXPECT_EQ(w->Tag, 1);
      EXPECT_EQ(w->ShowEmpty(), seNothing);
      EXPECT_TRUE(w->OnAddWithRule.Is<&G::DenyHandler>());
      EXPECT_TRUE(w->OnDoubleSelect.Is<&G::SendToFoundation>());

      TDeck* s = R.Stock;
      EXPECT_EQ(s->CardsCount(), 64);
      for (TCard* c = s->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());
      EXPECT_EQ(std::pair(s->Left(), s->Top()), std::pair(10, 5));
      EXPECT_TRUE(s->Squared());
      EXPECT_EQ(s->Tag, 0);
      EXPECT_EQ(s->ShowEmpty(), seRedCross);
      EXPECT_TRUE(s->OnSelect.Is<&G::DealOneToWaste>());
      EXPECT_TRUE(s->OnAddWithRule.Is<&G::DenyHandler>());
      EXPECT_FALSE(static_cast<bool>(s->OnEmptySelect)) << "no redeal";

      std::set<int> ids;
      for (TCard* c = s->TopCard(); c; c = c->Below) ids.insert(c->CardID);
      for (int f = 1; f <= 8; ++f) {
        TDeck* d = R.Foundation[f];
        EXPECT_EQ(d->DeckID(), 2 + f);
        EXPECT_EQ(std::pair(d->Left(), d->Top()), std::pair(192 + 73 * (f - 1), 5));
        EXPECT_EQ(d->CardsCount(), 0);
        EXPECT_EQ(d->ShowEmpty(), seFoundation);
        EXPECT_TRUE(d->OnSelect.Is<&G::DenyHandler>());
        EXPECT_TRUE(d->OnAddWithRule.Is<&G::AddToFoundation>());
        EXPECT_FALSE(static_cast<bool>(d->OnAfterMove));
        EXPECT_EQ(d->DeckTag, 8);
        EXPECT_EQ(d->Rule, &RuleSuitUp);
        EXPECT_EQ(d->CardVal, 1);
        EXPECT_TRUE(d->Wait);
      }
      for (int i = 1; i <= 10; ++i) {
        TDeck* t = R.Tableau[i];
        EXPECT_EQ(t->DeckID(), 10 + i);
        EXPECT_EQ(std::pair(t->Left(), t->Top()), std::pair(10 + 77 * (i - 1), 130));
        EXPECT_EQ(t->VShift(), 18);
        EXPECT_EQ(t->Tag, 4);
        EXPECT_EQ(t->ShowEmpty(), seOutline);
        EXPECT_TRUE(t->CanShowCard);
        EXPECT_EQ(t->DeckTag, 10);
        EXPECT_TRUE(t->OnAddWithRule == row.ColumnAdd(&R));
        EXPECT_TRUE(t->OnDoubleSelect.Is<&G::SendToFoundation>());
        EXPECT_FALSE(static_cast<bool>(t->OnAfterMove));
        EXPECT_EQ(t->CardsCount(), 4) << "T" << i;
        for (TCard* c = t->TopCard(); c; c = c->Below) {
          EXPECT_TRUE(c->Face());
          ids.insert(c->CardID);
        }
      }
      EXPECT_EQ(ids.size(), 104u) << "both packs, every card once";
    }
  }
}

// The four rounds go over the columns in index order: the first card drawn lies at the
// bottom of T1, the eleventh on it.
TEST_F(FortyThievesType, RoundsGoOverAllColumnsBeforeTheStock) {
  Deal(FortyThieves, 4711);
  Games::TGenerator g{4711};
  std::vector<int> pile;  // the gathering pile, top last
  for (int i = 1; i <= 104; ++i) pile.push_back(i);
  const auto draw = [&] {
    const auto pos = static_cast<std::ptrdiff_t>(g.Random(static_cast<std::uint32_t>(pile.size())));
    const int id = *(pile.end() - 1 - pos);
    pile.erase(pile.end() - 1 - pos);
    return id;
  };
  std::vector<std::vector<int>> columns(10);
  for (int round = 0; round < 4; ++round)
    for (auto& c : columns) c.push_back(draw());
  for (int i = 1; i <= 10; ++i) {
    std::vector<int> dealt;
    for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) dealt.insert(dealt.begin(), c->CardID);
    EXPECT_EQ(dealt, columns[static_cast<std::size_t>(i - 1)]) << "T" << i;
  }
  EXPECT_EQ(R.Stock->CardAt(64)->CardID, draw()) << "the stock's bottom card is the next one drawn";
}

// ---- the stock -----------------------------------------------------------------------------

TEST_F(FortyThievesType, TheStockTurnsOneCardAtATimeAndNeverAgain) {
  Deal(FortyThieves, 1);
  TCard* top = R.Stock->TopCard();
  R.Stock->Click();
  EXPECT_EQ(R.Waste->TopCard(), top);
  EXPECT_TRUE(top->Face());
  EXPECT_EQ(R.Stock->CardsCount(), 63);
  while (R.Stock->TopCard()) R.Stock->Click();
  EXPECT_EQ(R.Waste->CardsCount(), 64);
  R.Stock->Click();  // the empty stock
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  EXPECT_EQ(R.Waste->CardsCount(), 64);
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
}

// ---- column rules ---------------------------------------------------------------------------

TEST_F(FortyThievesType, ColumnRulesOfEachGame) {
  const struct {
    int Game;
    const char* Target;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {FortyThieves, "9C*", "8C*", true},  {FortyThieves, "9C*", "8S*", false},  // in suit only
      {FortyThieves, "9C*", "8H*", false}, {FortyThieves, "9C*", "7C*", false},
      {FortyThieves, "9C*", "TC*", false}, {FortyThieves, "", "5D*", true},     // any card on empty
      {Streets, "9C*", "8H*", true},       {Streets, "9C*", "8D*", true},       // any red on a black
      {Streets, "9C*", "8C*", false},      {Streets, "9C*", "8S*", false},
      {Streets, "9H*", "8S*", true},       {Streets, "9H*", "8D*", false},
      {Streets, "9C*", "7H*", false},      {Streets, "", "QS*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Target);
    Deal(c.Game, 1);
    // No free space but the target: only the single card is judged.
    Lay({{1, c.Target}, {2, c.Card}}, {1});
    TCard* card = R.Tableau[2]->TopCard();
    bool action = true;
    R.Tableau[1]->OnAddWithRule(R.Tableau[1], card, action, false);
    EXPECT_EQ(action, c.Accepts);
    // From the waste the same single card is judged alike.
    Set(R.Tableau[2], "");
    Set(R.Waste, c.Card);
    card = R.Waste->TopCard();
    action = true;
    R.Tableau[1]->OnAddWithRule(R.Tableau[1], card, action, false);
    EXPECT_EQ(action, c.Accepts) << "from the waste";
  }
}

// A run of up to one more card than there are empty columns other than the target moves in
// one click; the waste, the stock and the foundations are no free spaces.
TEST_F(FortyThievesType, RunsMoveThroughTheEmptyColumnsUpToOneMoreThanThereAre) {
  const struct {
    int Game;
    std::vector<int> Free;
    const char* Target;  // T1
    const char* Run;     // T2
    const char* Moved;   // T1 afterwards; empty when refused
  } cases[] = {
      {FortyThieves, {5, 9}, "9S*", "KD* 8S* 7S* 6S*", "9S* 8S* 7S* 6S*"},
      {FortyThieves, {5}, "9S*", "KD* 8S* 7S* 6S*", ""},
      {FortyThieves, {}, "9S*", "KD* 8S* 7S* 6S*", ""},
      {FortyThieves, {}, "7S*", "KD* 8S* 7S* 6S*", "7S* 6S*"},  // the top card alone
      {FortyThieves, {5}, "8S*", "KD* 8S* 7S* 6S*", "8S* 7S* 6S*"},
      {FortyThieves, {5, 9}, "9S*", "KD* 8H* 7S* 6S*", ""},  // the run ends at the 8 of Hearts
      {FortyThieves, {5, 9}, "9S*", "KD* 8H* 7C* 6D*", ""},  // alternate colours are no run here
      {Streets, {5, 9}, "9S*", "KD* 8H* 7C* 6D*", "9S* 8H* 7C* 6D*"},
      {Streets, {5}, "9S*", "KD* 8H* 7C* 6D*", ""},
      {Streets, {}, "7S*", "KD* 8H* 7C* 6D*", "7S* 6D*"},
      {Streets, {5, 9}, "9S*", "KD* 8S* 7S* 6S*", ""},  // nor is a run in suit in Streets
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Run << " onto " << c.Target << " with "
                                    << c.Free.size() << " empty");
    Deal(c.Game, 1);
    Lay({{1, c.Target}, {2, c.Run}}, c.Free);
    const std::string before = Pile(2);
    Move(R.Tableau[2], R.Tableau[1]);
    if (*c.Moved) {
      EXPECT_EQ(Pile(1), c.Moved);
      EXPECT_EQ(R.Board1->MoveCount, 1) << "one move for the player";
    } else {
      EXPECT_EQ(Pile(1), c.Target);
      EXPECT_EQ(Pile(2), before);
    }
    for (const int free : c.Free) EXPECT_EQ(R.Tableau[free]->CardsCount(), 0) << "T" << free << " is free again";
    EXPECT_EQ(R.Waste->CardsCount() + R.Stock->CardsCount(), 0);
  }
}

TEST_F(FortyThievesType, ACardFromTheWasteMovesAloneWhateverLiesBelowIt) {
  Deal(FortyThieves, 1);
  Lay({{1, "9S*"}}, {5, 9});
  Set(R.Waste, "8S* 7S*");  // in order by chance
  Move(R.Waste, R.Tableau[1]);
  EXPECT_EQ(Pile(1), "9S*");
  Set(R.Tableau[1], "8S*");
  Move(R.Waste, R.Tableau[1]);
  EXPECT_EQ(Pile(1), "8S* 7S*");
  EXPECT_EQ(TTable::Describe(R.Waste), "8S*");
  // Onto an empty column: no question, the card alone.
  Fake.Dialogs.EmptyColAsked = 0;
  Move(R.Waste, R.Tableau[5]);
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
  EXPECT_EQ(Pile(5), "8S*");
}

TEST_F(FortyThievesType, AnEmptyColumnAsksAndTakesAtMostOneMoreThanTheOtherEmptyColumns) {
  // Target T5; one other empty column (T9).
  const struct {
    int Game;
    const char* Column;
    int Answer;
    const char* Moved;
    const char* Left;
  } cases[] = {
      {FortyThieves, "KD* 9S* 8S* 7S*", Platform::mrOk, "8S* 7S*", "KD* 9S*"},
      {FortyThieves, "KD* 9S* 8S* 7S*", Platform::mrYes, "7S*", "KD* 9S* 8S*"},
      {FortyThieves, "KD* 9S* 8S* 7S*", Platform::mrCancel, "", "KD* 9S* 8S* 7S*"},
      {Streets, "KD* 9S* 8H* 7C*", Platform::mrOk, "8H* 7C*", "KD* 9S*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << " answer " << c.Answer);
    Deal(c.Game, 1);
    Lay({{2, c.Column}}, {5, 9});
    Fake.Dialogs.EmptyColAsked = 0;
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    Move(R.Tableau[2], R.Tableau[5]);
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 1);
    EXPECT_EQ(Pile(5), c.Moved);
    EXPECT_EQ(Pile(2), c.Left);
    EXPECT_EQ(R.Tableau[9]->CardsCount(), 0);
  }
  // Without another empty column there is nothing to ask: the top card moves.
  Deal(FortyThieves, 1);
  Lay({{2, "KD* 9S* 8S* 7S*"}}, {5});
  Fake.Dialogs.EmptyColAsked = 0;
  Move(R.Tableau[2], R.Tableau[5]);
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
  EXPECT_EQ(Pile(5), "7S*");
}

TEST_F(FortyThievesType, ARunMoveIsOneUndoStepAndRedoesInOne) {
  const struct {
    int Target;  // T1 holds the 9 of Spades; T5 is empty
    const char* Moved;
  } cases[] = {{1, "9S* 8S* 7S* 6S*"}, {5, "7S* 6S*"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    Deal(FortyThieves, 1);
    Lay({{1, "9S*"}, {2, "KD* 8S* 7S* 6S*"}}, {5, 9});
    Fake.Dialogs.EmptyColAnswer = Platform::mrOk;
    const std::string target = Pile(c.Target);
    Move(R.Tableau[2], R.Tableau[c.Target]);
    ASSERT_EQ(Pile(c.Target), c.Moved);
    const std::string left = Pile(2);
    R.Board1->Undo();
    EXPECT_EQ(Pile(c.Target), target);
    EXPECT_EQ(Pile(2), "KD* 8S* 7S* 6S*");
    EXPECT_EQ(R.Board1->HistoryPos, -1) << "nothing left to undo";
    EXPECT_EQ(R.Tableau[9]->CardsCount(), 0);
    EXPECT_EQ(R.Tableau[5]->CardsCount(), 0);
    R.Board1->Redo();
    EXPECT_EQ(Pile(c.Target), c.Moved);
    EXPECT_EQ(Pile(2), left);
    EXPECT_EQ(R.Tableau[9]->CardsCount(), 0);
  }
}

// ---- automatic moves and the win ---------------------------------------------------------

TEST_F(FortyThievesType, AcesGoHomeAlwaysAndSafeCardsOnlyWithAutoplay) {
  Deal(FortyThieves, 1);
  EmptyAll();
  Set(R.Waste, "AD*");
  Set(R.Tableau[4], "AH*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(TTable::Describe(R.Foundation[1]), "AH*") << "the columns' Ace first";
  EXPECT_EQ(TTable::Describe(R.Foundation[2]), "AD*") << "then the waste's";
  Set(R.Tableau[4], "2H*");
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 1) << "autoplay is off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 2);
  // Safe only: a 3 waits while a foundation is still empty.
  Set(R.Tableau[4], "3H*");
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 2);
  // It is played by hand with a double click.
  R.Board1->ClearSelection();
  R.Tableau[4]->Click();
  R.Tableau[4]->DblClick();
  EXPECT_EQ(TTable::Describe(R.Foundation[1]), "AH* 2H* 3H*");
}

TEST_F(FortyThievesType, WonOnlyWhenAllEightFoundationsAreFull) {
  for (const int game : {FortyThieves, Streets}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    // Seven full foundations; the eighth waits for its King.
    const char* suits = "CDHSCDHS";
    for (int f = 1; f <= 8; ++f) {
      std::string run;
      for (const char r : std::string(f < 8 ? "A23456789TJQK" : "A23456789TJQ")) run += std::string{r, suits[f - 1], '*', ' '};
      Set(R.Foundation[f], run);
    }
    Set(R.Waste, "KS*");
    R.AutoplayOff = 1;
    Tick();
    EXPECT_FALSE(R.Won);
    R.AutoplayOff = 0;
    Tick();  // the King from the waste, and the win in the same tick
    EXPECT_EQ(R.Foundation[8]->CardsCount(), 13);
    EXPECT_TRUE(R.Won);
  }
}

}  // namespace
