/*
 * Runs the related Klondike-like games through one set of tests, mostly as tables of cases in
 * which the game number picks the rules. Deal installs a game's piles and handlers, EmptyAll then
 * clears the cards but leaves those handlers in place, and a position is laid as text. Rules are
 * checked in two ways: Accepts only asks a pile's add handler, while pairs of clicks really move
 * cards and leave undo history. Timer rules run on Tick, and the empty-column dialog is replaced
 * by a fake that gives a preset answer and counts how often it was asked.
 */
#include <string>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

struct KlondikeType : ::testing::Test, GameTests::TGameTable {
  G& Main = Rules;

  // Asks the pile's add handler about the top card of another pile, as the hints do.
  bool Accepts(TDeck* target, TDeck* from) {
    TCard* card = from->TopCard();
    bool action = true;
    // The handler may clear action to refuse. The last argument is false, so this is a question
    // and the card stays on its pile.
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
  // Clears the piles first, then lays each: a card may move between them from case to case.
  void Lay(std::initializer_list<std::pair<TDeck*, const char*>> piles) {
    for (const auto& p : piles) Set(p.first, "");
    for (const auto& p : piles) Set(p.first, p.second);
  }
  // A full foundation of one suit, Ace first ("A23456789TJQK" of suit "H").
  static std::string Suit(char suit, int cards = 13) {
    std::string run;
    // With cards = 12 the run ends on the Queen, which leaves the King as the one card that
    // completes the suit.
    for (const char r : std::string("A23456789TJQK").substr(0, cards)) run += std::string{r, suit, '*', ' '};
    return run;
  }
};

// ---- deals ---------------------------------------------------------------------------------

struct TDealRow {
  int Game;
  std::vector<int> Columns;  // cards per tableau pile
  bool AllUp;                // else only each column's top card is up
  // The value -1 is more than a count: it means that Stock itself has to be null, while 0 would
  // stand for a stock without cards.
  int StockCards;            // -1: no stock
  bool Waste, Fan;
  std::vector<int> Foundations;  // cards per foundation
  std::vector<int> Reserves;     // cards per reserve
  // Compared with Score, Rotation_Counter and Rotation_Number of the board right after the deal.
  // Counter and Number are both -1 when passes are not counted, which holds for games with a
  // single pass and also for 105, whose stock turns over without limit.
  int Score, Counter, Number;
  int StockLook, StockTag;
  // A predicate and not a handler, so that a row can ask for one exact handler or, through Own,
  // for anything but Uni_Timer.
  bool (*Timer)(const TNotifyEvent&);
};

// Turns the compile-time check for one member function into a plain function, whose address fits
// the Timer column of the table.
template <auto Member>
bool Is(const TNotifyEvent& e) {
  return e.template Is<Member>();
}
// A timer of the family's own (each is tested by what it does).
bool Own(const TNotifyEvent& e) { return e && !e.Is<&G::Uni_Timer>(); }

// These columns hold 28, 21 and 55 cards. Together with the stock they have to fill the packs: 21
// + 31 = 52 for game 105, and 55 + 49 = 104 for game 103.
const std::vector<int> Rows7{1, 2, 3, 4, 5, 6, 7}, Rows6{1, 2, 3, 4, 5, 6}, Rows10{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<int> Empty4(4, 0), Empty8(8, 0);

// When a row is changed, its cards must still add up to 13 for each foundation. Game 112, for
// example, has 28 in the columns, 23 in the stock and 1 on a foundation, which is 52. Game 100 has
// 42 in the columns, 4 on the foundations and 6 in the reserves, again 52.
const TDealRow DealRows[] = {
    {108, Rows7, false, 24, true, true, Empty4, {}, -42, 1, 3, 3, 2, Own},
    {109, Rows7, false, 24, true, false, Empty4, {}, -42, 1, 3, 3, 2, Is<&G::Uni_Timer>},
    {105, Rows6, false, 31, true, true, Empty4, {}, -42, -1, -1, 3, 2, Own},
    {107, Rows6, false, 31, true, false, Empty4, {}, -42, -1, -1, 2, 2, Own},
    {117, Rows7, false, 24, true, false, Empty4, {}, -42, -1, -1, 2, 2, Is<&G::Uni_Timer>},
    {156, Rows7, true, 24, true, false, Empty4, {}, -42, -1, -1, 2, 2, Is<&G::Uni_Timer>},
    {112, Rows7, true, 23, false, false, {1, 0, 0, 0}, {}, -37, -1, -1, 2, 2, Is<&G::Uni_Timer>},
    {155, {3, 3, 3, 3, 3, 3}, false, 34, true, false, Empty4, {}, -52, 1, 2, 3, 0, Is<&G::Uni_Timer>},
    {103, Rows10, false, 49, true, false, Empty8, {}, -104, 1, 2, 3, 0, Is<&G::Uni_Timer>},
    {104, Rows10, false, 49, true, false, Empty8, {}, -104, -1, -1, 3, 0, Is<&G::Uni_Timer>},
    {154, Rows10, false, 49, true, false, Empty8, {0}, -104, -1, -1, 3, 0, Own},
    {114, Rows7, false, 76, true, false, Empty8, {}, -104, 1, 2, 3, 0, Is<&G::Uni_Timer>},
    {23, {1, 2, 3, 4, 5, 6, 7, 8}, true, 68, false, false, Empty8, {}, -104, -1, -1, 2, 0, Is<&G::Uni_Timer>},
    {89, {1, 1, 1, 1, 1, 1, 1, 1}, true, 96, false, false, Empty8, {}, -104, -1, -1, 2, 0, Is<&G::Uni_Timer>},
    {42, {1, 1, 1, 1, 1, 1, 1, 1}, true, 96, false, false, Empty8, {}, -104, -1, -1, 2, 0, Is<&G::Uni_Timer>},
    {6, {9, 8, 7, 6, 5, 4, 3, 2, 1}, true, -1, false, false, Empty4, {1, 1, 1, 1, 1, 1, 1}, -52, -1, -1, 0, 0,
     Own},
    {100, {7, 7, 7, 6, 5, 4, 3, 2, 1}, true, -1, false, false, {1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, -32, -1, -1, 0, 0,
     Own},
    {106, {9, 8, 7, 6, 5, 4, 3, 2, 1}, true, -1, false, false, Empty4, {1, 1, 1, 1, 1, 1, 1}, -52, -1, -1, 0, 0,
     Own},
    {113, {8, 8, 8, 7, 6, 5, 4, 3, 2, 1}, true, -1, false, false, Empty4, {}, -52, -1, -1, 0, 0, Is<&G::Uni_Timer>},
};

TEST_F(KlondikeType, EachGameDealsItsRow) {
  for (const TDealRow& row : DealRows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 4711);
    int cards = 0;
    ASSERT_EQ(Main.Tableau.Count(), static_cast<int>(row.Columns.size()));
    for (int i = 1; i <= Main.Tableau.Count(); ++i) {
      TDeck* t = Main.Tableau[i];
      EXPECT_EQ(t->CardsCount(), row.Columns[i - 1]) << "Tableau " << i;
      EXPECT_EQ(t->Tag, 4);
      EXPECT_TRUE(t->CanShowCard);
      ASSERT_TRUE(t->TopCard());
      EXPECT_TRUE(t->TopCard()->Face());
      for (const TCard* c = t->TopCard()->Below; c; c = c->Below) EXPECT_EQ(c->Face(), row.AllUp);
      // Only games that leave cards face down need the handler that turns up an exposed card.
      // Where the whole column is dealt face up, it must not be attached.
      EXPECT_EQ(t->OnAfterMove.Is<&G::TurnUpExposed>(), !row.AllUp) << "turns up what the deal left down";
      cards += t->CardsCount();
    }
    ASSERT_EQ(Main.Foundation.Count(), static_cast<int>(row.Foundations.size()));
    for (int i = 1; i <= Main.Foundation.Count(); ++i) {
      EXPECT_EQ(Main.Foundation[i]->CardsCount(), row.Foundations[i - 1]) << "Foundation " << i;
      EXPECT_EQ(Main.Foundation[i]->ShowEmpty(), seFoundation);
      cards += Main.Foundation[i]->CardsCount();
    }
    ASSERT_EQ(Main.Reserve.Count(), static_cast<int>(row.Reserves.size()));
    for (int i = 1; i <= Main.Reserve.Count(); ++i) {
      EXPECT_EQ(Main.Reserve[i]->CardsCount(), row.Reserves[i - 1]) << "Reserve " << i;
      // Game 154 starts with an empty reserve, which has no top card to look at.
      if (row.Reserves[i - 1]) {
        EXPECT_TRUE(Main.Reserve[i]->TopCard()->Face());
      }
      cards += Main.Reserve[i]->CardsCount();
    }
    if (row.StockCards < 0) {
      EXPECT_EQ(Main.Stock, nullptr);
    } else {
      ASSERT_NE(Main.Stock, nullptr);
      EXPECT_EQ(Main.Stock->CardsCount(), row.StockCards);
      EXPECT_EQ(Main.Stock->ShowEmpty(), row.StockLook);
      EXPECT_EQ(Main.Stock->Tag, row.StockTag);
      for (const TCard* c = Main.Stock->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());
      cards += Main.Stock->CardsCount();
    }
    EXPECT_EQ(Main.Waste != nullptr, row.Waste);
    if (Main.Waste) {
      EXPECT_EQ(Main.Waste->CardsCount(), 0);
    }
    EXPECT_EQ(Main.DrawFan != nullptr, row.Fan);
    // Foundations stand for suits, so four of them mean one pack of 52 and eight mean two packs,
    // 104 cards. A card lost or dealt twice breaks the sum.
    EXPECT_EQ(cards, 13 * static_cast<int>(row.Foundations.size())) << "every card of the packs is dealt";
    EXPECT_EQ(Main.Board1->Score(), row.Score);
    EXPECT_EQ(Main.Board1->Rotation_Counter(), row.Counter);
    EXPECT_EQ(Main.Board1->Rotation_Number, row.Number);
    EXPECT_TRUE(row.Timer(Main.Board1->RuleTimer().OnTimer));
    EXPECT_TRUE(Main.Board1->History.empty());
  }
}

TEST_F(KlondikeType, AgnesTakesItsBaseFromTheCardDealtToTheFirstFoundation) {
  for (const std::uint32_t number : {1u, 4711u, 99u}) {
    Deal(112, number);
    const int base = Main.Foundation[1]->TopCard()->Rank();
    EXPECT_EQ(Main.BaseRank, base);
    // The one card dealt to the first foundation fixes the starting rank for all four, including
    // the three that are still empty.
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(Main.Foundation[f]->CardVal, base);
    EXPECT_EQ(Main.Foundation[1]->Rule, &RuleSameColourUp);
    EXPECT_FALSE(Main.Foundation[1]->Wait);
  }
  // Other cards of the base rank go to the empty foundations by themselves.
  EmptyAll();
  Main.AutoplayOff = 1;
  Set(Main.Foundation[1], "5C*");
  Set(Main.Tableau[3], "9D* 5H*");
  // EmptyAll took the dealt base card away, but the rank that came with it is not the 5 this
  // position needs, so it is set by hand on each foundation.
  for (int f = 1; f <= 4; ++f) Main.Foundation[f]->CardVal = 5;
  Tick();
  EXPECT_EQ(TTable::Describe(Main.Foundation[2]), "5H*");
}

TEST_F(KlondikeType, RaglanStartsWithTheFourAcesHome) {
  Deal(100, 1);
  const char* aces[] = {"AS*", "AH*", "AD*", "AC*"};
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(TTable::Describe(Main.Foundation[f]), aces[f - 1]);
  // This game has six reserves. Asking for the seventh gives null, and a timer that reads a
  // seventh pile has to cope with that.
  EXPECT_EQ(Main.Reserve[7], nullptr);
  Tick();  // no seventh reserve to look at
  EXPECT_TRUE(Main.Board1->RuleTimer().Enabled());
}

// ---- foundations and reserves --------------------------------------------------------------

TEST_F(KlondikeType, SameColourFoundationsGoRoundTheCorner) {
  Deal(112, 1);
  EmptyAll();
  const struct {
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"AH*", "2D*", true}, {"AH*", "2H*", true},  {"AH*", "2S*", false}, {"AH*", "3H*", false},
      {"QD*", "KH*", true}, {"KH*", "AD*", true},  // a King follows a Queen, an Ace a King
      {"", "AH*", false},   // base cards arrive only by the timer
  };
  for (const auto& c : cases) {
    // Neighbouring cases share cards: KH is first played on the QD and is then the target for the
    // AD. Both piles are therefore emptied before either is laid.
    Lay({{Main.Foundation[2], c.Top}, {Main.Tableau[1], c.Card}});
    EXPECT_EQ(Accepts(Main.Foundation[2], Main.Tableau[1]), c.Accepts) << c.Card << " on " << c.Top;
  }
  // Whitehead's foundations use the same rule.
  const auto agnes = Main.Foundation[1]->OnAddWithRule;
  // The handler was copied before this deal, so the two games can be compared although only one of
  // them is on the table at a time.
  Deal(156, 1);
  EXPECT_EQ(Main.Foundation[1]->OnAddWithRule, agnes);
}

TEST_F(KlondikeType, AgnesDoubleClickSendsToTheFoundationOfItsColour) {
  Deal(112, 1);
  EmptyAll();
  Set(Main.Foundation[1], "5H*");
  Set(Main.Foundation[2], "5C*");
  // Both foundations show a Five, so rank alone would allow either. The black Six passes over the
  // red 5H in front and lands on the 5C, although the suits differ.
  Set(Main.Tableau[1], "6S*");
  Main.Tableau[1]->Click();
  Main.Tableau[1]->DblClick();
  EXPECT_EQ(TTable::Describe(Main.Foundation[2]), "5C* 6S*");
  EXPECT_EQ(Main.Tableau[1]->CardsCount(), 0);
}

// King Albert, Complicated and Masquerade.
TEST_F(KlondikeType, FoundationsThatGiveBackAllButTheAce) {
  for (const int game : {6, 89, 42}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    Set(Main.Foundation[1], "AH*");
    Set(Main.Tableau[1], "3S*");
    Main.Foundation[1]->Click();
    EXPECT_EQ(Main.Board1->SelectedDeck, nullptr) << "the Ace cannot be picked up";
    // With a 2H above it the Ace is no longer the top card, so the pile can be picked up. The red
    // Two goes onto the black 3S, and the Ace stays as the floor of the foundation.
    Set(Main.Foundation[1], "AH* 2H*");
    Main.AutoplayOff = 1;
    Main.Foundation[1]->Click();
    Main.Tableau[1]->Click();
    EXPECT_EQ(TTable::Describe(Main.Tableau[1]), "3S* 2H*");
    EXPECT_EQ(TTable::Describe(Main.Foundation[1]), "AH*");
  }
}

TEST_F(KlondikeType, BatsfordReserveHoldsUpToThreeKings) {
  Deal(154, 1);
  EmptyAll();
  TDeck* kings = Main.Reserve[1];
  Set(Main.Waste, "QH*");
  EXPECT_FALSE(Accepts(kings, Main.Waste));
  Set(Main.Waste, "KD*");
  EXPECT_TRUE(Accepts(kings, Main.Waste));
  // The KD lies on the waste throughout, so only the number of Kings in the reserve changes: two
  // leave room for it, three do not.
  Set(kings, "KS* KH*");
  EXPECT_TRUE(Accepts(kings, Main.Waste)) << "a third King";
  Set(kings, "KS* KH* KC*");
  EXPECT_FALSE(Accepts(kings, Main.Waste)) << "not a fourth";
  // A King from the reserve may start an empty column.
  kings->Click();
  Main.Tableau[4]->Click();
  EXPECT_EQ(TTable::Describe(Main.Tableau[4]), "KC*");
}

// ---- tableau rules -------------------------------------------------------------------------

TEST_F(KlondikeType, TableauRulesOfTheSequenceGames) {
  // Pairs of rows show where close relatives part. On an empty column, 103 refuses the QS and 104
  // takes it; on an Ace, 103 takes a King and 104 does not.
  const struct {
    int Game;
    const char* Target;
    const char* Card;
    bool Accepts;
  } cases[] = {
      // Thumb and Pouch: one lower in any other suit, a King on an Ace, anything on empty.
      {117, "9C*", "8H*", true},
      {117, "9C*", "8S*", true},
      {117, "9C*", "8C*", false},
      {117, "9C*", "7H*", false},
      {117, "AH*", "KS*", true},
      {117, "AH*", "KH*", false},
      {117, "", "5D*", true},
      // Whitehead: one lower in the same colour.
      {156, "8D*", "7H*", true},
      {156, "8D*", "7D*", true},
      {156, "8D*", "7S*", false},
      {156, "8D*", "6H*", false},
      {156, "", "5D*", true},
      // Agnes: one lower in the same colour, round the corner.
      {112, "9C*", "8S*", true},
      {112, "9C*", "8H*", false},
      {112, "AC*", "KS*", true},
      // The alternate-colour games with the sequence rule build nothing on an Ace.
      {107, "AH*", "KS*", false},
      {107, "", "5D*", true},
      {23, "9C*", "8H*", true},
      // Kosynka: alternate colours, only a King on an empty column; Kosynka II: anything.
      {103, "", "QS*", false},
      {103, "", "KS*", true},
      {104, "", "QS*", true},
      {103, "AH*", "KS*", true},
      {104, "AH*", "KS*", false},
      // Complicated: Klondike's rule, only a King on an empty column.
      {89, "9C*", "8H*", true},
      {89, "9C*", "8C*", false},
      {89, "AH*", "KS*", true},
      {89, "", "QS*", false},
      {89, "", "KS*", true},
      // Masquerade: Carlton's rule on single cards, anything on an empty column.
      {42, "9C*", "8H*", true},
      {42, "AH*", "KS*", false},
      {42, "", "5D*", true},
      // King Albert and Somerset: alternate colours, a King on an Ace; White Scarf: not on an Ace.
      {6, "9C*", "8H*", true},
      {6, "9C*", "8S*", false},
      {6, "AH*", "KS*", true},
      {113, "9C*", "8H*", true},
      {113, "", "5D*", true},
      {106, "9C*", "8H*", true},
      {106, "AH*", "KS*", false},
      {106, "", "5D*", true},
  };
  for (const auto& c : cases) {
    // A new deal for each case installs the handlers of that game. The card is then offered alone
    // from the second column, so the answer depends on rank, suit and the empty column, not on the
    // length of a run.
    Deal(c.Game, 1);
    EmptyAll();
    Set(Main.Tableau[1], c.Target);
    Set(Main.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(Main.Tableau[1], Main.Tableau[2]), c.Accepts)
        << c.Game << ": " << c.Card << " on " << c.Target;
  }
}

TEST_F(KlondikeType, WhiteheadMovesOnlyRunsInSuit) {
  Deal(156, 1);
  EmptyAll();
  // Building is looser than moving: 7H may lie on the 8D because both are red, but a run has to be
  // of one suit. 7H 6H therefore travels together. In the second half 6D breaks the suit, so 7H
  // cannot lead, and 6D alone is two lower than the Eight.
  Set(Main.Tableau[1], "KC* 7H* 6H*");
  Set(Main.Tableau[2], "8D*");
  Main.Tableau[1]->Click();
  Main.Tableau[2]->Click();
  EXPECT_EQ(TTable::Describe(Main.Tableau[2]), "8D* 7H* 6H*");
  Main.Board1->WarnEnabled = false;
  Main.Board1->ClearSelection();
  Set(Main.Tableau[1], "KC* 7H* 6D*");
  Set(Main.Tableau[2], "8D*");
  Main.Tableau[1]->Click();
  Main.Tableau[2]->Click();
  EXPECT_EQ(TTable::Describe(Main.Tableau[2]), "8D*") << "7H with 6D on it is no run";
}

TEST_F(KlondikeType, ThumbAndPouchMovesRunsOfOtherSuits) {
  Deal(117, 1);
  EmptyAll();
  // 8H and 7D are both red, yet they form a run, since each card only has to differ in suit from
  // the one it lies on. 9S on the TD meets the same condition.
  Set(Main.Tableau[1], "2C 9S* 8H* 7D*");
  Set(Main.Tableau[2], "TD*");
  Main.Tableau[1]->Click();
  Main.Tableau[2]->Click();
  EXPECT_EQ(TTable::Describe(Main.Tableau[2]), "TD* 9S* 8H* 7D*");
  EXPECT_EQ(TTable::Describe(Main.Tableau[1]), "2C*") << "the exposed card is turned up";
}

TEST_F(KlondikeType, EmptyColumnQuestionOfTheSequenceRules) {
  // The three answers mean: mrOk moves the whole run, mrYes only the top card, mrCancel nothing.
  // Each column has a run of at least two cards, because a single card raises no question.
  const struct {
    int Game;
    const char* Column;
    int Answer;
    const char* Moved;
  } cases[] = {
      {117, "2C 9S* 8H* 7D*", Platform::mrOk, "9S* 8H* 7D*"},
      {117, "2C 9S* 8H* 7D*", Platform::mrYes, "7D*"},
      {117, "2C 9S* 8H* 7D*", Platform::mrCancel, ""},
      {156, "KC* 8H* 7H* 6H*", Platform::mrOk, "8H* 7H* 6H*"},
      // Agnes (base 5 here): the column stops above a card of the base rank.
      {112, "7S* 6C* 5S* 4C* 3S*", Platform::mrOk, "4C* 3S*"},
      {112, "7S* 6C* 5S* 4C* 3S*", Platform::mrYes, "3S*"},
  };
  for (const auto& c : cases) {
    Deal(c.Game, 1);
    EmptyAll();
    // The deal took the base rank from a card of its own, while the Agnes columns below are
    // written for base 5. There the run 7S 6C 5S 4C 3S is cut above the 5S, so mrOk moves 4C 3S
    // and not all five cards.
    Main.BaseRank = 5;
    Set(Main.Tableau[1], c.Column);
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    // Reset for each case, so that the later checks count the questions of this one move.
    Fake.Dialogs.EmptyColAsked = 0;
    Main.Tableau[1]->Click();
    Main.Tableau[3]->Click();
    EXPECT_EQ(TTable::Describe(Main.Tableau[3]), c.Moved) << c.Game << " answer " << c.Answer;
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 1) << c.Game;
    // A question from the stuck check or the hints never opens the dialog.
    Main.BuildHints();
    Main.StuckCheck();
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 1) << c.Game;
  }
  // A lone card goes without a question.
  Deal(117, 1);
  EmptyAll();
  Fake.Dialogs.EmptyColAsked = 0;
  Set(Main.Tableau[1], "5H*");
  Main.Tableau[1]->Click();
  Main.Tableau[3]->Click();
  EXPECT_EQ(TTable::Describe(Main.Tableau[3]), "5H*");
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
}

