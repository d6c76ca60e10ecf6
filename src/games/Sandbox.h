#pragma once
// A table to play with until the real games arrive: a stock and its waste, seven
// tableau columns of 1..7 cards and four foundations built up in suit from the Ace.
// Anything may go anywhere except onto the foundations.

#include <array>

#include "engine/Board.h"
#include "engine/Control.h"

namespace Games {

// Where the piles lie (pile left = SandboxLeft + column * SandboxColumn).
inline constexpr int SandboxLeft = 39;
inline constexpr int SandboxColumn = 105;
inline constexpr int SandboxTopRow = 20;
inline constexpr int SandboxTableauTop = 150;
inline constexpr int SandboxFan = 18;

// Clears whatever the sandbox dealt before, then deals a new table from seed. Piles are
// created in the order stock, waste, the four foundations, the seven tableau columns
// (DeckID 1, 2, 3..6, 7..13). The form must already hold its cards.
void DealSandbox(Cardscmp::TForm& form, Cardscmp::TBoard& board, unsigned seed);

}  // namespace Games
