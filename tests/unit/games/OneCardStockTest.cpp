#include <string>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;
using Games::pkColumn;
using Games::pkWaste;

namespace {

constexpr int Cornfield = 60, Voracious = 62, Alternations = 64, SleepingMaids = 66, Overage = 101,
              EightSphinxes = 46;

struct OneCardStock : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;

  // Asks the pile's add handler about the top card of another pile, as the hints do.
  bool Accepts(TDeck* target, TDeck* from) {
    TCard* card = from->TopCard();
    bool action = true;
    target->OnAddWithRule(target, card, action, false);
    return action;
  }
  // Clears the piles first, then lays each: a card may move between them from case to case.
  void Lay(std::initializer_list<std::pair<TDeck*, const char*>> piles) {
    for (const auto& p : piles) Set(p.first, "");
    for (const auto& p : piles) Set(p.first, p.second);
  }
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
};

// ---- deals ---------------------------------------------------------------------------------

struct TDealRow {
  int Game;
  int Columns, ColumnCards;
  enum { AllUp, OddUp } Faces;  // OddUp: the first, third, … card from the bottom
  int StockCards;
  int Foundations, Base;
  TCardRule Rule;
  int Score, Counter, Number;
  int StockLook;
  TDeckEvent (*FoundationAdd)(G*);
  TDeckEEvent (*SendHome)(G*);
  TNotifyEvent (*Timer)(G*);
  int Reserves = 0, ReserveCards = 0;  // face down
};

const TDealRow DealRows[] = {
    {Cornfield, 6, 8, TDealRow::AllUp, 56, 8, 13, &RuleSuitDown, -104, 1, 3, seGreenRing, &TDeckEvent::Of<&G::SuitDownAdd>,
     &TDeckEEvent::Of<&G::SuitDownToFoundation>, &TNotifyEvent::Of<&G::Uni_Timer>},
    {Voracious, 12, 1, TDealRow::AllUp, 92, 8, 1, &RuleSuitUp, -104, -1, -1, seRedCross, &TDeckEvent::Of<&G::AddToFoundation>,
     &TDeckEEvent::Of<&G::SendToFoundation>, nullptr},
    {Alternations, 7, 7, TDealRow::OddUp, 55, 8, 1, &RuleSuitUp, -104, -1, -1, seRedCross,
     &TDeckEvent::Of<&G::AddToFoundation>, &TDeckEEvent::Of<&G::SendToFoundation>, &TNotifyEvent::Of<&G::Uni_Timer>},
    {SleepingMaids, 8, 1, TDealRow::AllUp, 48, 8, 13, &RuleSuitUp, -104, 1, 3, seGreenRing,
     &TDeckEvent::Of<&G::AddToFoundation>, &TDeckEEvent::Of<&G::SendToFoundation>, &TNotifyEvent::Of<&G::Uni_Timer>,
     12, 4},
    {Overage, 6, 7, TDealRow::AllUp, 62, 8, 1, &RuleSuitUp, -104, 1, 3, seGreenRing, &TDeckEvent::Of<&G::AddSuitUp>,
     &TDeckEEvent::Of<&G::SendToFoundation>, &TNotifyEvent::Of<&G::Uni_Timer>},
    {EightSphinxes, 8, 1, TDealRow::AllUp, 96, 8, 1, &RuleSuitUp, -104, -1, -1, seRedCross,
     &TDeckEvent::Of<&G::AddToFoundation>, &TDeckEEvent::Of<&G::SendToFoundation>, &TNotifyEvent::Of<&G::Uni_Timer>},
};

