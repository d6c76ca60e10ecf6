#pragma once
// What the record windows (statistics, top scores, score history) share: the sorted
// drop-down of the 160 games, the user's decimal separator, the bevels between parts.

class QComboBox;
class QFrame;
class QWidget;

namespace Ui {

// The games by name in the list's order, each item carrying its game index; `game` is
// selected (none when it is no game).
void FillGameCombo(QComboBox* combo, int game);
// The game of the combo's selected item; -1 when none is selected.
int ComboGame(const QComboBox* combo);
// The decimal separator of the user's locale when it is a single ASCII character, else ".".
char LocaleDecimalSeparator();
// A sunken horizontal line named `name`.
QFrame* Bevel(QWidget* parent, const char* name);

}  // namespace Ui
