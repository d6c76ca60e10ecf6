/*
 * Checks six games whose cards lie in small open fans, one of them with a row of sixteen single
 * cards and six beds instead. Table-driven tests compare the deals and the rule of each game's
 * fans; the others lay piles as text and follow double clicks, timer ticks, undo and redeals.
 * Where a test wants to see only the player's action it removes the rule timer's handler after the
 * deal, since the timer plays cards home by itself. In one game the reserves are the third and
 * fourth foundations under a second name, so a pile set through one shows up in the other.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Troika = 7, FlowerGarden = 14, Shamrocks = 24, Alternative = 53, Lutecia = 54, Trefoil = 140;

struct FanType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  std::string Describe(const TDeck* d) const { return TTable::Describe(d); }
};

// ---- deals ---------------------------------------------------------------------------------

TEST_F(FanType, EachGameDealsItsRow) {
  using P = std::pair<int, int>;
  const struct {
    int Game;
    // Four foundations and the fans, plus a stock where there are redeals: 4 + 18 = 22 for Troika,
    // 23 for Lutecia and 4 + 16 + 1 = 21 for Trefoil.
    std::size_t Decks;
    int Fans, Step, GShift;
    P F1;
    // The score is -52 with empty foundations and -32 where four base cards are already home, at 5
    // points each.
    int Score;
    int Passes;  // 0: no redeal stock
  } rows[] = {
      {Troika, 22, 18, 120, 18, {5, 5}, -32, 0},      {Shamrocks, 22, 18, 120, 18, {5, 5}, -52, 0},
      {Lutecia, 23, 18, 123, 9, {125, 5}, -52, 3},    {Trefoil, 21, 16, 130, 9, {125, 5}, -32, 3},
      {Alternative, 21, 16, 123, 9, {125, 5}, -32, 2},
  };
  for (const auto& row : rows) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      EXPECT_EQ(R.Decks().size(), row.Decks);
      ASSERT_EQ(R.Tableau.Count(), row.Fans) << "a gathering fan is freed";
      ASSERT_EQ(R.Foundation.Count(), 4);
      EXPECT_EQ(P(R.Foundation[1]->Left(), R.Foundation[1]->Top()), row.F1);
      int cards = 0;
      std::set<int> ids;
      for (int i = 1; i <= row.Fans; ++i) {
        TDeck* t = R.Tableau[i];
        // Six fans to a row: T7 has (7 - 1) % 6 = 0 and (7 - 1) / 6 = 1, so it lies at left 5 and
        // top 120 + 110 = 230.
        EXPECT_EQ(P(t->Left(), t->Top()), P(5 + row.Step * ((i - 1) % 6), 120 + 110 * ((i - 1) / 6))) << "T" << i;
        EXPECT_EQ(t->GShift(), row.GShift);
        EXPECT_EQ(t->VShift(), 0);
        EXPECT_EQ(t->Tag, 1);
        // Only the upper limit holds for all the games in this table; the exact sizes are checked
        // in the next test.
        EXPECT_LE(t->CardsCount(), 3);
        for (const TCard* c = t->TopCard(); c; c = c->Below) {
          EXPECT_TRUE(c->Face());
          ids.insert(c->CardID);
          ++cards;
        }
      }
      for (int f = 1; f <= 4; ++f)
        for (const TCard* c = R.Foundation[f]->TopCard(); c; c = c->Below) ids.insert(c->CardID), ++cards;
      EXPECT_EQ(cards, 52);
      EXPECT_EQ(ids.size(), 52u);
      EXPECT_EQ(R.Board1->Score(), row.Score);
      if (row.Passes) {
        ASSERT_NE(R.Stock, nullptr);
        EXPECT_EQ(R.Stock->CardsCount(), 0);
        EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
        // The counter starts at 1 because the deal itself is the first pass. Three passes
        // therefore leave two redeals.
        EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
        EXPECT_EQ(R.Board1->Rotation_Number, row.Passes);
      } else {
        EXPECT_EQ(R.Stock, nullptr);
      }
    }
  }
}

TEST_F(FanType, FansHoldThreeCardsAndTheLastFanTheCardLeftOver) {
  const struct {
    int Game;
    // 17 fans of three leave 52 - 51 = 1 card for the eighteenth. With 16 fans, four base cards
    // are home and 16 x 3 = 48 fills every fan.
    int Fans, Last;
  } rows[] = {{Shamrocks, 18, 1}, {Lutecia, 18, 1}, {Trefoil, 16, 3}, {Alternative, 16, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 1);
    for (int i = 1; i < row.Fans; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), 3) << "T" << i;
    EXPECT_EQ(R.Tableau[row.Fans]->CardsCount(), row.Last);
  }
  // Troika's Aces go home as they are dealt: their fans are a card short.
  for (const std::uint32_t number : {1u, 2u, 4711u}) {
    Deal(Troika, number);
    // Which fans lost an Ace depends on the deal, so only the total is compared: 17 x 3 + 1 = 52
    // places less the cards present must give four.
    int short_ = 0;
    for (int i = 1; i <= 17; ++i) short_ += 3 - R.Tableau[i]->CardsCount();
    short_ += 1 - R.Tableau[18]->CardsCount();
    EXPECT_EQ(short_, 4);
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->TopCard()->Rank(), 1);
  }
}

TEST_F(FanType, BaseCardsTakenByPosition) {
  Deal(Trefoil, 1);
  const char* trefoil[] = {"AS*", "AH*", "AD*", "AC*"};
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(Describe(R.Foundation[f]), trefoil[f - 1]);
  Deal(Alternative, 1);
  const char* alternative[] = {"AH*", "AD*", "KC*", "KS*"};
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(Describe(R.Foundation[f]), alternative[f - 1]);
  // These are the same decks and not copies. The two piles that start from black Kings are reached
  // as reserves as well as foundations.
  EXPECT_EQ(R.Reserve[1], R.Foundation[3]);
  EXPECT_EQ(R.Reserve[2], R.Foundation[4]);
}

TEST_F(FanType, FlowerGardenDealsABouquetAndSixBeds) {
  Deal(FlowerGarden, 4711);
  ASSERT_EQ(R.Tableau.Count(), 16);
  ASSERT_EQ(R.Reserve.Count(), 6);
  // Sixteen single cards and six beds of six make 52, so the foundations start empty.
  for (int i = 1; i <= 16; ++i) {
    EXPECT_EQ(R.Tableau[i]->CardsCount(), 1);
    EXPECT_EQ(R.Tableau[i]->Left(), 5 + 37 * (i - 1));
    // The tags run from 11 to 26, a different one for each place in the row.
    EXPECT_EQ(R.Tableau[i]->Tag, 10 + i);
  }
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(R.Reserve[i]->CardsCount(), 6);
    EXPECT_EQ(std::pair(R.Reserve[i]->Left(), R.Reserve[i]->Top()),
              std::pair(5 + 243 * ((i - 1) % 3), 120 + 120 * ((i - 1) / 3)));
  }
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
  EXPECT_EQ(R.Board1->Score(), -52);
}

// ---- what the fans accept ---------------------------------------------------------------------

TEST_F(FanType, WhatTheFansOfEachGameAccept) {
  // Troika matches rank and Shamrocks takes the next rank up or down, both up to three cards a
  // fan. Lutecia and Trefoil build down in suit, and Alternative goes both ways in suit. The rows
  // with an empty target show that a cleared fan stays empty in each game.
  const struct {
    int Game;
    const char* Target;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {Troika, "9S*", "9H*", true},           {Troika, "5C* 9S*", "9D*", true},
      {Troika, "2D* 5C* 9S*", "9H*", false},  {Troika, "9S*", "8S*", false},
      {Troika, "", "9S*", false},
      {Shamrocks, "9S*", "8H*", true},        {Shamrocks, "9S*", "TD*", true},
      {Shamrocks, "2D* 5C* 9S*", "8H*", false}, {Shamrocks, "9S*", "9H*", false},
      {Shamrocks, "", "9S*", false},
      {Lutecia, "9S*", "8S*", true},          {Lutecia, "9S*", "8H*", false},
      {Lutecia, "9S*", "TS*", false},         {Lutecia, "2D* 5C* 9S*", "8S*", true},
      {Lutecia, "", "8S*", false},
      {Trefoil, "9S*", "8S*", true},          {Trefoil, "", "8S*", false},
      {Alternative, "9S*", "8S*", true},      {Alternative, "9S*", "TS*", true},
      {Alternative, "9S*", "TH*", false},     {Alternative, "", "TH*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Target);
    Deal(c.Game, 1);
    EmptyAll();
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]), c.Accepts);
  }
}

TEST_F(FanType, FlowerGardenBedsTakeRunsAndTheBouquetNothing) {
  Deal(FlowerGarden, 1);
  EmptyAll();
  Set(R.Reserve[1], "9S*");
  Set(R.Reserve[2], "KD* 8H* 7C* 6C*");
  // The run is 8H 7C 6C, since suits do not matter and the King is not the next card above an 8.
  // It is the 8 that has to fit on the 9S.
  Set(R.Tableau[1], "5D*");
  EXPECT_FALSE(Accepts(R.Tableau[1], R.Reserve[2])) << "the bouquet takes nothing";
  EXPECT_TRUE(Accepts(R.Reserve[2], R.Tableau[1])) << "down in any suit";
  Move(R.Reserve[2], R.Reserve[1]);
  EXPECT_EQ(Describe(R.Reserve[1]), "9S* 8H* 7C* 6C*") << "the run moves as a unit";
  // An empty bed asks column or single card; a column stops above an Ace.
  const struct {
    int Answer;
    const char* Moved;
  } answers[] = {{Platform::mrOk, "3D* 2C*"}, {Platform::mrYes, "2C*"}, {Platform::mrCancel, ""}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.Answer);
    // Both beds are laid again for each answer because the round before may have moved cards. The
    // column is 3D 2C: the Ace beneath the 3 ends it.
    Set(R.Reserve[3], "5D* AS* 3D* 2C*");
    Set(R.Reserve[4], "");
    Fake.Dialogs.EmptyColAnswer = a.Answer;
    // The count is set back so that the check below sees exactly one question for this move.
    Fake.Dialogs.EmptyColAsked = 0;
    Move(R.Reserve[3], R.Reserve[4]);
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 1);
    EXPECT_EQ(Describe(R.Reserve[4]), a.Moved);
  }
}

// ---- double clicks and automatic moves --------------------------------------------------------

TEST_F(FanType, FlowerGardenSendsHomeByDoubleClickButNeverOntoAKing) {
  Deal(FlowerGarden, 1);
  EmptyAll();
  // Without this handler the timer cannot play the 3C first, and only the double click can have
  // moved it.
  R.Board1->RuleTimer().OnTimer = {};
  Set(R.Foundation[1], "AC* 2C*");
  Set(R.Tableau[5], "3C*");
  DoubleClick(R.Tableau[5]);
  EXPECT_EQ(Describe(R.Foundation[1]), "AC* 2C* 3C*");
  // The Diamonds are complete with the King on top. The Ace would be next only if ranks went round
  // the corner, and they must not here.
  Set(R.Foundation[2], SuitRun('D'));
  Set(R.Reserve[1], "AD*");
  DoubleClick(R.Reserve[1]);
  EXPECT_EQ(Describe(R.Reserve[1]), "AD*") << "nothing goes onto a King";
}

TEST_F(FanType, AlternativeBuildsRedAcesUpAndBlackKingsDownAndWinsWithAllFour) {
  Deal(Alternative, 1);
  EmptyAll();
  Set(R.Foundation[1], "AH* 2H*");
  Set(R.Foundation[2], "AD*");
  // Reserve 1 and 2 are foundations 3 and 4 and build downwards, so QS is followed by the Jack.
  Set(R.Reserve[1], "KC*");
  Set(R.Reserve[2], "KS* QS*");
  Set(R.Tableau[1], "3H*");
  Set(R.Tableau[2], "JS*");
  R.Board1->RuleTimer().OnTimer = {};
  DoubleClick(R.Tableau[1]);
  DoubleClick(R.Tableau[2]);
  EXPECT_EQ(Describe(R.Foundation[1]), "AH* 2H* 3H*");
  EXPECT_EQ(Describe(R.Reserve[2]), "KS* QS* JS*");
  // The rule timer plays both ways and ends the game when the four piles hold the pack.
  Deal(Alternative, 1);
  // The first half took the timer's handler away; this half relies on the new deal to have set it
  // again.
  EmptyAll();
  Set(R.Foundation[1], SuitRun('H'));
  Set(R.Foundation[2], SuitRun('D', false, 1));
  // With true as second argument the run goes down from the King, and a last argument of 1 leaves
  // off its final card. Spades therefore wait for the Ace, while Diamonds, running upwards, wait
  // for the King.
  Set(R.Reserve[1], SuitRun('C', true));
  Set(R.Reserve[2], SuitRun('S', true, 1));
  Set(R.Tableau[3], "KD*");
  Set(R.Tableau[4], "AS*");
  Tick();
  EXPECT_EQ(R.Foundation[2]->CardsCount(), 13);
  EXPECT_EQ(R.Reserve[2]->CardsCount(), 13);
  EXPECT_TRUE(R.Won);
}

TEST_F(FanType, TroikaAndFlowerGardenPlaySafeCardsHomeAndWin) {
  for (const int game : {Troika, FlowerGarden}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    // The first three suits are complete and Spades, on the fourth pile, stop at the Queen. The
    // King on T2 is the only card left to play.
    for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], SuitRun("CDHS"[f - 1], false, f == 4 ? 1 : 0));
    Set(R.Tableau[2], "KS*");
    // With autoplay off the King must stay, and so the game is not won. Switched on again, a
    // single tick both plays the King and declares the win.
    R.AutoplayOff = 1;
    Tick();
    EXPECT_FALSE(R.Won);
    R.AutoplayOff = 0;
    Tick();
    EXPECT_TRUE(R.Won);
  }
}

TEST_F(FanType, FlowerGardenRedrawsTheBouquetInOrderAfterAnUndo) {
  Deal(FlowerGarden, 1);
  EmptyAll();
  R.Board1->RuleTimer().OnTimer = {};
  const char* bouquet[] = {"KH*", "QH*", "JH*", "TH*", "2C*", "9H*", "8H*", "7H*",
                           "6H*", "5H*", "4H*", "3H*", "KS*", "QS*", "JS*", "TS*"};
  for (int i = 1; i <= 16; ++i) Set(R.Tableau[i], bouquet[i - 1]);
  Set(R.Foundation[1], "AC*");
  // The 2C comes from the middle of the row, so that after the undo it has neighbours on both
  // sides to be drawn between.
  DoubleClick(R.Tableau[5]);
  ASSERT_EQ(R.Tableau[5]->CardsCount(), 0);
  R.Board1->Undo();
  ASSERT_EQ(Describe(R.Tableau[5]), "2C*");
  // Each bouquet card lies above the one to its left.
  std::vector<TCard*> tops;
  for (int i = 1; i <= 16; ++i) tops.push_back(R.Tableau[i]->TopCard());
  // The place in this list is the drawing order, later entries lying above earlier ones. The
  // pile's content alone would not show a card that came back in front of its right-hand
  // neighbour.
  const auto& order = R.ZOrder();
  const auto place = [&](const TCard* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
  for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_LT(place(tops[i - 1]), place(tops[i])) << "T" << i + 1;
}

// ---- redeals ---------------------------------------------------------------------------------

TEST_F(FanType, ARedealGathersTheFansAndDealsThreeAFanFromTheFirst) {
  for (const int game : {Lutecia, Trefoil, Alternative}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    R.Board1->RuleTimer().OnTimer = {};
    EmptyAll();
    // Twenty cards left in the fans (the rest is home).
    const char* fans[] = {"2C* 3C* 4C*", "5C* 6C*", "7C*", "8C* 9C* TC*", "JC* QC* KC*", "2D* 3D* 4D*", "5D* 6D* 7D*",
                          "8D* 9D*"};
    // The fans hold 3 + 2 + 1 + 3 + 3 + 3 + 3 + 2 = 20 cards. Dealt again in threes they fill six
    // fans and leave two cards for the seventh.
    for (int i = 0; i < 8; ++i) Set(R.Tableau[i + 1], fans[i]);
    const int passes = R.Board1->Rotation_Number;
    R.Stock->Click();
    for (int i = 1; i <= R.Tableau.Count(); ++i)
      EXPECT_EQ(R.Tableau[i]->CardsCount(), i <= 6 ? 3 : i == 7 ? 2 : 0) << "T" << i;
    EXPECT_EQ(R.Stock->CardsCount(), 0);
    EXPECT_TRUE(R.Board1->History.empty()) << "a redeal cannot be undone";
    EXPECT_EQ(R.Board1->Rotation_Counter(), 2);
    EXPECT_EQ(R.Stock->ShowEmpty(), passes == 2 ? seRedCross : seGreenRing);
    // Uses up the redeals that remain: one more click with three passes, none with two, where the
    // first redeal was already the last.
    for (int k = 2; k < passes; ++k) R.Stock->Click();
    EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
    const std::string before = Describe(R.Tableau[1]);
    // One click too many must change neither the counter nor the cards.
    R.Stock->Click();
    EXPECT_EQ(R.Board1->Rotation_Counter(), passes) << "no redeal left";
    EXPECT_EQ(Describe(R.Tableau[1]), before);
  }
}

TEST_F(FanType, TheStockShowsTheRedealsLeftAfterUndoAndRedo) {
  Deal(Lutecia, 1);
  R.Board1->RuleTimer().OnTimer = {};
  R.Stock->SetShowEmpty(seRedCross);  // out of step, as a redeal leaves it before an undo
  R.Board1->OnAfterUndo(nullptr);
  EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
  // A counter equal to the number of passes means that the last one is being played, so the redo
  // handler has to show the cross.
  R.Board1->SetRotation_Counter(R.Board1->Rotation_Number);
  R.Board1->OnAfterRedo(nullptr);
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
}

}  // namespace
