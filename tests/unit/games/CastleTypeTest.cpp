/*
 * Checks the deals and rules of a family of games that build rows beside central foundations. Deal
 * tests compare positions, counts and scores with tables, and two of them replay the random
 * generator to predict where each card lands. Rule tests deal a game, empty the table, lay out
 * cards as text (bottom card first, a star for face up) and then either ask a pile's handler for
 * its verdict or make a real move. A tick runs the rule timer, so whether one comes before a check
 * is often the point of that check.
 */
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

// These three have ten rows and start with four base cards on the foundations. The foundations may
// build up or down, and the first card built settles which.
constexpr int Masterpiece = 121, StayAtHome = 122, Favorite = 124;
constexpr int BeleagueredCastle2 = 125, Fortress = 126, Chessboard = 129, Avenue = 146;
constexpr int BeleagueredCastle = 123, Citadel = 127, StreetsAndAlleys = 128, Congress = 158, Sheaf = 159;

struct CastleType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Of(const TDeck* d) { return TTable::Describe(d); }
  // Asks the target's add handler for its verdict without moving anything. The flag starts true,
  // so a handler refuses by clearing it. The source should hold a card, as its top card is the one
  // offered.
  bool Accepts(TDeck* to, TDeck* from) {
    TCard* c = from->TopCard();
    bool action = true;
    to->OnAddWithRule(to, c, action, false);
    return action;
  }
  // Asks whether the pile lets its top card be picked up. A pile with no select handler sets no
  // condition, so the answer stays true.
  bool Takes(TDeck* from) {
    TCard* c = from->TopCard();
    bool action = true;
    if (from->OnSelect) from->OnSelect(from, c, action, false);
    return action;
  }
  // The single click comes before the double click, in the order a mouse would send them.
  void DoubleClick(TDeck* d) {
    d->Click();
    d->DblClick();
  }
  // A bare table with the given bases on F1..4 and a card on every row, so that nothing is
  // empty unless a case says so.
  void Bare(int game, const char* const (&bases)[4]) {
    Deal(game, 1);
    EmptyAll();
    // Keeps ticks from playing ordinary cards home; tests that want this switch it back on after
    // the call.
    R.AutoplayOff = 1;
    for (int f = 1; f <= 4; ++f) Set(R.Foundation[f], bases[f - 1]);
    // Ranks 7 to 9 fit on no foundation that holds just an Ace, or an Ace and a 2 or King, so the
    // fillers stay out of the way of the cards under test.
    const char* const fillers[] = {"7S*", "7H*", "7D*", "7C*", "8S*", "8H*", "8D*", "8C*", "9S*", "9H*"};
    for (int i = 1; i <= 10; ++i) Set(R.Tableau[i], fillers[i - 1]);
  }
};

// The order puts hearts on F2, which is why the direction tests build their first heart there.
constexpr const char* Aces[4] = {"AS*", "AH*", "AD*", "AC*"};

// ---- deals ---------------------------------------------------------------------------------

