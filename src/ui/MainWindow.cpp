/*
 * Joins the game logic to a Qt window: Logic holds the menus, settings, texts and table, and the
 * window shows them and sends the player's input back. A menu action goes through Trigger, which
 * runs the command here, in the solver panel or in Logic, and AfterCommand then brings menus,
 * status bar, caption and table size up to date. An event filter on the whole application wakes
 * the clock, resumes a paused game and holds back input while the table is busy. Menu actions are
 * found by the item names in Logic->MainMenu, so those names must match the ones tested in
 * Trigger.
 */
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

#include "ui/AboutBox.h"
#include "ui/Backgrounds.h"
#include "ui/CustomBack.h"
#include "ui/DeckOptionsDialog.h"
#include "ui/EmptyColumnDialog.h"
#include "ui/GameNumberDialog.h"
#include "ui/HelpViewer.h"
#include "ui/OptionsDialog.h"
#include "ui/SaveDialogs.h"
#include "ui/SelectGameDialog.h"
#include "ui/SolverPanel.h"
#include "ui/StatisticsWindow.h"
#include "ui/Translation.h"
#include "ui/WinDialog.h"

namespace Ui {

namespace {
QKeySequence KeyOf(const std::string& shortcut) { return QKeySequence(QString::fromStdString(shortcut)); }
}  // namespace

// The order of construction counts. View comes before Logic, which draws on it; the status panels
// come before SetUpLanguage, whose callback fills them; Logic->FormCreate comes before the
// background and the language, which read the settings; SolverUi comes before BuildMenus, which
// syncs its menus; and the geometry comes after the menu bar is filled, because its height is
// added to the client height.
TMainWindow::TMainWindow(const TStartOptions& options, QWidget* parent)
    : QMainWindow(parent), Qt(this) {
  setObjectName("Main_F");
  InstallMoveDialogs(Qt.Dialogs);
  Store = options.ConfigFile.isEmpty() ? std::make_unique<TQtSettingsStore>()
                                       : std::make_unique<TQtSettingsStore>(options.ConfigFile);
  View = new TBoardView(this);
  View->setObjectName("Board1");
  View->setFocusPolicy(::Qt::StrongFocus);  // the arrow keys play on the table
  View->SetEmptyText(Tr(Framework::EmptyTableText));
  setCentralWidget(View);
  Logic = std::make_unique<Framework::TMain_F>(Qt.Platform(View), *Store,
                                               Framework::TDataFiles{options.DataDir.toStdString()}, this);
  Logic->CmdLineFile = options.OpenFile.toStdString();
  View->SetForm(Logic.get());

  CardCount = new QLabel(this);
  CardCount->setObjectName("CardCount");
  CardCount->setContentsMargins(0, 0, 6, 0);
  CardCount->setAlignment(::Qt::AlignRight | ::Qt::AlignVCenter);
  // Room for a three-digit count, so that the label keeps its width as the count changes.
  CardCount->setMinimumWidth(CardCount->fontMetrics().horizontalAdvance("   Cards in deck: 104") + 12);
  connect(View, &TBoardView::CardCountChanged, CardCount, &QLabel::setText);

  for (std::size_t i = 0; i < Panels.size(); ++i) {
    Panels[i] = new QLabel(this);
    Panels[i]->setObjectName(QString("Panel%1").arg(i));
    Panels[i]->setContentsMargins(4, 0, 4, 0);
    // Panel 3 stretches over the free width; panel 4, the clock, stays at the right end.
    if (i == 3)
      statusBar()->addWidget(Panels[i], 1);
    else if (i == 4)
      statusBar()->addPermanentWidget(Panels[i]);
    else
      statusBar()->addWidget(Panels[i]);
  }
  statusBar()->setObjectName("StatusBar1");
  statusBar()->setSizeGripEnabled(false);

  const QScreen* screen = QGuiApplication::primaryScreen();
  Logic->FormCreate(screen ? screen->depth() : 32);
  SetUpBackground(*View, Logic->Settings);
  SetUpLanguage(options);
  SolverUi = new TSolverPanel(*this, *Logic, *this, *View, Qt.Dialogs);
  BuildMenus();
  menuBar()->setCornerWidget(CardCount, ::Qt::TopRightCorner);
  ApplyWindowGeometry();
  CaptionChanged();
  StatusChanged();

  TimeTimer.setObjectName("TimeTimer");
  TimeTimer.setInterval(100);
  connect(&TimeTimer, &QTimer::timeout, this, &TMainWindow::UpdateClock);
  UpdateClock();
  // The rule timer of a game restarts itself on every tick; with nothing to do for two
  // seconds it sleeps until the table changes or the player acts.
  if (Logic->RuleTimer) Logic->RuleTimer->SleepWhenIdle(&Logic->Activity, 25);
  // A command leaves a redeal pending, and this timer carries it out from the event loop, after
  // the command has returned. AfterCommand starts it again if another redeal is pending by then.
  RedealTimer.setObjectName("redeal_timer");
  RedealTimer.setSingleShot(true);
  RedealTimer.setInterval(5);
  connect(&RedealTimer, &QTimer::timeout, this, [this] {
    Logic->redeal_TM();
    AfterCommand();
  });

  Shuffle = new TShuffle_Form(this);
  new TWinFace(*this);

  // Without a system tray Tray stays null, so its users test it first.
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    Tray = new QSystemTrayIcon(windowIcon(), this);
    Tray->setToolTip("Kardenza");
    auto* menu = new QMenu(this);
    menu->setObjectName("PopupMenu1");
    QAction* showAction = menu->addAction(Tr("Show Kardenza"), this, &TMainWindow::RestoreApplication);
    showAction->setObjectName("ShowKardenza1");
    menu->setDefaultAction(showAction);
    menu->addSeparator();
    menu->addAction(Tr("E&xit"), this, &QWidget::close)->setObjectName("Exit2");
    Tray->setContextMenu(menu);
    connect(Tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
      if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger) RestoreApplication();
    });
  }
  qApp->installEventFilter(this);
  View->setFocus();

  if (screen && (screen->size().width() < 800 || screen->size().height() < 600))
    QMessageBox::information(this, "Kardenza", Tr("Recommended screen resolution is 800x600 or higher"));

  // Once the window is on screen: the saved game of the command line or of the last exit.
  QTimer::singleShot(0, this, [this] {
    // The window may have been closed or hidden before the event loop got here.
    if (!isVisible()) return;
    if (Logic->FormShow() && !isMaximized()) ApplyWindowGeometry();
    AfterCommand();
  });
}

