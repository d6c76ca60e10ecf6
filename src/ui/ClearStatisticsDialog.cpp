/*
 * Shows a modal window over a Framework::TClearStatistics and keeps the two in step. The
 * constructor fills the widgets from that object first and connects the signals afterwards, so
 * filling writes nothing back; from then on user actions are copied into it as they happen. OK
 * passes the object a function that asks the player, and the window closes only when the object
 * reports that it went through. The result of exec() is a Platform::mr value, not Qt's Accepted or
 * Rejected.
 */
#include "ui/ClearStatisticsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/Main_F.h"
#include "ui/QtPlatform.h"
#include "ui/Translation.h"

namespace Ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The message's button set is used twice, to build the box and to turn the pressed button back
// into a modal result, so both calls must get the same m.Buttons.
int AskWithBox(QWidget* parent, const Records::TPlayerMessage& m) {
  QMessageBox box(TQtDialogs::IconOf(m.Icon), Tr(m.Caption), Tr(m.Text), TQtDialogs::ButtonsOf(m.Buttons), parent);
  // By default QMessageBox guesses the format, and text that looks like HTML would be rendered as
  // rich text.
  box.setTextFormat(Qt::PlainText);
  TranslateButtons(box);
  if (m.DefaultNo) box.setDefaultButton(QMessageBox::No);
  return TQtDialogs::ResultOf(static_cast<QMessageBox::StandardButton>(box.exec()), m.Buttons);
}

}  // namespace

