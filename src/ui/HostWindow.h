#pragma once
// A plain window around the card table, for playing on the sandbox table until the real
// main window takes over: the table, the 104 cards, an Options menu with the card backs
// and the card count at the right end of the menu bar.

#include <QLabel>
#include <QMainWindow>

#include <memory>
#include <string>

#include "engine/Board.h"
#include "engine/Control.h"
#include "ui/BoardView.h"
#include "ui/QtPlatform.h"

class QAction;

namespace Ui {

class THostWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 779;
  static constexpr int ClientHeight = 568;

  explicit THostWindow(unsigned seed, QWidget* parent = nullptr);
  ~THostWindow() override;

  Cardscmp::TForm& Form() { return *Table; }
  Cardscmp::TBoard& Board() { return *BoardModel; }
  TBoardView& View() { return *BoardWidget; }
  QLabel& CardCount() { return *CardCountLabel; }

  // The card back of every card (1..13, or 100 for the custom back) and the custom file.
  int Back = 1;
  std::string CustBackFile;

  // "&Options" / "&Deck...".
  void Deck_MIClick();

 private:
  TQtPlatform Plat;
  TBoardView* BoardWidget = nullptr;
  std::unique_ptr<Cardscmp::TForm> Table;
  Cardscmp::TBoard* BoardModel = nullptr;
  QLabel* CardCountLabel = nullptr;
};

}  // namespace Ui
