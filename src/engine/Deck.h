#pragma once
// A pile: links its cards into a stack, lays them out fanned or squared, and offers the
// primitives by which cards change piles. It knows no game; it carries what the game's
// handlers need and raises their events.

#include <cstdint>

#include "engine/Control.h"
#include "engine/Rules.h"

namespace Cardscmp {

// Looks of an empty pile (ShowEmpty); look 1 also marks a scored foundation.
inline constexpr int seOutline = 0, seFoundation = 1, seRedCross = 2, seGreenRing = 3,
                     seNothing = 4, seArrow = 5;

class TDeck : public TControl {
 public:
  explicit TDeck(TForm& owner);
  TDeck* AsDeck() override { return this; }

  int DeckTag = 0;
  TCardRule Rule = nullptr;
  bool Wait = true;
  int CardVal = -1;
  int MaxHeight = 0, MaxWidth = 0, MaxVShift = 0, MaxGShift = 0;
  bool CanShowCard = false;

  int GShift() const { return HShift; }
  void SetGShift(int value);
  int VShift() const { return VertShift; }
  void SetVShift(int value);
  int CardsCount() const { return Count; }
  int ShowEmpty() const { return EmptyLook; }
  void SetShowEmpty(int value);
  TBoard* HostBoard() const { return Board; }
  void SetHostBoard(TBoard* board);
  int DeckID() const { return ID; }
  TCard* TopCard() const { return Topmost; }
  // Grows whenever a card is added, removed or turned here: equal counts mean the same
  // cards lie the same way up, so a reader may keep what it worked out from them.
  std::uint64_t Changes() const { return ChangeCount; }
  void NoteChange() { ++ChangeCount; }

  // Squared piles (both shifts below 4) show only their top card.
  bool Squared() const { return HShift < 4 && VertShift < 4; }

  TDeckEEvent OnBeforeUndo;
  TDeckEvent OnSelect;
  TDeckEEvent OnDoubleSelect;
  TDeckEEvent OnEmptySelect;
  TDeckEvent OnAddWithRule;
  TDeckNEvent OnAfterMove;

  // Puts the card on top: no record, no animation, no sound, no event.
  void AddCard(TCard* card);
  // Takes the card out wherever it lies; returns the card that lay directly on it.
  TCard* RemoveCard(TCard* card) { return Remove(card, true); }
  // The N-th card from the top, 1 = the top card (N below 2 gives the top card).
  TCard* CardAt(int n) const;
  // Deals the N-th card from the top of Source onto this pile.
  void TakeCardFrom(TDeck* source, int n);
  // The player's move: the card and every card above it, recorded, animated, with sound.
  void MoveCards(TCard* card);
  // Every card of Source onto this pile, top card first, each turned over when Flip.
  void TurnOver(TDeck* source, bool flip);

  void Click() override;
  void DblClick() override;
  void MouseMove(TShiftState shift, int x, int y) override;
  // Whether this pile would take the top card of the table's selected pile, as the
  // pile's rule answers a question (no dialog, nothing moves).
  bool WouldTake() const { return WouldTakeFrom() != nullptr; }
  // The lowest card of what it would take from the selected pile (the rule may take a run
  // from below the top card), or nil.
  TCard* WouldTakeFrom() const;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  // The "Cards in deck:" text for this pile on the menu bar.
  void ShowCardCount();

 private:
  void AnimateMove(TDeck* source, TCard* card);
  void StopRuleTimer();
  void StartRuleTimer();
  void ScoreCard(int sign);

  // RemoveCard; `slide` false leaves the cards above where they lie, for a caller that
  // moves them away next and so places them anew.
  TCard* Remove(TCard* card, bool slide);

  TBoard* Board = nullptr;
  int ID = 0;
  int HShift = 0;
  int VertShift = 0;
  int Count = 0;
  int EmptyLook = seOutline;
  TCard* Topmost = nullptr;
  std::uint64_t ChangeCount = 0;
};

// The text of the card-count display: "   Cards in deck: " and the count, at least 3 wide.
std::string CardCountText(int count);

}  // namespace Cardscmp