// King Albert: single cards, and runs through the empty columns, one card at a time.
struct KingAlbert : KlondikeType {
  void SetUp() override {
    Deal(6, 1);
    EmptyAll();
    Main.AutoplayOff = 1;
    // Starts with columns 3 to 9 occupied. Columns 1 and 2 stay free for the tests, which use them
    // as source and target.
    SetFreeSpaces(0);
  }
  // Columns 3..9 hold a card each, except the last n of them.
  void SetFreeSpaces(int n) {
    // Seven Jacks and Queens, none of which the tests lay anywhere else. The QD is not among them
    // because one test puts it on a reserve.
    static const char* const filler[] = {"JD*", "JH*", "JS*", "JC*", "QH*", "QS*", "QC*"};
    // For n = 2 the condition is i > 7, so columns 8 and 9 are emptied and 3 to 7 keep their
    // fillers.
    for (int i = 3; i <= 9; ++i) Set(Main.Tableau[i], i > 9 - n ? "" : filler[i - 3]);
  }
};

TEST_F(KingAlbert, ARunMovesThroughTheEmptyColumnsAsOneStep) {
  SetFreeSpaces(2);
  Lay({{Main.Tableau[1], "KC* 8H* 7S* 6D*"}, {Main.Tableau[2], "9S*"}});
  const auto moveCount = Main.Board1->MoveCount;
  Main.Tableau[1]->Click();
  Main.Tableau[2]->Click();
  EXPECT_EQ(TTable::Describe(Main.Tableau[2]), "9S* 8H* 7S* 6D*");
  EXPECT_EQ(TTable::Describe(Main.Tableau[1]), "KC*");
  // The two free columns served only as stopovers for the run and have to be empty again
  // afterwards, also after the undo and the redo.
  EXPECT_EQ(Main.Tableau[8]->CardsCount() + Main.Tableau[9]->CardsCount(), 0);
  EXPECT_EQ(Main.Board1->MoveCount, moveCount + 1);
  Main.Board1->Undo();
  EXPECT_EQ(TTable::Describe(Main.Tableau[1]), "KC* 8H* 7S* 6D*");
  EXPECT_EQ(TTable::Describe(Main.Tableau[2]), "9S*");
  EXPECT_EQ(Main.Tableau[8]->CardsCount() + Main.Tableau[9]->CardsCount(), 0);
  // One undo brought the history back to its start, so the intermediate moves through the free
  // columns left no steps of their own.
  EXPECT_EQ(Main.Board1->HistoryPos, -1);
  Main.Board1->Redo();
  EXPECT_EQ(TTable::Describe(Main.Tableau[2]), "9S* 8H* 7S* 6D*");
  EXPECT_EQ(Main.Tableau[8]->CardsCount() + Main.Tableau[9]->CardsCount(), 0);
}

