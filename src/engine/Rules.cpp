/*
 * Judges whether one card may follow another and makes automatic moves onto foundation piles. The
 * rules are stateless predicates, and the two building procedures take one as a function pointer
 * and rank cards by their distance from the base rank. Every rule here rejects a null card, so
 * with these rules an empty foundation gets its first card from PlaceBaseCards and only then can
 * be built on.
 */
#include "engine/Rules.h"

#include <algorithm>

#include "engine/Card.h"
#include "engine/Deck.h"

namespace Cardscmp {

namespace {

// Tests for null first, so rules that chain further checks after it with && can dereference both
// cards.
bool BothUp(const TCard* a, const TCard* b) { return a && b && a->Face() && b->Face(); }
// B follows A going up: King -> Ace wraps.
bool Up(const TCard* a, const TCard* b) { return b->Rank() == a->Rank() % 13 + 1; }
// B follows A going down: Ace -> King wraps.
bool Down(const TCard* a, const TCard* b) { return a->Rank() == b->Rank() % 13 + 1; }
bool SameColour(const TCard* a, const TCard* b) { return a->IsBlack() == b->IsBlack(); }
// Clubs -> Diamonds -> Spades -> Hearts -> Clubs.
int NextInCycle(int suit) {
  switch (suit) {
    case Clubs: return Diamonds;
    case Diamonds: return Spades;
    case Spades: return Hearts;
    case Hearts: return Clubs;
    default: return 0;
  }
}

// Reads the flag from the owner of the first non-null pile only, so the piles are expected to
// share one owner.
bool Busy(TDeckList piles) {
  for (const TDeck* d : piles)
    if (d) return d->Owner().MoveInProgress;
  return true;  // no pile at all: nothing to do
}

}  // namespace

bool RuleSameSuit(const TCard* A, const TCard* B) { return BothUp(A, B) && A->Suit() == B->Suit(); }
bool RuleSuitUp(const TCard* A, const TCard* B) { return RuleSameSuit(A, B) && Up(A, B); }
bool RuleAltColourUp(const TCard* A, const TCard* B) { return BothUp(A, B) && !SameColour(A, B) && Up(A, B); }
bool RuleSameColourUp(const TCard* A, const TCard* B) { return BothUp(A, B) && SameColour(A, B) && Up(A, B); }
bool RuleSuitDown(const TCard* A, const TCard* B) { return RuleSameSuit(A, B) && Down(A, B); }
bool RuleSameColourDown(const TCard* A, const TCard* B) { return BothUp(A, B) && SameColour(A, B) && Down(A, B); }
bool RuleAnyUp(const TCard* A, const TCard* B) { return BothUp(A, B) && Up(A, B); }
bool RuleAnyUpAltColour(const TCard* A, const TCard* B) { return RuleAnyUp(A, B) && OppositeColour(A, B); }
bool RuleAnyDown(const TCard* A, const TCard* B) { return BothUp(A, B) && Down(A, B); }

bool RuleSuitCycleUp(const TCard* A, const TCard* B) {
  // Checks suits and ranks but not faces, unlike the rules built on BothUp.
  return A && B && Up(A, B) && B->Suit() == NextInCycle(A->Suit());
}

bool RuleSuitCycleDown(const TCard* A, const TCard* B) {
  // The arguments are swapped to step backwards through the cycle: a Club follows a Diamond, since
  // NextInCycle(Clubs) is Diamonds.
  return A && B && Down(A, B) && A->Suit() == NextInCycle(B->Suit());
}

bool OppositeColour(const TCard* A, const TCard* B) {
  if (!A || !B) return false;
  if (A->IsBlack()) return B->IsRed();
  return B->IsBlack() && A->Face() && B->Face();
}

namespace {

// The shared body of the two automatic foundation moves; level() ranks progress.
template <class Level, class Qualifies>
void AutoToFoundation(TDeckList foundations, TDeckList sources, TDeck* extra, TCardRule rule,
                      Level level, Qualifies qualifies) {
  if (!rule || Busy(foundations)) return;
  const auto tryFrom = [&](TDeck* source) {
    TCard* card = source->TopCard();
    if (!card || !qualifies(level(card))) return false;
    for (TDeck* f : foundations) {
      // The limit of 13 matters because ranks wrap: without it, a full Ace-to-King pile would
      // accept another Ace.
      if (!f || f->CardsCount() >= 13 || !rule(f->TopCard(), card)) continue;
      f->MoveCards(card);
      if (TCard* top = f->TopCard(); top && !top->Face()) top->SetFace(true);
      return true;
    }
    return false;
  };
  // At most one card moves per call; extra gets its turn only when no source could move.
  for (TDeck* s : sources)
    if (s && tryFrom(s)) return;
  if (extra && extra->TopCard() && extra->TopCard()->Face()) tryFrom(extra);
}

}  // namespace

void AutoToFoundationUp(TDeckList foundations, TDeckList sources, TDeck* extra, TCardRule rule,
                        int baseRank, bool safeOnly) {
  // With baseRank 5, a 5 has level 1, a King 9, and a 4, reached after wrapping, 13.
  const auto level = [baseRank](const TCard* c) { return (c->Rank() - baseRank + 13) % 13 + 1; };
  int minLevel = 13;
  for (const TDeck* f : foundations)
    if (f) minLevel = std::min(minLevel, f->TopCard() ? level(f->TopCard()) : 1);
  // The least advanced foundation sets the limit, an empty one counting as level 1: if the lowest
  // is at 4, safeOnly lets cards up to level 5 go.
  AutoToFoundation(foundations, sources, extra, rule, level,
                   [&](int l) { return !safeOnly || l <= minLevel + 1; });
}

void AutoToFoundationDown(TDeckList foundations, TDeckList sources, TDeck* extra, TCardRule rule,
                          int baseRank, bool safeOnly) {
  // Levels fall from 13 at the base: with baseRank 13, a King is 13, a Queen 12 and an Ace 1.
  const auto level = [baseRank](const TCard* c) { return 13 - (baseRank - c->Rank() + 13) % 13; };
  int maxLevel = 1;
  for (const TDeck* f : foundations)
    if (f) maxLevel = std::max(maxLevel, f->TopCard() ? level(f->TopCard()) : 13);
  // Here the highest level marks the least advanced pile: at 9, safeOnly admits levels 8 and
  // above.
  AutoToFoundation(foundations, sources, extra, rule, level,
                   [&](int l) { return !safeOnly || l >= maxLevel - 1; });
}

void PlaceBaseCards(TDeckList foundations, TDeckList sources, TDeck* extra, int baseRank,
                    bool allowSameSuit) {
  if (Busy(foundations)) return;
  enum class TScan { NoEmpty, Conflict, Free };
  TDeck* empty = nullptr;
  // Stops at the first empty foundation and remembers it for place, so place may run only after a
  // Free result. Suits are compared just with the piles ahead of it, which suits foundations
  // filled in list order.
  const auto scan = [&](const TCard* card) {
    bool conflict = false;
    for (TDeck* f : foundations) {
      if (!f) continue;
      if (!f->TopCard()) {
        empty = f;
        return conflict ? TScan::Conflict : TScan::Free;
      }
      if (!allowSameSuit && f->TopCard()->Suit() == card->Suit()) conflict = true;
    }
    return TScan::NoEmpty;
  };
  const auto place = [&](TCard* card) {
    empty->MoveCards(card);
    empty->Show();
  };
  for (TDeck* s : sources) {
    TCard* card = s ? s->TopCard() : nullptr;
    if (!card || !card->Face() || card->Rank() != baseRank) continue;
    const TScan result = scan(card);
    // Without an empty foundation no other source can succeed, whereas a suit conflict lets the
    // search go on.
    if (result == TScan::NoEmpty) break;
    if (result == TScan::Free) {
      place(card);
      break;
    }
  }
  // Tried even after a source card was placed, so one call can place two cards; scan runs again to
  // find the next empty pile.
  if (!extra) return;
  TCard* card = extra->TopCard();
  if (card && card->Rank() == baseRank && scan(card) == TScan::Free) place(card);
}

}  // namespace Cardscmp
