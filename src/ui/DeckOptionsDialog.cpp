/*
 * Lets the player choose a card back, from a grid of built-in pictures or from a picture file, and
 * gives the table the result. RunDeckCommand sets the order: constructing the dialog loads the
 * remembered picture file, the engine turns the current back number into a starting page and cell,
 * the dialog runs, and the engine works out the new number from the page and cell left on screen.
 * The table's custom back and the file name are held by reference and written while the dialog is
 * open, so Cancel does not take them back.
 */
#include "ui/DeckOptionsDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTabWidget>

#include <memory>

#include "engine/Card.h"
#include "ui/CardPainter.h"
#include "ui/CustomBack.h"
#include "ui/Translation.h"

namespace Ui {

using Cardscmp::TGridCell;

namespace {

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// --- The grid of built-in backs --------------------------------------------------------

TDeckGrid::TDeckGrid(QWidget* parent) : QWidget(parent) {
  // A plain QWidget takes no focus from a click or Tab; this policy accepts both, which brings the
  // arrow keys to keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
}

QRect TDeckGrid::CellRect(TGridCell cell) const {
  return {cell.Col * CellWidth, cell.Row * CellHeight, CellWidth, CellHeight};
}

std::optional<TGridCell> TDeckGrid::CellAt(QPoint at) const {
  // Integer division rounds toward zero, so x = -5 would land in column 0 if negative points were
  // not refused first. The point (150, 100) gives column 150 / 73 = 2 and row 100 / 98 = 1.
  if (at.x() < 0 || at.y() < 0) return std::nullopt;
  const TGridCell cell{at.y() / CellHeight, at.x() / CellWidth};
  // The widget is a little larger than its cells: x = 292 divides to column 4, past the last one,
  // and hits nothing.
  if (cell.Row >= Cardscmp::DeckGridRows || cell.Col >= Cardscmp::DeckGridColumns) return std::nullopt;
  return cell;
}

// A cell outside the grid counts as no cell. No signal is sent from here; the mouse and key
// handlers emit CellChosen themselves, so a selection set by Preselect stays silent.
void TDeckGrid::SetCurrentCell(std::optional<TGridCell> cell) {
  if (cell && (cell->Row < 0 || cell->Row >= Cardscmp::DeckGridRows || cell->Col < 0 ||
               cell->Col >= Cardscmp::DeckGridColumns))
    cell.reset();
  if (cell == Current) return;
  Current = cell;
  update();
}

void TDeckGrid::paintEvent(QPaintEvent*) {
  const auto pictures = TCardPictures::For(devicePixelRatioF());
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  for (int row = 0; row < Cardscmp::DeckGridRows; ++row) {
    for (int col = 0; col < Cardscmp::DeckGridColumns; ++col) {
      const QRect cell = CellRect({row, col});
      // Pictures run along the rows: row 1, column 2 is six places after FirstBackPicture.
      const int entry = Cardscmp::FirstBackPicture + row * Cardscmp::DeckGridColumns + col;
      p.drawImage(cell.topLeft() + QPoint(1, 1), pictures->Entry(entry));
    }
  }
  if (!Current) return;
  // The chosen cell: a broad frame in the highlight colour over the card's rim and, while
  // the grid has the keyboard, the dotted focus frame inside it.
  const QRect cell = CellRect(*Current);
  QPen pen(palette().color(QPalette::Highlight), 3);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // A pen 3 wide paints 1.5 to each side of its path, so the inset of 1.5 keeps the whole frame
  // inside the cell and off its neighbours.
  p.drawRect(QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The highlight frame fills the outer 3 pixels; starting at 5 leaves a gap of 2 before the
    // dots.
    focus.rect = cell.adjusted(5, 5, -5, -5);
    focus.backgroundColor = Qt::black;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
}

void TDeckGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A click outside the cells keeps the present selection and emits nothing.
  if (const auto cell = CellAt(event->position().toPoint())) {
    SetCurrentCell(cell);
    emit CellChosen();
  }
}

void TDeckGrid::keyPressEvent(QKeyEvent* event) {
  // With nothing selected, movement starts from the top left cell: Right then selects column 1,
  // while Left selects column 0. The limits below stop at the edges without wrapping, and
  // CellChosen is emitted even when the cell stays the same.
  TGridCell cell = Current.value_or(TGridCell{0, 0});
  switch (event->key()) {
    case Qt::Key_Left: cell.Col = std::max(0, cell.Col - 1); break;
    case Qt::Key_Right: cell.Col = std::min(Cardscmp::DeckGridColumns - 1, cell.Col + 1); break;
    case Qt::Key_Up: cell.Row = std::max(0, cell.Row - 1); break;
    case Qt::Key_Down: cell.Row = std::min(Cardscmp::DeckGridRows - 1, cell.Row + 1); break;
    case Qt::Key_Home: cell.Col = 0; break;
    case Qt::Key_End: cell.Col = Cardscmp::DeckGridColumns - 1; break;
    // The base class ignores keys it has no use for, so Enter and Escape travel on to the dialog.
    default: QWidget::keyPressEvent(event); return;
  }
  SetCurrentCell(cell);
  emit CellChosen();
}

// --- The dialog ------------------------------------------------------------------------

QString TDeckForm::QtFilter(const QString& classic) {
  // Labels and patterns alternate, so the list is taken in pairs: "Bitmaps (*.bmp)|*.bmp" becomes
  // "Bitmaps (*.bmp)", and "JPEG|*.jpg;*.jpeg" becomes "JPEG (*.jpg *.jpeg)", leaving translation
  // aside. A last label without patterns is dropped by the loop's i + 1 test.
  const QStringList parts = classic.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The label is looked up whole, parentheses included, so a translation has to be keyed by the
    // text as it stands in PictureFilter.
    QString label = Tr(parts[i].trimmed());
    // Qt reads the patterns from the parentheses, so a label's own go.
    if (const qsizetype open = label.indexOf(QLatin1Char('(')); open >= 0) label = label.left(open).trimmed();
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    // Both values go into one arg call, so a percent sign in the label is not taken for a second
    // place marker.
    filters << QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
  }
  return filters.join(QStringLiteral(";;"));
}

TDeckForm::TDeckForm(Cardscmp::TForm& table, std::string& customBackFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Table(table),
      CustomBackFile(customBackFile) {
  setObjectName(QStringLiteral("DeckForm"));
  setWindowTitle(QStringLiteral("Deck Options"));
  setFixedSize(405, 341);
  setModal(true);

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(327, 20, 70, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(327, 55, 70, 25);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);  // Escape does the same

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(3, 4, 313, 333);
  PageControl1->setDocumentMode(false);

  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  PageControl1->addTab(TabSheet1, QStringLiteral("Standard card backs"));
  DrawGrid1 = new TDeckGrid(TabSheet1);
  DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
  DrawGrid1->setGeometry(3, 2, 298, 300);

  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Custom card back"));
  Bevel2 = new QFrame(TabSheet2);
  Bevel2->setObjectName(QStringLiteral("Bevel2"));
  Bevel2->setFrameShape(QFrame::Box);
  Bevel2->setFrameShadow(QFrame::Sunken);
  Bevel2->setGeometry(8, 8, 289, 121);
  BitBtn1 = new QPushButton(QStringLiteral("Select Picture..."), TabSheet2);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  BitBtn1->setGeometry(25, 57, 120, 25);
  // Buttons in a dialog are auto-default; left so, Enter on this focused button would open the
  // file dialog instead of pressing OK.
  BitBtn1->setAutoDefault(false);
  connect(BitBtn1, &QPushButton::clicked, this, &TDeckForm::BitBtn1Click);
  Image1 = new QLabel(TabSheet2);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(214, 21, 71, 96);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  PageControl1->setCurrentIndex(0);
  // A cancelled file dialog returns an empty string, which BitBtn1Click takes as no choice. When
  // the initial path names a file, that file starts out selected.
  OpenPictureDialog1 = [](QWidget* parent, const QString& initial, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), initial, filter);
  };
  // Comes last because it draws into Image1 and may replace the table's custom back.
  FormCreate();
}

