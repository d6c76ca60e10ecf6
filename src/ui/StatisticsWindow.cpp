/*
 * A modal window shows a player's game statistics in a table under a row of tabs, with a sort mark
 * in the header and buttons leading to scores, log, history, clearing and publishing. The figures,
 * their order and the selected row live in Stat; the table model reads them from there at each
 * request and the form tells Stat what the user did. A change of player, tab or sort column goes
 * first to Stat, then through RowsWritten, which brings the view in line. While Syncing is set,
 * the form ignores the signals its own updates cause. Closing runs through done, which closes Stat
 * before the dialog.
 */
#include "ui/StatisticsWindow.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <algorithm>

#include "framework/GameSelection.h"
#include "framework/Main_F.h"
#include "ui/ClearStatisticsDialog.h"
#include "ui/GameLogWindow.h"
#include "ui/PublishWindow.h"
#include "ui/RecordControls.h"
#include "ui/RecordGrid.h"
#include "ui/LateModules.h"
#include "ui/TopScoresWindow.h"
#include "ui/Translation.h"

namespace Ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Draws the icon in code at 16 and 32 pixels. The device pixel ratio lets both passes use the same
// 16 by 16 coordinates, so the larger pixmap is sharper rather than stretched.
QIcon StatisticsGlyph() {
  QIcon icon;
  for (const qreal ratio : {1.0, 2.0}) {
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Three bars of a chart on a base line, the tallest in the middle.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
    const struct {
      qreal Left, Top;
      QColor Colour;
    } bars[] = {{2.5, 8.5, QColor(0x2f, 0x6f, 0xd0)}, {6.5, 2.5, QColor(0xd0, 0x3a, 0x2f)},
                {10.5, 5.5, QColor(0x2f, 0xa0, 0x4a)}};
    for (const auto& b : bars) {
      p.setBrush(b.Colour);
      p.setPen(QPen(b.Colour.darker(150), 1));
      // The height is measured down to 14, just above the base line at 14.5: the middle bar starts
      // at 2.5 and is 11.5 high.
      p.drawRect(QRectF(b.Left, b.Top, 3, 14 - b.Top));
    }
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// The grid's rows straight from the window's rules.
class TStatModel : public QAbstractTableModel {
 public:
  TStatModel(const Framework::TStatWindow& stat, QObject* parent) : QAbstractTableModel(parent), Stat(stat) {}

  // A table has no rows below a cell, so a valid parent gives 0, here and in columnCount.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Stat.RowCount(); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : Framework::StatColumnCount;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return Q(Stat.DrawnText(index.row(), index.column()));
    // Only the bold flag of this font counts: the delegate copies it onto the view's own font, so
    // family and size stay those of the table.
    if (role == Qt::FontRole && Stat.IsBold(index.row())) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= Framework::StatColumnCount)
      return {};
    return Tr(Framework::StatColumnTitles[section]);
  }
  // Makes the view read everything again. A reset also drops the current row and the selection, so
  // RowsWritten has to set them afterwards.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const Framework::TStatWindow& Stat;
};

namespace {

// Black text on the window colour, 2 pixels in from the top left; the current game's row
// in bold; the selected row in the highlight colours so it can be seen.
class TStatCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Paints the whole cell without the base class, so no focus frame or hover shading appears. The
  // painter is shared by the cells, hence save and restore.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool marked = option.state & QStyle::State_Selected;
    p->save();
    p->fillRect(option.rect, marked ? option.palette.highlight() : option.palette.base());
    p->setPen(marked ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
    QFont font = option.font;
    if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font.setBold(f.value<QFont>().bold());
    p->setFont(font);
    // A cell 80 pixels wide leaves 77 for the text; longer text is cut with an ellipsis at the
    // right.
    const QRect text = option.rect.adjusted(2, 2, -1, 0);
    p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    p->restore();
  }
};

}  // namespace