TEST_F(CastleType, EachDirectionGameDealsItsRows) {
  struct TAt {
    int Left, Top, GShift, VShift, Tag, Cards;
  };
  // Lists rows in creation order: T1 and T2 at the bottom, then pairs going up the table, with
  // tops 306, 205, 104 and 3. Two rows of 4 and eight of 5 make the 48 cards left beside the four
  // bases.
  const auto masterpieceRows = [](int bottomTag, int bottomCards) {
    std::vector<TAt> rows{{5, 407, 15, 0, bottomTag, bottomCards}, {505, 407, 15, 0, bottomTag, bottomCards}};
    for (int k = 0; k < 4; ++k) {
      rows.push_back({5, 306 - 101 * k, 15, 0, 4, 5});
      rows.push_back({505, 306 - 101 * k, 15, 0, 4, 5});
    }
    return rows;
  };
  // The first two rows stand in the outer corners and fan downwards, hence the vertical shift of
  // 25; the others fan sideways. The pair at k = 0 gets 4 cards each, so the sum is 10 + 8 + 30 =
  // 48.
  std::vector<TAt> favorite{{5, 5, 0, 25, 14, 5}, {685, 5, 0, 25, 14, 5}};
  for (int k = 0; k < 4; ++k) {
    favorite.push_back({85, 308 - 101 * k, 15, 0, 4, k == 0 ? 4 : 5});
    favorite.push_back({435, 308 - 101 * k, 15, 0, 4, k == 0 ? 4 : 5});
  }
  const struct {
    int Game, FoundationLeft, FoundationTop;
    std::vector<TAt> Rows;
    bool Cell;
  } games[] = {
      {Masterpiece, 320, 3, masterpieceRows(14, 4), true},
      {StayAtHome, 330, 3, masterpieceRows(4, 4), false},
      {Favorite, 340, 5, favorite, false},
  };
  for (const auto& game : games) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << game.Game << " #" << number);
      Deal(game.Game, number);
      // The two gathering piles are freed: F1..4, the cell, T1..10 remain.
      ASSERT_EQ(R.Decks().size(), game.Cell ? 15u : 14u);
      EXPECT_EQ(R.Waste, nullptr);
      EXPECT_EQ(R.Stock, nullptr);
      // The score starts at minus one per card and gains 5 for each card on a foundation: -52 + 4
      // * 5 = -32.
      EXPECT_EQ(R.Board1->Score(), -32);
      EXPECT_TRUE(R.Board1->RuleTimer().HasHandler());
      // The base rank depends on the deal except in Masterpiece, so it is read from F1 and the
      // other three are compared with it.
      const int base = R.Foundation[1]->TopCard()->Rank();
      EXPECT_EQ(R.BaseRank, base);
      std::set<int> suits;
      for (int f = 1; f <= 4; ++f) {
        TDeck* d = R.Foundation[f];
        EXPECT_EQ(d->DeckID(), 2 + f);
        EXPECT_EQ(std::pair(d->Left(), d->Top()), std::pair(game.FoundationLeft, game.FoundationTop + 101 * (f - 1)));
        ASSERT_EQ(d->CardsCount(), 1);
        EXPECT_EQ(d->TopCard()->Rank(), base);
        EXPECT_EQ(d->Rule, nullptr) << "no direction yet";
        suits.insert(d->TopCard()->Suit());
      }
      EXPECT_EQ(suits.size(), 4u);
      if (game.Game == Masterpiece) {
        EXPECT_EQ(Of(R.Foundation[1]) + Of(R.Foundation[2]) + Of(R.Foundation[3]) + Of(R.Foundation[4]),
                  "AS*AH*AD*AC*");
        EXPECT_EQ(R.Reserve[1]->DeckID(), 7);
        EXPECT_EQ(std::pair(R.Reserve[1]->Left(), R.Reserve[1]->Top()), std::pair(320, 407));
        EXPECT_EQ(R.Reserve[1]->CardsCount(), 0);
      }
      std::set<int> ids;
      for (int i = 1; i <= 10; ++i) {
        const TAt& at = game.Rows[static_cast<std::size_t>(i - 1)];
        TDeck* t = R.Tableau[i];
        // The cell takes id 7 where there is one, which moves the rows from 7..16 to 8..17.
        EXPECT_EQ(t->DeckID(), (game.Cell ? 7 : 6) + i);
        EXPECT_EQ(std::pair(t->Left(), t->Top()), std::pair(at.Left, at.Top)) << "T" << i;
        EXPECT_EQ(std::pair(t->GShift(), t->VShift()), std::pair(at.GShift, at.VShift)) << "T" << i;
        EXPECT_EQ(t->Tag, at.Tag) << "T" << i;
        EXPECT_EQ(t->CardsCount(), at.Cards) << "T" << i;
        for (TCard* c = t->TopCard(); c; c = c->Below) {
          EXPECT_TRUE(c->Face());
          ids.insert(c->CardID);
        }
      }
      // Counting distinct ids shows that no card was dealt twice; the four bases are not among
      // them.
      EXPECT_EQ(ids.size(), 48u);
    }
  }
}

// Stay-at-home: one random card to F1, the rest through the waste, whose cards of the base
// rank go home as they are met, then the rows from the waste's bottom.
TEST_F(CastleType, StayAtHomeShufflesThroughTheWaste) {
  Deal(StayAtHome, 4711);
  // A second generator with the same number yields the same draws, provided the test asks for them
  // in the same order and with the same shrinking sizes as the deal.
  Games::TGenerator g{4711};
  std::vector<int> stock;  // top last
  for (int i = 1; i <= 52; ++i) stock.push_back(i);
  const auto draw = [&] {
    // The position counts down from the top of the pile, which is the vector's end. On the first
    // draw 0 gives card 52 and 51 gives card 1.
    const auto pos = static_cast<std::ptrdiff_t>(g.Random(static_cast<std::uint32_t>(stock.size())));
    const int id = *(stock.end() - 1 - pos);
    stock.erase(stock.end() - 1 - pos);
    return id;
  };
  // Ids run through 13 ranks per suit, so 14 is an Ace again: (14 - 1) % 13 + 1 = 1.
  const auto rank = [](int id) { return (id - 1) % 13 + 1; };
  std::vector<int> bases{draw()};
  std::vector<int> waste;  // bottom first
  // Of the 51 cards left, three share the first card's rank and join the bases in the order drawn;
  // the other 48 make up the waste.
  for (int k = 0; k < 51; ++k) {
    const int id = draw();
    if (rank(id) == rank(bases[0]))
      bases.push_back(id);
    else
      waste.push_back(id);
  }
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->TopCard()->CardID, bases[static_cast<std::size_t>(f - 1)]);
  std::vector<std::vector<int>> rows(10);
  std::size_t next = 0;
  // Four rounds over ten rows use 40 cards. The last eight go to T3..T10, so T1 and T2 end with 4
  // cards and the others with 5.
  for (int i = 0; i < 40; ++i) rows[static_cast<std::size_t>(i % 10)].push_back(waste[next++]);
  for (int i = 2; i < 10; ++i) rows[static_cast<std::size_t>(i)].push_back(waste[next++]);
  for (int i = 1; i <= 10; ++i) {
    std::vector<int> dealt;
    // The walk goes from the top card down, so inserting at the front turns the list bottom first,
    // like the prediction.
    for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) dealt.insert(dealt.begin(), c->CardID);
    EXPECT_EQ(dealt, rows[static_cast<std::size_t>(i - 1)]) << "T" << i;
  }
}

