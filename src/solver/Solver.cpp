#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <queue>

#include "solver/Position.h"
#include "solver/Shortcuts.h"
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
  std::uint8_t Kind = 0, From = 0, To = 0, EmptyCol = 0, King = 0, Clicks = 0;
};
static_assert(sizeof(TNode) <= 16);

std::uint32_t CheckOf(const TKey& k) { return static_cast<std::uint32_t>(k.A) ^ static_cast<std::uint32_t>(k.Passes); }

TNode NodeOf(std::uint32_t parent, const TAction& a, const TKey& key) {
  const auto id = [](const TDeck* d) { return static_cast<std::uint8_t>(d ? d->DeckID() : 0); };
  return {parent, CheckOf(key), static_cast<std::uint8_t>(a.Kind), id(a.From), id(a.To),
          static_cast<std::uint8_t>(a.EmptyCol), static_cast<std::uint8_t>(a.King),
          static_cast<std::uint8_t>(a.Clicks)};
}

// How one search orders its queue: which opinion of the estimate, its weight of the waste,
// and how much a position loses for each `Crowding` positions already searched with as many
// cards left in the stock (0: nothing), which spreads the search over the stages of a stock
// turned once instead of spending it all where the stock has run out. A search without side
// steps leaves out the moves of a run from one card it fits on onto another that leave the
// first face up with no way home: such a move is needed only now and then, to put another
// card there, and leaving it out reaches deep wins far sooner. Having left moves out, that
// search proves nothing by running out of positions.
struct TOrder {
  std::size_t Opinion = 0;
  TPositions::TWasteWeights Waste;
  int Crowding = 0;
  bool NoSideSteps = false;
};

// A best-first search over the positions reachable from the copy, each position entered
// once (the key set). The table walks from one position to the next through their common
// ancestor: undo up to it, then the actions down again, which costs far less than keeping
// a copy of every position. Exhausting the queue proves the game lost.
class TSearch {
 public:
  TSearch(TTable& table, const TLimits& limits, TSolution& out, const TOrder& order = {})
      : T(table), Limits(limits), Out(out), Positions(table), Shortcuts(table), Start(std::chrono::steady_clock::now()),
        Order(order), Cap(limits.MaxStates) {
    Positions.SetBuild(Shortcuts.Build());
    Positions.SetWasteWeights(order.Waste);
  }

  // Searches until decided or out of budget, or until `cap` positions are held: then it can
  // be parked (Park) and run on later with a higher cap, losing nothing.
  void Run(std::uint64_t cap) {
    Cap = std::min(cap, Limits.MaxStates - std::min(Spent, Limits.MaxStates));
    if (Nodes.empty()) {
      const TKey root = Positions.Key();
      Nodes.push_back(NodeOf(0, {}, root));
      Seen.Insert(root);
      Path.push_back({0, T.Board1->HistoryPos});
      if (Expand(0)) return Won(0);
    }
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
    for (std::size_t i = Chain.size(); i-- > 0;) AppendPlay(ActionOf(Nodes[Chain[i]]), played, T.Stock);
    AppendPlay(redeal, played);
    return true;
  }

  // Puts the table back at the start, for another search to use meanwhile.
  bool Park() {
    Path.resize(1);
    if (T.UndoTo(Path.back().second)) return true;
    Fail("undo stalled");
    return false;
  }
  // Another search held `states` positions of the budget meanwhile.
  void ShareUsed(std::uint64_t states) { Spent = Before = states; }
  // Positions other searches held before this one, for the progress shown.
  void CountFrom(std::uint64_t states) { Before = states; }
  // Stopped by its cap only: more budget would let it go on.
  bool Paused() const {
    return !Exhausted && Out.Result != TResult::Won && Out.Error.empty() && !Out.Cancelled && Seen.Size() >= Cap &&
           Cap < Limits.MaxStates;
  }

