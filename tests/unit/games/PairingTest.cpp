/*
 * Checks a family of games in which cards leave the table in pairs, from the deal through pairing,
 * refills and redeals to the win and the stuck test. Tables of cases run the same steps for
 * several games, while rules that belong to one game have their own tests. Most tests deal a game,
 * strip the table and lay a small position by hand, because the deal is what creates the piles and
 * selects the rules. Results are read back as pile texts, card counts, the score and the undo
 * history.
 */
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Pyramid = 67, Thirteens = 69, Doublets = 70, Nestor = 71, Pairs = 72, Vertical = 83, Deck = 87,
              OldFriend = 92, Impatience = 93, Fourteens = 94, Polish = 148;

// Shared helpers for the games below. They work on the piles of the current game, so Deal has to
// run before them.
struct PairingType : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  // The text runs from the bottom card to the top one, with a star after a face-up card; an empty
  // pile gives an empty text.
  std::string Pile(TDeck* d) const { return TTable::Describe(d); }
  // The choice follows the game now dealt, so ask again after each Deal instead of keeping the
  // pointer. In Pyramid the discard pile is a reserve, which the reserve checks must allow for.
  TDeck* Discard() const { return R.Game == Pyramid ? R.Reserve[1] : R.Foundation[1]; }
  // Every pile's cards off the table, so a position can be laid by hand.
  void Bare() { EmptyAll(); }
  // Asks the target's rule about the top card of the other pile. The handler reports a refusal by
  // clearing action. The source pile should hold a card, since its top card is handed on
  // unchecked.
  bool Accepts(TDeck* target, TDeck* from) {
    TCard* c = from->TopCard();
    bool action = true;
    target->OnAddWithRule(target, c, action, false);
    return action;
  }
};

// ---- deals ---------------------------------------------------------------------------------

