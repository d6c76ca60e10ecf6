/*
 * Shows one player's game log as a sortable table, with an editor for the selected game's comment
 * and buttons for replay and score history. The rows, selection and sort directions belong to
 * Records::TLogWindow; TLogModel reads them on demand, while TDLog passes user actions in and
 * copies the resulting state back to the widgets. Fill loads a player, and RowsWritten realigns
 * the view after a load or a sort, with Syncing muting the selection signals meanwhile. Typed
 * comments go through CommentExit, which has to run before the player or the sort order changes,
 * since it stores into the row selected at that time.
 */
#include "ui/GameLogWindow.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "ui/CommentDialog.h"
#include "ui/RecordGrid.h"
#include "ui/LateModules.h"

namespace Ui {

namespace {

constexpr int PictureRole = Qt::UserRole + 1;
constexpr int VisibleRows = 14;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The grid's rows straight from the window's rules, so a long log costs no copies.
class TLogModel : public QAbstractTableModel {
 public:
  // Only a reference is kept, so the model cannot notice changes by itself: whoever alters the log
  // has to call Reset or RowChanged, or the view goes on showing old rows.
  TLogModel(const Records::TLogWindow& log, QObject* parent) : QAbstractTableModel(parent), Log(log) {}

  // A table has no child rows, so a valid parent must report none.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Log.RowCount(); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : Records::LogColumnCount;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    switch (role) {
      case Qt::DisplayRole: return Q(Log.DrawnText(index.row(), index.column()));
      case PictureRole: return index.column() == 0 && Log.ShowsCommentPicture(index.row());
      // Column 0 draws just the picture, so the tooltip is where its text can be read.
      case Qt::ToolTipRole:
        return index.column() == 0 && Log.ShowsCommentPicture(index.row()) ? QVariant(Q(Log.CellText(index.row(), 0)))
                                                                             : QVariant();
      default: return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Records::LogColumnCount)
      return {};
    return QString::fromLatin1(Records::LogColumnTitles[section].data(),
                               static_cast<qsizetype>(Records::LogColumnTitles[section].size()));
  }
  // The log has already changed when this is called; the empty reset only tells the views to read
  // everything again. It also clears their selection and current row, which is why RowsWritten
  // follows.
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, Records::LogColumnCount - 1)); }

 private:
  const Records::TLogWindow& Log;
};

namespace {

// Plain cells: the selected row in the highlight colours, text 2 pixels in from the top
// left, the comment picture alone in column 0.
class TLogCellDelegate : public QStyledItemDelegate {
 public:
  TLogCellDelegate(QPixmap picture, QObject* parent) : QStyledItemDelegate(parent), Picture(std::move(picture)) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The current cell is drawn as marked even when its row is not selected.
    const bool marked = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    // The view uses one painter for many cells, so the pen and font set here must not leak into
    // the next.
    p->save();
    p->fillRect(option.rect, marked ? option.palette.highlight() : option.palette.base());
    if (index.column() == 0) {
      if (index.data(PictureRole).toBool()) p->drawPixmap(option.rect.topLeft() + QPoint(2, 0), Picture);
    } else {
      p->setPen(marked ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text));
      p->setFont(option.font);
      // Text is shortened to exactly the width it is drawn in: a cell 100 wide leaves 97.
      const QRect text = option.rect.adjusted(2, 2, -1, 0);
      p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                  option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    }
    p->restore();
  }

 private:
  QPixmap Picture;
};

