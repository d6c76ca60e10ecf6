/*
 * Declares the family objects, so that one source file can define each and others can take its
 * address. A family ties a name and a list of game numbers to the setup function that lays out
 * those games. A declaration here does not by itself put a family into the span that Families()
 * returns.
 */
#pragma once
// The families of games, each defined in its own file; Families.cpp lists them.

#include "games/GameRules.h"

namespace Games {

// Without extern, a const object at namespace scope would be local to its file, and other files
// could not link to it.
extern const TFamily KlondikeFamily;
extern const TFamily KingAlbertFamily;
extern const TFamily FreeCellFamily;
extern const TFamily StalactitesFamily;
extern const TFamily FortyThievesFamily;
extern const TFamily PairingFamily;
extern const TFamily CanfieldFamily;
extern const TFamily ChameleonFamily;
extern const TFamily BisleyFamily;
extern const TFamily MarthaFamily;
extern const TFamily RoyalFamilyFamily;
extern const TFamily BakersDozenFamily;
extern const TFamily RefillFamily;
extern const TFamily FanFamily;
// Defined beside FanFamily but with its own setup function, as game 14 is no row of the fan table.
extern const TFamily FlowerGardenFamily;
extern const TFamily SirTommyFamily;
extern const TFamily SwedishFamily;
extern const TFamily DivorceFamily;
extern const TFamily MasterpieceFamily;
extern const TFamily CastleFamily;
extern const TFamily CongressFamily;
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
extern const TFamily OneCardStockFamily;
extern const TFamily AccordionFamily;
extern const TFamily AcesUpFamily;
extern const TFamily SixBySixFamily;
// Holds games 73 and 74, which share one setup and differ by their table rows.
extern const TFamily TwoUpFamily;
extern const TFamily StripFamily;
extern const TFamily FourLeafCloversFamily;
extern const TFamily RussianSolitaireFamily;
extern const TFamily TwelveSleepingMaidsFamily;
extern const TFamily SimpleFamily;
extern const TFamily TripleUnionFamily;
extern const TFamily TwentyPilesFamily;
extern const TFamily AntsFamily;
extern const TFamily PharaohFamily;
extern const TFamily ThreeFirTreesFamily;
extern const TFamily BindingFamily;
extern const TFamily GuardsCollarFamily;
extern const TFamily SultanFamily;
extern const TFamily WasteToColumnsFamily;
extern const TFamily BannerFamily;
extern const TFamily StockAndWasteFamily;
extern const TFamily PeppyFamily;
extern const TFamily NewMannerFamily;
extern const TFamily VassalFamily;
extern const TFamily BrigadeFamily;
extern const TFamily IntrigueFamily;
// Serves game 118 alone, so its setup looks up no row.
extern const TFamily ConstitutionFamily;
extern const TFamily GuardOfHonourFamily;
extern const TFamily VagueFamily;
extern const TFamily ToadFamily;
extern const TFamily CruelFamily;
extern const TFamily BraidFamily;

}  // namespace Games
