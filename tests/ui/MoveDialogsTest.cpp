/*
 * Covers the two questions a move can raise: column or single card for an empty column, and which
 * King goes to an empty pile. The dialogs are checked directly for looks, layout and answers, and
 * then through the platform's dialog object once they are installed there. Execute and Choose
 * block until the dialog closes, so a test queues its presses before calling them. The last test
 * compares the King pictures pixel by pixel at two screen scales.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "platform/Platform.h"
#include "QtTestApp.h"
#include "ui/CardPictures.h"
#include "ui/EmptyColumnDialog.h"
#include "ui/KingChoiceDialog.h"
#include "ui/QtPlatform.h"

namespace Ui {
namespace {

// Once the modal dialog is up, does what the player does in it.
void WhenModal(std::function<void(QWidget*)> act) {
  // The action is copied into the timer, as this function has returned by the time it runs. With
  // no modal dialog up, nothing is done.
  QTimer::singleShot(0, [act] {
    if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
  });
}
void PressWhenModal(const char* name) {
  WhenModal([name](QWidget* modal) {
    // Looks for the common button base class, so it finds push buttons and tool buttons alike.
    if (auto* b = modal->findChild<QAbstractButton*>(QString::fromLatin1(name))) b->click();
  });
}

struct MoveDialogs : ::testing::Test {
  // The application object has to exist before a test creates its first widget.
  MoveDialogs() { UiTest::App(); }
};

TEST_F(MoveDialogs, EmptyColumnDialogHasThreeButtonsOneBelowTheOther) {
  TEmptyColDlg dlg;
  EXPECT_EQ(dlg.objectName(), QStringLiteral("EmptyColDlg"));
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Move to empty column..."));
  EXPECT_EQ(dlg.font().pixelSize(), 13);
  // The layout places the buttons when the dialog is shown; before that their positions mean
  // nothing.
  dlg.show();
  const QPushButton* buttons[] = {dlg.Column_Btn, dlg.Single_Btn, dlg.Cancel_Btn};
  const char* captions[] = {"Move &column", "Move &single card", "Cancel"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->text(), QString::fromLatin1(captions[i]));
    EXPECT_EQ(buttons[i]->font().pixelSize(), 13);
    if (i > 0) {
      EXPECT_EQ(buttons[i]->x(), buttons[0]->x());
      // Each button starts at or below the lower edge of the one above, so they cannot overlap.
      EXPECT_GE(buttons[i]->y(), buttons[i - 1]->y() + buttons[i - 1]->height());
    }
  }
  EXPECT_TRUE(dlg.Column_Btn->isDefault());
  EXPECT_FALSE(dlg.Single_Btn->isDefault());
}

TEST_F(MoveDialogs, EmptyColumnDialogAnswersByButton) {
  // Closing the window counts as Cancel, so a caller need not tell the two apart.
  const struct {
    const char* Button;  // nullptr: the close box
    int Result;
  } cases[] = {{"Column_Btn", Platform::mrOk},
               {"Single_Btn", Platform::mrYes},
               {"Cancel_Btn", Platform::mrCancel},
               {nullptr, Platform::mrCancel}};
  for (const auto& c : cases) {
    TEmptyColDlg dlg;
    if (c.Button)
      PressWhenModal(c.Button);
    else
      WhenModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(dlg.Execute(), c.Result) << (c.Button ? c.Button : "close");
  }
}

TEST_F(MoveDialogs, SuitFormShowsTheOfferedKingsWithTheGapsClosed) {
  constexpr int L = TSuitForm::ButtonsLeft, W = TSuitForm::ButtonWidth;
  // Left[i] is the expected position of the button for suit i + 1. Shown buttons move up to the
  // left in suit order, not in the order offered: {4, 1} puts suit 1 at L and suit 4 at L + W.
  const struct {
    std::vector<int> Suits;
    std::array<int, 4> Left;  // -1: hidden
  } cases[] = {
      {{1, 2, 3, 4}, {L, L + W, L + 2 * W, L + 3 * W}},
      {{2, 4}, {-1, L, -1, L + W}},
      {{4, 1}, {L, -1, -1, L + W}},
      {{3}, {-1, -1, L, -1}},
      {{1, 3, 4}, {L, -1, L + W, L + 2 * W}},
      {{0, 5, 2}, {-1, L, -1, -1}},  // numbers that are no suit are passed over
  };
  for (const auto& c : cases) {
    TSuitForm form;
    form.SetSuits(c.Suits);
    for (int i = 0; i < 4; ++i) {
      const QToolButton* b = form.SpeedButtons[static_cast<std::size_t>(i)];
      SCOPED_TRACE(b->objectName().toStdString());
      // The form is not shown here, so isVisible would be false for each button; isHidden tells
      // which ones were hidden on purpose.
      EXPECT_EQ(b->isHidden(), c.Left[static_cast<std::size_t>(i)] < 0);
      if (c.Left[static_cast<std::size_t>(i)] >= 0) {
        EXPECT_EQ(b->x(), c.Left[static_cast<std::size_t>(i)]);
        EXPECT_EQ(b->y(), TSuitForm::ButtonsTop);
        EXPECT_LE(b->x() + b->width(), form.width()) << "inside the form";
      }
    }
  }
}

TEST_F(MoveDialogs, SuitFormNamesTagsAndLooks) {
  TSuitForm form;
  EXPECT_EQ(form.objectName(), QStringLiteral("SuitForm"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Select the King"));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Select the King that should be moved on empty pile"));
  for (int i = 1; i <= 4; ++i) {
    auto* b = form.findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(i));
    ASSERT_NE(b, nullptr);
    // The tag counts from 1 like the suits, while the SpeedButtons array counts from 0.
    EXPECT_EQ(b->property("Tag").toInt(), i);
    EXPECT_TRUE(b->isCheckable());
    EXPECT_EQ(b->iconSize(), QSize(73, 98));
  }
  EXPECT_EQ(form.Move_Btn->text(), QStringLiteral("&Move"));
  EXPECT_EQ(form.Cancel_Btn->text(), QStringLiteral("&Cancel"));
  EXPECT_TRUE(form.Move_Btn->isDefault());
}

TEST_F(MoveDialogs, MoveIsEnabledOnlyOnceAKingIsChosen) {
  TSuitForm form;
  form.SetSuits({2, 3});
  EXPECT_FALSE(form.Move_Btn->isEnabled());
  // 0 means that no King is chosen yet.
  EXPECT_EQ(form.Suit(), 0);
  // Index 2 is the button of suit 3.
  form.SpeedButtons[2]->click();
  EXPECT_TRUE(form.Move_Btn->isEnabled());
  EXPECT_EQ(form.Suit(), 3);
  form.SpeedButtons[1]->click();
  EXPECT_EQ(form.Suit(), 2);
  EXPECT_TRUE(form.SpeedButtons[1]->isChecked());
  EXPECT_FALSE(form.SpeedButtons[2]->isChecked()) << "one King at a time";
  form.SpeedButtons[1]->click();
  EXPECT_TRUE(form.SpeedButtons[1]->isChecked()) << "a second click keeps it chosen";
}

TEST_F(MoveDialogs, SuitFormAnswers) {
  // Result -1 marks the case where Move is pressed with no King chosen. The dialog stays open, the
  // lambda rejects it, and the answer is 0 as with Cancel.
  const struct {
    std::vector<const char*> Presses;
    int Result;
  } cases[] = {
      {{"SpeedButton3", "Move_Btn"}, 3},
      {{"SpeedButton4", "SpeedButton1", "Move_Btn"}, 1},
      {{"Move_Btn"}, -1},  // disabled: nothing happens, then Cancel
      {{"SpeedButton3", "Cancel_Btn"}, 0},
  };
  for (const auto& c : cases) {
    TSuitForm form;
    const auto presses = c.Presses;
    WhenModal([presses](QWidget* modal) {
      for (const char* name : presses)
        if (auto* b = modal->findChild<QAbstractButton*>(QString::fromLatin1(name))) b->click();
      // Once Move or Cancel has closed the dialog this is skipped; a late reject would spoil the
      // answer. It also keeps a dialog that ignored its presses from waiting forever.
      if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_EQ(form.Choose({1, 3, 4}), c.Result < 0 ? 0 : c.Result) << c.Presses.front();
  }
}

TEST_F(MoveDialogs, InstalledIntoThePlatformDialogs) {
  TQtDialogs dialogs;
  // Has to come before the two calls below, which reach the dialogs through the platform object.
  InstallMoveDialogs(dialogs);
  PressWhenModal("Single_Btn");
  EXPECT_EQ(dialogs.EmptyColDlg(), Platform::mrYes);
  WhenModal([](QWidget* modal) {
    EXPECT_EQ(modal->objectName(), QStringLiteral("SuitForm"));
    // Only suits 1 and 4 are offered, so the hidden button 2 shows that the list arrived at the
    // form.
    EXPECT_TRUE(modal->findChild<QToolButton*>("SpeedButton2")->isHidden());
    modal->findChild<QToolButton*>("SpeedButton4")->click();
    modal->findChild<QPushButton*>("Move_Btn")->click();
  });
  EXPECT_EQ(dialogs.SuitForm({1, 4}), 4);
}

TEST_F(MoveDialogs, KingGlyphIsTheFaceWithTransparentCorners) {
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const auto pictures = TCardPictures::For(ratio);
    const QImage glyph = TSuitForm::KingGlyph(3, *pictures);
    // At ratio 2 the picture has 146 by 196 pixels but keeps its logical size of 73 by 98.
    EXPECT_EQ(glyph.size(), QSize(qRound(73 * ratio), qRound(98 * ratio)));
    EXPECT_EQ(glyph.devicePixelRatio(), ratio);
    const QImage& face = pictures->Face(3, 13);
    // Width of the frame in picture pixels: 1 at ratio 1, 2 at ratio 2. The point (r, r) is thus
    // the card's own top left pixel, which is cut away.
    const int r = qRound(ratio);
    // The one-pixel frame around the card and its cut corners let the button show through.
    for (const QPoint p : {QPoint(0, 0), QPoint(r, r), QPoint(glyph.width() - 1, glyph.height() - 1),
                           QPoint(glyph.width() - 1 - r, r)})
      EXPECT_EQ(qAlpha(glyph.pixel(p)), 0) << p.x() << "," << p.y();
    // Inside the card it is the King's face itself.
    for (const QPoint p : {QPoint(face.width() / 2, face.height() / 2), QPoint(6 * r, 6 * r)}) {
      // Points are given in card coordinates, and adding (r, r) steps over the frame to the same
      // spot in the glyph.
      EXPECT_EQ(qAlpha(glyph.pixel(p + QPoint(r, r))), 255);
      // The mask drops the alpha byte, so only the colours are compared; opacity was checked just
      // before.
      EXPECT_EQ(glyph.pixel(p + QPoint(r, r)) & 0xffffff, face.pixel(p) & 0xffffff);
    }
  }
}

}  // namespace
}  // namespace Ui
