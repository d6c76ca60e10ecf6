#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;
using Games::pkColumn;
using Games::pkStock;
using Games::pkWaste;

namespace {

constexpr int Rectangle = 43, Desire = 44, Doubt = 45, Stairs = 48, DifficultSequence = 49,
              KingSolomonsCave = 102, FortunesFavor = 150;

struct StockAndWaste : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;

  // Clears the piles first, then lays each: a card may move between them from case to case.
  void Lay(std::initializer_list<std::pair<TDeck*, const char*>> piles) {
    for (const auto& p : piles) Set(p.first, "");
    for (const auto& p : piles) Set(p.first, p.second);
  }
  // Deals the game and takes every card off the table.
  void Bare(int game) {
    Deal(game, 1);
    EmptyAll();
  }
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

// ---- deals ---------------------------------------------------------------------------------

struct TDealRow {
  int Game;
  int Packs;
  bool ColumnsFirst;  // created before the foundations
  int Foundations, Base;
  const char* Foundation1;  // what the deal puts there
  int ReserveCards;
  int Columns, ColumnCards;
  int StockCards, StockLook;
  int Counter, Number;
  bool EmptyClick;
  int Score;
};

const TDealRow DealRows[] = {
    {Rectangle, 2, false, 8, 7, "7C*", 0, 12, 3, 67, seRedCross, -1, -1, false, -99},
    {Desire, 2, false, 8, 1, "", 12, 14, 1, 78, seRedCross, -1, -1, false, -104},
    {Doubt, 1, false, 4, 1, "", 15, 5, 1, 32, seGreenRing, 1, 3, true, -52},
    {Stairs, 2, false, 8, 1, "", 29, 8, 4, 43, seGreenRing, 1, 2, true, -104},
    {DifficultSequence, 1, false, 4, 1, "", 0, 6, 1, 46, seGreenRing, 1, 2, true, -52},
    {KingSolomonsCave, 2, true, 8, 1, "", 0, 12, 3, 68, seGreenRing, -1, -1, true, -104},
    {FortunesFavor, 1, false, 4, 1, "", 0, 12, 1, 40, seRedCross, -1, -1, false, -52},
};

TEST_F(StockAndWaste, EachGameDealsItsRow) {
  for (const TDealRow& row : DealRows) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      // Creation order: the gathering pile (kept as the waste), the stock, then the
      // foundations, the reserve and the columns, or the columns first.
      const int foundation1 = row.ColumnsFirst ? 3 + row.Columns : 3;
      const int column1 = row.ColumnsFirst ? 3 : 3 + row.Foundations + (row.ReserveCards ? 1 : 0);
      ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(2 + row.Foundations + row.Columns + (row.ReserveCards ? 1 : 0)));
      EXPECT_EQ(R.Waste->DeckID(), 1);
      EXPECT_EQ(R.Stock->DeckID(), 2);
      EXPECT_EQ(R.Waste->CardsCount(), 0);
      EXPECT_EQ(R.Waste->Tag, pkWaste);
      EXPECT_EQ(R.Stock->Tag, pkStock);
      EXPECT_EQ(R.Stock->ShowEmpty(), row.StockLook);
      EXPECT_EQ(static_cast<bool>(R.Stock->OnEmptySelect), row.EmptyClick);
      EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
      std::set<int> ids;
      for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) {
        EXPECT_FALSE(c->Face());
        ids.insert(c->CardID);
      }
      ASSERT_EQ(R.Foundation.Count(), row.Foundations);
      for (int f = 1; f <= row.Foundations; ++f) {
        TDeck* d = R.Foundation[f];
        EXPECT_EQ(d->DeckID(), foundation1 + f - 1);
        EXPECT_EQ(d->CardVal, row.Base);
        EXPECT_EQ(d->DeckTag, row.Foundations);
        EXPECT_EQ(d->ShowEmpty(), seFoundation);
        EXPECT_EQ(Describe(d), f == 1 ? row.Foundation1 : "");
        for (const TCard* c = d->TopCard(); c; c = c->Below) ids.insert(c->CardID);
      }
      if (row.ReserveCards) {
        TDeck* r = R.Reserve[1];
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->DeckID(), 3 + row.Foundations);
        ASSERT_EQ(r->CardsCount(), row.ReserveCards);
        for (const TCard* c = r->TopCard(); c; c = c->Below) {
          EXPECT_EQ(c->Face(), c == r->TopCard()) << "only the top card lies face up";
          ids.insert(c->CardID);
        }
      } else {
        EXPECT_EQ(R.Reserve[1], nullptr);
      }
      ASSERT_EQ(R.Tableau.Count(), row.Columns);
      for (int i = 1; i <= row.Columns; ++i) {
        TDeck* t = R.Tableau[i];
        EXPECT_EQ(t->DeckID(), column1 + i - 1);
        EXPECT_EQ(t->Tag, pkColumn);
        EXPECT_EQ(t->DeckTag, row.Columns);
        ASSERT_EQ(t->CardsCount(), row.ColumnCards) << "T" << i;
        for (const TCard* c = t->TopCard(); c; c = c->Below) {
          EXPECT_TRUE(c->Face());
          ids.insert(c->CardID);
        }
        if (i > 1) {
          EXPECT_GE(t->Left(), R.Tableau[i - 1]->Left() + 71) << "side by side";
        }
      }
      EXPECT_EQ(ids.size(), static_cast<std::size_t>(52 * row.Packs));
      EXPECT_EQ(R.Board1->Score(), row.Score);
      EXPECT_EQ(R.Board1->Rotation_Counter(), row.Counter);
      EXPECT_EQ(R.Board1->Rotation_Number, row.Number);
      EXPECT_TRUE(R.Board1->RuleTimer().OnTimer);
      EXPECT_TRUE(R.Board1->History.empty());
    }
  }
}