TEST_F(OneCardStock, EachGameDealsItsRow) {
  for (const TDealRow& row : DealRows) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      // Creation order: the gathering pile (kept as the waste), the stock, the foundations,
      // the columns.
      ASSERT_NE(R.Waste, nullptr);
      ASSERT_NE(R.Stock, nullptr);
      EXPECT_EQ(R.Waste->DeckID(), 1);
      EXPECT_EQ(R.Stock->DeckID(), 2);
      EXPECT_EQ(R.Waste->CardsCount(), 0);
      EXPECT_EQ(R.Waste->Tag, pkWaste);
      EXPECT_TRUE(R.Waste->OnDoubleSelect == row.SendHome(&R));
      EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
      EXPECT_EQ(R.Stock->ShowEmpty(), row.StockLook);
      EXPECT_TRUE(R.Stock->OnSelect.Is<&G::DealOneCounted>());
      EXPECT_EQ(static_cast<bool>(R.Stock->OnEmptySelect), row.Number > 1) << "redeals only where passes are";
      for (const TCard* c = R.Stock->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());
      int cards = R.Stock->CardsCount();

      ASSERT_EQ(R.Foundation.Count(), row.Foundations);
      for (int f = 1; f <= row.Foundations; ++f) {
        TDeck* d = R.Foundation[f];
        EXPECT_EQ(d->DeckID(), 2 + f);
        EXPECT_EQ(d->CardsCount(), 0);
        EXPECT_EQ(d->ShowEmpty(), seFoundation);
        EXPECT_EQ(d->CardVal, row.Base);
        EXPECT_EQ(d->Rule, row.Rule);
        EXPECT_EQ(d->DeckTag, row.Foundations);
        EXPECT_TRUE(d->OnSelect.Is<&G::DenyHandler>());
        EXPECT_TRUE(d->OnAddWithRule == row.FoundationAdd(&R));
        EXPECT_EQ(d->OnAfterMove.Is<&G::TurnUpExposed>(), row.Faces != TDealRow::AllUp) << "a card sent home turns up";
      }
      ASSERT_EQ(R.Reserve.Count(), row.Reserves);
      for (int i = 1; i <= row.Reserves; ++i) {
        TDeck* d = R.Reserve[i];
        EXPECT_EQ(d->DeckID(), 2 + row.Foundations + i);
        EXPECT_EQ(d->CardsCount(), row.ReserveCards);
        for (const TCard* c = d->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());
        EXPECT_TRUE(d->OnAddWithRule.Is<&G::DenyHandler>());
        EXPECT_TRUE(d->OnDoubleSelect == row.SendHome(&R));
        cards += d->CardsCount();
      }
      ASSERT_EQ(R.Tableau.Count(), row.Columns);
      for (int i = 1; i <= row.Columns; ++i) {
        TDeck* t = R.Tableau[i];
        EXPECT_EQ(t->DeckID(), 2 + row.Foundations + row.Reserves + i);
        EXPECT_EQ(t->CardsCount(), row.ColumnCards) << "T" << i;
        EXPECT_EQ(t->Tag, pkColumn);
        EXPECT_EQ(t->DeckTag, row.Columns);
        EXPECT_TRUE(t->CanShowCard);
        EXPECT_TRUE(t->OnDoubleSelect == row.SendHome(&R));
        for (int k = 1; k <= t->CardsCount(); ++k)
          EXPECT_EQ(t->CardAt(t->CardsCount() + 1 - k)->Face(), row.Faces == TDealRow::AllUp || k % 2 == 1)
              << "T" << i << " card " << k << " from the bottom";
        EXPECT_EQ(t->OnAfterMove.Is<&G::TurnUpExposed>(), row.Faces != TDealRow::AllUp);
        // The columns lie side by side, none over another.
        if (i > 1) {
          EXPECT_GE(t->Left(), R.Tableau[i - 1]->Left() + 71);
        }
        cards += t->CardsCount();
      }
      EXPECT_EQ(cards, 104);
      EXPECT_EQ(R.Board1->Score(), row.Score);
      EXPECT_EQ(R.Board1->Rotation_Counter(), row.Counter);
      EXPECT_EQ(R.Board1->Rotation_Number, row.Number);
      // A timer of the game's own is tested by what it does.
      if (row.Timer) {
        EXPECT_TRUE(R.Board1->RuleTimer().OnTimer == row.Timer(&R));
      } else {
        EXPECT_TRUE(R.Board1->RuleTimer().OnTimer && !R.Board1->RuleTimer().OnTimer.Is<&G::Uni_Timer>());
      }
      EXPECT_TRUE(R.Board1->History.empty());
    }
  }
}

