#pragma once
// The families of games, each defined in its own file; Families.cpp lists them.

#include "games/GameRules.h"

namespace Games {

extern const TFamily KlondikeFamily;
extern const TFamily KingAlbertFamily;
extern const TFamily FreeCellFamily;
extern const TFamily StalactitesFamily;
extern const TFamily FortyThievesFamily;
extern const TFamily TopsyTurvyQueensFamily;
extern const TFamily WindMillFamily;
extern const TFamily InAFrameFamily;
extern const TFamily ColumnsAndReservesFamily;
extern const TFamily OnePackFamily;
extern const TFamily TurncoatsFamily;
extern const TFamily CarpetFamily;
extern const TFamily ShortSolitaireFamily;
extern const TFamily SteeplechaseFamily;
extern const TFamily EgyptianPyramidFamily;
extern const TFamily NapoleonFamily;

}  // namespace Games
