#pragma once
// How the card table fills a window larger than the table: scaled up uniformly and centred.
// Positions on the table stay in its own logical pixels; only the screen shows them larger.

namespace Framework {

// The table's logical size for a layout whose piles need `neededWidth` × `neededHeight`:
// never less than the classic client area.
inline constexpr int TableMinWidth = 779, TableMinHeight = 568;

// The line an empty table shows in its middle, before the first deal.
inline constexpr const char* EmptyTableText =
    "Press F2 or choose Game \u203a New Game to deal.\nGame \u203a Select Solitaire (Ctrl+F2) chooses another game.";

struct TTableFit {
  double Scale = 1;    // screen pixels per table pixel, in steps of 1/100, at least 1
  int Left = 0, Top = 0;  // where the table's origin lies in the view
  bool operator==(const TTableFit&) const = default;

  // A point of the view in table pixels (rounded down), and back.
  int ToTableX(double viewX) const;
  int ToTableY(double viewY) const;
  double ToViewX(double tableX) const { return Left + tableX * Scale; }
  double ToViewY(double tableY) const { return Top + tableY * Scale; }
};

// A view no larger than the table shows it unscaled at its origin (cut off where the view
// ends, as before any scaling); a larger one scales it up as far as both sides allow and
// centres it. Nonsense sizes give the unscaled fit.
TTableFit FitTable(int tableWidth, int tableHeight, int viewWidth, int viewHeight);

}  // namespace Framework
