#pragma once
// The solver for the player: "Can This Game Be Won?" and its answer, "Show Me", the live
// verdict of the status bar, the fair "Best Move" and winnable-only dealing. Everything here
// runs without a display; the window's face only runs the searches on a worker thread and
// shows what comes back.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Menu.h"
#include "platform/SettingsStore.h"
#include "solver/Solver.h"

namespace Games {
class TGameRules;
}
namespace Solver {
class TTable;
}

namespace Framework {

class TMain_F;

// ---- one search off the GUI thread ----------------------------------------------------

// A search of the table as it is when the job is made: the copy is taken then, on the
// thread that owns the table, so the search never reads the live table while the player
// moves. Run it once, on any thread; Cancel from any thread.
class TSolveJob {
 public:
  TSolveJob(const Games::TGameRules& table, const Solver::TLimits& limits);
  ~TSolveJob();
  TSolveJob(const TSolveJob&) = delete;
  TSolveJob& operator=(const TSolveJob&) = delete;

  Solver::TSolution Run();
  void Cancel() { Cancelled.store(true); }
  bool WasCancelled() const { return Cancelled.load(); }
  // Positions searched so far.
  std::uint64_t Progress() const { return States.load(std::memory_order_relaxed); }

 private:
  std::unique_ptr<Solver::TTable> Copy;
  std::string CopyError;
  Solver::TLimits Limits;
  std::atomic<bool> Cancelled{false};
  std::atomic<std::uint64_t> States{0};
};

// What the table shows, as one number: the cards of every pile with their faces, the
// passes, the game and deal. Equal keys: the same position for the player.
std::uint64_t PositionKey(const Games::TGameRules& table);

// The moves of a solution: each player's action (with its clicks and dialog answers) up to
// the rule timer settling counts once.
int MoveCount(const std::vector<std::string>& actions);

// ---- the answer to "Can This Game Be Won?" ---------------------------------------------

inline constexpr const char* CanBeWonText = "This game can be won from here (%1 moves)";
inline constexpr const char* CannotBeWonText = "This game can no longer be won";
inline constexpr const char* UndecidedText = "Could not decide within the time limit";
inline constexpr const char* SeesFaceDownText = "The search sees the face-down cards, which you cannot.";
// The budget of the question: the solver's default positions, half a minute at most.
Solver::TLimits AskLimits();
// The answer's text, %1 filled in.
std::string AnswerText(const Solver::TSolution& solution);

// ---- "Show Me" ---------------------------------------------------------------------------

// Plays a found win on the player's table step by step. Starting gives the game up as a
// new game over an unfinished one does (a loss in the statistics and a record in the log,
// when a move had been made), and marks it so that its end never counts as a win.
class TShowMe {
 public:
  TShowMe(TMain_F& main, std::vector<std::string> actions);
  // One move: its dialog answers, its clicks, then the rule timer until it settles. False
  // when nothing is left or an action names no pile of the table (the rest is dropped).
  bool Step();
  bool Done() const { return Next >= Actions.size(); }
  // What the move dialogs answer during the step being played.
  int EmptyColAnswer;
  int KingAnswer = 0;

 private:
  bool Apply(const std::string& action);
  void Settle();
  TMain_F& Main;
  std::vector<std::string> Actions;
  std::size_t Next = 0;
};

// ---- the live verdict ---------------------------------------------------------------------

enum class TVerdict { None, Searching, Winnable, Lost, Unknown };
// "Winnable", "Lost", "?"; empty for None.
const char* VerdictText(TVerdict verdict);
// About half a second and a small number of positions.
Solver::TLimits VerdictLimits();

// When the background search runs and which answer stands. Poll it with the table's key;
// a search is started only once the position has stood for a whole poll (the move has
// settled), and any change of position stales the search under way.
class TLiveVerdict {
 public:
  struct TPoll {
    bool Cancel = false;  // the search under way is for another position
    bool Start = false;   // start a search of this position now, numbered Generation
    std::uint64_t Generation = 0;
  };
  bool Enabled = true;
  // `playing`: a deal is on the table, not won, not paused, not busy.
  TPoll Poll(std::uint64_t key, bool playing);
  // A search has ended; its answer counts only for the position it was started for.
  void Finished(std::uint64_t generation, const Solver::TSolution& solution);
  TVerdict Verdict() const { return Current; }
  bool Running() const { return RunningGeneration != 0; }

