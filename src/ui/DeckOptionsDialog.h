#pragma once
// The Deck Options dialog: a grid of the twelve built-in backs and a page for a back made
// from a picture file. What OK means and when the cards get their back again is decided
// by the engine's DeckOptions; this is its face.

#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "engine/Control.h"
#include "engine/DeckOptions.h"
#include "ui/CardPictures.h"

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace Ui {

// The drawing grid of built-in backs: 4 x 3 cells of 73 x 98 on white, each showing back
// picture 53 + row * 4 + column at the cell's left + 1, top + 1; the current cell carries
// a focus frame. A click or the arrow keys pick a cell.
class TDeckGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int CellWidth = 73;
  static constexpr int CellHeight = 98;

  explicit TDeckGrid(QWidget* parent = nullptr);

  std::optional<Cardscmp::TGridCell> CurrentCell() const { return Current; }
  void SetCurrentCell(std::optional<Cardscmp::TGridCell> cell);
  QRect CellRect(Cardscmp::TGridCell cell) const;
  std::optional<Cardscmp::TGridCell> CellAt(QPoint at) const;

 signals:
  void CellChosen();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::optional<Cardscmp::TGridCell> Current;
};

class TDeckForm : public QDialog {
  Q_OBJECT

 public:
  // The filter of the open-picture dialog, written as the classic "label|patterns|..." list.
  static constexpr const char* PictureFilter =
      "All (*.bmp;*.jpg)|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp|JPEG|*.jpg;*.jpeg";
  // A "label|patterns|label|patterns" filter in Qt's "label (patterns);;..." form.
  static QString QtFilter(const QString& classic);

  // `customBackFile` is the main window's custom-back file name: a picture chosen here is
  // stored there at once, whatever button closes the dialog. The table's CustomBack is
  // replaced whenever a picture is shown.
  TDeckForm(Cardscmp::TForm& table, std::string& customBackFile, QWidget* parent = nullptr);

  // Opens on the page and cell of the preselection.
  void Preselect(const Cardscmp::TDeckPreselection& start);
  // The back number the dialog stands for now (what OK means).
  int ResultBack(const Cardscmp::TDeckPreselection& start) const;

  // "Select Picture...": asks for a picture file, shows it and keeps it.
  void BitBtn1Click();
  // Makes the file the custom back and shows it in the preview; false when it cannot be
  // read (nothing changes then).
  bool ShowCustomBack(const QString& fileName);

  // How a picture file is asked for: (parent, initial file, Qt filter) → the file chosen
  // or an empty string. The file dialog by default; tests put their answer here.
  std::function<QString(QWidget*, const QString&, const QString&)> OpenPictureDialog1;

  // The picture chosen in this dialog (the form's one field).
  QString FileName;

  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  TDeckGrid* DrawGrid1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QLabel* Image1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QPushButton* BitBtn1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  const TCardPictures& Pictures() const;

  Cardscmp::TForm& Table;
  std::string& CustomBackFile;
  bool Centred = false;
};

// The main window's "&Deck..." command: runs the dialog for the current back number and
// gives every card the chosen back when needed. Returns the back number from now on.
int RunDeckCommand(Cardscmp::TForm& table, int back, std::string& customBackFile,
                   QWidget* parent);

}  // namespace Ui
