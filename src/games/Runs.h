#pragma once
// Whether card U may lie on card L in a run of a tableau pile, one named predicate per way
// the games build. L nil: U is the bottom card of its pile (no run continues below it);
// U nil: there is nothing to fit. "Down" is one rank lower; the predicates that say "wraps"
// let a King lie on an Ace, the others build nothing on an Ace.

#include "engine/Card.h"
#include "engine/Rules.h"

namespace Games::Runs {

using Cardscmp::TCard;
using TFits = bool (*)(const TCard* L, const TCard* U);

namespace Detail {
template <bool (*Rule)(const TCard*, const TCard*), bool OnAce>
bool Fits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return Rule(L, U) && (OnAce || L->Rank() != 1);
}
inline bool AltColourAnyDown(const TCard* L, const TCard* U) {
  return Cardscmp::OppositeColour(L, U) && Cardscmp::RuleAnyDown(L, U);
}
inline bool OtherSuitAnyDown(const TCard* L, const TCard* U) {
  return Cardscmp::RuleAnyDown(L, U) && L->Suit() != U->Suit();
}
inline bool AltColourUpOrDown(const TCard* L, const TCard* U) {
  return Cardscmp::OppositeColour(L, U) && (Cardscmp::RuleAnyUp(L, U) || Cardscmp::RuleAnyDown(L, U));
}
inline bool SuitUpOrDown(const TCard* L, const TCard* U) {
  return Cardscmp::RuleSuitUp(L, U) || Cardscmp::RuleSuitDown(L, U);
}
}  // namespace Detail

// Alternate colours down; wraps.
inline constexpr TFits AltColourDownWrapping = &Detail::Fits<&Detail::AltColourAnyDown, true>;
// Alternate colours down.
inline constexpr TFits AltColourDown = &Detail::Fits<&Detail::AltColourAnyDown, false>;
// In suit down; wraps.
inline constexpr TFits SuitDownWrapping = &Detail::Fits<&Cardscmp::RuleSuitDown, true>;
// In suit down.
inline constexpr TFits SuitDown = &Detail::Fits<&Cardscmp::RuleSuitDown, false>;
// Down in any other suit; wraps.
inline constexpr TFits OtherSuitDownWrapping = &Detail::Fits<&Detail::OtherSuitAnyDown, true>;
// Down in any suit; wraps.
inline constexpr TFits AnyDownWrapping = &Detail::Fits<&Cardscmp::RuleAnyDown, true>;
// Same colour down; wraps.
inline constexpr TFits SameColourDownWrapping = &Detail::Fits<&Cardscmp::RuleSameColourDown, true>;
// Alternate colours, up or down; wraps.
inline constexpr TFits AltColourUpOrDownWrapping = &Detail::Fits<&Detail::AltColourUpOrDown, true>;
// In suit, up or down; wraps.
inline constexpr TFits SuitUpOrDownWrapping = &Detail::Fits<&Detail::SuitUpOrDown, true>;

// The lowest card of the run that ends with `top`, stepping down while each card fits the
// one below it, that one is face up and `more` agrees to take it in.
template <class More>
TCard* RunBottom(TCard* top, TFits fits, More more) {
  TCard* x = top;
  while (x && fits(x->Below, x) && x->Below->Face() && more(x->Below)) x = x->Below;
  return x;
}
inline TCard* RunBottom(TCard* top, TFits fits) {
  return RunBottom(top, fits, [](const TCard*) { return true; });
}

// The lowest card of rank `rank` in the run (by `fits`) that ends with `top`, so that the
// longest run such a card heads moves; nil when the run holds none. `runs` false: only `top`
// itself counts (a card from a pile whose runs do not move).
inline TCard* RunHeadOfRank(TCard* top, TFits fits, int rank, bool runs = true) {
  TCard* head = top && top->Rank() == rank ? top : nullptr;
  if (runs)
    for (TCard* x = top; x && fits(x->Below, x) && x->Below->Face();) {
      x = x->Below;
      if (x->Rank() == rank) head = x;
    }
  return head;
}

}  // namespace Games::Runs
