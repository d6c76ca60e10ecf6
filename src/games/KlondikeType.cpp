// Klondike-type games: columns built down, foundations up by suit from the Ace, and in
// most of them a stock. The games with a stock share one setup driven by a row per game;
// King Albert and its relatives (no stock, every card dealt face up) share another.
#include <array>

#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

// Whether U may lie on L (L nil: U is the bottom card of its pile; U nil: nothing to fit).
bool AltDownFits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return OppositeColour(L, U) && RuleAnyDown(L, U);
}

// Thumb and Pouch: one rank lower in any other suit (a King may go on an Ace).
bool OtherSuitDownFits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return RuleAnyDown(L, U) && L->Suit() != U->Suit();
}

// Whitehead's runs: one rank lower in suit, nothing on an Ace.
bool SuitRunFits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return RuleSuitDown(L, U) && L->Rank() != 1;
}

bool SameColourDownFits(const TCard* L, const TCard* U) {
  if (!U) return true;
  if (!L) return false;
  return RuleSameColourDown(L, U);
}

// The column rule of the sequence games with the game's own fits. Run: whether U lies on L
// in a run that moves as a unit; Onto: whether a card may go on the target's top card;
// Descend: whether "Move column" may take in the card below the run found so far.
template <class Run, class Onto, class Descend>
void SequenceAdd(TGameRules& g, TDeck* target, TCard*& card, bool& action, bool clicked, Run run, Onto onto,
                 Descend descend) {
  action = false;
  TCard* c = card;
  if (!c) return;
  TDeck* source = c->HostDeck;
  if (TCard* top = target->TopCard()) {
    if (source && source->Tag == 4 && run(c->Below, c)) {
      // The part of the run that fits moves.
      TCard* x = c;
      while (run(x->Below, x) && x->Below->Face() && !onto(top, x)) x = x->Below;
      if (onto(top, x)) {
        card = x;
        action = true;
      }
      return;
    }
    action = onto(top, c);
    return;
  }
  action = true;
  if (!clicked || !source || source->Tag != 4 || !run(c->Below, c)) return;
  switch (g.EmptyColDlg()) {
    case Platform::mrOk: {
      TCard* x = c;
      while (run(x->Below, x) && x->Below->Face() && descend(x->Below)) x = x->Below;
      card = x;
      break;
    }
    case Platform::mrYes:
      break;
    default:
      card = nullptr;
      break;
  }
}

enum class TStockKind { DrawThree, OneCard, Row };

// Extras of single games beyond what their numbers say.
enum class TExtra {
  None,
  BaseFromDeal,  // Agnes: one card to F1 fixes the base; foundations build in colour
  KingReserve,   // Batsford: a reserve for up to three Kings
};

// One game with a stock, as its row of the family table.
struct TStockGameRow {
  int Game;
  int Packs;
  int Columns, ColumnLeft, ColumnTop, ColumnStep, ColumnVShift;
  int FoundationLeft, FoundationTop, FoundationStep;  // 4 per pack
  int PileCards;  // 0: by rows T1..n, T2..n, ...; k: k cards to T1, then to T2, ...
  bool AllUp;     // every dealt card face up, else only the top cards
  TStockKind Stock;
  int StockLeft;       // top 5
  int Passes;          // Rotation_Number with Rotation_Counter 1; 0: neither is set
  bool MarkAfterUndo;  // StockMarkAfterUndo/Redo keep the stock's look in step with the passes
  int StockTag, StockEmpty;
  int WasteLeft, WasteTop;
  bool KeepWaste;  // false: the waste only deals the cards and is freed afterwards
  TDeckEvent (*ColumnAdd)(G*);
  TDeckEvent (*FoundationAdd)(G*);
  TNotifyEvent (*Timer)(G*);
  int Score;
  TExtra Extra;
};

