#pragma once
// A game's table on fake platform services, dealt the way New Game deals.

#include <gtest/gtest.h>

#include "games/GameRules.h"
#include "support/FakePlatform.h"
#include "support/Table.h"

namespace GameTests {

struct TGameTable {
  Fakes::TFakePlatform Fake;
  Games::TGameRules Rules{Fake.Get()};

  void Deal(int game, std::uint32_t number) {
    Rules.Game = game;
    Cardscmp::TBoard& b = *Rules.Board1;
    b.RuleTimer().OnTimer = {};
    b.MoveCount = 0;
    b.SetScore(Cardscmp::NoScore);
    Rules.ClearTable();
    Rules.Generator.Seed = number;
    b.SetRotation_Counter(-1);
    b.Rotation_Number = -1;
    b.Recording = false;
    ASSERT_TRUE(Rules.RunSetup());
    if (b.RuleTimer().HasHandler()) b.RuleTimer().Start();
    b.ClearHistory();
    b.Recording = true;
  }
  // One rule-timer tick.
  void Tick() { Fake.Timers.Tick(); }
  // Ticks until the timer stops or nothing changes (bounded).
  void Settle() {
    for (int i = 0; i < 1000 && Rules.Board1->RuleTimer().Enabled(); ++i) {
      const auto before = Rules.Board1->History.size();
      Tick();
      if (Rules.Board1->History.size() == before) break;
    }
  }
  // Clears a pile and lays the given cards on it (for small positions).
  void Set(Cardscmp::TDeck* pile, std::string_view text) {
    while (Cardscmp::TCard* c = pile->TopCard()) {
      pile->RemoveCard(c);
      c->Hide();
    }
    Fakes::LayCards(Rules, pile, text);
  }
  // Takes every card of the game off the table's piles (for building a position by hand).
  void EmptyAll() {
    for (Cardscmp::TDeck* d : Rules.Decks()) Set(d, "");
  }
};

}  // namespace GameTests
