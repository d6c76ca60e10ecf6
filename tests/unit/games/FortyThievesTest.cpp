/*
 * Checks eighteen games played with two packs, from the dealt table to the win. One large table
 * holds each game's layout, handlers and card counts, and the deal test reads them back from the
 * decks. The later tests lay columns as text, move or double-click cards, tick the rule timer and
 * compare the piles, often through undo and redo. The central rule is how many cards may move at
 * once: some games allow one more than the empty columns, others a run of any length or a single
 * card.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

// Games 39, 76 and 151 have no constant and appear only in the deal table, under their bare
// numbers.
constexpr int Diplomat = 15, Elma = 20, FortyThieves = 27, Josephine = 36, Emperor = 38, Indian = 40, Lucas = 57,
              Streets = 58, Confusion = 75, Corona = 77, Quadrangle = 78, Courtyard = 79, Maria = 99, Giant = 116,
              Bureau = 149;

struct FortyThievesType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  // Columns count from 1. The text gives the bottom card first and marks face-up cards with a
  // star.
  std::string Pile(int i) const { return TTable::Describe(R.Tableau[i]); }
};

// ---- deals ---------------------------------------------------------------------------------

using TAdd = TDeckEvent (*)(G*);
using TDouble = TDeckEEvent (*)(G*);

// Each game's row of the family table as the test reads it back from the dealt table.
struct TDealRow {
  int Game;
  int Foundations, Reserves, Columns;
  // Left and top of the first deck of each kind, with the second and the last column to pin down
  // spacing and rows. The {0, 0} of the games without a waste is never compared.
  std::pair<int, int> Stock, Waste, F1, F2, T1, T2, TLast;  // positions
  int VShift;
  const char* Column;  // bottom first: u face up, d face down
  int StockCards;
  // A null ColumnAdd skips the comparison. Indian and Bureau have one, and their column rules are
  // tested only by what they accept.
  TAdd ColumnAdd, FoundationAdd;
  // -1 also tells the test to expect one card on each foundation instead of none.
  int Base;  // CardVal; -1 for the dealt bases
  // True where automatic play holds a card back until it is safe. Forty Thieves keeps a 3 waiting
  // for this reason, while Quadrangle plays straight on.
  bool Wait;
  TDouble Double;
  // The words are searched for inside the string, so that "turnup counted" can switch on two
  // things at once.
  const char* Extra;  // "turnup", "turnupF" (foundations only), "refill", "row" (deals rows), "counted"
  int Score;
};

// These are functions that build a handler for a given rules object. The test calls them with its
// own object, so that both sides of a comparison are bound to the same one.
constexpr TAdd AnyDown = &TDeckEvent::Of<&G::AnyDownTableauAdd>, SuitRuns = &TDeckEvent::Of<&G::SuitDownRunAdd>,
               Seq = &TDeckEvent::Of<&G::SequenceTableauAdd>, SuitOrEmpty = &TDeckEvent::Of<&G::AddSuitDownOrEmpty>,
               ToF = &TDeckEvent::Of<&G::AddToFoundation>;
constexpr TDouble Send = &TDeckEEvent::Of<&G::SendToFoundation>;

TEST_F(FortyThievesType, EachGameDealsItsRow) {
  // In each row the cards must add up to 104. Forty Thieves has 10 x 4 in the columns and 64 in
  // the stock; Lucas has 8 bases, 13 x 3 in the columns and 57. Bases that are already home also
  // raise the score by 5 each, from -104 to -64 for eight of them.
  const TDealRow rows[] = {
      {15, 8, 0, 8, {10, 390}, {100, 390}, {10, 5}, {95, 5}, {10, 110}, {95, 110}, {605, 110}, 14, "uuuuu", 64,
       AnyDown, ToF, 1, true, Send, "", -104},
      {20, 4, 4, 8, {10, 390}, {100, 390}, {10, 5}, {95, 5}, {10, 115}, {95, 115}, {605, 115}, 15, "uuuu", 64,
       AnyDown, ToF, -1, true, &TDeckEEvent::Of<&G::ElmaDoubleClick>, "", -64},
      {27, 8, 0, 10, {10, 5}, {100, 5}, {192, 5}, {265, 5}, {10, 130}, {87, 130}, {703, 130}, 18, "uuuu", 64,
       &TDeckEvent::Of<&G::SuitDownTableauAdd>, ToF, 1, true, Send, "", -104},
      {36, 8, 0, 10, {10, 5}, {100, 5}, {192, 5}, {265, 5}, {10, 130}, {87, 130}, {703, 130}, 18, "uuuu", 64,
       SuitRuns, ToF, 1, false, Send, "", -104},
      {38, 8, 0, 10, {10, 5}, {100, 5}, {192, 5}, {265, 5}, {10, 130}, {87, 130}, {703, 130}, 18, "dddu", 64, Seq,
       ToF, 1, true, Send, "turnup", -104},
      {39, 8, 0, 10, {10, 5}, {100, 5}, {192, 5}, {265, 5}, {10, 130}, {87, 130}, {703, 130}, 18, "dduu", 64, Seq,
       ToF, 1, true, Send, "turnup", -104},
      {40, 8, 0, 10, {10, 5}, {100, 5}, {192, 5}, {265, 5}, {10, 130}, {87, 130}, {703, 130}, 18, "duu", 74,
       nullptr, ToF, 1, true, Send, "turnup", -104},
      {57, 8, 0, 13, {10, 5}, {10, 120}, {620, 5}, {698, 5}, {120, 5}, {198, 5}, {432, 275}, 16, "uuu", 57,
       &TDeckEvent::Of<&G::SuitDownTableauAdd>, ToF, -1, true, Send, "", -64},
      {58, 8, 0, 10, {10, 5}, {100, 5}, {192, 5}, {265, 5}, {10, 130}, {87, 130}, {703, 130}, 18, "uuuu", 64,
       &TDeckEvent::Of<&G::KingAlbertTableauAdd>, ToF, 1, true, Send, "", -104},
      {75, 8, 0, 12, {10, 5}, {10, 125}, {595, 5}, {673, 5}, {105, 5}, {184, 5}, {500, 285}, 16, "uuu", 68,
       SuitRuns, ToF, 1, false, Send, "refill", -104},
      {76, 8, 0, 12, {10, 5}, {10, 125}, {595, 5}, {673, 5}, {105, 5}, {184, 5}, {500, 285}, 16, "uuuu", 56,
       SuitRuns, ToF, 1, false, Send, "refill", -104},
      {77, 8, 0, 12, {10, 5}, {10, 125}, {595, 5}, {673, 5}, {105, 5}, {184, 5}, {500, 285}, 16, "uuu", 68,
       SuitOrEmpty, ToF, 1, false, Send, "refill", -104},
      {78, 8, 0, 12, {10, 5}, {10, 125}, {595, 5}, {673, 5}, {105, 5}, {184, 5}, {500, 285}, 16, "uuu", 68,
       SuitOrEmpty, ToF, 12, false, Send, "refill", -104},
      {79, 8, 0, 12, {10, 5}, {10, 125}, {595, 5}, {673, 5}, {105, 5}, {184, 5}, {500, 285}, 16, "u", 92, SuitRuns,
       ToF, 1, false, Send, "refill", -104},
      {99, 8, 0, 9, {10, 5}, {100, 5}, {192, 5}, {265, 5}, {10, 130}, {97, 130}, {706, 130}, 18, "uuuu", 68,
       &TDeckEvent::Of<&G::KingAlbertTableauAdd>, ToF, 1, true, Send, "turnupF", -104},
      {116, 8, 0, 8, {10, 5}, {0, 0}, {120, 5}, {195, 5}, {120, 150}, {195, 150}, {645, 150}, 17, "u", 96, Seq,
       &TDeckEvent::Of<&G::AddSuitUp>, 1, true, nullptr, "row", -104},
      {149, 8, 0, 13, {10, 5}, {10, 120}, {620, 5}, {698, 5}, {120, 5}, {198, 5}, {432, 275}, 16, "dudu", 52,
       nullptr, &TDeckEvent::Of<&G::AltColourFoundationAdd>, 1, true, &TDeckEEvent::Of<&G::AltColourToFoundation>,
       "turnup counted", -104},
      {151, 8, 0, 8, {10, 5}, {0, 0}, {120, 5}, {195, 5}, {120, 150}, {195, 150}, {645, 150}, 17, "uuu", 80, Seq,
       &TDeckEvent::Of<&G::AddSuitUp>, 1, true, nullptr, "row", -104},
  };
  const auto at = [](const TDeck* d) { return std::pair(d->Left(), d->Top()); };
  for (const auto& row : rows) {
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      const std::string extra = row.Extra;
      // rowStock is subtracted as 0 or 1 in the deck count: Forty Thieves has 2 + 8 + 10 = 20
      // decks, Giant 2 + 8 + 8 - 1 = 17.
      const bool rowStock = extra == "row", counted = extra.find("counted") != std::string::npos;
      // "turnupF" contains "turnup", so the columns need the second search to leave out Maria,
      // where only the foundations turn cards up. The line for the foundations accepts both words.
      const bool turnUpColumns = extra.find("turnup") != std::string::npos && extra.find("turnupF") == std::string::npos;
      const bool turnUpFoundations = extra.find("turnup") != std::string::npos;
      const bool refill = extra == "refill";
      // Creation order: the gathering pile, the stock, the foundations, the reserves, the
      // columns; where the stock deals rows the gathering pile is freed afterwards.
      ASSERT_EQ(R.Decks().size(), static_cast<std::size_t>(2 + row.Foundations + row.Reserves + row.Columns - rowStock));
      ASSERT_EQ(R.Foundation.Count(), row.Foundations);
      ASSERT_EQ(R.Reserve.Count(), row.Reserves);
      ASSERT_EQ(R.Tableau.Count(), row.Columns);
      EXPECT_EQ(R.Stock->DeckID(), 2);
      EXPECT_EQ(R.Foundation[1]->DeckID(), 3);
      // The ids go on after the stock's 2: with eight foundations and no reserves the first column
      // is 3 + 8 = 11. Decks created in another order would fail here.
      EXPECT_EQ(R.Tableau[1]->DeckID(), 3 + row.Foundations + row.Reserves);
      EXPECT_EQ(R.Board1->Score(), row.Score);
      EXPECT_EQ(R.Board1->Rotation_Counter(), counted ? 1 : -1);
      EXPECT_EQ(R.Board1->Rotation_Number, counted ? 2 : -1);

      // Games that deal rows have no waste at all, so the pointer has to be tested before anything
      // on it is read.
      if (rowStock) {
        EXPECT_EQ(R.Waste, nullptr);
      } else {
        TDeck* w = R.Waste;
        EXPECT_EQ(w->DeckID(), 1);
        EXPECT_EQ(w->CardsCount(), 0);
        EXPECT_EQ(at(w), row.Waste);
        EXPECT_TRUE(w->Squared());
        EXPECT_EQ(w->Tag, counted ? 2 : 1);
        EXPECT_EQ(w->ShowEmpty(), seNothing);
        EXPECT_TRUE(w->OnAddWithRule.Is<&G::DenyHandler>());
        EXPECT_TRUE(w->OnDoubleSelect == row.Double(&R));
      }
      TDeck* s = R.Stock;
      EXPECT_EQ(s->CardsCount(), row.StockCards);
      for (TCard* c = s->TopCard(); c; c = c->Below) EXPECT_FALSE(c->Face());
      EXPECT_EQ(at(s), row.Stock);
      EXPECT_TRUE(s->Squared());
      EXPECT_EQ(s->Tag, 0);
      EXPECT_EQ(s->ShowEmpty(), counted ? seGreenRing : seRedCross);
      EXPECT_TRUE(s->OnAddWithRule.Is<&G::DenyHandler>());
      // The stock works in one of three ways: it deals a row onto the columns, turns single cards
      // with a counted redeal, or turns single cards once and then ignores clicks.
      if (rowStock)
        EXPECT_TRUE(s->OnSelect.Is<&G::DealRow>());
      else if (counted)
        EXPECT_TRUE(s->OnSelect.Is<&G::DealOneCounted>() && s->OnEmptySelect.Is<&G::RedealCounted>());
      else
        EXPECT_TRUE(s->OnSelect.Is<&G::DealOneToWaste>() && !s->OnEmptySelect) << "no redeal";

      // Collects the ids from the stock, the foundations, the reserves and the columns; the waste
      // was found empty above. Two packs hold each card twice, but every copy has its own id, so
      // 104 different ids mean a complete deal.
      std::set<int> ids;
      for (TCard* c = s->TopCard(); c; c = c->Below) ids.insert(c->CardID);
      EXPECT_EQ(at(R.Foundation[1]), row.F1);
      EXPECT_EQ(at(R.Foundation[2]), row.F2);
      for (int f = 1; f <= row.Foundations; ++f) {
        TDeck* d = R.Foundation[f];
        EXPECT_EQ(d->CardsCount(), row.Base == -1 ? 1 : 0);
        for (TCard* c = d->TopCard(); c; c = c->Below) ids.insert(c->CardID);
        EXPECT_EQ(d->ShowEmpty(), seFoundation);
        EXPECT_TRUE(d->OnAddWithRule == row.FoundationAdd(&R));
        // Comparing with the flag instead of expecting true also catches a handler that is set in
        // a game that should have none.
        EXPECT_EQ(d->OnAfterMove.Is<&G::TurnUpExposed>(), turnUpFoundations);
        EXPECT_EQ(d->OnAfterMove.Is<&G::RefillSpace>(), refill);
        EXPECT_EQ(d->DeckTag, row.Foundations);
        EXPECT_EQ(d->CardVal, row.Base);
        EXPECT_EQ(d->Wait, row.Wait);
      }
      for (int r = 1; r <= row.Reserves; ++r) {
        TDeck* d = R.Reserve[r];
        EXPECT_EQ(d->CardsCount(), 1);
        ids.insert(d->TopCard()->CardID);
        EXPECT_EQ(d->ShowEmpty(), seFoundation);
        EXPECT_TRUE(d->OnAddWithRule.Is<&G::ReserveSuitDownAdd>());
      }
      EXPECT_EQ(at(R.Tableau[1]), row.T1);
      EXPECT_EQ(at(R.Tableau[2]), row.T2);
      EXPECT_EQ(at(R.Tableau[row.Columns]), row.TLast);
      for (int i = 1; i <= row.Columns; ++i) {
        TDeck* t = R.Tableau[i];
        EXPECT_EQ(t->VShift(), row.VShift);
        EXPECT_EQ(t->Tag, 4);
        EXPECT_EQ(t->ShowEmpty(), seOutline);
        EXPECT_TRUE(t->CanShowCard);
        EXPECT_EQ(t->DeckTag, row.Columns);
        if (row.ColumnAdd) {
          EXPECT_TRUE(t->OnAddWithRule == row.ColumnAdd(&R));
        }
        // In the games that deal rows there is no expected double-click handler, and so nothing to
        // compare.
        if (row.Double) {
          EXPECT_TRUE(t->OnDoubleSelect == row.Double(&R));
        }
        EXPECT_EQ(t->OnAfterMove.Is<&G::TurnUpExposed>(), turnUpColumns);
        EXPECT_EQ(t->OnAfterMove.Is<&G::RefillSpace>(), refill);
        std::string faces;
        for (int k = 1; k <= t->CardsCount(); ++k) {
          // CardAt counts from 1 at the top. With four cards, k = 1 asks for CardAt(4), the bottom
          // one, so the faces come out in the order of the row's string.
          TCard* c = t->CardAt(t->CardsCount() - k + 1);
          faces += c->Face() ? 'u' : 'd';
          ids.insert(c->CardID);
        }
        EXPECT_EQ(faces, row.Column) << "T" << i;
      }
      EXPECT_EQ(ids.size(), 104u) << "both packs, every card once";
    }
  }
}

// Elma's and Lucas's bases come out of the ordered pack before any random draw: the
// columns are dealt from the rest exactly as if the bases had never been there.
TEST_F(FortyThievesType, DealtBasesUseNoRandomNumber) {
  const struct {
    // Thirteen ids make a suit from Ace to King. The ids 1, 14, 27 and so on up to 92 are
    // therefore the eight Aces, and 65, 78, 91 and 104 are Kings.
    int Game;
    std::vector<int> Foundations, Reserves;  // card ids
    int Columns, Rounds;
  } cases[] = {
      {57, {92, 79, 66, 53, 40, 27, 14, 1}, {}, 13, 3},
      {20, {92, 79, 66, 53}, {104, 91, 78, 65}, 8, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 4711);
    for (std::size_t f = 0; f < c.Foundations.size(); ++f)
      EXPECT_EQ(R.Foundation[static_cast<int>(f) + 1]->TopCard()->CardID, c.Foundations[f]);
    for (std::size_t r = 0; r < c.Reserves.size(); ++r)
      EXPECT_EQ(R.Reserve[static_cast<int>(r) + 1]->TopCard()->CardID, c.Reserves[r]);
    // A second generator with the deal's number repeats the same sequence, which lets the test
    // work out the deal by itself.
    Games::TGenerator g{4711};
    std::vector<int> pile;  // the gathering pile, top last
    // The bases are left out before the first draw. Had the game spent a random number on them,
    // its sequence would be shifted against this one from the first card on.
    for (int i = 1; i <= 104; ++i)
      if (std::find(c.Foundations.begin(), c.Foundations.end(), i) == c.Foundations.end() &&
          std::find(c.Reserves.begin(), c.Reserves.end(), i) == c.Reserves.end())
        pile.push_back(i);
    for (int round = 1; round <= c.Rounds; ++round)
      for (int i = 1; i <= c.Columns; ++i) {
        // The random position counts from the top of the pile, which is the end of the vector: 0
        // takes the last element and 1 the one before it.
        const auto pos = static_cast<std::ptrdiff_t>(g.Random(static_cast<std::uint32_t>(pile.size())));
        const int id = *(pile.end() - 1 - pos);
        pile.erase(pile.end() - 1 - pos);
        // The first round lies deepest. With three rounds it is CardAt(3 - 1 + 1) = CardAt(3), and
        // the last round is CardAt(1), the top.
        EXPECT_EQ(R.Tableau[i]->CardAt(c.Rounds - round + 1)->CardID, id) << "T" << i << " round " << round;
      }
  }
}

// The four rounds go over the columns in index order: the first card drawn lies at the
// bottom of T1, the eleventh on it.
TEST_F(FortyThievesType, RoundsGoOverAllColumnsBeforeTheStock) {
  Deal(FortyThieves, 4711);
  Games::TGenerator g{4711};
  std::vector<int> pile;  // the gathering pile, top last
  for (int i = 1; i <= 104; ++i) pile.push_back(i);
  // Each call uses one random number and shortens the pile, so the order of the calls has to be
  // the order of the deal.
  const auto draw = [&] {
    const auto pos = static_cast<std::ptrdiff_t>(g.Random(static_cast<std::uint32_t>(pile.size())));
    const int id = *(pile.end() - 1 - pos);
    pile.erase(pile.end() - 1 - pos);
    return id;
  };
  std::vector<std::vector<int>> columns(10);
  for (int round = 0; round < 4; ++round)
    for (auto& c : columns) c.push_back(draw());
  for (int i = 1; i <= 10; ++i) {
    std::vector<int> dealt;
    // The walk goes from the top card down. Inserting at the front turns the list round, so that
    // it starts with the bottom card like the expected column.
    for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) dealt.insert(dealt.begin(), c->CardID);
    EXPECT_EQ(dealt, columns[static_cast<std::size_t>(i - 1)]) << "T" << i;
  }
  // Forty draws have filled the columns, and this one is the forty-first. CardAt(64) is the bottom
  // of the 64 cards in the stock, so it was the first to be laid there.
  EXPECT_EQ(R.Stock->CardAt(64)->CardID, draw()) << "the stock's bottom card is the next one drawn";
}

// ---- the stock -----------------------------------------------------------------------------

TEST_F(FortyThievesType, TheStockTurnsOneCardAtATimeAndNeverAgain) {
  Deal(FortyThieves, 1);
  // The card object itself is remembered, since a card of the same rank and suit exists twice in
  // the two packs.
  TCard* top = R.Stock->TopCard();
  R.Stock->Click();
  EXPECT_EQ(R.Waste->TopCard(), top);
  EXPECT_TRUE(top->Face());
  EXPECT_EQ(R.Stock->CardsCount(), 63);
  while (R.Stock->TopCard()) R.Stock->Click();
  EXPECT_EQ(R.Waste->CardsCount(), 64);
  // This click must not bring the waste back, because the game has no redeal; both counts stay as
  // they were.
  R.Stock->Click();  // the empty stock
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  EXPECT_EQ(R.Waste->CardsCount(), 64);
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
}

// ---- column rules ---------------------------------------------------------------------------

TEST_F(FortyThievesType, ColumnRulesOfEachGame) {
  // Three things vary between the games: which suits may follow, whether a King goes on an Ace,
  // and whether an empty column takes a card. Diplomat and Bureau put a King on an Ace, while
  // Emperor does not.
  const struct {
    int Game;
    const char* Target;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {FortyThieves, "9C*", "8C*", true},  {FortyThieves, "9C*", "8S*", false},  // in suit only
      {FortyThieves, "9C*", "8H*", false}, {FortyThieves, "9C*", "7C*", false},
      {FortyThieves, "9C*", "TC*", false}, {FortyThieves, "", "5D*", true},     // any card on empty
      {Streets, "9C*", "8H*", true},       {Streets, "9C*", "8D*", true},       // any red on a black
      {Streets, "9C*", "8C*", false},      {Streets, "9C*", "8S*", false},
      {Streets, "9H*", "8S*", true},       {Streets, "9H*", "8D*", false},
      {Streets, "9C*", "7H*", false},      {Streets, "", "QS*", true},
      {Maria, "9C*", "8H*", true},         {Maria, "9C*", "8C*", false},
      {Diplomat, "9C*", "8C*", true},      {Diplomat, "9C*", "8H*", true},      // any suit
      {Diplomat, "9C*", "7C*", false},     {Diplomat, "AC*", "KD*", true},      // a King on an Ace
      {Diplomat, "", "5D*", true},         {Elma, "9C*", "8H*", true},
      {Josephine, "9C*", "8C*", true},     {Josephine, "9C*", "8S*", false},
      {Josephine, "", "5D*", true},        {Lucas, "9C*", "8C*", true},
      {Lucas, "9C*", "8D*", false},        {Corona, "9C*", "8C*", true},
      {Corona, "9C*", "8H*", false},       {Corona, "", "5D*", true},
      {Emperor, "9C*", "8H*", true},       {Emperor, "9C*", "8C*", false},      // alternate colours
      {Emperor, "AH*", "KS*", false},      {Emperor, "", "5D*", true},          // nothing on an Ace
      {Giant, "9C*", "8D*", true},         {Giant, "", "5D*", true},
      {Indian, "8H*", "7H*", false},       {Indian, "8C*", "7H*", true},        // any other suit
      {Indian, "8S*", "7C*", true},        {Indian, "8C*", "6H*", false},
      {Indian, "", "5D*", true},           {Bureau, "9C*", "8H*", true},
      {Bureau, "9C*", "8C*", false},       {Bureau, "AC*", "KH*", true},
      {Bureau, "", "5D*", false},                                               // nothing on an empty column
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Target);
    Deal(c.Game, 1);
    // No free space but the target: only the single card is judged.
    Lay({{1, c.Target}, {2, c.Card}}, {1});
    TCard* card = R.Tableau[2]->TopCard();
    // The handler refuses by clearing the flag, so it must be true before each call, also before
    // the second one further down.
    bool action = true;
    R.Tableau[1]->OnAddWithRule(R.Tableau[1], card, action, false);
    EXPECT_EQ(action, c.Accepts);
    // From the waste the same single card is judged alike.
    Set(R.Tableau[2], "");
    if (!R.Waste) continue;  // the rows of the stock go to the columns directly
    // T2 was emptied first, so the card is offered from the waste alone. A rule that treated the
    // source differently would give another answer here.
    Set(R.Waste, c.Card);
    card = R.Waste->TopCard();
    action = true;
    R.Tableau[1]->OnAddWithRule(R.Tableau[1], card, action, false);
    EXPECT_EQ(action, c.Accepts) << "from the waste";
  }
}

// A run of up to one more card than there are empty columns other than the target moves in
// one click; the waste, the stock and the foundations are no free spaces.
TEST_F(FortyThievesType, RunsMoveThroughTheEmptyColumnsUpToOneMoreThanThereAre) {
  const struct {
    int Game;
    // Columns left empty, besides the target. Two of them allow 2 + 1 = 3 cards, one allows two
    // and none allows one.
    std::vector<int> Free;
    const char* Target;  // T1
    const char* Run;     // T2
    const char* Moved;   // T1 afterwards; empty when refused
  } cases[] = {
      {FortyThieves, {5, 9}, "9S*", "KD* 8S* 7S* 6S*", "9S* 8S* 7S* 6S*"},
      {FortyThieves, {5}, "9S*", "KD* 8S* 7S* 6S*", ""},
      {FortyThieves, {}, "9S*", "KD* 8S* 7S* 6S*", ""},
      {FortyThieves, {}, "7S*", "KD* 8S* 7S* 6S*", "7S* 6S*"},  // the top card alone
      {FortyThieves, {5}, "8S*", "KD* 8S* 7S* 6S*", "8S* 7S* 6S*"},
      {FortyThieves, {5, 9}, "9S*", "KD* 8H* 7S* 6S*", ""},  // the run ends at the 8 of Hearts
      {FortyThieves, {5, 9}, "9S*", "KD* 8H* 7C* 6D*", ""},  // alternate colours are no run here
      {Streets, {5, 9}, "9S*", "KD* 8H* 7C* 6D*", "9S* 8H* 7C* 6D*"},
      {Streets, {5}, "9S*", "KD* 8H* 7C* 6D*", ""},
      {Streets, {}, "7S*", "KD* 8H* 7C* 6D*", "7S* 6D*"},
      {Streets, {5, 9}, "9S*", "KD* 8S* 7S* 6S*", ""},  // nor is a run in suit in Streets
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Run << " onto " << c.Target << " with "
                                    << c.Free.size() << " empty");
    Deal(c.Game, 1);
    // The second argument lists the columns that stay empty, and their number decides how long a
    // run may be.
    Lay({{1, c.Target}, {2, c.Run}}, c.Free);
    const std::string before = Pile(2);
    Move(R.Tableau[2], R.Tableau[1]);
    // An empty text stands for a refusal. Then both columns have to be unchanged: if the whole run
    // is too long, a part that does not fit by itself must not be moved either.
    if (*c.Moved) {
      EXPECT_EQ(Pile(1), c.Moved);
      EXPECT_EQ(R.Board1->MoveCount, 1) << "one move for the player";
    } else {
      EXPECT_EQ(Pile(1), c.Target);
      EXPECT_EQ(Pile(2), before);
    }
    // Whatever passes through the empty columns on the way, they have to be empty again when the
    // move is over.
    for (const int free : c.Free) EXPECT_EQ(R.Tableau[free]->CardsCount(), 0) << "T" << free << " is free again";
    EXPECT_EQ(R.Waste->CardsCount() + R.Stock->CardsCount(), 0);
  }
}

TEST_F(FortyThievesType, ACardFromTheWasteMovesAloneWhateverLiesBelowIt) {
  Deal(FortyThieves, 1);
  Lay({{1, "9S*"}}, {5, 9});
  // If the two were moved as a run, the 8 would fit on the 9. Only the 7 may be offered, and it
  // does not fit.
  Set(R.Waste, "8S* 7S*");  // in order by chance
  Move(R.Waste, R.Tableau[1]);
  EXPECT_EQ(Pile(1), "9S*");
  Set(R.Tableau[1], "8S*");
  Move(R.Waste, R.Tableau[1]);
  EXPECT_EQ(Pile(1), "8S* 7S*");
  EXPECT_EQ(TTable::Describe(R.Waste), "8S*");
  // Onto an empty column: no question, the card alone.
  Fake.Dialogs.EmptyColAsked = 0;
  // T9 is empty too, so a run from a column would bring up the question here. From the waste there
  // is only ever one card to move.
  Move(R.Waste, R.Tableau[5]);
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
  EXPECT_EQ(Pile(5), "8S*");
}

TEST_F(FortyThievesType, AnEmptyColumnAsksAndTakesAtMostOneMoreThanTheOtherEmptyColumns) {
  // Target T5; one other empty column (T9).
  const struct {
    int Game;
    const char* Column;
    int Answer;
    const char* Moved;
    const char* Left;
  } cases[] = {
      {FortyThieves, "KD* 9S* 8S* 7S*", Platform::mrOk, "8S* 7S*", "KD* 9S*"},
      {FortyThieves, "KD* 9S* 8S* 7S*", Platform::mrYes, "7S*", "KD* 9S* 8S*"},
      {FortyThieves, "KD* 9S* 8S* 7S*", Platform::mrCancel, "", "KD* 9S* 8S* 7S*"},
      {Streets, "KD* 9S* 8H* 7C*", Platform::mrOk, "8H* 7C*", "KD* 9S*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << " answer " << c.Answer);
    Deal(c.Game, 1);
    // The target does not count as free space, which leaves T9 and a limit of 1 + 1 = 2. The run
    // of three is therefore cut to 8S 7S, and the 9S stays behind on the King.
    Lay({{2, c.Column}}, {5, 9});
    // The count starts from zero for each case, so the 1 expected below belongs to this move
    // alone.
    Fake.Dialogs.EmptyColAsked = 0;
    Fake.Dialogs.EmptyColAnswer = c.Answer;
    Move(R.Tableau[2], R.Tableau[5]);
    EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 1);
    EXPECT_EQ(Pile(5), c.Moved);
    EXPECT_EQ(Pile(2), c.Left);
    EXPECT_EQ(R.Tableau[9]->CardsCount(), 0);
  }
  // Without another empty column there is nothing to ask: the top card moves.
  Deal(FortyThieves, 1);
  // Now T5 is both the target and the only empty column. The limit is 0 + 1 = 1, so there is no
  // choice to offer the player.
  Lay({{2, "KD* 9S* 8S* 7S*"}}, {5});
  Fake.Dialogs.EmptyColAsked = 0;
  Move(R.Tableau[2], R.Tableau[5]);
  EXPECT_EQ(Fake.Dialogs.EmptyColAsked, 0);
  EXPECT_EQ(Pile(5), "7S*");
}

TEST_F(FortyThievesType, ARunMoveIsOneUndoStepAndRedoesInOne) {
  const struct {
    // Onto T1 both empty columns help and three cards move. Onto T5 only T9 is left as free space,
    // so two cards move and the 8S stays.
    int Target;  // T1 holds the 9 of Spades; T5 is empty
    const char* Moved;
  } cases[] = {{1, "9S* 8S* 7S* 6S*"}, {5, "7S* 6S*"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    Deal(FortyThieves, 1);
    Lay({{1, "9S*"}, {2, "KD* 8S* 7S* 6S*"}}, {5, 9});
    Fake.Dialogs.EmptyColAnswer = Platform::mrOk;
    const std::string target = Pile(c.Target);
    Move(R.Tableau[2], R.Tableau[c.Target]);
    ASSERT_EQ(Pile(c.Target), c.Moved);
    // What remains on T2 is recorded after the move, because it differs between the two cases and
    // the redo has to reproduce it exactly.
    const std::string left = Pile(2);
    R.Board1->Undo();
    EXPECT_EQ(Pile(c.Target), target);
    EXPECT_EQ(Pile(2), "KD* 8S* 7S* 6S*");
    EXPECT_EQ(R.Board1->HistoryPos, -1) << "nothing left to undo";
    // An undo that took back only part of the move would leave cards on one of these two columns.
    EXPECT_EQ(R.Tableau[9]->CardsCount(), 0);
    EXPECT_EQ(R.Tableau[5]->CardsCount(), 0);
    R.Board1->Redo();
    EXPECT_EQ(Pile(c.Target), c.Moved);
    EXPECT_EQ(Pile(2), left);
    EXPECT_EQ(R.Tableau[9]->CardsCount(), 0);
  }
}

// ---- automatic moves and the win ---------------------------------------------------------

TEST_F(FortyThievesType, AcesGoHomeAlwaysAndSafeCardsOnlyWithAutoplay) {
  Deal(FortyThieves, 1);
  EmptyAll();
  Set(R.Waste, "AD*");
  Set(R.Tableau[4], "AH*");
  // Autoplay is switched off first, to show that Aces go home without it while the Two further
  // down has to wait for it.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_EQ(TTable::Describe(R.Foundation[1]), "AH*") << "the columns' Ace first";
  EXPECT_EQ(TTable::Describe(R.Foundation[2]), "AD*") << "then the waste's";
  Set(R.Tableau[4], "2H*");
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 1) << "autoplay is off";
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 2);
  // Safe only: a 3 waits while a foundation is still empty.
  Set(R.Tableau[4], "3H*");
  Tick();
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 2);
  // It is played by hand with a double click.
  R.Board1->ClearSelection();
  R.Tableau[4]->Click();
  // The click selects the column and the double click sends its top card up. The player is not
  // bound by the wait that holds back the automatic move.
  R.Tableau[4]->DblClick();
  EXPECT_EQ(TTable::Describe(R.Foundation[1]), "AH* 2H* 3H*");
}

TEST_F(FortyThievesType, WonOnlyWhenAllEightFoundationsAreFull) {
  for (const int game : {FortyThieves, Streets}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    // Seven full foundations; the eighth waits for its King.
    const char* suits = "CDHSCDHS";
    for (int f = 1; f <= 8; ++f) {
      std::string run;
      // The braces build a string of four characters: rank, suit, star and a blank as separator.
      // The blank after the last card does no harm.
      for (const char r : std::string(f < 8 ? "A23456789TJQK" : "A23456789TJQ")) run += std::string{r, suits[f - 1], '*', ' '};
      Set(R.Foundation[f], run);
    }
    Set(R.Waste, "KS*");
    // With autoplay off the King stays on the waste, which shows that seven full foundations and a
    // nearly full one do not end the game.
    R.AutoplayOff = 1;
    Tick();
    EXPECT_FALSE(R.Won);
    R.AutoplayOff = 0;
    Tick();  // the King from the waste, and the win in the same tick
    EXPECT_EQ(R.Foundation[8]->CardsCount(), 13);
    EXPECT_TRUE(R.Won);
  }
}

// ---- runs of any length, refilled spaces ----------------------------------------------------

TEST_F(FortyThievesType, SuitRunsOfAnyLengthMoveWithoutFreeSpaces) {
  // No column is empty in these cases, so the free-space limit of Forty Thieves would allow a
  // single card. Josephine, Courtyard and Confusion move whole runs all the same, while Corona
  // moves just the top card.
  const struct {
    int Game;
    const char* Target;  // T1
    const char* Run;     // T2
    const char* Moved;   // T1 afterwards; empty when refused
  } cases[] = {
      {Josephine, "9S*", "KD* 8S* 7S* 6S* 5S*", "9S* 8S* 7S* 6S* 5S*"},
      {Courtyard, "9S*", "KD* 8S* 7S* 6S*", "9S* 8S* 7S* 6S*"},
      {Confusion, "7S*", "KD* 8S* 7S* 6S*", "7S* 6S*"},      // the part that fits
      {Confusion, "9S*", "KD* 8H* 7S* 6S*", ""},             // the run ends at the 8 of Hearts
      {Corona, "9S*", "KD* 8S* 7S*", ""},                    // single cards only
      {Corona, "8S*", "KD* 8S* 7S*", "8S* 7S*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Run << " onto " << c.Target);
    Deal(c.Game, 1);
    Lay({{1, c.Target}, {2, c.Run}}, {});
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Pile(1), *c.Moved ? c.Moved : c.Target);
    if (!*c.Moved) continue;
    // The run must come back with a single undo, however many cards it had.
    R.Board1->Undo();
    EXPECT_EQ(Pile(1), c.Target);
    EXPECT_EQ(Pile(2), c.Run);
  }
  // Onto an empty column the player chooses the run or the top card.
  Deal(Josephine, 1);
  // No other column is empty here. The three cards move all the same, where Forty Thieves would
  // have let only the 6S go.
  Lay({{2, "KD* 8S* 7S* 6S*"}}, {5});
  Fake.Dialogs.EmptyColAnswer = Platform::mrOk;
  Move(R.Tableau[2], R.Tableau[5]);
  EXPECT_EQ(Pile(5), "8S* 7S* 6S*");
}

TEST_F(FortyThievesType, AnEmptiedPileTakesTheWasteTopElseTheStockTop) {
  for (const int game : {Confusion, Corona, Quadrangle, Courtyard}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    R.AutoplayOff = 1;
    // Quadrangle's foundations start from the Queen, so the base and the next card have to be
    // chosen for each game: Q and K there, A and 2 in the others.
    const int base = game == Quadrangle ? 12 : 1;
    const std::string b = base == 12 ? "Q" : "A", next = base == 12 ? "K" : "2";
    // The temporary string behind c_str() lives until the end of this statement, so its text may
    // be used during the call but not afterwards.
    Lay({{3, (next + "H*").c_str()}, {4, "9C*"}, {5, "5S*"}}, {});
    Set(R.Foundation[1], b + "H*");
    // The 5C is on top of the waste, and the 9D, face down, on top of the stock. The two refills
    // below can be told apart by these cards.
    Set(R.Waste, "4D* 5C*");
    Set(R.Stock, "7H 9D");
    // To a foundation: the waste's top card fills the column.
    R.Tableau[3]->Click();
    R.Tableau[3]->DblClick();
    EXPECT_EQ(TTable::Describe(R.Foundation[1]), b + "H* " + next + "H*");
    EXPECT_EQ(Pile(3), "5C*");
    // Column to column; with the waste empty the stock's top card comes face up.
    Set(R.Waste, "");
    Set(R.Tableau[3], "8C*");
    Move(R.Tableau[3], R.Tableau[4]);
    EXPECT_EQ(Pile(4), "9C* 8C*");
    EXPECT_EQ(Pile(3), "9D*");
    EXPECT_EQ(R.Stock->CardsCount(), 1);
    // One undo puts the card back and the refill with it.
    R.Board1->Undo();
    EXPECT_EQ(Pile(3), "8C*");
    EXPECT_EQ(TTable::Describe(R.Stock), "7H 9D");
    // With waste and stock gone the column stays empty.
    Set(R.Stock, "");
    // The move itself is still allowed; it is only the refill that has nothing to take and leaves
    // the column empty.
    Move(R.Tableau[3], R.Tableau[4]);
    EXPECT_EQ(Pile(3), "");
  }
}

// ---- foundations and reserves ---------------------------------------------------------------

TEST_F(FortyThievesType, QuadrangleFoundationsRunFromQueenRoundToJack) {
  Deal(Quadrangle, 1);
  EmptyAll();
  std::string run;
  for (const char r : std::string("QKA23456789TJ")) {
    // One card at a time is laid on T2 and has to be gone after a single tick. A card held back
    // would make the comparison fail at that rank, and the assertion stops the loop there.
    Set(R.Tableau[2], std::string{r, 'H', '*'});
    Tick();
    run += std::string{r, 'H', '*', ' '};
    // The text read back has no blank at its end, while the run built here has one after every
    // card, so a blank is added before comparing.
    ASSERT_EQ(TTable::Describe(R.Foundation[1]) + " ", run) << "autoplay without the safe-only wait";
  }
  EXPECT_EQ(R.Foundation[1]->CardsCount(), 13);
  Set(R.Tableau[2], "QS*");
  Tick();
  EXPECT_EQ(TTable::Describe(R.Foundation[2]), "QS*") << "the next Queen to the next empty foundation";
}

TEST_F(FortyThievesType, ElmaFoundationsGoUpAndReservesGoDown) {
  // The QH of the first row and the 4H of the third fit on both piles and go to the foundation,
  // which is asked first. In the second row only the reserve can take the card.
  const struct {
    const char* Foundation;  // Foundation[2], hearts
    const char* Reserve;     // Reserve[2], hearts
    const char* Card;        // double-clicked on T1
    const char* FoundationAfter;
    const char* ReserveAfter;
  } cases[] = {
      {"AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH* JH*", "KH*", "QH*", "AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH* JH* QH*",
       "KH*"},
      {"AH* 2H* 3H*", "KH*", "QH*", "AH* 2H* 3H*", "KH* QH*"},
      {"AH* 2H* 3H*", "KH* QH* JH* TH* 9H* 8H* 7H* 6H* 5H*", "4H*", "AH* 2H* 3H* 4H*",
       "KH* QH* JH* TH* 9H* 8H* 7H* 6H* 5H*"},
      {"AH*", "KH* QH*", "9H*", "AH*", "KH* QH*"},                   // fits neither: stays
      {"AH* 2H* 3H* 4H* 5H* 6H* 7H* 8H* 9H* TH* JH* QH* KH*", "AH*", "KH*", "", ""},  // not on a King nor an Ace
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Card);
    Deal(Elma, 1);
    EmptyAll();
    R.AutoplayOff = 1;
    Set(R.Foundation[2], c.Foundation);
    Set(R.Reserve[2], c.Reserve);
    Set(R.Tableau[1], c.Card);
    R.Tableau[1]->Click();
    R.Tableau[1]->DblClick();
    EXPECT_EQ(TTable::Describe(R.Foundation[2]), *c.FoundationAfter ? c.FoundationAfter : c.Foundation);
    EXPECT_EQ(TTable::Describe(R.Reserve[2]), *c.ReserveAfter ? c.ReserveAfter : c.Reserve);
    // The player's move onto the reserve follows the same rule.
    TCard* card = R.Tableau[1]->TopCard();
    // Where the double click has moved the card there is nothing left to offer. The last two rows
    // get past this line, and in both the reserve must refuse.
    if (!card) continue;
    bool action = true;
    R.Reserve[2]->OnAddWithRule(R.Reserve[2], card, action, false);
    EXPECT_EQ(action, std::string(c.ReserveAfter) == std::string(c.Reserve) + " " + c.Card);
  }
}

TEST_F(FortyThievesType, ElmaIsWonWithFoundationsUpAndReservesDownAndPlaysBothWays) {
  Deal(Elma, 1);
  EmptyAll();
  const char* suits = "SHDC";
  // Builds four complete foundations going up and four complete reserves going down. The two Clubs
  // piles are then replaced by runs that are a card short.
  for (int i = 1; i <= 4; ++i) {
    std::string up, down;
    for (const char r : std::string("A23456789TJQK")) up += std::string{r, suits[i - 1], '*', ' '};
    for (const char r : std::string("KQJT98765432A")) down += std::string{r, suits[i - 1], '*', ' '};
    Set(R.Foundation[i], up);
    Set(R.Reserve[i], down);
  }
  // The reserve of Clubs waits for its Ace, the Clubs foundation for its King.
  Set(R.Reserve[4], "KC* QC* JC* TC* 9C* 8C* 7C* 6C* 5C* 4C* 3C* 2C*");
  Set(R.Foundation[4], "AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC*");
  Set(R.Tableau[1], "AC*");
  Set(R.Waste, "KC*");
  // Neither of the last two cards may move while autoplay is off. Once it is on, a single tick has
  // to play both, one upwards and one downwards, and then find the game won.
  R.AutoplayOff = 1;
  Tick();
  EXPECT_FALSE(R.Won);
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(R.Foundation[4]->CardsCount(), 13);
  EXPECT_EQ(R.Reserve[4]->CardsCount(), 13);
  EXPECT_TRUE(R.Won);
}

TEST_F(FortyThievesType, LucasPlaysSafeCardsAndIsWonWithEightFullFoundations) {
  Deal(Lucas, 1);
  EmptyAll();
  // Every foundation shows its Ace, in the repeated suit order S H D C, so a Two is safe to play
  // at once.
  for (int f = 1; f <= 8; ++f) Set(R.Foundation[f], std::string{'A', "SHDCSHDC"[f - 1], '*'});
  Set(R.Tableau[1], "3S*");
  Set(R.Tableau[2], "2S*");
  R.AutoplayOff = 0;
  Tick();
  // The second tick gives the 3S its chance after the 2S has gone up. It must still wait, since
  // seven foundations have not moved beyond the Ace.
  Tick();
  EXPECT_EQ(TTable::Describe(R.Foundation[1]), "AS* 2S*");
  EXPECT_EQ(Pile(1), "3S*") << "a 3 waits while some foundation still shows its Ace";
  EXPECT_FALSE(R.Won);
}

TEST_F(FortyThievesType, DiplomatGivesBackFoundationCardsButNotAces) {
  Deal(Diplomat, 1);
  Lay({{1, "4C*"}}, {});
  Set(R.Foundation[1], "AH* 2H* 3H*");
  Set(R.Foundation[2], "AS*");
  // Taken before the move, so that the test depends on the difference of 5 points and not on the
  // score of the laid table.
  const int score = R.Board1->Score();
  Move(R.Foundation[1], R.Tableau[1]);
  EXPECT_EQ(Pile(1), "4C* 3H*");
  EXPECT_EQ(R.Board1->Score(), score - 5) << "a card leaving a foundation costs its points";
  // A 2C would accept the Ace, as suits do not matter on Diplomat's columns. The refusal can come
  // only from the foundation that holds it.
  Set(R.Tableau[1], "2C*");
  Move(R.Foundation[2], R.Tableau[1]);
  EXPECT_EQ(Pile(1), "2C*");
  EXPECT_EQ(TTable::Describe(R.Foundation[2]), "AS*");
}

// ---- face-down cards, the stocks -------------------------------------------------------------

TEST_F(FortyThievesType, AFaceDownCardLeftOnTopTurnsUp) {
  for (const int game : {Emperor, Indian, Bureau}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    // The 9C has no star and lies face down under the 8H. Once the 8 has moved away it must show
    // its face without a click.
    Lay({{2, "9C 8H*"}, {3, game == Indian ? "9C*" : "9S*"}}, {});
    Move(R.Tableau[2], R.Tableau[3]);
    EXPECT_EQ(Pile(2), "9C*");
  }
}

TEST_F(FortyThievesType, BureauTurnsItsStockTwiceAndFillsNoEmptyColumn) {
  Deal(Bureau, 1);
  // The first pass ends with the green ring, and the click on the empty stock turns the waste
  // over. The second pass ends with the red cross, and the same click does nothing.
  for (int pass = 1; pass <= 2; ++pass) {
    while (R.Stock->TopCard()) R.Stock->Click();
    EXPECT_EQ(R.Waste->CardsCount(), 52);
    EXPECT_EQ(R.Stock->ShowEmpty(), pass == 1 ? seGreenRing : seRedCross);
    R.Stock->Click();  // the empty stock
  }
  EXPECT_EQ(R.Stock->CardsCount(), 0) << "no third pass";
  EXPECT_EQ(R.Waste->CardsCount(), 52) << "the waste stays";
  // Undoing the second pass and its redeal brings back the redeal mark.
  for (int k = 0; k <= 52; ++k) R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  EXPECT_EQ(R.Waste->CardsCount(), 52);
  EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
  EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);

  // A card of the waste moves alone, though the cards below it fit by chance.
  Lay({{1, "9S*"}}, {4});
  Set(R.Waste, "8H* 7C*");
  Move(R.Waste, R.Tableau[1]);
  EXPECT_EQ(Pile(1), "9S*");
  Move(R.Waste, R.Tableau[4]);
  EXPECT_EQ(Pile(4), "") << "nothing on an empty column";
  // From a column the fitting part of the run moves.
  Set(R.Tableau[2], "KS 8H* 7C* 6D*");
  // Three cards move with a single empty column on the table, so Bureau does not limit a run by
  // free spaces. The King below them was face down and turns up.
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(1), "9S* 8H* 7C* 6D*");
  EXPECT_EQ(Pile(2), "KS*");
}

TEST_F(FortyThievesType, BureauFoundationsBuildUpInAlternateColours) {
  const struct {
    const char* Foundation;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {"AH*", "2S*", true},  {"AH*", "2D*", false}, {"AH*", "3S*", false},
      {"", "AS*", false},    // the Aces arrive by themselves
      {"AH* 2S* 3H* 4S* 5H* 6S* 7H* 8S* 9H* TS* JH* QS* KH*", "AS*", false},  // full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Card << " on " << c.Foundation);
    Deal(Bureau, 1);
    Lay({{1, c.Card}}, {});
    Set(R.Foundation[3], c.Foundation);
    TCard* card = R.Tableau[1]->TopCard();
    // The rule is asked before any click, so the answer concerns the card while it still lies on
    // the column.
    bool action = true;
    R.Foundation[3]->OnAddWithRule(R.Foundation[3], card, action, false);
    EXPECT_EQ(action, c.Accepts);
    // A double click finds the foundation the same way (without the 13-card test).
    R.Tableau[1]->Click();
    R.Tableau[1]->DblClick();
    // The double click has to agree with the rule: the column is empty after an accepted card and
    // still holds it after a refusal.
    EXPECT_EQ(R.Tableau[1]->CardsCount(), c.Accepts ? 0 : 1);
  }
}

TEST_F(FortyThievesType, GiantDealsARowOntoTheColumnsAndHasNoWaste) {
  Deal(Giant, 1);
  EXPECT_EQ(R.Waste, nullptr);
  // The stock's 96 cards make twelve rows of eight, which brings each column from one card to
  // thirteen.
  for (int click = 1; click <= 12; ++click) R.Stock->Click();
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(R.Tableau[i]->CardsCount(), 13) << "T" << i;
    EXPECT_TRUE(R.Tableau[i]->TopCard()->Face());
  }
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  R.Board1->Undo();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), 12) << "one row is one undo step";
  // A short last row: the first columns get the cards.
  Deal(Giant, 1);
  // The top card is dealt first, so 7H goes to T1, 6H to T2 and 5H to T3. T4 gets nothing and must
  // keep its count.
  Set(R.Stock, "5H 6H 7H");
  const int before = R.Tableau[4]->CardsCount();
  R.Stock->Click();
  EXPECT_EQ(R.Tableau[3]->TopCard()->Rank(), 5);
  EXPECT_EQ(R.Tableau[4]->CardsCount(), before);
}

}  // namespace
