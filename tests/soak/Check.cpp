/*
 * Walks the piles of a table and turns the first thing wrong into a text, with an empty text
 * meaning that all holds. CheckTable first follows each pile's chain and notes which pile holds
 * which card, then looks at the cards no chain reached, and last at the history position.
 * DealtCards, taken right after the deal, lets it also notice cards that joined later. LayoutOf
 * takes a snapshot by value, so it can be compared through LayoutDifference after the table has
 * moved on. Nothing here changes the table.
 */
#include "soak/Check.h"

#include <array>
#include <set>

#include "framework/TableJson.h"

namespace Soak {

using namespace Cardscmp;

namespace {

std::string CardName(const TCard* c) {
  return "card " + std::to_string(c->CardID) + " (" + Framework::CardText(c->CardFace()) + ")";
}

std::string PileName(const Games::TGameRules& table, const TDeck* d) {
  std::string name = "pile " + std::to_string(d->DeckID());
  const std::string field = Framework::FieldOf(table, d);
  return field.empty() ? name : name + " " + field;
}

}  // namespace

std::vector<bool> DealtCards(const Games::TGameRules& table) {
  // 105 entries, so that CardID 1 to 104 serves as the index directly; entry 0 stays false.
  std::vector<bool> dealt(105, false);
  for (int i = 1; i <= 104; ++i) dealt[static_cast<std::size_t>(i)] = table.Cards[static_cast<std::size_t>(i)]->HostDeck != nullptr;
  return dealt;
}

std::string CheckTable(const Games::TGameRules& table, const std::vector<bool>* dealt) {
  // The pile in which each card was found, by CardID; null until the card turns up.
  std::array<const TDeck*, 105> holder{};
  std::set<int> ids;
  for (const TDeck* d : table.Decks()) {
    if (!ids.insert(d->DeckID()).second) return PileName(table, d) + ": another pile has the same DeckID";
    int n = 0;
    for (const TCard* c = d->TopCard(); c; c = c->Below) {
      if (++n > 104) return PileName(table, d) + ": the chain from TopCard does not end (a cycle)";
      // The range is tested before CardID is used as an index, here and for holder below.
      // Comparing the pointer also catches a foreign card that carries a valid number.
      if (c->CardID < 1 || c->CardID > 104 || table.Cards[static_cast<std::size_t>(c->CardID)] != c)
        return PileName(table, d) + ": holds a card that is not one of the 104";
      if (c->HostDeck != d)
        return PileName(table, d) + ": " + CardName(c) + " lies in it but its HostDeck is " +
               (c->HostDeck ? PileName(table, c->HostDeck) : std::string("nil"));
      // A reference into holder, so assigning to it below marks the card as found. A card met a
      // second time is reported whether it is in another pile or in this one.
      const TDeck*& seen = holder[static_cast<std::size_t>(c->CardID)];
      if (seen) return CardName(c) + " lies in " + PileName(table, seen) + " and in " + PileName(table, d);
      seen = d;
    }
    if (n != d->CardsCount())
      return PileName(table, d) + ": CardsCount is " + std::to_string(d->CardsCount()) + " but " +
             std::to_string(n) + " cards hang from TopCard";
  }
  // The chains are all walked by now, so an empty entry in holder means that the card lies in no
  // pile. Such a card may have no HostDeck and must be hidden.
  for (int i = 1; i <= 104; ++i) {
    const TCard* c = table.Cards[static_cast<std::size_t>(i)];
    if (holder[static_cast<std::size_t>(i)]) {
      if (dealt && !(*dealt)[static_cast<std::size_t>(i)])
        return CardName(c) + " was not dealt but lies in " + PileName(table, holder[static_cast<std::size_t>(i)]);
      continue;
    }
    if (c->HostDeck) return CardName(c) + " is in no pile's chain but its HostDeck is " + PileName(table, c->HostDeck);
    if (c->Visible()) return CardName(c) + " is in no pile but visible";
  }
  const TBoard& b = *table.Board1;
  // -1 is the position before the first record, so an empty history allows only -1. The size is
  // cast to int because -1 compared with an unsigned size would become a huge number.
  if (b.HistoryPos < -1 || b.HistoryPos >= static_cast<int>(b.History.size()))
    return "HistoryPos " + std::to_string(b.HistoryPos) + " outside a history of " + std::to_string(b.History.size());
  return {};
}

TLayout LayoutOf(const Games::TGameRules& table) {
  TLayout layout;
  for (const TDeck* d : table.Decks()) {
    TLayout::TPile p{d->DeckID(), d->Left(), d->Top(), {}};
    // An empty pile that shows nothing has no place a player could see; games put such a
    // pile (the draw-three fan) where it belongs before they next deal onto it.
    if (!d->TopCard() && d->ShowEmpty() == Cardscmp::seNothing) p.Left = p.Top = -1;
    int n = 0;
    // The sign can carry the side because CardIDs start at 1. The bound on n ends the walk even if
    // the chain runs in a circle.
    for (const TCard* c = d->TopCard(); c && n <= 104; c = c->Below, ++n) p.Cards.push_back(c->Face() ? c->CardID : -c->CardID);
    // The chain runs from the top card down, while a layout lists the bottom card first.
    p.Cards = {p.Cards.rbegin(), p.Cards.rend()};
    layout.Piles.push_back(std::move(p));
  }
  return layout;
}

namespace {
// A card that is face up gets a star, as in "7C* 8H", where only the first one shows its face.
std::string Describe(const TLayout::TPile& p) {
  std::string s = "at (" + std::to_string(p.Left) + "," + std::to_string(p.Top) + "):";
  for (const int id : p.Cards) {
    s += " " + Framework::CardText(CardFaceOfID(id < 0 ? -id : id));
    if (id > 0) s += "*";
  }
  return s;
}
}  // namespace

// Piles are compared by their place in the list, DeckID included, so the same piles in another
// order count as a difference. Only the first one is told.
std::string LayoutDifference(const TLayout& expected, const TLayout& actual) {
  if (expected.Piles.size() != actual.Piles.size())
    return std::to_string(expected.Piles.size()) + " piles expected, " + std::to_string(actual.Piles.size()) + " found";
  for (std::size_t i = 0; i < expected.Piles.size(); ++i) {
    const auto& e = expected.Piles[i];
    const auto& a = actual.Piles[i];
    if (e == a) continue;
    return "pile " + std::to_string(e.Id) + " expected " + Describe(e) + "; found pile " + std::to_string(a.Id) +
           " " + Describe(a);
  }
  return {};
}

}  // namespace Soak
