/*
 * Checks what a single card keeps and shows: its value, side, back, picture and selection mark.
 * The picture tests put bare cards on a form, set a value or a back and read the picture entry,
 * where 1 to 52 are faces and 53 to 65 the built-in backs. Tests that need the board's history or
 * a count of repaints use a TTable, where the card's pile and the board's recording switch matter
 * too.
 */
#include <gtest/gtest.h>

#include "support/TableBuilder.h"

using namespace Cardscmp;
using Fakes::TTable;

TEST(Card, NewCardIsAFaceDownAceOfClubsShowingBackOne) {
  TForm form;
  TCard* c = form.Create<TCard>();
  EXPECT_EQ(c->Width(), 71);
  EXPECT_EQ(c->Height(), 96);
  EXPECT_FALSE(c->Face());
  EXPECT_EQ(c->CardFace(), 257);
  EXPECT_EQ(c->CardBack(), 1);
  EXPECT_EQ(c->CardID, -1);
  EXPECT_EQ(c->Picture().Entry, 53);
  EXPECT_FALSE(c->Selected());
  EXPECT_EQ(c->HostDeck, nullptr);
  EXPECT_EQ(c->Below, nullptr);
}

// The entry is 52 plus the back number held between 1 and 13: 12 gives 64, 0 gives 53 and 99 gives
// 65. 101 is clamped as well, unlike CustomBackNumber.
TEST(Card, BackNumbersAreClampedToTheBuiltInBacks) {
  const struct {
    int Back;
    int Picture;
  } cases[] = {{-5, 53}, {0, 53}, {1, 53}, {12, 64}, {13, 65}, {14, 65}, {99, 65}, {101, 65}};
  for (const auto& c : cases) {
    TForm form;
    TCard* card = form.Create<TCard>();
    card->SetCardBack(c.Back);
    EXPECT_EQ(card->Picture().Entry, c.Picture) << "back " << c.Back;
  }
}

TEST(Card, CustomBackIsACopyAndMissingCustomKeepsThePicture) {
  TForm form;
  TCard* card = form.Create<TCard>();
  card->SetCardBack(7);
  card->SetCardBack(CustomBackNumber);  // nothing loaded
  EXPECT_EQ(card->Picture().Entry, 59);
  EXPECT_FALSE(card->Picture().IsCustom());

  const auto first = std::make_shared<int>(1);
  form.CustomBack = first;
  card->SetCardBack(CustomBackNumber);
  // Equal pointers: the card holds the very object the form held, not a clone of it.
  EXPECT_EQ(card->Picture().Custom, first);
  // A new custom back does not change a card until its back is applied again.
  form.CustomBack = std::make_shared<int>(2);
  EXPECT_EQ(card->Picture().Custom, first);
}

// A value is suit * 256 + rank, and its entry is 13 for each suit before it plus the rank: 770 is
// 3 * 256 + 2, so 2 * 13 + 2 = 28.
TEST(Card, FacePictureFollowsTheValueOnlyWhenFaceUp) {
  const struct {
    int Face;
    int Picture;
  } cases[] = {{770, 28}, {1037, 52}, {257, 1}, {525, 26}};
  for (const auto& c : cases) {
    TForm form;
    TCard* card = form.Create<TCard>();
    card->SetCardFace(c.Face);
    EXPECT_EQ(card->Picture().Entry, 53) << "face-down card shows its back";
    card->SetFace(true);
    EXPECT_EQ(card->Picture().Entry, c.Picture) << c.Face;
    card->SetFace(false);
    EXPECT_EQ(card->Picture().Entry, 53);
  }
}

TEST(Card, ValueOutsideTheEncodingKeepsThePicture) {
  TForm form;
  TCard* card = form.Create<TCard>();
  card->SetCardFace(770);
  card->SetFace(true);
  // Suit 5 is past the last suit, and rank 14 below is past the King; both times the entry of 770
  // stays.
  card->SetCardFace(5 * 256 + 1);
  EXPECT_EQ(card->Picture().Entry, 28);
  card->SetCardFace(3 * 256 + 14);
  EXPECT_EQ(card->Picture().Entry, 28);
}

// Identities count from 1, and 53 begins the second pack: 104 - 52 = 52, the King of Spades again.
TEST(Card, IdentitiesMapToTwoPacksBySuitThenRank) {
  EXPECT_EQ(CardFaceOfID(1), MakeCardFace(Clubs, 1));
  EXPECT_EQ(CardFaceOfID(13), MakeCardFace(Clubs, 13));
  EXPECT_EQ(CardFaceOfID(14), MakeCardFace(Diamonds, 1));
  EXPECT_EQ(CardFaceOfID(52), MakeCardFace(Spades, 13));
  EXPECT_EQ(CardFaceOfID(53), MakeCardFace(Clubs, 1));
  EXPECT_EQ(CardFaceOfID(104), MakeCardFace(Spades, 13));
}

TEST(Card, TurningRecordsAFlipOnlyWhenItChangesSidesWhileRecording) {
  TTable t;
  TDeck* pile = t.Pile(30, 40);
  t.Lay(pile, "7C");
  TCard* c = pile->TopCard();

  c->SetFace(false);  // already face down
  EXPECT_TRUE(t.Board->History.empty());

  c->SetFace(true);
  ASSERT_EQ(t.Board->History.size(), 1u);
  const TMoveRecord& r = t.Board->History[0];
  EXPECT_TRUE(r.IsFlip());
  EXPECT_EQ(r.CardID, c->CardID);
  EXPECT_EQ(r.SourceID, 0);
  EXPECT_EQ(r.DestID, 0);
  EXPECT_EQ(r.SourceLeft, 30);
  EXPECT_EQ(r.SourceTop, 40);
  EXPECT_EQ(r.Animated, 0);
  EXPECT_EQ(t.Board->MoveCount, 0) << "a flip is not a player move";

  t.Board->Recording = false;
  c->SetFace(false);
  EXPECT_EQ(t.Board->History.size(), 1u);

  TCard* loose = t.Loose("8H", false);
  t.Board->Recording = true;
  // Recording is on and the card does change sides, so the missing pile alone keeps the record
  // out.
  loose->SetFace(true);  // in no pile
  EXPECT_EQ(t.Board->History.size(), 1u);
}

TEST(Card, SelectionKeepsThroughTurningAndRepaintsOnlyOnChange) {
  TTable t;
  TCard* c = t.Loose("QS", false);
  const int before = t.Fake.View.Invalidations;
  c->SetSelected(false);
  EXPECT_EQ(t.Fake.View.Invalidations, before);
  c->SetSelected(true);
  EXPECT_GT(t.Fake.View.Invalidations, before);
  c->SetFace(true);
  EXPECT_TRUE(c->Selected());
  const int quiet = t.Fake.View.Invalidations;
  c->SetSelectedQuiet(false);
  EXPECT_FALSE(c->Selected());
  EXPECT_EQ(t.Fake.View.Invalidations, quiet);
}
