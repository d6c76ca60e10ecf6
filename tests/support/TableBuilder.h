#pragma once
// A small card table for tests: a form on fake platform services with the 104 cards and
// the table, plus piles laid out from short texts such as "9S 8H* 7C*" (bottom first,
// "*" = face up; ranks A23456789TJQK, suits CDHS).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Deck.h"
#include "support/FakePlatform.h"

namespace Fakes {

class TTable {
 public:
  TTable();
  ~TTable();

  TFakePlatform Fake;
  std::unique_ptr<Cardscmp::TForm> Form;
  Cardscmp::TBoard* Board = nullptr;
  std::array<Cardscmp::TCard*, 104> Cards{};  // Cards[i] has CardID i + 1

  // A new pile on the table at (left, top) with the given shifts.
  Cardscmp::TDeck* Pile(int left = 0, int top = 0, int gshift = 0, int vshift = 0);
  // Puts cards on the pile from the text, taking the first card of each value in no pile.
  void Lay(Cardscmp::TDeck* pile, std::string_view text);
  // The pile's cards in the text format.
  static std::string Describe(const Cardscmp::TDeck* pile);
  // A card of this value in no pile (first pack first), face as given.
  Cardscmp::TCard* Loose(std::string_view value, bool faceUp = true);
};

// The same on any form with cards (a game's table): a card of this value in no pile, and
// cards laid on a pile from the text (no history is written).
Cardscmp::TCard* LooseCard(Cardscmp::TForm& form, std::string_view value, bool faceUp = true);
void LayCards(Cardscmp::TForm& form, Cardscmp::TDeck* pile, std::string_view text);

// "7C" -> CardFace of the 7 of Clubs; 0 for a bad text.
int ParseCardFace(std::string_view text);
std::string CardText(int cardFace);

}  // namespace Fakes
