// Klondike-type games: columns built down, foundations up by suit from the Ace, and in
// most of them a stock. The games with a stock share one setup driven by a row per game;
// King Albert and its relatives (no stock, every card dealt face up) share another.
#include <array>

#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

// ---- the family's own handlers ---------------------------------------------------------

// Thumb and Pouch: down in any other suit.
void ThumbTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (ACard && ACard->HostDeck && ACard->HostDeck->Tag == pkNoRunsOut) return;
  g.SequenceAdd(Sender, ACard, Action, clicked, OtherSuitDownWrapping, OtherSuitDownWrapping);
}

// Builds down in colour; only runs in suit move together.
void WhiteheadTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.SequenceAdd(Sender, ACard, Action, clicked, SuitDown, SameColourDownWrapping);
}

// A column moved to an empty pile stops above a base card: the base starts a new sequence.
void AgnesTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.SequenceAdd(Sender, ACard, Action, clicked, SameColourDownWrapping, SameColourDownWrapping, g.BaseRank);
}

void AddSameColourUp(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = RuleSameColourUp(Sender->TopCard(), ACard);
}

void AgnesToFoundation(G& g, TDeck* Sender) { g.SendTopCard(Sender, RuleSameColourUp, 4); }

// Batsford: a reserve for up to three Kings.
void KingReserveAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->CardsCount() < 3 && ACard->Rank() == 13;
}

// ---- rule timers ------------------------------------------------------------------------

// Klondike's and Scarf's timer: the draw-three stock over this many columns.
void DrawThreeTimer(G& g, int columns) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(4);
  const auto tableau = g.Tableau.First(columns);
  PlaceBaseCards(foundations, tableau, g.DrawFan, g.BaseRank, true);
  // The card the draw offers: the fan's top, else the waste's once the fan is empty.
  const TDeck* draw = g.DrawFan->TopCard() ? g.DrawFan : g.Waste;
  if (TCard* top = draw->TopCard(); top && top->Rank() == g.BaseRank) g.MoveToFirstEmptyFoundation(top, 4);
  const auto markExhausted = [&g] {
    if (!g.Waste->TopCard() && !g.DrawFan->TopCard() && !g.Stock->TopCard() && g.Stock->ShowEmpty() != seRedCross) {
      g.Stock->SetShowEmpty(seRedCross);
      g.Stock->Invalidate();
    }
  };
  markExhausted();
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, g.DrawFan, RuleSuitUp, g.BaseRank, true);
    if (!g.DrawFan->TopCard()) AutoToFoundationUp(foundations, tableau, g.Waste, RuleSuitUp, g.BaseRank, true);
  }
  markExhausted();
  g.WinOrStuckCheck(4);
}

void Klondike_Timer(G& g) { DrawThreeTimer(g, 7); }

void Scarf_Timer(G& g) { DrawThreeTimer(g, 6); }

void Scarf2_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(4);
  const auto tableau = g.Tableau.First(6);
  PlaceBaseCards(foundations, tableau, g.Waste, g.BaseRank, true);
  if (TCard* top = g.Waste->TopCard(); top && top->Rank() == g.BaseRank) g.MoveToFirstEmptyFoundation(top, 4);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, tableau, g.Waste, RuleSuitUp, g.BaseRank, true);
  g.WinOrStuckCheck(4);
}

void KA_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(4);
  const auto tableau = g.Tableau.First(9);
  const auto reserves = g.Reserve.First(7);  // nil entries (Raglan's seventh) are skipped
  PlaceBaseCards(foundations, tableau, nullptr, 1, true);
  PlaceBaseCards(foundations, reserves, nullptr, 1, true);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, nullptr, RuleSuitUp, 1, true);
    AutoToFoundationUp(foundations, reserves, nullptr, RuleSuitUp, 1, true);
  }
  g.WinOrStuckCheck(4);
}

// Uni_Timer with the King reserve as a source before the columns.
void Batsford_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  TDeck* f1 = g.Foundation[1];
  if (!f1 || !g.Tableau[1] || !g.Reserve[1]) return;
  const int n = f1->DeckTag;
  const auto foundations = g.Foundation.First(n);
  const auto reserves = g.Reserve.First(g.Reserve[1]->DeckTag);
  const auto tableau = g.Tableau.First(g.Tableau[1]->DeckTag);
  PlaceBaseCards(foundations, reserves, g.Waste, f1->CardVal, true);
  PlaceBaseCards(foundations, tableau, g.Waste, f1->CardVal, true);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, reserves, g.Waste, f1->Rule, f1->CardVal, f1->Wait);
    AutoToFoundationUp(foundations, tableau, g.Waste, f1->Rule, f1->CardVal, f1->Wait);
  }
  g.WinOrStuckCheck(n);
}

