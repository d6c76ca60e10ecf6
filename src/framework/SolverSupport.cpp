/*
 * Runs the solver on copies of the table and turns its solutions into an answer text, a replay, a
 * live verdict, a voted best move or a deal number. A solution is a flat list of action strings;
 * EndOfMove cuts it into moves, and counting, replaying and taking the first move all rest on that
 * cut. The job classes copy the table in their constructors, so those belong on the table's
 * thread, while Run may go elsewhere with atomics carrying cancel and progress. TLiveVerdict only
 * keeps the books: its caller starts and cancels searches as Poll says and reports back through
 * Finished.
 */
#include "framework/SolverSupport.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <thread>

#include "framework/Main_F.h"
#include "framework/PlayerActions.h"
#include "solver/Table.h"

namespace Framework {

using Cardscmp::TCard;
using Cardscmp::TDeck;

namespace {

std::string Fill(const char* text, long long n) {
  std::string s = text;
  if (const auto at = s.find("%1"); at != std::string::npos) s.replace(at, 2, std::to_string(n));
  return s;
}

// The dialog answers, "empty-col:" and "king:", are left out: they prepare a click and make no
// move by themselves.
bool IsPlayerAction(const std::string& a) {
  return a.rfind("click:", 0) == 0 || a.rfind("dbl:", 0) == 0 || a.rfind("ctrl:", 0) == 0 ||
         a.rfind("right:", 0) == 0 || a == "button";
}

// One move of a solution: from `from` up to and including the settle after its clicks
// (or the end). Returns the index after it.
std::size_t EndOfMove(const std::vector<std::string>& actions, std::size_t from) {
  bool acted = false;
  std::size_t i = from;
  for (; i < actions.size(); ++i) {
    if (actions[i] == "settle") {
      // A settle in first place is a step of its own; one that follows only dialog answers is
      // passed over. With "settle", "king:2", "click:5", "settle" a start at 0 returns 1 and a
      // start at 1 returns 4. From any index inside the list the result is greater than `from`,
      // which the loop in MoveCount needs to end.
      if (acted || i == from) return i + 1;
      continue;
    }
    if (IsPlayerAction(actions[i])) acted = true;
  }
  return i;
}

}  // namespace

// ---- TSolveJob ------------------------------------------------------------------------------

TSolveJob::TSolveJob(const Games::TGameRules& table, const Solver::TLimits& limits)
    : Copy(std::make_unique<Solver::TTable>()), Limits(limits) {
  // A failed copy leaves Copy null with the reason in CopyError, and Run hands that back as the
  // solution's error without searching.
  if (!Copy->CopyFrom(table, CopyError)) Copy.reset();
  // The limits point into this object, replacing any pointers the caller had set, so the job must
  // stay alive and in place until Run has returned.
  Limits.Cancel = &Cancelled;
  Limits.Progress = &States;
}

TSolveJob::~TSolveJob() = default;

Solver::TSolution TSolveJob::Run() {
  if (!Copy) {
    Solver::TSolution out;
    out.Error = CopyError;
    return out;
  }
  Solver::TSolution out = Solver::Solve(*Copy, Limits);
  States.store(out.States, std::memory_order_relaxed);
  return out;
}

std::uint64_t PositionKey(const Games::TGameRules& table) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
      // Each value goes in byte by byte, lowest first, and the multiplication makes the order
      // count: the same cards in another order give another sequence to hash.
      h ^= static_cast<std::uint8_t>(v >> (8 * i));
      h *= 1099511628211ull;
    }
  };
  mix(table.Game);
  mix(table.DealSeed);
  for (const TDeck* d : table.Decks()) {
    // The pile's number goes in ahead of its cards, so a card that passes from the end of one pile
    // to the start of the next still changes the sequence. The sign carries the face: card 12 goes
    // in as 12 face up and as -12 face down.
    mix(-d->DeckID());
    for (const TCard* c = d->TopCard(); c; c = c->Below) mix(c->Face() ? c->CardID : -c->CardID);
  }
  mix(table.Board1->Rotation_Counter());
  mix(table.Board1->Rotation_Number);
  return h;
}

int MoveCount(const std::vector<std::string>& actions) {
  int moves = 0;
  for (std::size_t i = 0; i < actions.size();) {
    const std::size_t end = EndOfMove(actions, i);
    // Stretches without a click or button, such as a leading settle, are not counted. "settle",
    // "click:3", "settle", "king:1", "click:4", "settle" splits into three stretches and gives 2.
    if (std::any_of(actions.begin() + static_cast<std::ptrdiff_t>(i), actions.begin() + static_cast<std::ptrdiff_t>(end),
                    IsPlayerAction))
      ++moves;
    i = end;
  }
  return moves;
}

