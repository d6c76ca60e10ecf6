/*
 * Runs the pile rules over pairs of cards written as text. The case table feeds one parameterised
 * test, which turns both texts into cards on a fresh table and calls the rule with them. A
 * separate loop then passes a nil first card to the rules that follow rank or suit.
 */
#include <gtest/gtest.h>

#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

struct TRuleCase {
  const char* Name;
  TCardRule Rule;
  const char* A;  // "" = nil; a trailing "-" = face down
  const char* B;
  bool Expected;
};

class RuleFunctions : public ::testing::TestWithParam<TRuleCase> {};

TCard* Make(TTable& t, std::string_view text) {
  if (text.empty()) return nullptr;
  const bool down = text.size() == 3 && text[2] == '-';
  // The empty text has returned already, so the first two characters are rank and suit: "5H-"
  // gives 5H, face down.
  return t.Loose(text.substr(0, 2), !down);
}

TEST_P(RuleFunctions, Answer) {
  TTable t;
  const TRuleCase& c = GetParam();
  TCard* a = Make(t, c.A);
  TCard* b = Make(t, c.B);
  // Many cases share a name, so the message adds both card texts to tell them apart.
  EXPECT_EQ(c.Rule(a, b), c.Expected) << c.Name << "(" << c.A << ", " << c.B << ")";
}

// Ranks wrap round, so KH to AH is a step up and AC to KC a step down. The suit cycle runs C, D,
// S, H and back to C, which is why 5C takes 6D but not 6H. OppositeColour treats the colours
// differently: a black first card may lie face down, a red one may not.
const TRuleCase Cases[] = {
    {"SuitUp", RuleSuitUp, "KH", "AH", true},
    {"SuitUp", RuleSuitUp, "4H", "5H", true},
    {"SuitUp", RuleSuitUp, "4H", "5D", false},
    {"SuitUp", RuleSuitUp, "", "AH", false},
    {"SuitUp", RuleSuitUp, "4H-", "5H", false},
    {"SuitUp", RuleSuitUp, "4H", "5H-", false},
    {"SuitDown", RuleSuitDown, "AC", "KC", true},
    {"SuitDown", RuleSuitDown, "9C", "8C", true},
    {"SuitDown", RuleSuitDown, "9C", "8S", false},
    {"SameSuit", RuleSameSuit, "9C", "2C", true},
    {"SameSuit", RuleSameSuit, "9C", "2S", false},
    {"AltColourUp", RuleAltColourUp, "4C", "5H", true},
    {"AltColourUp", RuleAltColourUp, "4C", "5S", false},
    {"AltColourUp", RuleAltColourUp, "KD", "AS", true},
    {"SameColourUp", RuleSameColourUp, "4C", "5S", true},
    {"SameColourUp", RuleSameColourUp, "4C", "5D", false},
    {"SameColourDown", RuleSameColourDown, "5D", "4H", true},
    {"SameColourDown", RuleSameColourDown, "5D", "4C", false},
    {"AnyUp", RuleAnyUp, "QS", "KD", true},
    {"AnyUp", RuleAnyUp, "QS", "JD", false},
    {"AnyDown", RuleAnyDown, "QS", "JD", true},
    {"AnyDown", RuleAnyDown, "AS", "KD", true},
    {"AnyUpAltColour", RuleAnyUpAltColour, "QS", "KD", true},
    {"AnyUpAltColour", RuleAnyUpAltColour, "QS", "KC", false},
    {"AnyUpAltColour", RuleAnyUpAltColour, "QD", "KC", true},
    {"SuitCycleUp", RuleSuitCycleUp, "5C", "6D", true},
    {"SuitCycleUp", RuleSuitCycleUp, "5C", "6H", false},
    {"SuitCycleUp", RuleSuitCycleUp, "5D", "6S", true},
    {"SuitCycleUp", RuleSuitCycleUp, "5S", "6H", true},
    {"SuitCycleUp", RuleSuitCycleUp, "KH", "AC", true},
    {"SuitCycleUp", RuleSuitCycleUp, "5C-", "6D-", true},  // faces are not tested
    {"SuitCycleDown", RuleSuitCycleDown, "6D", "5C", true},
    {"SuitCycleDown", RuleSuitCycleDown, "6H", "5C", false},
    {"SuitCycleDown", RuleSuitCycleDown, "AC", "KH", true},
    {"OppositeColour", OppositeColour, "5C-", "6H", true},
    {"OppositeColour", OppositeColour, "5H-", "6C", false},
    {"OppositeColour", OppositeColour, "5H", "6C", true},
    {"OppositeColour", OppositeColour, "5H", "6C-", false},
    {"OppositeColour", OppositeColour, "5C", "6S", false},
    {"OppositeColour", OppositeColour, "", "6S", false},
};

INSTANTIATE_TEST_SUITE_P(Engine, RuleFunctions, ::testing::ValuesIn(Cases));

TEST(RuleFunctionsOnEmptyPile, EveryRuleRefusesANilCard) {
  TTable t;
  TCard* b = t.Loose("AH");
  // The second card is a valid face-up Ace, so the nil first card is the sole nil argument.
  // OppositeColour is not in this list because the case table already holds its nil case.
  for (TCardRule rule : {RuleSameSuit, RuleSuitUp, RuleAltColourUp, RuleSameColourUp, RuleSuitDown,
                         RuleSameColourDown, RuleAnyUp, RuleAnyUpAltColour, RuleAnyDown,
                         RuleSuitCycleUp, RuleSuitCycleDown})
    EXPECT_FALSE(rule(nullptr, b));
}

}  // namespace
