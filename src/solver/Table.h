#pragma once
// The solver's own copy of a game: the same setup dealt from the same seed and the
// original's position reproduced on it, on a platform with no surface, no sound and no clock,
// whose move dialogs answer what the search chooses. Its actions are the player's (clicks,
// double clicks), each followed by the rule timer until it settles; undo takes them back.

#include <cstdint>
#include <string>
#include <vector>

#include "games/GameRules.h"
#include "platform/Platform.h"

namespace Solver {

using Cardscmp::TDeck;

class TDialogs : public Platform::IDialogs {
 public:
  int MessageBox(const std::string&, const std::string&, Platform::TMsgIcon, Platform::TMsgButtons) override {
    return Platform::mrOk;
  }
  int EmptyColDlg() override {
    ++EmptyColAsked;
    return EmptyColAnswer;
  }
  int SuitForm(const std::vector<int>& suits) override {
    Offered = suits;
    if (suits.empty()) return 0;
    for (int s : suits)
      if (s == King) return s;
    return suits.front();
  }

  int EmptyColAnswer = Platform::mrOk;
  int King = 0;  // 0: the first suit offered
  int EmptyColAsked = 0;
  std::vector<int> Offered;
};

// Button: the push button a game puts on the table (GameButton).
enum class TKind : std::uint8_t { Move, Click, Double, Button };

struct TAction {
  TKind Kind = TKind::Move;
  TDeck* From = nullptr;  // Click and Double: the pile clicked; Button: none
  TDeck* To = nullptr;
  int EmptyCol = 0;  // the answer given to the column question, 0 when it was not asked
  int King = 0;      // the suit chosen in the King question, 0 when it was not asked
  // Clicks on the stock made first, each settled (Apply leaves them to the caller).
  int Clicks = 0;
};

class TTable : public Games::TGameRules {
 public:
  TTable();

  // Deals `from`'s game again from the same seed and redoes its history up to its
  // position, or, where that does not give `from`'s layout, lays its cards out pile by
  // pile. False with the reason when the copy cannot be made.
  bool CopyFrom(const Games::TGameRules& from, std::string& why);

  // Does the action and lets the rule timer settle; false when nothing changed (the table
  // is then as before). Fills in the dialog answers the action met.
  bool Apply(TAction& action);
  // Takes back every step after the history position `pos`; false when undo stalls.
  bool UndoTo(int pos);
  // Every action the piles' handlers offer here, each once.
  void Candidates(std::vector<TAction>& out);
  void Settle();

  TDialogs Dialogs;
  // A redeal that deals the table anew was left out of the candidates: it cannot be taken
  // back, so the search never tries it, and running out of moves proves nothing then.
  bool RedealLeftOut = false;

 private:
  bool LayOutAs(const Games::TGameRules& from, std::string& why);
  bool Changed(std::size_t size, int pos) const {
    return Board1->History.size() != size || Board1->HistoryPos != pos;
  }
};

// The play-syntax actions that do `a` on a table (its clicks on `stock` first, then the
// dialog answers).
void AppendPlay(const TAction& a, std::vector<std::string>& out, const TDeck* stock = nullptr);

}  // namespace Solver
