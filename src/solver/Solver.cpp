#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "solver/Position.h"
#include "solver/Table.h"

namespace Solver {

const char* ResultName(TResult result) {
  switch (result) {
    case TResult::Won:
      return "won";
    case TResult::Lost:
      return "lost";
    case TResult::Unknown:
      break;
  }
  return "unknown";
}

namespace {

struct TChild {
  TAction Action;
  int Estimate = 0;
};

struct TFrame {
  int Pos = -1;
  TKey Key;
  std::vector<TChild> Children;
  std::size_t Next = 0;
};

// A depth-first search over the positions reachable from the copy, each position entered
// once (the key set), the most promising action first.
class TSearch {
 public:
  TSearch(TTable& table, const TLimits& limits, TSolution& out)
      : T(table), Limits(limits), Out(out), Positions(table), Start(std::chrono::steady_clock::now()) {}

  void Run() {
    TFrame root{T.Board1->HistoryPos, Positions.Key(), {}, 0};
    Seen.Insert(root.Key);
    Stack.push_back(std::move(root));
    if (Expand()) return Won();
    std::uint64_t steps = 0;
    while (!Stack.empty()) {
      if (++steps % 32 == 0 && OutOfBudget()) return;
      TFrame& f = Stack.back();
      if (f.Next == f.Children.size()) {
        Stack.pop_back();
        if (!Stack.empty() && !T.UndoTo(Stack.back().Pos)) return Fail("undo stalled");
        continue;
      }
      TAction a = f.Children[f.Next++].Action;
      if (!T.Apply(a)) return Fail("an action found before did nothing the second time");
      Stack.push_back({T.Board1->HistoryPos, Positions.Key(), {}, 0});
      if (Expand()) return Won();
      if (!Out.Error.empty()) return;
    }
    Out.Result = TResult::Lost;
  }

 private:
  // Tries every action of the position on top of the stack and keeps, best first, those
  // that lead to a position not seen before. True when one of them wins.
  bool Expand() {
    TFrame& f = Stack.back();
    T.Candidates(Candidates);
    for (std::size_t i = 0; i < Candidates.size(); ++i) {
      TAction a = Candidates[i];
      if (!T.Apply(a)) continue;
      // The dialogs' other answers are actions of their own.
      if (a.EmptyCol && !Candidates[i].EmptyCol) {
        TAction single = Candidates[i];
        single.EmptyCol = Platform::mrYes;
        Candidates.push_back(single);
      }
      if (a.King && !Candidates[i].King) {
        for (int suit : T.Dialogs.Offered) {
          if (suit == a.King) continue;
          TAction other = Candidates[i];
          other.King = suit;
          Candidates.push_back(other);
        }
      }
      if (T.Won) {
        Winning = a;
        return true;
      }
      if (Seen.Insert(Positions.Key())) f.Children.push_back({a, Positions.Estimate()});
      if (!T.UndoTo(f.Pos)) {
        Fail("undo stalled");
        return false;
      }
    }
    std::stable_sort(f.Children.begin(), f.Children.end(),
                     [](const TChild& x, const TChild& y) { return x.Estimate > y.Estimate; });
    if (!(Positions.Key() == f.Key)) Fail("undo did not put the table back as it was");
    return false;
  }

  bool OutOfBudget() {
    if (Limits.Cancel && Limits.Cancel->load(std::memory_order_relaxed)) {
      Out.Cancelled = true;
      return true;
    }
    if (Seen.Size() >= Limits.MaxStates) return true;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - Start;
    return spent.count() >= Limits.MaxSeconds;
  }

  void Won() {
    Out.Result = TResult::Won;
    for (std::size_t i = 0; i + 1 < Stack.size(); ++i)
      AppendPlay(Stack[i].Children[Stack[i].Next - 1].Action, Out.Actions);
    AppendPlay(Winning, Out.Actions);
  }

  void Fail(const char* why) {
    Out.Result = TResult::Unknown;
    Out.Error = why;
    Stack.clear();
  }

 public:
  std::uint64_t States() const { return Seen.Size(); }

 private:
  TTable& T;
  const TLimits& Limits;
  TSolution& Out;
  TPositions Positions;
  TKeySet Seen;
  std::vector<TFrame> Stack;
  std::vector<TAction> Candidates;
  TAction Winning;
  std::chrono::steady_clock::time_point Start;
};

}  // namespace

TSolution Solve(const Games::TGameRules& table, const TLimits& limits) {
  const auto start = std::chrono::steady_clock::now();
  TSolution out;
  auto copy = std::make_unique<TTable>();
  if (copy->CopyFrom(table, out.Error)) {
    TTable& t = *copy;
    // What the rule timer still has to do here, the player would see done first.
    const std::size_t size = t.Board1->History.size();
    const int pos = t.Board1->HistoryPos;
    t.Settle();
    const bool settled = t.Board1->History.size() != size || t.Board1->HistoryPos != pos;
    if (t.Won) {
      out.Result = TResult::Won;
    } else {
      TSearch search(t, limits, out);
      search.Run();
      out.States = search.States();
    }
    if (settled && out.Result == TResult::Won) out.Actions.insert(out.Actions.begin(), "settle");
  }
  out.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return out;
}

}  // namespace Solver