// The rounds go over all columns before the rest goes to the stock: the first card drawn
// lies at the bottom of T1, the next at the bottom of T2.
TEST_F(OneCardStock, RoundsGoOverAllColumnsBeforeTheStock) {
  Deal(Cornfield, 4711);
  Games::TGenerator gen{4711};
  std::vector<int> pile;  // the gathering pile, top last
  for (int i = 1; i <= 104; ++i) pile.push_back(i);
  const auto draw = [&] {
    const auto pos = static_cast<std::ptrdiff_t>(gen.Random(static_cast<std::uint32_t>(pile.size())));
    const int id = *(pile.end() - 1 - pos);
    pile.erase(pile.end() - 1 - pos);
    return id;
  };
  std::vector<std::vector<int>> columns(6);
  for (int round = 0; round < 8; ++round)
    for (auto& c : columns) c.push_back(draw());
  for (int i = 1; i <= 6; ++i) {
    std::vector<int> dealt;
    for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) dealt.insert(dealt.begin(), c->CardID);
    EXPECT_EQ(dealt, columns[static_cast<std::size_t>(i - 1)]) << "T" << i;
  }
  EXPECT_EQ(R.Stock->CardAt(56)->CardID, draw()) << "the stock's bottom card is the next one drawn";
}

// ---- foundations ----------------------------------------------------------------------------

TEST_F(OneCardStock, FoundationRulesOfEachGame) {
  const std::string fullDown = "KH* QH* JH* TH* 9H* 8H* 7H* 6H* 5H* 4H* 3H* 2H* AH*";
  const struct {
    int Game;
    std::string Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {Cornfield, "KH* QH*", "JH*", true},  {Cornfield, "KH* QH*", "JD*", false},  // in suit
      {Cornfield, "KH* QH*", "KH*", false}, {Cornfield, "KH*", "AH*", false},      // down only
      {Cornfield, "", "KH*", false},  // the base arrives by the timer
      {Cornfield, fullDown, "KH*", false},  // a full foundation never wraps round
      {Voracious, "AH* 2H*", "3H*", true},  {Voracious, "AH* 2H*", "3S*", false},
      {Voracious, "", "AH*", false},
      {SleepingMaids, "KH*", "AH*", true},  {SleepingMaids, "KH* AH*", "2H*", true},  // King first
      {SleepingMaids, "KH*", "QH*", false}, {SleepingMaids, "", "KH*", false},
      {SleepingMaids, "KH* AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH* JH* QH*", "KH*", false},
      {Overage, "AH* 2H*", "3H*", true}, {Overage, "AH*", "3H*", false}, {Overage, "", "AH*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Top);
    Deal(c.Game, 1);
    EmptyAll();
    Lay({{R.Foundation[2], c.Top.c_str()}, {R.Tableau[1], c.Card}});
    EXPECT_EQ(Accepts(R.Foundation[2], R.Tableau[1]), c.Accepts);
  }
}

// A double click sends the card to the first foundation that takes it; never onto a full one.
TEST_F(OneCardStock, DoubleClickSendsHome) {
  const struct {
    int Game;
    const char* F1;
    const char* F2;
    const char* Card;
    const char* F2After;  // nullptr: the card stays
  } cases[] = {
      {Cornfield, "KS* QS*", "KH* QH*", "JH*", "KH* QH* JH*"},
      {Cornfield, "KS*", "KH* QH*", "JS*", nullptr},
      {Cornfield, "", "", "KH*", nullptr},  // the timer places bases
      {Cornfield, "KS* QS* JS* TS* 9S* 8S* 7S* 6S* 5S* 4S* 3S* 2S* AS*", "", "KS*", nullptr},
      {Voracious, "AS* 2S*", "AH* 2H*", "3H*", "AH* 2H* 3H*"},
      {Voracious, "AS*", "AH*", "3H*", nullptr},
      // The other pack's Ace would wrap onto a full foundation's King.
      {Voracious, "AS* 2S* 3S* 4S* 5S* 6S* 7S* 8S* 9S* TS* JS* QS* KS*", "", "AS*", nullptr},
  };
  for (const auto& c : cases) {
    for (const bool fromWaste : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << (fromWaste ? " from the waste" : ""));
      Deal(c.Game, 1);
      EmptyAll();
      TDeck* from = fromWaste ? R.Waste : R.Tableau[3];
      Lay({{R.Foundation[1], c.F1}, {R.Foundation[2], c.F2}, {from, c.Card}});
      from->Click();
      from->DblClick();
      if (c.F2After) {
        EXPECT_EQ(Describe(R.Foundation[2]), c.F2After);
        EXPECT_EQ(from->CardsCount(), 0);
      } else {
        EXPECT_EQ(from->CardsCount(), 1);
      }
    }
  }
}