// ---- what the piles take ---------------------------------------------------------------------

enum TTarget { ToFoundation, ToColumn, ToReserve, ToWaste };

struct TAddCase {
  int Game;
  TTarget Target;
  const char* Pile;  // the target's cards
  const char* Card;  // the card offered, from the waste
  bool Accepts;
};

const TAddCase AddCases[] = {
    // Rectangle: up in suit from the Seven, round the corner, never beyond 13 cards.
    {Rectangle, ToFoundation, "7H*", "8H*", true},
    {Rectangle, ToFoundation, "7H*", "8S*", false},
    {Rectangle, ToFoundation, "7H* 8H* 9H* TH* JH* QH* KH*", "AH*", true},
    {Rectangle, ToFoundation, "7H* 8H* 9H* TH* JH* QH* KH* AH* 2H* 3H* 4H* 5H* 6H*", "7H*", false},
    {Rectangle, ToFoundation, "", "7H*", false},  // bases arrive by the rule timer
    {Rectangle, ToColumn, "9C*", "8C*", true},
    {Rectangle, ToColumn, "9C*", "8S*", false},
    {Rectangle, ToColumn, "AC*", "KC*", true},
    {Rectangle, ToColumn, "", "5D*", true},
    {Rectangle, ToWaste, "5D*", "4D*", false},
    // Desire: up in suit from the Ace to the King; down in suit; the reserve takes nothing.
    {Desire, ToFoundation, "AH*", "2H*", true},
    {Desire, ToFoundation, "AH*", "2D*", false},
    {Desire, ToFoundation, "", "AH*", false},
    {Desire, ToFoundation, "AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH* JH* QH* KH*", "AH*", false},
    {Desire, ToColumn, "9C*", "8C*", true},
    {Desire, ToColumn, "9C*", "8H*", false},
    {Desire, ToColumn, "", "KD*", true},
    {Desire, ToReserve, "5D*", "4D*", false},
    {Desire, ToReserve, "", "4D*", false},
    {Doubt, ToFoundation, "AH* 2H*", "3H*", true},
    {Doubt, ToFoundation, "AH* 2H*", "3C*", false},
    {Doubt, ToColumn, "AC*", "KC*", true},
    {Doubt, ToColumn, "9C*", "TC*", false},
    {Doubt, ToReserve, "5D*", "4D*", false},
    // Stairs: down in alternate colours, nothing on an Ace.
    {Stairs, ToFoundation, "AH* 2H*", "3H*", true},
    {Stairs, ToFoundation, "", "AH*", false},
    {Stairs, ToColumn, "9C*", "8H*", true},
    {Stairs, ToColumn, "9C*", "8S*", false},
    {Stairs, ToColumn, "9C*", "TH*", false},
    {Stairs, ToColumn, "AC*", "KH*", false},
    {Stairs, ToColumn, "", "7S*", true},
    {Stairs, ToReserve, "5D*", "4S*", false},
    // Difficult Sequence: up in alternate colours whatever the suit; down in alternate colours.
    {DifficultSequence, ToFoundation, "AH*", "2S*", true},
    {DifficultSequence, ToFoundation, "AH*", "2C*", true},
    {DifficultSequence, ToFoundation, "AH*", "2D*", false},
    {DifficultSequence, ToFoundation, "AH* 2S*", "4H*", false},
    {DifficultSequence, ToFoundation, "", "AS*", false},
    {DifficultSequence, ToFoundation, "AH* 2S* 3D* 4C* 5H* 6S* 7D* 8C* 9H* TS* JD* QC* KH*", "AS*", false},
    {DifficultSequence, ToColumn, "9C*", "8D*", true},
    {DifficultSequence, ToColumn, "9C*", "8S*", false},
    {DifficultSequence, ToColumn, "AC*", "KD*", true},
    {DifficultSequence, ToColumn, "", "4S*", true},
    {KingSolomonsCave, ToFoundation, "AD*", "2D*", true},
    {KingSolomonsCave, ToFoundation, "AD*", "2H*", false},
    {KingSolomonsCave, ToFoundation, "AD* 2D* 3D* 4D* 5D* 6D* 7D* 8D* 9D* TD* JD* QD* KD*", "AD*", false},
    {KingSolomonsCave, ToColumn, "9C*", "8C*", true},
    {KingSolomonsCave, ToColumn, "9C*", "8S*", false},
    {KingSolomonsCave, ToColumn, "", "QH*", true},
    {FortunesFavor, ToFoundation, "AS* 2S*", "3S*", true},
    {FortunesFavor, ToFoundation, "AS* 2S*", "3C*", false},
    {FortunesFavor, ToFoundation, "", "AS*", false},
    {FortunesFavor, ToColumn, "9C*", "8C*", true},
    {FortunesFavor, ToColumn, "9C*", "8D*", false},
    {FortunesFavor, ToColumn, "", "8D*", true},
};

