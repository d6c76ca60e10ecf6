#pragma once
// The player's own actions of the play syntax, done as the player does them: one place for
// the command line's `play` and the window's Show Me, which replay the solver's answers.

#include <string_view>

namespace Cardscmp {
class TDeck;
}

namespace Framework {

class TMain_F;

// "click", "dbl" (a double click: the first click picks the pile up) or "ctrl" (Ctrl+click:
// the top card goes where it can) on `pile`; false, doing nothing, for another verb.
bool DoPileAction(std::string_view verb, Cardscmp::TDeck& pile);

// "button": the push button the game put on the table; false when there is none to press.
bool PressGameButton(TMain_F& main);

}  // namespace Framework