// ---- columns --------------------------------------------------------------------------------

TEST_F(OneCardStock, ColumnRulesOfEachGame) {
  const struct {
    int Game;
    const char* Target;  // T1
    const char* Source;  // T2
    const char* After;   // T1 afterwards; nullptr when refused
  } cases[] = {
      {Cornfield, "9C*", "TH*", "9C* TH*"},  // up in any suit
      {Cornfield, "9C*", "TC*", "9C* TC*"},
      {Cornfield, "KC*", "AD*", "KC* AD*"},  // round the corner
      {Cornfield, "9C*", "8C*", nullptr},
      {Cornfield, "9C*", "JC*", nullptr},
      {Cornfield, "5C*", "2D* 6H* 7S* 8D*", "5C* 6H* 7S* 8D*"},  // the run moves as a unit
      {Cornfield, "6C*", "2D* 6H* 7S* 8D*", "6C* 7S* 8D*"},      // the part of it that fits
      {Cornfield, "5C*", "6H* 9S* 8D*", nullptr},                 // 8 on 9 is no upward run
      {Voracious, "9C*", "8C*", "9C* 8C*"},                       // down in suit
      {Voracious, "9C*", "8S*", nullptr},
      {Voracious, "9C*", "TC*", nullptr},
      {Voracious, "AC*", "KC*", "AC* KC*"},                       // round the corner
      {Voracious, "9C*", "2D* 8C* 7C* 6C*", "9C* 8C* 7C* 6C*"},  // the run moves as a unit
      {Voracious, "7C*", "2D* 8C* 7C* 6C*", "7C* 6C*"},
      {Voracious, "9C*", "2D* 8C* 7D* 6D*", nullptr},            // 7D on 8C is no run
      {Alternations, "9C*", "8C*", "9C* 8C*"},                    // down in any suit
      {Alternations, "9C*", "8D*", "9C* 8D*"},
      {Alternations, "9C*", "TD*", nullptr},
      {SleepingMaids, "9C*", "2D* 8C* 7C* 6C*", "9C* 8C* 7C* 6C*"},
      {SleepingMaids, "9C*", "8D*", nullptr},
      {Overage, "9C*", "2D* 8C* 7C* 6C*", "9C* 8C* 7C* 6C*"},
      {Overage, "9C*", "8H*", nullptr},
      {Alternations, "AC*", "KD*", "AC* KD*"},                    // round the corner
      {Alternations, "9C*", "2D* 8S* 7H* 6H*", "9C* 8S* 7H* 6H*"},  // the run moves as a unit
      {Alternations, "8C*", "2D 8S* 7H* 6H*", "8C* 7H* 6H*"},
      {Alternations, "9C*", "8S 7H* 6H*", nullptr},               // a face-down card ends the run
      {EightSphinxes, "9C*", "8C*", "9C* 8C*"},                   // down in any suit
      {EightSphinxes, "9C*", "TD*", nullptr},
      {EightSphinxes, "AC*", "KD*", "AC* KD*"},                   // round the corner
      {EightSphinxes, "8C*", "2D* 8S* 7H* 6D*", "8C* 7H* 6D*"},   // the part of the run that fits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Source << " onto " << c.Target);
    Deal(c.Game, 1);
    EmptyAll();
    Lay({{R.Tableau[1], c.Target}, {R.Tableau[2], c.Source}});
    const std::string before = Describe(R.Tableau[1]);
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Describe(R.Tableau[1]), c.After ? c.After : before);
  }
}

