#pragma once
// What the "&Deck..." command decides around the Deck Options dialog: which cell or page
// the dialog opens on, which back number OK stands for, and whether the cards must be
// given their back again. The dialog itself only shows this and reports the player's pick.

#include <optional>

#include "engine/Card.h"

namespace Cardscmp {

// The grid of built-in backs offered by the dialog: 4 columns x 3 rows, backs 1..12.
inline constexpr int DeckGridColumns = 4;
inline constexpr int DeckGridRows = 3;

struct TGridCell {
  int Row = 0;
  int Col = 0;
  bool operator==(const TGridCell&) const = default;
};

// Back number of a grid cell: row * 4 + column + 1.
inline constexpr int BackOfCell(TGridCell cell) { return cell.Row * DeckGridColumns + cell.Col + 1; }
// The cell that shows a back, for backs 1..12 only.
std::optional<TGridCell> CellOfBack(int back);

// How the dialog opens for the current back number.
struct TDeckPreselection {
  int Old = 1;                    // the back number when the command began
  int Back = 1;                   // the back number from now on (100 without a custom back gives 1)
  bool CustomPage = false;        // open on "Custom card back"
  std::optional<TGridCell> Cell;  // the grid's current cell, if any
};
TDeckPreselection PreselectDeck(int back, bool customLoaded);

// The back number OK stands for: the custom back when its page is active and a custom
// picture exists; else the grid's current cell; with no cell picked, the back the dialog
// opened with (a custom back the player turned away from falls back to back 1).
int BackOnOk(const TDeckPreselection& start, bool customPageActive, bool customLoaded,
             std::optional<TGridCell> cell);

// Every card gets the back again when it changed, and always for the custom back (its
// picture may have been replaced meanwhile).
inline constexpr bool MustApplyBack(int back, int old) { return back != old || back == CustomBackNumber; }

// Gives every card of the form this back and has it repaint.
void ApplyCardBack(TForm& form, int back);

}  // namespace Cardscmp
