/*
 * Runs the solver beside the table: whether the game can be won, the best move, the live verdict
 * and the search for a winnable deal. A job takes its copy of the table on the window's thread,
 * Launch runs it on a worker, and the finished signal brings the result back to the window's
 * thread. Ask, Best and Live hold the running jobs so that they can be cancelled. A position key
 * taken at the start is compared later, so that no move is shown on a table that has changed.
 * While Show is set, a timer plays the solution.
 */
#include "ui/SolverPanel.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>

#include "framework/Main_F.h"
#include "ui/BoardView.h"
#include "ui/EmptyColumnDialog.h"
#include "ui/KingChoiceDialog.h"
#include "ui/QtPlatform.h"
#include "ui/Translation.h"

namespace Ui {

namespace {

// A text without %1 comes back unchanged.
QString Filled(QString text, long long n) { return text.replace("%1", QString::number(n)); }

// Shown between two moves of "Show Me", besides the flight of the cards.
constexpr int ShowMePauseMs = 250;

}  // namespace

// ---- the answer dialog and the status panels -------------------------------------------------

namespace {

// The object name is also the key by which TSolverStatus::Text finds a label.
QLabel* Label(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

TSolverDlg::TSolverDlg(const Solver::TSolution& solution, bool canShow, QWidget* parent) : QDialog(parent) {
  setObjectName("SolverDlg");
  setWindowTitle("Can This Game Be Won?");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 16, 18, 12);
  layout->setSpacing(10);
  WonText = Label(this, "WonText", Framework::CanBeWonText);
  LostText = Label(this, "LostText", Framework::CannotBeWonText);
  UnknownText = Label(this, "UnknownText", Framework::UndecidedText);
  for (QLabel* answer : {WonText, LostText, UnknownText}) {
    QFont bold = answer->font();
    bold.setBold(true);
    answer->setFont(bold);
    layout->addWidget(answer);
  }
  FaceDownLabel = Label(this, "FaceDownLabel", Framework::SeesFaceDownText);
  layout->addWidget(FaceDownLabel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ShowMe_Btn = new QPushButton("Show Me", this);
  ShowMe_Btn->setObjectName("ShowMe_Btn");
  Close_Btn = new QPushButton("Close", this);
  Close_Btn->setObjectName("Close_Btn");
  Close_Btn->setDefault(true);
  buttons->addWidget(ShowMe_Btn);
  buttons->addWidget(Close_Btn);
  layout->addLayout(buttons);

  // Translated now, before the number goes into the answer.
  TKAppLanguage& language = TKAppLanguage::Instance();
  TranslateWindow(this, language.File());
  setProperty("kdzLanguage", language.Current());
  const bool won = solution.Result == Solver::TResult::Won;
  if (won) WonText->setText(Filled(WonText->text(), Framework::MoveCount(solution.Actions)));
  WonText->setVisible(won);
  LostText->setVisible(solution.Result == Solver::TResult::Lost);
  UnknownText->setVisible(solution.Result == Solver::TResult::Unknown);
  ShowMe_Btn->setVisible(won);
  ShowMe_Btn->setEnabled(canShow);

  connect(ShowMe_Btn, &QPushButton::clicked, this, [this] {
    // Set before the dialog closes; Answered reads it once exec has returned.
    ShowMeChosen = true;
    accept();
  });
  connect(Close_Btn, &QPushButton::clicked, this, &QDialog::reject);
  // Showing gives the game up: the keyboard's first choice is to close.
  Close_Btn->setFocus();
  // Measured last: the hidden answers take no room in the layout any more, and the number is
  // already in the text.
  setFixedSize(sizeHint());
}

TSolverStatus::TSolverStatus(QWidget* parent) : QWidget(parent) {
  setObjectName("SolverStatus");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  // These labels stay hidden and serve as a store of texts. As named child widgets they can be
  // translated like the rest of the window, and Text reads their present wording whenever it is
  // needed.
  for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Progress", "Searching: %1 positions"},
           {"Winnable", "Winnable"},
           {"Lost", "Lost"},
           {"NoBestMove", "No winning move found"},
           {"BestMoveText", "Best move: wins %1 of %2 arrangements"},
           {"LookingForDeal", "Looking for a winnable deal..."},
           {"NoWinnableDeal", Framework::NoWinnableDealText}}) {
    Label(this, name, text)->hide();
  }
  ProgressShown = new QLabel(this);
  ProgressShown->setContentsMargins(4, 0, 4, 0);
  layout->addWidget(ProgressShown);
  Cancel_Btn = new QPushButton("Cancel", this);
  Cancel_Btn->setObjectName("Cancel_Btn");
  // A click on Cancel leaves the keyboard with the table.
  Cancel_Btn->setFocusPolicy(::Qt::NoFocus);
  layout->addWidget(Cancel_Btn);
  VerdictPanel = new QLabel(this);
  VerdictPanel->setAlignment(::Qt::AlignCenter);
  // Room for the word and 20 pixels more, so that a shorter verdict does not make the panel
  // narrower.
  VerdictPanel->setMinimumWidth(VerdictPanel->fontMetrics().horizontalAdvance("Winnable") + 20);
  VerdictPanel->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(VerdictPanel);
}

// An unknown name gives an empty text, not an error.
QString TSolverStatus::Text(const char* name) const {
  const auto* label = findChild<QLabel*>(name);
  return label ? label->text() : QString();
}

// ---- the panel ----------------------------------------------------------------------------------------

TSolverPanel::TSolverPanel(QMainWindow& window, Framework::TMain_F& main, Framework::IMainFace& face,
                           TBoardView& view, TQtDialogs& dialogs)
    : QObject(&window), Window(window), Main(main), Face(face), View(view), Dialogs(dialogs) {
  Options.Load(Main.Store);
  Verdict.Enabled = Options.LiveVerdict;

  Status = new TSolverStatus(&Window);
  // The status bar takes ownership, and a permanent widget is not covered by temporary messages.
  Window.statusBar()->addPermanentWidget(Status);
  TKAppLanguage::Instance().Register(Status);
  SetProgressVisible(false);
  connect(Status->Cancel_Btn, &QPushButton::clicked, this, &TSolverPanel::CancelSearch);

  ProgressTimer.setInterval(100);
  connect(&ProgressTimer, &QTimer::timeout, this, &TSolverPanel::UpdateProgress);
  VerdictTimer.setInterval(200);
  connect(&VerdictTimer, &QTimer::timeout, this, &TSolverPanel::PollVerdict);
  WakeVerdict();
  ShowTimer.setSingleShot(true);
  connect(&ShowTimer, &QTimer::timeout, this, &TSolverPanel::ShowMeStep);

  // While "Show Me" plays, the move dialogs answer what the solution says.
  Dialogs.SetEmptyColDlg([this](QWidget* parent) {
    if (Show) return Show->EmptyColAnswer;
    TEmptyColDlg dialog(parent);
    return dialog.Execute();
  });
  Dialogs.SetSuitForm([this](QWidget* parent, const std::vector<int>& suits) {
    // When the solution has no king answer, the form opens even during a showing.
    if (Show && Show->KingAnswer) return Show->KingAnswer;
    TSuitForm form(parent);
    return form.Choose(suits);
  });
  Main.ChooseDealNumber = [this](std::uint32_t number, std::string& notice) { return ChooseDeal(number, notice); };
  // Installed on the application, so keys and clicks in any of its windows pass through
  // eventFilter.
  qApp->installEventFilter(this);
}

TSolverPanel::~TSolverPanel() {
  // The filter and the deal hook go first, so that neither can call into the panel while StopAll
  // waits.
  qApp->removeEventFilter(this);
  Main.ChooseDealNumber = nullptr;
  StopAll();
}

void TSolverPanel::StopAll() {
  StopShowMe();
  // Every job is told to stop before the first wait, so they wind down side by side and not one
  // after another.
  if (Ask) Ask->Cancel();
  if (Best) Best->Cancel();
  if (Live) Live->Cancel();
  // Nothing the workers hold outlives the window.
  for (const QPointer<QThread>& t : Threads)
    if (t) t->wait();
  Threads.clear();
}

// work runs on the new thread and must keep to what it has captured. done runs on the panel's
// thread, because the panel is the receiver of the connection; once the panel is gone Qt drops the
// call.
void TSolverPanel::Launch(std::function<void()> work, std::function<void()> done, int priority) {
  QThread* thread = QThread::create(std::move(work));
  Threads.push_back(thread);
  // Connected before the start, or a very short job could finish unnoticed.
  connect(thread, &QThread::finished, this, [this, thread, done = std::move(done)] {
    // The thread leaves the list before done runs, since done may open a dialog and not return for
    // a long time. Entries whose thread object is already gone are dropped as well.
    std::erase_if(Threads, [thread](const QPointer<QThread>& t) { return !t || t == thread; });
    thread->deleteLater();
    done();
  });
  thread->start(static_cast<QThread::Priority>(priority));
}

// True only when the position is settled and in the player's hands. PollVerdict asks for no key
// otherwise, so a half-made move is not searched.
bool TSolverPanel::Playing() const {
  return Main.Dealt && !Main.Won && !Main.Paused && !Main.Board1->Busy && !Main.MoveInProgress &&
         !Main.InWinSequence() && !Main.ShownBySolver && !Show;
}

// The count goes back to zero even while the timer runs, which gives the table another full run of
// polls before they rest.
void TSolverPanel::WakeVerdict() {
  StillPolls = 0;
  if (!VerdictTimer.isActive()) VerdictTimer.start();
}

void TSolverPanel::SyncMenus() {
  WakeVerdict();  // a command may have changed the table
  Framework::SyncSolverMenus(Main.MainMenu, Options, Main.Dealt && !Main.Won && !Show);
}

// Returns false for a name it does not know, which leaves the command to the caller. The menus are
// synchronised only after a command was carried out here.
bool TSolverPanel::Command(const std::string& name) {
  if (name == "CanBeWon1") {
    AskCanBeWon();
  } else if (name == "BestMove1") {
    AskBestMove();
  } else if (name == "LiveVerdict1") {
    Options.LiveVerdict = !Options.LiveVerdict;
    Verdict.Enabled = Options.LiveVerdict;
    Options.Save(Main.Store);
    // Polled at once, so that the panel follows the switch without waiting for the timer.
    PollVerdict();
  } else if (name == "WinnableOnly1") {
    Options.WinnableOnly = !Options.WinnableOnly;
    Options.Save(Main.Store);
  } else {
    return false;
  }
  SyncMenus();
  return true;
}

// ---- "Can This Game Be Won?" ------------------------------------------------------------------------

void TSolverPanel::AskCanBeWon() {
  // The key and the job's copy must describe one settled position, so nothing starts while cards
  // are moving.
  if (Searching() || Show || !Main.Dealt || Main.Board1->Busy || Main.MoveInProgress) return;
  AskedKey = Framework::PositionKey(Main);
  Ask = std::make_shared<Framework::TSolveJob>(Main, Framework::AskLimits());  // the copy, taken here
  // Shared by both lambdas: the worker writes it, and the callback reads it only after the thread
  // has finished, so no lock is needed.
  auto result = std::make_shared<Solver::TSolution>();
  SetProgressVisible(true);
  // Without this call the label would keep its last text until the first tick 100 ms later.
  UpdateProgress();
  Launch([job = Ask, result] { *result = job->Run(); },
         [this, result] {
           // Ask and the progress are cleared before Answered, whose modal dialog would otherwise
           // keep them on view for as long as it is open.
           Ask.reset();
           SetProgressVisible(false);
           Answered(*result);
         },
         QThread::NormalPriority);
}

void TSolverPanel::Answered(const Solver::TSolution& solution) {
  if (Window.isHidden()) return;
  // "Show Me" plays from the position asked about only.
  const bool same = Main.Dealt && Framework::PositionKey(Main) == AskedKey && !Main.Won;
  TSolverDlg dialog(solution, same && !solution.Actions.empty(), &Window);
  dialog.exec();
  // The dialog ran an event loop in which the table may have changed, so the key is compared a
  // second time.
  if (dialog.ShowMeChosen && same && Framework::PositionKey(Main) == AskedKey) StartShowMe(solution.Actions);
}

// ---- "Show Me" -------------------------------------------------------------------------------------------

void TSolverPanel::StartShowMe(std::vector<std::string> actions) {
  // Show being set is what makes Playing false, the move dialogs answer from the solution and
  // eventFilter stop on input. It therefore comes before the face and the menus are refreshed.
  Show = std::make_unique<Framework::TShowMe>(Main, std::move(actions));
  Face.StatusChanged();
  Face.MenusChanged();
  ShowTimer.start(ShowMePauseMs);
}

// The timer is single-shot and each step arms the next, so steps cannot pile up. A busy table only
// puts the step off; a step that fails ends the showing just as the last one does. With animation
// on and a frame interval of 20 ms, the next step comes after 250 + 6 * 20 = 370 ms.
void TSolverPanel::ShowMeStep() {
  if (!Show) return;
  if (Main.Board1->Busy || Main.MoveInProgress) {
    ShowTimer.start(ShowMePauseMs);
    return;
  }
  if (!Show->Step() || Show->Done()) {
    StopShowMe();
    return;
  }
  Face.StatusChanged();
  // The next move once this one's cards have flown, at the pace of the table's animation.
  ShowTimer.start(ShowMePauseMs + (Main.Board1->Animate ? 6 * View.FrameInterval() : 0));
}

// Also called when nothing is being shown, and then it only stops the timer. Show is reset before
// the notices go out, because the menus are worked out from it.
void TSolverPanel::StopShowMe() {
  ShowTimer.stop();
  if (!Show) return;
  Show.reset();
  Face.StatusChanged();
  Face.MenusChanged();
  SyncMenus();
}

// ---- "Best Move" -------------------------------------------------------------------------------------------

void TSolverPanel::AskBestMove() {
  if (Searching() || Show || !Main.Dealt || Main.Won || Main.Board1->Busy || Main.MoveInProgress) return;
  BestKey = Framework::PositionKey(Main);
  Best = std::make_shared<Framework::TBestMoveJob>(Main);  // the arrangements, made here
  auto result = std::make_shared<Framework::TBestMove>();
  SetProgressVisible(true);
  UpdateProgress();
  Launch([job = Best, result] { *result = job->Run(); },
         [this, result] {
           Best.reset();
           SetProgressVisible(false);
           BestMoveFound(*result);
         },
         QThread::NormalPriority);
}

void TSolverPanel::BestMoveFound(const Framework::TBestMove& move) {
  // A cancelled search leaves the present notice alone.
  if (move.Cancelled) return;
  if (move.Actions.empty()) {
    Main.Notice = Status->Text("NoBestMove").toStdString();
  } else {
    QString text = Status->Text("BestMoveText");
    // With 14 wins in 20 arrangements the text reads "Best move: wins 14 of 20 arrangements".
    text.replace("%1", QString::number(move.Wins)).replace("%2", QString::number(move.Arrangements));
    Main.Notice = text.toStdString();
    // The copy lets PollVerdict recognise this notice later and clear it without touching one that
    // something else has put in its place.
    BestNotice = Main.Notice;
    if (Framework::PositionKey(Main) == BestKey) ShowBestMove(move.Actions);
  }
  Face.StatusChanged();
}

// The move's piles light up in turn, as Show Next Move shows a hint.
void TSolverPanel::ShowBestMove(const std::vector<std::string>& actions) {
  // "click:7" and "dbl:7" both give pile 7, the number after the colon. Actions of other kinds
  // light nothing.
  std::vector<int> piles;
  for (const std::string& a : actions)
    if (a.rfind("click:", 0) == 0 || a.rfind("dbl:", 0) == 0) piles.push_back(std::atoi(a.c_str() + a.find(':') + 1));
  int delay = 0;
  for (int id : piles) {
    // Only the pile's number is kept. The pile and its top card are looked up again when the timer
    // fires, since the table may have changed by then; a pile that is gone or empty is passed
    // over. The first pile is lit from 0 to 450 ms, the second from 550 to 1000.
    QTimer::singleShot(delay, this, [this, id] {
      if (Cardscmp::TDeck* d = Main.FindDeck(id); d && d->TopCard()) {
        d->TopCard()->SetSelectedQuiet(true);
        d->TopCard()->Invalidate();
        View.RepaintNow();
      }
    });
    QTimer::singleShot(delay + 450, this, [this, id] {
      if (Cardscmp::TDeck* d = Main.FindDeck(id); d && d->TopCard()) {
        d->TopCard()->SetSelectedQuiet(false);
        d->TopCard()->Invalidate();
        View.RepaintNow();
      }
    });
    delay += 550;
  }
}

// ---- the live verdict ----------------------------------------------------------------------------------

void TSolverPanel::PollVerdict() {
  // The best move of a position the player has left says nothing any more.
  if (!BestNotice.empty() && Main.Notice == BestNotice && Framework::PositionKey(Main) != BestKey) {
    Main.Notice.clear();
    BestNotice.clear();
    Face.StatusChanged();
  }
  const bool playing = Playing();
  // Key 0 stands for a table that is not being played, so a long pause also counts as standing
  // still.
  const std::uint64_t key = playing ? Framework::PositionKey(Main) : 0;
  const Framework::TLiveVerdict::TPoll poll = Verdict.Poll(key, playing);
  // The polls rest once the table has stood still a while (the rule timer's moves are
  // done) and input or a command wakes them; an idle table costs no wake-ups.
  StillPolls = key == PolledKey ? StillPolls + 1 : 0;
  PolledKey = key;
  // Ten polls of 200 ms with the same key, about two seconds. A search that is still running is
  // not affected: its result arrives through its own finished signal.
  if (StillPolls >= 10) VerdictTimer.stop();
  if (poll.Cancel && Live) Live->Cancel();
  if (poll.Start) {
    Live = std::make_shared<Framework::TSolveJob>(Main, Framework::VerdictLimits());
    auto result = std::make_shared<Solver::TSolution>();
    const std::uint64_t generation = poll.Generation;
    Launch([job = Live, result] { *result = job->Run(); },
           [this, result, generation, job = Live] {
             // A cancelled job may finish after a newer one has taken its place; the comparison
             // keeps it from clearing the newer job's pointer. The generation goes along so that
             // Verdict can tell which start the result belongs to.
             if (Live == job) Live.reset();
             Verdict.Finished(generation, *result);
             UpdateVerdict();
           },
           QThread::IdlePriority);
  }
  UpdateVerdict();
}

void TSolverPanel::UpdateVerdict() {
  QString text;
  // The two decided verdicts take their words from the status labels, the others from VerdictText.
  // An empty text hides the panel.
  switch (Verdict.Verdict()) {
    case Framework::TVerdict::Winnable:
      text = Status->Text("Winnable");
      break;
    case Framework::TVerdict::Lost:
      text = Status->Text("Lost");
      break;
    default:
      text = QString::fromUtf8(Framework::VerdictText(Verdict.Verdict()));
      break;
  }
  Status->VerdictPanel->setText(text);
  Status->VerdictPanel->setVisible(Options.LiveVerdict && !text.isEmpty());
  const char* colour = Verdict.Verdict() == Framework::TVerdict::Winnable ? "darkgreen"
                       : Verdict.Verdict() == Framework::TVerdict::Lost   ? "darkred"
                                                                          : "";
  Status->VerdictPanel->setStyleSheet(*colour ? QString("color: %1; font-weight: bold;").arg(colour) : QString());
}

// ---- progress and cancelling ---------------------------------------------------------------------------

void TSolverPanel::SetProgressVisible(bool visible) {
  Status->ProgressShown->setVisible(visible);
  Status->Cancel_Btn->setVisible(visible);
  // The timer runs only while its text is on view.
  if (visible)
    ProgressTimer.start();
  else
    ProgressTimer.stop();
}

void TSolverPanel::UpdateProgress() {
  const std::uint64_t states = Ask ? Ask->Progress() : Best ? Best->Progress() : 0;
  Status->ProgressShown->setText(Filled(Status->Text("Progress"), static_cast<long long>(states)));
}

// This only asks the jobs to stop. Their done callbacks still run, and those clear the pointers
// and hide the progress. The live verdict is left alone.
void TSolverPanel::CancelSearch() {
  if (Ask) Ask->Cancel();
  if (Best) Best->Cancel();
}

bool TSolverPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // This only wakes the polls; the event itself goes on.
  if (type == QEvent::KeyPress || type == QEvent::MouseButtonRelease) WakeVerdict();
  if (Show && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)) {
    StopShowMe();  // any click or key stops the showing, and does nothing else
    return true;
  }
  // Escape cancels only while the main window is the active one, so in an open dialog it keeps its
  // usual meaning.
  if (Searching() && type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == ::Qt::Key_Escape &&
      Window.isActiveWindow()) {
    CancelSearch();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// ---- winnable-only dealing ----------------------------------------------------------------------------

std::optional<std::uint32_t> TSolverPanel::ChooseDeal(std::uint32_t clockNumber, std::string& notice) {
  // No value means that no number was chosen here.
  if (!Options.WinnableOnly || !Framework::TMain_F::HasSetup(Main.Game)) return std::nullopt;
  auto draws = std::make_shared<std::atomic<int>>(0);
  auto result = std::make_shared<Framework::TWinnableDeal>();
  // Copied for the worker, which must not read Main from its own thread.
  const int game = Main.Game, autoplayOff = Main.AutoplayOff;
  const Framework::TWinnableOptions options;
  // The caller needs the number before it can go on, so this loop waits here and still lets the
  // window paint. The worker's callback ends it.
  QEventLoop loop;
  // Shown directly and not through SetProgressVisible, whose timer would soon replace the text
  // with a count of positions and whose Cancel button has no job to stop here.
  Status->ProgressShown->setText(Status->Text("LookingForDeal"));
  Status->ProgressShown->show();
  // The table is being dealt: the window paints, but takes no input until the deal is done.
  Launch(
      [=] {
        *result = Framework::DrawWinnableDeal(game, autoplayOff, clockNumber, options, nullptr,
                                              [draws](int n) { draws->store(n); });
      },
      [&loop] { loop.quit(); }, QThread::NormalPriority);
  // Keys and clicks made meanwhile are not thrown away; Qt delivers them once events are handled
  // without this flag.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  Status->ProgressShown->hide();
  if (!result->Found)
    notice = Filled(Status->Text("NoWinnableDeal"), result->Draws).toStdString();
  // The number is returned even when no winnable deal was found; the notice then tells how many
  // were drawn.
  return result->Number;
}

}  // namespace Ui
