/*
 * Checks how the deck dialog turns the current card back into a starting page and cell, and the
 * player's choice back into a back number. PreselectDeck makes the starting state, BackOnOk
 * combines it with the page and cell shown at OK, and MustApplyBack decides whether the cards need
 * the result. The last tests run ApplyCardBack on a full table of two packs. Back 100 stands for
 * the custom picture throughout.
 */
#include "engine/DeckOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

namespace {

using Cell = std::optional<TGridCell>;

// The grid has three rows of four, written as row then column, so the back is row * 4 + column +
// 1: cell {2, 3} gives 8 + 3 + 1 = 12. Backs without a cell give nullopt, and the way back is
// checked just for those with one.
TEST(DeckOptions, GridCellsAndBackNumbersMatch) {
  const struct {
    int Back;
    Cell Where;
  } cases[] = {{1, TGridCell{0, 0}},  {4, TGridCell{0, 3}},  {5, TGridCell{1, 0}},
               {12, TGridCell{2, 3}}, {0, std::nullopt},     {13, std::nullopt},
               {-3, std::nullopt},    {100, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(CellOfBack(c.Back), c.Where) << "back " << c.Back;
    if (c.Where) {
      EXPECT_EQ(BackOfCell(*c.Where), c.Back);
    }
  }
}

TEST(DeckOptions, PreselectionFollowsTheCurrentBack) {
  const struct {
    int Back;
    bool Custom;
    int Becomes;
    bool CustomPage;
    Cell Where;
  } cases[] = {
      {100, false, 1, false, std::nullopt},   // nothing to show: back 1, no cell
      {100, true, 100, true, std::nullopt},   // the custom page
      {1, false, 1, false, TGridCell{0, 0}},
      {7, true, 7, false, TGridCell{1, 2}},   // a custom picture does not pull the page
      {12, false, 12, false, TGridCell{2, 3}},
      {13, false, 13, false, std::nullopt},   // never offered by the grid
  };
  for (const auto& c : cases) {
    const TDeckPreselection p = PreselectDeck(c.Back, c.Custom);
    // Old keeps the back as it was even where Back is replaced: 100 without a picture gives Old
    // 100 and Back 1.
    EXPECT_EQ(p.Old, c.Back);
    EXPECT_EQ(p.Back, c.Becomes) << "back " << c.Back;
    EXPECT_EQ(p.CustomPage, c.CustomPage) << "back " << c.Back;
    EXPECT_EQ(p.Cell, c.Where) << "back " << c.Back;
  }
}

// A custom picture counts only if its page is shown and the picture exists at OK. Otherwise the
// picked cell decides, and with no cell the preselected back stands, except that 100 becomes 1 on
// the grid page.
TEST(DeckOptions, OkGivesTheBackOfThePageAndCellShown) {
  const struct {
    const char* What;
    int Back;
    bool CustomAtStart;
    bool CustomPage;
    bool CustomAtOk;
    Cell Picked;
    int Result;
    bool Apply;
  } cases[] = {
      {"custom page with a picture", 3, false, true, true, TGridCell{0, 2}, 100, true},
      {"custom page without a picture takes the grid", 3, false, true, false, TGridCell{1, 1}, 6, true},
      {"unchanged built-in back repaints nothing", 3, false, false, false, TGridCell{0, 2}, 3, false},
      {"another cell", 3, false, false, false, TGridCell{2, 3}, 12, true},
      {"custom back kept is applied again", 100, true, true, true, std::nullopt, 100, true},
      {"custom back, OK on the grid page without a click", 100, true, false, true, std::nullopt, 1, true},
      {"no custom picture and no click keeps back 1", 100, false, false, false, std::nullopt, 1, true},
      {"a picture chosen in the dialog counts", 100, false, true, true, std::nullopt, 100, true},
      {"back 13 without a click stays", 13, false, false, false, std::nullopt, 13, false},
  };
  for (const auto& c : cases) {
    const TDeckPreselection p = PreselectDeck(c.Back, c.CustomAtStart);
    const int result = BackOnOk(p, c.CustomPage, c.CustomAtOk, c.Picked);
    EXPECT_EQ(result, c.Result) << c.What;
    // The comparison needs Old, not the preselected back: from 100 without a picture both result
    // and preselection are 1, yet the cards still carry 100 and must be changed. A result of 100
    // is applied even when Old is 100, because the picture behind it may be new.
    EXPECT_EQ(MustApplyBack(result, p.Old), c.Apply) << c.What;
  }
}

TEST(DeckOptions, ApplyingABackReachesEveryCardFaceDownOrUp) {
  TTable t;
  TCard* up = t.Cards[5];
  up->SetFace(true);
  const int invalidated = t.Fake.View.Invalidations;

  ApplyCardBack(*t.Form, 12);
  // Two packs make 104 cards, and each is expected to repaint at least once, the face-up one
  // included.
  EXPECT_GE(t.Fake.View.Invalidations - invalidated, 104);
  for (TCard* c : t.Cards) EXPECT_EQ(c->CardBack(), 12);
  EXPECT_EQ(t.Cards[0]->Picture().Entry, 64);
  EXPECT_EQ(up->Picture().Entry, FacePictureOf(up->CardFace()));  // the face stays
  // Turning the card down shows that it took back 12 while face up: 52 + 12 = 64.
  up->SetFace(false);
  EXPECT_EQ(up->Picture().Entry, 64);
}

TEST(DeckOptions, ApplyingTheCustomBackTakesTheNewPicture) {
  TTable t;
  const auto first = std::make_shared<int>(1);
  t.Form->CustomBack = first;
  ApplyCardBack(*t.Form, CustomBackNumber);
  EXPECT_EQ(t.Cards[0]->Picture().Custom, first);

  // A picture chosen later shows only once the back is applied again.
  const auto second = std::make_shared<int>(2);
  t.Form->CustomBack = second;
  EXPECT_EQ(t.Cards[0]->Picture().Custom, first);
  // The number is the same as before, so skipping cards that already have it would leave the old
  // picture on them.
  ApplyCardBack(*t.Form, CustomBackNumber);
  for (TCard* c : t.Cards) EXPECT_EQ(c->Picture().Custom, second);
}

}  // namespace