TMainWindow::~TMainWindow() {
  delete SolverUi;  // its workers end before the table they were asked about goes
  SolverUi = nullptr;
  // The application and the language object outlive this window, and both would call into it. The
  // view lets go of the table because Logic, a member, is freed before the view, a child widget.
  qApp->removeEventFilter(this);
  TKAppLanguage::Instance().OnChanged = nullptr;
  View->SetForm(nullptr);
}

// Builds the Qt menus once from Logic->MainMenu, going down into submenus, and files them by name
// in Menus and Actions. Captions, marks and visibility are brought up to date later by SyncMenu;
// the structure is not built again.
void TMainWindow::BuildMenus() {
  const std::function<void(QMenu*, const std::vector<Framework::TMenuItem>&)> fill =
      [&](QMenu* menu, const std::vector<Framework::TMenuItem>& items) {
        for (const Framework::TMenuItem& item : items) {
          if (item.Caption == "-") {
            menu->addSeparator();
            continue;
          }
          if (!item.Items.empty()) {
            QMenu* sub = menu->addMenu(QString::fromStdString(item.Caption));
            sub->setObjectName(QString::fromStdString(item.Name));
            Menus[item.Name] = sub;
            // A submenu is filed under its own entry too, so that SyncMenu can disable, hide or
            // rename it like a plain item.
            Actions[item.Name] = sub->menuAction();
            fill(sub, item.Items);
            continue;
          }
          QAction* action = menu->addAction(QString::fromStdString(item.Caption));
          action->setObjectName(QString::fromStdString(item.Name));
          if (!item.Shortcut.empty()) action->setShortcut(KeyOf(item.Shortcut));
          action->setCheckable(item.Checkable);
          // The connection keeps its own copy of the name and does not depend on the item staying
          // where it is.
          const std::string name = item.Name;
          connect(action, &QAction::triggered, this, [this, name] { Trigger(name); });
          Actions[item.Name] = action;
        }
      };
  for (const Framework::TMenuItem& top : Logic->MainMenu) {
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(top.Caption));
    menu->setObjectName(QString::fromStdString(top.Name));
    Menus[top.Name] = menu;
    const std::string name = top.Name;
    connect(menu, &QMenu::aboutToShow, this, [this, name] { Logic->MenuOpened(name); });
    fill(menu, top.Items);
  }
  // Hidden items keep their shortcuts working, as the menus of the classic desktop do.
  for (auto& [name, action] : Actions) addAction(action);
  MenusChanged();
}