constexpr auto AltDown = &TDeckEvent::Of<&G::AltDownTableauAdd>;
constexpr auto Sequence = &TDeckEvent::Of<&G::SequenceTableauAdd>;
constexpr auto Thumb = &TDeckEvent::Of<&G::ThumbTableauAdd>;
constexpr auto Whitehead = &TDeckEvent::Of<&G::WhiteheadTableauAdd>;
constexpr auto Agnes = &TDeckEvent::Of<&G::AgnesTableauAdd>;
constexpr auto ToFoundation = &TDeckEvent::Of<&G::AddToFoundation>;
constexpr auto SuitUp = &TDeckEvent::Of<&G::AddSuitUp>;
constexpr auto SameColourUp = &TDeckEvent::Of<&G::AddSameColourUp>;
constexpr auto Uni = &TNotifyEvent::Of<&G::Uni_Timer>;
constexpr auto Klondike = &TNotifyEvent::Of<&G::Klondike_Timer>;
constexpr auto Scarf = &TNotifyEvent::Of<&G::Scarf_Timer>;
constexpr auto Scarf2 = &TNotifyEvent::Of<&G::Scarf2_Timer>;
constexpr auto Batsford = &TNotifyEvent::Of<&G::Batsford_Timer>;
constexpr auto Draw3 = TStockKind::DrawThree;
constexpr auto One = TStockKind::OneCard;
constexpr auto ByRow = TStockKind::Row;
constexpr auto NoExtra = TExtra::None;

// Steps' stock can be turned a second time, so it starts with the redeal mark like every
// other stock that can.
constexpr TStockGameRow StockGames[] = {
    // game packs columns: n left top step vshift | foundations: left top step | deal: pile cards, all up
    // | stock: kind left passes marks tag look | waste: left top kept | column, foundation, timer, score
    {108, 1, 7, 10, 125, 90, 17, 230, 5, 76, 0, false, Draw3, 5, 3, true, 2, 3, 100, 5, true,
     AltDown, ToFoundation, Klondike, -42, NoExtra},
    {109, 1, 7, 10, 125, 90, 17, 230, 5, 76, 0, false, One, 5, 3, true, 2, 3, 100, 5, true,
     AltDown, ToFoundation, Uni, -42, NoExtra},
    {105, 1, 6, 10, 125, 90, 17, 230, 5, 76, 0, false, Draw3, 5, 0, false, 2, 3, 100, 5, true,
     AltDown, ToFoundation, Scarf, -42, NoExtra},
    {107, 1, 6, 10, 125, 90, 17, 230, 5, 76, 0, false, One, 5, 0, false, 2, 2, 100, 5, true,
     Sequence, ToFoundation, Scarf2, -42, NoExtra},
    {117, 1, 7, 10, 125, 90, 17, 230, 5, 76, 0, false, One, 5, 0, false, 2, 2, 100, 5, true,
     Thumb, ToFoundation, Uni, -42, NoExtra},
    {156, 1, 7, 10, 125, 90, 17, 230, 5, 76, 0, true, One, 5, 0, false, 2, 2, 100, 5, true,
     Whitehead, SameColourUp, Uni, -42, NoExtra},
    {112, 1, 7, 10, 125, 90, 17, 230, 5, 76, 0, true, ByRow, 5, 0, false, 2, 2, 100, 5, false,
     Agnes, SameColourUp, Uni, -37, TExtra::BaseFromDeal},
    {155, 1, 6, 5, 120, 91, 17, 190, 5, 90, 3, false, One, 5, 2, false, 0, 3, 96, 5, true,
     Sequence, SuitUp, Uni, -52, NoExtra},
    {103, 2, 10, 10, 125, 77, 17, 192, 5, 73, 0, false, One, 10, 2, true, 0, 3, 100, 5, true,
     AltDown, ToFoundation, Uni, -104, NoExtra},
    {104, 2, 10, 10, 125, 77, 17, 192, 5, 73, 0, false, One, 10, 0, false, 0, 3, 100, 5, true,
     Sequence, ToFoundation, Uni, -104, NoExtra},
    {154, 2, 10, 10, 125, 77, 17, 192, 5, 73, 0, false, One, 10, 0, false, 0, 3, 100, 5, true,
     AltDown, ToFoundation, Batsford, -104, TExtra::KingReserve},
    {114, 2, 7, 192, 125, 85, 17, 192, 5, 73, 0, false, One, 10, 2, true, 0, 3, 100, 5, true,
     Sequence, ToFoundation, Uni, -104, NoExtra},
    {23, 2, 8, 120, 150, 75, 17, 120, 5, 75, 0, true, ByRow, 10, 0, false, 0, 2, 100, 390, false,
     Sequence, SuitUp, Uni, -104, NoExtra},
};

