/*
 * Checks card game number 98, where a face-up card moves between columns together with everything
 * lying on it, in order or not. SetUp deals a game for each test; the later tests clear it and lay
 * out their own columns with Set. Moves and timer ticks then change the piles, which are compared
 * as text from the bottom card up, a star marking a face-up card.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Russian = 98;

struct RussianGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  void SetUp() override { Deal(Russian, 1); }
  std::string Pile(const TDeck* d) const { return TTable::Describe(d); }
};

TEST_F(RussianGame, DealsSevenColumnsWithFiveFaceUpOnTop) {
  // These add up to 52, so the foundations start empty.
  const int cards[] = {1, 6, 7, 8, 9, 10, 11};
  for (const std::uint32_t number : {1u, 4711u}) {
    Deal(Russian, number);
    EXPECT_EQ(R.Waste, nullptr) << "the gathering pile is freed";
    ASSERT_EQ(R.Foundation.Count(), 4);
    for (int f = 1; f <= 4; ++f) {
      EXPECT_EQ(R.Foundation[f]->DeckID(), 1 + f);
      EXPECT_EQ(R.Foundation[f]->CardsCount(), 0);
    }
    ASSERT_EQ(R.Tableau.Count(), 7);
    std::set<int> ids;
    int up = 0;
    for (int i = 1; i <= 7; ++i) {
      TDeck* t = R.Tableau[i];
      EXPECT_EQ(t->DeckID(), 5 + i);
      ASSERT_EQ(t->CardsCount(), cards[i - 1]);
      for (int k = 1; k <= t->CardsCount(); ++k) {
        // CardAt counts from the top starting at 1. In a column of six, k = 1 asks for CardAt(6),
        // the bottom card, the only one there lying face down.
        const TCard* c = t->CardAt(t->CardsCount() + 1 - k);  // k-th from the bottom
        EXPECT_EQ(c->Face(), k > t->CardsCount() - 5) << "T" << i << " card " << k;
        up += c->Face() ? 1 : 0;
        ids.insert(c->CardID);
      }
    }
    // One card in the first column and five in each of the other six: 1 + 6 * 5 = 31.
    EXPECT_EQ(up, 31);
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(R.Board1->Score(), -52);
  }
}

// Any face-up card goes onto the card of its suit one rank higher, with everything on it.
TEST_F(RussianGame, AFaceUpCardMovesWithAllTheCardsOnIt) {
  const struct {
    const char* Target;
    const char* Source;
    const char* After;  // nullptr: refused
    const char* Left;   // what stays in the source
  } cases[] = {
      {"9C*", "8C*", "9C* 8C*", ""},
      {"9C*", "8S*", nullptr, "8S*"},                                // in suit only
      {"9C*", "KD 8C* 3H* QS*", "9C* 8C* 3H* QS*", "KD*"},         // unordered cards go along
      {"9C*", "8C 3H* QS*", nullptr, "8C 3H* QS*"},                 // not from under a face-down card
      {"AC*", "KC*", "AC* KC*", ""},                                // round the corner
      {"", "KC*", "", "KC*"},                                       // nothing on an empty column
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Source << " onto " << c.Target);
    EmptyAll();
    R.AutoplayOff = 1;
    Set(R.Tableau[1], c.Target);
    Set(R.Tableau[2], c.Source);
    // Read after Set, so that a refused move can be compared with the untouched target.
    const std::string before = Pile(R.Tableau[1]);
    Move(R.Tableau[2], R.Tableau[1]);
    EXPECT_EQ(Pile(R.Tableau[1]), c.After ? c.After : before);
    EXPECT_EQ(Pile(R.Tableau[2]), c.Left) << "a face-down card left on top turns up";
  }
}

TEST_F(RussianGame, TheTimerPlaysAcesAndSafeCards) {
  EmptyAll();
  R.AutoplayOff = 1;
  // Taking the Ace uncovers 9D, which has no place to go, while 2H becomes playable but has to
  // wait for automatic play.
  Set(R.Tableau[3], "9D* AH*");
  Set(R.Tableau[4], "2H*");
  Tick();
  EXPECT_EQ(Pile(R.Foundation[1]), "AH*") << "an Ace goes with autoplay off";
  Tick();
  EXPECT_EQ(Pile(R.Tableau[4]), "2H*");
  R.AutoplayOff = 0;
  Tick();
  EXPECT_EQ(Pile(R.Foundation[1]), "AH* 2H*");
}

}  // namespace