// ---- the games with a stock ------------------------------------------------------------

// Where the piles lie (left, top in pixels); columns and foundations step to the right from
// the first, the stock lies at (StockLeft, 5).
struct TLayout {
  int ColumnLeft, ColumnTop, ColumnStep, ColumnVShift;
  int FoundationLeft, FoundationTop, FoundationStep;
  int StockLeft;
  int WasteLeft, WasteTop;
};

constexpr TLayout OnePack{.ColumnLeft = 10, .ColumnTop = 125, .ColumnStep = 90, .ColumnVShift = 17,
                          .FoundationLeft = 230, .FoundationTop = 5, .FoundationStep = 76,
                          .StockLeft = 5, .WasteLeft = 100, .WasteTop = 5};
constexpr TLayout BlindAlleys{.ColumnLeft = 5, .ColumnTop = 120, .ColumnStep = 91, .ColumnVShift = 17,
                              .FoundationLeft = 190, .FoundationTop = 5, .FoundationStep = 90,
                              .StockLeft = 5, .WasteLeft = 96, .WasteTop = 5};
constexpr TLayout TwoPacks{.ColumnLeft = 10, .ColumnTop = 125, .ColumnStep = 77, .ColumnVShift = 17,
                           .FoundationLeft = 192, .FoundationTop = 5, .FoundationStep = 73,
                           .StockLeft = 10, .WasteLeft = 100, .WasteTop = 5};
constexpr TLayout Steps{.ColumnLeft = 192, .ColumnTop = 125, .ColumnStep = 85, .ColumnVShift = 17,
                        .FoundationLeft = 192, .FoundationTop = 5, .FoundationStep = 73,
                        .StockLeft = 10, .WasteLeft = 100, .WasteTop = 5};
constexpr TLayout Carlton{.ColumnLeft = 120, .ColumnTop = 150, .ColumnStep = 75, .ColumnVShift = 17,
                          .FoundationLeft = 120, .FoundationTop = 5, .FoundationStep = 75,
                          .StockLeft = 10, .WasteLeft = 100, .WasteTop = 390};

enum class TStockKind { DrawThree, OneCard, Row };

// How the columns are dealt: by rows (T1..n, then T2..n, …; pile i gets i cards), or
// PileCards cards to T1, then to T2, …
enum class TDeal { Stair, PileByPile };

// Extras of single games beyond what their numbers say.
enum class TExtra {
  None,
  BaseFromDeal,  // Agnes: one card to F1 fixes the base; foundations build in colour
  KingReserve,   // Batsford: a reserve for up to three Kings
};

// One game with a stock, as its row of the family table.
struct TStockGameRow {
  int Game;
  const TLayout* At;
  int Packs = 1;  // 4 foundations per pack
  int Columns;
  TDeal Deal = TDeal::Stair;
  int PileCards = 0;
  bool AllUp = false;  // every dealt card face up, else only the top cards
  TStockKind Stock = TStockKind::OneCard;
  int Passes = 0;               // Rotation_Number with Rotation_Counter 1; 0: neither is set
  bool MarkAfterUndo = false;   // StockMarkAfterUndo/Redo keep the stock's look in step with the passes
  int StockTag = pkPlain;
  int StockEmpty = seRedCross;
  bool KeepWaste = true;  // false: the waste only deals the cards and is freed afterwards
  TBinder<TDeckEvent> ColumnAdd;
  TBinder<TDeckEvent> FoundationAdd = Bind<&G::AddToFoundation>;
  TBinder<TDeckEvent> FoundationSelect = Bind<&G::DenyHandler>;
  TBinder<TNotifyEvent> Timer = Bind<&G::Uni_Timer>;
  int Score;
  TExtra Extra = TExtra::None;
};

constexpr auto AltDown = Bind<&G::AltDownTableauAdd>;
constexpr auto Sequence = Bind<&G::SequenceTableauAdd>;
constexpr auto SameColourUp = Bind<&AddSameColourUp>;

