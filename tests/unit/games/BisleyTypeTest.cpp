/*
 * Runs a family of twelve related games through shared tables and then through tests of the rules
 * that only some of them have. The first part looks at real deals: positions, card counts, faces,
 * and where Aces and Kings start. The later parts deal to select a game's rules, empty the table,
 * and set cards from text before they move, double-click or tick. Home piles are the foundations
 * and, in Bisley and Caprice, also the reserves, which build down from the Kings. Tests that watch
 * a single move or a stock click remove the timer's handler first, so that no automatic play
 * changes the result.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

// Castles and MarthaPlus are not in the table of deals below; the first is dealt only for what its
// columns accept, the second only for which cards face up.
constexpr int Bisley = 10, Martha = 37, MarthaPlus = 55, RoyalFamily = 84, Caprice = 88, BakersDozen = 97,
              Blockade = 115, Star = 120, GoodMeasure = 135, Spanish = 136, Castles = 137, Scotch = 139;

struct BisleyType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  std::string Describe(const TDeck* d) const { return TTable::Describe(d); }
  // The sum complements the set of IDs in the deal test: the set alone would not notice an extra
  // copy of a card, and the sum alone would not notice one card doubled and another lost.
  int CardsOnTable() const {
    int n = 0;
    for (const TDeck* d : R.Decks()) n += d->CardsCount();
    return n;
  }
};

// ---- deals ---------------------------------------------------------------------------------

TEST_F(BisleyType, EachGameDealsItsRow) {
  using P = std::pair<int, int>;
  const struct {
    int Game;
    std::size_t Decks;
    int Foundations, Reserves, Columns;
    P F1, FLast, T1, TLast;
    std::vector<int> ColumnCards;  // empty: each column's count is checked elsewhere
    // The listed scores equal minus one for each card of the pack plus five for each card already
    // home. Martha starts with four Aces home, -52 + 20 = -32; Caprice with four Aces and four
    // Kings, -104 + 40 = -64.
    int Score;                     // 0: depends on the deal
    int StockCards;                // -1: no stock
    // Takes the rules object and returns the handler bound to it, so the comparison covers both
    // the method and the object. A null entry skips the check.
    TNotifyEvent (*Timer)(G*);
  } rows[] = {
      {Bisley, 20, 4, 4, 12, {500, 5}, {500, 335}, {5, 5}, {400, 275}, {}, 0, -1, nullptr},
      {Martha, 16, 4, 0, 12, {500, 5}, {500, 335}, {5, 5}, {400, 275}, std::vector<int>(12, 4), -32, -1,
       &TNotifyEvent::Of<&G::Uni_Timer>},
      {Star, 16, 4, 0, 12, {500, 5}, {500, 335}, {5, 5}, {400, 275}, std::vector<int>(12, 4), -32, -1,
       &TNotifyEvent::Of<&G::Uni_Timer>},
      {RoyalFamily, 17, 4, 0, 12, {600, 5}, {600, 335}, {105, 5}, {500, 275}, std::vector<int>(12, 4), -32, 0,
       &TNotifyEvent::Of<&G::Uni_Timer>},
      {BakersDozen, 17, 4, 0, 13, {570, 5}, {570, 323}, {5, 5}, {480, 275}, std::vector<int>(13, 4), -52, -1,
       &TNotifyEvent::Of<&G::Uni_Timer>},
      {GoodMeasure, 14, 4, 0, 10, {5, 5}, {308, 5}, {5, 120}, {689, 120}, std::vector<int>(10, 5), -42, -1,
       &TNotifyEvent::Of<&G::Uni_Timer>},
      {Spanish, 17, 4, 0, 13, {570, 5}, {570, 323}, {5, 5}, {480, 275}, std::vector<int>(13, 4), -52, -1,
       &TNotifyEvent::Of<&G::Uni_Timer>},
      {Scotch, 22, 4, 0, 18, {700, 5}, {700, 323}, {5, 5}, {621, 275},
       {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1}, -52, -1, &TNotifyEvent::Of<&G::Uni_Timer>},
      {Caprice, 21, 4, 4, 12, {595, 5}, {595, 335}, {105, 5}, {500, 275}, std::vector<int>(12, 1), -64, 84,
       &TNotifyEvent::Of<&G::Colorado_Timer>},
      {Blockade, 21, 8, 0, 12, {595, 5}, {673, 335}, {105, 5}, {500, 275}, std::vector<int>(12, 1), -104, 92,
       &TNotifyEvent::Of<&G::Uni_Timer>},
  };
  for (const auto& row : rows) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      // No pile is left over from dealing: Bisley has 4 + 4 + 12 = 20, and Royal Family has 4 + 12
      // and a stock, which makes 17.
      EXPECT_EQ(R.Decks().size(), row.Decks);
      ASSERT_EQ(R.Foundation.Count(), row.Foundations);
      ASSERT_EQ(R.Reserve.Count(), row.Reserves);
      ASSERT_EQ(R.Tableau.Count(), row.Columns);
      EXPECT_EQ(P(R.Foundation[1]->Left(), R.Foundation[1]->Top()), row.F1);
      // The first and last piles of a group pin down the corners of its grid; the piles between
      // them are not checked for position.
      TDeck* fLast = R.Foundation[row.Foundations];
      EXPECT_EQ(P(fLast->Left(), fLast->Top()), row.FLast);
      EXPECT_EQ(P(R.Tableau[1]->Left(), R.Tableau[1]->Top()), row.T1);
      TDeck* tLast = R.Tableau[row.Columns];
      EXPECT_EQ(P(tLast->Left(), tLast->Top()), row.TLast);
      EXPECT_EQ(R.Waste, nullptr) << "the gathering pile is freed";
      EXPECT_EQ(R.SmallPiles[1], nullptr);
      // No stock and an empty stock are different cases. Royal Family has one with 0 cards,
      // because a click on it starts the redeal.
      if (row.StockCards < 0) {
        EXPECT_EQ(R.Stock, nullptr);
      } else {
        ASSERT_NE(R.Stock, nullptr);
        EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
        for (TCard* c = R.Stock->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());
      }
      // The test for an empty list belongs in the loop condition: Bisley lists no counts, and
      // indexing its vector would read past the end.
      for (int i = 1; i <= row.Columns && !row.ColumnCards.empty(); ++i)
        EXPECT_EQ(R.Tableau[i]->CardsCount(), row.ColumnCards[static_cast<std::size_t>(i - 1)]) << "T" << i;
      for (int f = 1; f <= row.Foundations; ++f) EXPECT_EQ(R.Foundation[f]->ShowEmpty(), seFoundation);
      for (int i = 1; i <= row.Columns; ++i) {
        EXPECT_EQ(R.Tableau[i]->Tag, Games::pkColumn);
        EXPECT_TRUE(R.Tableau[i]->CanShowCard);
        EXPECT_EQ(R.Tableau[i]->DeckTag, row.Game == Bisley ? 0 : row.Columns);
      }
      std::set<int> ids;
      for (const TDeck* d : R.Decks())
        for (const TCard* c = d->TopCard(); c; c = c->Below) ids.insert(c->CardID);
      const bool twoPacks = row.Game == Caprice || row.Game == Blockade;
      EXPECT_EQ(ids.size(), twoPacks ? 104u : 52u) << "every card once";
      EXPECT_EQ(CardsOnTable(), twoPacks ? 104 : 52);
      if (row.Score) {
        EXPECT_EQ(R.Board1->Score(), row.Score);
      }
      if (row.Timer) {
        EXPECT_TRUE(R.Board1->RuleTimer().OnTimer == row.Timer(&R));
      }
    }
  }
}

TEST_F(BisleyType, BisleyStartsWithTheAcesAndTheKingsFoundOnTop) {
  // Several deals are needed because the number of Kings found on top varies from one to the next.
  for (const std::uint32_t number : {1u, 2u, 3u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Bisley, number);
    EXPECT_EQ(Describe(R.Foundation[1]), "AC*");
    EXPECT_EQ(Describe(R.Foundation[2]), "AD*");
    EXPECT_EQ(Describe(R.Foundation[3]), "AH*");
    EXPECT_EQ(Describe(R.Foundation[4]), "AS*");
    int kings = 0;
    // A King pile may be empty after the deal. When it holds a card, its index must match the suit
    // of the foundation with the same index, since both groups run Clubs, Diamonds, Hearts,
    // Spades.
    for (int r = 1; r <= 4; ++r) {
      ASSERT_LE(R.Reserve[r]->CardsCount(), 1);
      if (const TCard* k = R.Reserve[r]->TopCard()) {
        ++kings;
        EXPECT_EQ(k->Rank(), 13);
        EXPECT_EQ(k->Suit(), R.Foundation[r]->TopCard()->Suit()) << "beside its suit's Ace";
      }
    }
    int columnCards = 0;
    for (int c = 1; c <= 12; ++c) columnCards += R.Tableau[c]->CardsCount();
    // The four Aces leave 48 cards, and each King sent home takes one more from the columns. With
    // two Kings home there are 46 column cards and the score is -32 + 10 = -22.
    EXPECT_EQ(columnCards, 48 - kings);
    EXPECT_EQ(R.Board1->Score(), -32 + 5 * kings);
    // A King that came to the top of its column when the one above it left goes home on
    // the first tick, with automatic play off too.
    R.AutoplayOff = 1;
    Tick();
    // Empty columns are skipped, since they have no top card to test.
    for (int c = 1; c <= 12; ++c)
      if (const TCard* top = R.Tableau[c]->TopCard()) {
        EXPECT_NE(top->Rank(), 13) << "T" << c;
      }
  }
}

TEST_F(BisleyType, MarthaAndItsRelativesTurnTheirCardsAsTheRowSays) {
  const struct {
    int Game;
    const char* Faces;  // bottom first: d down, u up
  } rows[] = {{Martha, "dudu"}, {MarthaPlus, "dddu"}, {Star, "uuuu"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 4711);
    for (int c = 1; c <= 12; ++c) {
      std::string faces;
      // The walk goes from the top card down, so each letter is put in front of the earlier ones
      // to give the same bottom-first order as the table.
      for (const TCard* x = R.Tableau[c]->TopCard(); x; x = x->Below) faces.insert(faces.begin(), x->Face() ? 'u' : 'd');
      EXPECT_EQ(faces, row.Faces) << "T" << c;
    }
  }
  // Moving the top card away turns the one below it up.
  Deal(Martha, 1);
  EmptyAll();
  // 5H is set face down, without a star, and must read "5H*" once 8C has left it.
  Set(R.Tableau[1], "5H 8C*");
  Set(R.Tableau[2], "9D*");
  Move(R.Tableau[1], R.Tableau[2]);
  EXPECT_EQ(Describe(R.Tableau[2]), "9D* 8C*");
  EXPECT_EQ(Describe(R.Tableau[1]), "5H*");
}

TEST_F(BisleyType, BakersDozenAndGoodMeasurePutTheirKingsAtTheBottom) {
  for (const int game : {BakersDozen, GoodMeasure}) {
    // Twenty deals give the Kings many starting places, including columns with more than one King.
    for (std::uint32_t number = 1; number <= 20; ++number) {
      SCOPED_TRACE(testing::Message() << game << " #" << number);
      Deal(game, number);
      for (int c = 1; c <= R.Tableau.Count(); ++c) {
        std::vector<int> ranks;  // top first
        for (const TCard* x = R.Tableau[c]->TopCard(); x; x = x->Below) ranks.push_back(x->Rank());
        bool other = false;  // a card of another rank lies below
        // Read from the bottom up, a column may begin with Kings, but none may follow once another
        // rank has been seen. K K 5 9 passes, while 5 K fails.
        for (auto it = ranks.rbegin(); it != ranks.rend(); ++it) {
          if (*it != 13) {
            other = true;
          } else {
            EXPECT_FALSE(other) << "a King above another card in T" << c;
          }
        }
      }
    }
  }
  // The other games of the layout leave their Kings where they fall.
  bool kingAbove = false;
  // One King above another rank is proof enough, so the search stops at the first deal that has
  // one. It shows that the check above could fail on an ordinary deal.
  for (std::uint32_t number = 1; number <= 20 && !kingAbove; ++number) {
    Deal(Spanish, number);
    for (int c = 1; c <= 13; ++c)
      for (const TCard* x = R.Tableau[c]->TopCard(); x && x->Below; x = x->Below)
        kingAbove = kingAbove || (x->Rank() == 13 && x->Below->Rank() != 13);
  }
  EXPECT_TRUE(kingAbove);
}

TEST_F(BisleyType, GoodMeasureSendsOnlyTheFirstTwoAcesHome) {
  // With two Aces home at five points each, the score is -52 + 10 = -42 for every deal number.
  for (std::uint32_t number = 1; number <= 20; ++number) {
    SCOPED_TRACE(number);
    Deal(GoodMeasure, number);
    EXPECT_EQ(R.Foundation[1]->CardsCount(), 1);
    EXPECT_EQ(R.Foundation[2]->CardsCount(), 1);
    EXPECT_EQ(R.Foundation[1]->TopCard()->Rank(), 1);
    EXPECT_EQ(R.Foundation[2]->TopCard()->Rank(), 1);
    EXPECT_EQ(R.Foundation[3]->CardsCount() + R.Foundation[4]->CardsCount(), 0);
    EXPECT_EQ(R.Board1->Score(), -42);
  }
}

TEST_F(BisleyType, CapriceTakesTheSecondPacksAcesAndKingsFirst) {
  Deal(Caprice, 1);
  const char* aces[] = {"AS*", "AH*", "AD*", "AC*"};
  const char* kings[] = {"KS*", "KH*", "KD*", "KC*"};
  // An ID above 52 marks a card of the second pack, which the text cannot show because both packs
  // give the same "AS*". The suits run Spades, Hearts, Diamonds, Clubs here, the reverse of
  // Bisley's order.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(Describe(R.Foundation[i]), aces[i - 1]);
    EXPECT_GT(R.Foundation[i]->TopCard()->CardID, 52);
    EXPECT_EQ(Describe(R.Reserve[i]), kings[i - 1]);
    EXPECT_GT(R.Reserve[i]->TopCard()->CardID, 52);
  }
}

// ---- what each pile accepts -----------------------------------------------------------------

TEST_F(BisleyType, WhatThePilesOfEachGameAccept) {
  enum TGroup { Column, Found, Kings };
  // Cases with an empty target show more than the rule for spaces: an Ace or King is refused by an
  // empty home pile in Bisley, Scotch and Caprice, so the player cannot start one by hand.
  // Caprice's King piles stop at the Ace, taking AS on 2S but not KS on AS.
  const struct {
    int Game;
    TGroup Group;
    const char* Target;
    const char* Card;
    bool Accepts;
  } cases[] = {
      // Bisley: up or down in suit, nothing on a King, nothing on a space.
      {Bisley, Column, "7H*", "8H*", true},   {Bisley, Column, "7H*", "6H*", true},
      {Bisley, Column, "7H*", "8D*", false},  {Bisley, Column, "7H*", "9H*", false},
      {Bisley, Column, "KH*", "QH*", false},  {Bisley, Column, "", "5H*", false},
      {Bisley, Kings, "KH*", "QH*", true},    {Bisley, Kings, "KH*", "QD*", false},
      {Bisley, Kings, "", "KH*", false},      {Bisley, Found, "AH*", "2H*", true},
      // Martha: alternate colours down, nothing on an Ace, any card on a space.
      {Martha, Column, "9S*", "8H*", true},   {Martha, Column, "9S*", "8C*", false},
      {Martha, Column, "AS*", "KH*", false},  {Martha, Column, "", "5C*", true},
      // Star: down in suit, any card on a space.
      {Star, Column, "9S*", "8S*", true},     {Star, Column, "9S*", "8H*", false},
      {Star, Column, "", "5C*", true},
      // Royal Family: up or down in alternate colours, any card on a space; foundations down.
      {RoyalFamily, Column, "9S*", "8H*", true},  {RoyalFamily, Column, "9S*", "TD*", true},
      {RoyalFamily, Column, "9S*", "8C*", false}, {RoyalFamily, Column, "", "2C*", true},
      {RoyalFamily, Found, "KC*", "QC*", true},   {RoyalFamily, Found, "KC*", "QD*", false},
      // Baker's Dozen, Good Measure, Scotch Patience: down in any suit, nothing on a space.
      {BakersDozen, Column, "9S*", "8S*", true},  {BakersDozen, Column, "9S*", "8H*", true},
      {BakersDozen, Column, "9S*", "TH*", false}, {BakersDozen, Column, "", "8H*", false},
      {GoodMeasure, Column, "9S*", "8D*", true},  {Scotch, Column, "", "8H*", false},
      // Scotch Patience's foundations: up in alternate colours, at most 13 cards.
      {Scotch, Found, "AS*", "2H*", true},        {Scotch, Found, "AS*", "2C*", false},
      {Scotch, Found, "", "AS*", false},
      // Spanish Patience and Castles in Spain: any suit / alternate colours, any card on a space.
      {Spanish, Column, "9S*", "8S*", true},      {Spanish, Column, "", "8S*", true},
      {Castles, Column, "9S*", "8H*", true},      {Castles, Column, "9S*", "8S*", false},
      // Caprice: up or down in suit, any card on a space; King piles down, nothing on an Ace.
      {Caprice, Column, "9S*", "TS*", true},      {Caprice, Column, "9S*", "8S*", true},
      {Caprice, Column, "9S*", "8H*", false},     {Caprice, Column, "", "4D*", true},
      {Caprice, Kings, "AS*", "KS*", false},      {Caprice, Kings, "3S*", "2S*", true},
      {Caprice, Kings, "2S*", "AS*", true},
      {Caprice, Kings, "", "KS*", false},
      // Blockade: down in suit, any card on a space.
      {Blockade, Column, "9S*", "8S*", true},     {Blockade, Column, "9S*", "TS*", false},
      {Blockade, Column, "", "QD*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Target);
    // The deal selects the rules of the game, and its cards are then cleared so that only the two
    // set below are left.
    Deal(c.Game, 1);
    EmptyAll();
    // The target is the first pile of its group and the card lies on column 2, so the two are
    // different piles in every group.
    TDeck* target = c.Group == Column ? R.Tableau[1] : c.Group == Found ? R.Foundation[1] : R.Reserve[1];
    Set(target, c.Target);
    Set(R.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(target, R.Tableau[2]), c.Accepts);
  }
}

// ---- double clicks ---------------------------------------------------------------------------

TEST_F(BisleyType, BisleyDoubleClickTriesTheAcePilesThenTheKingPiles) {
  // The last two cases must move nothing. 5H is neither 3H for the Ace pile nor JH for the King
  // pile, and JD has the right rank for the King pile but the wrong suit.
  const struct {
    const char* Ace;   // F3 (Hearts)
    const char* King;  // R3
    const char* Card;
    const char* AceAfter;
    const char* KingAfter;
  } cases[] = {
      {"AH* 2H*", "KH*", "3H*", "AH* 2H* 3H*", "KH*"},
      {"AH* 2H*", "KH*", "QH*", "AH* 2H*", "KH* QH*"},
      {"AH* 2H*", "KH* QH*", "5H*", "AH* 2H*", "KH* QH*"},
      {"AH* 2H*", "KH* QH*", "JD*", "AH* 2H*", "KH* QH*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Card);
    Deal(Bisley, 1);
    EmptyAll();
    Set(R.Foundation[1], "AC*");
    Set(R.Foundation[2], "AD*");
    Set(R.Foundation[3], c.Ace);
    Set(R.Foundation[4], "AS*");
    Set(R.Reserve[3], c.King);
    Set(R.Tableau[1], c.Card);
    DoubleClick(R.Tableau[1]);
    EXPECT_EQ(Describe(R.Foundation[3]), c.AceAfter);
    EXPECT_EQ(Describe(R.Reserve[3]), c.KingAfter);
  }
}

TEST_F(BisleyType, DoubleClicksSendDownOrInAlternateColours) {
  // Royal Family's foundations build down in suit.
  Deal(RoyalFamily, 1);
  EmptyAll();
  // Indexing the string picks the suit, and the braces join three characters into a card: f = 3
  // gives "KH*".
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], std::string{'K', "CDHS"[f - 1], '*'});
  Set(R.Tableau[1], "QH*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Foundation[3]), "KH* QH*");
  // JD finds KD on its own foundation and QH on the Hearts one, so neither rank and suit together
  // fit.
  Set(R.Tableau[1], "JD*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "JD*") << "no Queen of Diamonds yet";
  // Scotch Patience sends a card one up in the other colour.
  Deal(Scotch, 1);
  EmptyAll();
  // A black and a red Ace are both offered. 2D may go only onto the black one, as Scotch Patience
  // alternates colours even on its foundations.
  Set(R.Foundation[1], "AS*");
  Set(R.Foundation[2], "AH*");
  Set(R.Tableau[1], "2D*");
  DoubleClick(R.Tableau[1]);
  EXPECT_EQ(Describe(R.Foundation[1]), "AS* 2D*");
}

// ---- automatic moves and the win ---------------------------------------------------------

TEST_F(BisleyType, BisleyKingPileGoesOntoItsAcePileWhereTheyMeet) {
  Deal(Bisley, 1);
  EmptyAll();
  Set(R.Foundation[1], SuitRun('C'));
  Set(R.Foundation[2], SuitRun('D'));
  // The Ace pile stops at 6 and the King pile shows 7 on top, so the seven cards can follow one by
  // one and make 13. The other three suits are complete, so this one decides the win.
  Set(R.Foundation[3], "AH* 2H* 3H* 4H* 5H* 6H*");
  Set(R.Foundation[4], SuitRun('S'));
  Set(R.Reserve[3], "KH* QH* JH* TH* 9H* 8H* 7H*");
  // Joining the two piles must work with automatic play off, like the Kings going home.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(R.Foundation[3]->CardsCount(), 13) << "the whole King pile in one tick";
  EXPECT_EQ(R.Reserve[3]->CardsCount(), 0);
  EXPECT_TRUE(R.Won);
}

TEST_F(BisleyType, BisleyAutoplayGivesOneCardPerColumnInATick) {
  Deal(Bisley, 1);
  EmptyAll();
  const char* aces[] = {"AC*", "AD*", "AH*", "AS*"};
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], aces[f - 1]);
  Set(R.Reserve[1], "KC*");
  // Both Clubs could go home in turn, which makes this column the test of the limit: 2C leaves on
  // one tick and 3C must wait for the next.
  Set(R.Tableau[1], "3C* 2C*");
  Set(R.Tableau[2], "QC*");
  Set(R.Tableau[3], "KD*");
  // 5H fits nothing, as the Hearts foundation holds only its Ace and the Hearts King pile is
  // empty.
  Set(R.Tableau[4], "9S* 5H*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Reserve[2]), "KD*") << "Kings go home with autoplay off";
  EXPECT_EQ(Describe(R.Foundation[1]), "AC*");
  // On this tick 2C and QC leave different columns, so the limit counts for each column and not
  // for the whole table.
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AC* 2C*");
  EXPECT_EQ(Describe(R.Reserve[1]), "KC* QC*");
  EXPECT_EQ(Describe(R.Tableau[1]), "3C*") << "one card per column and tick";
  EXPECT_EQ(Describe(R.Tableau[4]), "9S* 5H*");
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AC* 2C* 3C*");
}

TEST_F(BisleyType, UniTimerGamesPlayHomeAndWin) {
  const struct {
    int Game;
    const char* Last;   // the last card, on T1
    // Only the case of the first letter is read: a small letter means that the foundations run
    // down from the King, so the card still missing is the Ace instead of the King.
    const char* Short;  // the foundation it completes, without it
    int Foundation;
  } cases[] = {
      {Martha, "KS*", "S", 4}, {Star, "KS*", "S", 4}, {BakersDozen, "KS*", "S", 4}, {RoyalFamily, "AS*", "s", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    EmptyAll();
    const bool down = c.Short[0] == 's';
    // Three foundations are full and the fourth is one card short, so the card on column 1 is the
    // last of the pack. A single tick must both play it and notice the win.
    for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], SuitRun("CDHS"[f - 1], down, f == c.Foundation ? 1 : 0));
    Set(R.Tableau[1], c.Last);
    Tick();
    EXPECT_EQ(R.Foundation[c.Foundation]->CardsCount(), 13);
    EXPECT_TRUE(R.Won);
  }
}

TEST_F(BisleyType, ColoradoTimerWinsOnlyWithTheKingPilesFullToo) {
  Deal(Caprice, 1);
  EmptyAll();
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], SuitRun("SHDC"[f - 1]));
  // With the foundations full, the Hearts King pile stops at 2H and AH is the only card not yet
  // home: 52 + 51 + 1 = 104.
  for (int r = 1; r <= 4; ++r) Set(R.Reserve[r], SuitRun("SHDC"[r - 1], true, r == 2 ? 1 : 0));
  R.AutoplayOff = 1;
  Set(R.Tableau[5], "AH*");
  Tick();
  // All four foundations are complete at this point, which would be a win under a rule that looked
  // only at them.
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(R.Reserve[2]->CardsCount(), 13) << "the Ace goes down onto the Hearts King pile";
  EXPECT_TRUE(R.Won);
}

// ---- spaces refilled ----------------------------------------------------------------------

TEST_F(BisleyType, ASpaceIsRefilledAtOnceFromTheStockAndUndoneWithTheMove) {
  // The target is given as a function of the rules object because the table is built before any
  // deal; the pile is looked up after Deal has set up the game.
  const struct {
    int Game;
    const char* Column;
    TDeck* (*Target)(G&);
    const char* TargetCards;
  } cases[] = {
      {Caprice, "9H*", [](G& g) { return g.Tableau[2]; }, "TH*"},
      {Caprice, "2H*", [](G& g) { return g.Foundation[2]; }, "AH*"},
      {Blockade, "9H*", [](G& g) { return g.Tableau[2]; }, "TH*"},
      {Blockade, "AH*", [](G& g) { return g.Tableau[2]; }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << " " << c.Column);
    Deal(c.Game, 1);
    R.Board1->RuleTimer().OnTimer = {};  // the move alone
    EmptyAll();
    Set(R.Stock, "5C 6D");
    TDeck* target = c.Target(R);
    Set(R.Tableau[1], c.Column);
    Set(target, c.TargetCards);
    // Cards are remembered by pointer, since two packs hold two cards with the same text. Both
    // must be read before the move, while they are still on top.
    TCard* moved = R.Tableau[1]->TopCard();
    TCard* next = R.Stock->TopCard();
    Move(R.Tableau[1], target);
    ASSERT_EQ(target->TopCard(), moved);
    EXPECT_EQ(R.Tableau[1]->TopCard(), next) << "the stock's top card fills the space";
    EXPECT_TRUE(next->Face());
    // One of two cards is left, although columns 3 to 12 are empty as well. Only the space made by
    // the move is filled, not every empty column.
    EXPECT_EQ(R.Stock->CardsCount(), 1);
    R.Board1->Undo();
    EXPECT_EQ(Describe(R.Tableau[1]), c.Column) << "one undo takes back the move and the refill";
    EXPECT_EQ(R.Stock->TopCard(), next);
    // The undo must also turn the refill card face down again, as it lay in the stock.
    EXPECT_FALSE(next->Face());
  }
}

TEST_F(BisleyType, TheStockDealsARowOntoTheTwelveColumns) {
  for (const int game : {Caprice, Blockade}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    // Without the handler no card goes home after the click, so each column must hold exactly its
    // first card and the new one.
    R.Board1->RuleTimer().OnTimer = {};
    const int stock = R.Stock->CardsCount();
    R.Stock->Click();
    EXPECT_EQ(R.Stock->CardsCount(), stock - 12);
    for (int i = 1; i <= 12; ++i) {
      EXPECT_EQ(R.Tableau[i]->CardsCount(), 2);
      EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
    }
    R.Board1->Undo();
    EXPECT_EQ(R.Stock->CardsCount(), stock) << "one undo step";
  }
}

// ---- Royal Family's redeal -------------------------------------------------------------------

TEST_F(BisleyType, RoyalFamilyRedealsTheColumnsOnceAndForGood) {
  Deal(RoyalFamily, 1);
  R.Board1->RuleTimer().OnTimer = {};
  // Play some cards away so the redeal has fewer than 48.
  EmptyAll();
  for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], std::string{'K', "CDHS"[f - 1], '*'});
  // These three columns hold 6 + 7 + 8 = 21 cards, spread unevenly so that an even result can only
  // come from the redeal.
  Set(R.Tableau[1], "2C* 3C* 4C* 5C* 6C* 7C*");
  Set(R.Tableau[4], "2D* 3D* 4D* 5D* 6D* 7D* 8D*");
  Set(R.Tableau[12], "2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H*");
  // A real move is needed to put something into the history; without it, the later check that the
  // redeal clears the history would prove nothing.
  Move(R.Tableau[1], R.Tableau[2]);
  ASSERT_GE(R.Board1->HistoryPos, 0);
  EXPECT_EQ(R.Board1->Rotation_Number - R.Board1->Rotation_Counter(), 1) << "one redeal";
  R.Stock->Click();
  int cards = 0;
  for (int c = 1; c <= 12; ++c) {
    const int n = R.Tableau[c]->CardsCount();
    cards += n;
    // 21 cards in rounds of twelve give one full round and nine more, so columns 1 to 9 get two
    // cards and columns 10 to 12 get one.
    EXPECT_EQ(n, c <= 9 ? 2 : 1) << "in rounds over the twelve columns: T" << c;
  }
  EXPECT_EQ(cards, 21);
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  EXPECT_EQ(R.Board1->Rotation_Counter(), R.Board1->Rotation_Number);
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
  // With no entry left to go back to, the redeal cannot be undone, and neither can the moves made
  // before it.
  EXPECT_EQ(R.Board1->HistoryPos, -1) << "the redeal starts a new history";
  EXPECT_TRUE(R.Board1->History.empty());
  // The stock was empty before the first redeal too, so its count would not reveal a second one;
  // the cards of column 1 are compared instead.
  const std::string before = Describe(R.Tableau[1]);
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Tableau[1]), before) << "no second redeal";
}

}  // namespace
