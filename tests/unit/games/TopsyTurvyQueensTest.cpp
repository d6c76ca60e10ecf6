/*
 * Checks games 1 and 2, which share one table: seven face-down secrets in PilesC, eight
 * foundations in PilesA that run from King to Queen, and eight columns in PilesB. The two differ
 * in the length of the columns and in what an empty column takes. Cards pass from stock to waste,
 * and each redeal turns up the next secret. The tests follow this course from the deal and its
 * random order, through moves, redeals and undo, to the automatic moves and the win. Where a rule
 * is tested by itself, EmptyAll clears the table first.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Queens = 1, Secrets = 2;

struct TopsyTurvyQueens : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  // Every card off the table, then the given columns laid.
  void LayColumns(std::initializer_list<std::pair<int, const char*>> columns) {
    // Clears the foundations, secrets, stock and waste too, so columns that are not named stay
    // empty.
    EmptyAll();
    for (const auto& [i, text] : columns) Set(R.PilesB[i], text);
  }
  // Puts the question to the target's handler without moving anything. The card must be a named
  // variable, because a non-const reference cannot bind to the result of TopCard(). The name hides
  // the fixture's Accepts, which takes a source pile.
  bool Accepts(TDeck* target, TCard*& card) {
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
};

// ---- deals ---------------------------------------------------------------------------------

TEST_F(TopsyTurvyQueens, EachGameDealsItsRow) {
  // Both rows add up to two packs: 7 secrets + 8 x 4 + 65 and 7 + 8 x 5 + 57 are each 104.
  const struct {
    int Game, ColumnCards, StockCards;
  } rows[] = {{Queens, 4, 65}, {Secrets, 5, 57}};
  for (const auto& row : rows) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      // Creation order: the gathering pile (kept as the waste), the stock, row C, row A, row B.
      ASSERT_EQ(R.Decks().size(), 25u);
      EXPECT_EQ(R.Waste->DeckID(), 1);
      EXPECT_EQ(R.Stock->DeckID(), 2);
      // Row C takes IDs 3 to 9, row A 10 to 17 and row B 18 to 25, which with the waste and the
      // stock makes 25 decks.
      ASSERT_EQ(R.PilesC.Count(), 7);
      ASSERT_EQ(R.PilesA.Count(), 8);
      ASSERT_EQ(R.PilesB.Count(), 8);
      EXPECT_EQ(R.Foundation.Count() + R.Tableau.Count() + R.Reserve.Count(), 0);
      EXPECT_EQ(R.Board1->Score(), -104);
      EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
      EXPECT_EQ(R.Board1->Rotation_Number, 8) << "a redeal for each of the seven secrets";
      EXPECT_TRUE(R.Board1->OnAfterUndo.Is<&G::StockMarkAfterUndo>());
      EXPECT_TRUE(R.Board1->OnAfterRedo.Is<&G::StockMarkAfterRedo>());
      EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);

      EXPECT_EQ(R.Waste->CardsCount(), 0);
      EXPECT_TRUE(R.Waste->OnAddWithRule.Is<&G::DenyHandler>());
      EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
      EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
      EXPECT_TRUE(R.Stock->OnSelect.Is<&G::DealOneCounted>());
      EXPECT_TRUE(R.Stock->OnEmptySelect);

      std::set<int> ids;
      // Walks a pile from the top down, checks that each card faces the expected way, and adds its
      // id to the shared set. Duplicates vanish there, so the size of the set at the end tells
      // whether a card was dealt twice.
      const auto collect = [&](const TDeck* d, bool up) {
        for (TCard* c = d->TopCard(); c; c = c->Below) {
          EXPECT_EQ(c->Face(), up);
          ids.insert(c->CardID);
        }
      };
      collect(R.Stock, false);
      for (int i = 1; i <= 7; ++i) {
        TDeck* d = R.PilesC[i];
        EXPECT_EQ(d->DeckID(), 2 + i);
        EXPECT_EQ(d->CardsCount(), 1);
        EXPECT_TRUE(d->OnAddWithRule.Is<&G::DenyHandler>());
        collect(d, false);
      }
      for (int i = 1; i <= 8; ++i) {
        TDeck* a = R.PilesA[i];
        EXPECT_EQ(a->DeckID(), 9 + i);
        EXPECT_EQ(a->CardsCount(), 0);
        EXPECT_EQ(a->ShowEmpty(), seFoundation);
        // The foundations start with a King, rank 13, and go on with the Ace.
        EXPECT_EQ(a->CardVal, 13);
        // A card on a foundation cannot be picked up again.
        EXPECT_TRUE(a->OnSelect.Is<&G::DenyHandler>());
        EXPECT_TRUE(a->OnAddWithRule.Is<&G::AddToFoundation>());
        TDeck* b = R.PilesB[i];
        EXPECT_EQ(b->DeckID(), 17 + i);
        EXPECT_EQ(b->Tag, Games::pkColumn);
        EXPECT_EQ(b->CardsCount(), row.ColumnCards);
        collect(b, true);
      }
      EXPECT_EQ(ids.size(), 104u) << "both packs, every card once";
    }
  }
}

// The secrets are dealt first, then the columns in rounds, then the stock.
TEST_F(TopsyTurvyQueens, SecretsColumnsAndStockAreDealtInThatOrder) {
  Deal(Queens, 4711);
  // A second generator with the deal's own number repeats its random choices, so each expected
  // card can be worked out here. It must be asked in the same order as the deal: one draw too many
  // or too few would shift all the later ones.
  Games::TGenerator g{4711};
  std::vector<int> pile;  // the gathering pile, top last
  for (int i = 1; i <= 104; ++i) pile.push_back(i);
  const auto draw = [&] {
    // The number drawn counts down from the top of the pile: 0 takes the last element, and 103 of
    // 104 takes the first.
    const auto pos = static_cast<std::ptrdiff_t>(g.Random(static_cast<std::uint32_t>(pile.size())));
    const int id = *(pile.end() - 1 - pos);
    // Removing the card also narrows the range of the next draw, from 104 to 103 and so on.
    pile.erase(pile.end() - 1 - pos);
    return id;
  };
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(R.PilesC[i]->TopCard()->CardID, draw()) << "C" << i;
  std::vector<std::vector<int>> columns(8);
  // Each round gives one card to each of the eight columns, so these are draws 8 to 39.
  for (int round = 0; round < 4; ++round)
    for (auto& c : columns) c.push_back(draw());
  for (int i = 1; i <= 8; ++i) {
    std::vector<int> dealt;
    // The walk starts at the top, so inserting at the front restores the order in which the cards
    // were dealt.
    for (TCard* c = R.PilesB[i]->TopCard(); c; c = c->Below) dealt.insert(dealt.begin(), c->CardID);
    EXPECT_EQ(dealt, columns[static_cast<std::size_t>(i - 1)]) << "B" << i;
  }
  // Draw 40 is the first card of the stock. The other 64 are laid on it, so it is at the bottom,
  // at position 65.
  EXPECT_EQ(R.Stock->CardAt(65)->CardID, draw());
}

// ---- what the piles accept -------------------------------------------------------------------

TEST_F(TopsyTurvyQueens, ColumnsBuildDownInSuitAndAnEmptyOneTakesTheRowsCard) {
  // The games part ways at the empty column: game 1 takes a Five there, while game 2 takes a Queen
  // and refuses both a King and a Five.
  const struct {
    int Game;
    const char* Target;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {Queens, "9C*", "8C*", true},   {Queens, "9C*", "8S*", false}, {Queens, "9C*", "8H*", false},
      {Queens, "9C*", "TC*", false},  {Queens, "AD*", "KD*", true},  // the King on the Ace, as the foundations go
      {Queens, "2D*", "AD*", true},   {Queens, "", "5D*", true},     {Secrets, "9C*", "8C*", true},
      {Secrets, "AH*", "KH*", true},  {Secrets, "", "QD*", true},    {Secrets, "", "KD*", false},
      {Secrets, "", "5D*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Target);
    Deal(c.Game, 1);
    LayColumns({{1, c.Target}, {2, c.Card}});
    TCard* card = R.PilesB[2]->TopCard();
    EXPECT_EQ(Accepts(R.PilesB[1], card), c.Accepts);
    // From the waste the same card is judged alike.
    Set(R.PilesB[2], "");
    Set(R.Waste, c.Card);
    card = R.Waste->TopCard();
    EXPECT_EQ(Accepts(R.PilesB[1], card), c.Accepts) << "from the waste";
  }
}

TEST_F(TopsyTurvyQueens, RunsInSuitMoveTogether) {
  // Only the part of a run that fits is moved: onto 7S goes 6S alone, although 8S 7S 6S hang
  // together. With 8H in the way the run is just 7S 6S, and 7S does not fit on 9S.
  const struct {
    int Game;
    const char* Target;  // B1
    const char* Column;  // B2
    // For an empty column in game 1, mrOk moves the whole run, mrYes the top card alone, and
    // mrCancel nothing.
    int Answer;          // to the empty-column question
    const char* Moved;   // B1 afterwards
    const char* Left;    // B2 afterwards
  } cases[] = {
      {Queens, "9S*", "KD* 8S* 7S* 6S*", Platform::mrOk, "9S* 8S* 7S* 6S*", "KD*"},
      {Queens, "7S*", "KD* 8S* 7S* 6S*", Platform::mrOk, "7S* 6S*", "KD* 8S* 7S*"},
      {Queens, "9S*", "KD* 8H* 7S* 6S*", Platform::mrOk, "9S*", "KD* 8H* 7S* 6S*"},
      {Queens, "", "KD* 8S* 7S* 6S*", Platform::mrOk, "8S* 7S* 6S*", "KD*"},
      {Queens, "", "KD* 8S* 7S* 6S*", Platform::mrYes, "6S*", "KD* 8S* 7S*"},
      {Queens, "", "KD* 8S* 7S* 6S*", Platform::mrCancel, "", "KD* 8S* 7S* 6S*"},
      // An empty column of King's Secrets takes the longest run headed by a Queen.
      {Secrets, "", "5C* QS* JS* TS*", Platform::mrOk, "QS* JS* TS*", "5C*"},
      {Secrets, "", "KS* QS* JS*", Platform::mrOk, "QS* JS*", "KS*"},  // the King below stays
      {Secrets, "", "5C* JS* TS*", Platform::mrOk, "", "5C* JS* TS*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Column << " onto '" << c.Target << "'");
    Deal(c.Game, 1);
    LayColumns({{1, c.Target}, {2, c.Column}});
    // Has to be set before the move, which is when the question is asked.
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    Move(R.PilesB[2], R.PilesB[1]);
    EXPECT_EQ(Describe(R.PilesB[1]), c.Moved);
    EXPECT_EQ(Describe(R.PilesB[2]), c.Left);
    // A refused move leaves nothing to undo, so that check is skipped. Making a std::string
    // compares the text and not the two pointers.
    if (std::string(c.Moved) != c.Target) {
      R.Board1->Undo();
      EXPECT_EQ(Describe(R.PilesB[1]), c.Target) << "one undo step";
      EXPECT_EQ(Describe(R.PilesB[2]), c.Column);
    }
  }
}

TEST_F(TopsyTurvyQueens, FoundationsStartWithAKingAndEndWithTheQueen) {
  Deal(Queens, 1);
  EmptyAll();
  Set(R.PilesB[1], "KH* AH* 2H*");
  TCard* two = R.PilesB[1]->TopCard();
  EXPECT_FALSE(Accepts(R.PilesA[1], two)) << "an empty foundation takes nothing by hand";
  // Twelve cards from King to Jack, so the Queen below is the thirteenth and last.
  Set(R.PilesA[1], "KH* AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH* JH*");
  Set(R.PilesB[1], "QH*");
  TCard* queen = R.PilesB[1]->TopCard();
  EXPECT_TRUE(Accepts(R.PilesA[1], queen));
  Set(R.PilesA[1], "KH* AH*");
  Set(R.PilesB[1], "2H*");
  // Drops any selection left over, so that the click starts afresh on the new 2H.
  R.Board1->ClearSelection();
  R.PilesB[1]->Click();
  R.PilesB[1]->DblClick();
  EXPECT_EQ(Describe(R.PilesA[1]), "KH* AH* 2H*") << "a double click sends it home";
}

// ---- the secrets and the stock ----------------------------------------------------------------

TEST_F(TopsyTurvyQueens, EachRedealRevealsTheNextSecretUntilAllAreKnown) {
  Deal(Queens, 1);
  TDeck* c1 = R.PilesC[1];
  // This pointer is used through the redeal, undo and redo below, which turn the same card object
  // over and back.
  TCard* hidden = c1->TopCard();
  bool take = true;
  c1->OnSelect(c1, hidden, take, false);
  EXPECT_FALSE(take) << "a face-down secret cannot be taken";

  while (R.Stock->TopCard()) R.Stock->Click();
  EXPECT_EQ(R.Waste->CardsCount(), 65);
  // The loop has emptied the stock, so this click reaches the empty pile and turns the waste back
  // into a stock.
  R.Stock->Click();  // the first redeal
  EXPECT_EQ(R.Stock->CardsCount(), 65);
  EXPECT_FALSE(R.Stock->TopCard()->Face());
  EXPECT_TRUE(hidden->Face()) << "the first secret is revealed";
  EXPECT_FALSE(R.PilesC[2]->TopCard()->Face());
  EXPECT_EQ(R.Board1->Rotation_Counter(), 2);
  take = true;
  c1->OnSelect(c1, hidden, take, false);
  EXPECT_TRUE(take);

  // A single undo takes back the redeal, the revealed secret and the pass counter together.
  R.Board1->Undo();
  EXPECT_FALSE(hidden->Face()) << "undo hides it again with the redeal";
  EXPECT_EQ(R.Waste->CardsCount(), 65);
  EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
  R.Board1->Redo();
  EXPECT_TRUE(hidden->Face());
  EXPECT_EQ(R.Stock->CardsCount(), 65);
  EXPECT_EQ(R.Board1->Rotation_Counter(), 2);

  // The other six redeals, even with nothing on the waste, reveal the rest in order.
  for (int i = 2; i <= 7; ++i) {
    while (R.Stock->TopCard()) R.Stock->Click();
    // Redeal i turns up secret i and raises the counter to i + 1, so the loop ends at 8, which is
    // Rotation_Number.
    R.Stock->Click();
    EXPECT_TRUE(R.PilesC[i]->TopCard()->Face()) << "C" << i;
  }
  EXPECT_EQ(R.Board1->Rotation_Counter(), 8);
  // The mark of the empty stock was a green ring after the deal; it changes once the last pass has
  // begun.
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
  while (R.Stock->TopCard()) R.Stock->Click();
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 0) << "no pass is left";
  EXPECT_EQ(R.Waste->CardsCount(), 65);
}

// ---- automatic moves and the win -------------------------------------------------------------

TEST_F(TopsyTurvyQueens, KingsGoHomeAlwaysAndSafeCardsOnlyWithAutoplay) {
  Deal(Secrets, 1);
  EmptyAll();
  // Kings are laid in three places to show their order: the first tick takes one from a column and
  // one from the waste, and the secret's King follows on the second.
  Set(R.PilesB[3], "KH*");
  Set(R.PilesC[2], "KS*");
  Set(R.Waste, "KD*");
  R.AutoplayOff = 1;
  Tick();  // a King of the columns or secrets, and one of the waste
  EXPECT_EQ(Describe(R.PilesA[1]), "KH*");
  EXPECT_EQ(Describe(R.PilesA[2]), "KD*");
  Tick();
  EXPECT_EQ(Describe(R.PilesA[3]), "KS*");
  // The Ace fits on KH but is not a base card, so it waits until automatic play is on again.
  Set(R.PilesB[3], "AH*");
  Tick();
  EXPECT_EQ(R.PilesA[1]->CardsCount(), 1) << "automatic play is off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.PilesA[1]), "KH* AH*");
  Set(R.PilesB[3], "3S*");
  Tick();
  EXPECT_EQ(R.PilesA[2]->CardsCount(), 1) << "a 3 waits while foundations are empty";
}

TEST_F(TopsyTurvyQueens, WonOnlyWhenAllEightFoundationsAreFull) {
  for (const int game : {Queens, Secrets}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    const char* suits = "CDHSCDHS";
    for (int f = 1; f <= 8; ++f) {
      std::string run;
      // Seven foundations get all 13 cards. The eighth, in Spades, stops at the Jack, which leaves
      // QS in the column as the last of the 104 cards.
      for (const char r : std::string(f < 8 ? "KA23456789TJQ" : "KA23456789TJ"))
        run += std::string{r, suits[f - 1], '*', ' '};
      Set(R.PilesA[f], run);
    }
    Set(R.PilesB[1], "QS*");
    R.AutoplayOff = 1;
    Tick();
    EXPECT_FALSE(R.Won);
    // A single tick now both plays the Queen and reports the win.
    R.AutoplayOff = 0;
    Tick();
    EXPECT_EQ(R.PilesA[8]->CardsCount(), 13);
    EXPECT_TRUE(R.Won);
  }
}

}  // namespace
