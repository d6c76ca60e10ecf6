/*
 * Builds the dialog for choosing a game and draws the picture of its deal. Clicks go to Logic, and
 * the widgets are then brought up to date from it: FillRows rebuilds the list, ShowSelection
 * follows with the selection, the preview and the button states, and ScrollToSelection needs both
 * done. Syncing is raised while code changes the list, so that RowChanged does not report the
 * change to Logic as the player's. Pictures come from PreviewImage, which falls back to a painted
 * placeholder, and Preview keeps them per game. Closing goes through done, where Logic may refuse.
 */
#include "ui/SelectGameDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <algorithm>
#include <exception>

#include "engine/Card.h"
#include "framework/Main_F.h"
#include "games/GameRules.h"
#include "ui/BoardView.h"
#include "ui/CardPictures.h"
#include "ui/HelpViewer.h"
#include "ui/PlayerListDialog.h"
#include "ui/StatisticsWindow.h"
#include "ui/Translation.h"

namespace Ui {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// "Easy", "Average" or "Difficult" in the current language ("Average" is also a header).
QString Difficulty(std::string_view native) { return TrName("Difficulty" + std::string(native), native); }

// The data slot of column 0 that holds the game index. Sorting and categories move the rows, so a
// row number does not identify a game.
constexpr int GameRole = Qt::UserRole;

// The deal of a game right after its setup, drawn at its natural size; null when the
// game has no setup or the setup failed.
QImage RenderDeal(int game, qreal ratio, int back) {
  // A null image tells PreviewImage to paint the placeholder. A deal that DealPreview turns down
  // and one that throws end the same way.
  if (!Games::TGameRules::HasSetup(game)) return {};
  TBoardView view;  // never shown: the deal is not animated
  QImage image;
  {
    // The table lives in an inner block and the view outside it, so the view whose address the
    // table's platform holds is destroyed after the table.
    Games::TGameRules table(Platform::TPlatform{.View = &view});
    view.SetForm(&table);
    try {
      if (Framework::DealPreview(table, game, back)) {
        // At least one pixel each way, since PreviewImage later divides by this size.
        const QSize size(std::max(table.Board1->NeededWidth(), 1), std::max(table.Board1->NeededHeight(), 1));
        image = view.Render(size, ratio);
      }
    } catch (const std::exception&) {
      image = {};
    }
    // The view lets go of the table before the table is destroyed at the end of the block. A
    // caught exception comes past here as well.
    view.SetForm(nullptr);
  }
  return image;
}

// A game without a setup: a fan of backs over its name, difficulty and packs.
void PaintPlaceholder(QPainter& p, const QRect& area, const Games::TGameInfo& info, int back, qreal ratio) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QRadialGradient glow(area.center(), area.width() * 0.65);
  glow.setColorAt(0, QColor(0x2b, 0x8a, 0x4c));
  glow.setColorAt(1, QColor(0x17, 0x55, 0x2c));
  p.fillRect(area, glow);

  const auto pictures = TCardPictures::For(ratio);
  // The backs are consecutive pictures counted from 1: back 1 is FirstBackPicture itself, back 13
  // is twelve further on. Values outside 1 to 13 take the nearer end.
  const QImage& face = pictures->Entry(Cardscmp::FirstBackPicture + std::clamp(back, 1, 13) - 1);
  // 232 is the height of PreviewSize, so in the panel the cards are drawn at 0.9 of their natural
  // size; an area 116 high would give 0.45.
  const qreal scale = area.height() / 232.0 * 0.9;
  const QSizeF card(TCardPictures::Width * scale, TCardPictures::Height * scale);
  const QPointF pivot(area.center().x(), area.top() + area.height() * 0.50);
  // The cards turn by -14, 0 and 14 degrees about the pivot. Each lies above it with its bottom
  // edge 4 pixels away, so they spread at the top and stay together at the bottom. The right one
  // is painted last and covers the others.
  for (int i = -1; i <= 1; ++i) {
    p.save();
    p.translate(pivot);
    p.rotate(i * 14.0);
    const QRectF r(-card.width() / 2, -card.height() - 4, card.width(), card.height());
    QPainterPath shape;
    shape.addRoundedRect(r, 4 * scale, 4 * scale);
    // The shadow is filled before the clip is set, which would cut off the part that sticks out
    // from under the card.
    p.fillPath(shape.translated(2, 3), QColor(0, 0, 0, 70));
    p.setClipPath(shape);
    if (!face.isNull()) p.drawImage(r, face);
    // The outline is centred on the card's edge; with the clip still on, its outer half would be
    // lost.
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.drawPath(shape);
    p.restore();
  }

