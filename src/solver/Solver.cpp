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

// A position the search has reached, in 16 bytes: how (its parent and the action from
// there, the piles by their identities), and a check of its key that the walk back to it
// must meet.
struct TNode {
  std::uint32_t Parent = 0;
  std::uint32_t Check = 0;
  std::uint8_t Kind = 0, From = 0, To = 0, EmptyCol = 0, King = 0;
};
static_assert(sizeof(TNode) <= 16);

std::uint32_t CheckOf(const TKey& k) { return static_cast<std::uint32_t>(k.A) ^ static_cast<std::uint32_t>(k.Passes); }

TNode NodeOf(std::uint32_t parent, const TAction& a, const TKey& key) {
  const auto id = [](const TDeck* d) { return static_cast<std::uint8_t>(d ? d->DeckID() : 0); };
  return {parent, CheckOf(key), static_cast<std::uint8_t>(a.Kind), id(a.From), id(a.To),
          static_cast<std::uint8_t>(a.EmptyCol), static_cast<std::uint8_t>(a.King)};
}

// A best-first search over the positions reachable from the copy, each position entered
// once (the key set). The table walks from one position to the next through their common
// ancestor: undo up to it, then the actions down again, which costs far less than keeping
// a copy of every position. Exhausting the queue proves the game lost.
class TSearch {
 public:
  TSearch(TTable& table, const TLimits& limits, TSolution& out)
      : T(table), Limits(limits), Out(out), Positions(table), Start(std::chrono::steady_clock::now()) {}

  void Run() {
    const TKey root = Positions.Key();
    Nodes.push_back(NodeOf(0, {}, root));
    Seen.Insert(root);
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
    if (!GoTo(Best)) return false;
    TAction redeal{TKind::Click, T.Stock};
    const int counter = T.Board1->Rotation_Counter();
    // From a table without a history the redeal leaves none either: the counter tells.
    if (!T.Apply(redeal)) {
      if (T.Board1->Rotation_Counter() == counter) return false;
      T.Settle();
    }
    Chain.clear();
    for (std::uint32_t x = Best; x != 0; x = Nodes[x].Parent) Chain.push_back(x);
    for (std::size_t i = Chain.size(); i-- > 0;) AppendPlay(ActionOf(Nodes[Chain[i]]), played);
    AppendPlay(redeal, played);
    return true;
  }

  std::uint64_t States() const { return Seen.Size(); }
  // What the search holds in memory for its positions.
  std::size_t Bytes() const {
    return Seen.Bytes() + Nodes.capacity() * sizeof(TNode) + Queue.size() * sizeof(TQueued);
  }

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
        Nodes.push_back(NodeOf(n, a, key));
        Queue.push({priority, child});
        if (priority > BestPriority) {
          BestPriority = priority;
          Best = child;
        }
      }
      if (!T.UndoTo(pos)) {
        Fail("undo stalled");
        return false;
      }
    }
    if (CheckOf(Positions.Key()) != Nodes[n].Check) Fail("undo did not put the table back as it was");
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
      TAction a = ActionOf(Nodes[Chain[i]]);
      if (!T.Apply(a)) {
        Fail("an action found before did nothing the second time");
        return false;
      }
      Path.push_back({Chain[i], T.Board1->HistoryPos});
    }
    if (CheckOf(Positions.Key()) != Nodes[n].Check) {
      Fail("an action found before led elsewhere the second time");
      return false;
    }
    return true;
  }

  bool OutOfBudget() {
    if (Limits.Progress) Limits.Progress->store(Seen.Size(), std::memory_order_relaxed);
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
    for (std::size_t i = Chain.size(); i-- > 0;) AppendPlay(ActionOf(Nodes[Chain[i]]), Out.Actions);
    AppendPlay(Winning, Out.Actions);
  }

  TAction ActionOf(const TNode& node) const {
    TAction a;
    a.Kind = static_cast<TKind>(node.Kind);
    a.From = node.From ? T.FindDeck(node.From) : nullptr;
    a.To = node.To ? T.FindDeck(node.To) : nullptr;
    a.EmptyCol = node.EmptyCol;
    a.King = node.King;
    return a;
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
  // The position with the best estimate so far (the root's counts as 0).
  std::uint32_t Best = 0;
  int BestPriority = 0;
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
      out.Bytes = std::max<std::uint64_t>(out.Bytes, search.Bytes());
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
