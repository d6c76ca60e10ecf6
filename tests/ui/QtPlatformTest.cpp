/*
 * Checks the Qt versions of the platform's timers, clock, dialogs and sound player against a
 * running event loop. Spin runs a loop for a set time so that timers can fire, and WhenBoxShows
 * must be armed before a blocking dialog call, so that its lambda can inspect and close the box
 * from inside that call. Elapsed times are compared with generous bounds, since a loaded machine
 * delivers events late. The fixture creates the application object before the first test, and the
 * timers, widgets and loops used here depend on it.
 */
#include "ui/QtPlatform.h"
#include "ui/audio/AudioOutput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTimer>
#include <functional>
#include <vector>

namespace Ui {
namespace {

// One application object for the whole test program, on the offscreen platform.
void EnsureApp() {
  // Qt allows one application object per process, so one that another suite has already made is
  // reused.
  if (QCoreApplication::instance()) return;
  // The platform plugin is chosen while QApplication is constructed, so the variable must be set
  // first. A value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv for its whole life, hence the static storage.
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

// Runs the event loop for about ms milliseconds.
void Spin(int ms) {
  QEventLoop loop;
  // The timer is armed before exec(), which blocks until quit arrives. Other timers and posted
  // events are delivered in the meantime.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

class QtPlatform : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
};

// --- Timers ----------------------------------------------------------------------------

TEST_F(QtPlatform, TimerTicksWhileStartedAndNotAfterStop) {
  TQtTimerFactory factory;
  int ticks = 0;
  auto timer = factory.CreateTimer([&] { ++ticks; });
  Spin(30);
  EXPECT_EQ(ticks, 0);  // created stopped

  timer->Start(10);
  Spin(150);
  // 150 ms at a 10 ms interval would ideally give 15 ticks; asking for 5 leaves room for a slow
  // machine.
  EXPECT_GE(ticks, 5);
  timer->Stop();
  const int stopped = ticks;
  // A timer still running would add about six ticks in this time.
  Spin(60);
  EXPECT_EQ(ticks, stopped);

  timer->Start(0);  // no interval, no ticks
  Spin(40);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(QtPlatform, TimerMayStopOrDestroyItselfInItsHandler) {
  TQtTimerFactory factory;
  int oneShot = 0, selfDestroyed = 0;
  std::unique_ptr<Platform::ITimerBackend> a, b;
  // The pointers are captured by reference because they are still null when the lambdas are made;
  // they are assigned once CreateTimer returns.
  a = factory.CreateTimer([&] {
    ++oneShot;
    a->Stop();
  });
  b = factory.CreateTimer([&] {
    ++selfDestroyed;
    // This destroys the timer while its own callback is on the stack, so the backend must not
    // touch its members after the handler returns. The lambda itself uses no capture after this
    // line.
    b.reset();
  });
  a->Start(5);
  b->Start(5);
  // At 5 ms intervals there is time for about 16 ticks, so a count of one shows that the handler
  // really ended the ticking.
  Spin(80);
  EXPECT_EQ(oneShot, 1);
  EXPECT_EQ(selfDestroyed, 1);
  EXPECT_FALSE(b);
}

// --- Clock -----------------------------------------------------------------------------

TEST_F(QtPlatform, DayCountsCountFrom30December1899) {
  struct TCase {
    QDate Date;
    QTime Time;
    double Days;
  };
  // Whole days count from the epoch and the time of day is a fraction. 1 March 1900 at 18:00 is 2
  // days to 1 January, plus 31 and 28, plus 0.75, giving 61.75. Before the epoch the fraction
  // still grows in magnitude: 29 December at 06:00 is -1.25, not -0.75.
  const TCase cases[] = {
      {{1899, 12, 30}, {0, 0}, 0.0},
      {{1900, 1, 1}, {0, 0}, 2.0},
      {{1900, 3, 1}, {18, 0}, 61.75},
      {{2000, 1, 1}, {6, 0}, 36526.25},
      {{2026, 12, 21}, {12, 0}, 46377.5},
      {{1899, 12, 29}, {6, 0}, -1.25},
  };
  for (const TCase& c : cases) {
    EXPECT_DOUBLE_EQ(TQtClock::DayCount(c.Date, c.Time), c.Days) << c.Date.toString(Qt::ISODate).toStdString();
    EXPECT_DOUBLE_EQ(TQtClock::DayCount(QDateTime(c.Date, c.Time, Qt::UTC)), c.Days);
  }
}

TEST_F(QtPlatform, ClockReadsLocalTimeAndUtc) {
  TQtClock clock;
  const QDateTime utc = QDateTime::currentDateTimeUtc();
  const double now = clock.Now(), utcNow = clock.UtcNow();
  // The clock is read shortly after the reference time, so the two may differ by up to five
  // seconds, written here as a fraction of a day.
  EXPECT_NEAR(utcNow, TQtClock::DayCount(utc), 5.0 / 86400);
  // The UTC offset is turned from seconds into days: one hour is 3600 / 86400, about 0.0417.
  const double offsetDays = QDateTime::currentDateTime().offsetFromUtc() / 86400.0;
  EXPECT_NEAR(now - utcNow, offsetDays, 5.0 / 86400);
}

TEST_F(QtPlatform, DelayWaitsWhileEventsAreProcessed) {
  TQtClock clock;
  bool delivered = false;
  // Falls due well inside the 100 ms wait, so it is delivered only if Delay keeps processing
  // events.
  QTimer::singleShot(10, [&] { delivered = true; });
  QElapsedTimer watch;
  watch.start();
  clock.Delay(100);
  const qint64 took = watch.elapsed();
  // The lower bound is 5 ms under the request to tolerate timer rounding.
  EXPECT_GE(took, 95);
  EXPECT_LT(took, 1000);
  EXPECT_TRUE(delivered);

  bool posted = false;
  QTimer::singleShot(0, [&] { posted = true; });
  watch.restart();
  // A zero delay returns quickly but still has to process pending events, which the zero timer
  // above proves.
  clock.Delay(0);
  EXPECT_LT(watch.elapsed(), 50);
  EXPECT_TRUE(posted);
}

// --- Dialogs ---------------------------------------------------------------------------

// Answers the next message box from inside its modal loop: `act` inspects and closes it.
void WhenBoxShows(std::function<void(QMessageBox*)> act) {
  // The timer has no parent and disposes of itself once it finds a visible box. If no box appears
  // it keeps polling, so each call needs a dialog call to follow it.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box && box->isVisible()) {
        // Stopped before act runs, so that events processed while the box closes cannot call act a
        // second time. Deletion is deferred because this code runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        act(box);
        return;
      }
    }
  });
  poll->start(5);
}