TCStatF::TCStatF(Framework::TMain_F& main, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      Main(main),
      Clear(main) {
  setObjectName(QStringLiteral("CStatF"));
  setWindowTitle(QString::fromLatin1(Framework::ClearStatCaption));

  PlayerLabel = new QLabel(QStringLiteral("&Player:"), this);
  PlayerLabel->setObjectName(QStringLiteral("PlayerLabel"));
  Player_CB = new QComboBox(this);
  Player_CB->setObjectName(QStringLiteral("Player_CB"));
  PlayerLabel->setBuddy(Player_CB);
  // Names are added in the order of PlayerNames(), because the combo box row is the number that
  // Player() and PlayerChange() work with.
  for (const std::string& name : Clear.PlayerNames()) Player_CB->addItem(Q(name));
  Player_CB->setCurrentIndex(Clear.Player());

  GamesLabel = new QLabel(QString::fromLatin1(Framework::ClearGamesCaption), this);
  GamesLabel->setObjectName(QStringLiteral("GamesLabel"));
  GamesLB = new QListWidget(this);
  GamesLB->setObjectName(QStringLiteral("GamesLB"));
  GamesLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GamesLabel->setBuddy(GamesLB);
  // List rows must keep the order of Clear.Rows(): IsSelected, SetSelected and RowOf all go by row
  // number, so sorting the widget would select the wrong games.
  for (const auto& row : Clear.Rows()) {
    auto* item = new QListWidgetItem(Q(row.Name), GamesLB);
    item->setData(Qt::UserRole, row.Game);
  }
  // This has to run before itemSelectionChanged is connected. Its handler stores every row, so
  // with rows 0 and 2 selected, restoring row 0 would store row 2 as unselected before the loop
  // reached it.
  for (int r = 0; r < GamesLB->count(); ++r) GamesLB->item(r)->setSelected(Clear.IsSelected(r));
  if (const int row = Clear.RowOf(Main.Game); row >= 0) {
    // NoUpdate moves only the current row; a plain setCurrentRow would also change the selection
    // just restored. A negative row means the current game is not listed.
    GamesLB->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    GamesLB->scrollToItem(GamesLB->item(row), QAbstractItemView::PositionAtCenter);
  }
  const QFontMetrics fm = GamesLB->fontMetrics();
  GamesLB->setMinimumSize(fm.horizontalAdvance(QStringLiteral("Napoleon Leaves MoscowLL")) + 30, 16 * fm.height());

  ClearMethod_RG = new QGroupBox(QStringLiteral("Clear statistics"), this);
  ClearMethod_RG->setObjectName(QStringLiteral("ClearMethod_RG"));
  Selected_RB = new QRadioButton(QString::fromUtf8(Framework::ClearMethodItems[0].data()), ClearMethod_RG);
  Selected_RB->setObjectName(QStringLiteral("Selected_RB"));
  All_RB = new QRadioButton(QString::fromUtf8(Framework::ClearMethodItems[1].data()), ClearMethod_RG);
  All_RB->setObjectName(QStringLiteral("All_RB"));
  auto* group = new QButtonGroup(this);
  // The button ids are the method values themselves, so the idClicked handler can store the id
  // unchanged.
  group->addButton(Selected_RB, Framework::ClearSelectedGames);
  group->addButton(All_RB, Framework::ClearAllGames);
  // This does not set Clear.Method, since idClicked reports clicks only; button and rule agree at
  // the start as long as Clear begins with ClearSelectedGames.
  Selected_RB->setChecked(true);
  auto* methods = new QVBoxLayout(ClearMethod_RG);
  methods->addWidget(Selected_RB);
  methods->addWidget(All_RB);

  cbClearLog = new QCheckBox(QString::fromLatin1(Framework::ClearLogCaption), this);
  cbClearLog->setObjectName(QStringLiteral("cbClearLog"));

  Ok_Btn = new QPushButton(QStringLiteral("&OK"), this);
  Ok_Btn->setObjectName(QStringLiteral("Ok_Btn"));
  Ok_Btn->setDefault(true);
  Cancel_Btn = new QPushButton(QStringLiteral("&Cancel"), this);
  Cancel_Btn->setObjectName(QStringLiteral("Cancel_Btn"));
  // With auto-default on, Cancel would become the default button while focused, and Enter would
  // press it instead of OK.
  Cancel_Btn->setAutoDefault(false);

  connect(Player_CB, &QComboBox::activated, this, [this](int row) { Clear.PlayerChange(row); });
  connect(GamesLB, &QListWidget::itemSelectionChanged, this, [this] {
    for (int r = 0; r < GamesLB->count(); ++r) Clear.SetSelected(r, GamesLB->item(r)->isSelected());
  });
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { Clear.Method = id; });
  connect(cbClearLog, &QCheckBox::toggled, this, [this](bool on) { Clear.ClearLog = on; });
  connect(Ok_Btn, &QPushButton::clicked, this, &TCStatF::Ok_BtnClick);
  connect(Cancel_Btn, &QPushButton::clicked, this, &TCStatF::reject);

  auto* playerRow = new QHBoxLayout;
  playerRow->addWidget(PlayerLabel);
  playerRow->addWidget(Player_CB, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(playerRow);
  left->addWidget(GamesLabel);
  left->addWidget(GamesLB, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(ClearMethod_RG);
  right->addWidget(cbClearLog);
  right->addStretch(1);
  right->addWidget(Ok_Btn);
  right->addWidget(Cancel_Btn);
  auto* all = new QHBoxLayout(this);
  all->setContentsMargins(10, 10, 10, 10);
  all->setSpacing(12);
  all->addLayout(left, 1);
  all->addLayout(right);
  // Must come after the layouts are filled, as sizeHint() is computed from them.
  setFixedSize(sizeHint());
}

// An empty Ask falls back to the message box; setting it lets a caller answer without one. When
// OkClick returns false the window stays open with its choices intact.
void TCStatF::Ok_BtnClick() {
  const auto ask = Ask ? Ask : [this](const Records::TPlayerMessage& m) { return AskWithBox(this, m); };
  if (Clear.OkClick(ask)) done(Platform::mrOk);
}

// Escape and the title bar's close button end here too, so they give the same result as Cancel.
void TCStatF::reject() { done(Platform::mrCancel); }

void TCStatF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The centre is that of the area left free by taskbars. For 1920 x 1040 at the origin and a 400
  // x 300 dialog, (959, 519) - (199, 149) puts the corner at (760, 370).
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  GamesLB->setFocus();
}

int ShowClearStatistics(Framework::TMain_F& main, QWidget* parent) {
  TCStatF dialog(main, parent);
  return dialog.exec();
}

}  // namespace Ui
