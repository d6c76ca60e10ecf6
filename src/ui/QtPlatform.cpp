/*
 * Carries out the program's platform calls with Qt: timer ticks, the current time and delays,
 * message boxes, and sounds played by a module loaded at run time. Delay and the dialogs wait in
 * event loops of their own, so timer handlers and input can run before such a call returns, and
 * callers must expect state to have changed. For the same reason a timer may be destroyed from
 * inside its own handler. TQtPlatform owns one object of each kind and hands out pointers to them.
 */
#include "ui/QtPlatform.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "ui/LateModules.h"
#include "ui/Translation.h"

namespace Ui {

// --- Timers ----------------------------------------------------------------------------

namespace {

// The QTimer has no parent, so this class alone frees it. Firing is shared with the slot and tells
// the destructor whether a timeout is still being delivered.
class TQtTimer final : public Platform::ITimerBackend {
 public:
  explicit TQtTimer(std::function<void()> onTick)
      : Timer(new QTimer), Firing(std::make_shared<int>(0)) {
    // Qt's default coarse timers may be off by about 5 percent.
    Timer->setTimerType(Qt::PreciseTimer);
    // The slot owns the handler and the firing count, so a handler that destroys this
    // backend (and with it the connection) still returns into live objects.
    auto handler = std::make_shared<std::function<void()>>(std::move(onTick));
    QObject::connect(Timer, &QTimer::timeout, [handler, firing = Firing] {
      // A count stays right where a flag would not, should the handler be entered again from an
      // event loop it runs itself: 1 goes to 2 and back to 1, still marked as firing.
      ++*firing;
      if (*handler) (*handler)();
      --*firing;
    });
  }
  ~TQtTimer() override {
    Timer->stop();
    if (*Firing > 0) {
      // Destroyed from inside its own timeout: let Qt finish delivering it first.
      Timer->disconnect();
      // Runs once control is back in the event loop. The timer is stopped and disconnected by
      // then, so the handler gets no further tick.
      Timer->deleteLater();
    } else {
      delete Timer;
    }
  }
  void Start(int intervalMs) override {
    // QTimer would take 0 as firing whenever the event loop is idle, so such an interval stops it
    // instead. Starting a running timer begins its interval anew.
    if (intervalMs > 0)
      Timer->start(intervalMs);
    else
      Timer->stop();
  }
  void Stop() override { Timer->stop(); }