TEST_F(QtPlatform, MessageBoxShowsTheQuestionAndReturnsTheButtonPressed) {
  using B = Platform::TMsgButtons;
  struct TCase {
    B Buttons;
    QMessageBox::StandardButton Press;  // NoButton: closed with Escape / the close box
    int Result;
  };
  // Closing the box without a button gives the mildest answer it offers: Cancel where there is
  // one, No for YesNo, and Ok when Ok is the sole button.
  const TCase cases[] = {
      {B::Ok, QMessageBox::Ok, Platform::mrOk},
      {B::Ok, QMessageBox::NoButton, Platform::mrOk},
      {B::OkCancel, QMessageBox::Ok, Platform::mrOk},
      {B::OkCancel, QMessageBox::Cancel, Platform::mrCancel},
      {B::OkCancel, QMessageBox::NoButton, Platform::mrCancel},
      {B::YesNo, QMessageBox::Yes, Platform::mrYes},
      {B::YesNo, QMessageBox::No, Platform::mrNo},
      {B::YesNo, QMessageBox::NoButton, Platform::mrNo},
      {B::YesNoCancel, QMessageBox::Yes, Platform::mrYes},
      {B::YesNoCancel, QMessageBox::No, Platform::mrNo},
      {B::YesNoCancel, QMessageBox::Cancel, Platform::mrCancel},
      {B::YesNoCancel, QMessageBox::NoButton, Platform::mrCancel},
  };
  QWidget owner;
  TQtDialogs dialogs(&owner);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.Buttons) << " press " << c.Press);
    QString title, text;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget* parent = nullptr;
    Qt::TextFormat format = Qt::AutoText;
    // Capturing locals by reference works because MessageBox blocks until the box is closed, so
    // they outlive the lambda's run.
    WhenBoxShows([&](QMessageBox* box) {
      title = box->windowTitle();
      text = box->text();
      shown = box->standardButtons();
      parent = box->parentWidget();
      format = box->textFormat();
      if (box->defaultButton()) defaultButton = box->standardButton(box->defaultButton());
      if (c.Press == QMessageBox::NoButton)
        box->close();
      else
        box->button(c.Press)->click();
    });
    // The accents check that the text is decoded as UTF-8, and the tags check that it is shown
    // literally instead of as rich text.
    const int result = dialogs.MessageBox("Déjà <b>vu</b>?", "Kardenza", Platform::TMsgIcon::Question, c.Buttons);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(title, QStringLiteral("Kardenza"));
    EXPECT_EQ(text, QStringLiteral("Déjà <b>vu</b>?"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, TQtDialogs::ButtonsOf(c.Buttons));
    // The default is the affirmative button: Ok where the set has one, otherwise Yes.
    EXPECT_EQ(defaultButton, c.Buttons == B::Ok || c.Buttons == B::OkCancel ? QMessageBox::Ok : QMessageBox::Yes);
    EXPECT_EQ(parent, &owner);
  }
}

