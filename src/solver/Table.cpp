/*
 * Rebuilds a game's table for the search and plays on it through the piles' own click handlers.
 * CopyFrom must succeed first; after that Candidates lists actions, Apply makes one and lets the
 * rule timer finish, and UndoTo takes it back. The size and position of the board's history tie
 * these together: they show whether an action did anything and where an undo has to land.
 * AppendPlay writes finished actions out as play text.
 */
#include "solver/Table.h"

namespace Solver {

using namespace Cardscmp;

namespace {

Platform::TPlatform SolverPlatform(Platform::IDialogs* dialogs) {
  Platform::TPlatform p;
  p.Dialogs = dialogs;
  return p;
}

bool Usable(const TDeck* d) { return d->Visible() && d->Enabled; }

// Bottom to top: card id and face, per pile in creation order.
std::vector<int> Layout(const Games::TGameRules& t) {
  std::vector<int> out;
  for (const TDeck* d : t.Decks()) {
    // A negative pile id opens each pile, and a face-down card is negated too: pile 3 holding
    // face-down card 7 under face-up card 12 gives -3, -7, 12.
    out.push_back(-d->DeckID());
    std::vector<int> pile;
    for (const TCard* c = d->TopCard(); c; c = c->Below) pile.push_back(c->Face() ? c->CardID : -c->CardID);
    out.insert(out.end(), pile.rbegin(), pile.rend());
  }
  // The redeal counters belong to the layout, since equal cards with different passes left are not
  // the same position.
  out.push_back(t.Board1->Rotation_Counter());
  out.push_back(t.Board1->Rotation_Number);
  return out;
}

}  // namespace

// The dialogs member is only used once the table plays, after it is constructed.
TTable::TTable() : Games::TGameRules(SolverPlatform(&Dialogs)) { Watched = false; }

bool TTable::CopyFrom(const Games::TGameRules& from, std::string& why) {
  TBoard& b = *Board1;
  Game = from.Game;
  AutoplayOff = from.AutoplayOff;
  ShowStuckMessage = false;  // the search finds dead ends itself
  b.WarnEnabled = false;
  if (!DealFrom(from.DealSeed)) {
    why = "the game is not built";
    return false;
  }

  const TBoard& original = *from.Board1;
  // HistoryPos is the index of the last record in force, -1 for none. With 10 records and
  // HistoryPos 6, records 0 to 6 are replayed and the undone 7 to 9 are left out.
  const int position = std::min(original.HistoryPos, static_cast<int>(original.History.size()) - 1);
  b.History.assign(original.History.begin(), original.History.begin() + (position + 1));
  for (TMoveRecord& r : b.History) r.Animated = 0;
  b.HistoryPos = -1;
  while (b.HistoryPos < position) {
    const int before = b.HistoryPos;
    // A redo that fails or does not advance ends the loop, which could otherwise spin forever; the
    // check below then sees the wrong position.
    if (!b.Redo() || b.HistoryPos <= before) break;
  }
  // A table laid out by other means than play (a test's position, a history that was
  // cleared) is copied pile by pile; the search then starts without a history.
  if (b.HistoryPos != position || Layout(*this) != Layout(from)) {
    b.ClearHistory();
    if (!LayOutAs(from, why)) return false;
  }
  b.SetScore(original.Score());
  b.SetGameStarted(1);
  return true;
}

// Expects the history to be cleared already. On false the table may be half laid out and must not
// be searched.
bool TTable::LayOutAs(const Games::TGameRules& from, std::string& why) {
  const std::vector<TDeck*> mine = Decks();
  const std::vector<TDeck*> theirs = from.Decks();
  bool same = mine.size() == theirs.size();
  for (std::size_t i = 0; same && i < mine.size(); ++i) same = mine[i]->DeckID() == theirs[i]->DeckID();
  if (!same) {
    why = "the table's piles are not the game's";
    return false;
  }
  TBoard& b = *Board1;
  // Off while cards are placed by hand; both ways out of the placing loop turn it on again.
  b.Recording = false;
  for (TDeck* d : mine) {
    while (TCard* c = d->TopCard()) {
      d->RemoveCard(c);
      c->Hide();
    }
  }
  for (std::size_t i = 0; i < mine.size(); ++i) {
    TDeck* d = mine[i];
    const TDeck* o = theirs[i];
    d->CardVal = o->CardVal;
    d->Enabled = o->Enabled;
    d->SetVisible(o->Visible());
    d->SetShowEmpty(o->ShowEmpty());
    d->SetPos(o->Left(), o->Top());
    std::vector<const TCard*> cards;
    for (const TCard* c = o->TopCard(); c; c = c->Below) cards.push_back(c);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
      const int id = (*it)->CardID;
      TCard* c = id >= 1 && id <= 104 ? Cards[static_cast<std::size_t>(id)] : nullptr;
      // All piles were emptied above, so a card that has a host here was already placed: a
      // duplicate is refused just like an id outside 1 to 104.
      if (!c || c->HostDeck) {
        b.Recording = true;
        why = "a card of the table is not one of the game's";
        return false;
      }
      c->Show();
      d->AddCard(c);
      c->SetFace((*it)->Face());
    }
  }
  b.Recording = true;
  BaseRank = from.BaseRank;
  if (GameButton && from.GameButton) GameButton->Enabled = from.GameButton->Enabled;
  b.SetRotation_Counter(from.Board1->Rotation_Counter());
  b.Rotation_Number = from.Board1->Rotation_Number;
  if (Layout(*this) != Layout(from)) {
    why = "the table could not be copied";
    return false;
  }
  return true;
}