// Copies the state of the logic's items to the actions of the same name, submenus included.
// Separators are passed over, and so is an item without an action.
void TMainWindow::SyncMenu(QMenu*, const std::vector<Framework::TMenuItem>& items) {
  for (const Framework::TMenuItem& item : items) {
    if (item.Caption == "-") continue;
    if (auto it = Actions.find(item.Name); it != Actions.end()) {
      QAction* a = it->second;
      if (!item.Caption.empty() || item.Items.empty())
        a->setText(TKAppLanguage::Instance().MenuText(item.Name, item.Caption));
      a->setEnabled(item.Enabled);
      a->setVisible(item.Visible);
      // setChecked does not emit triggered, so bringing the marks up to date cannot start a
      // command.
      if (item.Checkable) a->setChecked(item.Checked);
    }
    if (!item.Items.empty()) SyncMenu(nullptr, item.Items);
  }
}

void TMainWindow::MenusChanged() {
  if (SolverUi) SolverUi->SyncMenus();
  for (const Framework::TMenuItem& top : Logic->MainMenu) {
    if (auto it = Menus.find(top.Name); it != Menus.end())
      it->second->setTitle(TKAppLanguage::Instance().MenuText(top.Name, top.Caption));
    SyncMenu(nullptr, top.Items);
  }
}

void TMainWindow::SetUpLanguage(const TStartOptions& options) {
  TKAppLanguage& language = TKAppLanguage::Instance();
  language.LangDirs = DefaultLangDirs(options.DataDir);
  // Set before SetLanguage, so that a change made here reaches the window. LanguageChanged may
  // thus run before the menus and SolverUi exist, and MenusChanged copes with both.
  language.OnChanged = [this] { LanguageChanged(); };
  // A language given at the start outranks the saved one. If it cannot be loaded the saved setting
  // stays; if the saved one fails, the setting falls back to the native language.
  const QString wanted = options.Language.isEmpty() ? QString::fromStdString(Logic->Settings.Language)
                                                    : options.Language;
  QString error;
  if (!language.SetLanguage(wanted, &error)) {
    QMessageBox::warning(this, "Kardenza", error);
    if (options.Language.isEmpty()) Logic->Settings.Language = I18n::NativeLanguage;
  }
}

// The texts the main window composes itself follow a change of language at once.
void TMainWindow::LanguageChanged() {
  MenusChanged();
  StatusChanged();
  PausedChanged();
  View->SetEmptyText(Tr(Framework::EmptyTableText));
  View->RetranslateCardCount();
  if (Tray) {
    // The tray menu is not part of Logic->MainMenu, so its two entries are found by object name
    // and translated here.
    for (QAction* a : Tray->contextMenu()->actions()) {
      if (a->objectName() == "ShowKardenza1") a->setText(Tr("Show Kardenza"));
      if (a->objectName() == "Exit2") a->setText(Tr("E&xit"));
    }
  }
}

void TMainWindow::CaptionChanged() { setWindowTitle(QString::fromStdString(Logic->Caption)); }