// ---- the direction ---------------------------------------------------------------------------

TEST_F(CastleType, TheFirstCardBuiltFixesTheDirectionOfAllFoundations) {
  // On lone Aces both neighbours in suit fit: the 2 going up and the King going round the corner.
  // Once one foundation holds a second card, the others must follow it, so AH 2H on F2 lets 2S
  // onto F1 but keeps KS off.
  const struct {
    const char* Bases[4];
    const char* Card;
    int Foundation;
    bool Accepts;
  } cases[] = {
      {{"AS*", "AH*", "AD*", "AC*"}, "2H*", 2, true},   {{"AS*", "AH*", "AD*", "AC*"}, "KH*", 2, true},
      {{"AS*", "AH*", "AD*", "AC*"}, "2S*", 2, false},  {{"AS*", "AH*", "AD*", "AC*"}, "3H*", 2, false},
      {{"AS*", "AH* 2H*", "AD*", "AC*"}, "2S*", 1, true},  // ascending now
      {{"AS*", "AH* 2H*", "AD*", "AC*"}, "KS*", 1, false},
      {{"AS*", "AH* KH*", "AD*", "AC*"}, "KS*", 1, true},  // descending now
      {{"AS*", "AH* KH*", "AD*", "AC*"}, "2S*", 1, false},
      {{"AS*", "AH* KH*", "AD*", "AC*"}, "QH*", 2, true},
  };
  for (const int game : {Masterpiece, StayAtHome, Favorite}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << game << ": " << c.Card << " on F" << c.Foundation);
      Bare(game, c.Bases);
      Set(R.Tableau[3], c.Card);
      // No tick comes between the layout and this question, so the verdict has to follow from the
      // cards as they lie.
      EXPECT_EQ(Accepts(R.Foundation[c.Foundation], R.Tableau[3]), c.Accepts);
    }
  }
}

TEST_F(CastleType, UndoingTheFirstBuildOpensTheDirectionAgain) {
  // The direction must reopen after an undo whichever way the card was played, by a move or by a
  // double click.
  for (const bool doubleClick : {false, true}) {
    SCOPED_TRACE(doubleClick ? "double click" : "click");
    Bare(Masterpiece, Aces);
    Set(R.Tableau[3], "2H*");
    Set(R.Tableau[4], "KH*");
    Set(R.Tableau[5], "KS*");
    if (doubleClick)
      DoubleClick(R.Tableau[3]);
    else
      Move(R.Tableau[3], R.Foundation[2]);
    EXPECT_EQ(Of(R.Foundation[2]), "AH* 2H*");
    // The Rule pointers are checked after a tick, once the second card on F2 has settled the
    // direction.
    Tick();
    EXPECT_EQ(R.Foundation[1]->Rule, &RuleSuitUp);
    EXPECT_FALSE(Accepts(R.Foundation[1], R.Tableau[5])) << "ascending: no King on the Ace";
    // This takes back the only second card on a foundation, so both directions must be open again
    // even though the last tick had set an ascending rule.
    R.Board1->Undo();
    EXPECT_EQ(Of(R.Foundation[2]), "AH*");
    // No tick: the next move may go the other way at once.
    if (doubleClick)
      DoubleClick(R.Tableau[5]);
    else
      Move(R.Tableau[5], R.Foundation[1]);
    EXPECT_EQ(Of(R.Foundation[1]), "AS* KS*");
    Tick();
    EXPECT_EQ(R.Foundation[1]->Rule, &RuleSuitDown);
  }
}