TEST_F(StockAndWaste, WhatEachGroupTakes) {
  for (const TAddCase& c : AddCases) {
    SCOPED_TRACE(testing::Message() << c.Game << " " << c.Target << ": " << c.Card << " on '" << c.Pile << "'");
    Bare(c.Game);
    TDeck* target = c.Target == ToFoundation ? R.Foundation[2]
                    : c.Target == ToColumn   ? R.Tableau[2]
                    : c.Target == ToReserve  ? R.Reserve[1]
                                             : R.Waste;
    TDeck* from = c.Target == ToWaste ? R.Tableau[1] : R.Waste;
    Lay({{target, c.Pile}, {from, c.Card}});
    EXPECT_EQ(Accepts(target, from), c.Accepts);
  }
}

// A move from a column onto a column: what moves and what stays.
TEST_F(StockAndWaste, ColumnMoves) {
  const struct {
    int Game;
    const char* Target;
    const char* Source;
    const char* TargetAfter;
    const char* SourceAfter;
  } cases[] = {
      // Single cards only: the run stays together.
      {Rectangle, "9C*", "2D* 8C*", "9C* 8C*", "2D*"},
      {Rectangle, "TC*", "9C* 8C*", "TC*", "9C* 8C*"},
      {Rectangle, "", "9C* 8C*", "8C*", "9C*"},
      // Runs in suit move as a unit, or the part of them that fits.
      {Desire, "TC*", "2D* 9C* 8C*", "TC* 9C* 8C*", "2D*"},
      {Desire, "TS*", "JS* TS* 9S*", "TS* 9S*", "JS* TS*"},
      {Desire, "TS*", "9S* 8H*", "TS*", "9S* 8H*"},
      {Desire, "", "2D*", "2D*", ""},
      {Doubt, "TC*", "2D* 9C* 8C*", "TC* 9C* 8C*", "2D*"},
      {Stairs, "TC*", "2D* 9H* 8S* 7D*", "TC* 9H* 8S* 7D*", "2D*"},
      {Stairs, "9D*", "TS* 9H* 8S* 7D*", "9D* 8S* 7D*", "TS* 9H*"},
      {Stairs, "AC*", "2D* KH*", "AC*", "2D* KH*"},
      {DifficultSequence, "TC*", "2D* 9H* 8S*", "TC*", "2D* 9H* 8S*"},  // single cards only
      {DifficultSequence, "9D*", "2D* 9H* 8S*", "9D* 8S*", "2D* 9H*"},
      {KingSolomonsCave, "TC*", "2D* 9C* 8C*", "TC* 9C* 8C*", "2D*"},
      {FortunesFavor, "TC*", "9C* 8C*", "TC*", "9C* 8C*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Source << " onto '" << c.Target << "'");
    Bare(c.Game);
    Lay({{R.Tableau[1], c.Target}, {R.Tableau[2], c.Source}});
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Describe(R.Tableau[1]), c.TargetAfter);
    EXPECT_EQ(Describe(R.Tableau[2]), c.SourceAfter);
  }
}