// Steps' stock can be turned a second time, so it starts with the redeal mark like every
// other stock that can.
constexpr TStockGameRow StockGames[] = {
    {.Game = 108, .At = &OnePack, .Columns = 7, .Stock = TStockKind::DrawThree, .Passes = 3, .MarkAfterUndo = true,
     .StockTag = pkStock, .StockEmpty = seGreenRing, .ColumnAdd = AltDown, .Timer = Bind<&Klondike_Timer>,
     .Score = -42},
    {.Game = 109, .At = &OnePack, .Columns = 7, .Passes = 3, .MarkAfterUndo = true, .StockTag = pkStock,
     .StockEmpty = seGreenRing, .ColumnAdd = AltDown, .Score = -42},
    {.Game = 105, .At = &OnePack, .Columns = 6, .Stock = TStockKind::DrawThree, .StockTag = pkStock,
     .StockEmpty = seGreenRing, .ColumnAdd = AltDown, .Timer = Bind<&Scarf_Timer>, .Score = -42},
    {.Game = 107, .At = &OnePack, .Columns = 6, .StockTag = pkStock, .ColumnAdd = Sequence,
     .Timer = Bind<&Scarf2_Timer>, .Score = -42},
    {.Game = 117, .At = &OnePack, .Columns = 7, .StockTag = pkStock, .ColumnAdd = Bind<&ThumbTableauAdd>,
     .Score = -42},
    {.Game = 156, .At = &OnePack, .Columns = 7, .AllUp = true, .StockTag = pkStock,
     .ColumnAdd = Bind<&WhiteheadTableauAdd>, .FoundationAdd = SameColourUp, .Score = -42},
    {.Game = 112, .At = &OnePack, .Columns = 7, .AllUp = true, .Stock = TStockKind::Row, .StockTag = pkStock,
     .KeepWaste = false, .ColumnAdd = Bind<&AgnesTableauAdd>, .FoundationAdd = SameColourUp, .Score = -37,
     .Extra = TExtra::BaseFromDeal},
    {.Game = 155, .At = &BlindAlleys, .Columns = 6, .Deal = TDeal::PileByPile, .PileCards = 3, .Passes = 2,
     .StockEmpty = seGreenRing, .ColumnAdd = Sequence, .FoundationAdd = Bind<&G::AddSuitUp>, .Score = -52},
    {.Game = 103, .At = &TwoPacks, .Packs = 2, .Columns = 10, .Passes = 2, .MarkAfterUndo = true,
     .StockEmpty = seGreenRing, .ColumnAdd = AltDown, .Score = -104},
    {.Game = 104, .At = &TwoPacks, .Packs = 2, .Columns = 10, .StockEmpty = seGreenRing, .ColumnAdd = Sequence,
     .Score = -104},
    {.Game = 154, .At = &TwoPacks, .Packs = 2, .Columns = 10, .StockEmpty = seGreenRing, .ColumnAdd = AltDown,
     .Timer = Bind<&Batsford_Timer>, .Score = -104, .Extra = TExtra::KingReserve},
    {.Game = 114, .At = &Steps, .Packs = 2, .Columns = 7, .Passes = 2, .MarkAfterUndo = true,
     .StockEmpty = seGreenRing, .ColumnAdd = Sequence, .Score = -104},
    {.Game = 23, .At = &Carlton, .Packs = 2, .Columns = 8, .AllUp = true, .Stock = TStockKind::Row,
     .KeepWaste = false, .ColumnAdd = Sequence, .FoundationAdd = Bind<&G::AddSuitUp>, .Score = -104},
    // Complicated's foundations give back every card but their Ace.
    {.Game = 89, .At = &Carlton, .Packs = 2, .Columns = 8, .Deal = TDeal::PileByPile, .PileCards = 1,
     .AllUp = true, .Stock = TStockKind::Row, .KeepWaste = false, .ColumnAdd = AltDown,
     .FoundationSelect = Bind<&G::TakeBackExceptAce>, .Score = -104},
    // Masquerade: Complicated's deal and foundations with Carlton's columns.
    {.Game = 42, .At = &Carlton, .Packs = 2, .Columns = 8, .Deal = TDeal::PileByPile, .PileCards = 1,
     .AllUp = true, .Stock = TStockKind::Row, .KeepWaste = false, .ColumnAdd = Sequence,
     .FoundationSelect = Bind<&G::TakeBackExceptAce>, .Score = -104},
};