  const QString name = Q(info.Name);
  QFont font = QApplication::font();
  font.setBold(true);
  // The title starts at a ninth of the height, 25 pixels for 232, and shrinks one pixel at a time
  // until the name leaves 24 pixels of the width free. It stops at 12 pixels whatever the name's
  // length.
  font.setPixelSize(std::max(12, area.height() / 9));
  while (font.pixelSize() > 12 && QFontMetrics(font).horizontalAdvance(name) > area.width() - 24)
    font.setPixelSize(font.pixelSize() - 1);
  // For an area 232 high starting at 0 the pivot is at 116 and the title begins at 129, just below
  // the fan.
  const QRect title(area.left() + 8, static_cast<int>(pivot.y() + area.height() * 0.06), area.width() - 16,
                    QFontMetrics(font).height() + 4);
  p.setFont(font);
  p.setPen(QColor(0, 0, 0, 110));
  p.drawText(title.translated(1, 2), Qt::AlignHCenter | Qt::AlignTop, name);
  p.setPen(QColor(0xfb, 0xf7, 0xe8));
  p.drawText(title, Qt::AlignHCenter | Qt::AlignTop, name);

  QFont small = QApplication::font();
  small.setPixelSize(std::max(10, area.height() / 17));
  p.setFont(small);
  p.setPen(QColor(0xcf, 0xe8, 0xd4));
  // Packs is text, hence the comparison with "1". The number is joined before the translation, so
  // the phrase looked up is a whole one such as "2 decks".
  const QString packs = info.Packs == "1" ? Tr("1 deck") : Tr(Q(info.Packs) + " decks");
  p.drawText(QRect(area.left(), title.bottom() + 2, area.width(), QFontMetrics(small).height() + 4),
             Qt::AlignHCenter | Qt::AlignTop, Difficulty(info.Difficulty) + QString::fromUtf8("  \u00b7  ") + packs);
  p.restore();
}

}  // namespace

