#pragma once
// The end of a won game: the caption flashes, the win sound plays, the finished game is
// kept in "LF.lpg", the statistics and the game log take the win, the win dialog shows
// the player's times and ratios with the records set, and cards rain over the table
// while it is open. The rules and texts are here and in TMain_F (GameEnd.cpp); the face
// flashes, tiles the win bitmap and shows the dialog through TMain_F::IWinFace.

#include <string>
#include <vector>

#include "framework/Main_F.h"
#include "records/Players.h"

namespace Framework {

inline constexpr const char* WinDlgTitle = "Congratulations!!!";
// Captions of the dialog's fields, in the order of TWinDlgData's texts.
inline constexpr const char* WinFieldCaptions[7] = {" Your time:", " Your best time:", " Best time:", " Won:",
                                                    " Lost:",      " Total:",          " Best W/L ratio:"};
inline constexpr const char* YourBestTimeMessage = "Your Best Time";
inline constexpr const char* BestTimeMessage = "Best Time";
inline constexpr const char* BestRatioMessage = "Best W/L Ratio";
// The dialog's buttons; New Game closes with WinDlgNewGame, every other way out with
// WinDlgCancel ("Select Solitaire..." after showing that dialog).
inline constexpr const char* WinNewGameCaption = "&New Game";
inline constexpr const char* WinSelectSolitaireCaption = "Select Solitaire...";
inline constexpr const char* WinCancelCaption = "&Cancel";
inline constexpr const char* WinStatisticsCaption = "&Statistics...";
inline constexpr const char* WinHiScoresCaption = "&Hi-Scores...";
inline constexpr int WinDlgNewGame = Platform::mrYes;
inline constexpr int WinDlgCancel = Platform::mrCancel;

// The picture tiled over the window while the dialog is open.
inline constexpr int WinBitmapResource = 1001;
// Caption flashes before the win sequence, and the wait before each.
inline constexpr int WinFlashCount = 6;
inline constexpr int WinFlashDelay = 80;
// The card animation: one card every 200 ms, the table cleared after 90 of them.
inline constexpr int WinAnimationInterval = 200;
inline constexpr int WinAnimationCards = 90;
// The best time over all players above this many days is none.
inline constexpr double NoBestTimeLimit = 99.98;

// What the win dialog shows: its caption, the field texts (each after a blank) and the
// record messages, one line each.
struct TWinDlgData {
  std::string Caption;
  std::string TimeLabel2;   // this win's time
  std::string TimeLabel4;   // the player's best before it
  std::string TimeLabel6;   // the best of all players before it
  std::string WonLabel;     // won "  (" ratio "%)"
  std::string LostLabel;    // lost "  (" 100 - ratio "%)"
  std::string TotalLabel;
  std::string BestWLLabel;  // the highest ratio before it, "%"
  std::vector<std::string> Memo;
  bool operator==(const TWinDlgData&) const = default;
};

// The fields of a win as the statistics summed it up.
TWinDlgData WinDlgData(const std::string& caption, const Records::TWinSummary& win);

// What the win sequence asks of the main window's face.
class TMain_F::IWinFace {
 public:
  virtual ~IWinFace() = default;
  // Flashes the window's caption and its taskbar button once.
  virtual void FlashCaption() {}
  // Tiles the win bitmap over the window from its top-left corner; false when it cannot
  // be had (the table is then left as it is under the dialog).
  virtual bool ShowWinBitmap() { return false; }
  // The table's own background again.
  virtual void HideWinBitmap() {}
  // The table's size in logical pixels, where the animation drops its cards.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Shows the win dialog modally; the rule timer keeps animating meanwhile. Answers
  // WinDlgNewGame or WinDlgCancel.
  virtual int ShowWinDlg(const TWinDlgData& data) = 0;
  // The sequence is over: the face shows the menus and caption afresh and fires the
  // deferred deal when one is pending.
  virtual void WinSequenceEnded() {}
};

}  // namespace Framework
