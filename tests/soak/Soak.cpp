/*
 * Plays a game from a source of actions and checks the table as it goes, then saves and reopens it
 * and walks its history back and forth. Run hands the work to a TRunner, which records the actions
 * in the case, so a violation can be replayed from the command line or made shorter. Shrink runs
 * the case again with fewer actions and keeps what still fails in the same way. The sources,
 * random or listed, are functions with shared state that add the next actions to a list and return
 * false at the end.
 */
#include "soak/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>

#include "soak/Check.h"

namespace Soak {

using namespace Cardscmp;

// Any answer other than yes or cancel is written as "column".
std::string EmptyColName(int answer) {
  if (answer == Platform::mrYes) return "single";
  if (answer == Platform::mrCancel) return "cancel";
  return "column";
}

namespace {
// Writes the actions of the case first and `more` after them, so actions taken after play, such as
// the undos and redos of the history check, can be added to the command. The king option appears
// only for an answer above 0.
std::string Arguments(const TCase& c, const std::vector<std::string>& more) {
  std::string s = std::to_string(c.Game) + " " + std::to_string(c.Number);
  for (const std::string& a : c.Actions) s += " " + a;
  for (const std::string& a : more) s += " " + a;
  s += " --empty-col=" + EmptyColName(c.EmptyColAnswer);
  if (c.KingAnswer > 0) s += " --king=" + std::to_string(c.KingAnswer);
  return s;
}
}  // namespace

std::string ReplayArguments(const TCase& c) { return Arguments(c, {}); }

std::string CliCommand(const TCase& c, const std::vector<std::string>& more) {
  return "kardenza-cli play " + Arguments(c, more);
}

// Ticks until the rule timer stops or a tick changes nothing: same history length, same position,
// same stuck state. A timer that stays enabled but idle therefore counts as settled. After 1000
// ticks that each changed something the result is false, unless the last one stopped the timer.
bool SettleChecked(Cli::TDriver& driver) {
  TBoard& b = *driver.Main.Board1;
  for (int i = 0; i < 1000 && b.RuleTimer().Enabled(); ++i) {
    const auto size = b.History.size();
    const int pos = b.HistoryPos;
    const bool stuck = driver.Main.YouAreStuck();
    driver.Platform.Tick();
    if (b.History.size() == size && b.HistoryPos == pos && driver.Main.YouAreStuck() == stuck) return true;
  }
  return !b.RuleTimer().Enabled();
}

namespace {

// Good for a single run: the driver is dealt once and the recorded actions pile up. What was
// played goes to the case, while the undos and redos of the final check go to Final, so a replay
// of the case does not contain them.
class TRunner {
 public:
  // Both arguments are kept as references and must outlive the runner.
  TRunner(TCase& c, const std::function<void()>& heartbeat) : C(c), Beat(heartbeat) {}

  TResult Go(const TActionSource& source) {
    TResult result;
    // An exception becomes a violation like any other, so it can be replayed and shrunk. The
    // action that threw is already recorded by then.
    try {
      result.Violation = Play(source);
    } catch (const std::exception& e) {
      result.Violation = std::string("exception: ") + e.what();
    } catch (...) {
      result.Violation = "an exception of unknown type";
    }
    // Final is counted here, before it is moved out below.
    result.Actions = C.Actions.size() + Final.size();
    result.Won = Won();
    result.HistoryActions = std::move(Final);
    return result;
  }

 private:
  bool Won() const { return D.Main.WonCount > 0; }

  // The action is recorded and the heartbeat called before anything happens, so an action that
  // throws or hangs is the last in the list. Returns the first thing wrong, or an empty text.
  std::string Apply(const std::string& action, bool final = false) {
    (final ? Final : C.Actions).push_back(action);
    if (Beat) Beat();
    std::string error;
    if (action == "settle") {
      if (!SettleChecked(D)) return "the rule timer was still changing the table after 1000 ticks";
    } else if (!D.Apply(action, error)) {
      return "the driver refused the action: " + error;
    }
    return CheckTable(D.Main, &Dealt);
  }