// Builds the widgets, connects them, then fills them from Stat. The model must be set before the
// selection model is connected, as setModel creates it, and the header exists only after
// SetUpRecordGrid.
TStatForm::TStatForm(Framework::TMain_F& main, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      Main(main),
      Stat(main, LocaleDecimalSeparator()) {
  setObjectName(QStringLiteral("StatForm"));
  setWindowTitle(QString::fromLatin1(Framework::StatFormCaption));

  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  TabControl1->setExpanding(false);
  TabControl1->setDrawBase(false);
  for (const std::string_view title : Framework::StatTabTitles) TabControl1->addTab(Tr(title));
  TabPage = new QFrame(this);
  TabPage->setObjectName(QStringLiteral("TabPage"));
  TabPage->setFrameShape(QFrame::StyledPanel);
  TabPage->setFrameShadow(QFrame::Raised);
  Label1 = new QLabel(QString::fromLatin1(Framework::StatSortHint), TabPage);
  Label1->setObjectName(QStringLiteral("Label1"));
  Panel1 = new QFrame(TabPage);
  Panel1->setObjectName(QStringLiteral("Panel1"));

  Statistics_SG = new QTableView(Panel1);
  Statistics_SG->setObjectName(QStringLiteral("Statistics_SG"));
  Model = new TStatModel(Stat, this);
  Statistics_SG->setModel(Model);
  Statistics_SG->setItemDelegate(new TStatCellDelegate(Statistics_SG));
  HeaderControl1 = SetUpRecordGrid(Statistics_SG);
  // Scrolling by item makes the scroll bar's value a row number, which ScrollToCurrentGame relies
  // on.
  Statistics_SG->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

  PlayerLabel = new QLabel(QStringLiteral("&Player:"), this);
  PlayerLabel->setObjectName(QStringLiteral("PlayerLabel"));
  Player_CB = new QComboBox(this);
  Player_CB->setObjectName(QStringLiteral("Player_CB"));
  PlayerLabel->setBuddy(Player_CB);
  Bevel1 = Bevel(this, "Bevel1");
  Bevel2 = Bevel(this, "Bevel2");
  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a dialog are auto-default otherwise, and Enter would press the one with the focus
    // instead of OK.
    b->setAutoDefault(false);
    return b;
  };
  Button1 = button("Button1", "&OK");
  Button1->setDefault(true);
  Button3 = button("Button3", "&Hi-Scores...");
  LogBtn = button("LogBtn", "&Log...");
  btnHistory = button("btnHistory", "Score &History...");
  Button2 = button("Button2", "&Clear...");
  Button4 = button("Button4", "Publish to Web");

  // The activated signal comes only from a choice by the user, so filling the list and setting its
  // index below need no Syncing guard.
  connect(Player_CB, &QComboBox::activated, this, &TStatForm::Player_CBChange);
  connect(TabControl1, &QTabBar::currentChanged, this, &TStatForm::TabControl1Change);
  connect(HeaderControl1, &QHeaderView::sectionClicked, this, &TStatForm::HeaderControl1SectionClick);
  connect(Statistics_SG->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TStatForm::RowChanged);
  connect(Button1, &QPushButton::clicked, this, &TStatForm::reject);
  connect(Button2, &QPushButton::clicked, this, &TStatForm::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TStatForm::Button3Click);
  connect(LogBtn, &QPushButton::clicked, this, &TStatForm::LogBtnClick);
  connect(btnHistory, &QPushButton::clicked, this, &TStatForm::btnHistoryClick);
  connect(Button4, &QPushButton::clicked, this, &TStatForm::Button4Click);

  // Creating the window: the tab last shown, the table, then the players.
  Syncing = true;
  // Moving off the first tab emits currentChanged; unguarded, that would run TabControl1Change and
  // report a tab change to Stat that nobody made.
  TabControl1->setCurrentIndex(Stat.Tab());
  Syncing = false;
  FitColumns();
  RowsWritten();
  ScrollToCurrentGame();
  for (const std::string& name : Stat.PlayerNames()) Player_CB->addItem(Q(name));
  Player_CB->setCurrentIndex(Stat.Player());

  // Each widget is chained to the one before it, so Tab goes from the tabs through the table and
  // player list to the buttons, with OK last.
  QWidget* order[] = {TabControl1, Statistics_SG, Player_CB, Button3, LogBtn, btnHistory, Button2, Button4, Button1};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

TStatForm::~TStatForm() = default;

// Works outwards from the text measurements: columns and rows give the table's size, that gives
// the page's, and the page and button column give the window's. The result is fixed, so nothing
// has to be laid out again on resizing.
void TStatForm::FitColumns() {
  const QFontMetrics fm = Statistics_SG->fontMetrics();
  const auto w = [&fm](const char* s) { return fm.horizontalAdvance(QString::fromLatin1(s)); };
  // A header title must fit beside the sort mark whatever the style draws around it.
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, HeaderControl1);
  const int mark = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, HeaderControl1);
  const QFontMetrics hm = HeaderControl1->fontMetrics();
  // With a title of 50 pixels, a margin of 4 and a mark of 10, the title needs 72; a sample of 60
  // is widened to that, one of 90 stays.
  const auto titled = [&](int column, int width) {
    return std::max(width, hm.horizontalAdvance(Tr(Framework::StatColumnTitles[column])) + 3 * margin + mark);
  };
  const int count = w(Framework::StatCountColumnSample);
  const int widths[Framework::StatColumnCount] = {
      titled(0, w(Framework::StatGameColumnSample) + Framework::StatGameColumnExtra),
      titled(1, count),
      titled(2, count),
      titled(3, count),
      titled(4, w(Framework::StatRatioColumnSample)),
      titled(5, w(Framework::StatScoreColumnSample)),
      titled(6, w(Framework::StatAverageColumnSample)),
      titled(7, w(Framework::StatBestTimeColumnSample)),
  };
  // The grid line is drawn inside a section, so one pixel is added to keep the measured width free
  // for text.
  const int line = Statistics_SG->showGrid() ? 1 : 0;
  int sections = 0;
  for (int c = 0; c < Framework::StatColumnCount; ++c) {
    HeaderControl1->resizeSection(c, widths[c] + line);
    sections += widths[c] + line;
  }
  // The delegate starts the text 2 pixels down; the extra 4 leave the same space below it.
  const int rowHeight = fm.size(Qt::TextSingleLine, QString::fromLatin1(Framework::StatRowHeightSample)).height() + 4;
  Statistics_SG->verticalHeader()->setMinimumSectionSize(rowHeight);
  Statistics_SG->verticalHeader()->setDefaultSectionSize(rowHeight);

  // The panel holds the sections and the scroll bar; the tabs, the window and the
  // buttons' column follow from it.
  const int frame = 2 * Statistics_SG->frameWidth();
  const int scroll = Statistics_SG->verticalScrollBar()->sizeHint().width();
  // At least 20 pixels are kept beside the columns: a scroll bar of 17 and a frame of 2 would give
  // only 19.
  const int panelWidth = sections + std::max(20, scroll + frame);
  const int gridHeight = HeaderControl1->sizeHint().height() + VisibleRows * rowHeight + frame;
  const int tabWidth = panelWidth + 8;
  // A tab is 20 pixels short of half the page's width, so a page of 600 gives tabs of 280.
  TabControl1->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(tabWidth / 2 - 20));

  int buttonWidth = Player_CB->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('n'))) + 24;
  for (QPushButton* b : {Button1, Button3, LogBtn, btnHistory, Button2, Button4})
    buttonWidth = std::max(buttonWidth, b->sizeHint().width());
  // The 24 pixels are 8 left of the page, 6 between page and buttons, and 10 at the right edge.
  const int windowWidth = tabWidth + buttonWidth + 24;

  constexpr int margin8 = 8;
  const int tabBarHeight = TabControl1->sizeHint().height();
  TabControl1->setGeometry(margin8, margin8, tabWidth, tabBarHeight);
  const int labelHeight = Label1->sizeHint().height();
  Label1->setGeometry(8, 6, panelWidth - 8, labelHeight);
  Panel1->setGeometry(4, 6 + labelHeight + 4, panelWidth, gridHeight);
  Statistics_SG->setGeometry(0, 0, panelWidth, gridHeight);
  const int pageHeight = 6 + labelHeight + 4 + gridHeight + 4;
  // The page starts one pixel inside the tab bar, so the tabs join its frame without a gap.
  TabPage->setGeometry(margin8, margin8 + tabBarHeight - 1, tabWidth, pageHeight);

  const int left = windowWidth - buttonWidth - 10;
  const int buttonHeight = Button1->sizeHint().height();
  int y = margin8 + tabBarHeight;
  PlayerLabel->setGeometry(left, y, buttonWidth, PlayerLabel->sizeHint().height());
  y += PlayerLabel->sizeHint().height() + 2;
  Player_CB->setGeometry(left, y, buttonWidth, Player_CB->sizeHint().height());
  y += Player_CB->sizeHint().height() + 10;
  Bevel1->setGeometry(left, y, buttonWidth, 2);
  y += 12;
  for (QPushButton* b : {Button3, LogBtn, btnHistory, Button2, Button4}) {
    b->setGeometry(left, y, buttonWidth, buttonHeight);
    y += buttonHeight + 6;
  }
  const int pageBottom = TabPage->geometry().bottom();
  // OK lines up with the page's lower edge unless the buttons above reach too far. QRect's bottom
  // is the last row inside, hence the 1: with a bottom of 399 and a height of 24, OK starts at
  // 376, but at 382 if y is 370.
  const int okTop = std::max(y + 12, pageBottom + 1 - buttonHeight);
  Bevel2->setGeometry(left, okTop - 12, buttonWidth, 2);
  Button1->setGeometry(left, okTop, buttonWidth, buttonHeight);
  setFixedSize(windowWidth, std::max(pageBottom, okTop + buttonHeight) + margin8 + 1);
}

