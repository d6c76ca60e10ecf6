#pragma once
// The platform layer on Qt: timers on QTimer, the clock on QDateTime with a local event
// loop for delays, message boxes on QMessageBox, sounds on Qt Multimedia through the audio
// module. (The board view is the card table widget's own.)

#include <QDate>
#include <QDateTime>
#include <QLibrary>
#include <QMessageBox>
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Sounds.h"
#include "platform/Platform.h"
#include "ui/AudioModule.h"

namespace Ui {

// One QTimer per timer; its handler runs on every timeout while started. An interval of
// 0 or less keeps the timer still, as the classic timer component does.
class TQtTimerFactory final : public Platform::ITimerFactory {
 public:
  std::unique_ptr<Platform::ITimerBackend> CreateTimer(std::function<void()> onTick) override;
};

class TQtClock final : public Platform::IClock {
 public:
  double Now() const override;
  double UtcNow() const override;
  // Runs a local event loop for ms milliseconds, so the window keeps painting and
  // answering meanwhile. Without an application object it simply sleeps.
  void Delay(int ms) override;

  // Days since 1899-12-30 with the time of day as fraction. Before that day the
  // fraction counts away from zero (−1.25 is 1899-12-29 06:00), as day counts always have.
  static double DayCount(QDate date, QTime time);
  static double DayCount(const QDateTime& dateTime) { return DayCount(dateTime.date(), dateTime.time()); }
};

// Message boxes as QMessageBox, parented to the given window (may be none). The two move
// dialogs are the windows' own: their faces plug in through SetEmptyColDlg/SetSuitForm.
class TQtDialogs final : public Platform::IDialogs {
 public:
  using TEmptyColFn = std::function<int(QWidget* parent)>;
  using TSuitFormFn = std::function<int(QWidget* parent, const std::vector<int>& suits)>;

  explicit TQtDialogs(QWidget* parent = nullptr) : Parent(parent) {}
  void SetParent(QWidget* parent) { Parent = parent; }
  void SetEmptyColDlg(TEmptyColFn dialog) { EmptyCol = std::move(dialog); }
  void SetSuitForm(TSuitFormFn dialog) { Suit = std::move(dialog); }

  int MessageBox(const std::string& text, const std::string& caption, Platform::TMsgIcon icon,
                 Platform::TMsgButtons buttons) override;
  // The plugged dialog; until there is one, a message box with the dialog's caption and
  // three buttons. Results other than mrOk / mrYes count as mrCancel.
  int EmptyColDlg() override;
  // The plugged dialog; until there is one, the first suit offered. A suit that was not
  // offered counts as cancelled (0).
  int SuitForm(const std::vector<int>& suits) override;

  static QMessageBox::Icon IconOf(Platform::TMsgIcon icon);
  static QMessageBox::StandardButtons ButtonsOf(Platform::TMsgButtons buttons);
  // The TModalResult of the button pressed; a box closed without one answers as Escape would.
  static int ResultOf(QMessageBox::StandardButton pressed, Platform::TMsgButtons buttons);

 private:
  QPointer<QWidget> Parent;
  TEmptyColFn EmptyCol;
  TSuitFormFn Suit;
};

// Plays in-memory WAV images through the default audio output, asynchronously; each
// Play cuts the sound still playing. The output is the audio module, loaded at the first
// sound. Without the module, without an output device, with a format the device refuses,
// or on any audio error it stays silent: never a message, never a wait.
class TQtSoundPlayer final : public Platform::ISoundPlayer {
 public:
  // `module`: the audio module's file; empty, the one beside the program or installed with it
  // (LateModules.h).
  explicit TQtSoundPlayer(QString module = {});
  ~TQtSoundPlayer() override;
  TQtSoundPlayer(const TQtSoundPlayer&) = delete;
  TQtSoundPlayer& operator=(const TQtSoundPlayer&) = delete;

  void Play(const Platform::TSoundImage& image) override;
  void Stop();
  bool IsPlaying() const;

  // The master switch: off, Play does nothing and the sound playing stops.
  void SetEnabled(bool enabled);
  bool Enabled() const { return On; }

  // The audio module was found and opened (it is looked for once, at the first sound).
  bool OutputLoaded() const { return Output != nullptr; }

 private:
  bool LoadOutput();

  bool On = true;
  bool Looked = false;
  QString ModuleFile;
  QLibrary Library;
  const TAudioModule* Api = nullptr;
  void* Output = nullptr;
  Platform::TSoundImage Current;  // owns the bytes the output reads
};

// The Qt platform in one piece; the board view comes from the window that shows the table.
class TQtPlatform {
 public:
  explicit TQtPlatform(QWidget* dialogParent = nullptr) : Dialogs(dialogParent) {}
  TQtPlatform(const TQtPlatform&) = delete;
  TQtPlatform& operator=(const TQtPlatform&) = delete;

  // A view of nullptr is filled in by the null platform's (no surface).
  Platform::TPlatform Platform(Platform::IBoardView* view);

  TQtTimerFactory Timers;
  TQtClock Clock;
  TQtDialogs Dialogs;
  TQtSoundPlayer Sound;
};

}  // namespace Ui
