/*
 * Checks the handlers and tables that several games share. The fixture builds a small table by
 * hand, without a deal, and binds handlers directly to its piles, so a rule can be tried apart
 * from any one game. The remaining tests need no table: they check that each game with a setup
 * belongs to exactly one family, that looking up an absent row fails, and that the random
 * generator repeats known sequences.
 */
#include <stdexcept>
#include <vector>

#include "GameFixture.h"
#include "games/Catalogue.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

// A hand-built table: a waste, tableau piles with the sequence rule, foundations.
struct SharedHandlers : ::testing::Test, GameTests::TGameTable {
  using G = Games::TGameRules;
  void SetUp() override {
    Rules.Waste = Rules.Create<TDeck>();
    Rules.Waste->SetHostBoard(Rules.Board1);
    for (int i = 1; i <= 3; ++i) {
      TDeck* d = Rules.Create<TDeck>();
      d->SetHostBoard(Rules.Board1);
      d->SetPos(100 * i, 200);
      d->SetVShift(17);
      d->Tag = 4;
      // Clicks reach the sequence rule through this binding; some tests also call the rule
      // directly.
      d->OnAddWithRule = TDeckEvent::Of<&G::SequenceTableauAdd>(&Rules);
      Rules.Tableau[i] = d;
    }
  }
};

TEST_F(SharedHandlers, SequenceRuleAsksAboutRunsOntoEmptyPiles) {
  Set(Rules.Tableau[1], "4S 9S* 8H* 7C*");
  // The dialog's answer decides how much moves to an empty pile: mrOk the whole face-up run, mrYes
  // the top card alone, mrCancel nothing. The face-down 4S is never part of the run.
  const struct {
    int Answer;
    const char* Moved;
  } cases[] = {{Platform::mrOk, "9S* 8H* 7C*"}, {Platform::mrYes, "7C*"}, {Platform::mrCancel, ""}};
  for (const auto& c : cases) {
    Set(Rules.Tableau[1], "4S 9S* 8H* 7C*");
    Set(Rules.Tableau[2], "");
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    Rules.Tableau[1]->Click();
    Rules.Tableau[2]->Click();
    EXPECT_EQ(TTable::Describe(Rules.Tableau[2]), c.Moved) << c.Answer;
  }
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 3);
  // Questions never open the dialog.
  TCard* card = Rules.Tableau[1]->TopCard();
  bool action = true;
  // With the last argument false the call is only a question, so the count of dialogs stays at
  // three.
  Rules.SequenceTableauAdd(Rules.Tableau[3], card, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 3);
}

TEST_F(SharedHandlers, SequenceRuleBuildsNothingOnAnAceAndTakesNothingFromTag15) {
  Set(Rules.Tableau[1], "AH*");
  Set(Rules.Waste, "KS*");
  TCard* card = Rules.Waste->TopCard();
  // Starts as true, so the false below has to come from the rule.
  bool action = true;
  Rules.SequenceTableauAdd(Rules.Tableau[1], card, action, true);
  EXPECT_FALSE(action);
  // With the Ace gone the pile is empty, so the refusal now comes from the waste's Tag of 15.
  Set(Rules.Tableau[1], "");
  Rules.Waste->Tag = 15;
  action = true;
  Rules.SequenceTableauAdd(Rules.Tableau[1], card, action, true);
  EXPECT_FALSE(action);
}

TEST_F(SharedHandlers, UniTimerWinsOnlyWhenEveryFoundationOfItsCountIsFull) {
  for (int f = 1; f <= 8; ++f) {
    TDeck* d = Rules.Create<TDeck>();
    d->SetHostBoard(Rules.Board1);
    d->SetShowEmpty(seFoundation);
    d->OnAddWithRule = TDeckEvent::Of<&G::AddToFoundation>(&Rules);
    Rules.Foundation[f] = d;
  }
  // The first foundation and first pile carry the settings the timer works from; 8 and 3 match the
  // numbers of foundations and tableau piles built here.
  Rules.Foundation[1]->DeckTag = 8;
  Rules.Foundation[1]->Rule = RuleSuitUp;
  Rules.Foundation[1]->CardVal = 1;
  Rules.Tableau[1]->DeckTag = 3;
  const char* suits = "CDHSCDHS";
  for (int f = 1; f <= 8; ++f) {
    std::string run;
    for (const char r : std::string("A23456789TJQK")) run += std::string{r, suits[f - 1], '*', ' '};
    Set(Rules.Foundation[f], run);
  }
  // Takes KS off, leaving twelve cards on the last foundation while the other seven are full, so a
  // check that stopped early would report a win.
  Rules.Foundation[8]->RemoveCard(Rules.Foundation[8]->TopCard());
  Rules.Board1->RuleTimer().OnTimer = TNotifyEvent::Of<&G::Uni_Timer>(&Rules);
  Rules.Board1->RuleTimer().Start();
  Tick();
  EXPECT_FALSE(Rules.Won);
  EXPECT_TRUE(Rules.Board1->RuleTimer().Enabled());
  Set(Rules.Tableau[2], "KS*");
  Tick();
  EXPECT_EQ(Rules.Foundation[8]->CardsCount(), 13);
  Tick();
  EXPECT_TRUE(Rules.Won);
}

