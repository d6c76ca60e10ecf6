#pragma once
// What the search may do without branching, proven from the piles' handlers: a card that
// can no longer serve anywhere but at home goes there alone, a face-down card is turned
// alone, and (when asked for) the stock is searched by what each run of clicks brings into
// play. Where the handlers prove nothing, none of this applies and the search branches on
// every action.

#include <vector>

#include "solver/Table.h"

namespace Solver {

class TShortcuts {
 public:
  // Whether U may lie on L, by face alone.
  using TFits = bool (*)(const Cardscmp::TCard* L, const Cardscmp::TCard* U);

  explicit TShortcuts(const Games::TGameRules& table);

  // A move of a card to a foundation that no winning line can need to be left undone:
  // every card that could ever lie on it, wherever it goes, is home already. The
  // foundations build up in suit, so any foundation that takes it is like another.
  bool SafeHome(const TAction& a) const;

  // A click that turns up a face-down card lying on top of a pile other than the stock:
  // where every pile's add handler is known, a face-down card takes nothing and cannot be
  // taken, so turning it now loses nothing that turning it later would keep.
  bool ForcedTurn(const TAction& a) const;

  // How the game builds on the piles outside the foundations when that is one known way,
  // else nil.
  TFits Build() const { return Builds.size() == 1 ? Builds.front() : nullptr; }

  // The stock turns cards over onto the waste and back, and nothing else reads it: a click
  // then changes only the stock and the waste (and the game's own moves home), so the
  // clicks between two moves of other piles may be made just before the move that needs
  // them.
  bool PlainStock() const { return Plain; }
  // The piles whose top card the clicks bring into play.
  bool Turned(const TDeck* d) const { return d && (d == T.Waste || d == T.DrawFan); }
  // Whether a foundation could take `card` now, by face alone (it may lie face down in the
  // stock): what the game's own moves home might take once the card is turned.
  bool TakenHome(const Cardscmp::TCard* card) const;

 private:
  bool OnFoundation(const Cardscmp::TCard* c) const;

  const Games::TGameRules& T;
  std::vector<TFits> Builds;  // how cards build on the piles outside the foundations
  std::vector<TDeck*> Foundations;
  bool Known = false;  // every add handler outside the foundations is one of BuildOf's
  bool Safe = false;   // SafeHome can prove anything in this game
  bool Plain = false;
};

}  // namespace Solver
