#pragma once
// What the record windows (top scores, score history) share: the sorted drop-down of
// the 160 games and the user's decimal separator.

class QComboBox;

namespace Ui {

// The games by name in the list's order, each item carrying its game index; `game` is
// selected (none when it is no game).
void FillGameCombo(QComboBox* combo, int game);
// The game of the combo's selected item; -1 when none is selected.
int ComboGame(const QComboBox* combo);
// The decimal separator of the user's locale when it is a single ASCII character, else ".".
char LocaleDecimalSeparator();

}  // namespace Ui