TEST_F(PairingType, EachGameDealsItsPiles) {
  // Each row must add up to whole packs. Pyramid has 28 + 23 + 1 = 52 cards, and Fourteens has 2 *
  // 15 + 4 reserve cards + 70 = 104. The pile count adds up too: Pyramid's 31 are 28 places, the
  // discard pile, the stock and the waste. A waste of 0 is a pile that exists but starts empty,
  // unlike -1.
  const struct {
    int Game;
    int Decks;  // after the deal (gathering piles freed)
    int Piles, Reserves;
    std::vector<int> PileCards;  // Tableau[1..]
    const char* TopFaces;        // of Tableau[1], bottom first
    int Stock, Waste;            // cards; -1: no such pile
    std::pair<int, int> DiscardAt, T1At, TLastAt;
    int Score;
    bool StuckTimer;
  } rows[] = {
      {Pyramid, 31, 28, 1, std::vector<int>(28, 1), "u", 23, 1, {590, 5}, {350, 10}, {590, 310}, -52, false},
      {Thirteens, 12, 10, 0, std::vector<int>(10, 1), "u", 42, -1, {300, 5}, {140, 120}, {460, 240}, -52, false},
      {Doublets, 14, 12, 0, std::vector<int>(12, 4), "dddu", 4, -1, {275, 5}, {10, 140}, {545, 320}, -52, false},
      {Nestor, 13, 8, 4, std::vector<int>(8, 6), "uuuuuu", -1, -1, {10, 350}, {10, 10}, {605, 10}, -52, false},
      {Pairs, 11, 9, 0, std::vector<int>(9, 5), "uuuuu", 59, -1, {650, 250}, {10, 10}, {650, 10}, -104, false},
      {Vertical, 17, 7, 9, {6, 6, 6, 7, 6, 6, 6}, "uuuuuu", -1, -1, {10, 370}, {10, 10}, {610, 10}, -52, false},
      {Deck, 6, 4, 0, std::vector<int>(4, 1), "u", 48, -1, {260, 5}, {140, 140}, {380, 140}, -52, false},
      {OldFriend, 7, 4, 0, std::vector<int>(4, 5), "uuuuu", 32, 0, {300, 5}, {180, 120}, {420, 120}, -52, true},
      {Impatience, 8, 5, 0, std::vector<int>(5, 9), "uuuuuuuuu", 7, 0, {340, 5}, {180, 120}, {500, 120}, -52, true},
      {Polish, 9, 6, 0, std::vector<int>(6, 8), "uuuuuuuu", 4, 0, {320, 5}, {120, 120}, {520, 120}, -52, true},
      {Fourteens, 9, 2, 4, {15, 15}, "uuuuuuuuuuuuuuu", 70, 0, {275, 5}, {220, 120}, {330, 120}, -104, true},
  };
  const auto at = [](const TDeck* d) { return std::pair(d->Left(), d->Top()); };
  for (const auto& row : rows) {
    // Two different shuffles show that the layout does not depend on the order of the cards.
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << row.Game << " #" << number);
      Deal(row.Game, number);
      EXPECT_EQ(R.Decks().size(), static_cast<std::size_t>(row.Decks));
      ASSERT_EQ(R.Tableau.Count(), row.Piles);
      EXPECT_EQ(R.Reserve.Count(), row.Reserves);
      EXPECT_EQ(R.Board1->Score(), row.Score);
      EXPECT_EQ(R.Board1->RuleTimer().OnTimer.Is<&G::CheckStuckTimer>(), row.StuckTimer);
      // The check above would also be false for a different handler, so this one makes sure that
      // the games without the stuck timer have no handler at all.
      EXPECT_EQ(static_cast<bool>(R.Board1->RuleTimer().OnTimer), row.StuckTimer) << "no other timer";
      TDeck* discard = Discard();
      ASSERT_TRUE(discard);
      EXPECT_EQ(discard->CardsCount(), 0);
      EXPECT_EQ(discard->ShowEmpty(), seFoundation) << "its cards score";
      EXPECT_EQ(at(discard), row.DiscardAt);
      EXPECT_EQ(at(R.Tableau[1]), row.T1At);
      EXPECT_EQ(at(R.Tableau[row.Piles]), row.TLastAt);
      std::set<int> ids;
      // The count and the set are both needed: a total of 52 could still hide one card present
      // twice and another one lost.
      int cards = 0;
      for (TDeck* d : R.Decks())
        for (TCard* c = d->TopCard(); c; c = c->Below, ++cards) ids.insert(c->CardID);
      // The opening score is -52 for each pack, so -104 tells the two-pack games apart without
      // another column in the table.
      const int packs = row.Score == -104 ? 2 : 1;
      EXPECT_EQ(cards, 52 * packs);
      EXPECT_EQ(ids.size(), static_cast<std::size_t>(52 * packs)) << "every card once";
      for (int i = 1; i <= row.Piles; ++i)
        EXPECT_EQ(R.Tableau[i]->CardsCount(), row.PileCards[static_cast<std::size_t>(i - 1)]) << "T" << i;
      std::string faces;
      // CardAt counts from the top, with 1 as the top card, so counting down gives the faces
      // bottom first. Doublets reads "dddu": three cards face down under one face up.
      for (int k = R.Tableau[1]->CardsCount(); k >= 1; --k) faces += R.Tableau[1]->CardAt(k)->Face() ? 'u' : 'd';
      EXPECT_EQ(faces, row.TopFaces);
      // In Pyramid the only reserve is the discard pile, which has just been checked to be empty,
      // so it is left out here.
      for (int i = 1; i <= row.Reserves; ++i)
        if (R.Reserve[i] != discard) {
          EXPECT_EQ(R.Reserve[i]->CardsCount(), 1);
        }
      if (row.Stock < 0) {
        EXPECT_EQ(R.Stock, nullptr);
      } else {
        ASSERT_TRUE(R.Stock);
        EXPECT_EQ(R.Stock->CardsCount(), row.Stock);
        // Pyramid's stock lies face up because its top card can be paired where it is; the other
        // stocks lie face down.
        for (TCard* c = R.Stock->TopCard(); c; c = c->Below) EXPECT_EQ(c->Face(), row.Game == Pyramid);
      }
      if (row.Waste < 0) {
        EXPECT_EQ(R.Waste, nullptr);
      } else {
        EXPECT_EQ(R.Waste->CardsCount(), row.Waste);
      }
    }
  }
  // The pyramid: row r's places are covered by row r + 1; three passes through the stock.
  Deal(Pyramid, 1);
  EXPECT_EQ(R.Tableau[7]->Tag, 107);
  // Place 7 is the first of row 4, after 1 + 2 + 3 = 6 places. Each row starts 40 further left and
  // 50 lower than the one above, so from (350, 10) three steps lead to (350 - 120, 10 + 150) =
  // (230, 160).
  EXPECT_EQ(std::pair(R.Tableau[7]->Left(), R.Tableau[7]->Top()), std::pair(230, 160));
  // The counter starts at 1 because the first pass already counts, so three passes allow two
  // redeals.
  EXPECT_EQ(R.Board1->Rotation_Counter(), 1);
  EXPECT_EQ(R.Board1->Rotation_Number, 3);
  EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
}

