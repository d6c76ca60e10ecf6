#include "games/Families.h"

namespace Games {

namespace {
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
};
}  // namespace

std::span<const TFamily* const> Families() { return FamilyList; }

}  // namespace Games