TEST_F(QtPlatform, MessageBoxIconsMapOneToOne) {
  using I = Platform::TMsgIcon;
  EXPECT_EQ(TQtDialogs::IconOf(I::None), QMessageBox::NoIcon);
  EXPECT_EQ(TQtDialogs::IconOf(I::Information), QMessageBox::Information);
  EXPECT_EQ(TQtDialogs::IconOf(I::Warning), QMessageBox::Warning);
  EXPECT_EQ(TQtDialogs::IconOf(I::Error), QMessageBox::Critical);
  EXPECT_EQ(TQtDialogs::IconOf(I::Question), QMessageBox::Question);

  TQtDialogs dialogs;  // no parent window
  // Starts at a value other than the expected one, so the check fails if the lambda does not run.
  QMessageBox::Icon shown = QMessageBox::NoIcon;
  WhenBoxShows([&](QMessageBox* box) {
    shown = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(dialogs.MessageBox("Stop", "", I::Error, Platform::TMsgButtons::Ok), Platform::mrOk);
  EXPECT_EQ(shown, QMessageBox::Critical);
}

TEST_F(QtPlatform, EmptyColumnQuestionWithoutItsDialogIsAThreeButtonBox) {
  struct TCase {
    const char* Press;  // nullptr: closed with Escape / the close box
    int Result;
  };
  const TCase cases[] = {
      {"Move &column", Platform::mrOk},
      {"Move &single card", Platform::mrYes},
      {"Cancel", Platform::mrCancel},
      {nullptr, Platform::mrCancel},
  };
  TQtDialogs dialogs;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Press ? c.Press : "closed");
    QString title, defaultText;
    WhenBoxShows([&](QMessageBox* box) {
      title = box->windowTitle();
      if (box->defaultButton()) defaultText = box->defaultButton()->text();
      if (!c.Press) {
        box->close();
        return;
      }
      // These buttons carry their own captions, so they are found by text, and the comparison
      // includes the ampersand that marks the shortcut key.
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QString::fromUtf8(c.Press)) b->click();
    });
    EXPECT_EQ(dialogs.EmptyColDlg(), c.Result);
    EXPECT_EQ(title, QStringLiteral("Move to empty column..."));
    EXPECT_EQ(defaultText, QStringLiteral("Move &column"));
  }
}

TEST_F(QtPlatform, MoveDialogsPluggedInAnswerWithinTheirContract) {
  QWidget owner;
  TQtDialogs dialogs(&owner);
  // Without a plugged-in dialog the first entry of the list is returned as given, not the
  // smallest; an empty list gives 0.
  EXPECT_EQ(dialogs.SuitForm({3, 1}), 3);  // no dialog yet: the first offered
  EXPECT_EQ(dialogs.SuitForm({}), 0);

  int answer = 0;
  QWidget* seenParent = nullptr;
  // Both callbacks read answer by reference, so the loop below can change the reply without
  // plugging them in again.
  dialogs.SetSuitForm([&](QWidget* parent, const std::vector<int>&) {
    seenParent = parent;
    return answer;
  });
  dialogs.SetEmptyColDlg([&](QWidget*) { return answer; });
  struct TCase {
    int Answer, Suit, EmptyCol;
  };
  // The suits offered are 1 and 3. An answer of 2 was not offered and becomes 0, while the empty
  // column question turns answers other than Ok and Yes into mrCancel, as 3 shows.
  const TCase cases[] = {
      {1, 1, Platform::mrOk},  {3, 3, Platform::mrCancel}, {2, 0, Platform::mrCancel},
      {0, 0, Platform::mrCancel}, {Platform::mrYes, 0, Platform::mrYes},
  };
  for (const TCase& c : cases) {
    answer = c.Answer;
    EXPECT_EQ(dialogs.SuitForm({1, 3}), c.Suit) << c.Answer;
    EXPECT_EQ(dialogs.EmptyColDlg(), c.EmptyCol) << c.Answer;
  }
  EXPECT_EQ(seenParent, &owner);
}

