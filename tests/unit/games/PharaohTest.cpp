/*
 * Checks card game number 13, in which foundations build up in alternate colours past the King and
 * the piles take no cards from play. The stock deals a row across the four piles, and once it is
 * empty the game button gathers the piles back into it, four times at most. The tests place cards
 * with Set, act through clicks and the button, and compare the piles as text, bottom card first.
 * The rotation counter, the button's Enabled state and the stock's empty picture have to agree at
 * each stage, also after undo and redo.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Pharaoh = 13;

struct PharaohGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  // Needs a dealt game, since the deal provides the button.
  void Press() { R.GameButton->Click(); }
};

TEST_F(PharaohGame, DealsFourFoundationsFourPilesAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Pharaoh, number);
    ASSERT_EQ(R.Decks().size(), 9u) << "the gathering pile is freed";
    EXPECT_EQ(R.Stock->DeckID(), 1);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 2);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 6);
    EXPECT_EQ(R.Waste, nullptr);
    // Fits one point off per card and five for each of the four cards dealt to the foundations:
    // -52 + 20 = -32.
    EXPECT_EQ(R.Board1->Score(), -32);
    // The counter climbs towards Rotation_Number, so the difference is the number of redeals left.
    EXPECT_EQ(R.Board1->Rotation_Number - R.Board1->Rotation_Counter(), 4) << "four redeals";
    ASSERT_EQ(R.Stock->CardsCount(), 44);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) {
      EXPECT_FALSE(c->Face());
      ids.insert(c->CardID);
    }
    for (int i = 1; i <= 4; ++i)
      for (TDeck* d : {R.Foundation[i], R.Tableau[i]}) {
        ASSERT_EQ(d->CardsCount(), 1);
        EXPECT_TRUE(d->TopCard()->Face());
        ids.insert(d->TopCard()->CardID);
      }
    EXPECT_EQ(ids.size(), 52u);
    ASSERT_NE(R.GameButton, nullptr);
    EXPECT_EQ(R.GameButton->Caption, "Re&Deal");
    EXPECT_FALSE(R.GameButton->Enabled) << "the stock still holds cards";
  }
}

TEST_F(PharaohGame, FoundationsBuildUpInAlternateColoursWithoutLimit) {
  // After a King comes an Ace of the other colour. The last row already holds thirteen cards and
  // still takes 3D on 2S, so length is no limit here; an empty foundation refuses even an Ace.
  const struct {
    const char* Foundation;
    const char* Card;
    bool Takes;
  } cases[] = {
      {"8H*", "9S*", true},   {"8H*", "9C*", true},  {"8H*", "9D*", false}, {"8H*", "9H*", false},
      {"8H*", "7S*", false},  {"KC*", "AD*", true},  {"", "AD*", false},
      {"3C* 4D* 5C* 6D* 7C* 8D* 9C* TD* JC* QD* KC* AH* 2S*", "3D*", true},
  };
  Deal(Pharaoh, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Foundation) + " <- " + c.Card);
    EmptyAll();
    Set(R.Foundation[1], c.Foundation);
    Set(R.Tableau[1], c.Card);
    EXPECT_EQ(Accepts(R.Foundation[1], R.Tableau[1]), c.Takes);
    EXPECT_FALSE(Accepts(R.Tableau[2], R.Tableau[1])) << "the piles take nothing";
  }
}

TEST_F(PharaohGame, ADoubleClickSendsTheTopCardToAFoundationThatTakesIt) {
  Deal(Pharaoh, 1);
  EmptyAll();
  Set(R.Foundation[1], "8D*");
  // Both foundations show an Eight, but only the black one takes the red Nine.
  Set(R.Foundation[2], "8C*");
  Set(R.Tableau[3], "4S* 9H*");
  DoubleClick(R.Tableau[3]);
  EXPECT_EQ(Describe(R.Foundation[2]), "8C* 9H*");
  EXPECT_EQ(Describe(R.Tableau[3]), "4S*");
  DoubleClick(R.Tableau[3]);
  EXPECT_EQ(Describe(R.Tableau[3]), "4S*") << "no foundation takes it";
}

TEST_F(PharaohGame, TheStockDealsRowsAndTheButtonGathersThePilesBackFourTimes) {
  Deal(Pharaoh, 1);
  EmptyAll();
  // Only a red Ace could follow this King, so none of the Twos, Threes and Fours below can leave
  // the piles for a foundation.
  Set(R.Foundation[1], "KS*");
  Set(R.Stock, "2C 2D 2H 2S 3C 3D 3H 3S");
  Set(R.Tableau[1], "4C*");
  Set(R.Tableau[2], "4D*");
  // The row runs from the first pile to the fourth, taking 3S, 3H, 3D and 3C off the top, whatever
  // the piles already hold.
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[1]), "4C* 3S*");
  EXPECT_EQ(Describe(R.Tableau[4]), "3C*");
  Press();
  EXPECT_EQ(R.Stock->CardsCount(), 4) << "the button does nothing while the stock holds cards";
  R.Stock->Click();
  EXPECT_TRUE(R.GameButton->Enabled);
  R.Stock->Click();
  EXPECT_EQ(R.Tableau[1]->CardsCount(), 3) << "a click on the empty stock deals nothing";
  const int counter = R.Board1->Rotation_Counter();
  // The piles now hold 4C 3S 2S, 4D 3H 2H, 3D 2D and 3C 2C. Each is turned over, the fourth going
  // to the bottom, so 4C is dealt first again.
  Press();
  // The first pile's cards come back on top, in the order they were dealt.
  EXPECT_EQ(Describe(R.Stock), "2C 3C 2D 3D 2H 3H 4D 2S 3S 4C");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), 0);
  EXPECT_EQ(R.Board1->Rotation_Counter(), counter + 1);
  EXPECT_FALSE(R.GameButton->Enabled);
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[1]), "4C*");
  EXPECT_EQ(Describe(R.Tableau[2]), "3S*");

  // Undo takes the row back, then the redeal, as one step each.
  R.Board1->Undo();
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  EXPECT_EQ(Describe(R.Tableau[1]), "4C* 3S* 2S*");
  EXPECT_EQ(R.Board1->Rotation_Counter(), counter);
  EXPECT_TRUE(R.GameButton->Enabled);
  // Only the redeal is redone, not the row after it, so all ten cards are back in the stock.
  R.Board1->Redo();
  EXPECT_EQ(R.Board1->Rotation_Counter(), counter + 1);
  EXPECT_EQ(R.Stock->CardsCount(), 10);
  EXPECT_FALSE(R.GameButton->Enabled);

  // The fourth redeal is the last: the stock then shows the red cross.
  for (int redeal = 2; redeal <= 4; ++redeal) {
    // Ten cards make rows of four, four and two, so the third click empties the stock with a short
    // row.
    for (int k = 0; k < 3; ++k) R.Stock->Click();
    ASSERT_EQ(R.Stock->CardsCount(), 0);
    EXPECT_NE(R.Stock->ShowEmpty(), seRedCross);
    Press();
    ASSERT_EQ(R.Stock->CardsCount(), 10);
  }
  EXPECT_EQ(R.Board1->Rotation_Counter(), R.Board1->Rotation_Number);
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
  for (int k = 0; k < 3; ++k) R.Stock->Click();
  EXPECT_FALSE(R.GameButton->Enabled);
  Press();
  EXPECT_EQ(R.Stock->CardsCount(), 0) << "no pass is left";
}

TEST_F(PharaohGame, IsWonWhenTheLastCardReachesAFoundation) {
  // However the cards are shared out among the foundations.
  Deal(Pharaoh, 1);
  EmptyAll();
  // The foundations hold 21, 5, 13 and 12 cards, 51 in all. The missing KS fits only on the
  // fourth, which ends in QH; the win depends on all the cards being home, not on thirteen in
  // each.
  const char* full[] = {"AC* 2D* 3C* 4D* 5C* 6D* 7C* 8D* 9C* TD* JC* QD* KC* AD* 2C* 3D* 4C* 5D* 6C* 7D* 8C*",
                        "9D* TC* JD* QC* KD*", "AH* 2S* 3H* 4S* 5H* 6S* 7H* 8S* 9H* TS* JH* QS* KH*",
                        "AS* 2H* 3S* 4H* 5S* 6H* 7S* 8H* 9S* TH* JS* QH*"};
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], full[f - 1]);
  Set(R.Tableau[2], "KS*");
  EXPECT_FALSE(R.Won);
  DoubleClick(R.Tableau[2]);
  EXPECT_TRUE(R.Won);
}

}  // namespace
