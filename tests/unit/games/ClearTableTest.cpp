// Clearing the table after play: every pile goes, every card is detached, hidden and face
// down, and nothing is recorded. The piles are freed before the cards are turned down, so
// turning a card down must not look at its pile any more (a use after free that the
// sanitizer build caught when a won game cleared its table).
#include "GameFixture.h"

namespace {

TEST(ClearTable, DetachesEveryCardFromThePilesItFrees) {
  GameTests::TGameTable t;
  for (int game = 0; game < 160; ++game) {
    if (!Games::TGameRules::HasSetup(game)) continue;
    t.Deal(game, 7);
    for (Cardscmp::TDeck* d : t.Rules.Decks())
      for (Cardscmp::TCard* c = d->TopCard(); c; c = c->Below) c->SetFace(true);
    const auto recorded = t.Rules.Board1->History.size();
    t.Rules.ClearTable();
    EXPECT_TRUE(t.Rules.Decks().empty()) << game;
    EXPECT_EQ(t.Rules.Board1->History.size(), recorded) << game;
    for (int i = 1; i <= 104; ++i) {
      const Cardscmp::TCard* c = t.Rules.Cards[static_cast<std::size_t>(i)];
      ASSERT_EQ(c->HostDeck, nullptr) << game << " card " << i;
      EXPECT_EQ(c->Below, nullptr);
      EXPECT_FALSE(c->Visible());
      EXPECT_FALSE(c->Face());
    }
  }
}

}  // namespace