const TCardPictures& TDeckForm::Pictures() const {
  // The back is made for the table's screen, which is the screen this dialog opens on.
  const QWidget* owner = parentWidget() ? parentWidget() : this;
  return *TCardPictures::For(owner->devicePixelRatioF());
}

void TDeckForm::FormCreate() {
  // Until a picture is shown, a dashed card outline marks where it will appear.
  const TCardPictures& pictures = Pictures();
  QImage empty(pictures.Entry(TCardPictures::CardMask).size(), QImage::Format_RGB32);
  // The image is sized in device pixels. Setting the ratio before the painter opens lets the
  // drawing below use card units: at ratio 2, one unit covers two pixels.
  empty.setDevicePixelRatio(pictures.Ratio());
  empty.fill(palette().color(QPalette::Button));
  QPainter painter(&empty);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
  // The half-pixel offset centres the 1-wide pen on pixels; on whole coordinates antialiasing
  // would smear it over two.
  painter.drawRoundedRect(QRectF(0.5, 0.5, Cardscmp::CardWidth - 1, Cardscmp::CardHeight - 1), 3, 3);
  painter.end();
  Image1->setPixmap(QPixmap::fromImage(empty));
  // The result is not needed: on failure the outline just drawn stays in the preview and the table
  // keeps the back it had.
  ShowCustomBack(FromUtf8(CustomBackFile));
}