  std::uint64_t States() const { return Seen.Size(); }
  // The moves a search without side steps did not make.
  std::uint64_t SideStepsLeftOut() const { return LeftOut; }
  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count(); }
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
    if (Order.Crowding) ++Searched[StockLeft()];
    const int pos = T.Board1->HistoryPos;
    Shown.clear();
    T.Candidates(Candidates);
    const auto safe = std::find_if(Candidates.begin(), Candidates.end(),
                                   [this](const TAction& a) { return Shortcuts.SafeHome(a); });
    if (safe != Candidates.end()) {
      Candidates = {*safe};
      return TryEach(n, Candidates, 0, pos) || Checked(n);
    }
    const auto turn = std::find_if(Candidates.begin(), Candidates.end(),
                                   [this](const TAction& a) { return Shortcuts.ForcedTurn(a); });
    if (turn != Candidates.end()) {
      // Made alone only when the click did just that: turned the card where it lies.
      TAction a = *turn;
      const Cardscmp::TCard* card = a.From->TopCard();
      const int settled = Settled();
      if (T.Apply(a)) {
        if (a.From->TopCard() == card && card->Face() && Settled() == settled) return Take(n, a) || Back(pos, n);
        if (!T.UndoTo(pos)) {
          Fail("undo stalled");
          return false;
        }
      }
    }
    if (!Limits.StockByRuns || !Shortcuts.PlainStock()) return TryEach(n, Candidates, 0, pos) || Checked(n);
    std::erase_if(Candidates, [this](const TAction& a) { return a.Kind == TKind::Click && a.From == T.Stock; });
    if (TryClicks(n, pos) || !Out.Error.empty()) return Out.Error.empty();
    Later.clear();
    if (TryEach(n, Candidates, 0, pos) || TryLater(n, pos)) return true;
    return Checked(n);
  }

  // Undoes back to position n at history position `pos` after its one action.
  bool Back(int pos, std::uint32_t n) {
    if (!T.UndoTo(pos)) {
      Fail("undo stalled");
      return false;
    }
    return Checked(n);
  }

  bool Checked(std::uint32_t n) {
    if (Out.Error.empty() && CheckOf(Positions.Key()) != Nodes[n].Check)
      Fail("undo did not put the table back as it was");
    return false;
  }

  // Applies each action of `list` from the table's position (history position `base`),
  // recorded as made after `clicks` clicks on the stock, and takes back each. The dialogs'
  // other answers join the list as actions of their own.
  bool TryEach(std::uint32_t n, std::vector<TAction>& list, int clicks, int base) {
    const int turned = TurnedCards();
    for (std::size_t i = 0; i < list.size(); ++i) {
      TAction a = list[i];
      const int onto = a.To ? a.To->CardsCount() : 0;
      if (!T.Apply(a)) continue;
      if (Order.NoSideSteps && SideStep(a, onto)) {
        ++LeftOut;
        if (!T.UndoTo(base)) {
          Fail("undo stalled");
          return false;
        }
        continue;
      }
      if (a.EmptyCol && !list[i].EmptyCol) {
        TAction single = list[i];
        single.EmptyCol = Platform::mrYes;
        list.push_back(single);
      }
      if (a.King && !list[i].King) {
        for (int suit : T.Dialogs.Offered) {
          if (suit == a.King) continue;
          TAction other = list[i];
          other.King = suit;
          list.push_back(other);
        }
      }
      list[i].EmptyCol = a.EmptyCol;
      list[i].King = a.King;
      a.Clicks = clicks;
      if (Take(n, a)) return true;
      if (clicks == 0 && !Shown.empty() && !Shortcuts.Turned(a.From)) {
        // A card the clicks turn up that could go home after this move, which the game
        // would then take there: the move is tried after those clicks too. So is a move
        // after which the game took the waste's own top card home: made after any clicks,
        // it leaves that card in the waste.
        std::size_t from = 0;
        if (TurnedCards() == turned)
          while (from < Shown.size() && !(Shown[from] && Shortcuts.TakenHome(Shown[from]))) ++from;
        if (from < Shown.size()) {
          TAction later = list[i];
          later.Clicks = static_cast<int>(from + 1);
          Later.push_back(later);
        }
      }
      if (!T.UndoTo(base)) {
        Fail("undo stalled");
        return false;
      }
    }
    return false;
  }

  // Move `a`, just made onto a column that held `onto` cards, took a run off a card it fits
  // on, from one column to another, and left that card face up on top where no foundation
  // takes it.
  bool SideStep(const TAction& a, int onto) const {
    if (a.Kind != TKind::Move || onto == 0 || !Column(a.From) || !Column(a.To)) return false;
    const Cardscmp::TCard* left = a.From->TopCard();
    const int moved = a.To->CardsCount() - onto;
    const Cardscmp::TCard* run = moved > 0 ? a.To->CardAt(moved) : nullptr;
    if (!left || !left->Face() || !run) return false;
    const TShortcuts::TFits fits = Shortcuts.Build();
    return (fits ? fits(left, run) : left->Rank() == run->Rank() + 1) && !Shortcuts.TakenHome(left);
  }
  bool Column(const TDeck* d) const {
    for (int i = 1; i <= T.Tableau.Count(); ++i)
      if (T.Tableau[i] == d) return true;
    return false;
  }

  // The table holds the position action `a` of node n led to: queued when new.
  bool Take(std::uint32_t n, const TAction& a) {
    if (T.Won) {
      Winning = a;
      return true;
    }
    const TKey key = Positions.Key();
    if (Seen.Insert(key)) {
      const auto child = static_cast<std::uint32_t>(Nodes.size());
      int priority = Positions.Estimates()[Order.Opinion];
      if (Order.Crowding) priority -= static_cast<int>(Searched[StockLeft()] / static_cast<std::uint64_t>(Order.Crowding));
      Nodes.push_back(NodeOf(n, a, key));
      Queue.push({priority, child});
      if (priority > BestPriority) {
        BestPriority = priority;
        Best = child;
      }
    }
    return false;
  }

  std::size_t StockLeft() const {
    return T.Stock ? std::min<std::size_t>(static_cast<std::size_t>(T.Stock->CardsCount()), Searched.size() - 1) : 0;
  }

  // Cards in the piles the stock's clicks turn cards onto.
  int TurnedCards() const {
    return (T.Waste ? T.Waste->CardsCount() : 0) + (T.DrawFan ? T.DrawFan->CardsCount() : 0);
  }

  // Cards on the piles other than the stock's own.
  int Settled() const {
    int cards = 0;
    for (const TDeck* d : T.Decks())
      if (d != T.Stock && !Shortcuts.Turned(d)) cards += d->CardsCount();
    return cards;
  }

  // The stock by what it brings into play: after each run of k clicks from position n (at
  // history position `pos`), every move of the card turned up. A move elsewhere commutes
  // with the clicks, so it is tried before them (TryEach), except where a card the clicks
  // turn could go home after it (the game's own moves would take it): then also after each
  // run of clicks from the one that shows that card, and after every run where the game
  // took the waste's top card home after it (TryLater). Clicks that change more than
  // the stock and the waste (a card sent home on its own) end in a position of their own.
  bool TryClicks(std::uint32_t n, int pos) {
    Shown.clear();
    const auto counts = [this] {
      return std::array<int, 3>{T.Stock->CardsCount(), T.Waste->CardsCount(), T.DrawFan ? T.DrawFan->CardsCount() : 0};
    };
    const std::array<int, 3> start = counts();
    const int settled = Settled();
    bool turnedOver = false;
    for (int k = 1; k < 256; ++k) {
      turnedOver = turnedOver || !T.Stock->TopCard();
      TAction c{TKind::Click, T.Stock};
      if (!T.Apply(c)) break;
      if (T.Won) {
        Winning = c;
        Winning.Clicks = k - 1;
        return true;
      }
      if (Settled() != settled) {
        c.Clicks = k - 1;
        Take(n, c);
        break;
      }
      // Round again: the same layout with no more passes left.
      if (turnedOver && counts() == start) break;
      const TDeck* top = T.DrawFan && T.DrawFan->TopCard() ? T.DrawFan : T.Waste;
      Shown.push_back(top->TopCard());  // nil after a redeal: nothing shown
      if (!Shown.back()) continue;
      WasteMoves(Turned);
      if (TryEach(n, Turned, k, T.Board1->HistoryPos)) return true;
      if (!Out.Error.empty()) return false;
    }
    if (!T.UndoTo(pos)) Fail("undo stalled");
    return false;
  }

  // The moves of the turned card on top of the waste, as Candidates finds them.
  void WasteMoves(std::vector<TAction>& out) {
    out.clear();
    for (TDeck* s : {T.DrawFan, T.Waste}) {
      if (!s || !s->TopCard()) continue;
      if (s->OnSelect && s->OnSelect.Is<&Games::TGameRules::DenyHandler>()) break;
      Cardscmp::TCard* card = s->TopCard();
      bool take = true;
      if (s->OnSelect) {
        Cardscmp::TCard* c = card;
        s->OnSelect(s, c, take, false);
      }
      if (take) {
        for (TDeck* d : T.Decks()) {
          if (d == s || !d->Visible() || !d->Enabled || !d->OnAddWithRule) continue;
          Cardscmp::TCard* c = card;
          bool accept = true;
          d->OnAddWithRule(d, c, accept, false);
          if (accept) out.push_back({TKind::Move, s, d});
        }
      }
      if (s->OnDoubleSelect) out.push_back({TKind::Double, s});
      break;  // only the top of the fan is in play
    }
  }

  // The moves elsewhere that TryEach found a card for, each after the clicks from those that
  // show it to the end of the round.
  bool TryLater(std::uint32_t n, int pos) {
    for (const TAction& m : Later) {
      for (std::size_t j = static_cast<std::size_t>(m.Clicks); j <= Shown.size(); ++j) {
        TAction later = m;
        later.Clicks = static_cast<int>(j);
        // The move may not be open after these clicks: nothing to search then.
        const bool made = Replay(later);
        if (made && Take(n, later)) return true;
        if (!T.UndoTo(pos)) {
          Fail("undo stalled");
          return false;
        }
      }
    }
    return false;
  }

  // Makes a recorded action again: its clicks on the stock, then the action.
  bool Replay(TAction a) {
    for (int i = 0; i < a.Clicks; ++i) {
      TAction c{TKind::Click, T.Stock};
      if (!T.Apply(c)) return false;
    }
    return T.Apply(a);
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
      if (!Replay(ActionOf(Nodes[Chain[i]]))) {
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
    if (Limits.Progress) Limits.Progress->store(Before + Seen.Size(), std::memory_order_relaxed);
    if (Limits.Cancel && Limits.Cancel->load(std::memory_order_relaxed)) {
      Out.Cancelled = true;
      return true;
    }
    if (Seen.Size() >= Cap) return true;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - Start;
    return spent.count() >= Limits.MaxSeconds;
  }

  void Won(std::uint32_t n) {
    Out.Result = TResult::Won;
    Chain.clear();
    for (std::uint32_t x = n; x != 0; x = Nodes[x].Parent) Chain.push_back(x);
    for (std::size_t i = Chain.size(); i-- > 0;) AppendPlay(ActionOf(Nodes[Chain[i]]), Out.Actions, T.Stock);
    AppendPlay(Winning, Out.Actions, T.Stock);
  }

  TAction ActionOf(const TNode& node) const {
    TAction a;
    a.Kind = static_cast<TKind>(node.Kind);
    a.From = node.From ? T.FindDeck(node.From) : nullptr;
    a.To = node.To ? T.FindDeck(node.To) : nullptr;
    a.EmptyCol = node.EmptyCol;
    a.King = node.King;
    a.Clicks = node.Clicks;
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
  TShortcuts Shortcuts;
  TKeySet Seen;
  std::vector<TNode> Nodes;
  std::priority_queue<TQueued> Queue;
  std::vector<std::pair<std::uint32_t, int>> Path;  // the table's position: node, history position
  std::vector<std::uint32_t> Chain;
  std::vector<TAction> Candidates, Turned, Later;
  std::vector<const Cardscmp::TCard*> Shown;  // the card each run of clicks turned up
  TAction Winning;
  std::chrono::steady_clock::time_point Start;
  const TOrder Order;
  std::array<std::uint64_t, 105> Searched{};  // positions expanded, by the cards left in the stock
  std::uint64_t Cap;
  std::uint64_t Spent = 0;  // positions another search held meanwhile
  std::uint64_t Before = 0;  // positions other searches held before this one
  bool Exhausted = false;
  std::uint64_t LeftOut = 0;
  // The position with the best estimate so far (the root's counts as 0).
  std::uint32_t Best = 0;
  int BestPriority = 0;
};

// Where the first positions searched decide nothing, a search ordered by each other opinion
// of the estimate gets a small share of the budget before the first goes on: each often
// finds quickly the wins the others miss. Then a search without side steps gets a larger
// share: where the others are lost in the many ways of arranging the same runs, it often
// goes straight to a win.
constexpr std::uint64_t FirstShare = 20'000, OtherShare = 50'000, NoSideStepShare = 1'000'000, SideStepProbe = 20'000;

// Runs the other searches with the first parked; true when one decided the game (or
// failed), else the first has run on to the end of its budget.
bool OtherOpinions(TTable& t, TSearch& first, const TLimits& left, TSolution& out) {
  if (!first.Park()) return true;
  std::uint64_t used = 0;
  const auto other = [&](const TOrder& order, std::uint64_t states) {
    TLimits share = left;
    share.MaxSeconds = left.MaxSeconds - first.Seconds();
    share.MaxStates = std::min(states, left.MaxStates - std::min(left.MaxStates, first.States() + used));
    TSearch search(t, share, out, order);
    search.CountFrom(first.States() + used);
    // A search that has met no side step to leave out is the first search over again: it
    // stops early, and if it exhausts the positions meanwhile, the loss is proven.
    search.Run(order.NoSideSteps ? SideStepProbe : share.MaxStates);
    if (search.Paused() && search.SideStepsLeftOut() > 0) search.Run(share.MaxStates);
    used += search.States();
    out.States += search.States();
    out.Bytes = std::max<std::uint64_t>(out.Bytes, first.Bytes() + search.Bytes());
    // Run out having left moves out, it proves nothing.
    if (search.SideStepsLeftOut() > 0 && out.Result == TResult::Lost) out.Result = TResult::Unknown;
    const bool lost = out.Result == TResult::Lost;
    if (out.Result == TResult::Won || lost || !out.Error.empty() || out.Cancelled) return true;
    return !search.Park();
  };
  for (std::size_t opinion = 1; opinion < TPositions::Opinions; ++opinion)
    if (other({.Opinion = opinion}, OtherShare)) return true;
  if (other({.NoSideSteps = true}, NoSideStepShare)) return true;
  first.ShareUsed(used);
  out.Result = TResult::Unknown;
  first.Run(left.MaxStates);
  return false;
}

// A stock dealt onto the waste and never turned over again.
bool TurnedOnce(const TTable& t) { return t.Stock && t.Waste && t.Stock->OnSelect && !t.Stock->OnEmptySelect; }

// Where the stock is turned once only, how soon a search meets a win depends on its order far
// more than on its budget: most wins come early or not at all, and orders that differ a little
// find different deals won. These orders share the budget, each searching from the start;
// the first to win or to exhaust the positions decides.
constexpr std::array<TOrder, 4> OrdersInTurn{{
    {.Crowding = 200},
    {.Waste = {80, 5}},
    {.Waste = {150, 0}},
    {},
}};

void SearchInTurn(TTable& t, const TLimits& limits, TSolution& out, std::chrono::steady_clock::time_point start) {
  const int root = t.Board1->HistoryPos;
  for (std::size_t i = 0; i < OrdersInTurn.size(); ++i) {
    const std::size_t left = OrdersInTurn.size() - i;
    TLimits share = limits;
    if (out.States >= limits.MaxStates) break;
    share.MaxStates = std::max<std::uint64_t>(1, (limits.MaxStates - out.States) / left);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    share.MaxSeconds = (limits.MaxSeconds - spent) / static_cast<double>(left);
    if (share.MaxSeconds <= 0) break;
    if (i > 0 && !t.UndoTo(root)) {
      out.Error = "undo stalled";
      break;
    }
    out.Result = TResult::Unknown;
    TSearch search(t, share, out, OrdersInTurn[i]);
    search.CountFrom(out.States);
    search.Run(share.MaxStates);
    out.States += search.States();
    out.Bytes = std::max<std::uint64_t>(out.Bytes, search.Bytes());
    if (out.Result != TResult::Unknown || !out.Error.empty() || out.Cancelled) break;
  }
}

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
    const bool inTurn = !t.RedealsAfresh && TurnedOnce(t);
    if (inTurn) SearchInTurn(t, limits, out, start);
    while (!inTurn && !t.Won) {
      t.RedealLeftOut = false;
      TSearch search(t, left, out);
      search.Run(FirstShare);
      const bool decided = search.Paused() && OtherOpinions(t, search, left, out);
      out.States += search.States();
      out.Bytes = std::max<std::uint64_t>(out.Bytes, search.Bytes());
      if (decided || out.Result == TResult::Won || !out.Error.empty() || !search.RedealAtBest(played)) break;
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