QImage TGameDlg::PreviewImage(int game, QSize size, qreal ratio, int back) {
  ratio = std::clamp<qreal>(ratio, 1, 4);
  size = size.expandedTo(QSize(16, 16));
  // Rounded up so that a fractional ratio still covers the whole size: a width of 101 at ratio 1.5
  // gives 152 pixels. Once the ratio is set on the image, the painter works in logical pixels,
  // which is why area is made from size.
  QImage out(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)), QImage::Format_RGB32);
  out.setDevicePixelRatio(ratio);
  QPainter p(&out);
  const QRect area(QPoint(0, 0), size);
  // The felt goes down first: it is the background of a deal that does not fill the area, and the
  // whole picture when the index is no game.
  TBoardView::PaintFelt(p, area);
  if (!Games::IsGame(game)) return out;
  const QImage deal = RenderDeal(game, ratio, back);
  if (deal.isNull()) {
    PaintPlaceholder(p, area, Games::GameInfo(game), back, ratio);
    return out;
  }
  // Scaled to fit, centred, never enlarged.
  const QSizeF natural = deal.deviceIndependentSize();
  // A deal of 640 x 400 in 320 x 232 gives the least of 1, 0.5 and 0.58, so it is shown at 320 x
  // 200 with 16 pixels of felt above and below.
  const qreal scale = std::min({1.0, size.width() / natural.width(), size.height() / natural.height()});
  const QSizeF shown = natural * scale;
  // Scaled to device pixels here with the smooth filter, so that drawImage has next to nothing
  // left to scale. The aspect ratio is already in shown; keeping it again could only change the
  // rounding.
  const QImage scaled = deal.scaled((shown * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  p.drawImage(QRectF(QPointF((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2), shown),
              scaled);
  return out;
}

// Builds the widgets, connects them to Logic, fills them once and then fixes the window's size.
// The fills come before the measuring because the column widths depend on the rows. The
// connections already exist at that point, so Syncing matters from the first fill on.
TGameDlg::TGameDlg(Framework::TMain_F& main, QWidget* parent)
    : QDialog(parent), Main(main), Logic(main) {
  setObjectName("GameDlg");
  setWindowTitle(Framework::GameDlgCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
  setModal(true);

  auto* typeLabel = new QLabel("Game Type", this);
  typeLabel->setObjectName("Label1");
  GameType_CB = new QComboBox(this);
  GameType_CB->setObjectName("GameType_CB");
  GameType_CB->setMaxVisibleItems(14);
  GameType_CB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  typeLabel->setBuddy(GameType_CB);

  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName("ListView1");
  ListView1->setColumnCount(3);
  ListView1->setHeaderLabels({Tr(Framework::GameColumnTitles[0]), Tr(Framework::GameColumnTitles[1]),
                              Tr(Framework::GameColumnTitles[2])});
  ListView1->setRootIsDecorated(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setItemsExpandable(false);
  ListView1->setAllColumnsShowFocus(true);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With this policy a right click arrives as customContextMenuRequested, which PopupMenu answers.
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  ListView1->setAlternatingRowColors(true);
  ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListView1->setMinimumHeight(330);
  ListView1->header()->setSectionsClickable(true);
  ListView1->header()->setSectionsMovable(false);
  ListView1->header()->setStretchLastSection(true);
  // The header only shows the arrow. Sorting by Qt stays off, because ShowSelection and
  // ScrollToSelection use Logic's row numbers directly on the items.
  ListView1->header()->setSortIndicatorShown(true);
  ListView1->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  {
    // The selection stays visible while another control has the focus.
    QPalette pal = ListView1->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    ListView1->setPalette(pal);
  }

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setFrameShadow(QFrame::Sunken);
  // A child widget does not paint its own window colour unless told to; without this the green set
  // below would not show.
  Panel1->setAutoFillBackground(true);
  {
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(0x1f, 0x6e, 0x3a));
    Panel1->setPalette(pal);
  }
  Game_Image = new QLabel(Panel1);
  Game_Image->setObjectName("Game_Image");
  Game_Image->setAlignment(Qt::AlignCenter);
  Game_Image->setFixedSize(PreviewSize());
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  panelLayout->addWidget(Game_Image, 0, Qt::AlignCenter);
  Panel1->setFixedSize(PreviewSize() + QSize(4, 4));
  QSizePolicy panelPolicy = Panel1->sizePolicy();
  // ShowSelection hides the panel when Logic has no preview. The reserved room keeps the controls
  // below it from moving up.
  panelPolicy.setRetainSizeWhenHidden(true);
  Panel1->setSizePolicy(panelPolicy);

  Ap_RG = new QGroupBox("AutoPlay", this);
  Ap_RG->setObjectName("Ap_RG");
  ApOn_RB = new QRadioButton("On", Ap_RG);
  ApOn_RB->setObjectName("ApOn_RB");
  ApOff_RB = new QRadioButton("Off", Ap_RG);
  ApOff_RB->setObjectName("ApOff_RB");
  ApGroup = new QButtonGroup(this);
  // The ids are the item numbers passed to Logic.AutoplayClick: 0 is On and 1 is Off.
  // ShowSelection reads AutoplayItem the same way round.
  ApGroup->addButton(ApOn_RB, 0);
  ApGroup->addButton(ApOff_RB, 1);
  auto* apLayout = new QHBoxLayout(Ap_RG);
  apLayout->addWidget(ApOn_RB);
  apLayout->addSpacing(16);
  apLayout->addWidget(ApOff_RB);
  apLayout->addStretch();
  // Keeps its room while hidden, so the panel does not jump between games.
  QSizePolicy apPolicy = Ap_RG->sizePolicy();
  apPolicy.setRetainSizeWhenHidden(true);
  Ap_RG->setSizePolicy(apPolicy);

  auto* playerLabel = new QLabel("Player", this);
  playerLabel->setObjectName("Label2");
  Player_CB = new QComboBox(this);
  Player_CB->setObjectName("Player_CB");
  Player_CB->setMinimumWidth(160);
  playerLabel->setBuddy(Player_CB);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setToolTip("Edit player list");
  SpeedButton1->setText(QString::fromUtf8("\u2026"));
  SpeedButton1->setAutoRaise(false);
  // A square as high as the combo beside it.
  SpeedButton1->setFixedSize(Player_CB->sizeHint().height(), Player_CB->sizeHint().height());

  OK_Btn = new QPushButton("&OK", this);
  OK_Btn->setObjectName("OK_Btn");
  OK_Btn->setDefault(true);
  Cancel_Btn = new QPushButton("&Cancel", this);
  Cancel_Btn->setObjectName("Cancel_Btn");
  Rules_Btn = new QPushButton("&Rules", this);
  Rules_Btn->setObjectName("Rules_Btn");
  Statistics_Btn = new QPushButton("&Statistics", this);
  Statistics_Btn->setObjectName("Statistics_Btn");
  Statistics_Btn->setIcon(StatisticsGlyph());
  for (QPushButton* b : {OK_Btn, Cancel_Btn, Rules_Btn, Statistics_Btn}) b->setMinimumWidth(88);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  AddFavorites_MI = PopupMenu1->addAction(Tr(Framework::AddToFavoritesCaption));
  AddFavorites_MI->setObjectName("AddFavorites_MI");
  DeleteFavorites_MI = PopupMenu1->addAction(Tr(Framework::DeleteFromFavoritesCaption));
  DeleteFavorites_MI->setObjectName("DeleteFavorites_MI");
  ClearRecent_MI = PopupMenu1->addAction(Tr(Framework::ClearRecentCaption));
  ClearRecent_MI->setObjectName("ClearRecent_MI");
  PopupMenu1->addSeparator();
  Rules_MI = PopupMenu1->addAction(Tr(Framework::RulesCaption));
  Rules_MI->setObjectName("Rules_MI");
  Rules_MI->setShortcut(QKeySequence(Qt::Key_F1));
  Rules_MI->setShortcutContext(Qt::WindowShortcut);
  addAction(Rules_MI);  // F1 works without the popup open

  // Layout: the list on the left, the preview and its settings on the right, the buttons below.
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(typeLabel);
  typeRow->addWidget(GameType_CB, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(typeRow);
  left->addWidget(ListView1, 1);

  auto* playerRow = new QHBoxLayout;
  playerRow->addWidget(playerLabel);
  playerRow->addWidget(Player_CB, 1);
  playerRow->addWidget(SpeedButton1);
  auto* right = new QVBoxLayout;
  right->addWidget(Panel1, 0, Qt::AlignHCenter);
  right->addWidget(Ap_RG);
  right->addStretch(1);
  right->addLayout(playerRow);

  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addSpacing(6);
  top->addLayout(right);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Rules_Btn);
  buttons->addWidget(Statistics_Btn);
  buttons->addStretch(1);
  buttons->addWidget(OK_Btn);
  buttons->addWidget(Cancel_Btn);

  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(12, 12, 12, 12);
  all->setSpacing(10);
  all->addLayout(top, 1);
  all->addLayout(buttons);

  QWidget* order[] = {GameType_CB, ListView1, ApOn_RB, ApOff_RB, Player_CB, SpeedButton1,
                      Rules_Btn, Statistics_Btn, OK_Btn, Cancel_Btn};
  // Each call puts one widget directly after another, so the chain has to be linked pair by pair
  // from the front.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // activated and idClicked report the user's choices only. Setting an index or checking a button
  // from code does not raise them, so refilling these controls does not come back to Logic as a
  // click.
  connect(GameType_CB, &QComboBox::activated, this, &TGameDlg::GameType_CBChange);
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TGameDlg::ListView1ColumnClick);
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TGameDlg::RowChanged);
  // The first press of a double click has already selected the row and passed it to Logic, so done
  // judges the game under the mouse.
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { done(Framework::GameDlgOk); });
  connect(ListView1, &QWidget::customContextMenuRequested, this, &TGameDlg::PopupMenu);
  connect(ApGroup, &QButtonGroup::idClicked, this, [this](int item) { Logic.AutoplayClick(item); });
  connect(Player_CB, &QComboBox::activated, this, [this](int row) { Logic.PlayerClick(row); });
  connect(SpeedButton1, &QToolButton::clicked, this, &TGameDlg::SpeedButton1Click);
  connect(OK_Btn, &QPushButton::clicked, this, [this] { done(Framework::GameDlgOk); });
  connect(Cancel_Btn, &QPushButton::clicked, this, &TGameDlg::reject);
  connect(Rules_Btn, &QPushButton::clicked, this, &TGameDlg::RulesClick);
  connect(Rules_MI, &QAction::triggered, this, &TGameDlg::RulesClick);
  connect(Statistics_Btn, &QPushButton::clicked, this, &TGameDlg::StatisticsClick);
  connect(AddFavorites_MI, &QAction::triggered, this, [this] { Logic.AddToFavoritesClick(); });
  // The game may have been a row of the list on show, so the rows are built anew and the selection
  // is read back from Logic.
  connect(DeleteFavorites_MI, &QAction::triggered, this, [this] {
    Logic.DeleteFromFavoritesClick();
    FillRows();
    ShowSelection();
    ScrollToSelection();
  });
  connect(ClearRecent_MI, &QAction::triggered, this, [this] {
    Logic.ClearRecentClick();
    FillRows();
    ShowSelection();
  });

  FillCategories();
  FillRows();
  FillPlayers();
  ShowSelection();
  // Wide enough for every name of "All Games" beside the vertical scroll bar.
  int columns = ListView1->frameWidth() * 2 + ListView1->verticalScrollBar()->sizeHint().width() + 2;
  // A column counts with its present width or the room its title needs, whichever is greater.
  for (int c = 0; c < 3; ++c) columns += std::max(ListView1->columnWidth(c), ListView1->header()->sectionSizeHint(c));
  ListView1->setMinimumWidth(columns);
  // Taken last, when the list's minimum width is part of the hint.
  setFixedSize(sizeHint());
}