TEST_F(SharedHandlers, AFullFoundationOfATwoPackGameTakesNoSecondAce) {
  // Replaces the hand-built table with a real deal, so the foundation below carries that game's
  // own rule.
  Deal(27, 1);  // Forty Thieves: eight foundations over two packs
  EmptyAll();
  TDeck* f = Rules.Foundation[1];
  Set(f, "AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS* JS* QS* KS*");
  Set(Rules.Tableau[1], "AS*");  // the other pack's Ace, which would follow the King
  TCard* ace = Rules.Tableau[1]->TopCard();
  bool action = true;
  f->OnAddWithRule(f, ace, action, false);
  EXPECT_FALSE(action);
  Set(f, "AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS* JS* QS*");
  Set(Rules.Tableau[1], "KS*");
  TCard* king = Rules.Tableau[1]->TopCard();
  // The variable still holds false from the question above, so the rule itself must set it to
  // true.
  f->OnAddWithRule(f, king, action, false);
  EXPECT_TRUE(action) << "the thirteenth card still goes on";
}

TEST(Families, EveryRowIsAGameOfTheCatalogueDealtByOneFamily) {
  std::vector<const Games::TFamily*> owner(Games::GameCount, nullptr);
  for (const Games::TFamily* family : Games::Families()) {
    SCOPED_TRACE(family->Name);
    EXPECT_FALSE(family->Games.empty());
    for (const int game : family->Games) {
      // Must stop the test here, because the number is used as an index into owner just below.
      ASSERT_TRUE(Games::IsGame(game)) << game;
      EXPECT_EQ(owner[static_cast<std::size_t>(game)], nullptr) << game << " has two rows";
      owner[static_cast<std::size_t>(game)] = family;
    }
  }
  for (int game = 0; game < Games::GameCount; ++game) {
    const auto g = static_cast<std::size_t>(game);
    EXPECT_EQ(Games::TGameRules::HasSetup(game), owner[g] != nullptr) << game;
    // A game runs the setup of the game the catalogue names, so both are one family's rows.
    const int setupAs = Games::GameInfo(game).SetupAs;
    if (owner[g]) {
      EXPECT_EQ(owner[static_cast<std::size_t>(setupAs)], owner[g]) << game << " sets up as " << setupAs;
    }
  }
}

TEST(Families, AGameWithoutARowIsNeverDealtAsAnother) {
  // RowOf needs nothing from a row but its Game member, so this small type will do.
  struct TRow {
    int Game;
  };
  constexpr TRow rows[] = {{27}, {58}};
  EXPECT_EQ(Games::RowOf(rows, 58).Game, 58);
  EXPECT_THROW(Games::RowOf(rows, 15), std::logic_error);
}

TEST(Generator, MatchesTheKnownSequences) {
  const struct {
    std::uint32_t Seed;
    std::array<std::uint32_t, 5> Expected;
  } cases[] = {{1, {1, 44, 10, 14, 34}}, {12345, {20, 15, 4, 28, 32}}};
  for (const auto& c : cases) {
    Games::TGenerator g{c.Seed};
    for (std::uint32_t e : c.Expected) EXPECT_EQ(g.Random(52), e) << c.Seed;
  }
  Games::TGenerator g{7};
  // A range of 0 yields 0, yet the draw still moves the seed on.
  EXPECT_EQ(g.Random(0), 0u);
  EXPECT_NE(g.Seed, 7u);
}

}  // namespace
