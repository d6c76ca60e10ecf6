#pragma once
// One playing card on the table. It knows its value, side, back, highlight, pile and the
// card under it; it never decides a move itself but hands its clicks to its pile.

#include <memory>

#include "engine/Control.h"

namespace Cardscmp {

// Card value: suit * 256 + rank; suits 1 Clubs, 2 Diamonds, 3 Hearts, 4 Spades; ranks 1..13.
inline constexpr int Clubs = 1, Diamonds = 2, Hearts = 3, Spades = 4;
inline constexpr int MakeCardFace(int suit, int rank) { return suit * 256 + rank; }
inline constexpr int SuitOf(int cardFace) { return (cardFace >> 8) & 255; }
inline constexpr int RankOf(int cardFace) { return cardFace & 255; }
inline constexpr bool IsBlackSuit(int suit) { return suit == Clubs || suit == Spades; }
// The face picture of a value: (suit - 1) * 13 + rank; 0 when the value is not a card.
inline constexpr int FacePictureOf(int cardFace) {
  const int s = SuitOf(cardFace), r = RankOf(cardFace);
  return s >= 1 && s <= 4 && r >= 1 && r <= 13 ? (s - 1) * 13 + r : 0;
}
// The card value of identity 1..104: two packs, each ordered by suit then rank.
inline constexpr int CardFaceOfID(int cardId) {
  return MakeCardFace(((cardId - 1) % 52) / 13 + 1, (cardId - 1) % 13 + 1);
}

// Picture entries of the shared table.
inline constexpr int FirstBackPicture = 53;
inline constexpr int LastBackPicture = 65;
inline constexpr int CardMaskPicture = 69;
inline constexpr int CustomBackNumber = 100;
inline constexpr int CardWidth = 71;
inline constexpr int CardHeight = 96;

// What a card shows: an entry of the picture table, or its own copy of the custom back
// (taken when the back was applied, so a later custom back does not change it).
struct TPicture {
  int Entry = FirstBackPicture;
  std::shared_ptr<const void> Custom;
  bool IsCustom() const { return Custom != nullptr; }
  bool operator==(const TPicture&) const = default;
};

class TCard : public TControl {
 public:
  explicit TCard(TForm& owner);
  TCard* AsCard() override { return this; }

  bool Face() const { return IsFaceUp; }
  void SetFace(bool value);
  int CardFace() const { return Value; }
  void SetCardFace(int value);
  int CardBack() const { return Back; }
  void SetCardBack(int value);
  bool Selected() const { return IsSelected; }
  void SetSelected(bool value);
  // Stores the highlight without repainting; the caller invalidates the card.
  void SetSelectedQuiet(bool value) { IsSelected = value; }
  const TPicture& Picture() const { return Pic; }
  void SetPicture(const TPicture& picture);

  int Suit() const { return SuitOf(Value); }
  int Rank() const { return RankOf(Value); }
  bool IsBlack() const { return IsBlackSuit(Suit()); }
  bool IsRed() const { return !IsBlack(); }

  int CardID = -1;
  TDeck* HostDeck = nullptr;
  TCard* Below = nullptr;

  // Ctrl + click: offers this card to the other piles, foundations first.
  bool AutoMove();

  void Click() override;
  void DblClick() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TPicture Pic;
  bool IsFaceUp = false;
  int Value = MakeCardFace(Clubs, 1);
  int Back = 1;
  bool IsSelected = false;
};

}  // namespace Cardscmp