// An empty column takes any single card, or the whole run when the player asks for it.
TEST_F(OneCardStock, AnEmptyColumnTakesACardOrTheRun) {
  const struct {
    int Game;
    const char* Run;
    int Answer;
    const char* Moved;
  } cases[] = {
      {Cornfield, "2D* 6H* 7S* 8D*", Platform::mrOk, "6H* 7S* 8D*"},
      {Cornfield, "2D* 6H* 7S* 8D*", Platform::mrYes, "8D*"},
      {Cornfield, "2D* 6H* 7S* 8D*", Platform::mrCancel, ""},
      {Voracious, "2D* 8C* 7C* 6C*", Platform::mrOk, "8C* 7C* 6C*"},
      {Voracious, "2D* 8C* 7C* 6C*", Platform::mrYes, "6C*"},
      {Alternations, "2D* 8S* 7H* 6H*", Platform::mrOk, "8S* 7H* 6H*"},
      {Alternations, "KD 8S* 7H* 6H*", Platform::mrOk, "8S* 7H* 6H*"},  // up to a face-down card
      {Alternations, "AD* KS* QH*", Platform::mrOk, "KS* QH*"},  // the Ace under a King stays
      {Alternations, "2D* 8S* 7H* 6H*", Platform::mrYes, "6H*"},
      {Alternations, "2D* 8S* 7H* 6H*", Platform::mrCancel, ""},
      {EightSphinxes, "2D* 8S* 7H* 6C*", Platform::mrOk, "8S* 7H* 6C*"},
      {EightSphinxes, "2D* 8S* 7H* 6C*", Platform::mrYes, "6C*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": answer " << c.Answer);
    Deal(c.Game, 1);
    EmptyAll();
    Set(R.Tableau[2], c.Run);
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Describe(R.Tableau[1]), c.Moved);
  }
  // A card from the waste goes alone, unasked, onto an empty column or a card: the cards
  // under it lie there by chance.
  for (const int game : {Cornfield, Alternations}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    const char* waste = game == Cornfield ? "3C* 3D*" : "5C* 5D*";
    const char* target = game == Cornfield ? "2H*" : "6H*";
    Set(R.Waste, waste);
    const int asked = Fake.Dialogs.EmptyColAsked;
    Move(R.Waste, R.Tableau[1]);
    EXPECT_EQ(R.Tableau[1]->CardsCount(), 1);
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, asked);
    Set(R.Waste, waste);
    Set(R.Tableau[2], target);
    Move(R.Waste, R.Tableau[2]);
    EXPECT_EQ(Describe(R.Tableau[2]), std::string(target) + (game == Cornfield ? " 3D*" : " 5D*")) << "only the top card";
    EXPECT_EQ(Describe(R.Waste), game == Cornfield ? "3C*" : "5C*");
  }
}

// ---- the stock ------------------------------------------------------------------------------

// The stock turns one card at a time; the waste goes back under it as often as the game
// has passes, and the empty stock then shows the red cross. Undo brings the look back.
TEST_F(OneCardStock, TheStockHasItsPasses) {
  const struct {
    int Game, Cards, Passes;
  } cases[] = {{Cornfield, 56, 3}, {Voracious, 92, 1}, {Alternations, 55, 1}, {SleepingMaids, 48, 3},
                {Overage, 62, 3}, {EightSphinxes, 96, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    TBoard& b = *R.Board1;
    for (int pass = 1; pass <= c.Passes; ++pass) {
      TCard* top = R.Stock->TopCard();
      R.Stock->Click();
      EXPECT_EQ(R.Waste->TopCard(), top);
      EXPECT_TRUE(top->Face());
      while (R.Stock->TopCard()) R.Stock->Click();
      EXPECT_EQ(R.Waste->CardsCount(), c.Cards);
      EXPECT_EQ(R.Stock->ShowEmpty(), pass == c.Passes ? seRedCross : seGreenRing) << "pass " << pass;
      R.Stock->Click();  // the empty stock: a redeal while passes are left
      EXPECT_EQ(R.Stock->CardsCount(), pass < c.Passes ? c.Cards : 0) << "pass " << pass;
    }
    if (c.Passes == 1) {
      EXPECT_EQ(b.Rotation_Counter(), -1) << "no passes counted";
      continue;
    }
    EXPECT_EQ(b.Rotation_Counter(), c.Passes);
    b.Undo();  // the last card turned
    EXPECT_EQ(R.Stock->CardsCount(), 1);
    EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross) << "still the last pass";
    while (b.HistoryPos >= 0 && b.Rotation_Counter() == c.Passes) b.Undo();
    EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing) << "a pass is left again";
  }
}

// ---- automatic moves ------------------------------------------------------------------------

TEST_F(OneCardStock, TheTimerPlacesBasesAndPlaysDownward) {
  Deal(Cornfield, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.Tableau[1], "5C* KD*");
  Set(R.Waste, "KS*");
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "KD*") << "a base goes home with autoplay off";
  Tick();
  EXPECT_EQ(Describe(R.Foundation[2]), "KS*");
  Set(R.Tableau[2], "QD*");
  Tick();
  EXPECT_EQ(R.Tableau[2]->CardsCount(), 1) << "nothing else with autoplay off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "KD* QD*");
}