TEST_F(CastleType, TimerPlaysInTheChosenDirectionAndWins) {
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    Bare(StayAtHome, Aces);
    R.AutoplayOff = 0;
    // The deal took BaseRank from its own first foundation card, and the layout has since put Aces
    // there, so the rank is set to match them.
    R.BaseRank = 1;
    // The second card on F2 gives the direction. Going up, 3H must follow on F2 and 2S on F1;
    // going down, QH and KS take their places.
    Set(R.Foundation[2], up ? "AH* 2H*" : "AH* KH*");
    Set(R.Tableau[6], up ? "3H*" : "QH*");
    Set(R.Tableau[7], up ? "2S*" : "KS*");
    Tick();
    Tick();
    EXPECT_EQ(R.Foundation[2]->CardsCount(), 3);
    EXPECT_EQ(R.Foundation[1]->CardsCount(), 2);
  }
  // Nothing moves by itself before the direction is chosen, and there is no stuck check.
  Bare(StayAtHome, Aces);
  R.AutoplayOff = 0;
  // 2H would fit on AH, but playing it would choose the direction for the player, so the timer has
  // to leave it.
  Set(R.Tableau[6], "2H*");
  // With the message enabled, a false answer below cannot come merely from its being switched off.
  R.ShowStuckMessage = true;
  Tick();
  EXPECT_EQ(R.Foundation[2]->CardsCount(), 1);
  EXPECT_FALSE(R.YouAreStuck());
  // All four full: won.
  Bare(Favorite, Aces);
  const char* suits = "SHDC";
  for (int f = 1; f <= 4; ++f) {
    std::string text = std::string("A") + suits[f - 1] + "*";
    // Each foundation is filled downwards, from the Ace round the corner to the King and on to the
    // 2, which makes 13 cards.
    for (const char* r = "KQJT98765432"; *r; ++r) text += std::string(" ") + *r + suits[f - 1] + "*";
    Set(R.Foundation[f], text);
  }
  Tick();
  EXPECT_TRUE(R.Won);
}

TEST_F(CastleType, OnlyOpenRowsTakeCards) {
  // Open rows build up or down in suit and take any card when empty. Closed rows refuse cards in
  // both states: 8D may go on 7D in T1 of StayAtHome, but not in T1 of Masterpiece.
  const struct {
    int Game, Target;
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {StayAtHome, 3, "7D*", "8D*", true},  {StayAtHome, 3, "7D*", "6D*", true},
      {StayAtHome, 3, "7D*", "8C*", false}, {StayAtHome, 3, "", "8C*", true},
      {StayAtHome, 1, "7D*", "8D*", true},  {Masterpiece, 1, "7D*", "8D*", false},  // the closed bottom rows
      {Masterpiece, 1, "", "8D*", false},   {Favorite, 2, "", "8D*", false},
      {Favorite, 4, "KD*", "AD*", true},    // round the corner
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on T" << c.Target << " '" << c.Top << "'");
    Bare(c.Game, Aces);
    // An empty text clears the filler, which is how a case gets an empty row.
    Set(R.Tableau[c.Target], c.Top);
    Set(R.Tableau[5], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[c.Target], R.Tableau[5]), c.Accepts);
  }
}

TEST_F(CastleType, MasterpieceCellHoldsOneCardFreedByAnEmptyBottomRow) {
  Bare(Masterpiece, Aces);
  TDeck* cell = R.Reserve[1];
  EXPECT_TRUE(Accepts(cell, R.Tableau[3]));
  EXPECT_FALSE(Accepts(cell, R.Tableau[1])) << "never from a closed bottom row";
  Move(R.Tableau[3], cell);
  EXPECT_EQ(Of(cell), "7D*");
  EXPECT_FALSE(Accepts(cell, R.Tableau[4])) << "one card only";
  EXPECT_FALSE(Takes(cell)) << "both bottom rows hold cards";
  // One empty bottom row is enough to release the cell; T1 still holds its filler.
  Set(R.Tableau[2], "");
  EXPECT_TRUE(Takes(cell));
  // The closed T2 cannot receive the cell's card, so an open row is cleared for it.
  Set(R.Tableau[6], "");
  Move(cell, R.Tableau[6]);
  EXPECT_EQ(Of(R.Tableau[6]), "7D*");
}

// ---- Fortress, Beleaguered Castle II, Chessboard, Avenue -----------------------------------