// Must follow every change to Stat's rows or order. Syncing keeps the row set here from going back
// to Stat through RowChanged, and the reset comes first because it would wipe out the selection.
void TStatForm::RowsWritten() {
  Syncing = true;
  Model->Reset();
  HeaderControl1->setSortIndicatorShown(true);
  // After a click the direction has turned: +1 means the rows now stand ascending.
  HeaderControl1->setSortIndicator(SortedColumn, Stat.SortDir(SortedColumn) == 1 ? Qt::AscendingOrder
                                                                                  : Qt::DescendingOrder);
  const QModelIndex current = Model->index(Stat.SelectedRow(), 0);
  Statistics_SG->selectionModel()->setCurrentIndex(current,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Statistics_SG->scrollTo(current);
  Button4->setEnabled(Stat.PublishEnabled());
  Syncing = false;
}

// VisibleRows is also what the table's height is built from, so Stat reckons with the rows really
// in view. The scroll bar limits the value to its range, which may not be settled before the
// window shows; showEvent therefore repeats the call.
void TStatForm::ScrollToCurrentGame() {
  Statistics_SG->verticalScrollBar()->setValue(Stat.ScrollTop(VisibleRows));
}

// Passes the user's row on to Stat, from where RowsWritten takes it again after the next reset.
void TStatForm::RowChanged() {
  if (Syncing) return;
  Stat.SelectRow(Statistics_SG->currentIndex().row());
}

void TStatForm::Player_CBChange(int index) {
  if (index < 0) return;
  Stat.PlayerChange(index);
  // Read after PlayerChange, so the title shows whatever caption Stat then holds.
  setWindowTitle(Tr(Stat.Caption));
  SortedColumn = 0;
  RowsWritten();
}

void TStatForm::TabControl1Change(int index) {
  if (Syncing || index < 0) return;
  Stat.TabChange(index);
  SortedColumn = 0;
  RowsWritten();
  // RowsWritten has scrolled to the selected row; the new tab starts from the top instead and
  // moves on to the current game.
  Statistics_SG->verticalScrollBar()->setValue(0);
  ScrollToCurrentGame();
}

void TStatForm::HeaderControl1SectionClick(int section) {
  if (section < 0 || section >= Framework::StatColumnCount) return;
  // Has to come before RowsWritten, which reads the direction for the sort mark from Stat: 1 marks
  // the column ascending, another value descending.
  Stat.ColumnClick(section);
  SortedColumn = section;
  RowsWritten();
}

// A handler in OnClear takes the place of the dialog, as the other On handlers do for their
// windows. Any answer but mrOk leaves the table and its sorting untouched.
void TStatForm::Button2Click() {
  const int result = OnClear ? OnClear() : ShowClearStatistics(Main, this);
  if (result != Platform::mrOk) return;
  Stat.Fill();
  SortedColumn = 0;
  RowsWritten();
}

void TStatForm::Button3Click() {
  if (OnHiScores)
    OnHiScores(Tr(Stat.HiScoresCaption()));
  else
    ShowHiScores(Main, this);
}

void TStatForm::LogBtnClick() {
  const std::string player = Stat.PlayerName();
  const int result = OnLog ? OnLog(player) : ShowGameLog(Main, this, player);
  // A replay chosen in the log closes this window too and hands the same result to the caller of
  // ShowStatistics. After other results the window stays open.
  if (result == Framework::GameDlgReplay) done(Framework::GameDlgReplay);
}

void TStatForm::btnHistoryClick() {
  if (OnScoreHistory)
    OnScoreHistory();
  else
    ShowScoreHistory(Main, this);
}

void TStatForm::Button4Click() {
  if (OnPublish)
    OnPublish();
  else
    ShowPublish(Main, this, Stat.Player());
}

// OK, Escape and the close box all end here, so the caller gets GameDlgCancel rather than Qt's own
// Rejected.
void TStatForm::reject() { done(Framework::GameDlgCancel); }

void TStatForm::done(int result) {
  Stat.Close();
  QDialog::done(result);
}

void TStatForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Moved after the base class, which may place the dialog itself. On a free area of 1920 by 1040
  // at the origin, a window of 700 by 410 goes to 610, 315.
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  ScrollToCurrentGame();
  Statistics_SG->setFocus();
}

// Blocks until the window closes and returns the result given to done. The caption is also stored
// in the logic, because choosing another player sets the title from there.
int ShowStatistics(Framework::TMain_F& main, QWidget* parent, const std::string& caption) {
  TStatForm form(main, parent);
  form.setWindowTitle(Tr(caption));
  form.Logic().Caption = caption;
  return form.exec();
}

}  // namespace Ui