// ---- automatic moves and the end ---------------------------------------------------------------

// With automatic play off only base cards go home, from a column, the reserve or the waste;
// with it on, the next card of a suit follows.
TEST_F(StockAndWaste, BasesGoHomeAndCardsFollow) {
  const struct {
    int Game;
    const char* Base;
    const char* Next;
  } cases[] = {
      {Rectangle, "7D*", "8D*"},
      {Desire, "AD*", "2D*"},
      {Doubt, "AS*", "2S*"},
      {Stairs, "AH*", "2H*"},
      {DifficultSequence, "AH*", "2C*"},
      {KingSolomonsCave, "AC*", "2C*"},
      {FortunesFavor, "AC*", "2C*"},
  };
  for (const auto& c : cases) {
    for (const int source : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << c.Game << " from " << (source == 0 ? "a column" : source == 1 ? "the waste" : "the reserve"));
      Bare(c.Game);
      if (source == 2 && !R.Reserve[1]) continue;
      TDeck* from = source == 0 ? R.Tableau[2] : source == 1 ? R.Waste : R.Reserve[1];
      Lay({{from, c.Base}, {R.Tableau[1], c.Next}});
      R.AutoplayOff = 1;
      Tick();
      Tick();
      EXPECT_EQ(Describe(R.Foundation[1]), c.Base) << "the first empty foundation";
      EXPECT_EQ(from->CardsCount(), 0);
      EXPECT_EQ(R.Tableau[1]->CardsCount(), 1) << "no autoplay";
      R.AutoplayOff = 0;
      Tick();
      EXPECT_EQ(Describe(R.Foundation[1]), std::string(c.Base) + " " + c.Next);
    }
  }
}