TGameDlg::~TGameDlg() = default;

// Blocks in a nested event loop until done accepts a result, then returns that result.
int TGameDlg::ShowModal() { return exec(); }

// The items follow Logic's entries one for one, so the row the user activates is the entry number
// that SetCategory expects.
void TGameDlg::FillCategories() {
  Syncing = true;
  GameType_CB->clear();
  for (const Games::TCategoryEntry& e : Logic.Entries()) GameType_CB->addItem(Tr(e.Text));
  GameType_CB->setCurrentIndex(Logic.Category());
  Syncing = false;
}

// Rebuilds the list in the order of Logic.Rows(), so that item n is Logic's row n. The old items
// go and the selection with them, so a call has to be followed by ShowSelection.
void TGameDlg::FillRows() {
  Syncing = true;
  ListView1->clear();
  QList<QTreeWidgetItem*> items;
  const int RowHeight = ListView1->fontMetrics().height() + 5;
  for (const Framework::TGameRow& row : Logic.Rows()) {
    auto* item = new QTreeWidgetItem(
        QStringList{QString::fromStdString(row.Name), Difficulty(row.Difficulty),
                    QString::fromStdString(row.Decks)});
    item->setData(0, GameRole, row.Game);
    // The hint sits on column 2 because that column is not sized by its contents below, so the
    // width of 8 plays no part.
    item->setSizeHint(2, QSize(8, RowHeight));  // the row height; the widths are set below
    items << item;
  }
  // Added in one go, so the view handles one insertion instead of one per game. The list owns the
  // items from here on.
  ListView1->addTopLevelItems(items);
  QHeaderView* header = ListView1->header();
  if (items.isEmpty()) {
    // An empty list keeps readable headers.
    for (int c = 0; c < 3; ++c) ListView1->setColumnWidth(c, header->sectionSizeHint(c) + 12);
  } else {
    ListView1->resizeColumnToContents(0);
    ListView1->resizeColumnToContents(1);
    ListView1->setColumnWidth(0, ListView1->columnWidth(0) + 12);
    ListView1->setColumnWidth(1, std::max(ListView1->columnWidth(1), header->sectionSizeHint(1)) + 12);
    ListView1->setColumnWidth(2, header->sectionSizeHint(2) + 6);
  }
  // The sort column counts from 1 and its sign gives the direction: 2 is section 1 ascending, -2
  // is section 1 descending. Counting from 0 would leave the first column without a sign, which is
  // why ListView1ColumnClick adds 1.
  const int sort = Logic.SortColumn();
  header->setSortIndicator(std::abs(sort) - 1, sort < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
  Syncing = false;
}

// The rows follow PlayerNames one for one; the row the user activates goes to Logic.PlayerClick as
// it is.
void TGameDlg::FillPlayers() {
  Player_CB->clear();
  for (const std::string& name : Logic.PlayerNames()) Player_CB->addItem(QString::fromStdString(name));
  Player_CB->setCurrentIndex(Logic.PlayerRow());
}

void TGameDlg::ShowSelection() {
  Syncing = true;
  const int row = Logic.SelectedRow();
  if (row >= 0) {
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    ListView1->setCurrentItem(item);
    item->setSelected(true);
  } else {
    ListView1->clearSelection();
    // The current item is separate from the selection. Left in place, it would still be where the
    // arrow keys start from.
    ListView1->setCurrentItem(nullptr);
  }
  Syncing = false;
  const int game = Logic.Selected();
  // Preview and GameInfo are reached only when Logic reports a preview; there is no other check of
  // the game index here.
  Panel1->setVisible(Logic.PreviewVisible());
  if (Logic.PreviewVisible()) {
    Game_Image->setPixmap(Preview(game));
    Game_Image->setAccessibleName(Q(Games::GameInfo(game).Name));
  }
  Ap_RG->setVisible(Logic.AutoplayVisible());
  if (Logic.AutoplayVisible()) (Logic.AutoplayItem() ? ApOff_RB : ApOn_RB)->setChecked(true);
  OK_Btn->setEnabled(Logic.OkEnabled());
  // The rules need only a selected game, while OK follows Logic's own condition.
  Rules_Btn->setEnabled(Logic.Selected() >= 0);
}

void TGameDlg::ScrollToSelection() {
  // The row after the selection shows too: the selection sits in the middle when it can.
  const int row = Logic.ScrollRow();
  // A negative row means there is nothing to scroll to. Otherwise the code below counts on
  // SelectedRow being a row of the list too.
  if (row < 0) return;
  ListView1->scrollToItem(ListView1->topLevelItem(row));
  ListView1->scrollToItem(ListView1->topLevelItem(Logic.SelectedRow()), QAbstractItemView::PositionAtCenter);
}

void TGameDlg::RowChanged() {
  if (Syncing) return;
  const auto selected = ListView1->selectedItems();
  // The game comes from the item's data, so it is right under any sort order. An empty selection
  // reaches Logic as -1.
  Logic.Select(selected.isEmpty() ? -1 : selected.front()->data(0, GameRole).toInt());
  // The list already shows the new row; this call is for the preview, the AutoPlay group and the
  // buttons.
  ShowSelection();
}

QPixmap TGameDlg::Preview(int game) {
  const qreal ratio = devicePixelRatioF();
  // A setting outside 1 to 13 becomes 1 before it is compared with PreviewBack, so the kept
  // pictures are always tied to a valid back.
  const int back = Main.Settings.Back >= 1 && Main.Settings.Back <= 13 ? Main.Settings.Back : 1;
  // Drawn on first view; all again once the card back or the screen's pixel ratio changed.
  if (back != PreviewBack || !qFuzzyCompare(PreviewRatio, ratio)) {
    // PreviewBack starts at 0, which is no valid back, so the first call comes through here and
    // sets both values.
    Previews.clear();
    PreviewBack = back;
    PreviewRatio = ratio;
  }
  auto it = Previews.find(game);
  if (it == Previews.end())
    it = Previews.insert(game, QPixmap::fromImage(PreviewImage(game, PreviewSize(), ratio, back)));
  return *it;
}

void TGameDlg::GameType_CBChange(int entry) {
  if (Syncing) return;
  // Showing the new selection may have to draw a deal that has not been seen yet, which can take a
  // moment.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  GameType_CB->setEnabled(false);
  Logic.SetCategory(entry);
  FillRows();
  ShowSelection();
  ScrollToSelection();
  GameType_CB->setEnabled(true);
  QApplication::restoreOverrideCursor();
  // Disabling the combo took the keyboard focus from it; this gives it back.
  GameType_CB->setFocus();
}

void TGameDlg::ListView1ColumnClick(int section) {
  Logic.ColumnClick(section + 1);
  FillRows();
  ShowSelection();
  ScrollToSelection();
}

void TGameDlg::PopupMenu(const QPoint& at) {
  // No menu opens over the empty part of the list or while Logic has none to offer.
  if (!ListView1->itemAt(at) || !Logic.PopupAvailable()) return;
  const Framework::TGamePopup popup = Logic.Popup();
  AddFavorites_MI->setVisible(popup.AddToFavorites);
  DeleteFavorites_MI->setVisible(popup.DeleteFromFavorites);
  ClearRecent_MI->setVisible(popup.ClearRecent);
  // The position is in the viewport's coordinates, not the list's, whose header lies above. popup
  // returns at once; the chosen action runs through its triggered connection.
  PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at));
}