void SetupStockGame(G& g) {
  const TStockGameRow& row = RowOf(StockGames, g.Game);
  const TLayout& at = *row.At;
  const bool agnes = row.Extra == TExtra::BaseFromDeal;
  const int foundations = 4 * row.Packs;
  TBoard& b = *g.Board1;
  if (row.Passes) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = row.Passes;
  }
  const auto toFoundation = agnes ? Bind<&AgnesToFoundation> : Bind<&G::SendToFoundation>;

  g.Waste = g.Pile(at.WasteLeft, at.WasteTop).Spread(2, 2).Tag(pkWaste).Empty(seNothing)
                .Add<&G::DenyHandler>().Double(toFoundation);
  if (row.Stock == TStockKind::DrawThree) {
    g.Waste->OnSelect = TDeckEvent::Of<&G::UnderFanSelect>(&g);
    g.DrawFan = g.Pile(at.WasteLeft, at.WasteTop).Spread(15, 0).Tag(pkWaste).Empty(seNothing)
                    .Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  }
  TPileBuilder stock = g.Pile(at.StockLeft, 5).Spread(2, 2).Empty(row.StockEmpty).Tag(row.StockTag)
                           .Add<&G::DenyHandler>();
  switch (row.Stock) {
    case TStockKind::DrawThree:
      stock.Select<&G::DealThree>().EmptyClick<&G::RedealThree>();
      break;
    case TStockKind::OneCard:
      stock.Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
      break;
    case TStockKind::Row:
      stock.Select<&G::DealRow>();
      g.DealRowPiles = row.Columns;
      break;
  }
  g.Stock = stock;

  // Agnes's foundations start from a base the deal chooses: autoplay plays whatever fits
  // there, without the safe-only level test.
  for (int i = 1; i <= foundations; ++i)
    g.Foundation[i] = g.Pile(at.FoundationLeft + at.FoundationStep * (i - 1), at.FoundationTop)
                          .Empty(seFoundation).Select(row.FoundationSelect).Add(row.FoundationAdd)
                          .After<&G::TurnUpExposed>().DeckTag(foundations)
                          .Rule(agnes ? RuleSameColourUp : RuleSuitUp).CardVal(1).Wait(!agnes);
  for (int i = 1; i <= row.Columns; ++i)
    g.Tableau[i] = g.Pile(at.ColumnLeft + at.ColumnStep * (i - 1), at.ColumnTop).CanShow()
                       .Spread(0, at.ColumnVShift).Tag(pkColumn).DeckTag(row.Columns)
                       .Add(row.ColumnAdd).Double(toFoundation)
                       .After(row.AllUp ? nullptr : Bind<&G::TurnUpExposed>);
  if (row.Extra == TExtra::KingReserve)
    g.Reserve[1] = g.Pile(10, 420).Spread(4, 0).DeckTag(1).Add<&KingReserveAdd>();

  g.GatherCards(g.Waste, row.Packs);
  for (int i = 1; i <= row.Columns; ++i) {
    if (row.Deal == TDeal::PileByPile)
      for (int k = 1; k <= row.PileCards; ++k) g.DealTo(g.Tableau[i], g.Waste, row.AllUp);
    else
      for (int j = i; j <= row.Columns; ++j) g.DealTo(g.Tableau[j], g.Waste, row.AllUp);
    g.Tableau[i]->TopCard()->SetFace(true);
  }
  g.BaseRank = 1;
  if (agnes) {
    // The card dealt to the first foundation is the base of all four.
    g.BaseRank = g.DealTo(g.Foundation[1], g.Waste, true)->Rank();
    for (int i = 1; i <= foundations; ++i) g.Foundation[i]->CardVal = g.BaseRank;
  }
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the cards the deal put on the foundations.
  b.SetScore(row.Score);

  if (!row.KeepWaste) g.FreePile(g.Waste);
  if (row.MarkAfterUndo) {
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  } else if (g.DrawFan) {
    // An undone or redone draw must bring the fan back onto the waste's top card here too.
    b.OnAfterUndo = TBoardEvent::Of<&G::DrawFanOntoWaste>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::DrawFanOntoWaste>(&g);
  }
  g.InstallTimer(row.Timer(&g));
  // A row dealt from the stock goes to the columns in their order, and Agnes's same-colour
  // foundations take whichever fitting card autoplay meets first: there the piles differ.
  if (!agnes) {
    g.InterchangeablePiles.push_back(g.Foundation.First(foundations));
    if (row.Stock != TStockKind::Row) g.InterchangeablePiles.push_back(g.Tableau.First(row.Columns));
  }
}

constexpr auto StockGameIndices = GamesOf(StockGames);

// ---- King Albert and its relatives -----------------------------------------------------