// The limit is the number of free spaces plus one, because each space can hold one card while the
// last card goes straight to the target. Two spaces carry 8H 7S 6D, but 9D 8S 7H 6S needs three.
TEST_F(KingAlbert, ARunMayHoldOneCardMoreThanThereAreFreeSpaces) {
  const struct {
    int FreeSpaces;
    const char* Column;
    bool Moves;
  } cases[] = {
      {2, "KC* 8H* 7S* 6D*", true},        // 3 cards
      {2, "KC* 9D* 8S* 7H* 6S*", false},   // 4 cards
      {3, "KC* 9D* 8S* 7H* 6S*", true},
      {0, "KC* 8H* 7S*", false},           // no free space: single cards only
      {0, "KC* 8H*", true},
  };
  Main.Board1->WarnEnabled = false;
  for (const auto& c : cases) {
    SetFreeSpaces(c.FreeSpaces);
    // The target must fit the head of the run, or a refusal would prove nothing about its length:
    // a black Ten for runs led by 9D, a black Nine for those led by 8H.
    const char* target = std::string(c.Column).find("9D") != std::string::npos ? "TC*" : "9S*";
    Lay({{Main.Tableau[1], c.Column}, {Main.Tableau[2], target}});
    const int before = Main.Tableau[2]->CardsCount() + Main.Tableau[1]->CardsCount();
    EXPECT_EQ(Accepts(Main.Tableau[2], Main.Tableau[1]), c.Moves) << c.Column << " with " << c.FreeSpaces;
    Main.Board1->ClearSelection();
    Main.Tableau[1]->Click();
    Main.Tableau[2]->Click();
    // Only a completed move strips the column down to the KC. After a refusal the run is still
    // there, and the sum below shows that no card was left in a free column.
    EXPECT_EQ(TTable::Describe(Main.Tableau[1]) == "KC*", c.Moves) << c.Column << " with " << c.FreeSpaces;
    EXPECT_EQ(Main.Tableau[2]->CardsCount() + Main.Tableau[1]->CardsCount(), before);
    Main.Board1->ClearSelection();
  }
}