// King Albert and its relatives: no stock, every card dealt face up, foundations that
// give back all but their Ace.
struct TKingAlbertRow {
  int Game;
  int Columns, ColumnStep, ColumnVShift;  // at 5 + step * (i - 1), top 110; foundations likewise at top 5
  std::array<int, 10> PileCards;          // dealt pile by pile
  int Reserves;                           // one card each
  bool AcesFirst;                         // the Aces go to F1..4 before any random draw
  TDeckEvent (*ColumnAdd)(G*);
  TNotifyEvent (*Timer)(G*);
  bool UniTimerTags;  // DeckTag and Rule for Uni_Timer
  int Score;
};

constexpr auto KingAlbertAdd = &TDeckEvent::Of<&G::KingAlbertTableauAdd>;
constexpr auto KA = &TNotifyEvent::Of<&G::KA_Timer>;

constexpr TKingAlbertRow KingAlbertGames[] = {
    {6, 9, 78, 17, {9, 8, 7, 6, 5, 4, 3, 2, 1}, 7, false, KingAlbertAdd, KA, false, -52},
    {100, 9, 78, 17, {7, 7, 7, 6, 5, 4, 3, 2, 1}, 6, true, KingAlbertAdd, KA, false, -32},
    {106, 9, 78, 17, {9, 8, 7, 6, 5, 4, 3, 2, 1}, 7, false, Sequence, KA, false, -52},
    {113, 10, 77, 18, {8, 8, 8, 7, 6, 5, 4, 3, 2, 1}, 0, false, KingAlbertAdd, Uni, true, -52},
};

template <class TRow, std::size_t N>
const TRow& RowOf(const TRow (&rows)[N], int game) {
  for (const TRow& r : rows)
    if (r.Game == game) return r;
  return rows[0];
}

}  // namespace

std::span<const TSetupEntry> KlondikeTypeSetups() {
  static const auto setups = [] {
    std::array<TSetupEntry, std::size(StockGames) + std::size(KingAlbertGames)> t{};
    std::size_t i = 0;
    for (const TStockGameRow& r : StockGames) t[i++] = {r.Game, &G::SetupKlondikeType};
    for (const TKingAlbertRow& r : KingAlbertGames) t[i++] = {r.Game, &G::SetupKingAlbertType};
    return t;
  }();
  return setups;
}