// No stock, every card dealt face up, foundations that give back all but their Ace. Columns
// lie at (5 + step × (i − 1), 110), foundations likewise at top 5, reserves in a row below.
struct TKingAlbertRow {
  int Game;
  int Columns, ColumnStep, ColumnVShift;
  std::array<int, 10> PileCards;  // dealt pile by pile
  int Reserves = 0;               // one card each
  bool AcesFirst = false;         // the Aces go to F1..4 before any random draw
  TBinder<TDeckEvent> ColumnAdd = Bind<&G::KingAlbertTableauAdd>;
  TBinder<TNotifyEvent> Timer = Bind<&KA_Timer>;
  bool UniTimerTags = false;  // DeckTag and Rule for Uni_Timer
  int Score = -52;
};

constexpr TKingAlbertRow KingAlbertGames[] = {
    {.Game = 6, .Columns = 9, .ColumnStep = 78, .ColumnVShift = 17, .PileCards = {9, 8, 7, 6, 5, 4, 3, 2, 1},
     .Reserves = 7},
    // Raglan's start score already counts its four Aces.
    {.Game = 100, .Columns = 9, .ColumnStep = 78, .ColumnVShift = 17, .PileCards = {7, 7, 7, 6, 5, 4, 3, 2, 1},
     .Reserves = 6, .AcesFirst = true, .Score = -32},
    {.Game = 106, .Columns = 9, .ColumnStep = 78, .ColumnVShift = 17, .PileCards = {9, 8, 7, 6, 5, 4, 3, 2, 1},
     .Reserves = 7, .ColumnAdd = Sequence},
    {.Game = 113, .Columns = 10, .ColumnStep = 77, .ColumnVShift = 18,
     .PileCards = {8, 8, 8, 7, 6, 5, 4, 3, 2, 1}, .Timer = Bind<&G::Uni_Timer>, .UniTimerTags = true},
};

void SetupKingAlbertGame(G& g) {
  const TKingAlbertRow& row = RowOf(KingAlbertGames, g.Game);
  g.Waste = g.Pile(120, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  for (int i = 1; i <= 4; ++i) {
    TPileBuilder f = g.Pile(5 + row.ColumnStep * (i - 1), 5).Tag(pkWaste).Empty(seFoundation)
                         .Select<&G::TakeBackExceptAce>().Add<&G::AddSuitUp>().After<&G::TurnUpExposed>()
                         .CardVal(1).Wait(true);
    if (row.UniTimerTags) f.DeckTag(4).Rule(RuleSuitUp);
    g.Foundation[i] = f;
  }
  for (int i = 1; i <= row.Columns; ++i)
    g.Tableau[i] = g.Pile(5 + row.ColumnStep * (i - 1), 110).CanShow().Spread(0, row.ColumnVShift).Tag(pkColumn)
                       .DeckTag(row.UniTimerTags ? row.Columns : 0).Add(row.ColumnAdd)
                       .Double<&G::SendToFoundation>();
  for (int i = 1; i <= row.Reserves; ++i)
    g.Reserve[i] = g.Pile(161 + 78 * (i - 1), 430).Spread(2, 2).Tag(pkWaste).Empty(seNothing)
                       .Add<&G::DenyHandler>().Double<&G::SendToFoundation>();

  g.GatherCards(g.Waste, 1);
  if (row.AcesFirst) {
    // Counted from the top of the ordered pack: the Aces of Spades, Hearts, Diamonds, Clubs.
    for (int i = 1; i <= 4; ++i) {
      g.Foundation[i]->TakeCardFrom(g.Waste, 13 + 12 * (i - 1));
      g.Foundation[i]->TopCard()->SetFace(true);
    }
  }
  for (int i = 1; i <= row.Columns; ++i)
    for (int k = 1; k <= row.PileCards[static_cast<std::size_t>(i - 1)]; ++k) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= row.Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  g.Board1->SetScore(row.Score);
  g.BaseRank = 1;

  g.FreePile(g.Waste);
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(4), g.Tableau.First(row.Columns)};
  if (row.Reserves) g.InterchangeablePiles.push_back(g.Reserve.First(row.Reserves));
}

constexpr auto KingAlbertGameIndices = GamesOf(KingAlbertGames);

}  // namespace

extern constinit const TFamily KlondikeFamily{"Klondike", StockGameIndices, &SetupStockGame};
extern constinit const TFamily KingAlbertFamily{"King Albert", KingAlbertGameIndices, &SetupKingAlbertGame};

}  // namespace Games