// No pile of Nestor or Vertical holds two cards of one rank: a repeated rank is drawn again.
// Only the last pile can meet a gathering pile whose cards all repeat its ranks; it then
// keeps one, so the deal always ends. The deal is still fixed by its number.
TEST_F(PairingType, NestorAndVerticalNeverDealARankTwiceIntoAPile) {
  int lastPileRepeats = 0;
  for (const int game : {Nestor, Vertical}) {
    for (std::uint32_t number = 1; number <= 200; ++number) {
      SCOPED_TRACE(testing::Message() << game << " #" << number);
      Deal(game, number);
      const int piles = R.Tableau.Count();
      for (int i = 1; i <= piles; ++i) {
        std::set<int> ranks;
        for (TCard* c = R.Tableau[i]->TopCard(); c; c = c->Below) ranks.insert(c->Rank());
        // A set keeps one entry for each rank, so it is smaller than the pile exactly when some
        // rank occurs twice.
        const bool repeats = ranks.size() != static_cast<std::size_t>(R.Tableau[i]->CardsCount());
        if (i < piles) {
          ASSERT_FALSE(repeats) << "T" << i;
        }
        lastPileRepeats += repeats;
      }
      // The bar keeps the piles apart in the joined text, so a card that changes piles also
      // changes the text.
      std::string first;
      for (int i = 1; i <= piles; ++i) first += Pile(R.Tableau[i]) + "|";
      Deal(game, number);
      std::string again;
      for (int i = 1; i <= piles; ++i) again += Pile(R.Tableau[i]) + "|";
      ASSERT_EQ(first, again);
    }
  }
  // Two games with 200 deals each give 400 last piles, so the bound allows repeats in fewer than
  // one in ten.
  EXPECT_LT(lastPileRepeats, 40) << "a repeat is the exception";
}

// ---- what pairs --------------------------------------------------------------------------------

TEST_F(PairingType, EachGameTakesOnlyItsPartners) {
  // Thirteens, OldFriend, Impatience and Polish want a sum of 13, with Ace as 1, Jack as 11 and
  // Queen as 12; Fourteens wants 14, so there Queen and Ace fail but two Sevens pass. Doublets,
  // Nestor, Pairs and Vertical want equal ranks. Deck goes by suit: 2H takes KH but not 2S. The
  // rows with an empty target show that a bare pile takes no card in those games.
  const struct {
    int Game;
    const char* Target;
    const char* Card;
    bool Accepts;
  } cases[] = {
      {Thirteens, "QH*", "AS*", true},  {Thirteens, "QH*", "QS*", false}, {Thirteens, "6H*", "7H*", true},
      {Thirteens, "", "KS*", false},    {Thirteens, "QH*", "AS", false},  // a face-down card never pairs
      {OldFriend, "9C*", "4D*", true},  {OldFriend, "9C*", "5D*", false}, {Impatience, "JC*", "2C*", true},
      {Impatience, "", "2C*", false},   {Polish, "TD*", "3S*", true},     {Fourteens, "KC*", "AD*", true},
      {Fourteens, "7C*", "7D*", true},  {Fourteens, "QH*", "AS*", false}, {Fourteens, "", "KS*", false},
      {Doublets, "9C*", "9D*", true},   {Doublets, "9C*", "8C*", false},  {Nestor, "5H*", "5S*", true},
      {Pairs, "JH*", "JH*", true},      {Vertical, "2H*", "3H*", false},  {Deck, "2H*", "KH*", true},
      {Deck, "2H*", "2S*", false},      {Deck, "", "2S*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << ": " << c.Card << " on " << c.Target);
    Deal(c.Game, 1);
    Bare();
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Card);
    EXPECT_EQ(Accepts(R.Tableau[1], R.Tableau[2]), c.Accepts);
  }
}

