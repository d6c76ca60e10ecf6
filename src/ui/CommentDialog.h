#pragma once
// "Comment this game": one line of comment (at most 40 characters) for a logged deal, and
// the comment picture the log window marks commented rows with.

#include <QDialog>
#include <QPixmap>

#include "records/GameLog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {

// A note with a pencil on a transparent ground, 16 × 16 logical pixels, drawn at `ratio`.
QPixmap CommentPicture(qreal ratio = 1);

class TfmComment : public QDialog {
  Q_OBJECT

 public:
  explicit TfmComment(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"
  QPushButton* Button2 = nullptr;  // "Cancel"

 protected:
  void showEvent(QShowEvent* event) override;
};

// The win dialog's Alt+M: the comment dialog on the deal logged last. OK stores the text
// as its comment, Cancel leaves it without one.
void CommentLastGame(const Records::TLogFiles& files, QWidget* parent);

}  // namespace Ui
