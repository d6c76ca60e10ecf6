#pragma once
// The publishing window: the player's details, Generate Statistics, and the generated
// block shown for copying, with the links to the maker's site. The text and its checks
// are Records' (records/Publishing.h); nothing is sent from here.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Framework {
class TMain_F;
}

namespace Ui {

class TWebPubForm : public QDialog {
  Q_OBJECT

 public:
  // The details last entered go into the fields; they are remembered again on closing.
  explicit TWebPubForm(Framework::TMain_F& main, QWidget* parent = nullptr);
  ~TWebPubForm() override;

  // The statistics text of the player to publish, set before showing.
  std::string StatsText;
  // The warning a refused generation brings up (text, caption); QMessageBox by default.
  std::function<void(QWidget* parent, const QString& text, const QString& caption)> Warning;

  std::array<QLabel*, 5> Numbers{};  // "1." … "5."
  QLineEdit* Edit1 = nullptr;        // name
  QLineEdit* Edit2 = nullptr;        // city, state, country
  QLineEdit* Edit3 = nullptr;        // e-mail
  QPushButton* Button2 = nullptr;    // "Generate Statistics"
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* CopyBtn = nullptr;  // "Co&py": the generated block to the clipboard
  QLabel* URLLabel1 = nullptr;     // the submission form
  QLabel* URLLabel2 = nullptr;     // the mail box for submissions
  QLabel* URLLabel3 = nullptr;     // the top scores on the web
  QToolButton* Image1 = nullptr;   // the picture that opens the top scores too
  QPushButton* Button1 = nullptr;  // "&Close"

  // The generated block as it is copied (CR LF line breaks); empty before generating.
  const std::string& Generated() const { return Text; }

 public slots:
  void Button2Click();
  void CopyBtnClick();
  // Escape and the close box close with OK, as "&Close" does.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  // Read-only look until the text is there: disabled on the button face.
  void MemoLook(bool generated);

  Framework::TMain_F& Main;
  std::string Text;
};

// The publishing window for `player`'s statistics, modal over `parent`.
void ShowPublish(Framework::TMain_F& main, QWidget* parent, int player);

}  // namespace Ui