TEST_F(StockAndWaste, WonWhenEveryFoundationHoldsThirteen) {
  for (const int game : {Rectangle, Desire, Doubt, Stairs, DifficultSequence, KingSolomonsCave, FortunesFavor}) {
    for (const int missing : {0, 1}) {
      SCOPED_TRACE(testing::Message() << game << " missing " << missing);
      Bare(game);
      const int base = R.Foundation[1]->CardVal;
      const std::string ranks = "A23456789TJQK";
      const auto suitFrom = [&](char suit, int leave) {
        std::string out;
        for (int k = 0; k < 13 - leave; ++k) out += std::string{ranks[static_cast<std::size_t>((base - 1 + k) % 13)], suit, '*', ' '};
        return out;
      };
      const char suits[] = "CDHS";
      for (int f = 1; f <= R.Foundation.Count(); ++f)
        Set(R.Foundation[f], suitFrom(suits[(f - 1) % 4], f == 1 ? missing : 0));
      R.AutoplayOff = 1;
      Tick();
      EXPECT_EQ(R.Won, missing == 0);
    }
  }
}

// A double click sends the top card to the first foundation that takes it, never onto a full
// one; the base card is left to the rule timer.
TEST_F(StockAndWaste, DoubleClickSendsHome) {
  const struct {
    int Game;
    const char* F1;
    const char* F2;
    const char* Card;
    bool Goes;
  } cases[] = {
      {Rectangle, "7S*", "7H* 8H*", "9H*", true},
      {Rectangle, "7S* 8S* 9S* TS* JS* QS* KS* AS* 2S* 3S* 4S* 5S* 6S*", "", "7S*", false},
      {Rectangle, "", "", "7S*", false},
      {Desire, "AS*", "AH* 2H*", "3H*", true},
      {Desire, "AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS* JS* QS* KS*", "", "AS*", false},
      {DifficultSequence, "AS*", "AH*", "2C*", true},
      {DifficultSequence, "AS*", "", "2S*", false},
      {FortunesFavor, "AS*", "AH* 2H*", "3H*", true},
      {FortunesFavor, "AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS* JS* QS* KS*", "", "AS*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card);
    Bare(c.Game);
    Lay({{R.Foundation[1], c.F1}, {R.Foundation[2], c.F2}, {R.Tableau[3], c.Card}});
    DoubleClick(R.Tableau[3]);
    EXPECT_EQ(R.Tableau[3]->CardsCount(), c.Goes ? 0 : 1);
  }
}

// The reserve's next card turns up when the top one leaves, to a foundation or an empty
// column; undo turns it down again.
TEST_F(StockAndWaste, TheReserveUncoversItsNextCard) {
  for (const int game : {Desire, Doubt, Stairs}) {
    for (const bool home : {false, true}) {
      SCOPED_TRACE(testing::Message() << game << (home ? " to a foundation" : " to a column"));
      Bare(game);
      Lay({{R.Reserve[1], home ? "5S 2H*" : "5S 9C*"}, {R.Tableau[1], ""}, {R.Foundation[1], "AH*"}});
      Move(R.Reserve[1], home ? R.Foundation[1] : R.Tableau[1]);
      EXPECT_EQ(Describe(R.Reserve[1]), "5S*");
      R.Board1->Undo();
      EXPECT_EQ(Describe(R.Reserve[1]), home ? "5S 2H*" : "5S 9C*");
    }
  }
}

// ---- the stock -------------------------------------------------------------------------------

TEST_F(StockAndWaste, StockTurnsOneCardAndRedealsAsTheRowSays) {
  const struct {
    int Game;
    int Redeals;  // -1: without limit
  } cases[] = {
      {Rectangle, 0},
      {Desire, 0},
      {Doubt, 2},
      {Stairs, 1},
      {DifficultSequence, 1},
      {KingSolomonsCave, -1},
      {FortunesFavor, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    Set(R.Waste, "");
    Set(R.Stock, "2C 3C");
    R.Stock->Click();
    EXPECT_EQ(Describe(R.Waste), "3C*");
    R.Stock->Click();
    EXPECT_EQ(Describe(R.Waste), "3C* 2C*");
    const int passes = c.Redeals < 0 ? 5 : c.Redeals;
    for (int p = 0; p < passes; ++p) {
      EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing) << "a redeal is left";
      R.Stock->Click();
      ASSERT_EQ(Describe(R.Stock), "2C 3C") << "pass " << p + 2 << ": the waste comes back face down";
      if (p == 0) {
        R.Board1->Undo();
        EXPECT_EQ(Describe(R.Waste), "3C* 2C*") << "the redeal is undone";
        R.Board1->Redo();
        ASSERT_EQ(Describe(R.Stock), "2C 3C");
      }
      R.Stock->Click();
      R.Stock->Click();
    }
    if (c.Redeals >= 0) {
      R.Stock->Click();
      EXPECT_EQ(R.Stock->CardsCount(), 0) << "no more passes";
      EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
    }
    R.Board1->Undo();
    R.Board1->Undo();
    EXPECT_EQ(R.Stock->CardsCount(), 2) << "undo takes the cards back";
  }
}

// A stock turned without limit shows the red cross only once it and the waste are both used
// up, so that the stuck check can end the game; undo brings the ring back.
TEST_F(StockAndWaste, AnEndlessStockEndsWithTheWaste) {
  Deal(KingSolomonsCave, 1);
  EmptyAll();
  // Columns that take nothing from each other, and one that takes the waste's card.
  const char* tops[] = {"KC*", "KD*", "KH*", "KS*", "KC*", "KD*", "KH*", "KS*", "JC*", "JD*", "JH*", "4H*"};
  for (int i = 1; i <= 12; ++i) Set(R.Tableau[i], tops[i - 1]);
  Set(R.Waste, "3H*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing) << "the waste can still be turned";
  EXPECT_FALSE(R.YouAreStuck());
  Move(R.Waste, R.Tableau[12]);
  ASSERT_EQ(R.Waste->CardsCount(), 0);
  Tick();
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
  EXPECT_TRUE(R.YouAreStuck());
  R.Stock->Click();  // an empty stock over an empty waste does nothing
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Waste), "3H*");
  EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
}