 private:
  QTimer* Timer;
  std::shared_ptr<int> Firing;
};

}  // namespace

std::unique_ptr<Platform::ITimerBackend> TQtTimerFactory::CreateTimer(std::function<void()> onTick) {
  return std::make_unique<TQtTimer>(std::move(onTick));
}

// --- Clock -----------------------------------------------------------------------------

double TQtClock::DayCount(QDate date, QTime time) {
  static const QDate epoch(1899, 12, 30);
  const double days = static_cast<double>(epoch.daysTo(date));
  // A day has 86400000 milliseconds: 18:00 is 64800000 of them, or 0.75, so 1900-01-01 18:00 gives
  // 2.75. An invalid time counts as midnight.
  const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
  // The epoch day itself counts upwards from 0, so no result lies strictly between -1 and 0.
  return days < 0 ? days - fraction : days + fraction;
}

// Local time, which jumps when daylight saving starts or ends; UtcNow has no such jumps.
double TQtClock::Now() const { return DayCount(QDateTime::currentDateTime()); }

double TQtClock::UtcNow() const { return DayCount(QDateTime::currentDateTimeUtc()); }

void TQtClock::Delay(int ms) {
  if (!QCoreApplication::instance()) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // No wait, but events already pending are handled once.
  if (ms <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop loop;
  // Bound to loop: if the loop ends early, for instance because the application quits, the pending
  // call goes with it.
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// --- Dialogs ---------------------------------------------------------------------------

QMessageBox::Icon TQtDialogs::IconOf(Platform::TMsgIcon icon) {
  using I = Platform::TMsgIcon;
  // Without a default label compilers can point out an enumerator that has no case; the return
  // below covers values outside the enum.
  switch (icon) {
    case I::None: return QMessageBox::NoIcon;
    case I::Information: return QMessageBox::Information;
    case I::Warning: return QMessageBox::Warning;
    case I::Error: return QMessageBox::Critical;
    case I::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons TQtDialogs::ButtonsOf(Platform::TMsgButtons buttons) {
  using B = Platform::TMsgButtons;
  switch (buttons) {
    case B::Ok: return QMessageBox::Ok;
    case B::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case B::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case B::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

int TQtDialogs::ResultOf(QMessageBox::StandardButton pressed, Platform::TMsgButtons buttons) {
  // A button counts only if the box offered it. NoButton, or Ok from a Yes/No box, falls through
  // to the second switch, which answers mrNo there.
  if (ButtonsOf(buttons).testFlag(pressed)) {
    switch (pressed) {
      case QMessageBox::Ok: return Platform::mrOk;
      case QMessageBox::Cancel: return Platform::mrCancel;
      case QMessageBox::Yes: return Platform::mrYes;
      case QMessageBox::No: return Platform::mrNo;
      default: break;
    }
  }
  using B = Platform::TMsgButtons;
  switch (buttons) {
    case B::Ok: return Platform::mrOk;
    case B::YesNo: return Platform::mrNo;
    case B::OkCancel:
    case B::YesNoCancel: return Platform::mrCancel;
  }
  return Platform::mrCancel;
}

int TQtDialogs::MessageBox(const std::string& text, const std::string& caption, Platform::TMsgIcon icon,
                           Platform::TMsgButtons buttons) {
  // Parent is a QPointer and turns null when its window is destroyed; the box then simply has no
  // parent.
  QMessageBox box(IconOf(icon), Tr(caption), Tr(text), ButtonsOf(buttons), Parent.data());
  box.setTextFormat(Qt::PlainText);  // a message is never markup
  TranslateButtons(box);
  // The first button is the default, as the player expects from these boxes.
  box.setDefaultButton(buttons == Platform::TMsgButtons::Ok || buttons == Platform::TMsgButtons::OkCancel
                           ? QMessageBox::Ok
                           : QMessageBox::Yes);
  // The box holds standard buttons only, so exec() returns a StandardButton value and the cast
  // below holds.
  const int pressed = box.exec();
  return ResultOf(static_cast<QMessageBox::StandardButton>(pressed), buttons);
}

int TQtDialogs::EmptyColDlg() {
  int result = Platform::mrCancel;
  if (EmptyCol) {
    result = EmptyCol(Parent.data());
  } else {
    QMessageBox box(QMessageBox::NoIcon, Tr("Move to empty column..."), QString(),
                    QMessageBox::NoButton, Parent.data());
    QPushButton* column = box.addButton(Tr("Move &column"), QMessageBox::AcceptRole);
    QPushButton* single = box.addButton(Tr("Move &single card"), QMessageBox::YesRole);
    QPushButton* cancel = box.addButton(Tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(column);
    box.setEscapeButton(cancel);
    box.exec();
    // These buttons are custom ones, for which exec() gives no StandardButton, so the clicked
    // button is compared by pointer. Escape counts as a click on cancel.
    result = box.clickedButton() == column   ? Platform::mrOk
             : box.clickedButton() == single ? Platform::mrYes
                                             : Platform::mrCancel;
  }
  return result == Platform::mrOk || result == Platform::mrYes ? result : Platform::mrCancel;
}

int TQtDialogs::SuitForm(const std::vector<int>& suits) {
  // Must come first: front() on an empty vector is undefined.
  if (suits.empty()) return 0;
  const int suit = Suit ? Suit(Parent.data(), suits) : suits.front();
  // With 1 and 3 offered, an answer of 3 is returned and an answer of 2 becomes 0.
  return std::find(suits.begin(), suits.end(), suit) != suits.end() ? suit : 0;
}

// --- Sound -----------------------------------------------------------------------------

TQtSoundPlayer::TQtSoundPlayer(QString module) : ModuleFile(std::move(module)) {}

TQtSoundPlayer::~TQtSoundPlayer() {
  // Output is set only after Api, so a non-null Output means Api can be used. Closing happens
  // here, before Current and its bytes are destroyed with the members.
  if (Output) Api->Close(Output);
  // QLibrary leaves the module loaded until the program ends: Qt Multimedia's threads may
  // outlive this player.
}

bool TQtSoundPlayer::LoadOutput() {
  // One search per player object: a failure is remembered too, and later sounds return here
  // without touching the disk.
  if (Looked) return Output != nullptr;
  Looked = true;
  const QStringList files = ModuleFile.isEmpty() ? ModuleCandidates("kardenza-audio.so") : QStringList{ModuleFile};
  for (const QString& file : files) {
    if (!QFileInfo::exists(file)) continue;
    Library.setFileName(file);
    // resolve() loads the library if needed and gives null on failure, so a file that cannot be
    // loaded leads on to the next candidate.
    const auto entry = reinterpret_cast<TAudioModuleEntry>(Library.resolve(AudioModuleEntry));
    const TAudioModule* api = entry ? entry() : nullptr;
    // Version is compared before the function pointers, as their places in the struct are only
    // certain when it matches.
    if (!api || api->Version != AudioModuleVersion || !api->Open || !api->Close || !api->Play || !api->Stop ||
        !api->Playing)
      continue;
    Api = api;
    // The first module that passes the checks ends the search, even if it cannot open an output.
    Output = Api->Open();
    return Output != nullptr;
  }
  return false;
}

void TQtSoundPlayer::SetEnabled(bool enabled) {
  // Switching on again does not resume a sound that was stopped.
  On = enabled;
  if (!On) Stop();
}

bool TQtSoundPlayer::IsPlaying() const { return Output && Api->Playing(Output); }

void TQtSoundPlayer::Stop() {
  // The output has to stop before Current is let go, or it could read bytes already freed.
  if (Output) Api->Stop(Output);
  Current.reset();
}

void TQtSoundPlayer::Play(const Platform::TSoundImage& image) {
  if (!On || !image) return;
  // Parsed before Stop(), so an image that is unreadable or has no samples leaves the present
  // sound playing.
  const auto wav = Cardscmp::ParseWav(*image);
  if (!wav || wav->Pcm.empty()) return;
  Stop();  // each sound cuts the one before
  if (!LoadOutput()) return;
  Current = image;  // the output reads the image in place until Stop()
  // If the output refuses the sound, nothing reads the image and it need not be held.
  if (!Api->Play(Output, wav->Pcm.data(), wav->Pcm.size(), wav->SampleRate, wav->Channels, wav->BitsPerSample))
    Current.reset();
}

// --- The whole platform ----------------------------------------------------------------

Platform::TPlatform TQtPlatform::Platform(Platform::IBoardView* view) {
  // The result points at members of this object, so the object must outlive its use.
  return Platform::WithDefaults(Platform::TPlatform{view, &Dialogs, &Sound, &Timers, &Clock});
}

}  // namespace Ui
