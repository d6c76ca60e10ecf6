#include "games/Families.h"

namespace Games {

namespace {
constexpr const TFamily* FamilyList[] = {
    &KlondikeFamily, &KingAlbertFamily, &FreeCellFamily, &StalactitesFamily, &FortyThievesFamily,
    &OneCardStockFamily,
    &AccordionFamily,
    &AcesUpFamily,
    &SixBySixFamily,
    &TwoUpFamily,
    &StripFamily,
    &FourLeafCloversFamily,
    &RussianSolitaireFamily,
};
}  // namespace

std::span<const TFamily* const> Families() { return FamilyList; }

}  // namespace Games
