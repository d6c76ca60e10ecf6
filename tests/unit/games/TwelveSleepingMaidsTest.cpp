/*
 * Checks game 16, played with two packs: eight foundations run down from the Jack through Ace and
 * King to the Queen, fed by a waste, eight reserves and twelve face-down piles, the maids. The
 * maids cannot be played until the stock is spent, which turns up their top cards as part of that
 * last deal. The tests lay out small positions after a deal, drive them by clicks, moves and
 * ticks, and use undo and redo to see which changes belong to one step.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Maids = 16;

struct TwelveSleepingMaidsGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  // A complete foundation from the Jack round to the Queen, in one suit.
  static std::string FullFoundation(char suit) {
    std::string out;
    // The order matters, since each card must be one rank below the one before it, with the King
    // following the Ace.
    for (const char r : std::string("JT98765432AKQ")) out += std::string{r, suit, '*', ' '};
    return out;
  }
};

TEST_F(TwelveSleepingMaidsGame, DealsReservesSleepingMaidsAndTheStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Maids, number);
    // Creation order: waste, stock, foundations, reserves, maids.
    ASSERT_EQ(R.Decks().size(), 30u);
    // No id is skipped here: waste 1, stock 2, foundations 3 to 10, reserves 11 to 18 and maids 19
    // to 30, which gives the 30 piles.
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 11);
    EXPECT_EQ(R.Tableau[1]->DeckID(), 19);
    EXPECT_EQ(R.Board1->Score(), -104);
    EXPECT_EQ(R.Waste->CardsCount(), 0);
    EXPECT_EQ(R.Stock->CardsCount(), 48);
    std::set<int> ids;
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) ids.insert(c->CardID);
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(R.Foundation[i]->CardsCount(), 0);
      // This has to stop the test on failure, because the next lines read the top card without
      // checking for null.
      ASSERT_EQ(R.Reserve[i]->CardsCount(), 1);
      EXPECT_TRUE(R.Reserve[i]->TopCard()->Face());
      ids.insert(R.Reserve[i]->TopCard()->CardID);
    }
    for (int i = 1; i <= 12; ++i) {
      ASSERT_EQ(R.Tableau[i]->CardsCount(), 4);
      for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) {
        EXPECT_FALSE(c->Face());
        ids.insert(c->CardID);
      }
    }
    // 48 in the stock, 8 in the reserves and 12 times 4 under the maids make 104 different ids.
    EXPECT_EQ(ids.size(), 104u);
  }
}

TEST_F(TwelveSleepingMaidsGame, FoundationsBuildDownInAnySuitRoundTheCornerToThirteenCards) {
  const struct {
    std::string Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"JH*", "TS*", true},
      {"JH*", "TH*", true},
      {"2C*", "AD*", true},
      {"JH* TS* 9D* 8C* 7H* 6S* 5D* 4C* 3H* 2S* AD*", "KC*", true},
      {"KC*", "QH*", true},
      {"JH*", "9S*", false},
      {"JH*", "QS*", false},
      {"JH*", "TS", false},
      {"", "JS*", false},
      {FullFoundation('H'), "JS*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on '" << c.Top << "'");
    Deal(Maids, 1);
    EmptyAll();
    Set(R.Foundation[1], c.Top);
    Set(R.Reserve[1], c.Card);
    // The full foundation ends in a Queen, on which a Jack would fit by rank, so its refusal shows
    // the limit of thirteen cards. The plain "TS" has the right rank for the JH but lies face
    // down, and that alone gets it refused.
    EXPECT_EQ(Accepts(R.Foundation[1], R.Reserve[1]), c.Accepts);
  }
  // Reserves and maids take nothing.
  Deal(Maids, 1);
  EmptyAll();
  Set(R.Reserve[1], "TS*");
  Set(R.Reserve[2], "9H*");
  Set(R.Tableau[1], "JD*");
  // By rank the 9H fits the TS and the TS fits the JD, so these refusals come from the kind of
  // pile and not from the cards.
  EXPECT_FALSE(Accepts(R.Reserve[1], R.Reserve[2]));
  EXPECT_FALSE(Accepts(R.Tableau[1], R.Reserve[1]));
  EXPECT_FALSE(Accepts(R.Reserve[2], R.Tableau[1]));
}

TEST_F(TwelveSleepingMaidsGame, JacksGoHomeByThemselvesButSleepingMaidsStayPut) {
  const struct {
    const char* Where;
    bool Moves;
  } cases[] = {{"reserve", true}, {"waste", true}, {"sleeping maid", false}, {"awake maid", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    Deal(Maids, 1);
    EmptyAll();
    // Jacks must go home without automatic play, so it is switched off to keep it from being the
    // cause.
    R.AutoplayOff = 1;
    const std::string where = c.Where;
    if (where == "reserve") Set(R.Reserve[4], "JC*");
    if (where == "waste") Set(R.Waste, "5D* JC*");
    if (where == "sleeping maid") {
      // A card left in the stock keeps the maids asleep, and the JC below is therefore laid face
      // down.
      Set(R.Stock, "2H");
      Set(R.Tableau[3], "5D JC");
    }
    if (where == "awake maid") Set(R.Tableau[3], "5D JC*");
    Tick();
    EXPECT_EQ(Describe(R.Foundation[1]), c.Moves ? "JC*" : "");
  }
}

TEST_F(TwelveSleepingMaidsGame, MaidsWakeWhenTheStockIsSpentAndTurnUpAsTheyArePlayed) {
  Deal(Maids, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.Stock, "2H 3H");
  // Waking turns up only the top card, so the 5D must stay face down under the TC until the TC is
  // played.
  Set(R.Tableau[1], "5D TC");
  Set(R.Tableau[2], "9S");
  Set(R.Foundation[1], "JD*");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[1]), "5D TC") << "asleep while the stock holds cards";
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Waste), "3H* 2H*");
  EXPECT_EQ(Describe(R.Tableau[1]), "5D TC*");
  EXPECT_EQ(Describe(R.Tableau[2]), "9S*");
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[1]), "5D TC") << "the waking is part of the last deal";
  EXPECT_EQ(R.Stock->CardsCount(), 1);
  R.Board1->Redo();
  EXPECT_EQ(Describe(R.Tableau[2]), "9S*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Foundation[1]), "JD* TC*");
  EXPECT_EQ(Describe(R.Tableau[1]), "5D*");
  Move(R.Tableau[2], R.Foundation[1]);
  EXPECT_EQ(Describe(R.Foundation[1]), "JD* TC* 9S*");
  // The first undo puts the 9S back. The second returns the TC and also turns the 5D face down
  // again, so a play and the turn it causes are one step.
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[2]), "9S*");
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[1]), "5D TC*");
}

TEST_F(TwelveSleepingMaidsGame, WonWithEightFullFoundations) {
  Deal(Maids, 1);
  EmptyAll();
  for (int f = 1; f <= 8; ++f) Set(R.Foundation[f], FullFoundation("HCDS"[(f - 1) % 4]));
  // This replaces the full eighth foundation with one that stops at the King, leaving the QS in
  // the reserve as the last card.
  Set(R.Foundation[8], "JS* TS* 9S* 8S* 7S* 6S* 5S* 4S* 3S* 2S* AS* KS*");
  Set(R.Reserve[2], "QS*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  Settle();
  EXPECT_TRUE(R.Won);
}

}  // namespace
