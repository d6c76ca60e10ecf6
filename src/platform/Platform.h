#pragma once
// The small platform layer the core is written against. src/ui implements it with Qt,
// tools/headless without a display, tests with fakes. Every interface here has a
// do-nothing default (NullPlatform) so a bare core object works out of the box.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Cardscmp {
class TControl;
class TCard;
}

namespace Platform {

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool Contains(int x, int y) const { return x >= Left && x < Right() && y >= Top && y < Bottom(); }
  bool operator==(const TRect&) const = default;
};

// What the engine asks of the surface the table is drawn on.
class IBoardView {
 public:
  virtual ~IBoardView() = default;
  // False for a table nobody looks at (solver copies, headless runs): animation is skipped.
  virtual bool HasSurface() const = 0;
  // The control's look changed; repaint it when convenient.
  virtual void Invalidate(const Cardscmp::TControl& control) = 0;
  // Paint everything pending now, before returning.
  virtual void RepaintNow() = 0;
  // One frame of a card's flight: the card (hidden on the table) is drawn at Q; it was at P.
  virtual void AnimationFrame(const Cardscmp::TCard& card, TPoint p, TPoint q) = 0;
  // The flight is over: the flying card is no longer drawn by the view.
  virtual void AnimationEnd(const Cardscmp::TCard& card) = 0;
  // Right-button reveal: draw the whole card over what covers it / put the table back.
  virtual void RevealCard(const Cardscmp::TCard& card) = 0;
  virtual void RestoreReveal(const Cardscmp::TCard& card) = 0;
  // The "Cards in deck:" text at the right end of the menu bar.
  virtual void ShowCardCount(const std::string& text) = 0;
  // A control's cursor changed; the view shows the cursor of the control under the pointer.
  virtual void CursorChanged(const Cardscmp::TControl& control) = 0;
  // Have the control under the pointer receive a mouse-move (cursor and card count update).
  virtual void NudgePointer() = 0;
};

enum class TMsgIcon { None, Information, Warning, Error, Question };
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Modal questions the core asks the player.
class IDialogs {
 public:
  virtual ~IDialogs() = default;
  virtual int MessageBox(const std::string& text, const std::string& caption, TMsgIcon icon,
                         TMsgButtons buttons) = 0;
  // "Move to empty column...": mrOk = the column, mrYes = the single card, mrCancel.
  virtual int EmptyColDlg() = 0;
  // "Select the King": one of the offered suits (1..4), or 0 when cancelled.
  virtual int SuitForm(const std::vector<int>& suits) = 0;
};

// WAV images played asynchronously from memory; a new sound cuts the one playing.
using TSoundImage = std::shared_ptr<const std::vector<std::uint8_t>>;
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual void Play(const TSoundImage& image) = 0;
};

// A repeating timer with one handler. The backend calls Fire() on each tick.
class ITimerBackend {
 public:
  virtual ~ITimerBackend() = default;
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
};
class ITimerFactory {
 public:
  virtual ~ITimerFactory() = default;
  // onTick is called from the event loop for every tick while started.
  virtual std::unique_ptr<ITimerBackend> CreateTimer(std::function<void()> onTick) = 0;
};

// Date-times are day counts since 1899-12-30; the fraction is the time of day.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual double Now() const = 0;     // local time
  virtual double UtcNow() const = 0;  // UTC, for seeding deals
  // Wait this long while the user interface keeps working (instant where nobody watches).
  virtual void Delay(int ms) = 0;
};

struct TPlatform {
  IBoardView* View = nullptr;
  IDialogs* Dialogs = nullptr;
  ISoundPlayer* Sound = nullptr;
  ITimerFactory* Timers = nullptr;
  IClock* Clock = nullptr;
};

// A platform whose every member does nothing (no surface, silent, timers never tick,
// message boxes answer OK, the clock stands at 0). Members not set fall back to it.
TPlatform NullPlatform();
// Fills the unset members of p from NullPlatform().
TPlatform WithDefaults(TPlatform p);

}  // namespace Platform