bool TDeckForm::ShowCustomBack(const QString& fileName) {
  const TCardPictures& pictures = Pictures();
  std::optional<QImage> back = LoadCustomBack(fileName, pictures);
  if (!back) return false;
  // The table receives a new shared image instead of having its old one altered, and the preview
  // below is painted from that same image.
  auto shared = std::make_shared<const QImage>(std::move(*back));
  Table.CustomBack = shared;

  QImage preview(shared->size(), QImage::Format_RGB32);
  preview.setDevicePixelRatio(pictures.Ratio());
  preview.fill(palette().color(QPalette::Button));
  QPainter painter(&preview);
  PaintMasked(painter, QPoint(0, 0), pictures.Entry(TCardPictures::CardMask), *shared);
  painter.end();
  Image1->setPixmap(QPixmap::fromImage(preview));
  return true;
}

void TDeckForm::BitBtn1Click() {
  QString initial;
  const QString current = FromUtf8(CustomBackFile);
  // A remembered file that has since been moved or deleted is not offered; the dialog then opens
  // without an initial file.
  if (!current.isEmpty() && QFileInfo(current).isFile()) initial = current;
  const QString chosen = OpenPictureDialog1 ? OpenPictureDialog1(this, initial, QtFilter(QString::fromLatin1(PictureFilter))) : QString();
  if (chosen.isEmpty()) return;
  if (!ShowCustomBack(chosen)) {
    // Nothing changes: neither the back nor the file the main window remembers.
    QMessageBox::warning(this, windowTitle(),
                         Tr(QStringLiteral("%1\nis not a picture that can be read.").arg(QFileInfo(chosen).fileName())));
    return;
  }
  // Reached only after the picture has loaded. toStdString writes UTF-8, which FromUtf8 reads back
  // when the dialog next opens.
  FileName = chosen;
  // The file stands even if the dialog is cancelled; only the back number waits for OK.
  CustomBackFile = chosen.toStdString();
}

void TDeckForm::Preselect(const Cardscmp::TDeckPreselection& start) {
  PageControl1->setCurrentWidget(start.CustomPage ? TabSheet2 : TabSheet1);
  DrawGrid1->SetCurrentCell(start.Cell);
}

// The page showing at this moment is what counts, not the last thing clicked; the grid's cell is
// passed along even when the custom page is in front.
int TDeckForm::ResultBack(const Cardscmp::TDeckPreselection& start) const {
  return Cardscmp::BackOnOk(start, PageControl1->currentWidget() == TabSheet2,
                            Table.CustomBack != nullptr, DrawGrid1->CurrentCell());
}

void TDeckForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events can come again, for instance after minimising; without this flag the dialog would
  // jump back from where the player moved it.
  if (Centred) return;
  Centred = true;
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  DrawGrid1->setFocus();
}

int RunDeckCommand(Cardscmp::TForm& table, int back, std::string& customBackFile, QWidget* parent) {
  TDeckForm dialog(table, customBackFile, parent);  // reloads the custom back from its file
  // Must follow the constructor, which may just have filled table.CustomBack from the file;
  // testing earlier would miss it.
  const Cardscmp::TDeckPreselection start = Cardscmp::PreselectDeck(back, table.CustomBack != nullptr);
  // From here on even Cancel returns the preselection's number, which need not be the one passed
  // in.
  back = start.Back;
  dialog.Preselect(start);
  if (dialog.exec() != QDialog::Accepted) return back;
  back = dialog.ResultBack(start);
  // The comparison is with start.Old, not with back, which was overwritten above. The cards are
  // touched only if the engine asks for it.
  if (Cardscmp::MustApplyBack(back, start.Old)) Cardscmp::ApplyCardBack(table, back);
  return back;
}

}  // namespace Ui
