// Pairing games: nothing is built; the player removes cards two at a time — two that sum to
// 13 (a King alone), to 14, or share a rank or a suit — until every card lies on the discard
// pile. A pair is made with the ordinary two-click move: the receiving pile accepts only a
// partner, and its after-move handler takes the two cards together to the discard pile, so
// the move and the removal are one undo step. A double click looks for a partner itself.
#include <array>

#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

// ---- pairs ------------------------------------------------------------------------------------

using TPair = bool (*)(const TCard* a, const TCard* b);

bool BothUp(const TCard* a, const TCard* b) { return a && b && a->Face() && b->Face(); }
bool SumThirteen(const TCard* a, const TCard* b) { return BothUp(a, b) && a->Rank() + b->Rank() == 13; }
bool SumFourteen(const TCard* a, const TCard* b) { return BothUp(a, b) && a->Rank() + b->Rank() == 14; }
bool SameRank(const TCard* a, const TCard* b) { return BothUp(a, b) && a->Rank() == b->Rank(); }
bool SameSuit(const TCard* a, const TCard* b) { return RuleSameSuit(a, b); }

bool IsKing(const TCard* c) { return c && c->Rank() == 13; }

// The moved card lies on its partner: both go to the discard pile. Nothing pairs by itself
// when the card came from the stock or arrived on the discard pile.
bool RemovePair(TDeck* discard, TDeck* stock, TDeck* Source, TDeck* Dest, TCard* card, TPair pair) {
  if (!discard || !card || Source == stock || Dest == discard || card->HostDeck != Dest) return false;
  TCard* partner = card->Below;
  if (!pair(partner, card)) return false;
  discard->MoveCards(partner);
  return true;
}

// Every card on the discard pile wins; otherwise the stuck check runs. True when won.
bool WinOrStuck(G& g, TDeck* discard, int cards) {
  if (discard && discard->CardsCount() == cards) {
    g.GameWon();
    return true;
  }
  g.SetYouAreStuck(g.StuckCheck());
  return false;
}

// Moves Sender's top card onto the first pile, in component order from the last, that is not
// Sender nor the discard pile, holds a face-up top card and takes the card as a partner by its
// own add rule. A double click thus never discards a card alone.
void MoveToPartner(G& g, TDeck* Sender, TDeck* discard) {
  TCard* card = Sender->TopCard();
  if (!card || !card->Face()) return;
  const auto decks = g.Decks();
  for (auto it = decks.rbegin(); it != decks.rend(); ++it) {
    TDeck* d = *it;
    if (d == Sender || d == discard || !d->TopCard() || !d->TopCard()->Face() || !d->OnAddWithRule) continue;
    TCard* c = card;
    bool accept = true;
    d->OnAddWithRule(d, c, accept, false);
    if (!accept || c != card) continue;
    g.SendCard(card, d);
    return;
  }
}

// ---- the pyramid ------------------------------------------------------------------------------

// The row of each place of the pyramid (index 1..28).
constexpr std::array<int, 29> PyramidRow = {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6,
                                            7, 7, 7, 7, 7, 7, 7};

bool PyramidIsFree(const G& g, const TDeck* pile) {
  const int t = pile->Tag;
  if (t >= pkPyramidPlace + 22 && t <= pkPyramidPlace + 28) return true;
  if (t < pkPyramidPlace + 1 || t > pkPyramidPlace + 21) return false;
  const int i = t - pkPyramidPlace, r = PyramidRow[static_cast<std::size_t>(i)];
  return !g.Tableau[static_cast<std::size_t>(i + r)]->TopCard() && !g.Tableau[static_cast<std::size_t>(i + r + 1)]->TopCard();
}

// A King leaves for the discard pile on its own.
void DiscardKing(G& g, TCard* king) {
  g.SendCard(king, g.Reserve[1]);
  WinOrStuck(g, g.Reserve[1], 52);
}

void PyramidSelect(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = PyramidIsFree(g, Sender);
  if (Action && clicked && IsKing(ACard)) {
    Action = false;
    DiscardKing(g, ACard);
  }
}