  std::string Play(const TActionSource& source) {
    // The answers to the dialogs are set before the deal, so no question can come up without them.
    D.Platform.Dialogs.EmptyColAnswer = C.EmptyColAnswer;
    D.Platform.Dialogs.KingAnswer = C.KingAnswer;
    std::string error;
    if (!D.Deal(C.Game, C.Number, error)) return "no deal: " + error;
    Dealt = DealtCards(D.Main);
    if (auto v = CheckTable(D.Main, &Dealt); !v.empty()) return "after the deal: " + v;
    const TLayout deal = LayoutOf(D.Main);
    const int dealScore = D.Main.Board1->Score();
    const int dealRotation = D.Main.Board1->Rotation_Counter();

    std::vector<std::string> next;
    while (!Won()) {
      // The source only appends, so the list is emptied before it is asked again.
      next.clear();
      if (!source(D, next)) break;
      for (const std::string& a : next) {
        if (auto v = Apply(a); !v.empty()) return v;
        // The rest of the batch is dropped once the game is won, since those actions were meant
        // for a table that is now cleared.
        if (Won()) break;
      }
    }
    if (Won()) return {};  // the win clears the table: nothing is left to undo
    // A redeal that shuffled the table anew cannot be undone, and the game is no longer
    // saved: there is neither a save nor a way back to the deal to check.
    if (D.Main.RedealsAfresh && !D.Main.CanSave() && D.Main.Board1->GameStarted() == 1) return {};
    // Runs before the history check, which leaves the table at the end of its history and no
    // longer where play stopped.
    if (auto v = CheckSaveOpen(); !v.empty()) return v;
    return CheckHistory(deal, dealScore, dealRotation);
  }

  // The game saved where play stopped and opened on a table of its own.
  std::string CheckSaveOpen() {
    // Counts across all runners in the process, and being atomic it gives parallel runs different
    // numbers. With the process id in the name, separate processes do not collide either.
    static std::atomic<std::uint64_t> files{0};
    // In memory where the system has a folder for it: the save's flush to disk costs more
    // than the whole run otherwise.
    std::error_code ec;
    const auto dir = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                   : std::filesystem::temp_directory_path();
    const auto file = dir / ("kardenza-soak-" + std::to_string(::getpid()) + "-" + std::to_string(files++) + ".kdz");
    std::string error;
    if (!D.Save(file.string(), error)) return "saving the game: " + error;
    Cli::TDriver opened;
    opened.Platform.Dialogs.EmptyColAnswer = C.EmptyColAnswer;
    opened.Platform.Dialogs.KingAnswer = C.KingAnswer;
    const bool ok = opened.Open(file.string(), error);
    // Removed before the results are looked at, so a violation found below leaves no file behind.
    std::filesystem::remove(file, ec);
    if (!ok) return "opening the saved game: " + error;
    const char* when = "saved and opened again";
    if (auto v = CheckTable(opened.Main, &Dealt); !v.empty()) return std::string(when) + ": " + v;
    const TBoard& a = *D.Main.Board1;
    const TBoard& b = *opened.Main.Board1;
    // The piles are compared before the records, so a difference the player could see is the one
    // reported.
    if (auto diff = LayoutDifference(LayoutOf(D.Main), LayoutOf(opened.Main)); !diff.empty())
      return std::string(when) + ": the layout differs: " + diff;
    if (b.History.size() != a.History.size())
      return std::string(when) + ": " + std::to_string(b.History.size()) + " records of " +
             std::to_string(a.History.size());
    if (b.History != a.History) return std::string(when) + ": the records differ";
    if (b.HistoryPos != a.HistoryPos)
      return std::string(when) + ": history position " + std::to_string(b.HistoryPos) + ", expected " +
             std::to_string(a.HistoryPos);
    if (b.Score() != a.Score())
      return std::string(when) + ": score " + std::to_string(b.Score()) + ", expected " + std::to_string(a.Score());
    if (b.Rotation_Counter() != a.Rotation_Counter())
      return std::string(when) + ": Rotation_Counter " + std::to_string(b.Rotation_Counter()) + ", expected " +
             std::to_string(a.Rotation_Counter());
    return {};
  }

  std::string Counters(const char* when, const TLayout& layout, int score, int rotation) {
    const TBoard& b = *D.Main.Board1;
    if (auto diff = LayoutDifference(layout, LayoutOf(D.Main)); !diff.empty())
      return std::string(when) + ": the layout differs: " + diff;
    if (b.Score() != score)
      return std::string(when) + ": score " + std::to_string(b.Score()) + ", expected " + std::to_string(score);
    if (b.Rotation_Counter() != rotation)
      return std::string(when) + ": Rotation_Counter " + std::to_string(b.Rotation_Counter()) + ", expected " +
             std::to_string(rotation);
    return {};
  }

