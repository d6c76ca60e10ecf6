#pragma once
// The families of games, each defined in its own file; Families.cpp lists them.

#include "games/GameRules.h"

namespace Games {

extern const TFamily KlondikeFamily;
extern const TFamily KingAlbertFamily;
extern const TFamily FreeCellFamily;
extern const TFamily StalactitesFamily;
extern const TFamily FortyThievesFamily;
extern const TFamily OneCardStockFamily;
extern const TFamily AccordionFamily;
extern const TFamily AcesUpFamily;
extern const TFamily SixBySixFamily;
extern const TFamily TwoUpFamily;
extern const TFamily StripFamily;
extern const TFamily FourLeafCloversFamily;
extern const TFamily RussianSolitaireFamily;

}  // namespace Games
