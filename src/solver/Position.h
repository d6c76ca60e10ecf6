#pragma once
// What the search remembers of a position: a 96-bit key, with the passes left, that is the
// same for two tables whose piles hold the same cards the same way up (interchangeable piles
// in any order; the two packs' twin cards alike; a home pile nothing leaves by its count and
// its end cards; a draw of three's fan and the waste under it as one pile), and
// game-independent estimates of how far along it is.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "games/GameRules.h"

namespace Solver {

// A position as the search remembers it: a 96-bit hash of the layout (A, B) and the passes
// through the stock still left. Two tables with the same layout and more passes left in one
// are two positions, the one with fewer passes no better than the other.
struct TKey {
  std::uint64_t A = 0;
  std::uint32_t B = 0;
  std::int32_t Passes = 0;
  bool operator==(const TKey&) const = default;
  bool SameLayout(const TKey& o) const { return A == o.A && B == o.B; }
};

class TPositions {
 public:
  explicit TPositions(const Games::TGameRules& table);

  TKey Key() const;
  // Higher is closer to a win: cards on the foundations above all, few cards in a waste
  // that is never turned over again, then face-down cards turned up, empty piles, cards lying in the game's build order on
  // the tableau, and few face-up cards buried under higher ones.
  int Estimate() const { return Estimates()[0]; }
  // Estimate, and other opinions: empty piles weighing twice as much, and then also cards
  // in build order counting for nothing. Where one leads the search astray, another often
  // finds the way in a few thousand positions.
  static constexpr std::size_t Opinions = 3;
  std::array<int, Opinions> Estimates() const;
  // How the game builds on its piles, where that is known: the order Estimate rewards then
  // (else one rank down, in any suit).
  using TBuild = bool (*)(const Cardscmp::TCard* below, const Cardscmp::TCard* above);
  void SetBuild(TBuild build) { Build = build; }
  // What a card in a waste that is never turned over again costs the estimate: so much a
  // card, and so much again for the square of their number.
  struct TWasteWeights {
    int Card = 80;
    int Squared = 0;
  };
  void SetWasteWeights(const TWasteWeights& w) { Waste = w; }

  using TPileHash = std::pair<std::uint64_t, std::uint64_t>;

 private:
  struct TPile {
    const Cardscmp::TDeck* Deck;
    int Group;  // index into the table's InterchangeablePiles, or -1
    bool Foundation, Space;
    std::uint64_t Salt = 0;  // where it lies, or its group
    bool Sink = false;       // home, and nothing is ever taken from it
    const Cardscmp::TDeck* Over = nullptr;  // a fan lying on this waste, counted as its top
    bool Under = false;                      // that fan: counted in the waste's term
    // The pile's term of the key as of its change count Hashed: most actions change two
    // piles of many.
    mutable std::uint64_t Hashed = ~0ull;
    mutable TPileHash Term{};
  };
  const Games::TGameRules& Table;
  std::vector<TPile> Piles;
  TBuild Build = nullptr;
  TWasteWeights Waste;
};

// The layouts seen, each with the most passes left it was reached with, in one
// open-addressed table of 16 bytes a slot; grows by doubling.
class TKeySet {
 public:
  TKeySet();
  // False when the layout was seen already with as many passes left or more.
  bool Insert(const TKey& key);
  // Distinct layouts.
  std::uint64_t Size() const { return Count; }
  std::size_t Bytes() const { return Slots.capacity() * sizeof(TKey); }

 private:
  void Grow();
  std::vector<TKey> Slots;  // a layout of {0, 0} marks a free slot
  std::uint64_t Count = 0;
  bool HasZero = false;
  std::int32_t ZeroPasses = 0;
};

}  // namespace Solver