void TGameRules::SetupKlondikeType() {
  const TStockGameRow& row = RowOf(StockGames, Game);
  const bool agnes = row.Extra == TExtra::BaseFromDeal;
  const int foundations = 4 * row.Packs;
  if (row.Passes) {
    Board1->SetRotation_Counter(1);
    Board1->Rotation_Number = row.Passes;
  }

  TPileBuilder waste = Pile(row.WasteLeft, row.WasteTop).Spread(2, 2).Tag(1).Empty(seNothing).Add<&G::DenyHandler>();
  if (agnes)
    waste.Double<&G::AgnesToFoundation>();
  else
    waste.Double<&G::SendToFoundation>();
  Waste = waste;
  if (row.Stock == TStockKind::DrawThree)
    DrawFan = Pile(row.WasteLeft, row.WasteTop).Spread(15, 0).Tag(1).Empty(seNothing)
                  .Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  TPileBuilder stock = Pile(row.StockLeft, 5).Spread(2, 2).Empty(row.StockEmpty).Tag(row.StockTag);
  switch (row.Stock) {
    case TStockKind::DrawThree:
      stock.Select<&G::DealThree>().EmptyClick<&G::RedealThree>();
      break;
    case TStockKind::OneCard:
      stock.Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
      break;
    case TStockKind::Row:
      stock.Select<&G::DealRow>();
      break;
  }
  Stock = stock.Add<&G::DenyHandler>();

  // Agnes's foundations start from a base the deal chooses: autoplay plays whatever fits
  // there, without the safe-only level test.
  for (int i = 1; i <= foundations; ++i) {
    Foundation[i] = Pile(row.FoundationLeft + row.FoundationStep * (i - 1), row.FoundationTop).Empty(seFoundation)
                        .Select<&G::DenyHandler>().After<&G::TurnUpExposed>()
                        .DeckTag(foundations).Rule(agnes ? RuleSameColourUp : RuleSuitUp).CardVal(1).Wait(!agnes);
    Foundation[i]->OnAddWithRule = row.FoundationAdd(this);
  }
  for (int i = 1; i <= row.Columns; ++i) {
    TPileBuilder column = Pile(row.ColumnLeft + row.ColumnStep * (i - 1), row.ColumnTop).CanShow()
                              .Spread(0, row.ColumnVShift).Tag(4).DeckTag(row.Columns);
    if (agnes)
      column.Double<&G::AgnesToFoundation>();
    else
      column.Double<&G::SendToFoundation>();
    if (!row.AllUp) column.After<&G::TurnUpExposed>();
    Tableau[i] = column;
    Tableau[i]->OnAddWithRule = row.ColumnAdd(this);
  }
  if (row.Extra == TExtra::KingReserve)
    Reserve[1] = Pile(10, 420).Spread(4, 0).DeckTag(1).Add<&G::KingReserveAdd>();

  GatherCards(Waste, row.Packs);
  if (row.PileCards) {
    for (int i = 1; i <= row.Columns; ++i) {
      for (int k = 1; k <= row.PileCards; ++k) DealTo(Tableau[i], Waste, row.AllUp);
      Tableau[i]->TopCard()->SetFace(true);
    }
  } else {
    for (int i = 1; i <= row.Columns; ++i) {
      for (int j = i; j <= row.Columns; ++j) DealTo(Tableau[j], Waste, row.AllUp);
      Tableau[i]->TopCard()->SetFace(true);
    }
  }
  BaseRank = 1;
  if (agnes) {
    // The card dealt to the first foundation is the base of all four.
    BaseRank = DealTo(Foundation[1], Waste, true)->Rank();
    for (int i = 1; i <= foundations; ++i) Foundation[i]->CardVal = BaseRank;
  }
  while (Waste->CardsCount()) DealTo(Stock, Waste, false);
  // The start score already counts the cards the deal put on the foundations.
  Board1->SetScore(row.Score);

  if (!row.KeepWaste) {
    Free(Waste);
    Waste = nullptr;
  }
  if (row.MarkAfterUndo) {
    Board1->OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(this);
    Board1->OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(this);
  } else if (DrawFan) {
    // A redone draw must bring the fan back onto the waste's top card here too.
    Board1->OnAfterRedo = TBoardEvent::Of<&G::DrawFanAfterRedo>(this);
  }
  Board1->RuleTimer().OnTimer = row.Timer(this);
  // A row dealt from the stock goes to the columns in their order, and Agnes's same-colour
  // foundations take whichever fitting card autoplay meets first: there the piles differ.
  if (!agnes) {
    InterchangeablePiles.push_back(Foundation.First(foundations));
    if (row.Stock != TStockKind::Row) InterchangeablePiles.push_back(Tableau.First(row.Columns));
  }
}