// --- Sound -----------------------------------------------------------------------------

TEST_F(QtPlatform, SoundFormatFollowsTheImage) {
  struct TCase {
    const Platform::TSoundImage& Image;
    int Rate;
    QAudioFormat::SampleFormat Format;
  };
  // WAV samples of 8 bits are unsigned and those of 16 bits are signed, so the sample format
  // follows from the bit depth.
  const TCase cases[] = {
      {Cardscmp::SelectSound(), 22050, QAudioFormat::Int16},
      {Cardscmp::TurnSound(), 11025, QAudioFormat::UInt8},
      {Cardscmp::WinSound(), 11025, QAudioFormat::UInt8},
  };
  for (const TCase& c : cases) {
    const auto wav = Cardscmp::ParseWav(*c.Image);
    ASSERT_TRUE(wav);
    const QAudioFormat f = Audio::FormatOf(wav->SampleRate, wav->Channels, wav->BitsPerSample);
    EXPECT_EQ(f.sampleRate(), c.Rate);
    EXPECT_EQ(f.channelCount(), 1);
    EXPECT_EQ(f.sampleFormat(), c.Format);
    // With one channel a frame is one sample: 2 bytes at 16 bits, 1 byte at 8 bits.
    EXPECT_EQ(f.bytesPerFrame(), wav->BitsPerSample / 8);
  }
}

TEST_F(QtPlatform, SoundNeverBlocksNorFailsLoudly) {
  TQtSoundPlayer player(KARDENZA_AUDIO_MODULE);
  const bool noDevice = QMediaDevices::defaultAudioOutput().isNull();
  // Has the RIFF tag but ends long before a complete header, so parsing must give up without
  // reading past the end.
  auto garbage = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 1});
  auto empty = std::make_shared<const std::vector<std::uint8_t>>();
  const Platform::TSoundImage images[] = {nullptr, garbage, empty, Cardscmp::SelectSound(), Cardscmp::TurnSound(),
                                          Cardscmp::WinSound(), Cardscmp::SelectSound()};
  QElapsedTimer watch;
  watch.start();
  for (const auto& image : images) player.Play(image);
  EXPECT_LT(watch.elapsed(), 1000);  // the 2 s win sound did not play to the end here
  EXPECT_TRUE(player.OutputLoaded()) << "the audio module of the build was found and opened";
  // With a device present the state depends on timing, so it is checked only when there is none.
  if (noDevice) {
    EXPECT_FALSE(player.IsPlaying());
  }
  Spin(20);

  player.SetEnabled(false);
  EXPECT_FALSE(player.Enabled());
  // While the player is disabled, a valid image must not start playing.
  player.Play(Cardscmp::WinSound());
  EXPECT_FALSE(player.IsPlaying());
  player.SetEnabled(true);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(QtPlatform, WithoutItsAudioModuleTheGameIsSilent) {
  // Two ways for loading to fail: a path with no file, and an existing file that is not a library.
  const QString modules[] = {"/nonexistent/kardenza-audio.so", KARDENZA_HELP_PAGES "/208.html"};
  for (const QString& module : modules) {
    SCOPED_TRACE(module.toStdString());
    TQtSoundPlayer player(module);
    player.Play(Cardscmp::SelectSound());
    // A second Play after the failed load must be just as harmless as the first.
    player.Play(Cardscmp::WinSound());
    EXPECT_FALSE(player.OutputLoaded());
    EXPECT_FALSE(player.IsPlaying());
    player.Stop();
  }
}

// --- The whole platform ----------------------------------------------------------------

TEST_F(QtPlatform, PlatformHandsOutItsMembers) {
  TQtPlatform qt;
  const Platform::TPlatform bare = qt.Platform(nullptr);
  // A null view is replaced by the null platform's view, so callers always get an object. The
  // other entries are the addresses of qt's own members and are valid only as long as qt lives.
  EXPECT_EQ(bare.View, Platform::NullPlatform().View);
  EXPECT_EQ(bare.Dialogs, &qt.Dialogs);
  EXPECT_EQ(bare.Sound, &qt.Sound);
  EXPECT_EQ(bare.Timers, &qt.Timers);
  EXPECT_EQ(bare.Clock, &qt.Clock);
}

}  // namespace
}  // namespace Ui