TEST_F(CastleType, EachRowGameDealsItsLayout) {
  // The pile count is foundations, columns and reserves, plus stock and waste where they are kept:
  // 4 + 8 + 12 = 24 for BeleagueredCastle2 and 8 + 8 + 2 = 18 for Avenue. Scores count cards in
  // the same way as above, so Avenue's two packs start at -104, while the four Aces dealt home in
  // BeleagueredCastle raise -52 to -32.
  const struct {
    int Game, Decks, Foundations, FoundationLeft, FoundationTop, Columns, OddLeft, EvenLeft, ColumnTop, GShift;
    std::vector<int> Cards;  // per column
    int Reserves, StockCards, Score;
  } rows[] = {
      {BeleagueredCastle, 12, 4, 330, 5, 8, 5, 505, 5, 15, {6, 6, 6, 6, 6, 6, 6, 6}, 0, 0, -32},
      {StreetsAndAlleys, 12, 4, 330, 5, 8, 5, 505, 5, 14, {7, 7, 7, 7, 6, 6, 6, 6}, 0, 0, -52},
      {BeleagueredCastle2, 24, 4, 250, 5, 8, 5, 355, 5, 14, {5, 5, 5, 5, 5, 5, 5, 5}, 12, 0, -52},
      {Fortress, 14, 4, 280, 5, 10, 20, 410, 5, 15, {6, 6, 5, 5, 5, 5, 5, 5, 5, 5}, 0, 0, -52},
      {Chessboard, 14, 4, 320, 5, 10, 20, 410, 5, 15, {6, 6, 5, 5, 5, 5, 5, 5, 5, 5}, 0, 0, -52},
      {Avenue, 18, 8, 300, 120, 8, 5, 495, 120, 15, {4, 4, 4, 4, 4, 4, 4, 4}, 0, 72, -104},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 4711);
    ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(row.Decks));
    EXPECT_EQ(R.Board1->Score(), row.Score);
    ASSERT_EQ(R.Foundation.Count(), row.Foundations);
    for (int f = 1; f <= row.Foundations; ++f) {
      TDeck* d = R.Foundation[f];
      EXPECT_EQ(d->DeckID(), 2 + f);
      const bool pairs = row.Foundations == 8;
      // Eight foundations stand in two columns 78 apart, filled row by row. F4 of Avenue is in the
      // second column and second row, at 300 + 78 = 378 and 120 + 101 = 221.
      EXPECT_EQ(std::pair(d->Left(), d->Top()),
                std::pair(row.FoundationLeft + (pairs ? 78 * ((f - 1) % 2) : 0),
                          row.FoundationTop + 101 * (pairs ? (f - 1) / 2 : f - 1)));
      EXPECT_EQ(d->CardsCount(), row.Game == BeleagueredCastle ? 1 : 0);
      EXPECT_EQ(d->DeckTag, row.Foundations);
      // CardVal is the rank a foundation starts with. Chessboard has none until a card is played
      // home, which -1 stands for.
      EXPECT_EQ(d->CardVal, row.Game == Chessboard ? -1 : 1);
    }
    ASSERT_EQ(R.Tableau.Count(), row.Columns);
    for (int i = 1; i <= row.Columns; ++i) {
      TDeck* t = R.Tableau[i];
      // In the ten-column games T1 sits at 5, further left than the other odd columns at 20.
      const int left = i % 2 == 0 ? row.EvenLeft : (i == 1 && row.Columns == 10 ? 5 : row.OddLeft);
      EXPECT_EQ(std::pair(t->Left(), t->Top()), std::pair(left, row.ColumnTop + 101 * ((i - 1) / 2))) << "T" << i;
      EXPECT_EQ(std::pair(t->GShift(), t->VShift()), std::pair(row.GShift, 0));
      EXPECT_EQ(t->Tag, row.Game == Avenue ? 4 : 5);
      EXPECT_EQ(t->DeckTag, row.Columns);
      EXPECT_EQ(t->CardsCount(), row.Cards[static_cast<std::size_t>(i - 1)]) << "T" << i;
    }
    EXPECT_EQ(R.Reserve.Count(), row.Reserves);
    for (int i = 1; i <= row.Reserves; ++i) {
      // The first eight reserves form a line along the bottom, 85 apart; the last four form a
      // column at 600, with tops from 5 to 305.
      EXPECT_EQ(std::pair(R.Reserve[i]->Left(), R.Reserve[i]->Top()),
                i <= 8 ? std::pair(5 + 85 * (i - 1), 410) : std::pair(600, 5 + 100 * (i - 9)));
      EXPECT_EQ(R.Reserve[i]->CardsCount(), 1);
    }
    EXPECT_EQ(R.Stock != nullptr, row.StockCards > 0) << "one-pack games free their gathering piles";
    if (R.Stock) {
      EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
      EXPECT_EQ(std::pair(R.Stock->Left(), R.Waste->Left()), std::pair(290, 378));
      EXPECT_TRUE(R.Stock->OnSelect.Is<&G::DealOneToWaste>());
    }
    // Chessboard gets its rule timer only when the first card played home fixes the base.
    EXPECT_EQ(R.Board1->RuleTimer().HasHandler(), row.Game != Chessboard);
  }
}