void ShowError(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  // By default the box guesses the format, and a text that resembles markup would be shown as rich
  // text.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

// The log files are named here, but no records are read until Fill near the end, when the widgets
// it writes to exist. An empty error function is replaced by the message box.
TDLog::TDLog(Framework::TMain_F& main, const std::string& player, QWidget* parent, TErrorFn error)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      Main(main),
      Log({main.Files.Log(), main.Files.LogTmp()}, &Framework::TMain_F::LogGameName),
      Error(error ? std::move(error) : TErrorFn(&ShowError)) {
  setObjectName(QStringLiteral("DLog"));
  setWindowTitle(QStringLiteral("Log"));
  // Gives the log this window's date format for start times, so it is set before Fill.
  Log.FormatStarted = [this](double days) { return StartedText(days).toStdString(); };

  Player_CB = new QComboBox(this);
  Player_CB->setObjectName(QStringLiteral("Player_CB"));
  Player_CB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Player_CB->setMinimumContentsLength(16);
  Label1 = new QLabel(QStringLiteral("Click appropriate column header button to sort"), this);
  Label1->setObjectName(QStringLiteral("Label1"));

  sgLog = new QTableView(this);
  sgLog->setObjectName(QStringLiteral("sgLog"));
  Model = new TLogModel(Log, this);
  sgLog->setModel(Model);
  sgLog->setItemDelegate(new TLogCellDelegate(CommentPicture(devicePixelRatioF()), sgLog));
  HeaderControl1 = SetUpRecordGrid(sgLog);
  HeaderControl1->setMinimumSectionSize(0);  // the picture column is narrower than a style's least

  lbComment = new QLabel(QStringLiteral("Comment for selected game:"), this);
  lbComment->setObjectName(QStringLiteral("lbComment"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(CommentPicture(devicePixelRatioF()));
  Image1->setFixedSize(16, 16);
  edComment = new QLineEdit(this);
  edComment->setObjectName(QStringLiteral("edComment"));
  edComment->setMaxLength(static_cast<int>(Records::LogCommentLength));
  // A line edit's loss of focus is seen through eventFilter, which then stores the comment.
  edComment->installEventFilter(this);
  lbComment->setBuddy(edComment);

  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps Enter on the OK button whichever of these has the focus.
    b->setAutoDefault(false);
    return b;
  };
  Button1 = button("Button1", "&OK");
  Button1->setDefault(true);
  bnReplay = button("bnReplay", "&Replay the game");
  btnGraph = button("btnGraph", "Score &History...");
  btnGraph->setEnabled(false);

  // The activated signal comes only from the user's choice, so setting the index further down does
  // not fill the grid a second time.
  connect(Player_CB, &QComboBox::activated, this, &TDLog::Player_CBChange);
  connect(HeaderControl1, &QHeaderView::sectionClicked, this, &TDLog::HeaderControl1SectionClick);
  // setModel gives the view a new selection model, so this connection has to come after it.
  connect(sgLog->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TDLog::RowChanged);
  connect(bnReplay, &QPushButton::clicked, this, &TDLog::bnReplayClick);
  connect(btnGraph, &QPushButton::clicked, this, &TDLog::btnGraphClick);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(Player_CB);
  top->addWidget(Label1, 1);
  auto* comment = new QHBoxLayout;
  comment->setSpacing(6);
  comment->addWidget(lbComment);
  comment->addWidget(Image1);
  comment->addWidget(edComment, 1);
  auto* left = new QVBoxLayout;
  left->setSpacing(6);
  left->addLayout(top);
  left->addWidget(sgLog, 1);
  left->addLayout(comment);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  buttons->addWidget(Button1);
  buttons->addSpacing(12);
  buttons->addWidget(bnReplay);
  buttons->addWidget(btnGraph);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(10);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  // Creating the window: the chosen player's records, then the drop-down on that player.
  Fill(player);
  const auto names = Main.Players.Names();
  for (const std::string& name : names) Player_CB->addItem(Q(name));
  const auto at = std::find(names.begin(), names.end(), player);
  // A player missing from the list leaves the drop-down without a selection, though Fill was still
  // asked for that name.
  Player_CB->setCurrentIndex(at == names.end() ? -1 : static_cast<int>(at - names.begin()));

  // Measured only now because Fill, through FitColumns, sets the grid's minimum size.
  const QSize least = layout->minimumSize();
  resize(least.width(), least.height());
  setMinimumSize(least);
}

TDLog::~TDLog() = default;

// An empty function disables the button again.
void TDLog::SetScoreHistory(std::function<void()> show) {
  ScoreHistory = std::move(show);
  btnGraph->setEnabled(static_cast<bool>(ScoreHistory));
}

QString TDLog::StartedText(double days) const {
  // Values that are not finite or lie more than 3,000,000 days (some 8,200 years) from the epoch
  // give an empty text; converting NaN or infinity to an integer below would be undefined.
  if (!std::isfinite(days) || std::fabs(days) > 3e6) return {};
  static const QDate epoch(1899, 12, 30);
  // The fraction counts forward from midnight even for negative values: -1.25 is 29 December 1899
  // at 06:00, not the evening before.
  const double whole = std::trunc(days);
  const QDate date = epoch.addDays(static_cast<qint64>(whole));
  // Rounding to milliseconds turns .99930555 into 23:59:00 instead of just under it. A fraction
  // very close to 1 would round up to 86400000, which is no valid time of day, hence the upper
  // limit.
  const auto ms = std::min<qint64>(std::llround(std::fabs(days - whole) * 86400000.0), 86399999);
  const QLocale locale;
  return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), QLocale::ShortFormat);
}