TEST_F(KingAlbert, TheQuestionNamesTheRunThatFitsThroughTheFreeSpaces) {
  SetFreeSpaces(2);
  Lay({{Main.Tableau[1], "KC* 8H* 7S* 6D*"}, {Main.Tableau[2], "9S*"}});
  TCard* card = Main.Tableau[1]->TopCard();
  bool action = true;
  // The card goes in as the 6D and comes back as the 8H: the handler replaces it with the head of
  // the run that would move.
  Main.KingAlbertTableauAdd(Main.Tableau[2], card, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(Fakes::CardText(card->CardFace()), "8H") << "the hint shows the whole run";
  EXPECT_EQ(Main.Tableau[1]->CardsCount(), 4) << "a question moves nothing";
}

TEST_F(KingAlbert, AnEmptyColumnAsksWhetherToMoveTheColumn) {
  const struct {
    int Answer;
    const char* Moved;
    const char* Left;
  } cases[] = {
      {Platform::mrOk, "7S* 6D* 5C*", "8H*"},  // two other free spaces: three cards
      {Platform::mrYes, "5C*", "8H* 7S* 6D*"},
      {Platform::mrCancel, "", "8H* 7S* 6D* 5C*"},
  };
  SetFreeSpaces(2);
  for (const auto& c : cases) {
    // Column 2 is empty too, but as the target it does not count as a free space. Columns 8 and 9
    // do, so three of the four run cards can go and the 8H stays.
    Lay({{Main.Tableau[1], "8H* 7S* 6D* 5C*"}, {Main.Tableau[2], ""}});
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    Fake.Dialogs.EmptyColAsked = 0;
    Main.Tableau[1]->Click();
    Main.Tableau[2]->Click();
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 1);
    EXPECT_EQ(TTable::Describe(Main.Tableau[2]), c.Moved) << c.Answer;
    EXPECT_EQ(TTable::Describe(Main.Tableau[1]), c.Left) << c.Answer;
    EXPECT_EQ(Main.Tableau[8]->CardsCount() + Main.Tableau[9]->CardsCount(), 0);
    Main.Board1->ClearSelection();
  }
  // No question without another free space, for a lone card, or from a reserve.
  Fake.Dialogs.EmptyColAsked = 0;
  // Fills columns 8 and 9, so that the target is the only empty column left. Just the 7S can move
  // then, and there is nothing to ask.
  Lay({{Main.Tableau[8], "9C*"}, {Main.Tableau[9], "9H*"}, {Main.Tableau[1], "8H* 7S*"}, {Main.Tableau[2], ""}});
  Main.Tableau[1]->Click();
  Main.Tableau[2]->Click();
  EXPECT_EQ(TTable::Describe(Main.Tableau[2]), "7S*");
  Set(Main.Tableau[2], "");
  Set(Main.Tableau[9], "");
  Set(Main.Reserve[1], "QD*");
  Main.Reserve[1]->Click();
  Main.Tableau[2]->Click();
  EXPECT_EQ(TTable::Describe(Main.Tableau[2]), "QD*");
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
}