// ---- the answer ----------------------------------------------------------------------------------

Solver::TLimits AskLimits() { return {.MaxStates = 2'000'000, .MaxSeconds = 30}; }

std::string AnswerText(const Solver::TSolution& s) {
  switch (s.Result) {
    case Solver::TResult::Won:
      return Fill(CanBeWonText, MoveCount(s.Actions));
    case Solver::TResult::Lost:
      return CannotBeWonText;
    case Solver::TResult::Unknown:
      break;
  }
  return UndecidedText;
}

// ---- TShowMe ----------------------------------------------------------------------------------------

TShowMe::TShowMe(TMain_F& main, std::vector<std::string> actions)
    : EmptyColAnswer(Platform::mrOk), Main(main), Actions(std::move(actions)) {
  // The player's game is recorded as given up before the mark is set and before any action of the
  // solution touches the table.
  Main.RecordAbandoned();
  Main.ShownBySolver = true;
}

bool TShowMe::Step() {
  if (Done()) return false;
  const std::size_t end = EndOfMove(Actions, Next);
  for (; Next < end; ++Next) {
    if (!Apply(Actions[Next])) {
      // A failed action makes Done true, since the later actions were worked out for a position
      // that was not reached. Actions already applied in this step stay on the table.
      Next = Actions.size();
      return false;
    }
  }
  return true;
}

bool TShowMe::Apply(const std::string& action) {
  if (action == "settle") {
    Settle();
    return true;
  }
  if (action == "empty-col:single" || action == "empty-col:column") {
    // The answer is stored ahead of the click that raises the question, and stays for later moves
    // until another answer replaces it.
    EmptyColAnswer = action == "empty-col:single" ? Platform::mrYes : Platform::mrOk;
    return true;
  }
  if (action == "button") return PressGameButton(Main);
  const auto colon = action.find(':');
  if (colon == std::string::npos) return false;
  const std::string verb = action.substr(0, colon);
  int arg = 0;
  const char* first = action.data() + colon + 1;
  const char* last = action.data() + action.size();
  const auto [p, ec] = std::from_chars(first, last, arg);
  // The whole rest of the text must be a number: "click:7" gives pile 7, while "click:" and
  // "click:7x" fail and end the show.
  if (ec != std::errc() || p != last) return false;
  if (verb == "king") {
    if (arg < 1 || arg > 4) return false;
    KingAnswer = arg;
    return true;
  }
  TDeck* pile = Main.FindDeck(arg);
  return pile && DoPileAction(verb, *pile);
}

void TShowMe::Settle() {
  Cardscmp::TTimer& timer = Main.Board1->RuleTimer();
  // The solver settles its copy with the timer running, as it runs after a deal; a table
  // opened from a file or just undone has it stopped until the player acts.
  if (timer.HasHandler() && !timer.Enabled() && !Main.Won) timer.Start();
  // The timer is fired by hand, without waiting for its interval. A firing that leaves both the
  // length and the position of the history as they were means the rules have nothing more to do.
  // The conditions are tested again each time because a firing may win the game or stop the timer,
  // and the cap of 1000 ends a rule that would keep moving cards forever.
  for (int i = 0; i < 1000 && timer.Enabled() && timer.HasHandler() && !Main.Won; ++i) {
    const std::size_t size = Main.Board1->History.size();
    const int pos = Main.Board1->HistoryPos;
    timer.Fire();
    if (Main.Board1->History.size() == size && Main.Board1->HistoryPos == pos) break;
  }
}

// ---- the live verdict ---------------------------------------------------------------------------------

const char* VerdictText(TVerdict v) {
  switch (v) {
    case TVerdict::None:
      return "";
    case TVerdict::Winnable:
      return "Winnable";
    case TVerdict::Lost:
      return "Lost";
    case TVerdict::Searching:
    case TVerdict::Unknown:
      break;
  }
  return "?";
}

