/*
 * Checks four games with a reserve, foundations that start from a common base rank, and a few
 * columns. Canfield keeps its piles in PilesA, PilesB and SmallPiles, the other three in
 * Foundation, Tableau and Reserve, so shared tests choose the piles by game number. After the deal
 * checks, most tests clear the table, lay a position as text from bottom to top, act, and compare
 * the text again. Some tests drive the rule timer with Tick, and others remove its handler so that
 * a result can come from the move alone.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Canfield = 3, Chameleon = 90, Storehause = 91, Rainbow = 147;
// Cards that fit on nothing in the positions below.
constexpr const char* Kings[] = {"KD*", "KC*", "KH*", "KS*"};

struct CanfieldType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Of(const TDeck* d) { return TTable::Describe(d); }
  // Canfield's reserve is a small pile; for the other games the tests use R.Reserve[1] instead.
  TDeck* Reserve() const { return R.SmallPiles[1]; }
  // Offers the top card of `from` to `to` as the stuck check does.
  bool Accepts(TDeck* to, TDeck* from) {
    TCard* c = from->TopCard();
    // The handler gets the flag by reference and clears it to refuse, so it must start as true.
    bool action = true;
    to->OnAddWithRule(to, c, action, false);
    return action;
  }
};

// Collects the card IDs of all given piles. A card found twice counts once, so a full deal of one
// pack must give exactly 52.
std::set<int> Ids(const std::vector<TDeck*>& decks) {
  std::set<int> ids;
  for (const TDeck* d : decks)
    for (const TCard* c = d->TopCard(); c; c = c->Below) ids.insert(c->CardID);
  return ids;
}

// ---- deals ---------------------------------------------------------------------------------

TEST_F(CanfieldType, CanfieldDealsReserveColumnsBaseAndStock) {
  for (const std::uint32_t number : {1u, 4711u}) {
    SCOPED_TRACE(number);
    Deal(Canfield, number);
    // Creation order: waste, draw fan, stock, reserve, row A (foundations), row B (columns).
    ASSERT_EQ(R.Decks().size(), 12u);
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.DrawFan->DeckID(), 2);
    EXPECT_EQ(R.Stock->DeckID(), 3);
    EXPECT_EQ(Reserve()->DeckID(), 4);
    // These three lists stay empty in this game, whose piles are in PilesA, PilesB and SmallPiles.
    EXPECT_EQ(R.Foundation.Count() + R.Tableau.Count() + R.Reserve.Count(), 0);
    EXPECT_EQ(R.Board1->Score(), -47);
    EXPECT_EQ(R.Board1->Rotation_Counter(), -1) << "redeals without limit";
    EXPECT_TRUE(R.Stock->OnSelect.Is<&G::DealThree>());
    EXPECT_TRUE(R.Stock->OnEmptySelect.Is<&G::RedealThree>());
    EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
    // 52 cards less 13 in the reserve, 4 on columns and 1 base leave 34.
    EXPECT_EQ(R.Stock->CardsCount(), 34);
    for (TCard* c = R.Stock->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());

    TDeck* res = Reserve();
    EXPECT_EQ(std::pair(res->Left(), res->Top()), std::pair(5, 130));
    EXPECT_EQ(res->VShift(), 5);
    EXPECT_EQ(res->Tag, 5);
    ASSERT_EQ(res->CardsCount(), 13);
    EXPECT_TRUE(res->TopCard()->Face());
    for (TCard* c = res->TopCard()->Below; c; c = c->Below) EXPECT_FALSE(c->Face()) << "only the top card is up";

    const int base = R.PilesA[1]->TopCard()->Rank();
    EXPECT_EQ(R.BaseRank, base);
    for (int i = 1; i <= 4; ++i) {
      TDeck* f = R.PilesA[i];
      EXPECT_EQ(f->DeckID(), 4 + i);
      EXPECT_EQ(std::pair(f->Left(), f->Top()), std::pair(250 + 80 * (i - 1), 5));
      EXPECT_EQ(f->ShowEmpty(), seFoundation);
      EXPECT_EQ(f->CardVal, base) << "the empty ones show the base rank";
      // The deal puts a card on the first foundation alone; the other three start empty but
      // already carry the base rank.
      EXPECT_EQ(f->CardsCount(), i == 1 ? 1 : 0);
      EXPECT_TRUE(f->OnAddWithRule.Is<&G::CanfieldFoundationAdd>());
      TDeck* t = R.PilesB[i];
      EXPECT_EQ(t->DeckID(), 8 + i);
      EXPECT_EQ(std::pair(t->Left(), t->Top()), std::pair(250 + 80 * (i - 1), 130));
      EXPECT_EQ(t->VShift(), 18);
      EXPECT_EQ(t->Tag, 4);
      EXPECT_TRUE(t->OnAfterMove.Is<&G::CanfieldTableauAfterMove>());
      ASSERT_EQ(t->CardsCount(), 1);
      EXPECT_TRUE(t->TopCard()->Face());
    }
    EXPECT_EQ(Ids(R.Decks()).size(), 52u);
  }
}

// The draws go reserve, columns, first foundation, stock.
TEST_F(CanfieldType, CanfieldDrawsInItsOrder) {
  Deal(Canfield, 4711);
  // A generator with the deal's own number repeats its random sequence, so the test can predict
  // each card.
  Games::TGenerator g{4711};
  std::vector<int> pile;
  for (int i = 1; i <= 52; ++i) pile.push_back(i);
  const auto draw = [&] {
    // The drawn position counts from the end of the pack: with 52 cards, 0 picks ID 52 and 51
    // picks ID 1. Erasing the card keeps the rest in order, which the next draw depends on.
    const auto pos = static_cast<std::ptrdiff_t>(g.Random(static_cast<std::uint32_t>(pile.size())));
    const int id = *(pile.end() - 1 - pos);
    pile.erase(pile.end() - 1 - pos);
    return id;
  };
  // The first card drawn lies at position 13 and the last at position 1, so the loop runs
  // downwards to follow the order of the draws.
  for (int k = 13; k >= 1; --k) {
    const int id = draw();
    EXPECT_EQ(Reserve()->CardAt(k)->CardID, id);
  }
  // Each draw() changes the pack and the generator, so these checks must stay in the order of the
  // deal. The expectation macro evaluates its arguments once, so one card is drawn per check.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(R.PilesB[i]->TopCard()->CardID, draw());
  EXPECT_EQ(R.PilesA[1]->TopCard()->CardID, draw());
  EXPECT_EQ(R.Stock->CardAt(34)->CardID, draw());
}

TEST_F(CanfieldType, ChameleonStorehauseAndRainbowDealTheirRows) {
  const struct {
    int Game, FoundationLeft, ReserveCards, Columns, ColumnLeft, StockCards;
    bool Counted, Wait;
    // Builds the expected column handler for a given rules object, since an event is bound to its
    // object and can be compared only after the deal. Null leaves the handler unchecked.
    TDeckEvent (*ColumnAdd)(G*);
  } rows[] = {
      {Chameleon, 200, 12, 3, 237, 36, false, false, &TDeckEvent::Of<&G::AnyDownRunAdd>},
      {Storehause, 220, 13, 4, 220, 31, true, false, &TDeckEvent::Of<&G::SuitDownRunAdd>},
      {Rainbow, 220, 13, 4, 220, 34, true, true, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Game);
    Deal(row.Game, 1);
    // Waste, stock, four foundations and one reserve make 7 piles, and the columns follow with IDs
    // from 8.
    ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(7 + row.Columns));
    EXPECT_EQ(R.Waste->DeckID(), 1);
    EXPECT_EQ(R.Stock->DeckID(), 2);
    EXPECT_EQ(R.Reserve[1]->DeckID(), 7);
    EXPECT_EQ(R.Board1->Score(), row.Game == Storehause ? -32 : -47);
    // A counted game starts on pass 1 of 3, while -1 in both values goes with a stock that has no
    // redeal handler.
    EXPECT_EQ(R.Board1->Rotation_Counter(), row.Counted ? 1 : -1);
    EXPECT_EQ(R.Board1->Rotation_Number, row.Counted ? 3 : -1);
    EXPECT_EQ(R.Stock->ShowEmpty(), row.Counted ? seGreenRing : seRedCross);
    EXPECT_EQ(static_cast<bool>(R.Stock->OnEmptySelect), row.Counted);
    // What the other piles leave of 52: Chameleon 52-12-3-1 = 36, Storehause 52-13-4-4 = 31,
    // Rainbow 52-13-4-1 = 34.
    EXPECT_EQ(R.Stock->CardsCount(), row.StockCards);
    EXPECT_EQ(std::pair(R.Stock->Left(), R.Stock->Top()), std::pair(10, 5));

    const int base = R.Foundation[1]->TopCard()->Rank();
    for (int i = 1; i <= 4; ++i) {
      TDeck* f = R.Foundation[i];
      EXPECT_EQ(f->DeckID(), 2 + i);
      EXPECT_EQ(std::pair(f->Left(), f->Top()), std::pair(row.FoundationLeft + 79 * (i - 1), 5));
      EXPECT_EQ(f->CardVal, base);
      EXPECT_EQ(f->Wait, row.Wait);
      // Storehause starts with a card on all four foundations, the others with one on the first.
      EXPECT_EQ(f->CardsCount(), i == 1 || row.Game == Storehause ? 1 : 0);
    }
    if (row.Game == Storehause) {
      EXPECT_EQ(Of(R.Foundation[1]) + Of(R.Foundation[2]) + Of(R.Foundation[3]) + Of(R.Foundation[4]),
                "2S*2H*2D*2C*");
      EXPECT_EQ(base, 2);
    }
    TDeck* res = R.Reserve[1];
    EXPECT_EQ(std::pair(res->Left(), res->Top()), std::pair(100, 125));
    EXPECT_EQ(res->CardsCount(), row.ReserveCards);
    for (TCard* c = res->TopCard(); c; c = c->Below) EXPECT_TRUE(c->Face());
    EXPECT_TRUE(res->OnDoubleSelect.Is<&G::SendToFoundationBelowKing>());
    for (int i = 1; i <= row.Columns; ++i) {
      TDeck* t = R.Tableau[i];
      EXPECT_EQ(t->DeckID(), 7 + i);
      EXPECT_EQ(std::pair(t->Left(), t->Top()), std::pair(row.ColumnLeft + 79 * (i - 1), 125));
      EXPECT_EQ(t->CardsCount(), 1);
      if (row.ColumnAdd) {
        EXPECT_TRUE(t->OnAddWithRule == row.ColumnAdd(&R));
      }
    }
    EXPECT_EQ(Ids(R.Decks()).size(), 52u);
  }
}

// Storehause takes its 2s from the ordered pack: the first random draw is the reserve's first card.
TEST_F(CanfieldType, StorehauseDrawsNothingForItsTwos) {
  Deal(Storehause, 4711);
  Games::TGenerator g{4711};
  // Leaves out IDs 2, 15, 28 and 41, the four 2s, so the first random draw is made from 48 cards
  // and not from 52. With the 2s still in the pack the predicted card would differ.
  std::vector<int> pile;
  for (int i = 1; i <= 52; ++i)
    if (i % 13 != 2) pile.push_back(i);
  const auto pos = static_cast<std::ptrdiff_t>(g.Random(static_cast<std::uint32_t>(pile.size())));
  EXPECT_EQ(R.Reserve[1]->CardAt(13)->CardID, *(pile.end() - 1 - pos));
}

// ---- columns and foundations ---------------------------------------------------------------

// Canfield and Rainbow: alternate colours down round the corner; a run moves as far as it
// fits; an empty column takes any single card.
TEST_F(CanfieldType, CanfieldColumnsBuildDownInAlternateColours) {
  // Accepts gets the column's top card, yet the answer covers the run beneath it: 7C does not fit
  // on 9C, but 8H under it does, so the row with 9S 8H 7C expects true and two cards to move.
  const struct {
    const char* Target;
    const char* Column;
    bool Accepts;
    const char* Moved;  // what arrives on the target
  } cases[] = {
      {"9C*", "8H*", true, "9C* 8H*"},          {"9C*", "8S*", false, "9C*"},
      {"9C*", "7H*", false, "9C*"},             {"AH*", "KS*", true, "AH* KS*"},  // round the corner
      {"9C*", "9S* 8H* 7C*", true, "9C* 8H* 7C*"},  // the part of the run that fits
      {"", "9S* 8H* 7C*", true, "7C*"},          // any single card, no question
  };
  for (const int game : {Canfield, Rainbow}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << game << ": " << c.Column << " onto " << c.Target);
      Deal(game, 1);
      EmptyAll();
      R.AutoplayOff = 1;
      TDeck* a = game == Canfield ? R.PilesB[1] : R.Tableau[1];
      TDeck* b = game == Canfield ? R.PilesB[2] : R.Tableau[2];
      Set(a, c.Target);
      Set(b, c.Column);
      // The count is set back for each row, so the check after the move sees just this row's
      // questions. Even three cards offered to an empty column raise none.
      Fake.Dialogs.EmptyColAsked = 0;
      EXPECT_EQ(Accepts(a, b), c.Accepts);
      Move(b, a);
      EXPECT_EQ(Of(a), c.Moved);
      EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
    }
  }
}

TEST_F(CanfieldType, CanfieldFoundationsGoRoundTheCornerFromTheBase) {
  Deal(Canfield, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  TDeck* f = R.PilesA[2];
  const struct {
    const char* Top;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"KD*", "AD*", true}, {"9D*", "TD*", true}, {"9D*", "TH*", false}, {"9D*", "8D*", false},
      {"", "AD*", false},  // base cards come by the timer only
  };
  // Both piles are laid anew for each row and the cards are merely offered, so one deal serves the
  // whole table.
  for (const auto& c : cases) {
    Set(f, c.Top);
    Set(R.PilesB[1], c.Card);
    EXPECT_EQ(Accepts(f, R.PilesB[1]), c.Accepts) << c.Card << " on " << c.Top;
  }
  // No 13-card limit: the pile of one suit from the base holds the whole suit.
  Set(f, "TD* JD* QD* KD* AD* 2D* 3D* 4D* 5D* 6D* 7D* 8D*");
  // Twelve diamonds from TD round to 8D are laid, which makes 9D the thirteenth and last of the
  // suit.
  Set(R.PilesB[1], "9D*");
  EXPECT_TRUE(Accepts(f, R.PilesB[1]));
}

TEST_F(CanfieldType, AnEmptiedCanfieldColumnTakesTheReserveTopAtOnce) {
  Deal(Canfield, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(Reserve(), "2S 3D 4C*");
  Set(R.PilesB[1], "8H*");
  Set(R.PilesB[2], "9C*");
  // 8H goes onto 9C and empties the first column, and 4C from the reserve fills it without a timer
  // tick.
  Move(R.PilesB[1], R.PilesB[2]);
  EXPECT_EQ(Of(R.PilesB[1]), "4C*") << "refilled within the move";
  EXPECT_EQ(Of(Reserve()), "2S 3D*") << "the reserve's next card turns up";
  // Undo takes back the refill and the move.
  R.Board1->UndoTo(-1);
  // The single UndoTo(-1) has reversed the refill as well as the move, and 3D is face down again
  // under 4C.
  EXPECT_EQ(Of(R.PilesB[1]), "8H*");
  EXPECT_EQ(Of(Reserve()), "2S 3D 4C*");
  // From the reserve onto a column: its next card turns up.
  Set(R.PilesB[3], "5H*");
  Move(Reserve(), R.PilesB[3]);
  EXPECT_EQ(Of(R.PilesB[3]), "5H* 4C*");
  EXPECT_EQ(Of(Reserve()), "2S 3D*");
  // Once the reserve is spent, an empty column stays empty and takes any card.
  Set(Reserve(), "");
  Set(R.PilesB[2], "QS*");
  Set(R.PilesB[4], "JD*");
  // JD leaves its column with nothing in the reserve to follow it, so the gap remains for the 6S
  // offered next.
  Move(R.PilesB[4], R.PilesB[2]);
  EXPECT_EQ(Of(R.PilesB[4]), "");
  Set(R.Waste, "6S*");
  EXPECT_TRUE(Accepts(R.PilesB[4], R.Waste));
}

TEST_F(CanfieldType, CanfieldIsWonByTheMoveThatCompletesTheFoundations) {
  Deal(Canfield, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  // Without the timer handler the win has to be noticed by the double click's own move.
  R.Board1->RuleTimer().OnTimer = {};
  const char* suits = "CDHS";
  for (int i = 1; i <= 4; ++i) {
    std::string text;
    for (const char* r = "A23456789TJQK"; *r; ++r) text += std::string(1, *r) + suits[i - 1] + "* ";
    Set(R.PilesA[i], text);
  }
  // Takes the King off the full fourth pile, leaving 51 cards home, and lays KS on a column as the
  // one move still to make.
  TCard* king = R.PilesA[4]->TopCard();
  R.PilesA[4]->RemoveCard(king);
  king->Hide();
  Set(R.PilesB[1], "KS*");
  EXPECT_FALSE(R.Won);
  // A real double click delivers a plain click first, so both events are sent in that order.
  R.PilesB[1]->Click();
  R.PilesB[1]->DblClick();
  EXPECT_EQ(R.PilesA[4]->CardsCount(), 13);
  EXPECT_TRUE(R.Won);
}

TEST_F(CanfieldType, CanfieldTimerPlacesBaseCardsFromEverySource) {
  const struct {
    const char* Where;
    int Source;  // 0 column, 1 reserve, 2 draw fan, 3 waste under an empty fan
  } cases[] = {{"column", 0}, {"reserve", 1}, {"draw fan", 2}, {"waste", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    Deal(Canfield, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    // Replaces the dealt base rank, so that the 7S laid below counts as a base card whatever the
    // deal gave.
    R.BaseRank = 7;
    Set(R.PilesA[1], "7H*");
    // The waste counts as a source here because EmptyAll has left the draw fan empty.
    TDeck* from = c.Source == 0 ? R.PilesB[2] : c.Source == 1 ? Reserve() : c.Source == 2 ? R.DrawFan : R.Waste;
    // The reserve gets a face-down card under the 7S, so the test can see it turned up once the 7S
    // has gone.
    Set(from, c.Source == 1 ? "2C 7S*" : "7S*");
    Tick();
    EXPECT_EQ(Of(R.PilesA[2]), "7S*");
    if (c.Source == 1) {
      EXPECT_EQ(Of(Reserve()), "2C*") << "the reserve's next card turns up";
    }
  }
  // With autoplay on, a card that fits is played, however far above the others.
  Deal(Canfield, 1);
  EmptyAll();
  R.AutoplayOff = 0;
  R.BaseRank = 7;
  // The heart pile stands at the 9 while the other three foundations are empty, and TH is still
  // played, giving four cards.
  Set(R.PilesA[1], "7H* 8H* 9H*");
  Set(R.PilesB[1], "TH*");
  Tick();
  EXPECT_EQ(R.PilesA[1]->CardsCount(), 4);
}

TEST_F(CanfieldType, DoubleClicksSendToTheFoundations) {
  // Canfield: onto any foundation that takes it; the Chameleon group never onto a King.
  const struct {
    int Game;
    const char* Top;
    const char* Card;
    bool Sent;
  } cases[] = {
      {Canfield, "9D*", "TD*", true}, {Canfield, "KD*", "AD*", true}, {Canfield, "9D*", "TH*", false},
      {Chameleon, "9D*", "TD*", true}, {Chameleon, "KD*", "AD*", false}, {Rainbow, "KD*", "AD*", false},
      {Rainbow, "QD*", "KD*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Top);
    Deal(c.Game, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    TDeck* f = c.Game == Canfield ? R.PilesA[3] : R.Foundation[3];
    TDeck* from = c.Game == Canfield ? R.PilesB[1] : R.Tableau[1];
    Set(f, c.Top);
    Set(from, c.Card);
    from->Click();
    from->DblClick();
    EXPECT_EQ(f->CardsCount(), c.Sent ? 2 : 1);
  }
}

// ---- Chameleon and Rainbow -----------------------------------------------------------------

TEST_F(CanfieldType, ChameleonColumnsTakeRunsDownInAnySuit) {
  const struct {
    const char* Target;
    const char* Column;
    // The answer given if the game asks how to fill an empty column: mrOk moves the whole run,
    // mrYes the top card alone, mrCancel nothing. Asked tells how many questions are expected; a
    // single card such as 5D raises none.
    int Answer;
    const char* Moved;
    int Asked;
  } cases[] = {
      {"9C*", "8C*", Platform::mrOk, "9C* 8C*", 0},         {"9C*", "8H*", Platform::mrOk, "9C* 8H*", 0},
      {"9C*", "7H*", Platform::mrOk, "9C*", 0},             {"AC*", "KH*", Platform::mrOk, "AC* KH*", 0},
      {"9C*", "TS* 9D* 8S*", Platform::mrOk, "9C* 8S*", 0},  // the fitting part of the run
      {"JC*", "TS* 9D* 8S*", Platform::mrOk, "JC* TS* 9D* 8S*", 0},
      {"", "TS* 9D* 8S*", Platform::mrOk, "TS* 9D* 8S*", 1},
      {"", "TS* 9D* 8S*", Platform::mrYes, "8S*", 1},
      {"", "TS* 9D* 8S*", Platform::mrCancel, "", 1},
      {"", "AS* KD*", Platform::mrOk, "AS* KD*", 1},          // a King on an Ace moves with it
      {"", "AS* KD* QS*", Platform::mrOk, "KD* QS*", 1},      // further down a run stops above an Ace
      {"", "5D*", Platform::mrOk, "5D*", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Column << " onto '" << c.Target << "' answer " << c.Answer);
    Deal(Chameleon, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    // With no timer handler, the piles after the move show the effect of the move and the dialog
    // alone.
    R.Board1->RuleTimer().OnTimer = {};
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Column);
    // The fake dialog answers during Move, so the answer must be set before it.
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    Fake.Dialogs.EmptyColAsked = 0;
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Of(R.Tableau[1]), c.Moved);
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, c.Asked);
  }
  // No run comes from the squared waste: only its top card counts.
  Deal(Chameleon, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.Tableau[1], "JC*");
  Set(R.Waste, "TS* 9D*");
  // TS under the 9D would fit on JC, but cards below the top of the waste do not count and 9D
  // itself does not fit.
  EXPECT_FALSE(Accepts(R.Tableau[1], R.Waste));
  Set(R.Tableau[1], "");
  Fake.Dialogs.EmptyColAsked = 0;
  // With an empty target just the 9D moves, and no question comes up although TS 9D would be a run
  // in a column.
  Move(R.Waste, R.Tableau[1]);
  EXPECT_EQ(Of(R.Tableau[1]), "9D*");
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
  // Runs move from the reserve, which lies fanned.
  Deal(Chameleon, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.Tableau[1], "JC*");
  Set(R.Reserve[1], "2H* TS* 9D*");
  // The run is cut where it fits: TS goes onto JC with 9D on it, and 2H stays behind in the
  // reserve.
  Move(R.Reserve[1], R.Tableau[1]);
  EXPECT_EQ(Of(R.Tableau[1]), "JC* TS* 9D*");
}

TEST_F(CanfieldType, AnEmptyColumnTakesTheReserveTopWithinOneTick) {
  for (const int game : {Chameleon, Rainbow}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    // With base 3 and just 3H home, 4S is neither a base card nor a fit for a foundation, so the
    // tick can use it for the column.
    R.BaseRank = 3;
    for (int i = 1; i <= 4; ++i) R.Foundation[i]->CardVal = 3;
    Set(R.Foundation[1], "3H*");
    Set(R.Reserve[1], "9C* 4S*");
    // Fills the columns from the second on with Kings, hence the index i - 2, so that the first is
    // the one gap the reserve can fill.
    for (int i = 2; i <= R.Tableau.Count(); ++i) Set(R.Tableau[i], Kings[i - 2]);
    Tick();
    EXPECT_EQ(Of(R.Tableau[1]), "4S*");
    EXPECT_EQ(Of(R.Reserve[1]), "9C*");
  }
}

TEST_F(CanfieldType, ReserveTimersPlayFromTheirSources) {
  // Chameleon plays whatever fits; Rainbow only safe cards.
  const struct {
    int Game;
    bool Played;
  } cases[] = {{Chameleon, true}, {Rainbow, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    EmptyAll();
    R.BaseRank = 3;
    for (int i = 1; i <= 4; ++i) R.Foundation[i]->CardVal = 3;
    // 7H fits on this pile, but the other foundations have got no further than a 3, so it is far
    // ahead of them. Chameleon plays it all the same, and Rainbow holds it back.
    Set(R.Foundation[1], "3H* 4H* 5H* 6H*");
    Set(R.Foundation[2], "3S*");
    Set(R.Waste, "7H*");
    // With a King on each column there is no gap to draw the reserve card away, so 3C goes to a
    // foundation.
    for (int i = 1; i <= R.Tableau.Count(); ++i) Set(R.Tableau[i], Kings[i - 1]);
    Set(R.Reserve[1], "3C*");
    Tick();
    EXPECT_EQ(Of(R.Foundation[3]), "3C*") << "the base card from the reserve";
    Tick();
    // Five cards mean that the 7H was played on the second tick, four that it was held.
    EXPECT_EQ(R.Foundation[1]->CardsCount(), c.Played ? 5 : 4);
  }
}

TEST_F(CanfieldType, RainbowStockTurnsThreeTimesAndUndoBringsTheMarkBack) {
  Deal(Rainbow, 1);
  R.AutoplayOff = 1;
  R.Board1->RuleTimer().OnTimer = {};
  for (int pass = 1; pass <= 3; ++pass) {
    while (R.Stock->TopCard()) R.Stock->Click();
    // Redeals after passes 1 and 2 alone, so the loop ends with the third pass played out and the
    // stock empty.
    if (pass < 3) R.Stock->Click();  // the redeal
  }
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 0) << "no fourth pass";
  // The refused click has left no undo step: one Undo brings back the last card turned, and the
  // stock holds one card.
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 1);
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross) << "still the last pass";
  // Back to the second pass: the ring shows again.
  while (R.Board1->Rotation_Counter() == 3) R.Board1->Undo();
  // The undo loop has gone back over the second redeal, so the counter is below 3 and a redeal is
  // open again.
  EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
}

}  // namespace