TEST_F(KlondikeType, ReservesOfTheKingAlbertGroupTakeNothing) {
  for (const int game : {6, 100, 106}) {
    Deal(game, 1);
    EmptyAll();
    // A red Five fits a black Six by alternate colours, so the refusal below comes from the
    // reserve and not from the cards.
    Set(Main.Tableau[1], "5H*");
    EXPECT_FALSE(Accepts(Main.Reserve[1], Main.Tableau[1])) << game << ": not even when empty";
    Set(Main.Reserve[1], "6S*");
    EXPECT_FALSE(Accepts(Main.Reserve[1], Main.Tableau[1])) << game;
    EXPECT_TRUE(Accepts(Main.Tableau[2], Main.Reserve[1])) << game << ": but they give their card";
  }
}

// ---- stocks --------------------------------------------------------------------------------

TEST_F(KlondikeType, OneCardStocksTurnOverAsOftenAsTheirPassesAllow) {
  const struct {
    int Game;
    int Passes;  // 1: no redeal
  } cases[] = {{109, 3}, {103, 2}, {155, 2}, {114, 2}, {107, 1}, {117, 1}, {156, 1}, {104, 1}, {154, 1}};
  for (const auto& c : cases) {
    Deal(c.Game, 1);
    const int cards = Main.Stock->CardsCount();
    for (int pass = 1; pass <= c.Passes; ++pass) {
      // Each turnover has to bring the whole stock back, so a pass starts with the same count as
      // the one before it.
      EXPECT_EQ(Main.Stock->CardsCount(), cards) << c.Game << " pass " << pass;
      while (Main.Stock->TopCard()) Main.Stock->Click();
      EXPECT_EQ(Main.Waste->CardsCount(), cards);
      EXPECT_TRUE(Main.Waste->TopCard()->Face());
      EXPECT_EQ(Main.Stock->ShowEmpty(), pass == c.Passes ? seRedCross : seGreenRing) << c.Game << " pass " << pass;
      // After all but the last pass this click turns the waste over. After the last one it must
      // change nothing, which the two checks behind the loop confirm.
      Main.Stock->Click();  // the empty stock
    }
    EXPECT_EQ(Main.Stock->CardsCount(), 0) << c.Game << ": no pass more";
    EXPECT_EQ(Main.Waste->CardsCount(), cards);
  }
}