TEST_F(CastleType, RowRulesOfEachGame) {
  // Two kinds of row appear here. Fortress and BeleagueredCastle2 build up or down in suit, so 7D
  // takes 8D but not 8H. The others with a card on the row build down in any suit, so 9D takes 8C
  // but not a ten. Empty rows take any card in Fortress and Citadel, but only a King in Avenue.
  const struct {
    int Game;
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {Fortress, "7D*", "8D*", true},           {Fortress, "7D*", "6D*", true},
      {Fortress, "7D*", "6C*", false},          {Fortress, "", "QC*", true},
      {Fortress, "KD*", "AD*", true},           {BeleagueredCastle2, "7D*", "8D*", true},
      {BeleagueredCastle, "9D*", "8C*", true},  {BeleagueredCastle, "9D*", "TC*", false},
      {StreetsAndAlleys, "AD*", "KC*", true},   {Citadel, "", "5H*", true},
      {BeleagueredCastle2, "7D*", "8H*", false}, {Avenue, "9D*", "8C*", true},
      {Avenue, "9D*", "8D*", true},             {Avenue, "9D*", "TD*", false},
      {Avenue, "", "KC*", true},                {Avenue, "", "QC*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on '" << c.Top << "'");
    Deal(c.Game, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    Set(R.Tableau[1], c.Top);
    Set(R.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]), c.Accepts);
  }
  // Only single cards in Fortress: a fitting card below the top does not come along.
  Deal(Fortress, 1);
  EmptyAll();
  Set(R.Tableau[1], "9D*");
  Set(R.Tableau[2], "8D* 7D*");
  // The top card 7D does not fit on 9D, and the 8D that would fit is covered, so nothing moves.
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Of(R.Tableau[1]), "9D*");
}

TEST_F(CastleType, AvenueMovesRunsAndOnlyKingsToEmptyRows) {
  // Moved is the whole target pile after the attempt, so a text equal to Target means a refusal.
  // In the second case 9C takes only 8S, since that is the part of the run that fits.
  const struct {
    const char* Target;
    const char* Column;
    bool FromWaste;
    const char* Moved;
  } cases[] = {
      {"JC*", "TS* 9D* 8S*", false, "JC* TS* 9D* 8S*"},  // the run moves as a unit
      {"9C*", "TS* 9D* 8S*", false, "9C* 8S*"},
      {"", "KH*", false, "KH*"},
      {"", "5C* KH* QS* JD*", false, "KH* QS* JD*"},  // a run headed by a King
      {"", "KH* QS* JD*", false, ""},                  // …but not from the pile's bottom
      {"", "2C* AH* KS* QS*", false, "KS* QS*"},       // the step stops at a King on an Ace
      {"", "QS*", false, ""},
      {"", "KH*", true, "KH*"},
      {"", "KH* QS*", true, ""},  // from the waste only a King
      {"JC*", "TS* 9D*", true, "JC*"},  // no run from the squared waste
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Column << (c.FromWaste ? " (waste)" : "") << " onto '" << c.Target << "'");
    Deal(Avenue, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    Set(R.Tableau[1], c.Target);
    TDeck* from = c.FromWaste ? R.Waste : R.Tableau[2];
    Set(from, c.Column);
    Move(from, R.Tableau[1]);
    EXPECT_EQ(Of(R.Tableau[1]), c.Moved);
  }
}