void TDLog::FitColumns() {
  const QFontMetrics fm = sgLog->fontMetrics();
  const auto w = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
  // A header title must fit beside the sort mark whatever the style draws around it.
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, HeaderControl1);
  const int mark = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, HeaderControl1);
  const QFontMetrics hm = HeaderControl1->fontMetrics();
  const auto titled = [&](int column, int width) {
    const QString title = Model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return std::max(width, hm.horizontalAdvance(title) + 3 * margin + mark);
  };
  // The user's date format may be wider than the usual "dd.mm.yyyy hh:nn".
  const QString started = StartedText(46383.99930555);  // 2026-12-27 23:59
  // Each width is that of a sample text in the grid's font, raised where the header title needs
  // more. The order must follow the log's columns.
  const int widths[Records::LogColumnCount] = {
      FirstColumnWidth,
      titled(1, w(QStringLiteral("00000000000L"))),
      titled(2, w(QStringLiteral("Napoleon Leaves MoscowL"))),
      titled(3, w(QStringLiteral("StatusLLL"))),
      titled(4, w(QStringLiteral("ScoreLLL"))),
      titled(5, w(QStringLiteral("MovesLLL"))),
      titled(6, std::max(w(QStringLiteral("0000000000L00:00")), w(started + QLatin1Char('L')))),
      titled(7, w(QStringLiteral("00000000"))),
      0};
  // A grid line takes its pixel from the section, so each visible column gets one more to keep its
  // measured width.
  const int line = sgLog->showGrid() ? 1 : 0;
  int total = 0;
  for (int c = 0; c < Records::LogColumnCount; ++c) {
    const int width = c == 8 ? 0 : widths[c] + line;
    HeaderControl1->resizeSection(c, width);
    total += width;
  }
  // Column 8 stays in the model but is never shown; hiding it leaves the other column numbers
  // unchanged.
  HeaderControl1->setSectionHidden(8, true);
  // The text's height plus 4, and never less than the comment picture needs.
  const int row = std::max(fm.height() + 4, 18);
  sgLog->verticalHeader()->setMinimumSectionSize(row);
  sgLog->verticalHeader()->setDefaultSectionSize(row);
  // The grid holds every section; the window grows to hold the grid.
  const int frame = 2 * sgLog->frameWidth();
  const int scroll = sgLog->verticalScrollBar()->sizeHint().width();
  // Room for the scroll bar is always included, so a long log does not cover the last column.
  sgLog->setMinimumWidth(total + frame + scroll);
  sgLog->setMinimumHeight(HeaderControl1->sizeHint().height() + VisibleRows * row + frame);
}

void TDLog::Fill(const std::string& player) {
  // Keeps RowChanged from acting on selection signals while rows and view disagree.
  Syncing = true;
  // CommentExit does nothing while the box is disabled, so leftover text cannot be stored against
  // the new rows before RowsWritten has put in the right comment.
  edComment->setEnabled(false);
  FitColumns();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool corrupted = Log.Fill(player);
  Model->Reset();
  QGuiApplication::restoreOverrideCursor();
  SortedColumn = -1;
  HeaderControl1->setSortIndicatorShown(false);
  // Reported after the cursor is restored and the model reset, so the message appears with a
  // normal pointer over the rows that could be loaded.
  if (corrupted && Error)
    Error(this, QString::fromStdString(Log.CorruptionMessage()), Q(Main.AppTitle));
  Log.SelectRow(0);
  sgLog->selectRow(0);
  sgLog->scrollToTop();
  Syncing = false;
  RowsWritten();
}