 private:
  std::uint64_t Key = 0;
  bool Searched = false;  // this position's search was started
  std::uint64_t Generation = 0;
  std::uint64_t RunningGeneration = 0;
  TVerdict Current = TVerdict::None;
};

// ---- "Best Move" ------------------------------------------------------------------------------

struct TBestMoveOptions {
  int Arrangements = 16;  // of the face-down cards, 16..64
  int Jobs = 4;           // arrangements searched at once
  Solver::TLimits Limits{.MaxStates = 60'000, .MaxSeconds = 0.4};
  std::uint32_t Seed = 20261221;
};
struct TBestMove {
  // The move's actions in the play syntax (dialog answers, clicks, "settle"); empty when no
  // arrangement was won.
  std::vector<std::string> Actions;
  int Wins = 0;          // arrangements the move won
  int Arrangements = 0;  // arrangements searched (1 with nothing face down)
  bool Cancelled = false;
};
// The move that wins in the most arrangements of the unseen cards: the face-down cards are
// dealt among the face-down places at random, from their set alone (never from where they
// lie), and each arrangement is solved; with nothing face down it is the first move of a
// found win. The table is only read, on the calling thread; `progress` counts positions.
class TBestMoveJob {
 public:
  TBestMoveJob(const Games::TGameRules& table, const TBestMoveOptions& options = {});
  ~TBestMoveJob();
  TBestMoveJob(const TBestMoveJob&) = delete;
  TBestMoveJob& operator=(const TBestMoveJob&) = delete;
  TBestMove Run();
  void Cancel() { Cancelled.store(true); }
  std::uint64_t Progress() const { return States.load(std::memory_order_relaxed); }

 private:
  std::vector<std::unique_ptr<Solver::TTable>> Copies;
  TBestMoveOptions Options;
  std::atomic<bool> Cancelled{false};
  std::atomic<std::uint64_t> States{0};
};
// The first move of a solution, with its dialog answers and the settle after it; a leading
// settle of the table as it was is skipped.
std::vector<std::string> FirstMove(const std::vector<std::string>& actions);

// ---- winnable-only dealing ---------------------------------------------------------------

struct TWinnableOptions {
  int MaxDraws = 20;
  int Jobs = 4;  // draws searched at once
  Solver::TLimits Limits{.MaxStates = 400'000, .MaxSeconds = 1.0};
};
struct TWinnableDeal {
  std::uint32_t Number = 0;
  bool Found = false;  // false: every draw failed, Number is the last
  int Draws = 0;
};
// Draws deal numbers of `game`, the first `first`, each next one from the program's
// generator, until the solver wins one within the limits; after MaxDraws failures the last
// is taken. `cancel`, when set, stops the draws (the last drawn is taken). `progress` is
// told the number of draws done.
TWinnableDeal DrawWinnableDeal(int game, int autoplayOff, std::uint32_t first, const TWinnableOptions& options = {},
                               const std::atomic<bool>* cancel = nullptr,
                               const std::function<void(int)>& progress = {});
inline constexpr const char* NoWinnableDealText = "No winnable deal found in %1 tries: dealt the last one";
std::string NoWinnableDealNotice(int draws);

// ---- menus and settings ----------------------------------------------------------------------

// The two switches, kept in section "Cards" of the settings.
inline constexpr const char* LiveVerdictKey = "LiveVerdict";
inline constexpr const char* WinnableOnlyKey = "WinnableOnly";
struct TSolverOptions {
  bool LiveVerdict = true;
  bool WinnableOnly = false;
  void Load(const Platform::ISettingsStore& store);
  // Writes both and flushes; false when the store could not be written.
  bool Save(Platform::ISettingsStore& store) const;
};
// Adds the solver's items to the main window's menus: "Can This Game Be Won?" to the Game
// menu, "Best Move" and "Live Verdict" to the Play menu, "Deal Winnable Games Only" to the
// Options menu, checked as the options say.
void AddSolverMenus(std::vector<TMenuItem>& menus, const TSolverOptions& options);
// Keeps the menu's states in step: the checks, and the questions enabled only with a deal.
void SyncSolverMenus(std::vector<TMenuItem>& menus, const TSolverOptions& options, bool dealt);

}  // namespace Framework