TEST_F(CastleType, ChessboardBaseIsTheFirstCardPlayedHome) {
  Deal(Chessboard, 1);
  EmptyAll();
  Set(R.Tableau[1], "8D*");
  Set(R.Tableau[2], "7C*");
  Set(R.Tableau[3], "7H*");
  Set(R.Tableau[4], "8C*");
  // 7C would fit on 8C by rank, so the refusal comes from the undecided base alone.
  EXPECT_FALSE(Accepts(R.Tableau[4], R.Tableau[2])) << "no column takes a card before the base";
  EXPECT_FALSE(Accepts(R.Tableau[5], R.Tableau[2]));
  // This only asks, so F3 is still empty for the move that follows.
  EXPECT_TRUE(Accepts(R.Foundation[3], R.Tableau[1])) << "any card may start";
  Move(R.Tableau[2], R.Foundation[3]);
  EXPECT_EQ(Of(R.Foundation[3]), "7C*");
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->CardVal, 7);
  ASSERT_TRUE(R.Board1->RuleTimer().OnTimer.Is<&G::Uni_Timer>());
  EXPECT_TRUE(Accepts(R.Foundation[3], R.Tableau[4])) << "up in suit from the base";
  // 8D is refused because each empty foundation now needs a 7.
  EXPECT_FALSE(Accepts(R.Foundation[1], R.Tableau[1])) << "an empty one waits for its base card";
  EXPECT_TRUE(Accepts(R.Tableau[5], R.Tableau[1])) << "now an empty column takes any card";
  // The timer plays the other sevens home.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Of(R.Foundation[1]), "7H*");
  // Undo back to empty foundations: undecided again, with no rule timer.
  R.Board1->UndoTo(-1);
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->CardVal, -1);
  EXPECT_FALSE(R.Board1->RuleTimer().HasHandler());
  EXPECT_FALSE(Accepts(R.Tableau[4], R.Tableau[1]));
  // Redo brings the base back.
  R.Board1->Redo();
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(R.Foundation[f]->CardVal, 7);
  EXPECT_TRUE(R.Board1->RuleTimer().OnTimer.Is<&G::Uni_Timer>());
}

TEST_F(CastleType, BeleagueredCastle2PlaysFromColumnsAndReserves) {
  Deal(BeleagueredCastle2, 1);
  EmptyAll();
  Set(R.Reserve[4], "AD*");
  Set(R.Tableau[3], "AC*");
  Set(R.Reserve[9], "2C*");
  // One tick plays all three cards. Columns are searched before reserves, so AC takes F1 although
  // AD was laid out first, and 2C can follow it because automatic play has not been switched off.
  Tick();
  EXPECT_EQ(Of(R.Foundation[1]), "AC* 2C*") << "the column's Ace first, then the reserves'";
  EXPECT_EQ(Of(R.Foundation[2]), "AD*");
  // Reserve cards may go to the rows too, and back onto the foundations by double click.
  Set(R.Tableau[1], "9H*");
  Set(R.Reserve[1], "TH*");
  Move(R.Reserve[1], R.Tableau[1]);
  EXPECT_EQ(Of(R.Tableau[1]), "9H* TH*");
  Set(R.Reserve[2], "3C*");
  // No tick runs after 3C is laid out, so it is the double click that plays it.
  DoubleClick(R.Reserve[2]);
  EXPECT_EQ(Of(R.Foundation[1]), "AC* 2C* 3C*");
}

// Citadel: Aces go home as they are drawn, and so does each card that then fits on them;
// the column the card would have gone to stays one short.
TEST_F(CastleType, CitadelSendsCardsHomeDuringTheDeal) {
  // Several numbers are tried because how many cards go home, and which columns stay short,
  // depends on the draw.
  for (const std::uint32_t number : {1u, 4711u, 2147483647u}) {
    SCOPED_TRACE(number);
    Deal(Citadel, number);
    Games::TGenerator g{number};
    std::vector<int> pile;
    for (int i = 1; i <= 52; ++i) pile.push_back(i);
    // The foundation list starts empty and grows with each Ace, so its order is the order in which
    // the Aces were drawn.
    std::vector<std::vector<int>> foundations, columns(8);
    for (int i = 0; i < 52; ++i) {
      const auto pos = static_cast<std::ptrdiff_t>(g.Random(static_cast<std::uint32_t>(pile.size())));
      const int id = *(pile.end() - 1 - pos);
      pile.erase(pile.end() - 1 - pos);
      // Suits are blocks of 13 ids: card 15 has rank 2 and suit 1, so it fits on card 14, the Ace
      // of that block.
      const int rank = (id - 1) % 13 + 1, suit = (id - 1) / 13;
      bool home = rank == 1;
      if (home) foundations.push_back({id});
      for (auto& f : foundations) {
        if (home) break;
        const int top = f.back();
        // Adding 2 to the zero-based rank gives the rank wanted next: for card 14, 0 + 2 = 2.
        if ((top - 1) / 13 == suit && (top - 1) % 13 + 2 == rank) {
          f.push_back(id);
          home = true;
        }
      }
      // The column follows from the draw number, not from how many cards the columns hold. If the
      // fourth card drawn goes home, column 4 misses its turn and the fifth card still goes to
      // column 5.
      if (!home) columns[static_cast<std::size_t>(i % 8)].push_back(id);
    }
    int onFoundations = 0;
    for (int f = 1; f <= 4; ++f) {
      std::vector<int> dealt;
      for (TCard* c = R.Foundation[f]->TopCard(); c; c = c->Below) dealt.insert(dealt.begin(), c->CardID);
      EXPECT_EQ(dealt, foundations[static_cast<std::size_t>(f - 1)]) << "F" << f;
      onFoundations += static_cast<int>(dealt.size());
    }
    for (int i = 1; i <= 8; ++i) {
      std::vector<int> dealt;
      for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) dealt.insert(dealt.begin(), c->CardID);
      EXPECT_EQ(dealt, columns[static_cast<std::size_t>(i - 1)]) << "T" << i;
    }
    EXPECT_EQ(R.Board1->Score(), -52 + 5 * onFoundations);
  }
}