// Fires the timer directly instead of waiting for it. A firing that leaves the history unchanged
// ends the loop even if the timer stays enabled, and 1000 firings are the limit.
void TTable::Settle() {
  TTimer& timer = Board1->RuleTimer();
  for (int i = 0; i < 1000 && timer.Enabled() && !Won; ++i) {
    const std::size_t size = Board1->History.size();
    const int pos = Board1->HistoryPos;
    timer.Fire();
    if (!Changed(size, pos)) break;
  }
}

bool TTable::Apply(TAction& a) {
  TBoard& b = *Board1;
  const std::size_t size = b.History.size();
  const int pos = b.HistoryPos;
  b.ClearSelection();
  Dialogs.EmptyColAnswer = a.EmptyCol ? a.EmptyCol : Platform::mrOk;
  Dialogs.King = a.King;
  const int asked = Dialogs.EmptyColAsked;
  Dialogs.Offered.clear();
  switch (a.Kind) {
    case TKind::Move:
      a.From->Click();
      // If the first click did not select the pile, a second would not complete this move, so it
      // is not made.
      if (b.SelectedDeck != a.From) break;
      a.To->Click();
      break;
    case TKind::Click:
      a.From->Click();
      break;
    case TKind::Double:
      a.From->Click();
      a.From->DblClick();
      break;
    case TKind::Button:
      if (GameButton && GameButton->Visible() && GameButton->Enabled) GameButton->Click();
      break;
  }
  if (b.SelectedDeck) b.ClearSelection();
  // Writes the answer used back into the action, so a replay answers alike and TryEach can tell
  // that a question came up and add the other answer.
  if (Dialogs.EmptyColAsked != asked) a.EmptyCol = Dialogs.EmptyColAnswer;
  if (!Dialogs.Offered.empty()) a.King = Dialogs.SuitForm(Dialogs.Offered);
  if (!Changed(size, pos)) return false;
  Settle();
  return true;
}

// Won must be cleared here: left set, it would stop Settle at once and make Take report the next
// action as a win.
bool TTable::UndoTo(int pos) {
  Won = false;
  return Board1->UndoTo(pos) && Board1->HistoryPos == pos;
}

void TTable::Candidates(std::vector<TAction>& out) {
  out.clear();
  ForEachMove(
      [&](TDeck* dest, TCard* card) {
        out.push_back({TKind::Move, card->HostDeck, dest});
        return true;
      },
      false);
  for (TDeck* d : Decks()) {
    if (!Usable(d)) continue;
    // The stock deals when clicked; an empty pile may act on a click (a redeal); a face-down
    // top card elsewhere may turn up when clicked.
    const bool afresh = RedealsAfresh && d == Stock && !d->TopCard() && d->OnEmptySelect;
    // Stays set until Solve clears it, and turns an exhausted search from lost to unknown. With
    // the counter at 1 of 3 it is set; at 3 of 3 no redeal remains and nothing was left out.
    if (afresh && Board1->Rotation_Counter() < Board1->Rotation_Number) RedealLeftOut = true;
    if (afresh) continue;
    const bool faceDown = d != Stock && d->TopCard() && !d->TopCard()->Face() && d->OnSelect &&
                          !d->OnSelect.Is<&Games::TGameRules::DenyHandler>();
    if ((d == Stock && d->TopCard()) || (!d->TopCard() && d->OnEmptySelect) || faceDown)
      out.push_back({TKind::Click, d});
    if (d->TopCard() && d->OnDoubleSelect) out.push_back({TKind::Double, d});
  }
  if (GameButton && GameButton->Visible() && GameButton->Enabled) out.push_back({TKind::Button});
}

// Two clicks on stock 1 before a move from 5 to 12 give click:1, settle, click:1, settle, click:5,
// click:12, settle. Without a stock the leading clicks are dropped.
void AppendPlay(const TAction& a, std::vector<std::string>& out, const TDeck* stock) {
  for (int i = 0; i < a.Clicks && stock; ++i) {
    out.push_back("click:" + std::to_string(stock->DeckID()));
    out.push_back("settle");
  }
  // Dialog answers precede the clicks that raise the question, so they are ready when it is asked.
  if (a.EmptyCol) out.push_back(a.EmptyCol == Platform::mrYes ? "empty-col:single" : "empty-col:column");
  if (a.King) out.push_back("king:" + std::to_string(a.King));
  const auto id = [](const TDeck* d) { return std::to_string(d->DeckID()); };
  switch (a.Kind) {
    case TKind::Move:
      out.push_back("click:" + id(a.From));
      out.push_back("click:" + id(a.To));
      break;
    case TKind::Click:
      out.push_back("click:" + id(a.From));
      break;
    case TKind::Double:
      out.push_back("dbl:" + id(a.From));
      break;
    case TKind::Button:
      out.push_back("button");
      break;
  }
  out.push_back("settle");
}

}  // namespace Solver