// A pair is the ordinary two-click move; the partner and the card go to the discard pile
// together, and one undo puts both back.
TEST_F(PairingType, APairGoesToTheDiscardPileInOneUndoStep) {
  // The Three and the Four under the pair make no pair in these games and keep both piles from
  // becoming empty, so no refill can blur the result.
  const struct {
    int Game;
    const char* Target;
    const char* Card;
  } cases[] = {
      {Thirteens, "3S* QH*", "AS*"}, {OldFriend, "3S* 9C*", "4D*"}, {Fourteens, "3S* KC*", "AD*"},
      {Nestor, "3S* 5H*", "5S*"},    {Vertical, "3S* 5H*", "5S*"},  {Pairs, "3S* JH*", "JH*"},
      {Deck, "3S* 2H*", "KH*"},      {Doublets, "3S* 5H*", "5S*"},  {Polish, "3S* TD*", "3D*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    Bare();
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], std::string("4C* ") + c.Card);
    const int score = R.Board1->Score();
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Pile(R.Tableau[1]), "3S*");
    EXPECT_EQ(Pile(R.Tableau[2]), "4C*");
    EXPECT_EQ(Discard()->CardsCount(), 2);
    // Each card on the discard pile earns 5, so a pair adds 10.
    EXPECT_EQ(R.Board1->Score(), score + 10);
    R.Board1->Undo();
    EXPECT_EQ(Pile(R.Tableau[1]), c.Target);
    EXPECT_EQ(Pile(R.Tableau[2]), std::string("4C* ") + c.Card);
    EXPECT_EQ(Discard()->CardsCount(), 0);
    R.Board1->Redo();
    EXPECT_EQ(Discard()->CardsCount(), 2);
    // A double click finds the partner itself.
    R.Board1->Undo();
    // The undo above has restored the position, so the double click starts from the same cards as
    // the move did.
    R.Tableau[2]->Click();
    R.Tableau[2]->DblClick();
    EXPECT_EQ(Discard()->CardsCount(), 2) << "by double click";
  }
}

TEST_F(PairingType, TheLastPairWins) {
  // Deck is won with 48 cards discarded, four short of its pack. The other rows need the whole of
  // one or two packs.
  const struct {
    int Game;
    int Cards;  // on the discard pile when won
    const char *Target, *Card;
  } cases[] = {{Thirteens, 52, "QH*", "AD*"}, {Nestor, 52, "AH*", "AD*"}, {Pairs, 104, "AH*", "AD*"},
               {Fourteens, 104, "KC*", "AD*"}, {Deck, 48, "KH*", "AH*"},  {OldFriend, 52, "QH*", "AD*"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    Deal(c.Game, 1);
    Bare();
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Card);
    // The last pair is laid first, and cards that already have a pile are skipped, so it stays out
    // of the filling. With one pack the loop ends by card 52: two are skipped and 50 = 52 - 2 are
    // added, so the limit of 104 is reached for two packs at most.
    for (int i = 1; i <= 104 && Discard()->CardsCount() < c.Cards - 2; ++i) {
      TCard* card = R.Cards[i];
      if (card->HostDeck) continue;
      card->SetFace(true);
      card->Show();
      Discard()->AddCard(card);
    }
    ASSERT_EQ(Discard()->CardsCount(), c.Cards - 2);
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_TRUE(R.Won);
  }
}

// ---- the pyramid -------------------------------------------------------------------------------