// A column emptied by a move takes the waste's top card at once, else the stock's, turned up;
// with both used up it stays empty. The refill is part of the move's undo step.
TEST_F(StockAndWaste, AnEmptiedColumnIsRefilled) {
  const struct {
    const char* Waste;
    const char* Stock;
    const char* After;  // T1 afterwards
  } cases[] = {
      {"5D* 9S*", "4C", "9S*"},
      {"", "4C 7H", "7H*"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    for (const bool home : {false, true}) {
      SCOPED_TRACE(testing::Message() << "waste '" << c.Waste << "', stock '" << c.Stock << "'" << (home ? ", to a foundation" : ", to a column"));
      Bare(FortunesFavor);
      Lay({{R.Tableau[1], "2H*"}, {R.Tableau[2], "3H*"}, {R.Foundation[1], "AH*"}, {R.Waste, c.Waste}, {R.Stock, c.Stock}});
      Move(R.Tableau[1], home ? R.Foundation[1] : R.Tableau[2]);
      EXPECT_EQ(Describe(home ? R.Foundation[1] : R.Tableau[2]), home ? "AH* 2H*" : "3H* 2H*");
      EXPECT_EQ(Describe(R.Tableau[1]), c.After);
      R.Board1->Undo();
      EXPECT_EQ(Describe(R.Tableau[1]), "2H*") << "one undo step";
      EXPECT_EQ(Describe(R.Waste), c.Waste);
      EXPECT_EQ(Describe(R.Stock), c.Stock);
    }
  }
}

}  // namespace