void TGameDlg::RulesClick() {
  const int context = Logic.RulesContext();
  // F1 and the title bar's help button come here even while Rules_Btn is disabled, so a missing
  // topic has to be caught here.
  if (context <= 0) return;
  const QString title = Q(Games::GameInfo(Logic.Selected()).Name);
  if (OnHelp)
    OnHelp(context, title);
  else
    Ui::ShowHelp(this, context, title);
}

void TGameDlg::StatisticsClick() {
  // Without a handler the button does nothing. With one, a replay result is passed on through
  // done, so the caller of ShowModal receives it; any other result leaves the dialog open.
  if (!OnStatistics) return;
  if (OnStatistics(QString::fromStdString(Logic.StatisticsCaption())) == Framework::GameDlgReplay)
    done(Framework::GameDlgReplay);
}

void TGameDlg::SpeedButton1Click() {
  const int selected = Player_CB->currentIndex();
  if (OnPlayerList) {
    OnPlayerList(selected);
  } else {
    TUser_Form form(Main.Players, selected, this);
    form.exec();
  }
  // The names may have changed whichever dialog was shown, so the combo is filled again without
  // looking at a result.
  FillPlayers();
}

// Qt sends Escape and the title bar's close button here, so they too end with GameDlgCancel
// instead of QDialog's own code.
void TGameDlg::reject() { done(Framework::GameDlgCancel); }

