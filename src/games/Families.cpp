/*
 * Collects the addresses of family objects in one constant table and hands it out as a read-only
 * span, so a caller can walk the families without naming them.
 */
#include "games/Families.h"

namespace Games {

namespace {
// Only addresses are stored, and those of static objects are constant expressions, so the
// declarations suffice here and the table needs no start-up code.
constexpr const TFamily* FamilyList[] = {
    &KlondikeFamily, &KingAlbertFamily, &FreeCellFamily, &StalactitesFamily, &FortyThievesFamily,
    &PairingFamily,
    &CanfieldFamily,
    &ChameleonFamily,
    &BisleyFamily,
    &MarthaFamily,
    &RoyalFamilyFamily,
    &BakersDozenFamily,
    &RefillFamily,
    &FanFamily,
    &FlowerGardenFamily,
    &SirTommyFamily,
    &SwedishFamily,
    &DivorceFamily,
    &MasterpieceFamily,
    &CastleFamily,
    &CongressFamily,
    &TopsyTurvyQueensFamily,
    &WindMillFamily,
    &InAFrameFamily,
    &ColumnsAndReservesFamily,
    &OnePackFamily,
    &TurncoatsFamily,
    &CarpetFamily,
    &ShortSolitaireFamily,
    &SteeplechaseFamily,
    &EgyptianPyramidFamily,
    &NapoleonFamily,
    &OneCardStockFamily,
    &AccordionFamily,
    &AcesUpFamily,
    &SixBySixFamily,
    &TwoUpFamily,
    &StripFamily,
    &FourLeafCloversFamily,
    &RussianSolitaireFamily,
    &TwelveSleepingMaidsFamily,
    &SimpleFamily,
    &TripleUnionFamily,
    &TwentyPilesFamily,
    &AntsFamily,
    &SultanFamily,
    &WasteToColumnsFamily,
    &BannerFamily,
    &BraidFamily,
};
}  // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const TFamily* const> Families() { return FamilyList; }

}  // namespace Games
