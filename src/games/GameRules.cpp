/*
 * Holds the table shared by the solitaire games and the steps of a deal. DealFrom seeds the
 * generator and calls RunSetup, which finds the family of the current game and lets its Setup
 * create piles, gather the cards and deal them. While a game is played, its rule timer can end in
 * WinOrStuckCheck, which tests for a win and then searches for a remaining move with ForEachMove,
 * the same walk that fills the hints. The cards are created once and reused, while ClearTable
 * frees the piles and resets the per-game state; DealFrom does not call it.
 */
#include "games/GameRules.h"

#include "games/Catalogue.h"

#include <algorithm>
#include <functional>

namespace Games {

using namespace Cardscmp;

TGameRules::TGameRules(Platform::TPlatform platform) : TForm(platform) {
  Board1 = Create<TBoard>();
  // Two packs are made up front; a one-pack game gathers only cards 1 to 52, and the rest stay
  // hidden.
  for (int i = 1; i <= 104; ++i) {
    TCard* c = Create<TCard>();
    c->Hide();
    c->SetCardFace(CardFaceOfID(i));
    c->CardID = i;
    Cards[i] = c;
  }
}

TGameRules::~TGameRules() = default;

void TGameRules::SetYouAreStuck(bool value) {
  if (value == Stuck) return;
  Stuck = value;
  StuckChanged();
}

void TGameRules::GameWon() {
  Board1->RuleTimer().Stop();
  Won = true;
}

int TGameRules::EmptyColDlg() { return GetPlatform().Dialogs->EmptyColDlg(); }

int TGameRules::SuitForm(const std::vector<int>& suits) { return GetPlatform().Dialogs->SuitForm(suits); }

TColumnChoice TGameRules::AskEmptyColumn() {
  switch (EmptyColDlg()) {
    case Platform::mrOk:
      return TColumnChoice::Column;
    case Platform::mrYes:
      return TColumnChoice::Single;
    default:
      return TColumnChoice::Cancel;
  }
}

namespace {
// The family of every index, from the immutable family list.
const std::array<const TFamily*, GameCount>& FamilyTable() {
  // Built on the first call and kept. An index that no family lists stays null, which HasSetup and
  // RunSetup read as no setup.
  static const auto table = [] {
    std::array<const TFamily*, GameCount> t{};
    for (const TFamily* family : Families())
      for (const int game : family->Games) t[static_cast<std::size_t>(game)] = family;
    return t;
  }();
  return table;
}
}  // namespace

bool TGameRules::HasSetup(int game) { return IsGame(game) && FamilyTable()[static_cast<std::size_t>(game)]; }

bool TGameRules::RunSetup() {
  if (!IsGame(Game)) Game = 0;
  const TFamily* family = FamilyTable()[static_cast<std::size_t>(Game)];
  if (!family) return false;
  // Read before Setup runs, so it keeps the seed the deal started from.
  DealSeed = Generator.Seed;
  family->Setup(*this);
  return true;
}

bool TGameRules::DealFrom(std::uint32_t seed) {
  TBoard& b = *Board1;
  // Reset before RunSetup, because a setup may put its own values here: the counted stock sets 1
  // and 2.
  b.SetRotation_Counter(-1);
  b.Rotation_Number = -1;
  b.Recording = false;
  Generator.Seed = seed;
  const bool dealt = RunSetup();
  b.ClearHistory();
  b.Recording = true;
  if (b.RuleTimer().HasHandler()) b.RuleTimer().Start();
  return dealt;
}

void TGameRules::ClearTable() {
  Stuck = false;
  if (GameButton) {
    Free(GameButton);
    GameButton = nullptr;
  }
  Board1->OnAfterUndo = {};
  Board1->OnAfterRedo = {};
  Board1->ClearSelection();
  Board1->RuleTimer().Stop();
  for (TDeck* d : Decks()) Free(d);
  // Turning the cards down must not enter the history; the earlier state is put back afterwards
  // instead of being forced on.
  const bool recording = Board1->Recording;
  Board1->Recording = false;
  for (int i = 1; i <= 104; ++i) {
    TCard* c = Cards[i];
    // Its pile is freed already: detach first, so turning it down never looks at the pile.
    c->HostDeck = nullptr;
    c->Below = nullptr;
    c->Hide();
    c->SetFace(false);
    c->SetSelectedQuiet(false);
    c->SetCursor(crDefault);
  }
  Board1->Recording = recording;
  Board1->HintCount = 0;
  Board1->ShownCard = nullptr;
  Board1->Invalidate();
  Waste = Stock = DrawFan = nullptr;
  for (auto* piles : {&PilesA, &PilesB, &PilesC, &PilesD, &Tableau, &Reserve, &Foundation}) piles->Clear();
  SmallPiles.Clear();
  InterchangeablePiles.clear();
  BaseRank = 0;
  SingleCardsToSpaces = false;
  DealRowPiles = 8;
  RedealsAfresh = false;
  Board1->IDCounter = 0;
  Board1->SetGameStarted(0);
  Won = false;
}

namespace {
bool Usable(const TDeck* d) { return d->Visible() && d->Enabled; }
}  // namespace

// Every (target, card) pair a pile would accept in query mode, sources and targets in
// component order; `visit` returns false to stop the walk. With `stockIsAMove`, a stock that
// can be clicked (cards left, or the ring of a further pass) stops it too. False when stopped.
bool TGameRules::ForEachMove(const std::function<bool(TDeck* dest, TCard* card)>& visit, bool stockIsAMove) {
  const auto decks = Decks();
  for (TDeck* s : decks) {
    if (!Usable(s)) continue;
    const bool denies = s->OnSelect.Is<&TGameRules::DenyHandler>();
    if (stockIsAMove && s == Stock && (s->TopCard() || s->ShowEmpty() == seGreenRing) && !denies) return false;
    // A face-down top card that a click may turn up is a move too.
    if (stockIsAMove && s != Stock && s->TopCard() && !s->TopCard()->Face() && s->OnSelect && !denies) return false;
    TCard* card = s->TopCard();
    if (!card || denies) continue;
    if (s->OnSelect) {
      // Handlers take the card by reference and may replace it, so each query gets a fresh copy
      // and visit still receives the top card.
      TCard* c = card;
      bool take = true;
      s->OnSelect(s, c, take, false);
      if (!take) continue;
    }
    for (TDeck* d : decks) {
      if (d == s || !Usable(d) || !d->OnAddWithRule) continue;
      TCard* c = card;
      bool accept = true;
      d->OnAddWithRule(d, c, accept, false);
      if (accept && !visit(d, card)) return false;
    }
  }
  return true;
}

bool TGameRules::StuckCheck() {
  // The visitor stops at the first accepted move, so a true result means that the walk found
  // neither a move nor a usable stock. With ShowStuckMessage off, the answer is false without a
  // walk.
  return ShowStuckMessage && ForEachMove([](TDeck*, TCard*) { return false; }, true);
}

void TGameRules::BuildHints() {
  Board1->HintIndex = 0;
  Board1->HintCount = 0;
  ForEachMove(
      [this](TDeck* dest, TCard* card) {
        if (Board1->HintCount == MaxHints) return false;
        Board1->Hints[static_cast<std::size_t>(Board1->HintCount++)] = {dest, card};
        return true;
      },
      false);
}

TPileBuilder TGameRules::Pile(int left, int top) {
  TDeck* d = Create<TDeck>();
  d->SetPos(left, top);
  d->SetHostBoard(Board1);
  return {*this, d};
}

// Cards go on in index order and nothing is shuffled. With two packs, position 13 from the top is
// card 92; once that is taken, position 25 is card 79.
void TGameRules::GatherCards(TDeck* pile, int packs) {
  for (int i = 1; i <= 52 * packs; ++i) {
    TCard* c = Cards[i];
    c->Show();
    pile->AddCard(c);
    c->BringToFront();
  }
}

TCard* TGameRules::DealTo(TDeck* pile, TDeck* from, bool faceUp) {
  if (!from->CardsCount()) return nullptr;
  // The shuffle lies in this draw: a random position is taken from the ordered pile.
  pile->TakeCardFrom(from, RandomCard(from->CardsCount()));
  TCard* c = pile->TopCard();
  if (c) c->SetFace(faceUp);
  return c;
}

void TGameRules::FreePile(TDeck*& pile) {
  if (!pile) return;
  Free(pile);
  pile = nullptr;
}

bool TGameRules::MoveToFirstEmptyFoundation(TCard* card, int n) {
  for (int f = 1; f <= n; ++f) {
    if (Foundation[f] && !Foundation[f]->TopCard()) {
      Foundation[f]->MoveCards(card);
      return true;
    }
  }
  return false;
}

void TGameRules::WinOrStuckCheck(int foundations) {
  TTimer& timer = Board1->RuleTimer();
  timer.Stop();
  // A stuck game restarts the timer too, so a later tick can clear the flag; only a win leaves it
  // stopped.
  if (!WinOrStuck(foundations)) timer.Start();
}

bool TGameRules::WinOrStuck(int foundations) {
  // With zero foundations this starts false, so such a game cannot be won here.
  bool won = foundations > 0;
  for (int f = 1; f <= foundations; ++f) won = won && Foundation[f] && Foundation[f]->CardsCount() == 13;
  if (won) {
    GameWon();
    return true;
  }
  SetYouAreStuck(StuckCheck());
  return false;
}

}  // namespace Games