void PyramidStockSelect(G& g, TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  TCard* top = Sender->TopCard();
  if (!top || !g.Waste || !clicked) return;
  if (IsKing(top))
    DiscardKing(g, top);
  else
    g.Waste->MoveCards(top);
}

void PyramidWasteSelect(G& g, TDeck*, TCard*& ACard, bool& Action, bool clicked) {
  Action = true;
  if (clicked && IsKing(ACard)) {
    Action = false;
    DiscardKing(g, ACard);
  }
}

void PairThirteenAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = (Sender->Tag == pkReserve || PyramidIsFree(g, Sender)) && SumThirteen(Sender->TopCard(), ACard);
}

void PyramidAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  RemovePair(g.Reserve[1], g.Stock, Source, Dest, ACard, SumThirteen);
  WinOrStuck(g, g.Reserve[1], 52);
}

// Only a free place, the waste or the stock takes the partner; a covered card is never
// played by a double click either.
void PairThirteenDouble(G& g, TDeck* Sender) {
  if (Sender->Tag != pkReserve && !PyramidIsFree(g, Sender)) return;
  MoveToPartner(g, Sender, g.Reserve[1]);
}

void PyramidRedeal(G& g, TDeck* Sender) {
  TBoard& b = *g.Board1;
  if (b.Rotation_Counter() == b.Rotation_Number || !g.Waste) return;
  b.SetRotation_Counter(b.Rotation_Counter() + 1);
  Sender->TurnOver(g.Waste, false);
  if (b.Rotation_Counter() == b.Rotation_Number) {
    Sender->SetShowEmpty(seRedCross);
    Sender->Invalidate();
  }
  g.SetYouAreStuck(g.StuckCheck());
}

// The discard pile takes a King on its own: a click removes it, so the question only tells the
// stuck check and the hints that the King can go.
void KingOnlyAdd(G&, TDeck*, TCard*& ACard, bool& Action, bool) { Action = IsKing(ACard); }

// ---- sums without a pyramid -------------------------------------------------------------------

void SumThirteenAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = SumThirteen(Sender->TopCard(), ACard);
}

void KingOutSelect(G& g, TDeck*, TCard*& ACard, bool& Action, bool clicked) {
  Action = true;
  if (clicked && IsKing(ACard) && g.Foundation[1]) {
    Action = false;
    g.SendCard(ACard, g.Foundation[1]);
  }
}

void FindThirteenPartner(G& g, TDeck* Sender) { MoveToPartner(g, Sender, g.Foundation[1]); }

// Fills the empty Tableau[1..n] from the stock, face up, in pile order.
void RefillFromStock(G& g, int n) {
  for (int i = 1; i <= n; ++i) {
    TCard* top = g.Stock ? g.Stock->TopCard() : nullptr;
    if (!top) return;
    if (g.Tableau[static_cast<std::size_t>(i)]->TopCard()) continue;
    top->SetFace(true);
    g.Tableau[static_cast<std::size_t>(i)]->MoveCards(top);
  }
}

void ThirteensAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  RemovePair(g.Foundation[1], g.Stock, Source, Dest, ACard, SumThirteen);
  if (g.Foundation[1]->CardsCount() == 52) {
    g.GameWon();
    return;
  }
  RefillFromStock(g, 10);
  g.SetYouAreStuck(g.StuckCheck());
}

void SumThirteenAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  RemovePair(g.Foundation[1], g.Stock, Source, Dest, ACard, SumThirteen);
  WinOrStuck(g, g.Foundation[1], 52);
}

// Old Friend: an empty pile takes a card from the waste only; otherwise a partner.
void OldFriendTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && (top ? SumThirteen(top, ACard) : ACard->HostDeck && ACard->HostDeck->Tag == pkPairWaste);
}

// A card turned from the stock never pairs by itself with the waste's top card.
void DealOneQuiet(G& g, TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  TCard* top = Sender->TopCard();
  if (!top || !g.Waste || !clicked) return;
  const TDeckNEvent after = g.Waste->OnAfterMove;
  g.Waste->OnAfterMove = {};
  top->SetFace(true);
  g.Waste->MoveCards(top);
  g.Waste->OnAfterMove = after;
}

void SumFourteenAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = SumFourteen(Sender->TopCard(), ACard);
}

void FourteensAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  RemovePair(g.Foundation[1], g.Stock, Source, Dest, ACard, SumFourteen);
  for (int r = 1; r <= 4; ++r) {
    TDeck* reserve = g.Reserve[static_cast<std::size_t>(r)];
    if (!reserve || reserve->TopCard()) continue;
    if (TCard* top = g.Waste->TopCard()) {
      reserve->MoveCards(top);
    } else if (TCard* stock = g.Stock->TopCard()) {
      stock->SetFace(true);
      reserve->MoveCards(stock);
    }
  }
  WinOrStuck(g, g.Foundation[1], 104);
}

void FindFourteenPartner(G& g, TDeck* Sender) { MoveToPartner(g, Sender, g.Foundation[1]); }

// ---- same rank, same suit ---------------------------------------------------------------------

void SameRankAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = SameRank(Sender->TopCard(), ACard);
}

void DoubletsAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  RemovePair(g.Foundation[1], g.Stock, Source, Dest, ACard, SameRank);
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = g.Tableau[static_cast<std::size_t>(i)];
    TCard* stock = g.Stock->TopCard();
    if (!t->TopCard() && stock) {
      stock->SetFace(true);
      t->MoveCards(stock);
    } else if (TCard* top = t->TopCard(); top && !top->Face()) {
      top->SetFace(true);
    }
  }
  WinOrStuck(g, g.Foundation[1], 52);
}

void SameRankAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  RemovePair(g.Foundation[1], g.Stock, Source, Dest, ACard, SameRank);
  WinOrStuck(g, g.Foundation[1], 52);
}

void PairsAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  RemovePair(g.Foundation[1], g.Stock, Source, Dest, ACard, SameRank);
  WinOrStuck(g, g.Foundation[1], 104);
}

// The first of Tableau[1..n] (n the DeckTag of Tableau[1]) other than Sender that takes the
// card as a partner receives it; reserves are never searched.
void FindPartnerInTableau(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card || !card->Face() || !g.Tableau[1]) return;
  for (int i = 1, n = g.Tableau[1]->DeckTag; i <= n; ++i) {
    TDeck* t = g.Tableau[static_cast<std::size_t>(i)];
    if (!t || t == Sender || !t->OnAddWithRule) continue;
    TCard* c = card;
    bool accept = true;
    t->OnAddWithRule(t, c, accept, false);
    if (!accept) continue;
    g.SendCard(card, t);
    return;
  }
}

void FindSameRankPartner(G& g, TDeck* Sender) { FindPartnerInTableau(g, Sender); }

// The stock tops the piles up to five cards, the shortest first; nothing pairs meanwhile.
void PairsStockSelect(G& g, TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  if (!clicked || !Sender->TopCard()) return;
  for (int i = 1; i <= 9; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = {};
  g.Board1->BeginGroup();
  while (TCard* top = Sender->TopCard()) {
    TDeck* shortest = nullptr;
    for (int i = 1; i <= 9; ++i) {
      TDeck* t = g.Tableau[static_cast<std::size_t>(i)];
      if (t->CardsCount() < 5 && (!shortest || t->CardsCount() < shortest->CardsCount())) shortest = t;
    }
    if (!shortest) break;
    top->SetFace(true);
    shortest->MoveCards(top);
  }
  g.Board1->EndGroup();
  for (int i = 1; i <= 9; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = Bind<&PairsAfterMove>(&g);
}

void SameSuitAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = SameSuit(Sender->TopCard(), ACard);
}

void DeckAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  RemovePair(g.Foundation[1], g.Stock, Source, Dest, ACard, SameSuit);
  WinOrStuck(g, g.Foundation[1], 48);
}

void FindSameSuitPartner(G& g, TDeck* Sender) { FindPartnerInTableau(g, Sender); }

