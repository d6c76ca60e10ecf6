#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <queue>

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

// A position the search has reached: how (its parent and the action from there), and how
// promising it looks.
struct TNode {
  std::uint32_t Parent = 0;
  std::uint32_t Depth = 0;
  TAction Action;
  TKey Key;
  int Priority = 0;
};

// A best-first search over the positions reachable from the copy, each position entered
// once (the key set). The table walks from one position to the next through their common
// ancestor: undo up to it, then the actions down again, which costs far less than keeping
// a copy of every position. Exhausting the queue proves the game lost.
class TSearch {
 public:
  TSearch(TTable& table, const TLimits& limits, TSolution& out)
      : T(table), Limits(limits), Out(out), Positions(table), Start(std::chrono::steady_clock::now()) {}

  void Run() {
    Nodes.push_back({0, 0, {}, Positions.Key()});
    Seen.Insert(Nodes[0].Key);
    Path.push_back({0, T.Board1->HistoryPos});
    if (Expand(0)) return Won(0);
    std::uint64_t steps = 0;
    while (!Queue.empty()) {
      if (++steps % 32 == 0 && OutOfBudget()) return;
      const std::uint32_t n = Queue.top().Node;
      Queue.pop();
      if (!GoTo(n)) return;
      if (Expand(n)) return Won(n);
      if (!Out.Error.empty()) return;
    }
    Out.Result = T.RedealLeftOut ? TResult::Unknown : TResult::Lost;
    Exhausted = true;
  }

  // Every position was searched without the redeal that deals the table anew. Takes it
  // where the search came furthest (the best estimate), adding the way there and the
  // redeal to `played`; false when there is none to take.
  bool RedealAtBest(std::vector<std::string>& played) {
    if (!Exhausted || !T.RedealLeftOut || !T.Stock) return false;
    std::uint32_t best = 0;
    for (std::uint32_t i = 1; i < Nodes.size(); ++i)
      if (Nodes[i].Priority > Nodes[best].Priority) best = i;
    if (!GoTo(best)) return false;
    TAction redeal{TKind::Click, T.Stock};
    const int counter = T.Board1->Rotation_Counter();
    // From a table without a history the redeal leaves none either: the counter tells.
    if (!T.Apply(redeal)) {
      if (T.Board1->Rotation_Counter() == counter) return false;
      T.Settle();
    }
    Chain.clear();
    for (std::uint32_t x = best; x != 0; x = Nodes[x].Parent) Chain.push_back(x);
    for (std::size_t i = Chain.size(); i-- > 0;) AppendPlay(Nodes[Chain[i]].Action, played);
    AppendPlay(redeal, played);
    return true;
  }

  std::uint64_t States() const { return Seen.Size(); }

 private:
  struct TQueued {
    int Priority;
    std::uint32_t Node;
    // The best estimate first; among equals the newest, which keeps the search going deep.
    bool operator<(const TQueued& o) const { return Priority != o.Priority ? Priority < o.Priority : Node < o.Node; }
  };

  // Tries every action of position n (on the table now) and queues those that lead to a
  // position not seen before. True when one of them wins; Winning is that action then.
  bool Expand(std::uint32_t n) {
    const int pos = T.Board1->HistoryPos;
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
      const TKey key = Positions.Key();
      if (Seen.Insert(key)) {
        const auto child = static_cast<std::uint32_t>(Nodes.size());
        const int priority = Positions.Estimate();
        Nodes.push_back({n, Nodes[n].Depth + 1, a, key, priority});
        Queue.push({priority, child});
      }
      if (!T.UndoTo(pos)) {
        Fail("undo stalled");
        return false;
      }
    }
    if (!(Positions.Key() == Nodes[n].Key)) Fail("undo did not put the table back as it was");
    return false;
  }

  // Brings the table to position n: undo to the deepest position its path shares with the
  // table's, then the actions from there.
  bool GoTo(std::uint32_t n) {
    Chain.clear();
    for (std::uint32_t x = n; x != 0; x = Nodes[x].Parent) Chain.push_back(x);
    std::size_t shared = 1;  // the root
    while (shared < Path.size() && shared <= Chain.size() && Path[shared].first == Chain[Chain.size() - shared])
      ++shared;
    if (shared < Path.size()) {
      Path.resize(shared);
      if (!T.UndoTo(Path.back().second)) {
        Fail("undo stalled");
        return false;
      }
    }
    for (std::size_t i = Chain.size() - (shared - 1); i-- > 0;) {
      TAction a = Nodes[Chain[i]].Action;
      if (!T.Apply(a)) {
        Fail("an action found before did nothing the second time");
        return false;
      }
      Path.push_back({Chain[i], T.Board1->HistoryPos});
    }
    if (!(Positions.Key() == Nodes[n].Key)) {
      Fail("an action found before led elsewhere the second time");
      return false;
    }
    return true;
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

  void Won(std::uint32_t n) {
    Out.Result = TResult::Won;
    Chain.clear();
    for (std::uint32_t x = n; x != 0; x = Nodes[x].Parent) Chain.push_back(x);
    for (std::size_t i = Chain.size(); i-- > 0;) AppendPlay(Nodes[Chain[i]].Action, Out.Actions);
    AppendPlay(Winning, Out.Actions);
  }

  void Fail(const char* why) {
    Out.Result = TResult::Unknown;
    Out.Error = why;
    Queue = {};
  }

  TTable& T;
  const TLimits& Limits;
  TSolution& Out;
  TPositions Positions;
  TKeySet Seen;
  std::vector<TNode> Nodes;
  std::priority_queue<TQueued> Queue;
  std::vector<std::pair<std::uint32_t, int>> Path;  // the table's position: node, history position
  std::vector<std::uint32_t> Chain;
  std::vector<TAction> Candidates;
  TAction Winning;
  std::chrono::steady_clock::time_point Start;
  bool Exhausted = false;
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
    // A redeal that deals the table anew is taken once the positions before it are
    // exhausted, and the search starts again from the new deal.
    std::vector<std::string> played;
    TLimits left = limits;
    while (!t.Won) {
      t.RedealLeftOut = false;
      TSearch search(t, left, out);
      search.Run();
      out.States += search.States();
      if (out.Result == TResult::Won || !out.Error.empty() || !search.RedealAtBest(played)) break;
      out.Result = TResult::Unknown;
      left.MaxStates = limits.MaxStates > out.States ? limits.MaxStates - out.States : 0;
      left.MaxSeconds = limits.MaxSeconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (left.MaxStates == 0 || left.MaxSeconds <= 0) break;
    }
    if (t.Won) out.Result = TResult::Won;
    // A redeal taken at one position of many proves no loss.
    if (!played.empty() && out.Result == TResult::Lost) out.Result = TResult::Unknown;
    if (out.Result == TResult::Won) out.Actions.insert(out.Actions.begin(), played.begin(), played.end());
    if (settled && out.Result == TResult::Won) out.Actions.insert(out.Actions.begin(), "settle");
  }
  out.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return out;
}

}  // namespace Solver