void TGameRules::SetupKingAlbertType() {
  const TKingAlbertRow& row = RowOf(KingAlbertGames, Game);
  Waste = Pile(120, 5).Spread(2, 2).Tag(1).Empty(seNothing);
  for (int i = 1; i <= 4; ++i) {
    TPileBuilder f = Pile(5 + row.ColumnStep * (i - 1), 5).Tag(1).Empty(seFoundation)
                         .Select<&G::TakeBackExceptAce>().Add<&G::AddSuitUp>().After<&G::TurnUpExposed>()
                         .CardVal(1).Wait(true);
    if (row.UniTimerTags) f.DeckTag(4).Rule(RuleSuitUp);
    Foundation[i] = f;
  }
  for (int i = 1; i <= row.Columns; ++i) {
    Tableau[i] = Pile(5 + row.ColumnStep * (i - 1), 110).CanShow().Spread(0, row.ColumnVShift).Tag(4)
                     .Double<&G::SendToFoundation>();
    Tableau[i]->OnAddWithRule = row.ColumnAdd(this);
    if (row.UniTimerTags) Tableau[i]->DeckTag = row.Columns;
  }
  for (int i = 1; i <= row.Reserves; ++i)
    Reserve[i] = Pile(161 + 78 * (i - 1), 430).Spread(2, 2).Tag(1).Empty(seNothing)
                     .Add<&G::DenyHandler>().Double<&G::SendToFoundation>();

  GatherCards(Waste, 1);
  if (row.AcesFirst) {
    // Counted from the top of the ordered pack: the Aces of Spades, Hearts, Diamonds, Clubs.
    for (int i = 1; i <= 4; ++i) {
      Foundation[i]->TakeCardFrom(Waste, 13 + 12 * (i - 1));
      Foundation[i]->TopCard()->SetFace(true);
    }
  }
  for (int i = 1; i <= row.Columns; ++i)
    for (int k = 1; k <= row.PileCards[i - 1]; ++k) DealTo(Tableau[i], Waste, true);
  for (int i = 1; i <= row.Reserves; ++i) DealTo(Reserve[i], Waste, true);
  Board1->SetScore(row.Score);  // Raglan's already counts its four Aces
  BaseRank = 1;

  Free(Waste);
  Waste = nullptr;
  Board1->RuleTimer().OnTimer = row.Timer(this);
  InterchangeablePiles = {Foundation.First(4), Tableau.First(row.Columns)};
  if (row.Reserves) InterchangeablePiles.push_back(Reserve.First(row.Reserves));
}

// ---- handlers ---------------------------------------------------------------------------

// Single cards and, through the empty columns, runs of up to one more card than there are
// empty columns, one card at a time.
void TGameRules::KingAlbertTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  FreeSpaceTableauAdd(Sender, ACard, Action, clicked, AltDownFits);
}

void TGameRules::TakeBackExceptAce(TDeck*, TCard*& ACard, bool& Action, bool) {
  Action = !ACard || ACard->Rank() != 1;
}

void TGameRules::ThumbTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (ACard && ACard->HostDeck && ACard->HostDeck->Tag == 15) return;
  SequenceAdd(*this, Sender, ACard, Action, clicked, OtherSuitDownFits, OtherSuitDownFits,
              [](const TCard*) { return true; });
}

// Builds down in colour; only runs in suit move together.
void TGameRules::WhiteheadTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  SequenceAdd(*this, Sender, ACard, Action, clicked, SuitRunFits, SameColourDownFits,
              [](const TCard*) { return true; });
}

// A column moved to an empty pile stops above a base card: the base starts a new sequence.
void TGameRules::AgnesTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  const int base = BaseRank;
  SequenceAdd(*this, Sender, ACard, Action, clicked, SameColourDownFits, SameColourDownFits,
              [base](const TCard* below) { return below->Rank() != base; });
}

void TGameRules::AddSameColourUp(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = RuleSameColourUp(Sender->TopCard(), ACard);
}

void TGameRules::AgnesToFoundation(TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (int f = 1; f <= 4; ++f) {
    if (!Foundation[f] || !RuleSameColourUp(Foundation[f]->TopCard(), card)) continue;
    card->SetSelected(false);
    Board1->SelectedDeck = nullptr;
    Foundation[f]->MoveCards(card);
    return;
  }
}