TEST_F(PairingType, OnlyUncoveredPyramidCardsPlay) {
  Deal(Pyramid, 1);
  Bare();
  // Place 16 (row 6) is covered by places 22 and 23 of the bottom row.
  Set(R.Tableau[16], "QH*");
  // Rows 1 to 5 use 15 places, so place 16 opens row 6, and the two places below it are 16 + 6 =
  // 22 and 16 + 7 = 23.
  Set(R.Tableau[22], "5C*");
  Set(R.Tableau[23], "AS*");
  Set(R.Waste, "AD*");
  EXPECT_FALSE(Accepts(R.Tableau[16], R.Waste)) << "a covered card takes no partner";
  R.Tableau[16]->Click();
  R.Tableau[16]->DblClick();
  EXPECT_EQ(Pile(R.Tableau[16]), "QH*") << "nor pairs by a double click";
  // Queen and Ace make 13 and the Ace itself is free, so only the cover on place 16 can cause this
  // refusal.
  Move(R.Tableau[23], R.Tableau[16]);
  EXPECT_EQ(Pile(R.Tableau[16]), "QH*");
  // A bottom card always plays: the Queen of the waste with the Ace of place 23.
  Set(R.Waste, "QD*");
  Move(R.Waste, R.Tableau[23]);
  EXPECT_EQ(Pile(R.Tableau[23]), "");
  // The card that was moved onto comes first and the moved card lies on top of it.
  EXPECT_EQ(Pile(R.Reserve[1]), "AS* QD*");
  // With one covering card left, still covered; with none, free.
  Set(R.Waste, "AD*");
  EXPECT_FALSE(Accepts(R.Tableau[16], R.Waste));
  Set(R.Tableau[22], "");
  EXPECT_TRUE(Accepts(R.Tableau[16], R.Waste));
  // Place 16 is free by now, so this refusal comes from the ranks: 12 + 12 is not 13.
  Set(R.Waste, "QD*");
  EXPECT_FALSE(Accepts(R.Tableau[16], R.Waste)) << "two Queens make no pair";
}

TEST_F(PairingType, PyramidKingsLeaveAloneAndTheStockTurnsOntoTheWaste) {
  Deal(Pyramid, 1);
  Bare();
  // A King leaves by a click, from the bottom row, the waste or the stock.
  const std::pair<TDeck*, const char*> kings[] = {{R.Tableau[25], "KH*"}, {R.Waste, "KS*"}, {R.Stock, "KD*"}};
  for (const auto& [d, king] : kings) {
    Set(d, king);
    // Each King must meet a first click; a selection left over from the previous pile could turn
    // the click into the second half of a move.
    R.Board1->ClearSelection();
    d->Click();
    EXPECT_EQ(d->CardsCount(), 0);
  }
  EXPECT_EQ(R.Reserve[1]->CardsCount(), 3);
  EXPECT_TRUE(R.Reserve[1]->OnAddWithRule) << "the stuck check and the hints see a King's way out";
  // Another stock card goes onto the waste and does not pair with the waste's top card.
  Set(R.Waste, "5C*");
  // 5 + 8 = 13, so these two would pair if turning the stock counted as an ordinary move.
  Set(R.Stock, "8D*");
  R.Stock->Click();
  EXPECT_EQ(Pile(R.Waste), "5C* 8D*");
  // The stock's top card takes a partner.
  Set(R.Stock, "8D*");
  Set(R.Tableau[28], "5S*");
  Move(R.Tableau[28], R.Stock);
  EXPECT_EQ(R.Stock->CardsCount(), 0);
  // Three Kings and then the pair of Eight and Five: 3 + 2 = 5.
  EXPECT_EQ(R.Reserve[1]->CardsCount(), 5);
}

