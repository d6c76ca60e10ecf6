#include "solver/Position.h"

#include <algorithm>
#include <array>

namespace Solver {

using namespace Cardscmp;

namespace {

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

template <std::size_t N>
bool Holds(const Games::TPiles<N>& piles, const TDeck* d) {
  return std::find(piles.Items.begin() + 1, piles.Items.end(), d) != piles.Items.end();
}

// By face, not by card id: the two packs' twins are the same card to the player. Two cheap
// multiplicative chains, mixed once per pile. A home pile nothing is ever taken from counts
// by its top and bottom cards and its count alone: the order in which the cards between
// went there changes nothing that can still happen. A fan over a frozen waste counts as the
// waste's top cards.
TPositions::TPileHash HashPile(const TDeck* d, const TDeck* over, bool sink) {
  std::uint64_t a = 0x243f6a8885a308d3ull, b = 0x13198a2e03707344ull;
  const auto add = [&a, &b](const TCard* c) {
    const std::uint64_t v = (static_cast<std::uint64_t>(c->CardFace()) << 1 | (c->Face() ? 1 : 0)) + 1;
    a = (a ^ v) * 0x100000001b3ull;
    b = (b + v) * 0xc6a4a7935bd1e995ull;
    b ^= b >> 29;
  };
  if (over)
    for (const TCard* c = over->TopCard(); c; c = c->Below) add(c);
  for (const TCard* c = d->TopCard(); c; c = c->Below)
    if (!sink || c == d->TopCard() || !c->Below) add(c);
  const int count = d->CardsCount() + (over ? over->CardsCount() : 0);
  return {Mix(a), Mix(b ^ static_cast<std::uint64_t>(count))};
}

bool Denies(const Cardscmp::TDeckEvent& e) { return !e || e.Is<&Games::TGameRules::DenyHandler>(); }

}  // namespace

TPositions::TPositions(const Games::TGameRules& table) : Table(table) {
  for (const TDeck* d : table.Decks()) {
    // A game's own rows count by their look: the row that scores is its foundations.
    const bool foundation = Holds(table.Foundation, d) || d->ShowEmpty() == seFoundation;
    const bool row = Holds(table.PilesA, d) || Holds(table.PilesB, d) || Holds(table.PilesC, d) ||
                     Holds(table.PilesD, d) || Holds(table.SmallPiles, d);
    const bool space = !foundation && (Holds(table.Tableau, d) || Holds(table.Reserve, d) || row);
    TPile p{d, -1, foundation, space};
    p.Sink = foundation && Denies(d->OnSelect) && !d->OnDoubleSelect;
    // A draw of three: the waste plays only once the fan on it is empty, so what is in play
    // is the fan's cards and then the waste's, wherever the last draw split them.
    if (table.DrawFan && d->OnSelect.Is<&Games::TGameRules::UnderFanSelect>()) p.Over = table.DrawFan;
    p.Under = d == table.DrawFan && table.Waste && table.Waste->OnSelect.Is<&Games::TGameRules::UnderFanSelect>();
    for (std::size_t g = 0; g < table.InterchangeablePiles.size(); ++g) {
      const auto& group = table.InterchangeablePiles[g];
      if (std::find(group.begin(), group.end(), d) != group.end()) p.Group = static_cast<int>(g);
    }
    Piles.push_back(p);
  }
  for (std::size_t i = 0; i < Piles.size(); ++i) {
    const std::uint64_t place = Piles[i].Group < 0 ? i : Piles.size() + static_cast<std::size_t>(Piles[i].Group);
    Piles[i].Salt = Mix(place * 0x9e3779b97f4a7c15ull + 0x3c6ef372fe94f82bull);
  }
}

TKey TPositions::Key() const {
  // A sum of one mixed term per pile: a pile outside every group is salted by where it
  // lies, a group's piles by their group alone, so that their order does not count. Each
  // term is kept until its pile changes.
  std::uint64_t a = 0x452821e638d01377ull, b = 0xbe5466cf34e90c6cull;
  for (const TPile& p : Piles) {
    if (p.Under) continue;
    // Both counts only grow, so their sum moves whenever either pile changes.
    const std::uint64_t changes = p.Deck->Changes() + (p.Over ? p.Over->Changes() : 0);
    if (p.Hashed != changes) {
      const TPileHash h = HashPile(p.Deck, p.Over, p.Sink);
      p.Term = {Mix(h.first ^ p.Salt), Mix(h.second + p.Salt)};
      p.Hashed = changes;
    }
    a += p.Term.first;
    b += p.Term.second;
  }
  // Passes left: a game that counts none has as many as it likes.
  const TBoard& board = *Table.Board1;
  const int passes = board.Rotation_Counter() < 0 ? 1 << 20 : board.Rotation_Number - board.Rotation_Counter();
  return {Mix(a), static_cast<std::uint32_t>(Mix(b) >> 32), passes};
}

std::array<int, TPositions::Opinions> TPositions::Estimates() const {
  int foundation = 0, faceDown = 0, empty = 0, ordered = 0, inversions = 0;
  for (const TPile& p : Piles) {
    if (p.Foundation) {
      foundation += p.Deck->CardsCount();
      continue;
    }
    if (!p.Space) continue;
    if (!p.Deck->TopCard()) ++empty;
    // A face-up card lying under a higher one has to be dug out before it can go home.
    int above[14] = {};  // face-up cards above this one, by rank
    for (const TCard* c = p.Deck->TopCard(); c; c = c->Below) {
      if (!c->Face()) {
        ++faceDown;
      } else if (c->Below && c->Below->Face() &&
                 (Build ? Build(c->Below, c) : c->Below->Rank() == c->Rank() + 1)) {
        ++ordered;
      }
      if (c->Face()) {
        for (int r = c->Rank() + 1; r <= 13; ++r) inversions += above[r];
        ++above[c->Rank()];
      }
    }
  }
  // Where the stock is turned over once only, a card in the waste is out of play until
  // every card above it is played: nearly as far from home as one never dealt. (Where it
  // is turned again the waste comes back, and weighing it so holds the search back.)
  const bool once = Table.Stock && !Table.Stock->OnEmptySelect;
  const int waste = Table.Waste && once ? Table.Waste->CardsCount() : 0;
  const int rest = 100 * foundation - 20 * faceDown - 3 * inversions - (Waste.Card + Waste.Squared * waste) * waste;
  return {rest + 15 * empty + 5 * ordered, rest + 30 * empty + 5 * ordered, rest + 30 * empty};
}

TKeySet::TKeySet() : Slots(1 << 16) {}

bool TKeySet::Insert(const TKey& key) {
  const auto free = [](const TKey& slot) { return slot.A == 0 && slot.B == 0; };
  if (free(key)) {
    if (HasZero && ZeroPasses >= key.Passes) return false;
    Count += !HasZero;
    HasZero = true;
    ZeroPasses = key.Passes;
    return true;
  }
  if ((Count + 1) * 4 > Slots.size() * 3) Grow();
  const std::size_t mask = Slots.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(key.A) & mask;; i = (i + 1) & mask) {
    TKey& slot = Slots[i];
    if (slot.SameLayout(key)) {
      if (slot.Passes >= key.Passes) return false;
      slot.Passes = key.Passes;
      return true;
    }
    if (free(slot)) {
      slot = key;
      ++Count;
      return true;
    }
  }
}

void TKeySet::Grow() {
  std::vector<TKey> old(Slots.size() * 2);
  old.swap(Slots);
  const std::size_t mask = Slots.size() - 1;
  for (const TKey& key : old) {
    if (key.A == 0 && key.B == 0) continue;
    std::size_t i = static_cast<std::size_t>(key.A) & mask;
    while (Slots[i].A != 0 || Slots[i].B != 0) i = (i + 1) & mask;
    Slots[i] = key;
  }
}

}  // namespace Solver