void TGameRules::DealRow(TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  Action = false;
  if (!clicked || !Sender->TopCard()) return;
  const int piles = Game == 112 ? 7 : 8;
  Board1->BeginGroup();
  for (int i = 1; i <= piles; ++i) {
    TCard* top = Sender->TopCard();
    if (!top || !Tableau[i]) break;
    top->SetFace(true);
    Tableau[i]->MoveCards(top);
  }
  Board1->EndGroup();
}

void TGameRules::KingReserveAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->CardsCount() < 3 && ACard->Rank() == 13;
}

// ---- rule timers ------------------------------------------------------------------------

void TGameRules::DrawThreeTimer(int columns) {
  Board1->RuleTimer().Stop();
  const auto foundations = Foundation.First(4);
  const auto tableau = Tableau.First(columns);
  PlaceBaseCards(foundations, tableau, DrawFan, BaseRank, true);
  if (TCard* top = Waste->TopCard(); top && top->Rank() == BaseRank) MoveToFirstEmptyFoundation(top, 4);
  const auto markExhausted = [this] {
    if (!Waste->TopCard() && !DrawFan->TopCard() && !Stock->TopCard() && Stock->ShowEmpty() != seRedCross) {
      Stock->SetShowEmpty(seRedCross);
      Stock->Invalidate();
    }
  };
  markExhausted();
  if (AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, DrawFan, RuleSuitUp, BaseRank, true);
    if (!DrawFan->TopCard()) AutoToFoundationUp(foundations, tableau, Waste, RuleSuitUp, BaseRank, true);
  }
  markExhausted();
  WinOrStuckCheck(4);
}

void TGameRules::Klondike_Timer() { DrawThreeTimer(7); }

void TGameRules::Scarf_Timer() { DrawThreeTimer(6); }

void TGameRules::Scarf2_Timer() {
  Board1->RuleTimer().Stop();
  const auto foundations = Foundation.First(4);
  const auto tableau = Tableau.First(6);
  PlaceBaseCards(foundations, tableau, Waste, BaseRank, true);
  if (TCard* top = Waste->TopCard(); top && top->Rank() == BaseRank) MoveToFirstEmptyFoundation(top, 4);
  if (AutoplayOff == 0) AutoToFoundationUp(foundations, tableau, Waste, RuleSuitUp, BaseRank, true);
  WinOrStuckCheck(4);
}

void TGameRules::KA_Timer() {
  Board1->RuleTimer().Stop();
  const auto foundations = Foundation.First(4);
  const auto tableau = Tableau.First(9);
  const auto reserves = Reserve.First(7);  // nil entries (Raglan's seventh) are skipped
  PlaceBaseCards(foundations, tableau, nullptr, 1, true);
  PlaceBaseCards(foundations, reserves, nullptr, 1, true);
  if (AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, nullptr, RuleSuitUp, 1, true);
    AutoToFoundationUp(foundations, reserves, nullptr, RuleSuitUp, 1, true);
  }
  WinOrStuckCheck(4);
}

// Uni_Timer with the King reserve as a source before the columns.
void TGameRules::Batsford_Timer() {
  Board1->RuleTimer().Stop();
  TDeck* f1 = Foundation[1];
  if (!f1 || !Tableau[1] || !Reserve[1]) return;
  const int n = f1->DeckTag;
  const auto foundations = Foundation.First(n);
  const auto reserves = Reserve.First(Reserve[1]->DeckTag);
  const auto tableau = Tableau.First(Tableau[1]->DeckTag);
  PlaceBaseCards(foundations, reserves, Waste, f1->CardVal, true);
  PlaceBaseCards(foundations, tableau, Waste, f1->CardVal, true);
  if (AutoplayOff == 0) {
    AutoToFoundationUp(foundations, reserves, Waste, f1->Rule, f1->CardVal, f1->Wait);
    AutoToFoundationUp(foundations, tableau, Waste, f1->Rule, f1->CardVal, f1->Wait);
  }
  WinOrStuckCheck(n);
}

}  // namespace Games