// A row dealt from the stock, one card face up on each pile, never pairs by itself.
void DeckStockSelect(G& g, TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  const int n = g.Tableau[1] ? g.Tableau[1]->DeckTag : 0;
  if (!clicked || !Sender->TopCard()) return;
  for (int i = 1; i <= n; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = {};
  g.Board1->BeginGroup();
  for (int i = 1; i <= n; ++i) {
    TCard* top = Sender->TopCard();
    if (!top) break;
    top->SetFace(true);
    g.Tableau[static_cast<std::size_t>(i)]->MoveCards(top);
  }
  g.Board1->EndGroup();
  for (int i = 1; i <= n; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = Bind<&DeckAfterMove>(&g);
}

// ---- deals ------------------------------------------------------------------------------------

// Deals `cards` random cards onto the pile, face up, with no two of one rank in it: a card
// whose rank the pile already holds goes back on top of the gathering pile and another is
// drawn. When the gathering pile holds no card of a new rank, a repeated rank is kept, so
// the deal always ends.
void DealWithoutRepeatedRanks(G& g, TDeck* pile, int cards) {
  const auto holds = [pile](const TCard* below, int rank) {
    for (; below; below = below->Below)
      if (below->Rank() == rank) return true;
    return false;
  };
  for (int k = 1; k <= cards; ++k) {
    for (;;) {
      TCard* c = g.DealTo(pile, g.Waste, true);
      if (!c || !holds(c->Below, c->Rank())) break;
      g.Waste->TakeCardFrom(pile, 1);
      bool newRank = false;
      for (const TCard* w = g.Waste->TopCard(); w && !newRank; w = w->Below) newRank = !holds(pile->TopCard(), w->Rank());
      if (!newRank) {
        g.DealTo(pile, g.Waste, true);
        break;
      }
    }
  }
}

// ---- the games --------------------------------------------------------------------------------

struct TPairingRow;
using TPairingSetup = void (*)(G&, const TPairingRow&);

// One game as its row; the numbers its setup reads.
struct TPairingRow {
  int Game;
  TPairingSetup Setup;
  int Piles = 0;                   // Tableau[1..Piles]
  int PileLeft = 0;                // of Tableau[1]; the piles step 80 to the right
  int PileCards = 0;               // dealt round the piles, or to each pile in turn
  int FoundationLeft = 0;          // the discard pile at (FoundationLeft, 5)
  TBinder<TDeckEvent> PileAdd;     // Old Friend's piles take waste cards when empty
  std::array<int, 8> Cards{};      // Nestor, Vertical: cards of each pile
  int Reserves = 0;
};

void SetupPyramid(G& g, const TPairingRow&) {
  TBoard& b = *g.Board1;
  g.Waste = g.Pile(10, 120).Spread(2, 2).Tag(pkReserve).Empty(seNothing).Select<&PyramidWasteSelect>()
                .Add<&PairThirteenAdd>().Double<&PairThirteenDouble>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkReserve).Empty(seGreenRing).Select<&PyramidStockSelect>()
                .EmptyClick<&PyramidRedeal>().Add<&PairThirteenAdd>();
  for (int r = 1, i = 1; r <= 7; ++r)
    for (int j = 1; j <= r; ++j, ++i)
      g.Tableau[static_cast<std::size_t>(i)] =
          g.Pile(350 - 40 * (r - 1) + 80 * (j - 1), 10 + 50 * (r - 1)).Tag(pkPyramidPlace + i).Empty(seNothing)
              .CanShow().Select<&PyramidSelect>().Add<&PairThirteenAdd>()
              .Double<&PairThirteenDouble>();
  g.Reserve[1] = g.Pile(590, 5).Tag(pkColumn).Empty(seFoundation).Select<&G::DenyHandler>().Add<&KingOnlyAdd>();

  g.GatherCards(g.Waste, 1);
  for (TCard* c = g.Waste->TopCard(); c; c = c->Below) c->SetFace(true);
  b.SetScore(-52);
  b.SetRotation_Counter(1);
  b.Rotation_Number = 3;
  for (int i = 1; i <= 28; ++i) g.DealTo(g.Tableau[static_cast<std::size_t>(i)], g.Waste, true);
  for (int k = 1; k <= 23; ++k) g.DealTo(g.Stock, g.Waste, true);
  // Pairs are removed only once every card lies where the deal put it.
  const auto after = Bind<&PyramidAfterMove>;
  for (int i = 1; i <= 28; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = after(&g);
  g.Stock->OnAfterMove = after(&g);
  g.Waste->OnAfterMove = after(&g);
  b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
}

void SetupThirteens(G& g, const TPairingRow&) {
  g.Waste = g.Pile(10, 120).Spread(2, 2).Empty(seNothing);
  g.Stock = g.Pile(300, 355).Spread(2, 2).Empty(seRedCross).Select<&G::DenyHandler>().Add<&G::DenyHandler>();
  for (int i = 1; i <= 10; ++i)
    g.Tableau[static_cast<std::size_t>(i)] = g.Pile(140 + 80 * ((i - 1) % 5), i <= 5 ? 120 : 240).Tag(pkColumn)
                                                 .CanShow().Select<&KingOutSelect>().Add<&SumThirteenAdd>()
                                                 .Double<&FindThirteenPartner>();
  g.Foundation[1] = g.Pile(300, 5).Empty(seFoundation).Select<&G::DenyHandler>().Add<&KingOnlyAdd>()
                        .After<&ThirteensAfterMove>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int i = 1; i <= 10; ++i) g.DealTo(g.Tableau[static_cast<std::size_t>(i)], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  g.FreePile(g.Waste);
  for (int i = 1; i <= 10; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = Bind<&ThirteensAfterMove>(&g);
}

void SetupDoublets(G& g, const TPairingRow&) {
  g.Waste = g.Pile(10, 120).Spread(2, 2).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Empty(seRedCross).Select<&G::DenyHandler>().Add<&G::DenyHandler>();
  g.Foundation[1] = g.Pile(275, 5).Empty(seFoundation).Select<&G::DenyHandler>().Add<&G::DenyHandler>();
  for (int i = 1; i <= 12; ++i)
    g.Tableau[static_cast<std::size_t>(i)] = g.Pile(10 + 107 * ((i - 1) % 6), i <= 6 ? 140 : 320).Spread(0, 4)
                                                 .Tag(pkColumn).DeckTag(12).Add<&SameRankAdd>()
                                                 .Double<&FindSameRankPartner>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int k = 1; k <= 48; ++k) g.DealTo(g.Tableau[static_cast<std::size_t>((k - 1) % 12 + 1)], g.Waste, k > 36);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  g.FreePile(g.Waste);
  for (int i = 1; i <= 12; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = Bind<&DoubletsAfterMove>(&g);
}

// Nestor and Vertical: piles without a repeated rank, single-card reserves, no stock.
void SetupNestor(G& g, const TPairingRow& row) {
  const bool nestor = row.Reserves == 4;
  g.Waste = g.Pile(10, 120).Spread(2, 2).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Empty(seNothing);
  g.Foundation[1] = g.Pile(10, nestor ? 350 : 370).Empty(seFoundation).Select<&G::DenyHandler>()
                        .Add<&G::DenyHandler>();
  for (int i = 1; i <= row.Piles; ++i)
    g.Tableau[static_cast<std::size_t>(i)] = g.Pile((nestor ? 10 + 85 * (i - 1) : 10 + 100 * (i - 1)), 10)
                                                 .Spread(0, nestor ? 20 : 18).Tag(pkColumn).Empty(seNothing)
                                                 .DeckTag(row.Piles).Add<&SameRankAdd>()
                                                 .Double<&FindSameRankPartner>();
  for (int i = 1; i <= row.Reserves; ++i)
    g.Reserve[static_cast<std::size_t>(i)] = g.Pile(nestor ? 180 + 85 * (i - 1) : 10 + 75 * (i - 1),
                                                    nestor ? 230 : 240)
                                                 .Tag(pkColumn).Empty(seNothing).Add<&SameRankAdd>()
                                                 .Double<&FindSameRankPartner>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int i = 1; i <= row.Piles; ++i)
    DealWithoutRepeatedRanks(g, g.Tableau[static_cast<std::size_t>(i)], row.Cards[static_cast<std::size_t>(i - 1)]);
  for (int i = 1; i <= row.Reserves; ++i) g.DealTo(g.Reserve[static_cast<std::size_t>(i)], g.Waste, true);
  g.FreePile(g.Waste);
  g.FreePile(g.Stock);
  const auto after = Bind<&SameRankAfterMove>;
  for (int i = 1; i <= row.Piles; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = after(&g);
  for (int i = 1; i <= row.Reserves; ++i) g.Reserve[static_cast<std::size_t>(i)]->OnAfterMove = after(&g);
}

void SetupPairs(G& g, const TPairingRow&) {
  g.Waste = g.Pile(10, 120).Spread(2, 2).Empty(seNothing);
  g.Stock = g.Pile(10, 250).Spread(2, 2).Empty(seRedCross).Select<&PairsStockSelect>().Add<&G::DenyHandler>();
  g.Foundation[1] = g.Pile(650, 250).Empty(seFoundation).Select<&G::DenyHandler>().Add<&G::DenyHandler>();
  for (int i = 1; i <= 9; ++i)
    g.Tableau[static_cast<std::size_t>(i)] = g.Pile(10 + 80 * (i - 1), 10).Spread(0, 20).Tag(pkColumn).DeckTag(9)
                                                 .Add<&SameRankAdd>().Double<&FindSameRankPartner>();
  g.GatherCards(g.Waste, 2);
  g.Board1->SetScore(-104);
  for (int i = 1; i <= 9; ++i)
    for (int k = 1; k <= 5; ++k) g.DealTo(g.Tableau[static_cast<std::size_t>(i)], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  g.FreePile(g.Waste);
  for (int i = 1; i <= 9; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = Bind<&PairsAfterMove>(&g);
}

void SetupDeck(G& g, const TPairingRow&) {
  g.Waste = g.Pile(10, 300).Spread(2, 2).Empty(seNothing);
  g.Stock = g.Pile(10, 45).Spread(2, 2).Empty(seRedCross).Select<&DeckStockSelect>().Add<&G::DenyHandler>();
  g.Foundation[1] = g.Pile(260, 5).Empty(seFoundation).DeckTag(1).Select<&G::DenyHandler>().Add<&G::DenyHandler>();
  for (int i = 1; i <= 4; ++i)
    g.Tableau[static_cast<std::size_t>(i)] = g.Pile(140 + 80 * (i - 1), 140).Spread(0, 20).Tag(pkColumn).DeckTag(4)
                                                 .CanShow().Add<&SameSuitAdd>().Double<&FindSameSuitPartner>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  for (int i = 1; i <= 4; ++i) {
    TCard* top = g.Stock->TopCard();
    g.Tableau[static_cast<std::size_t>(i)]->TakeCardFrom(g.Stock, 1);
    top->SetFace(true);
  }
  g.FreePile(g.Waste);
  for (int i = 1; i <= 4; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = Bind<&DeckAfterMove>(&g);
}

// Old Friend, Impatience, Polish Patience: piles dealt round, a waste the stock turns onto.
void SetupOldFriend(G& g, const TPairingRow& row) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkPairWaste).Empty(seNothing).Select<&KingOutSelect>()
                .Add<&SumThirteenAdd>().Double<&FindThirteenPartner>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Empty(seRedCross).Select<&DealOneQuiet>().Add<&G::DenyHandler>();
  for (int i = 1; i <= row.Piles; ++i)
    g.Tableau[static_cast<std::size_t>(i)] = g.Pile(row.PileLeft + 80 * (i - 1), 120).Spread(0, 4).Tag(pkColumn)
                                                 .Select<&KingOutSelect>().Add(row.PileAdd)
                                                 .Double<&FindThirteenPartner>();
  g.Foundation[1] = g.Pile(row.FoundationLeft, 5).Empty(seFoundation).Select<&G::DenyHandler>().Add<&KingOnlyAdd>();
  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int k = 1; k <= row.Piles * row.PileCards; ++k)
    g.DealTo(g.Tableau[static_cast<std::size_t>((k - 1) % row.Piles + 1)], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  const auto after = Bind<&SumThirteenAfterMove>;
  g.Waste->OnAfterMove = after(&g);
  for (int i = 1; i <= row.Piles; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = after(&g);
  g.InstallTimer<&G::CheckStuckTimer>();
}

void SetupFourteens(G& g, const TPairingRow&) {
  g.Waste = g.Pile(110, 5).Spread(2, 2).Tag(pkPairWaste).Empty(seNothing).Add<&SumFourteenAdd>()
                .Double<&FindFourteenPartner>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Empty(seRedCross).Select<&DealOneQuiet>().Add<&G::DenyHandler>();
  for (int i = 1; i <= 2; ++i)
    g.Tableau[static_cast<std::size_t>(i)] = g.Pile(i == 1 ? 220 : 330, 120).Spread(0, 4).Tag(pkColumn)
                                                 .Add<&SumFourteenAdd>().Double<&FindFourteenPartner>();
  for (int i = 1; i <= 4; ++i)
    g.Reserve[static_cast<std::size_t>(i)] = g.Pile(155 + 80 * (i - 1), 295).Tag(pkColumn).Empty(seOutline)
                                                 .Add<&SumFourteenAdd>().Double<&FindFourteenPartner>();
  g.Foundation[1] = g.Pile(275, 5).Empty(seFoundation).Select<&G::DenyHandler>().Add<&KingOnlyAdd>();
  g.GatherCards(g.Waste, 2);
  g.Board1->SetScore(-104);
  for (int k = 1; k <= 30; ++k) g.DealTo(g.Tableau[static_cast<std::size_t>((k - 1) % 2 + 1)], g.Waste, true);
  for (int i = 1; i <= 4; ++i) g.DealTo(g.Reserve[static_cast<std::size_t>(i)], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  const auto after = Bind<&FourteensAfterMove>;
  g.Waste->OnAfterMove = after(&g);
  for (int i = 1; i <= 2; ++i) g.Tableau[static_cast<std::size_t>(i)]->OnAfterMove = after(&g);
  for (int i = 1; i <= 4; ++i) g.Reserve[static_cast<std::size_t>(i)]->OnAfterMove = after(&g);
  g.InstallTimer<&G::CheckStuckTimer>();
}

constexpr TPairingRow PairingGames[] = {
    {.Game = 67, .Setup = &SetupPyramid},
    {.Game = 69, .Setup = &SetupThirteens},
    {.Game = 70, .Setup = &SetupDoublets},
    {.Game = 71, .Setup = &SetupNestor, .Piles = 8, .Cards = {6, 6, 6, 6, 6, 6, 6, 6}, .Reserves = 4},
    {.Game = 72, .Setup = &SetupPairs},
    {.Game = 83, .Setup = &SetupNestor, .Piles = 7, .Cards = {6, 6, 6, 7, 6, 6, 6}, .Reserves = 9},
    {.Game = 87, .Setup = &SetupDeck},
    {.Game = 92, .Setup = &SetupOldFriend, .Piles = 4, .PileLeft = 180, .PileCards = 5, .FoundationLeft = 300,
     .PileAdd = Bind<&OldFriendTableauAdd>},
    {.Game = 93, .Setup = &SetupOldFriend, .Piles = 5, .PileLeft = 180, .PileCards = 9, .FoundationLeft = 340,
     .PileAdd = Bind<&SumThirteenAdd>},
    {.Game = 94, .Setup = &SetupFourteens},
    {.Game = 148, .Setup = &SetupOldFriend, .Piles = 6, .PileLeft = 120, .PileCards = 8, .FoundationLeft = 320,
     .PileAdd = Bind<&SumThirteenAdd>},
};

void SetupPairingGame(G& g) {
  const TPairingRow& row = RowOf(PairingGames, g.Game);
  row.Setup(g, row);
}

constexpr auto PairingGameIndices = GamesOf(PairingGames);

}  // namespace

extern constinit const TFamily PairingFamily{"Pairing", PairingGameIndices, &SetupPairingGame};

}  // namespace Games