Solver::TLimits VerdictLimits() { return {.MaxStates = 150'000, .MaxSeconds = 0.5}; }

// The members have no lock, so Poll and Finished must be called on the same thread. A new key 5
// only sets Searching and takes a new generation, say 1; a second poll with 5 asks for a start
// numbered 1. If key 9 comes next, the poll asks for a cancel and moves to generation 2, so a late
// Finished(1) changes nothing.
TLiveVerdict::TPoll TLiveVerdict::Poll(std::uint64_t key, bool playing) {
  TPoll out;
  if (!Enabled || !playing) {
    out.Cancel = Running();
    if (out.Cancel) RunningGeneration = 0;
    Current = TVerdict::None;
    Key = 0;
    Searched = false;
    // A search may still report after its cancel; the new number keeps that answer from bringing
    // back a verdict.
    ++Generation;
    return out;
  }
  if (key != Key) {
    Key = key;
    Searched = false;
    ++Generation;
    Current = TVerdict::Searching;
    out.Cancel = Running();
    if (out.Cancel) RunningGeneration = 0;
    return out;
  }
  // The position stood for a whole poll: the move has settled.
  if (!Searched && !Running()) {
    // The flag stays set after the answer, so a position that came out Unknown is not searched
    // again at every poll.
    Searched = true;
    RunningGeneration = Generation;
    out.Start = true;
    out.Generation = Generation;
  }
  return out;
}

void TLiveVerdict::Finished(std::uint64_t generation, const Solver::TSolution& s) {
  // Only the search now counted as running clears the mark. A cancelled one that ends late must
  // not, or Poll could start a second search beside the newer one.
  if (generation == RunningGeneration) RunningGeneration = 0;
  if (generation != Generation || !Enabled) return;
  switch (s.Result) {
    case Solver::TResult::Won:
      Current = TVerdict::Winnable;
      break;
    case Solver::TResult::Lost:
      Current = TVerdict::Lost;
      break;
    case Solver::TResult::Unknown:
      Current = TVerdict::Unknown;
      break;
  }
}

// ---- "Best Move" -------------------------------------------------------------------------------------

namespace {

// Deals the face-down cards of the table among its face-down places: the cards taken in
// the order of their faces (a card's identity may say where it was dealt), shuffled by the
// generator. Where they lay never enters.
void Rearrange(Games::TGameRules& t, std::uint32_t seed) {
  struct TSlot {
    TDeck* Pile;
    TCard* Card;
    bool Up, Visible;
  };
  std::vector<std::vector<TSlot>> piles;
  std::vector<TCard*> hidden;
  for (TDeck* d : t.Decks()) {
    std::vector<TSlot> pile;
    for (TCard* c = d->TopCard(); c; c = c->Below) pile.push_back({d, c, c->Face(), c->Visible()});
    // TopCard and Below run from the top down; the piles are rebuilt from the bottom up, so the
    // order is turned here.
    std::reverse(pile.begin(), pile.end());
    for (const TSlot& s : pile)
      if (!s.Up) hidden.push_back(s.Card);
    piles.push_back(std::move(pile));
  }
  std::sort(hidden.begin(), hidden.end(), [](const TCard* a, const TCard* b) {
    // CardID only orders cards of equal face, so it cannot change which faces end up in which
    // places.
    return a->CardFace() != b->CardFace() ? a->CardFace() < b->CardFace() : a->CardID < b->CardID;
  });
  Games::TGenerator g;
  g.Seed = seed;
  // A Fisher-Yates shuffle from the end: each pass picks one of the i cards not yet fixed and puts
  // it in the last open place.
  for (std::size_t i = hidden.size(); i > 1; --i) std::swap(hidden[i - 1], hidden[g.Random(static_cast<std::uint32_t>(i))]);
  // Taking the piles apart is no move of the game, so the history is emptied and recording stays
  // off until they stand again.
  t.Board1->ClearHistory();
  t.Board1->Recording = false;
  // Every pile is emptied before the first card goes back, because a hidden card may land in a
  // pile other than its own and must not lie in two at once.
  for (TDeck* d : t.Decks())
    while (TCard* c = d->TopCard()) d->RemoveCard(c);
  std::size_t next = 0;
  for (std::vector<TSlot>& pile : piles) {
    for (TSlot& s : pile) {
      // Face-up cards return to their own places. Face and visibility come from the place, not
      // from the card put there, and `next` ends exactly at the size of `hidden`, since both count
      // the face-down places.
      TCard* c = s.Up ? s.Card : hidden[next++];
      s.Pile->AddCard(c);
      c->SetFace(s.Up);
      if (s.Visible)
        c->Show();
      else
        c->Hide();
    }
  }
  t.Board1->Recording = true;
}

bool AnyFaceDown(const Games::TGameRules& t) {
  for (const TDeck* d : t.Decks())
    for (const TCard* c = d->TopCard(); c; c = c->Below)
      if (!c->Face()) return true;
  return false;
}

}  // namespace

std::vector<std::string> FirstMove(const std::vector<std::string>& actions) {
  std::size_t from = 0;
  // "settle", "click:3", "settle", "click:4", "settle" gives "click:3", "settle". A list that is
  // empty or holds just one settle gives an empty move, which the vote passes over.
  if (!actions.empty() && actions[0] == "settle") from = 1;
  const std::size_t end = EndOfMove(actions, from);
  return {actions.begin() + static_cast<std::ptrdiff_t>(from), actions.begin() + static_cast<std::ptrdiff_t>(end)};
}

TBestMoveJob::TBestMoveJob(const Games::TGameRules& table, const TBestMoveOptions& options) : Options(options) {
  Options.Arrangements = std::clamp(Options.Arrangements, 1, 64);
  const bool shuffle = AnyFaceDown(table);
  // With nothing face down every copy would be the same, so one search decides.
  const int count = shuffle ? Options.Arrangements : 1;
  for (int k = 0; k < count; ++k) {
    auto copy = std::make_unique<Solver::TTable>();
    std::string why;
    if (!copy->CopyFrom(table, why)) break;
    // The first arrangement uses Seed itself and the others step away from it, wrapping at 32
    // bits. The multiplier is odd, so different k give different seeds, and the same Seed repeats
    // the same arrangements.
    if (shuffle) Rearrange(*copy, Options.Seed + static_cast<std::uint32_t>(k) * 2654435761u);
    Copies.push_back(std::move(copy));
  }
  Options.Limits.Cancel = &Cancelled;
}

TBestMoveJob::~TBestMoveJob() = default;

TBestMove TBestMoveJob::Run() {
  TBestMove out;
  // The arrangements are searched on a few threads at once; the vote goes in their order.
  std::vector<Solver::TSolution> found(Copies.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // Each thread takes the next free index and writes only that entry of `found`, so the results
    // need no lock; they are read after the joins.
    for (std::size_t k; (k = next.fetch_add(1)) < Copies.size() && !Cancelled.load();) {
      found[k] = Solver::Solve(*Copies[k], Options.Limits);
      States.fetch_add(found[k].States, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> threads;
  const int jobs = std::clamp(Options.Jobs, 1, 16);
  // The count starts at 1 because the calling thread works too: 4 jobs mean three extra threads,
  // and fewer when there are fewer copies.
  for (int i = 1; i < jobs && static_cast<std::size_t>(i) < Copies.size(); ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  out.Cancelled = Cancelled.load();
  // After a cancel some entries may never have been searched, so no vote is taken.
  if (out.Cancelled) return out;

  std::map<std::vector<std::string>, int> wins;
  std::vector<std::vector<std::string>> order;  // first found first, for ties
  for (const Solver::TSolution& s : found) {
    ++out.Arrangements;
    if (s.Result != Solver::TResult::Won) continue;
    std::vector<std::string> move = FirstMove(s.Actions);
    if (move.empty()) continue;
    // Moves are compared by all their actions, so the same click with another dialog answer is
    // voted on separately.
    if (wins[move]++ == 0) order.push_back(move);
  }
  for (const auto& move : order) {
    // The strict comparison leaves a tie with the move found first: with 3, 5 and 5 wins the
    // second is taken.
    if (wins[move] > out.Wins) {
      out.Wins = wins[move];
      out.Actions = move;
    }
  }
  return out;
}

// ---- winnable-only dealing ------------------------------------------------------------------------------

TWinnableDeal DrawWinnableDeal(int game, int autoplayOff, std::uint32_t first, const TWinnableOptions& options,
                               const std::atomic<bool>* cancel, const std::function<void(int)>& progress) {
  TWinnableDeal out;
  const int draws = std::max(1, options.MaxDraws);
  std::vector<std::uint32_t> numbers{first};
  Games::TGenerator g;
  g.Seed = first;
  while (static_cast<int>(numbers.size()) < draws) numbers.push_back(g.Random(2147483647u) + 1u);
  const int jobs = std::clamp(options.Jobs, 1, 16);
  for (int at = 0; at < draws; at += jobs) {
    if (cancel && cancel->load()) break;
    // The last batch may be short: 20 draws with 8 jobs run as 8, 8 and 4.
    const int n = std::min(jobs, draws - at);
    std::vector<Solver::TResult> results(static_cast<std::size_t>(n), Solver::TResult::Unknown);
    const auto solve = [&](int i) {
      Games::TGameRules table;
      table.Game = game;
      table.AutoplayOff = autoplayOff;
      // A number that cannot be dealt keeps the result Unknown and counts as a failed draw.
      if (!table.DealFrom(numbers[static_cast<std::size_t>(at + i)])) return;
      Solver::TLimits limits = options.Limits;
      limits.Cancel = cancel;
      results[static_cast<std::size_t>(i)] = Solver::Solve(table, limits).Result;
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < n; ++i) threads.emplace_back(solve, i);
    solve(0);
    for (std::thread& t : threads) t.join();
    // Results are read in the order of the draws, not of finishing, so the earliest win in a batch
    // is taken. Draws counts from 1: at = 4 and i = 1 give 6.
    for (int i = 0; i < n; ++i) {
      out.Draws = at + i + 1;
      out.Number = numbers[static_cast<std::size_t>(at + i)];
      if (results[static_cast<std::size_t>(i)] == Solver::TResult::Won) {
        out.Found = true;
        if (progress) progress(out.Draws);
        return out;
      }
    }
    if (progress) progress(out.Draws);
  }
  // A cancel before the first batch leaves nothing drawn, and the caller still gets a number to
  // deal.
  if (out.Draws == 0) out.Number = first;
  return out;
}

std::string NoWinnableDealNotice(int draws) { return Fill(NoWinnableDealText, draws); }

// ---- menus and settings ---------------------------------------------------------------------------------

void TSolverOptions::Load(const Platform::ISettingsStore& store) {
  const auto read = [&](const char* key, bool fallback) {
    const auto text = store.ReadString("Cards", key);
    int v = 0;
    if (!text) return fallback;
    // The text must be a whole integer, and any but 0 means on: "2" is on, while "yes" or "1x"
    // gives the fallback.
    const auto [p, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || p != text->data() + text->size()) return fallback;
    return v != 0;
  };
  LiveVerdict = read(LiveVerdictKey, true);
  WinnableOnly = read(WinnableOnlyKey, false);
}

bool TSolverOptions::Save(Platform::ISettingsStore& store) const {
  store.WriteString("Cards", LiveVerdictKey, LiveVerdict ? "1" : "0");
  store.WriteString("Cards", WinnableOnlyKey, WinnableOnly ? "1" : "0");
  return store.Flush();
}

namespace {

void InsertAfter(std::vector<TMenuItem>& menus, const std::string& after, TMenuItem item) {
  // An item already present is left alone, so adding the menus twice makes no duplicates. If no
  // top menu directly holds `after`, the item is dropped without notice.
  if (FindItem(menus, item.Name)) return;
  for (TMenuItem& top : menus) {
    for (std::size_t i = 0; i < top.Items.size(); ++i) {
      if (top.Items[i].Name == after) {
        top.Items.insert(top.Items.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(item));
        return;
      }
    }
  }
}

TMenuItem Check(std::string name, std::string caption, bool checked) {
  TMenuItem item{.Name = std::move(name), .Caption = std::move(caption)};
  item.Checkable = true;
  item.Checked = checked;
  return item;
}

}  // namespace

void AddSolverMenus(std::vector<TMenuItem>& menus, const TSolverOptions& options) {
  // F6 and Ctrl+B are no other command's keys.
  InsertAfter(menus, "Game_MI", {.Name = "CanBeWon1", .Caption = "Can This Game Be Won?", .Shortcut = "F6"});
  InsertAfter(menus, "ShowNextMove1", {.Name = "BestMove1", .Caption = "Best Move", .Shortcut = "Ctrl+B"});
  // BestMove1 must be in the menu by now, since this item is placed after it.
  InsertAfter(menus, "BestMove1", Check("LiveVerdict1", "Live Verdict", options.LiveVerdict));
  InsertAfter(menus, "OptionsDlg1", Check("WinnableOnly1", "Deal Winnable Games Only", options.WinnableOnly));
}

void SyncSolverMenus(std::vector<TMenuItem>& menus, const TSolverOptions& options, bool dealt) {
  if (TMenuItem* i = FindItem(menus, "CanBeWon1")) i->Enabled = dealt;
  if (TMenuItem* i = FindItem(menus, "BestMove1")) i->Enabled = dealt;
  if (TMenuItem* i = FindItem(menus, "LiveVerdict1")) i->Checked = options.LiveVerdict;
  if (TMenuItem* i = FindItem(menus, "WinnableOnly1")) i->Checked = options.WinnableOnly;
}

}  // namespace Framework
