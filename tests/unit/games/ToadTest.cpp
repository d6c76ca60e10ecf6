/*
 * Runs three related games, 142 to 144, through shared tables of cases. Each is played from the
 * stock and from either a waste or two reserves, onto five piles and eight foundations; game 143
 * builds from the Ten where the others build from the Ace. The tests check the deal, the moves
 * accepted by hand, turning the stock card, the timers and the win. Bases go home by timer even
 * with AutoplayOff set, while the cards that follow them need automatic play.
 */
#include <set>
#include <string>

#include "GameFixture.h"

using namespace Cardscmp;
using Fakes::TTable;
using G = Games::TGameRules;

namespace {

constexpr int Toad = 142, Depot = 143, DoubleToad = 144;

struct ToadGame : ::testing::Test, GameTests::TGameTable {
  G& R = Rules;
  static std::string Describe(const TDeck* d) { return TTable::Describe(d); }
  // The piles the cards are played from besides the stock: the waste or the two reserves.
  std::vector<TDeck*> Reserves() const {
    // Game 144 has no waste, so a null Waste selects its two reserves. The deal test and the
    // source lookups below rely on this to treat the three games alike.
    if (R.Waste) return {R.Waste};
    return {R.Reserve[1], R.Reserve[2]};
  }
};

TEST_F(ToadGame, DealsTheReservesFaceUpTheStockDownAndDepotsFirstTen) {
  // The cards add up to 104 in each row: 13 + 91, then 18 + 85 and the Ten already home, then 2 x
  // 13 + 78. With that Ten in place, the score of game 143 starts five higher.
  const struct {
    int Game;
    std::size_t Decks;
    int ReserveCards, StockCards, Base, StockID, Score;
  } cases[] = {{Toad, 15, 13, 91, 1, 2, -104}, {Depot, 15, 18, 85, 10, 2, -99}, {DoubleToad, 16, 13, 78, 1, 3, -104}};
  for (const auto& c : cases)
    for (const std::uint32_t number : {1u, 4711u}) {
      SCOPED_TRACE(testing::Message() << c.Game << " #" << number);
      Deal(c.Game, number);
      // Creation order: the waste or the reserves, stock, piles, foundations (the gathering
      // pile, made last, is freed).
      ASSERT_EQ(R.Decks().size(), c.Decks);
      EXPECT_EQ(R.Stock->DeckID(), c.StockID);
      // Five piles and then eight foundations follow the stock, so the offsets are 1 and 6. Game
      // 144 is shifted by one because of its second reserve.
      EXPECT_EQ(R.Tableau[1]->DeckID(), c.StockID + 1);
      EXPECT_EQ(R.Foundation[1]->DeckID(), c.StockID + 6);
      EXPECT_EQ(R.Board1->Score(), c.Score);
      EXPECT_EQ(R.Stock->CardsCount(), c.StockCards);
      std::set<int> ids;
      for (TCard* x = R.Stock->TopCard(); x; x = x->Below) {
        EXPECT_FALSE(x->Face());
        ids.insert(x->CardID);
      }
      for (TDeck* d : Reserves()) {
        EXPECT_EQ(d->CardsCount(), c.ReserveCards);
        for (TCard* x = d->TopCard(); x; x = x->Below) {
          EXPECT_TRUE(x->Face());
          ids.insert(x->CardID);
        }
      }
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(R.Tableau[i]->CardsCount(), 0);
      for (int f = 1; f <= 8; ++f) {
        EXPECT_EQ(R.Foundation[f]->CardVal, c.Base);
        EXPECT_EQ(R.Foundation[f]->CardsCount(), c.Game == Depot && f == 1 ? 1 : 0);
      }
      if (c.Game == Depot) {
        // The first pack's Ten of Clubs, taken before any random draw.
        EXPECT_EQ(R.Foundation[1]->TopCard()->CardID, 10);
        // The loops above do not collect foundation cards, so without this the set would end at
        // 103.
        ids.insert(10);
      }
      EXPECT_EQ(ids.size(), 104u);
    }
}

TEST_F(ToadGame, PilesTakeOnlyTheStocksCardAndFoundationsGoUpInAnySuit) {
  const struct {
    const char* From;  // stock, reserve or pile
    const char* Target;  // Tableau[1] unless it names a foundation's cards after "F:"
    bool Accepts;
  } cases[] = {
      {"stock", "", true},
      {"stock", "KD*", true},
      {"reserve", "", false},
      {"pile", "", false},
      {"stock", "F:", false},  // bases go home by the rule timer only
      {"stock", "F:4C*", true},
      {"reserve", "F:4C*", true},
      {"pile", "F:4H*", true},
      {"pile", "F:6H*", false},
      {"stock", "F:AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*", false},
  };
  for (const int game : {Toad, Depot, DoubleToad})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << game << ": 5S from " << c.From << " onto '" << c.Target << "'");
      Deal(game, 1);
      EmptyAll();
      const std::string from = c.From, target = c.Target;
      // The source pile is number 2 because number 1 is the target.
      TDeck* source = from == "stock" ? R.Stock : from == "pile" ? R.Tableau[2] : Reserves()[0];
      Set(source, "5S*");
      // Calling rfind with position 0 tests for a prefix. "F:4C*" puts 4C on the foundation, and
      // "F:" alone leaves the foundation empty.
      TDeck* dest = target.rfind("F:", 0) == 0 ? R.Foundation[1] : R.Tableau[1];
      Set(dest, target.rfind("F:", 0) == 0 ? target.substr(2) : target);
      EXPECT_EQ(Accepts(dest, source), c.Accepts);
    }
}