void TMainWindow::StatusChanged() {
  auto texts = Logic->StatusTexts();
  // Translated before measuring, because the panel widths must fit the words shown.
  for (std::string& t : texts) t = Tr(t).toStdString();
  const QFontMetrics metrics(statusBar()->font());
  const auto widths = Framework::StatusPanelWidths(
      texts, [&](const std::string& t) { return metrics.horizontalAdvance(QString::fromStdString(t)); },
      statusBar()->width());
  for (std::size_t i = 0; i < Panels.size(); ++i) {
    Panels[i]->setText(QString::fromStdString(texts[i]));
    // A width of 0 hides a panel. Panel 3 stays visible without a fixed width, since it fills the
    // gap and can show a notice.
    Panels[i]->setVisible(widths[i] > 0 || i == 3);
    if (i != 3) Panels[i]->setFixedWidth(widths[i]);
  }
  Panels[3]->setStyleSheet(texts[3].empty() ? "" : "background: navy; color: white; padding-left: 5px;");
  // A notice takes the free panel, never the bar's whole width over the other panels.
  if (texts[3].empty() && !Logic->Notice.empty()) Panels[3]->setText(Tr(Logic->Notice));
  statusBar()->setVisible(Logic->StatusBarVisible);
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Takes a size as the player's own when the window is visible in its normal state,
  // ApplyWindowGeometry is not at work and the size differs from the one it applied. From then on
  // Trigger and EnsureClientSize leave the size alone.
  if (!ApplyingGeometry && isVisible() && !isMaximized() && !isMinimized() && AppliedSize.isValid() &&
      event->size() != AppliedSize)
    PlayerSized = true;
  // A resize can arrive while the constructor is still at work, before Logic and the panels exist.
  if (Logic && Panels[4]) StatusChanged();  // the panels' widths depend on the bar's
}

// Each tick stops the timer, shows the time and starts the timer again if the clock still runs, so
// a paused clock ends its ticks by itself.
void TMainWindow::UpdateClock() {
  TimeTimer.stop();
  Panels[4]->setText(QString::fromStdString(Logic->ClockText()));
  // A clock standing at 0:00:00 or paused needs no ticks; input wakes it.
  if (Logic->ClockRunning()) TimeTimer.start();
}

// The dialog is built at the first request and kept. Until then GameDlg is null, and Trigger hands
// it to the options dialog in that state too.
TGameDlg& TMainWindow::GameDialog() {
  if (!GameDlg) {
    GameDlg = new TGameDlg(*Logic, this);  // reads the lists as they are now
    GameDlg->OnStatistics = [this](const QString& caption) {
      return ShowStatistics(*Logic, GameDlg, caption.toStdString());
    };
  }
  return *GameDlg;
}

void TMainWindow::Wake() {
  Logic->Wake();
  // After the event has done its work: a click may have started the game.
  if (!TimeTimer.isActive()) QTimer::singleShot(0, this, &TMainWindow::UpdateClock);
}

// Removes the old labels before making new ones, so a change of language during a pause replaces
// the text instead of stacking it.
void TMainWindow::PausedChanged() {
  for (QLabel*& label : PausedLabels) {
    delete label;
    label = nullptr;
  }
  if (Logic->Paused) {
    // Three copies of the text lie one pixel apart: silver at 0 and 2, then white at 1 on top,
    // which makes the letters look raised.
    const std::array<std::pair<const char*, int>, 3> looks{{{"silver", 0}, {"silver", 2}, {"white", 1}}};
    for (std::size_t i = 0; i < looks.size(); ++i) {
      auto* label = new QLabel(Tr("Game Paused"), View);
      QFont font("MS Sans Serif", 24, QFont::Bold);
      label->setFont(font);
      label->setStyleSheet(QString("color: %1; background: transparent;").arg(looks[i].first));
      label->adjustSize();
      label->move((View->width() - label->width()) / 2 + looks[i].second,
                  View->height() / 2 - label->height() / 2 - 30 + looks[i].second);
      // Clicks pass through to the view, where the event filter takes them as the sign to resume.
      label->setAttribute(::Qt::WA_TransparentForMouseEvents);
      label->show();
      PausedLabels[i] = label;
    }
  }
  View->update();
}

