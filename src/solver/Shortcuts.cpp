#include "solver/Shortcuts.h"

#include <algorithm>

namespace Solver {

using namespace Cardscmp;
using G = Games::TGameRules;

namespace {

// U is one rank below L (a King below an Ace where the build wraps), by face alone: a card
// face down now may lie face up there later.
bool Below(const TCard* L, const TCard* U, bool wraps) {
  return L->Rank() == U->Rank() + 1 || (wraps && L->Rank() == 1 && U->Rank() == 13);
}
bool AltDownWrapping(const TCard* L, const TCard* U) { return L->IsBlack() != U->IsBlack() && Below(L, U, true); }
bool AltDown(const TCard* L, const TCard* U) { return L->IsBlack() != U->IsBlack() && Below(L, U, false); }
bool SuitDownWrapping(const TCard* L, const TCard* U) { return L->Suit() == U->Suit() && Below(L, U, true); }
bool AnyDownWrapping(const TCard* L, const TCard* U) { return Below(L, U, true); }

// How a card may come to lie on another on a pile with this add handler, as far as that can
// be said of it: the fit, or nil with `none` set when nothing ever lies on a card there
// (a free cell takes a card only when empty). False when the handler is not one of these.
bool BuildOf(const TDeckEvent& add, TShortcuts::TFits& fits, bool& none) {
  fits = nullptr;
  none = false;
  if (!add || add.Is<&G::DenyHandler>() || add.Is<&G::CellAdd>()) {
    none = true;
    return true;
  }
  if (add.Is<&G::AltDownTableauAdd>() || add.Is<&G::KingAlbertTableauAdd>())
    fits = AltDownWrapping;
  else if (add.Is<&G::SequenceTableauAdd>())
    fits = AltDown;
  else if (add.Is<&G::SuitDownTableauAdd>() || add.Is<&G::SuitDownRunAdd>() || add.Is<&G::AddSuitDownOrEmpty>())
    fits = SuitDownWrapping;
  else if (add.Is<&G::AnyDownTableauAdd>())
    fits = AnyDownWrapping;
  return fits != nullptr;
}

bool BuildsUpInSuit(const TDeckEvent& add) { return add.Is<&G::AddToFoundation>() || add.Is<&G::AddSuitUp>(); }

// What a move leaves behind that reads the table: turning up the card it exposes is the
// only such handler the shortcuts allow.
bool HarmlessAfterMove(const TDeckNEvent& after) { return !after || after.Is<&G::TurnUpExposed>(); }

}  // namespace

TShortcuts::TShortcuts(const Games::TGameRules& table) : T(table) {
  for (int f = 1, n = T.Foundation.Count(); f <= n; ++f) Foundations.push_back(T.Foundation[f]);
  bool builds = !Foundations.empty(), suitUp = builds, homeKnown = builds, afterMoves = true;
  for (TDeck* f : Foundations) {
    suitUp = suitUp && BuildsUpInSuit(f->OnAddWithRule);
    homeKnown = homeKnown && (BuildsUpInSuit(f->OnAddWithRule) || f->OnAddWithRule.Is<&G::AnySuitFoundationAdd>());
  }
  for (TDeck* d : T.Decks()) {
    afterMoves = afterMoves && HarmlessAfterMove(d->OnAfterMove);
    if (std::find(Foundations.begin(), Foundations.end(), d) != Foundations.end()) continue;
    // A pile that looks like a foundation but is none of the row scores cards of its own.
    if (d->ShowEmpty() == seFoundation) builds = false;
    TFits fits = nullptr;
    bool none = false;
    if (!BuildOf(d->OnAddWithRule, fits, none)) builds = false;
    if (fits && std::find(Builds.begin(), Builds.end(), fits) == Builds.end()) Builds.push_back(fits);
  }
  Known = builds;
  Safe = builds && suitUp && afterMoves;

  const TDeck* s = T.Stock;
  const bool turnsOver = s && T.Waste && !T.RedealsAfresh &&
                         (s->OnSelect.Is<&G::DealOneToWaste>() || s->OnSelect.Is<&G::DealOneCounted>() ||
                          s->OnSelect.Is<&G::DealThree>()) &&
                         (!s->OnEmptySelect || s->OnEmptySelect.Is<&G::RedealCounted>() ||
                          s->OnEmptySelect.Is<&G::RedealThree>());
  const auto closed = [](const TDeck* d) {
    return !d || !d->OnAddWithRule || d->OnAddWithRule.Is<&G::DenyHandler>();
  };
  // DealThree fans onto DrawFan; the other handlers need none.
  const bool fan = !s || !s->OnSelect.Is<&G::DealThree>() || T.DrawFan;
  Plain = turnsOver && fan && closed(T.Waste) && closed(T.DrawFan) && closed(T.Stock) && afterMoves && homeKnown;
}

bool TShortcuts::OnFoundation(const TCard* c) const {
  return std::find(Foundations.begin(), Foundations.end(), c->HostDeck) != Foundations.end();
}

bool TShortcuts::SafeHome(const TAction& a) const {
  if (!Safe || a.Kind != TKind::Move || !a.From || !a.To || a.Clicks) return false;
  if (std::find(Foundations.begin(), Foundations.end(), a.To) == Foundations.end()) return false;
  if (std::find(Foundations.begin(), Foundations.end(), a.From) != Foundations.end()) return false;
  const TCard* card = a.From->TopCard();
  if (!card || !card->Face()) return false;
  for (int i = 1; i <= 104; ++i) {
    const TCard* x = T.Cards[static_cast<std::size_t>(i)];
    if (!x || x == card || !x->HostDeck || OnFoundation(x)) continue;
    for (TFits fits : Builds)
      if (fits(card, x)) return false;
  }
  return true;
}

bool TShortcuts::ForcedTurn(const TAction& a) const {
  return Known && a.Kind == TKind::Click && a.From && a.From != T.Stock && !a.Clicks && a.From->TopCard() &&
         !a.From->TopCard()->Face();
}

bool TShortcuts::TakenHome(const TCard* card) const {
  for (const TDeck* f : Foundations) {
    const TCard* top = f->TopCard();
    // An empty foundation's base card arrives by the game's own moves; a foundation that
    // does not say its base may start with any card.
    if (!top) {
      if (f->CardVal < 1 || f->CardVal > 13 || card->Rank() == f->CardVal) return true;
      continue;
    }
    const bool follows = card->Rank() == top->Rank() % 13 + 1;
    if (follows && (f->OnAddWithRule.Is<&G::AnySuitFoundationAdd>() || top->Suit() == card->Suit())) return true;
  }
  return false;
}

}  // namespace Solver
