/*
 * Checks the automatic moves onto foundations: AutoToFoundationUp and AutoToFoundationDown
 * continue a foundation by a rule, and PlaceBaseCards starts an empty one. Build sets the table
 * from texts, the tested call runs, and Tops gives the top card of each foundation in one line.
 * Sources are tried in order and the waste comes last.
 */
#include <gtest/gtest.h>

#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

struct FoundationTest : ::testing::Test {
  TTable t;
  std::vector<TDeck*> F, S;
  TDeck* Waste = nullptr;
  // Foundations and sources from texts; "" leaves a pile empty.
  void Build(std::vector<std::string> foundations, std::vector<std::string> sources,
             const std::string& waste = "") {
    int x = 0;
    for (const auto& text : foundations) {
      TDeck* d = t.Pile(x += 100, 0);
      // The mark is set before the cards are laid, so the cards a foundation starts with are
      // scored too.
      d->SetShowEmpty(seFoundation);
      t.Lay(d, text);
      F.push_back(d);
    }
    for (const auto& text : sources) {
      TDeck* d = t.Pile(x += 100, 200, 0, 18);
      t.Lay(d, text);
      S.push_back(d);
    }
    Waste = t.Pile(x + 100, 400);
    t.Lay(Waste, waste);
  }
  std::string Tops(const std::vector<TDeck*>& piles) const {
    std::string out;
    for (const TDeck* d : piles) out += (d->TopCard() ? Fakes::CardText(d->TopCard()->CardFace()) : "--") + " ";
    return out;
  }
};

TEST_F(FoundationTest, SafeOnlyLetsCardsGoAtMostOneAboveTheLowestFoundation) {
  // Foundations at Ace, 3, 5 and 2: MinLevel 1, so only Aces and 2s may go.
  Build({"AC*", "AD* 2D* 3D*", "AH* 2H* 3H* 4H* 5H*", "AS* 2S*"}, {"4D*", "6H*", "2C*"});
  // The 4D would fit on the 3D and the 6H on the 5H, but both lie above level 1 + 1 = 2. Only the
  // 2C goes.
  AutoToFoundationUp(F, S, Waste, RuleSuitUp, 1, true);
  EXPECT_EQ(Tops(F), "2C 3D 5H 2S ");
  EXPECT_EQ(S[2]->CardsCount(), 0);
}

TEST_F(FoundationTest, WithoutSafeOnlyTheFirstFittingSourceGoes) {
  Build({"AC*", "AD* 2D* 3D*"}, {"5S*", "4D*", "2C*"});
  // The 5S fits nowhere and the 4D goes. The 2C would fit as well, but the call is over after one
  // move.
  AutoToFoundationUp(F, S, Waste, RuleSuitUp, 1, false);
  EXPECT_EQ(Tops(F), "AC 4D ") << "one move only, sources in order";
  // Four cards laid on the foundations and one moved there make five cards at 5 points each.
  EXPECT_EQ(t.Board->Score(), NoScore + 5 * 5);
}

TEST_F(FoundationTest, ExtraIsTriedLastAndOnlyFaceUp) {
  Build({"AC*"}, {"9S*"}, "2C");
  AutoToFoundationUp(F, S, Waste, RuleSuitUp, 1, false);
  EXPECT_EQ(Tops(F), "AC ");
  Waste->TopCard()->SetFace(true);
  AutoToFoundationUp(F, S, Waste, RuleSuitUp, 1, false);
  EXPECT_EQ(Tops(F), "2C ");
}

TEST_F(FoundationTest, FullFoundationsTakeNoMore) {
  Build({"AC* 2C* 3C* 4C* 5C* 6C* 7C* 8C* 9C* TC* JC* QC* KC*"}, {"AC*"});
  // A King-to-Ace wrap would fit the rule, but a full pile is skipped.
  AutoToFoundationUp(F, S, Waste, RuleSuitUp, 1, false);
  EXPECT_EQ(S[0]->CardsCount(), 1);
}

TEST_F(FoundationTest, DescendingSafeOnlyCountsEmptyFoundationsAsTheBase) {
  // Base King: an empty foundation has level 13, so only level 12 and up may go.
  Build({"KC* QC* JC*", ""}, {"TC*", "KD*"});
  // The highest level counts when building down: 13 for the empty pile against 11 for the Jack.
  // The TC has level 10 and must wait although it fits on the JC.
  AutoToFoundationDown(F, S, Waste, RuleSuitDown, 13, true);
  EXPECT_EQ(S[0]->CardsCount(), 1) << "the Ten is too far ahead";
  EXPECT_EQ(S[1]->CardsCount(), 1) << "an empty pile is not admitted by the rule";
  t.Lay(F[1], "KD*");
  t.Lay(S[1], "QD*");
  // With the KD in place the level is still 13, so the QD at 12 may go and the TC may not.
  AutoToFoundationDown(F, S, Waste, RuleSuitDown, 13, true);
  EXPECT_EQ(Tops(F), "JC QD ");
}

TEST_F(FoundationTest, MovedFaceDownCardsAreTurnedUp) {
  Build({"AC*"}, {"2C"});
  // The rule looks at the suit alone, so the face-down 2C gets through and the turning can be
  // seen. The plus sign turns the lambda into a plain function pointer.
  const auto anyClub = [](const TCard* a, const TCard* b) { return a && a->Suit() == b->Suit(); };
  AutoToFoundationUp(F, S, Waste, +anyClub, 1, false);
  ASSERT_EQ(F[0]->CardsCount(), 2);
  EXPECT_TRUE(F[0]->TopCard()->Face());
}

TEST_F(FoundationTest, NothingMovesDuringAMove) {
  Build({"AC*"}, {"2C*"});
  t.Form->MoveInProgress = true;
  AutoToFoundationUp(F, S, Waste, RuleSuitUp, 1, false);
  PlaceBaseCards(F, S, Waste, 1, true);
  // The flag is lowered again so that the table is not left in the middle of a move.
  t.Form->MoveInProgress = false;
  EXPECT_EQ(F[0]->CardsCount(), 1);
}

TEST_F(FoundationTest, BaseCardsGoToTheFirstEmptyFoundation) {
  Build({"AH*", "", ""}, {"9S*", "AS*", "AD*"}, "AC");
  F[1]->Hide();
  // The AS fills the first gap and the AC from the waste the second. The AD stays, since one call
  // takes from one source only.
  PlaceBaseCards(F, S, Waste, 1, true);
  EXPECT_EQ(Tops(F), "AH AS AC ") << "one source, then the extra (face not tested)";
  EXPECT_TRUE(F[1]->Visible());
}

TEST_F(FoundationTest, SameSuitConflictSkipsToTheNextSource) {
  Build({"AS*", ""}, {"AS*", "AD*"});
  PlaceBaseCards(F, S, Waste, 1, false);
  EXPECT_EQ(Tops(F), "AS AD ");
  EXPECT_EQ(S[0]->CardsCount(), 1) << "a second Ace of Spades does not start a foundation";
}

TEST_F(FoundationTest, NoEmptyFoundationStopsEverything) {
  Build({"AS*"}, {"AD*"}, "AC*");
  PlaceBaseCards(F, S, Waste, 1, true);
  EXPECT_EQ(S[0]->CardsCount(), 1);
  EXPECT_EQ(Waste->CardsCount(), 1);
}

}  // namespace