void TGameDlg::done(int result) {
  // A refusal only returns, which leaves the dialog open with everything as it was.
  if (!Logic.CanClose(result)) return;
  QDialog::done(result);
}

void TGameDlg::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, such as restoring a minimised window. Running
  // the setup then would start the dialog over in the middle of the player's choice.
  if (!event->spontaneous()) {
    // The dialog lives for the whole run: its composed texts follow the language now.
    ListView1->setHeaderLabels({Tr(Framework::GameColumnTitles[0]), Tr(Framework::GameColumnTitles[1]),
                                Tr(Framework::GameColumnTitles[2])});
    FillCategories();
    // Logic gets ready first; the rows, the players and the selection below are read from it.
    Logic.FormShow();
    FillRows();
    FillPlayers();
    ShowSelection();
    ScrollToSelection();
    // Taking half the dialog's size from the centre of the free screen area puts the dialog's
    // middle there.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // The arrow keys move through the games at once.
    ListView1->setFocus();
  }
  QDialog::showEvent(event);
}

bool TGameDlg::event(QEvent* event) {
  // The title bar's help button opens the rules of the selected game.
  if (event->type() == QEvent::EnterWhatsThisMode) {
    // Qt has just switched to its help cursor; unless that mode is left first, the next click
    // would be taken as a question about a widget.
    QWhatsThis::leaveWhatsThisMode();
    RulesClick();
    return true;
  }
  return QDialog::event(event);
}

}  // namespace Ui