// Voracious's foundations take whatever fits, however far ahead of the others.
TEST_F(OneCardStock, VoraciousPlaysEveryCardThatFits) {
  Deal(Voracious, 1);
  EmptyAll();
  Set(R.Foundation[1], "AH* 2H* 3H* 4H*");
  Set(R.Tableau[5], "9C* 5H*");
  Set(R.Waste, "AS*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[2]), "AS*") << "a base goes home with autoplay off";
  Tick();
  EXPECT_EQ(Describe(R.Tableau[5]), "9C* 5H*") << "nothing else with autoplay off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AH* 2H* 3H* 4H* 5H*") << "not held back by the empty foundations";
  // Cornfield's timer holds the same kind of card back.
  Deal(Cornfield, 1);
  EmptyAll();
  Set(R.Foundation[1], "KH* QH* JH* TH*");
  Set(R.Tableau[5], "9C* 9H*");
  Tick();
  EXPECT_EQ(Describe(R.Tableau[5]), "9C* 9H*");
}

// A card that leaves a column, for another column or for a foundation, turns up the card
// it uncovers; undo turns it down again.
TEST_F(OneCardStock, AlternationsTurnsUpWhatAMoveUncovers) {
  Deal(Alternations, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.Tableau[1], "9C* 5S 8H*");
  Set(R.Tableau[2], "9S*");
  Set(R.Foundation[1], "AD* 2D* 3D*");
  Set(R.Tableau[3], "KD 4D*");
  Move(R.Tableau[1], R.Tableau[2]);
  EXPECT_TRUE(R.Tableau[1]->TopCard()->Face());
  R.Tableau[3]->Click();
  R.Tableau[3]->DblClick();
  EXPECT_EQ(Describe(R.Foundation[1]), "AD* 2D* 3D* 4D*");
  EXPECT_EQ(Describe(R.Tableau[3]), "KD*");
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Tableau[3]), "KD 4D*");
}

// A sleeping reserve card wakes by a click, one step of undo; it then plays like a waste
// card, and the next one sleeps until clicked in turn.
TEST_F(OneCardStock, ASleepingMaidWakesWhenClicked) {
  Deal(SleepingMaids, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  TDeck* maid = R.Reserve[3];
  Set(maid, "4C 8D");
  Set(R.Tableau[1], "9D*");
  Move(maid, R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9D*") << "a sleeping card cannot be taken";
  EXPECT_EQ(Describe(maid), "4C 8D*") << "but the click woke it";
  Move(maid, R.Tableau[1]);
  EXPECT_EQ(Describe(R.Tableau[1]), "9D* 8D*");
  EXPECT_EQ(Describe(maid), "4C") << "the next one sleeps";
  R.Board1->Undo();
  R.Board1->Undo();
  EXPECT_EQ(Describe(maid), "4C 8D");
  // A sleeping card is a move left: no stuck message while one is there.
  const char* columns[] = {"9D*", "JS*", "4H*", "6C*", "QD*", "2S*", "8H*", "TC*"};
  for (int i = 1; i <= 8; ++i) Set(R.Tableau[i], columns[i - 1]);
  R.Board1->SetRotation_Counter(3);  // the last pass, the stock empty
  R.Stock->SetShowEmpty(seRedCross);
  Tick();
  EXPECT_FALSE(R.YouAreStuck());
  Set(maid, "4C*");
  Tick();
  EXPECT_TRUE(R.YouAreStuck()) << "the Four of Clubs goes nowhere";
}

TEST_F(OneCardStock, WonWhenEveryFoundationIsFull) {
  Deal(Cornfield, 1);
  EmptyAll();
  const std::string suits = "SHDC";
  for (int f = 1; f <= 8; ++f) {
    std::string run;
    for (const char r : std::string("KQJT98765432A")) run += std::string{r, suits[static_cast<std::size_t>((f - 1) % 4)], '*', ' '};
    if (f == 8) run = run.substr(0, run.size() - 4);  // without its Ace
    Set(R.Foundation[f], run);
  }
  Set(R.Tableau[4], "AC*");
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won) << "a foundation of 12";
  R.Tableau[4]->Click();
  R.Tableau[4]->DblClick();
  Tick();
  EXPECT_TRUE(R.Won);
}

}  // namespace
