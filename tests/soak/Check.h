#pragma once
// What must hold on any table after any action, whatever the game: the piles' links, the
// whereabouts of every card, the history position; and the layout of a table, to compare
// the deal with the table after undoing everything. The soak run and the fuzz targets that
// drive a table share these checks.

#include <string>
#include <vector>

#include "games/GameRules.h"

namespace Soak {

// The cards a deal put on the table (CardID 1..104 in a pile right after the setup).
std::vector<bool> DealtCards(const Games::TGameRules& table);

// The first broken invariant, or an empty text:
// - every pile's chain from TopCard down through Below has exactly CardsCount cards, each
//   with the pile as HostDeck, and no pile shares a card with another;
// - a card in no pile has no HostDeck and is hidden; a card the deal did not use (when
//   `dealt` is given) is in no pile;
// - the piles' DeckIDs differ; HistoryPos lies within -1 .. History.size() - 1.
std::string CheckTable(const Games::TGameRules& table, const std::vector<bool>* dealt = nullptr);

// The position of every pile and its cards, bottom first, with their sides.
struct TLayout {
  struct TPile {
    int Id = 0, Left = 0, Top = 0;
    std::vector<int> Cards;  // CardID, negative when face down
    bool operator==(const TPile&) const = default;
  };
  std::vector<TPile> Piles;
  bool operator==(const TLayout&) const = default;
};

TLayout LayoutOf(const Games::TGameRules& table);
// Where two layouts first differ ("pile 3: 7C* 8H vs 7C*"), or empty when they are equal.
std::string LayoutDifference(const TLayout& expected, const TLayout& actual);

}  // namespace Soak
