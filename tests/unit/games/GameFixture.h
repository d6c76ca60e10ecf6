#pragma once
// A game's table on fake platform services, dealt the way New Game deals.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "games/GameRules.h"
#include "support/FakePlatform.h"
#include "support/TableBuilder.h"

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
    ASSERT_TRUE(Rules.DealFrom(number));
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
  // Lays a position on an otherwise bare table: the named Tableau entries get their cards,
  // the entries in `free` stay empty, and every other one holds a court card, so the free
  // spaces are exactly the ones listed.
  void Lay(std::initializer_list<std::pair<int, const char*>> piles, const std::vector<int>& free) {
    EmptyAll();
    for (const auto& [i, text] : piles) Set(Rules.Tableau[i], text);
    int next = 104;
    for (int i = 1; i <= Rules.Tableau.Count(); ++i) {
      Cardscmp::TDeck* d = Rules.Tableau[i];
      if (d->TopCard() || std::find(free.begin(), free.end(), i) != free.end()) continue;
      while (Rules.Cards[next]->HostDeck || Rules.Cards[next]->Rank() < 11) --next;
      Cardscmp::TCard* c = Rules.Cards[next];
      c->SetFace(true);
      d->AddCard(c);
      c->Show();
      c->BringToFront();
    }
  }
  // The pile's add handler asked in query mode about the top card of `from`.
  bool Accepts(Cardscmp::TDeck* pile, Cardscmp::TDeck* from) {
    Cardscmp::TCard* card = from->TopCard();
    bool action = true;
    pile->OnAddWithRule(pile, card, action, false);
    return action;
  }
  // Selects the pile and double-clicks it, as the player does.
  void DoubleClick(Cardscmp::TDeck* pile) {
    Rules.Board1->ClearSelection();
    pile->Click();
    pile->DblClick();
  }
  // A suit in the text format of Set, face up, from the Ace up (or from the King down),
  // without its last `missing` cards.
  static std::string SuitRun(char suit, bool down = false, int missing = 0) {
    std::string ranks = down ? "KQJT98765432A" : "A23456789TJQK";
    ranks.resize(ranks.size() - static_cast<std::size_t>(missing));
    std::string out;
    for (const char r : ranks) out += std::string{r, suit, '*', ' '};
    return out;
  }
  // Selects the source pile and clicks the target, as the player does.
  void Move(Cardscmp::TDeck* from, Cardscmp::TDeck* to) {
    Rules.Board1->ClearSelection();
    from->Click();
    to->Click();
  }
};

}  // namespace GameTests