TEST_F(CastleType, CongressAndSheafDealSingleCardsBesideTheirStock) {
  // Both games use two packs and keep stock and waste. Congress deals eight single cards, leaving
  // 96. Sheaf also lays out eight bases, leaving 88, and its Kings on the reserves score like the
  // Aces on the foundations: -104 + 8 * 5 = -64.
  const struct {
    int Game, Decks, Foundations, StockCards, Score;
    std::string Bases;
  } rows[] = {
      {Congress, 18, 8, 96, -104, ""},
      {Sheaf, 18, 4, 88, -64, "AS*AH*AD*AC*KS*KH*KD*KC*"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 4711);
    ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(row.Decks));
    EXPECT_EQ(std::pair(R.Stock->Left(), R.Stock->Top()), std::pair(5, 5));
    EXPECT_EQ(std::pair(R.Waste->Left(), R.Waste->Top()), std::pair(5, 150));
    EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
    EXPECT_EQ(R.Board1->Score(), row.Score);
    ASSERT_EQ(R.Foundation.Count(), row.Foundations);
    std::string bases;
    for (int f = 1; f <= row.Foundations; ++f) {
      const bool pairs = row.Foundations == 8;
      EXPECT_EQ(std::pair(R.Foundation[f]->Left(), R.Foundation[f]->Top()),
                std::pair(315 + (pairs ? 78 * ((f - 1) % 2) : 0), 5 + 101 * (pairs ? (f - 1) / 2 : f - 1)));
      // A card played home can empty a row, so the refill hangs on the foundations' after-move
      // event.
      EXPECT_TRUE(R.Foundation[f]->OnAfterMove.Is<&G::RefillSpace>());
      bases += Of(R.Foundation[f]);
    }
    for (int r = 1; r <= R.Reserve.Count(); ++r) {
      // The reserves stand at 315 + 78 = 393, where Congress has its second column of foundations.
      EXPECT_EQ(std::pair(R.Reserve[r]->Left(), R.Reserve[r]->Top()), std::pair(393, 5 + 101 * (r - 1)));
      bases += Of(R.Reserve[r]);
    }
    EXPECT_EQ(bases, row.Bases);
    for (int i = 1; i <= 8; ++i) {
      TDeck* t = R.Tableau[i];
      EXPECT_EQ(std::pair(t->Left(), t->Top()), std::pair(i % 2 ? 180 : 530, 5 + 101 * ((i - 1) / 2)));
      EXPECT_TRUE(t->Squared());
      EXPECT_EQ(t->CardsCount(), 1);
    }
  }
}

TEST_F(CastleType, CongressAndSheafRefillAnEmptiedPileAtOnce) {
  // Congress builds down in any suit and lets no card be placed on an empty row. Sheaf builds up
  // or down in suit and lets any card fill one; stock and waste are empty here, so no refill gets
  // in the way.
  const struct {
    int Game;
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {Congress, "9D*", "8C*", true}, {Congress, "9D*", "TC*", false}, {Congress, "", "8C*", false},
      {Sheaf, "9D*", "8D*", true},    {Sheaf, "9D*", "TD*", true},     {Sheaf, "9D*", "8C*", false},
      {Sheaf, "", "8C*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on '" << c.Top << "'");
    Deal(c.Game, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    Set(R.Tableau[1], c.Top);
    Set(R.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]), c.Accepts);
  }
  for (const int game : {Congress, Sheaf}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    Set(R.Tableau[1], "9D*");
    // Each game gets a card that its own rule lets onto 9D, so that the move succeeds and empties
    // T2.
    Set(R.Tableau[2], game == Congress ? "8C*" : "8D*");
    Set(R.Waste, "JH*");
    // The missing star lays QS face down, so the later check can see that the refill turns it up.
    Set(R.Stock, "QS");
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Of(R.Tableau[2]), "JH*") << "from the waste first";
    Set(R.Tableau[3], "2C*");
    // The Ace gives 2C a place to go, which empties T3. JH has already left the waste, so the
    // stock has to supply the next card.
    Set(R.Foundation[1], "AC*");
    DoubleClick(R.Tableau[3]);
    EXPECT_EQ(Of(R.Tableau[3]), "QS*") << "then from the stock, turned up";
  }
}

}  // namespace
