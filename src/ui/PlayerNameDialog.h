#pragma once
// The name prompt of the player list dialog: one label, one edit box, OK and Cancel.
// Its caller sets the caption, the label and the text to start from.

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {

class TEditPlayer_Form : public QDialog {
  Q_OBJECT

 public:
  explicit TEditPlayer_Form(QWidget* parent = nullptr);

  void SetPrompt(const QString& caption, const QString& label);
  void SetName(const std::string& name);
  std::string Name() const;

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // "Cancel"

 public slots:
  // OK with nothing but blanks typed closes as Cancel.
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;
};

// Shows the prompt modally; the text typed (untrimmed) on OK, nothing on Cancel.
std::optional<std::string> AskPlayerName(QWidget* parent, const QString& caption, const QString& label,
                                         const std::string& name);

}  // namespace Ui