TEST_F(KlondikeType, ScarfTurnsItsStockOverWithoutLimit) {
  Deal(105, 1);
  for (int pass = 1; pass <= 5; ++pass) {
    while (Main.Stock->TopCard()) Main.Stock->Click();
    // 31 cards make ten draws of three and one of a single card. By then the earlier draws lie on
    // the waste and only the last is on the fan, so both piles have to be counted, and both go
    // back into the stock.
    EXPECT_EQ(Main.Waste->CardsCount() + Main.DrawFan->CardsCount(), 31);
    EXPECT_EQ(Main.DrawFan->CardsCount(), 1) << "31 cards: the last draw is a single card";
    EXPECT_EQ(Main.Stock->ShowEmpty(), seGreenRing);
    Main.Stock->Click();
    EXPECT_EQ(Main.Stock->CardsCount(), 31) << pass;
  }
  EXPECT_EQ(Main.Board1->Rotation_Counter(), -1);
  // Redone draws put the fan back on the waste's top card, as they were first drawn.
  const auto places = [this] {
    // The first pair is the place of the pile itself and the rest are those of its cards from the
    // top down, so a shift of either one shows.
    std::vector<std::pair<int, int>> at{{Main.DrawFan->Left(), Main.DrawFan->Top()}};
    for (const TCard* c = Main.DrawFan->TopCard(); c; c = c->Below) at.push_back({c->Left(), c->Top()});
    return at;
  };
  for (int draw = 1; draw <= 5; ++draw) Main.Stock->Click();
  const auto drawn = places();
  Main.Board1->Undo();
  Main.Board1->Undo();
  Main.Board1->Redo();
  Main.Board1->Redo();
  EXPECT_EQ(places(), drawn);
}

