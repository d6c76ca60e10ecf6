// FreeCell-type games: free cells beside the tableau, runs moved through free spaces.
#include "games/GameRules.h"

namespace Games {

std::span<const TSetupEntry> FreeCellTypeSetups() { return {}; }

}  // namespace Games