// Qt stacks override cursors, so each call with true needs one with false.
void TMainWindow::BusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(::Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void TMainWindow::EnsureClientSize(int width, int height) {
  if (PlayerSized || isMaximized()) return;  // the table scales to the window instead
  // Grows the window where needed and does not shrink it: at 900 wide, a request for 800 leaves
  // the width at 900.
  resize(std::max(width, this->width()), std::max(height + menuBar()->height(), this->height()));
}

bool TMainWindow::LoadCustomBack(const std::string& file) {
  const auto pictures = TCardPictures::For(devicePixelRatioF());
  // The Ui:: is needed because this method hides the function of the same name. A file that cannot
  // be loaded leaves the present back in place.
  std::optional<QImage> back = Ui::LoadCustomBack(QString::fromStdString(file), *pictures);
  if (!back) return false;
  Logic->CustomBack = std::make_shared<const QImage>(std::move(*back));
  return true;
}

// Position as move() takes it, and the height without the menu bar, which ApplyWindowGeometry adds
// again; the two must stay mirror images or a saved window would drift in size.
std::optional<Framework::TWindowGeometry> TMainWindow::WindowGeometry() const {
  return Framework::TWindowGeometry{.Left = x(),
                                    .Top = y(),
                                    .ClientWidth = width(),
                                    .ClientHeight = height() - menuBar()->height(),
                                    .Maximised = isMaximized()};
}

void TMainWindow::ApplyWindowGeometry() {
  ApplyingGeometry = true;
  move(Logic->WindowLeft, Logic->WindowTop);
  resize(Logic->ClientWidth, Logic->ClientHeight + menuBar()->sizeHint().height());
  // Remembered so that a later resize event with this very size is not taken for the player's.
  AppliedSize = size();
  ApplyingGeometry = false;
}

void TMainWindow::UpdateTableSize() {
  // Game, number and dealt state together stand for one deal; while they are unchanged the
  // measured size is kept.
  const std::tuple<int, std::int64_t, bool> table{Logic->Game, Logic->GameNumber, Logic->Dealt};
  if (table == TableOf) return;
  TableOf = table;
  // Measured once per deal, so that a column growing in play never rescales the table.
  View->SetTableSize(QSize(std::max(Framework::TableMinWidth, Logic->Board1->NeededWidth()),
                           std::max(Framework::TableMinHeight, Logic->Board1->NeededHeight())));
}

// Runs a menu command by its item name. CommandNow decides first: Nothing drops the command,
// Resumed refreshes the window without running it, and Run goes on. The names the window handles
// itself come first, then help, the web pages and the solver panel, and the rest goes to
// Logic->Command.
void TMainWindow::Trigger(const std::string& name) {
  switch (Logic->CommandNow(name)) {
    case Framework::TCommandNow::Nothing:
      return;
    case Framework::TCommandNow::Resumed:
      AfterCommand();
      return;
    case Framework::TCommandNow::Run:
      break;
  }
  if (name == "Exit1") {
    close();
  } else if (name == "SelectShuffle1") {
    if (const auto number = Shuffle->Choose(Logic->ShuffleHistory)) Logic->ShuffleChosen(*number);
  } else if (name == "Game_MI" || name == "Statistics1" || name.rfind("Item", 0) == 0) {
    // The new game's window goes where its own was.
    bool chosen = false;
    if (name == "Game_MI") {
      chosen = Logic->Game_MIClick(GameDialog()) != Framework::GameDlgCancel;
    } else if (name == "Statistics1") {
      chosen = Logic->Statistics1Click([this](const std::string& caption) {
        return ShowStatistics(*Logic, this, caption);
      }) == Framework::GameDlgReplay;
    } else {
      Logic->Command(name);
      // An item picked by name deals later through RedealTimer, so a pending redeal is the sign
      // that a game was chosen.
      chosen = Logic->RedealPending();
    }
    if (chosen && !isMaximized() && !PlayerSized) ApplyWindowGeometry();
  } else if (name == "OpenGame1") {
    if (OpenGame1Dialog(*Logic, this) && !isMaximized() && !PlayerSized) ApplyWindowGeometry();
  } else if (name == "Save1") {
    Save1Command(*Logic);
  } else if (name == "SaveAs1") {
    SaveAs1Dialog(*Logic, this);
  } else if (name == "OptionsDlg1") {
    RunOptionsDialog(*Logic, *View, GameDlg, this);
  } else if (name == "Deck1") {
    Logic->Settings.Back = RunDeckCommand(*Logic, Logic->Settings.Back, Logic->Settings.CustBackFile, this);
  } else if (const auto context = Logic->HelpContext(name)) {
    Ui::ShowHelp(this, *context, QString::fromStdString(Logic->Caption));
  } else if (name == "About1") {
    TAboutBox(Logic->Settings, this).exec();
  } else if (name.rfind("Web", 0) == 0 && name != "Web1") {
    // A new Web item needs its path in this table: at() throws for a name that is not in it.
    const std::map<std::string, QString> paths{
        {"WebHome1", "/"}, {"WebNews1", "/newsletter.htm"}, {"WebNew1", "/new.htm"}, {"WebTop1", "/stat/"}};
    QString site = QString::fromStdString(Logic->Settings.Web_Site);  // the maker's, a setting
    while (site.endsWith('/')) site.chop(1);
    QDesktopServices::openUrl(QUrl(site + paths.at(name)));
  } else if (SolverUi->Command(name)) {
  } else if (!Logic->Command(name)) {
    // Every item of the menus has a command in the core or here; an unknown name does nothing
    // more than say so.
    QMessageBox::information(this, "Kardenza", Tr("Kardenza has no command of this name."));
  }
  AfterCommand();
}

// The common refresh after a command or an input that may have changed the game. A pending redeal
// is handed to its timer, so the display is refreshed once now and again when the redeal is done.
void TMainWindow::AfterCommand() {
  if (Logic->RedealPending()) RedealTimer.start();
  Wake();
  UpdateTableSize();
  MenusChanged();
  StatusChanged();
  CaptionChanged();
}

void TMainWindow::RestoreApplication() {
  if (Tray) Tray->hide();
  showNormal();
  raise();
  activateWindow();
  if (Logic->Restored()) AfterCommand();
}

// With the tray option on and a tray present the window is hidden and its icon shown; otherwise it
// is minimised in the usual way. RestoreApplication undoes both.
void TMainWindow::MinimiseApplication() {
  if (Logic->TrayOption && Tray) {
    Tray->show();
    hide();
  } else {
    showMinimized();
  }
  // The window-state change may have paused the game already.
  if (Logic->Minimised()) AfterCommand();
}

void TMainWindow::changeEvent(QEvent* event) {
  // Minimised is a call with effects and stands last, so it runs just when the window has really
  // been minimised.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && Logic->Minimised()) {
    AfterCommand();
    if (Logic->TrayOption && Tray) {
      Tray->show();
      // Hiding waits for the next turn of the event loop, so that the change of state is finished
      // first.
      QTimer::singleShot(0, this, &QWidget::hide);
    }
  }
  QMainWindow::changeEvent(event);
}