TEST_F(KlondikeType, ARowOfTheStockIsOneCardOnEachColumnAndOneStep) {
  const struct {
    int Game;
    int Piles;
  } cases[] = {{23, 8}, {112, 7}, {89, 8}, {42, 8}};
  for (const auto& c : cases) {
    Deal(c.Game, 1);
    std::vector<int> before;
    for (int i = 1; i <= Main.Tableau.Count(); ++i) before.push_back(Main.Tableau[i]->CardsCount());
    const int stock = Main.Stock->CardsCount();
    Main.Stock->Click();
    EXPECT_EQ(Main.Stock->CardsCount(), stock - c.Piles) << c.Game;
    for (int i = 1; i <= c.Piles; ++i) {
      EXPECT_EQ(Main.Tableau[i]->CardsCount(), before[i - 1] + 1) << c.Game << " T" << i;
      EXPECT_TRUE(Main.Tableau[i]->TopCard()->Face());
    }
    EXPECT_EQ(Main.Board1->MoveCount, 1);
    // A single undo takes back the whole row, and its cards must lie face down in the stock again.
    Main.Board1->Undo();
    EXPECT_EQ(Main.Stock->CardsCount(), stock) << c.Game;
    for (const TCard* x = Main.Stock->TopCard(); x; x = x->Below) EXPECT_FALSE(x->Face());
    for (int i = 1; i <= c.Piles; ++i) EXPECT_EQ(Main.Tableau[i]->CardsCount(), before[i - 1]);
    // The last row is short; then the stock is spent for good.
    while (Main.Stock->TopCard()) Main.Stock->Click();
    // The first column gets the rounded-up number of rows, the last one the rounded-down number.
    // Game 23 has 68 cards for 8 columns: eight full rows and four cards over, so column 1 gains 9
    // and column 8 gains 8. With 96 cards both gain 12.
    EXPECT_EQ(Main.Tableau[1]->CardsCount(), before[0] + (stock + c.Piles - 1) / c.Piles);
    EXPECT_EQ(Main.Tableau[c.Piles]->CardsCount(), before[c.Piles - 1] + stock / c.Piles);
    Main.Stock->Click();
    EXPECT_EQ(Main.Stock->CardsCount(), 0);
  }
}

// ---- rule timers ---------------------------------------------------------------------------