TEST_F(ToadGame, AClickTurnsTheStockUpAndItsCardIsPlayedFromThere) {
  Deal(Toad, 1);
  EmptyAll();
  R.AutoplayOff = 1;
  Set(R.Stock, "9D 7C");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Stock), "9D 7C*");
  R.Stock->Click();
  EXPECT_EQ(Describe(R.Stock), "9D 7C*") << "a face-up card is only picked up";
  Move(R.Stock, R.Tableau[3]);
  EXPECT_EQ(Describe(R.Tableau[3]), "7C*");
  // One undo takes back the move and the other the turning of the card. Two are enough, so the
  // second click left no step of its own.
  R.Board1->Undo();
  R.Board1->Undo();
  EXPECT_EQ(Describe(R.Stock), "9D 7C");
}

TEST_F(ToadGame, TheTimersSendBasesHomeFromEverySourceAndTheRestWithAutoplay) {
  const struct {
    int Game;
    const char* From;
    int Autoplay;  // AutoplayOff
    const char* Expected;  // Foundation[2] after two ticks
    const char* Left;      // on the source
  } cases[] = {
      {Toad, "pile", 1, "AS*", "2H*"},          {Toad, "reserve", 1, "AS*", "2H*"},
      {Toad, "stock", 1, "AS*", "2H*"},         {DoubleToad, "reserve", 1, "AS*", "2H*"},
      {Depot, "pile", 1, "TS*", "JH*"},
      {Toad, "pile", 0, "AS*", ""},  // the Two follows, onto the first foundation it fits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Game << " from " << c.From << " autoplay off " << c.Autoplay);
    Deal(c.Game, 1);
    EmptyAll();
    R.AutoplayOff = c.Autoplay;
    // With a base already here, the next one has to go to foundation 2. In the last case 2H then
    // fits this Ace of Clubs, so foundation 2 still shows just AS.
    Set(R.Foundation[1], c.Game == Depot ? "TC*" : "AC*");
    const std::string from = c.From;
    // For game 144 this is the second reserve; the test of accepted moves uses the first.
    TDeck* source = from == "stock" ? R.Stock : from == "pile" ? R.Tableau[4] : Reserves().back();
    Set(source, c.Game == Depot ? "JH* TS*" : "2H* AS*");
    // The first tick can send the base home, and the second gives the card under it a chance to
    // follow.
    Tick();
    Tick();
    EXPECT_EQ(Describe(R.Foundation[2]), c.Expected);
    EXPECT_EQ(Describe(source), c.Left);
  }
  // A face-down stock card stays where it is.
  Deal(Toad, 1);
  EmptyAll();
  // With a star this Ace would go home, as in the stock case above.
  Set(R.Stock, "AS");
  Tick();
  EXPECT_EQ(Describe(R.Stock), "AS");
}

TEST_F(ToadGame, EightFullFoundationsWin) {
  for (const int game : {Toad, Depot, DoubleToad}) {
    SCOPED_TRACE(game);
    Deal(game, 1);
    EmptyAll();
    // A run from the Ten passes the King, goes on with the Ace and ends with the Nine.
    const std::string ranks = game == Depot ? "TJQKA23456789" : "A23456789TJQK";
    for (int f = 1; f <= 8; ++f) {
      std::string run;
      // Each step adds one card such as "AH* ". The index goes round the four suits, so each suit
      // fills two foundations.
      for (const char r : ranks) run += std::string{r, "HSDC"[(f - 1) % 4], '*', ' '};
      Set(R.Foundation[f], run);
    }
    Tick();
    EXPECT_TRUE(R.Won);
  }
}

}  // namespace