// Sees the events of the whole application, dialogs included, hence the tests for the active
// window and for View. The first switch wakes the clock and lets the event go on; the second may
// use the event up by returning true.
bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
      if (isActiveWindow() || watched == View) Wake();
      break;
    default:
      break;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
      if (!isActiveWindow()) break;
      if (Logic->Board1->Busy) return true;
      auto* key = static_cast<QKeyEvent*>(event);
      // A ShortcutOverride comes before the KeyPress of the same key, so resuming waits for the
      // KeyPress. The key that resumes the game does nothing else: Escape on a paused game resumes
      // it and does not minimise the window.
      if (event->type() == QEvent::KeyPress && Logic->ResumeOnInput()) {
        AfterCommand();
        return true;
      }
      if (event->type() == QEvent::KeyPress && key->key() == ::Qt::Key_Escape && Logic->MinimizeOnEsc) {
        MinimiseApplication();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (watched == View) Wake();
      auto* mouse = static_cast<QMouseEvent*>(event);
      // buttons() includes the button just pressed, so pressing the second one while the first is
      // held is caught here.
      const auto buttons = mouse->buttons();
      // Chorded left and right clicks do nothing.
      if ((buttons & ::Qt::LeftButton) && (buttons & ::Qt::RightButton)) return true;
      // The click that resumes is used up and does not also move a card.
      if (watched == View && mouse->button() == ::Qt::LeftButton && Logic->ResumeOnInput()) {
        AfterCommand();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A middle click is left to the default handling while the right button is held or the table
      // is busy.
      if (watched == View && mouse->button() == ::Qt::MiddleButton && !(mouse->buttons() & ::Qt::RightButton) &&
          !Logic->Board1->Busy) {
        Logic->MiddleButtonUp();
        AfterCommand();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainWindow::CloseWithoutAsking() {
  // A second call after the window has closed does nothing.
  if (Closed) return;
  AskOnClose = false;
  close();  // hidden in the tray too: the close event still comes
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  // The logic may refuse the close, and the window then stays as it was, with clock and solver
  // still running.
  if (AskOnClose && !Logic->FormCloseQuery()) {
    event->ignore();
    return;
  }
  TimeTimer.stop();
  // The solver's work stops before FormClose, since it deals with the table that Logic is about to
  // close.
  SolverUi->StopAll();
  Logic->FormClose();
  Closed = true;
  if (Tray) Tray->hide();
  event->accept();
}

}  // namespace Ui
