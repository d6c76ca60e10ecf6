/*
 * Checks four games, 8, 9, 85 and 153, that share one pattern: a face-up feed pile supplies the
 * tableau, and tableau piles take cards from nowhere else. The games differ in how foundations
 * build, in whether bases are dealt or Aces come home during play, and in how a win is found:
 * three notice it with the move, while Divorce relies on a timer. Tables of cases run the shared
 * checks over the games, and separate tests cover what is special to one. Feed() hides which pile
 * does the feeding.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int SirTommy = 8, LadyBetty = 9, Divorce = 85, Swedish = 153;

// Accepts and DoubleClick here hide the members of the same name in TGameTable, so calls in these
// tests reach these versions.
struct WasteFedType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Of(const TDeck* d) { return TTable::Describe(d); }
  // Offers the top card of `from` to `to` as the stuck check does.
  bool Accepts(TDeck* to, TDeck* from) {
    TCard* c = from->TopCard();
    // The handler answers by clearing the flag; left alone, it means the card is taken.
    bool action = true;
    to->OnAddWithRule(to, c, action, false);
    return action;
  }
  // The pile the game plays from: the waste, or Divorce's stock.
  TDeck* Feed() const { return R.Waste ? R.Waste : R.Stock; }
  void DoubleClick(TDeck* d) {
    // A double click arrives as a plain click followed by the double-click event, so both handlers
    // run, in this order.
    d->Click();
    d->DblClick();
  }
  // Every suit of one pack from Ace to King on F1..4, less the last `missing` cards of F4.
  void FillFoundations(int missing) {
    const char* suits = "CDHS";
    for (int i = 1; i <= 4; ++i) {
      std::string text;
      // Only the fourth suit, spades, is shortened: with missing = 1 it ends at the Queen and the
      // KS is still to be played.
      const int cards = 13 - (i == 4 ? missing : 0);
      for (int r = 0; r < cards; ++r) text += std::string(1, "A23456789TJQK"[r]) + suits[i - 1] + "* ";
      Set(R.Foundation[i], text);
    }
  }
};

// Counts different card ids over the given piles. A card found in two places counts once, so the
// result equals the pack size only when nothing is lost or doubled.
int Count(const std::vector<TDeck*>& decks) {
  std::set<int> ids;
  for (const TDeck* d : decks)
    for (const TCard* c = d->TopCard(); c; c = c->Below) ids.insert(c->CardID);
  return static_cast<int>(ids.size());
}

// ---- deals ---------------------------------------------------------------------------------

TEST_F(WasteFedType, EachGameDealsItsPiles) {
  // The columns can be checked against each other. Swedish has 1 waste, 2 foundations, 10 tableau
  // piles and 1 reserve, which makes 14 piles, and 82 waste cards, 2 bases and 20 reserve cards,
  // which makes 104. Divorce has 44 stock cards and 8 bases, 52 in all.
  const struct {
    int Game;
    int Decks;  // the gathering pile freed
    int WasteId, WasteCards, WasteLeft, WasteTop;
    int Foundations, FoundationCards;
    int TableauPiles, FirstTableauId, TableauLeft, TableauStep, TableauTop, TableauVShift;
    int Cards;
    bool Timer;
  } rows[] = {
      {SirTommy, 9, 1, 52, 10, 5, 4, 0, 4, 7, 160, 78, 110, 18, 52, false},
      {LadyBetty, 11, 1, 52, 10, 5, 4, 0, 6, 7, 160, 78, 110, 18, 52, false},
      {Swedish, 14, 1, 82, 10, 5, 2, 1, 10, 5, 5, 76, 130, 17, 104, false},
      {Divorce, 13, 2, 44, 10, 140, 8, 1, 4, 11, 185, 90, 140, 18, 52, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    // Deal 2: no Ace lies on top of Sir Tommy's or Lady Betty's waste.
    Deal(row.Game, 2);
    ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(row.Decks));
    TDeck* feed = Feed();
    EXPECT_EQ(feed->DeckID(), row.WasteId);
    EXPECT_EQ(feed->CardsCount(), row.WasteCards);
    EXPECT_EQ(std::pair(feed->Left(), feed->Top()), std::pair(row.WasteLeft, row.WasteTop));
    EXPECT_TRUE(feed->Squared());
    EXPECT_EQ(feed->Tag, 1);
    EXPECT_EQ(feed->ShowEmpty(), seRedCross);
    // Nothing may be put back on the feed pile, so cards only leave it.
    EXPECT_TRUE(feed->OnAddWithRule.Is<&G::DenyHandler>());
    for (TCard* c = feed->TopCard(); c; c = c->Below) EXPECT_TRUE(c->Face());
    EXPECT_EQ(R.Waste && R.Stock, false) << "the gathering pile is freed";
    ASSERT_EQ(R.Foundation.Count(), row.Foundations);
    for (int f = 1; f <= row.Foundations; ++f) {
      // Two ids are used up before the foundations, one by the feed pile and one by the gathering
      // pile, so they start at 3 in all four games.
      EXPECT_EQ(R.Foundation[f]->DeckID(), 2 + f);
      EXPECT_EQ(R.Foundation[f]->ShowEmpty(), seFoundation);
      EXPECT_TRUE(R.Foundation[f]->OnSelect.Is<&G::DenyHandler>());
      EXPECT_EQ(R.Foundation[f]->CardsCount(), row.FoundationCards);
    }
    ASSERT_EQ(R.Tableau.Count(), row.TableauPiles);
    for (int i = 1; i <= row.TableauPiles; ++i) {
      TDeck* t = R.Tableau[i];
      // The tableau follows the foundations directly: two of them put its first id at 5, four at 7
      // and eight at 11.
      EXPECT_EQ(t->DeckID(), row.FirstTableauId + i - 1);
      // Piles lie in an even row. The tenth Swedish pile, for example, is at 5 + 76 * 9 = 689.
      EXPECT_EQ(std::pair(t->Left(), t->Top()), std::pair(row.TableauLeft + row.TableauStep * (i - 1), row.TableauTop));
      EXPECT_EQ(t->VShift(), row.TableauVShift);
      EXPECT_EQ(t->ShowEmpty(), seGreenRing);
      EXPECT_EQ(t->CardsCount(), 0);
      EXPECT_TRUE(t->OnAddWithRule.Is<&G::FromWasteOnlyAdd>());
    }
    EXPECT_EQ(Count(R.Decks()), row.Cards);
    // Only Divorce has a rule timer; the other three do their checking as part of each move.
    EXPECT_EQ(R.Board1->RuleTimer().HasHandler(), row.Timer);
  }
}

TEST_F(WasteFedType, SirTommySendsATopAceHomeDuringTheDeal) {
  for (const int game : {SirTommy, LadyBetty}) {
    SCOPED_TRACE(game);
    bool sawAce = false, sawOther = false;
    // Whether an Ace ends up on top depends on the deal number, so deals are tried until both
    // outcomes have been seen, at most 100 of them.
    for (std::uint32_t n = 1; n <= 100 && !(sawAce && sawOther); ++n) {
      Deal(game, n);
      for (int f = 2; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
      if (R.Foundation[1]->TopCard()) {
        sawAce = true;
        EXPECT_EQ(R.Foundation[1]->TopCard()->Rank(), 1);
        EXPECT_EQ(R.Waste->CardsCount(), 51);
        // One card home is worth 5 points, which turns the starting -52 into -47.
        EXPECT_EQ(R.Board1->Score(), -47);
      } else {
        sawOther = true;
        EXPECT_NE(R.Waste->TopCard()->Rank(), 1);
        EXPECT_EQ(R.Board1->Score(), -52);
      }
    }
    EXPECT_TRUE(sawAce && sawOther);
  }
}

TEST_F(WasteFedType, SwedishAndDivorceDealTheirBases) {
  Deal(Swedish, 4711);
  // -104 for two packs and 5 for each of the two dealt bases.
  EXPECT_EQ(R.Board1->Score(), -94);
  EXPECT_EQ(R.Reserve[1]->DeckID(), 15);
  EXPECT_EQ(std::pair(R.Reserve[1]->Left(), R.Reserve[1]->Top()), std::pair(345, 5));
  EXPECT_EQ(R.Reserve[1]->CardsCount(), 20);
  // The foundations stand 80 to either side of the reserve at 345.
  EXPECT_EQ(std::pair(R.Foundation[1]->Left(), R.Foundation[2]->Left()), std::pair(265, 425));

  Deal(Divorce, 4711);
  // -52 for one pack and 5 for each of the eight bases.
  EXPECT_EQ(R.Board1->Score(), -12);
  EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);
  std::string bases;
  for (int f = 1; f <= 8; ++f) {
    bases += Of(R.Foundation[f]) + " ";
    EXPECT_EQ(R.Foundation[f]->CardVal, f <= 4 ? 13 : 12);
    // Both formulas describe one row with a step of 75: the Kings end at 230 and the Queens go on
    // from 305 to 530.
    EXPECT_EQ(R.Foundation[f]->Left(), f <= 4 ? 5 + 75 * (f - 1) : 305 + 75 * (f - 5));
  }
  EXPECT_EQ(bases, "KS* KH* KD* KC* QS* QH* QD* QC* ");
}

// ---- what the piles take -------------------------------------------------------------------

TEST_F(WasteFedType, TableauPilesTakeOnlyFromTheWaste) {
  for (const int game : {SirTommy, LadyBetty, Divorce, Swedish}) {
    SCOPED_TRACE(game);
    Deal(game, 2);
    EmptyAll();
    Set(Feed(), "9H* 4C*");
    Set(R.Tableau[2], "3D*");
    EXPECT_TRUE(Accepts(R.Tableau[1], Feed())) << "onto an empty pile";
    EXPECT_TRUE(Accepts(R.Tableau[2], Feed())) << "onto any card";
    // The first pile is empty and takes the feed card above, so the refusal depends on where the
    // card comes from.
    EXPECT_FALSE(Accepts(R.Tableau[1], R.Tableau[2])) << "never from another tableau pile";
    Move(Feed(), R.Tableau[2]);
    EXPECT_EQ(Of(R.Tableau[2]), "3D* 4C*");
    // Of these four games only Swedish is given a reserve here, so the check is limited to it.
    if (game == Swedish) {
      Set(R.Reserve[1], "5S*");
      EXPECT_FALSE(Accepts(R.Tableau[1], R.Reserve[1])) << "the reserve goes only home";
    }
  }
}

TEST_F(WasteFedType, FoundationRulesOfEachGame) {
  const struct {
    int Game;
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {SirTommy, "AC*", "2H*", true},   {SirTommy, "AC*", "2C*", true},    {SirTommy, "AC*", "3C*", false},
      {SirTommy, "KC*", "AH*", false},  {SirTommy, "", "AH*", false},      // Aces come home by themselves
      {LadyBetty, "AC*", "2C*", true},  {LadyBetty, "AC*", "2H*", false},  {LadyBetty, "", "AC*", false},
      {Swedish, "KC*", "AH*", true},    {Swedish, "7C*", "8D*", true},     {Swedish, "7C*", "6C*", false},
      {Divorce, "KH*", "JH*", true},    {Divorce, "KH*", "JS*", false},    {Divorce, "KH*", "QH*", false},
      {Divorce, "3H*", "AH*", true},    {Divorce, "AH*", "QH*", false},    {Divorce, "4D*", "2D*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Top);
    Deal(c.Game, 2);
    EmptyAll();
    Set(R.Foundation[2], c.Top);
    Set(R.Tableau[1], c.Card);
    // Sir Tommy goes up in any suit and Lady Betty up in suit, both stopping at the King. Swedish
    // goes up in any suit and passes from King to Ace. Divorce goes down by two in suit, so KH
    // takes JH but not QH, and an Ace ends the run: QH is not taken on AH.
    EXPECT_EQ(Accepts(R.Foundation[2], R.Tableau[1]), c.Accepts);
  }
  // Lady Betty's foundations hold thirteen cards.
  Deal(LadyBetty, 2);
  EmptyAll();
  Set(R.Foundation[1], "AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*");
  Set(R.Tableau[1], "AC*");
  EXPECT_FALSE(Accepts(R.Foundation[1], R.Tableau[1]));
}

TEST_F(WasteFedType, DoubleClicksOfEachGame) {
  const struct {
    int Game;
    const char* Foundation2;
    const char* Card;
    const char* After;  // Foundation[2] afterwards
  } cases[] = {
      {SirTommy, "AC* 2D*", "3S*", "AC* 2D* 3S*"},
      {SirTommy, "AC*", "AH*", "AC*"},
      {SirTommy, "AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*", "AH*",
       "AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*"},  // nothing onto a full one
      {LadyBetty, "AC* 2C*", "3C*", "AC* 2C* 3C*"},
      {LadyBetty, "AC* 2C*", "3D*", "AC* 2C*"},
      {Swedish, "KC*", "AH*", "KC* AH*"},
      {Divorce, "KH*", "JH*", "KH* JH*"},
      {Divorce, "KH*", "TH*", "KH*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Foundation2);
    Deal(c.Game, 2);
    EmptyAll();
    // Other foundations take nothing of these.
    const char* const others[] = {"5S*", "", "6S*", "7S*", "8S*", "9S*", "TS*", "JS*"};
    // The second entry of the list is a blank that is never used, because F2 gets the case's own
    // cards. The rest are spades that do not accept the tested card, so it can only go to F2 or
    // stay.
    for (int f = 1; f <= R.Foundation.Count(); ++f) Set(R.Foundation[f], f == 2 ? c.Foundation2 : others[f - 1]);
    for (TDeck* from : {Feed(), R.Tableau[1]}) {
      // The pass from the feed pile may already have added the card, so the foundation is laid out
      // afresh before the tableau is tried.
      Set(R.Foundation[2], c.Foundation2);
      Set(from, c.Card);
      DoubleClick(from);
      EXPECT_EQ(Of(R.Foundation[2]), c.After) << "from pile " << from->DeckID();
    }
  }
  // Swedish Patience: from the reserve too.
  Deal(Swedish, 2);
  EmptyAll();
  Set(R.Foundation[1], "9S*");
  Set(R.Reserve[1], "TH*");
  DoubleClick(R.Reserve[1]);
  EXPECT_EQ(Of(R.Foundation[1]), "9S* TH*");
}

// ---- Aces, wins and stuck ----------------------------------------------------------------

TEST_F(WasteFedType, AcesUncoveredOnTheWasteGoHomeWithTheMove) {
  for (const int game : {SirTommy, LadyBetty}) {
    SCOPED_TRACE(game);
    Deal(game, 2);
    EmptyAll();
    Set(R.Foundation[1], "AD*");
    // Taking the 9C away uncovers the AH and then the AS. With F1 occupied they go to F2 and F3 in
    // that order, and the 5C stops the chain.
    Set(R.Waste, "5C* AS* AH* 9C*");
    Move(R.Waste, R.Tableau[3]);
    EXPECT_EQ(Of(R.Tableau[3]), "9C*");
    EXPECT_EQ(Of(R.Foundation[2]), "AH*");
    EXPECT_EQ(Of(R.Foundation[3]), "AS*") << "one Ace after the other";
    EXPECT_EQ(Of(R.Waste), "5C*");
    // An Ace uncovered on a tableau pile goes home too.
    Set(R.Tableau[1], "AC* 2D*");
    // The 2D matches the AD in suit as well as rank, so the same position serves both games. Its
    // departure uncovers the AC, which takes the last empty foundation.
    DoubleClick(R.Tableau[1]);
    EXPECT_EQ(Of(R.Foundation[1]), "AD* 2D*");
    EXPECT_EQ(Of(R.Foundation[4]), "AC*");
    // Undo takes the move and its Aces back.
    R.Board1->UndoTo(-1);
    EXPECT_EQ(Of(R.Waste), "5C* AS* AH* 9C*");
    EXPECT_EQ(Of(R.Foundation[2]), "");
  }
}

TEST_F(WasteFedType, TheMoveThatCompletesTheFoundationsWins) {
  for (const int game : {SirTommy, LadyBetty}) {
    SCOPED_TRACE(game);
    Deal(game, 2);
    EmptyAll();
    FillFoundations(1);
    Set(R.Tableau[1], "KS*");
    DoubleClick(R.Tableau[1]);
    EXPECT_TRUE(R.Won);
  }
  Deal(Swedish, 2);
  EmptyAll();
  std::string a, b;
  for (int k = 0; k < 4; ++k)
    for (const char* r = "A23456789TJQK"; *r; ++r) (k < 2 ? a : b) += std::string(1, *r) + "CDHS"[k] + "* ";
  // 52 on one foundation, 51 on the other: the last card wins.
  Set(R.Foundation[1], a + b.substr(0, b.size() - 4));
  // A card takes four characters, as in "KS* ", so cutting four removes just the last King.
  Set(R.Foundation[2], a + b.substr(0, b.size() - 4));
  // Both foundations start with 51. The first King makes 103 cards in all and the second 104,
  // which is when the game is won.
  EXPECT_EQ(R.Foundation[1]->CardsCount() + R.Foundation[2]->CardsCount(), 102);
  Set(R.Tableau[1], "KS*");
  Set(R.Tableau[2], "KS*");
  EXPECT_FALSE(R.Won);
  DoubleClick(R.Tableau[1]);
  EXPECT_FALSE(R.Won);
  DoubleClick(R.Tableau[2]);
  EXPECT_TRUE(R.Won);
}

TEST_F(WasteFedType, StuckIsNoticedAfterTheMove) {
  // The last waste card goes on a tableau pile; nothing fits the foundations then.
  Deal(SirTommy, 2);
  EmptyAll();
  Set(R.Foundation[1], "AC*");
  Set(R.Waste, "5D*");
  Move(R.Waste, R.Tableau[1]);
  // The waste is empty, the 5D may not move to another tableau pile, and F1 needs a Two.
  EXPECT_TRUE(R.YouAreStuck());
  // With a card that fits, it is not.
  Deal(SirTommy, 2);
  EmptyAll();
  Set(R.Foundation[1], "AC*");
  Set(R.Waste, "2D* 5D*");
  Move(R.Waste, R.Tableau[1]);
  // The move uncovers the 2D, which goes on the AC since Sir Tommy ignores suits.
  EXPECT_FALSE(R.YouAreStuck());
}

TEST_F(WasteFedType, DivorceIsWonWhenStockAndTableauAreUsedUp) {
  Deal(Divorce, 2);
  EmptyAll();
  // Seven foundations hold just their base and F1 lacks its last two cards, so the win below
  // cannot come from full foundations.
  const char* const bases[] = {"KS* JS* 9S* 7S* 5S*", "KH*", "KD*", "KC*", "QS*", "QH*", "QD*", "QC*"};
  for (int f = 1; f <= 8; ++f) Set(R.Foundation[f], bases[f - 1]);
  Set(R.Stock, "3S*");
  Tick();
  EXPECT_FALSE(R.Won);
  // The timer has to keep running after a tick without a win, or a later tick could not find one.
  EXPECT_TRUE(R.Board1->RuleTimer().Enabled());
  Set(R.Tableau[2], "AS*");
  DoubleClick(R.Stock);
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  // The AS would fit on the 3S just played, but the tick must not count the game as won while it
  // lies there.
  Tick();
  EXPECT_FALSE(R.Won) << "a card still lies on the tableau";
  DoubleClick(R.Tableau[2]);
  Tick();
  EXPECT_TRUE(R.Won);
  EXPECT_EQ(Of(R.Foundation[1]), "KS* JS* 9S* 7S* 5S* 3S* AS*");
}

}  // namespace