TEST_F(PairingType, PyramidTurnsItsWasteOverTwiceAndThenShowsTheRedCross) {
  Deal(Pyramid, 1);
  int turned = 0;
  // The first two passes each end with a redeal. After the third, the click on the empty stock
  // leaves it empty, so turned stops at 2.
  for (int pass = 1; pass <= 3; ++pass) {
    while (R.Stock->TopCard()) R.Stock->Click();
    EXPECT_EQ(R.Stock->ShowEmpty(), pass < 3 ? seGreenRing : seRedCross) << "pass " << pass;
    // Read before the click, because a redeal empties the waste and must return this same number
    // of cards to the stock.
    const int waste = R.Waste->CardsCount();
    R.Stock->Click();  // the empty stock: a redeal while passes remain
    if (R.Stock->CardsCount()) {
      ++turned;
      EXPECT_EQ(R.Stock->CardsCount(), waste);
      EXPECT_TRUE(R.Stock->TopCard()->Face()) << "the stock stays face up";
    }
  }
  EXPECT_EQ(turned, 2);
  EXPECT_EQ(R.Stock->ShowEmpty(), seRedCross);
  EXPECT_EQ(R.Board1->Rotation_Counter(), 3);
  // Undoing the last redeal brings back the ring.
  while (R.Board1->Rotation_Counter() == 3) R.Board1->Undo();
  // Turning cards in the third pass made undo steps of its own, so the loop steps back through
  // them until the redeal itself is undone and the counter falls to 2.
  EXPECT_EQ(R.Stock->ShowEmpty(), seGreenRing);
}

// ---- refills and the stocks --------------------------------------------------------------------

TEST_F(PairingType, ThirteensRefillsBothEmptiedPilesInPileOrder) {
  Deal(Thirteens, 1);
  Bare();
  Set(R.Tableau[3], "QH*");
  Set(R.Tableau[7], "AS*");
  // The last card named is the top one, so 4H is dealt first. Piles 1, 2 and 3 are the first empty
  // ones and use up the three cards before pile 7 gets its turn.
  Set(R.Stock, "2D 9C 4H");
  Move(R.Tableau[7], R.Tableau[3]);
  EXPECT_EQ(Pile(R.Foundation[1]), "QH* AS*");
  EXPECT_EQ(R.Tableau[1]->CardsCount() + R.Tableau[2]->CardsCount(), 2) << "every empty pile refilled in order";
  EXPECT_EQ(Pile(R.Tableau[1]), "4H*");
  EXPECT_EQ(Pile(R.Tableau[2]), "9C*");
  EXPECT_EQ(Pile(R.Tableau[3]), "2D*");
  EXPECT_EQ(R.Tableau[7]->CardsCount(), 0) << "the stock ran out";
  // A King leaves by a click, and its pile is refilled too.
  Set(R.Tableau[5], "KD*");
  // Piles 1 to 3 were filled above and pile 4 is still empty, so the single card goes there and
  // not to pile 5, which the King has just left.
  Set(R.Stock, "6S");
  R.Board1->ClearSelection();
  R.Tableau[5]->Click();
  EXPECT_EQ(Pile(R.Foundation[1]), "QH* AS* KD*");
  EXPECT_EQ(Pile(R.Tableau[4]), "6S*");
}

TEST_F(PairingType, DoubletsTurnsUpAndRefillsAfterAPair) {
  Deal(Doublets, 1);
  Bare();
  Set(R.Tableau[1], "3S 5H*");
  Set(R.Tableau[2], "5S*");
  Set(R.Stock, "9D");
  // Piles 3 to 12 are filled so that pile 2 is the only empty one after the pair and must receive
  // the single stock card.
  const char* others[] = {"JC*", "JD*", "JH*", "JS*", "QC*", "QD*", "QH*", "QS*", "KC*", "KD*"};
  for (int i = 3; i <= 12; ++i) Set(R.Tableau[i], others[i - 3]);
  Move(R.Tableau[2], R.Tableau[1]);
  EXPECT_EQ(Pile(R.Tableau[1]), "3S*");
  EXPECT_EQ(Pile(R.Tableau[2]), "9D*");
}

