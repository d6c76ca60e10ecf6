/*
 * Replays a player's input through the pile's and button's own click handlers rather than moving
 * cards directly.
 */
#include "framework/PlayerActions.h"

#include "engine/Control.h"
#include "engine/Deck.h"
#include "framework/Main_F.h"

namespace Framework {

bool DoPileAction(std::string_view verb, Cardscmp::TDeck& pile) {
  if (verb == "click") {
    pile.Click();
  } else if (verb == "dbl") {
    pile.Click();
    pile.DblClick();
  } else if (verb == "ctrl") {
    pile.Click();
    // The top card is fetched after the click; if the pile has none, the verb still counts as
    // done.
    if (Cardscmp::TCard* top = pile.TopCard()) top->AutoMove();
  } else {
    return false;
  }
  return true;
}

bool PressGameButton(TMain_F& main) {
  Cardscmp::TButtonControl* button = main.GameButton;
  if (!button || !button->Visible() || !button->Enabled) return false;
  button->Click();
  return true;
}

}  // namespace Framework