  // Undo back to the deal, redo to where play stopped and on to the end of the history.
  std::string CheckHistory(const TLayout& deal, int dealScore, int dealRotation) {
    TBoard& b = *D.Main.Board1;
    const TLayout end = LayoutOf(D.Main);
    const int endScore = b.Score();
    const int endRotation = b.Rotation_Counter();
    const int endPos = b.HistoryPos;
    const int last = static_cast<int>(b.History.size()) - 1;
    while (b.HistoryPos >= 0) {
      const int before = b.HistoryPos;
      if (auto v = Apply("undo", true); !v.empty()) return "undoing to the deal: " + v;
      if (b.HistoryPos >= before) return "undo does not step back from history position " + std::to_string(before);
    }
    if (auto v = Counters("undone to the deal", deal, dealScore, dealRotation); !v.empty()) return v;
    while (b.HistoryPos < endPos) {
      const int before = b.HistoryPos;
      if (auto v = Apply("redo", true); !v.empty()) return "redoing: " + v;
      if (b.HistoryPos <= before) return "redo does not step on from history position " + std::to_string(before);
    }
    // A redo that covers several records may jump past the stop, for example from 5 to 7 when play
    // stopped at 6. The layout there could not be compared fairly.
    if (b.HistoryPos != endPos)
      return "redo passes the position play stopped at (" + std::to_string(endPos) + ") and stops at " +
             std::to_string(b.HistoryPos);
    if (auto v = Counters("redone to where play stopped", end, endScore, endRotation); !v.empty()) return v;
    if (static_cast<int>(b.History.size()) - 1 != last) return "undo and redo changed the length of the history";
    while (b.HistoryPos < last) {
      const int before = b.HistoryPos;
      if (auto v = Apply("redo", true); !v.empty()) return "redoing to the end: " + v;
      if (b.HistoryPos <= before) return "redo does not step on from history position " + std::to_string(before);
    }
    return {};
  }

  TCase& C;
  std::vector<std::string> Final;
  const std::function<void()>& Beat;
  Cli::TDriver D;
  std::vector<bool> Dealt;
};

}  // namespace

// Old actions are cleared because the runner appends those it plays. Afterwards the case holds
// what was really played, which may be less than the source had to offer.
TResult Run(TCase& c, const TActionSource& source, const std::function<void()>& heartbeat) {
  c.Actions.clear();
  return TRunner(c, heartbeat).Go(source);
}

// Reduces a violation to what stays the same between runs: digits are dropped and the text ends at
// the second colon. "pile 7: CardsCount is 4 but 5 cards hang from TopCard" and the same words
// about pile 9 give one kind.
std::string ViolationKind(const std::string& violation) {
  std::string kind;
  int colons = 0;
  for (const char ch : violation) {
    if (ch == ':' && ++colons == 2) break;
    if (ch < '0' || ch > '9') kind += ch;
  }
  return kind;
}

// Replaces the actions of the case with a shorter list that fails in the same way, and returns the
// result belonging to that list. The time limit is looked at between runs, so a run already going
// may exceed it. If nothing shorter fails, the case and the result stay as they were.
TResult Shrink(TCase& c, const TResult& found, int budgetMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(budgetMs);
  const std::string kind = ViolationKind(found.Violation);
  TResult best = found;
  // Only what was played up to the violation matters.
  std::vector<std::string> actions = c.Actions;
  // Plays a copy of the case, so a failed try leaves the original alone. On success it keeps the
  // actions the trial really played, which drops whatever the candidate held after the violation.
  // A different kind of violation does not count, or the search could drift to another problem.
  const auto fails = [&](const std::vector<std::string>& candidate) {
    TCase trial = c;
    const TResult r = Run(trial, ListedActions(candidate));
    if (r.Violation.empty() || ViolationKind(r.Violation) != kind) return false;
    actions = trial.Actions;
    best = r;
    return true;
  };
  // Drops chunks, halving their size, while the violation stays (delta debugging).
  for (std::size_t chunk = std::max<std::size_t>(1, actions.size() / 2); chunk >= 1 && Clock::now() < deadline;) {
    bool removed = false;
    for (std::size_t at = 0; at < actions.size() && Clock::now() < deadline;) {
      std::vector<std::string> candidate(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(at));
      candidate.insert(candidate.end(), actions.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, actions.size())),
                       actions.end());
      if (fails(candidate)) {
        // The position stays, since the actions after the removed chunk have moved up to it.
        removed = true;
      } else {
        at += chunk;
      }
    }
    if (!removed) {
      // A full pass at size 1 without success means that no single action can be left out any
      // more.
      if (chunk == 1) break;
      chunk /= 2;
    }
  }
  c.Actions = actions;
  return best;
}

