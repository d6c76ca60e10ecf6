#pragma once
// "Select the King": which of several Kings goes onto an empty pile. Each offered King is
// a toggle button showing its face; "&Move" stays disabled until one is chosen.

#include <QDialog>
#include <QImage>
#include <array>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace Ui {

class TCardPictures;

class TSuitForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int GlyphWidth = 73;
  static constexpr int GlyphHeight = 98;
  static constexpr int ButtonWidth = GlyphWidth + 8;
  static constexpr int ButtonHeight = GlyphHeight + 8;
  static constexpr int ButtonsLeft = 8;
  static constexpr int ButtonsTop = 34;

  explicit TSuitForm(QWidget* parent = nullptr);

  // Shows only the buttons of the suits in the set (1..4; others are ignored), the
  // following ones moved left over the hidden ones.
  void SetSuits(const std::vector<int>& suits);
  // Shows the dialog modally for these suits: the chosen suit on "&Move", else 0.
  int Choose(const std::vector<int>& suits);
  // The suit of the button pressed last, 0 before any.
  int Suit() const { return Chosen; }

  // The face of the King of a suit on a 73 x 98 glyph, at (1, 1), through the card mask:
  // transparent outside the card's rounded corners.
  static QImage KingGlyph(int suit, const TCardPictures& pictures);

  QLabel* Label1 = nullptr;
  std::array<QToolButton*, 4> SpeedButtons{};  // SpeedButton1..4, tagged 1..4
  QPushButton* Move_Btn = nullptr;
  QPushButton* Cancel_Btn = nullptr;

 private:
  void SpeedButtonClick(int tag);
  QButtonGroup* Group = nullptr;
  int Chosen = 0;
};

}  // namespace Ui