TEST_F(PairingType, PairsTopsThePilesUpToFiveShortestFirst) {
  Deal(Pairs, 1);
  EXPECT_EQ(R.Stock->CardsCount(), 59);
  R.Stock->Click();
  EXPECT_EQ(R.Stock->CardsCount(), 59) << "every pile holds five: nothing moves";
  Bare();
  const char* full[] = {"2C* 3C* 4C* 5C* 6C*", "2D* 3D* 4D* 5D* 6D*", "2S* 3S* 4S* 5S* 6S*",
                        "TC* TD* TH* TS* JC*", "JD* JH* JS* QC* QD*", "QH* QS* KC* KD* KH*", "8C* 8D* 8H* 8S* KS*"};
  // k moves on only when a pile is filled, so the seven texts go to piles 1, 2, 3, 5, 7, 8 and 9,
  // each of them already at five cards.
  for (int i = 1, k = 0; i <= 9; ++i)
    if (i != 4 && i != 6) Set(R.Tableau[i], full[k++]);
  Set(R.Tableau[4], "9H*");
  Set(R.Tableau[6], "2H* 3H* 9S*");
  // 7D is on top. Pile 4 holds one card and pile 6 three, so pile 4 takes 7D and 7C. At three each
  // the tie goes to pile 4 with AS, then pile 6 takes AH, pile 4 AD and pile 6 AC, which brings
  // both to five.
  Set(R.Stock, "AC AD AH AS 7C 7D");
  R.Stock->Click();
  EXPECT_EQ(Pile(R.Tableau[4]), "9H* 7D* 7C* AS* AD*") << "the shortest first, the first of equals";
  EXPECT_EQ(Pile(R.Tableau[6]), "2H* 3H* 9S* AH* AC*");
  EXPECT_EQ(Discard()->CardsCount(), 0) << "dealt cards never pair by themselves";
  R.Board1->Undo();
  EXPECT_EQ(R.Stock->CardsCount(), 6) << "one undo step";
}

TEST_F(PairingType, DeckDealsARowThatNeverPairsByItself) {
  Deal(Deck, 1);
  Bare();
  const char* tops[] = {"2H*", "7C*", "8D*", "2S*"};
  for (int i = 1; i <= 4; ++i) Set(R.Tableau[i], tops[i - 1]);
  // One card goes to each pile from the left, 6H first and 3S last. Piles 1 and 4 thereby get a
  // card of the suit already on top, which would be a pair if the player had moved it.
  Set(R.Stock, "3S 4S 5H 6H");
  R.Stock->Click();
  EXPECT_EQ(Pile(R.Tableau[1]), "2H* 6H*");
  EXPECT_EQ(Pile(R.Tableau[4]), "2S* 3S*");
  EXPECT_EQ(Discard()->CardsCount(), 0);
}

TEST_F(PairingType, OldFriendWasteCardsNeverPairByThemselvesAndFillEmptyPiles) {
  Deal(OldFriend, 1);
  Bare();
  Set(R.Waste, "9C*");
  // 9 + 4 = 13, so the turned card lands on a partner that it would match in a move.
  Set(R.Stock, "4D");
  R.Stock->Click();
  EXPECT_EQ(Pile(R.Waste), "9C* 4D*") << "turned from the stock: no pair";
  // An empty pile takes a card of the waste only.
  Set(R.Tableau[2], "7S*");
  EXPECT_TRUE(Accepts(R.Tableau[1], R.Waste));
  EXPECT_FALSE(Accepts(R.Tableau[1], R.Tableau[2]));
  Deal(Impatience, 1);
  Bare();
  Set(R.Waste, "4D*");
  // The position is like the one OldFriend accepted above, a waste card and an empty pile, so the
  // difference lies in the game's rule.
  EXPECT_FALSE(Accepts(R.Tableau[1], R.Waste)) << "Impatience fills no empty pile";
  // A King leaves by a click.
  Set(R.Tableau[3], "KS*");
  R.Board1->ClearSelection();
  R.Tableau[3]->Click();
  EXPECT_EQ(Pile(R.Foundation[1]), "KS*");
}