TEST_F(KlondikeType, EveryTimerPlaysTheLastKingAndWins) {
  const struct {
    int Game;
    const char* LastKingFrom;  // "T" tableau, "R" reserve, "W" waste, "F" draw fan
  } cases[] = {{108, "F"}, {109, "W"}, {105, "F"}, {107, "W"}, {112, "T"}, {23, "T"},
               {154, "R"}, {103, "W"}, {6, "R"}, {100, "T"}, {113, "T"}};
  for (const auto& c : cases) {
    Deal(c.Game, 1);
    EmptyAll();
    const int n = Main.Foundation.Count();
    for (int f = 1; f <= n; ++f) {
      Main.Foundation[f]->CardVal = 1;
      // Suits repeat after four piles, so the last foundation is a spade run whether there are
      // four or eight. It stops at the Queen, and the KS laid below completes it.
      Set(Main.Foundation[f], Suit("CDHS"[(f - 1) % 4], f == n ? 12 : 13));
    }
    // Game 112 took its base from the deal, but these runs start with the Ace. The base rank and
    // each CardVal are therefore set to 1, so that a full run ends on the King.
    Main.BaseRank = 1;
    TDeck* from = c.LastKingFrom[0] == 'R'   ? Main.Reserve[1]
                  : c.LastKingFrom[0] == 'W' ? Main.Waste
                  : c.LastKingFrom[0] == 'F' ? Main.DrawFan
                                             : Main.Tableau[2];
    Set(from, "KS*");
    Main.Board1->RuleTimer().Start();
    Tick();  // the King goes home and the game ends in the same tick
    EXPECT_EQ(Main.Foundation[n]->CardsCount(), 13) << c.Game;
    EXPECT_TRUE(Main.Won) << c.Game;
    EXPECT_FALSE(Main.Board1->RuleTimer().Enabled());
  }
}

TEST_F(KlondikeType, TimersPlaceBaseCardsAlwaysAndPlayOnOnlyWithAutoplay) {
  const struct {
    int Game;
    char Source;  // where the Ace and then the 2 lie
  } cases[] = {{107, 'W'}, {105, 'F'}, {6, 'R'}, {100, 'R'}, {154, 'W'}, {117, 'T'}};
  for (const auto& c : cases) {
    Deal(c.Game, 1);
    EmptyAll();
    Main.AutoplayOff = 1;
    TDeck* from = c.Source == 'R' ? Main.Reserve[2] : c.Source == 'W' ? Main.Waste
                  : c.Source == 'F'                 ? Main.DrawFan
                                                    : Main.Tableau[5];
    // The Ace lies on top of the Two. The first tick sends it home although automatic play is off,
    // the second leaves the Two alone, and the third takes it once the switch allows it.
    Set(from, "2H* AH*");
    Main.Board1->RuleTimer().Start();
    Tick();
    EXPECT_EQ(TTable::Describe(Main.Foundation[1]), "AH*") << c.Game;
    Tick();
    EXPECT_EQ(from->CardsCount(), 1) << c.Game << ": no autoplay";
    Main.AutoplayOff = 0;
    Tick();
    EXPECT_EQ(TTable::Describe(Main.Foundation[1]), "AH* 2H*") << c.Game;
  }
}

TEST_F(KlondikeType, ScarfTimerLooksAtSixColumnsAndMarksTheSpentStock) {
  Deal(105, 1);
  EmptyAll();
  // Column 6 is the last one in this game, so a timer that stopped earlier would miss the Ace.
  Set(Main.Tableau[6], "AD*");
  Main.Board1->RuleTimer().Start();
  Tick();
  EXPECT_EQ(TTable::Describe(Main.Foundation[1]), "AD*");
  // The stock normally keeps its ring, since it turns without limit. With no card left to turn
  // over, the timer changes it to the cross.
  EXPECT_EQ(Main.Stock->ShowEmpty(), seRedCross) << "stock, waste and fan are all empty";
}

TEST_F(KlondikeType, StuckOnlyWhenNothingMovesAndTheStockIsSpent) {
  Deal(23, 1);
  EmptyAll();
  // All clubs, so no card can build on another by alternate colours, and no column is empty. The
  // one-character string is needed because adding a char to a literal would move the pointer and
  // not join text.
  for (int i = 1; i <= 8; ++i) Set(Main.Tableau[i], std::string(1, "9TJQ9TJQ"[i - 1]) + "C*");
  Set(Main.Stock, "3D");
  EXPECT_FALSE(Main.StuckCheck()) << "a row can still be dealt";
  Set(Main.Stock, "");
  EXPECT_TRUE(Main.StuckCheck());
  Deal(6, 1);
  EmptyAll();
  // Nine black cards fill all nine columns, which rules out both building and empty columns. The
  // reserves are bare after EmptyAll, so they offer no move either.
  for (int i = 1; i <= 9; ++i) Set(Main.Tableau[i], std::string(1, "9TJQK9TJQ"[i - 1]) + (i <= 5 ? "C*" : "S*"));
  EXPECT_TRUE(Main.StuckCheck());
  Set(Main.Foundation[1], "AH* 2H*");
  EXPECT_TRUE(Main.StuckCheck()) << "the 2 fits nowhere";
  // Replaces the QS with a black Three, the one card the 2H on the foundation can go back onto.
  // This works because the foundation gives back any card above its Ace.
  Set(Main.Tableau[9], "3S*");
  EXPECT_FALSE(Main.StuckCheck()) << "the 2 may come back onto the 3";
}

}  // namespace
