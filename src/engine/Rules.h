#pragma once
// The rule functions shared by all games (A = the card on the pile or nil, B = the
// candidate) and the procedures that move cards to the foundations by themselves.

#include <span>

namespace Cardscmp {

class TCard;
class TDeck;

using TCardRule = bool (*)(const TCard* A, const TCard* B);

bool RuleSameSuit(const TCard* A, const TCard* B);
bool RuleSuitUp(const TCard* A, const TCard* B);
bool RuleAltColourUp(const TCard* A, const TCard* B);
bool RuleSameColourUp(const TCard* A, const TCard* B);
bool RuleSuitDown(const TCard* A, const TCard* B);
bool RuleSameColourDown(const TCard* A, const TCard* B);
bool RuleAnyUp(const TCard* A, const TCard* B);
bool RuleAnyUpAltColour(const TCard* A, const TCard* B);
bool RuleAnyDown(const TCard* A, const TCard* B);
bool RuleSuitCycleUp(const TCard* A, const TCard* B);
bool RuleSuitCycleDown(const TCard* A, const TCard* B);
// A black and B red whatever their faces, or A red and B black with both face up.
bool OppositeColour(const TCard* A, const TCard* B);

// Pile lists of the foundation procedures; nil entries of sources are skipped.
using TDeckList = std::span<TDeck* const>;

// One automatic move onto ascending foundations starting at baseRank.
void AutoToFoundationUp(TDeckList foundations, TDeckList sources, TDeck* extra,
                        TCardRule rule, int baseRank, bool safeOnly);
// The same for descending foundations.
void AutoToFoundationDown(TDeckList foundations, TDeckList sources, TDeck* extra,
                          TCardRule rule, int baseRank, bool safeOnly);
// Puts base cards onto empty foundations.
void PlaceBaseCards(TDeckList foundations, TDeckList sources, TDeck* extra,
                    int baseRank, bool allowSameSuit);

}  // namespace Cardscmp