namespace {

// The hint list as Show Next Move would build it, leaving the table's own list as it was.
std::vector<THint> PeekHints(Cli::TDriver& d) {
  TBoard& b = *d.Main.Board1;
  const auto saved = b.Hints;
  const int count = b.HintCount, index = b.HintIndex;
  d.Main.BuildHints();
  std::vector<THint> hints(b.Hints.begin(), b.Hints.begin() + b.HintCount);
  b.Hints = saved;
  b.HintCount = count;
  b.HintIndex = index;
  return hints;
}

}  // namespace

// The generator and the remaining count are shared pointers, so copies of the returned function
// continue one sequence. The same seed on the same table gives the same actions. `count` limits
// the calls, not the actions, as a single call can add up to three.
TActionSource RandomActions(std::uint64_t seed, std::size_t count) {
  auto rng = std::make_shared<std::mt19937_64>(seed);
  auto left = std::make_shared<std::size_t>(count);
  return [rng, left](Cli::TDriver& d, std::vector<std::string>& next) {
    if (*left == 0) return false;
    --*left;
    const auto decks = d.Main.Decks();
    if (decks.empty()) return false;
    auto& r = *rng;
    // n must not be 0, which is why a table without piles ends the source before the first pick.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(r() % n); };
    const auto pile = [&] { return std::to_string(decks[pick(decks.size())]->DeckID()); };
    // The chances are per thousand: below 3 is a restart (0.3 %), 3 to 219 a click on any pile
    // (21.7 %), and 940 and up a redo (6 %).
    const int roll = static_cast<int>(pick(1000));
    if (roll < 3) {
      next.push_back("restart");
    } else if (roll < 220) {
      next.push_back("click:" + pile());
    } else if (roll < 300) {
      // A game's push button on the table redeals as its stock does (only such games roll).
      const auto* button = d.Main.GameButton;
      TDeck* stock = d.Main.Stock;
      // The coin is tossed only when the button can be used, so other games draw no extra number
      // from the generator.
      if (button && button->Visible() && button->Enabled && pick(2))
        next.push_back("button");
      else
        next.push_back("click:" + (stock ? std::to_string(stock->DeckID()) : pile()));
    } else if (roll < 500) {
      const auto hints = PeekHints(d);
      // An empty list is caught first, since picking from it would divide by zero. Without a
      // usable hint the roll falls back to a random click.
      const THint* h = hints.empty() ? nullptr : &hints[pick(hints.size())];
      if (!h || !h->Card->HostDeck) {
        next.push_back("click:" + pile());
      } else {
        // A pile still selected is clicked first, then the pile of the hinted card, then its
        // destination. These go out as one batch so that no other action comes between them.
        if (TDeck* selected = d.Main.Board1->SelectedDeck) next.push_back("click:" + std::to_string(selected->DeckID()));
        next.push_back("click:" + std::to_string(h->Card->HostDeck->DeckID()));
        next.push_back("click:" + std::to_string(h->Dest->DeckID()));
      }
    } else if (roll < 580) {
      next.push_back("dbl:" + pile());
    } else if (roll < 660) {
      next.push_back("ctrl:" + pile());
    } else if (roll < 680) {
      next.push_back("right:" + pile());
    } else if (roll < 800) {
      next.push_back("tick");
    } else if (roll < 840) {
      next.push_back("settle");
    } else if (roll < 870) {
      next.push_back("hint");
    } else if (roll < 940) {
      next.push_back("undo");
    } else {
      next.push_back("redo");
    }
    return true;
  };
}

// Hands out one action per call and ignores the table. The position is shared between copies and
// never goes back, so each run needs a source of its own, as Shrink makes for every trial.
TActionSource ListedActions(std::vector<std::string> actions) {
  auto list = std::make_shared<std::vector<std::string>>(std::move(actions));
  auto at = std::make_shared<std::size_t>(0);
  return [list, at](Cli::TDriver&, std::vector<std::string>& next) {
    if (*at >= list->size()) return false;
    next.push_back((*list)[(*at)++]);
    return true;
  };
}

}  // namespace Soak