TEST_F(PairingType, FourteensPairsKingsWithAcesAndRefillsTheReserves) {
  Deal(Fourteens, 1);
  Bare();
  Set(R.Reserve[2], "KC*");
  Set(R.Tableau[1], "AD*");
  Set(R.Waste, "5H* 6H*");
  Set(R.Stock, "8S");
  // The other three reserves are filled so that only reserve 2 needs a card after the pair, and
  // the one refill can be traced.
  Set(R.Reserve[1], "JC*");
  Set(R.Reserve[3], "JD*");
  Set(R.Reserve[4], "JH*");
  Move(R.Tableau[1], R.Reserve[2]);
  EXPECT_EQ(Pile(R.Foundation[1]), "KC* AD*");
  EXPECT_EQ(Pile(R.Reserve[2]), "6H*") << "refilled from the waste";
  // With the waste empty the refill has to come from the stock. The Eight pairs with the Six that
  // was just filled in, 8 + 6 = 14, which empties the reserve again.
  Set(R.Waste, "");
  Set(R.Tableau[1], "8H*");
  Move(R.Tableau[1], R.Reserve[2]);
  EXPECT_EQ(Pile(R.Reserve[2]), "8S*") << "then from the stock, face up";
  // A King whose only partner is missing does not go by a double click ...
  Set(R.Tableau[2], "KS*");
  R.Board1->ClearSelection();
  R.Tableau[2]->Click();
  R.Tableau[2]->DblClick();
  EXPECT_EQ(Pile(R.Tableau[2]), "KS*");
  // ... but the player may move it onto the discard pile alone.
  Move(R.Tableau[2], R.Foundation[1]);
  EXPECT_EQ(Pile(R.Tableau[2]), "");
}

// ---- stuck ----------------------------------------------------------------------------------

TEST_F(PairingType, StuckOnlyWhenNoPairNoKingAndNoStockCardIsLeft) {
  // Neighbouring rows differ in one card or in the stock, so each shows what frees the position. 5
  // + 9 = 14 is stuck in OldFriend but a pair in Fourteens, and 5 + 8 = 13 is the reverse. The
  // waste is empty too, so OldFriend's empty piles offer no move.
  const struct {
    int Game;
    std::vector<std::pair<int, const char*>> Piles;  // Tableau entries
    const char* Stock;
    bool Stuck;
  } cases[] = {
      {OldFriend, {{1, "5C*"}, {2, "9D*"}}, "", true},
      {OldFriend, {{1, "5C*"}, {2, "8D*"}}, "", false},  // 5 + 8
      {OldFriend, {{1, "5C*"}, {2, "KD*"}}, "", false},  // a King to discard
      {OldFriend, {{1, "5C*"}, {2, "9D*"}}, "2S", false},  // the stock turns
      {Fourteens, {{1, "5C*"}, {2, "8D*"}}, "", true},
      {Fourteens, {{1, "5C*"}, {2, "9D*"}}, "", false},
      {Pyramid, {{28, "5C*"}, {27, "9D*"}}, "", true},
      {Pyramid, {{28, "5C*"}, {27, "KD*"}}, "", false},  // a free King leaves by a click
      {Pyramid, {{22, "5C*"}, {16, "8D*"}}, "", true},   // the Eight is covered
  };
  for (const auto& c : cases) {
    // The label reads the second pile entry, so a new row needs at least two.
    SCOPED_TRACE(testing::Message() << c.Game << " " << c.Piles[1].second << " stock " << c.Stock);
    Deal(c.Game, 1);
    Bare();
    for (const auto& [i, text] : c.Piles) Set(R.Tableau[i], text);
    Set(R.Stock, c.Stock);
    if (c.Game == Pyramid) {
      // After the deal the empty stock would still show the green ring, which stands for a redeal.
      // The red cross marks the passes as used up, so that only pairs and Kings decide.
      R.Stock->SetShowEmpty(seRedCross);
      Set(R.Tableau[23], "3H*");  // covers place 16 with the Five of place 22
    }
    EXPECT_EQ(R.StuckCheck(), c.Stuck);
    // Pyramid has no rule timer, so only the direct check applies to it. For the others a tick
    // runs the timer's handler, and the flag it leaves must agree with the direct answer.
    if (!R.Board1->RuleTimer().OnTimer) continue;
    Tick();
    EXPECT_EQ(R.YouAreStuck(), c.Stuck) << "the timer keeps the flag";
  }
}

}  // namespace