// After the rows were written: the selection as the rules have it, its comment, the buttons.
void TDLog::RowsWritten() {
  Syncing = true;
  const int row = Log.SelectedRow();
  // Setting the current index emits currentRowChanged, which Syncing silences here; the comment is
  // copied explicitly afterwards.
  sgLog->selectionModel()->setCurrentIndex(Model->index(row, 1),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Syncing = false;
  edComment->setText(Q(Log.SelectedComment()));
  edComment->setEnabled(Log.CommentEnabled());
  bnReplay->setEnabled(Log.Replay().has_value());
}

void TDLog::RowChanged() {
  if (Syncing) return;
  // A comment typed for the previous row was already stored when the focus moved from the box to
  // the grid.
  Log.SelectRow(sgLog->currentIndex().row());
  edComment->setText(Q(Log.SelectedComment()));
}

void TDLog::CommentExit() {
  // May run several times for one edit, on losing the focus and again on closing. The row is
  // repainted only when CommentEdited returns true.
  if (!edComment->isEnabled() || Log.RecordCount() == 0) return;
  if (Log.CommentEdited(edComment->text().toStdString())) Model->RowChanged(Log.SelectedRow());
}

void TDLog::Player_CBChange(int index) {
  if (index < 0) return;
  CommentExit();  // what was typed belongs to the player shown so far
  const auto names = Main.Players.Names();
  // The names are fetched anew, so the list may be shorter than the drop-down filled at
  // construction.
  if (index >= static_cast<int>(names.size())) return;
  const std::string& name = names[static_cast<std::size_t>(index)];
  edComment->clear();
  setWindowTitle(Q(Records::LogCaption(name)));
  Fill(name);
}

void TDLog::HeaderControl1SectionClick(int section) {
  if (section < 0 || section >= Records::LogSortColumns) return;
  // A header takes no focus when clicked, so the comment must be stored here, before sorting moves
  // the rows.
  CommentExit();
  Log.ColumnClick(section);
  Model->Reset();
  SortedColumn = section;
  HeaderControl1->setSortIndicatorShown(true);
  // Read after ColumnClick, so the arrow shows the direction now in force: 1 is ascending,
  // anything else descending.
  HeaderControl1->setSortIndicator(section, Log.SortDir(section) == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
  RowsWritten();
}

void TDLog::bnReplayClick() {
  CommentExit();
  const auto replay = Log.Replay();
  if (!replay) return;
  // The game and its number are handed over through Main, and the result code tells the caller of
  // exec to use them. With nothing to replay, Main stays untouched and the window open.
  Main.Game = replay->Game;
  Main.GameNumber = replay->GameNumber;
  done(Framework::GameDlgReplay);
}

void TDLog::btnGraphClick() {
  CommentExit();
  if (ScoreHistory) ScoreHistory();
}

// Escape and the close box arrive here and count as OK, so exec does not report a rejection.
void TDLog::reject() { accept(); }

void TDLog::done(int result) {
  // Closing with Enter leaves the comment box without it losing the focus.
  CommentExit();
  QDialog::done(result);
}

bool TDLog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edComment && event->type() == QEvent::FocusOut) CommentExit();
  // Passing the event on lets the line edit handle its own loss of focus.
  return QDialog::eventFilter(watched, event);
}

void TDLog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  // Starts in the grid so that the arrow keys move through the games at once.
  sgLog->setFocus();
}

int ShowGameLog(Framework::TMain_F& main, QWidget* parent, const std::string& player) {
  // An empty name stands for the active player.
  const std::string name = player.empty() ? main.Players.ActiveName() : player;
  TDLog dialog(main, name, parent);
  dialog.setWindowTitle(Q(Records::LogCaption(name)));
  // The callback refers to the dialog that stores it, which lives on this stack until exec has
  // returned.
  dialog.SetScoreHistory([&main, &dialog] { ShowScoreHistory(main, &dialog); });
  return dialog.exec();
}

}  // namespace Ui
