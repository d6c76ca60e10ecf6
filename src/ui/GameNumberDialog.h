#pragma once
// Select Shuffle: the player types or picks a game number (1..2147483647).

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace Ui {

class TShuffle_Form : public QDialog {
  Q_OBJECT

 public:
  explicit TShuffle_Form(QWidget* parent = nullptr);
  // Shows the dialog with this history; the number chosen on OK, nothing on Cancel. The
  // history gets the chosen text at its front.
  std::optional<std::int32_t> Choose(std::vector<std::string>& history);

  QComboBox* Shuffle_CB = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void OkClick();
  std::optional<std::int32_t> Chosen;
};

}  // namespace Ui
