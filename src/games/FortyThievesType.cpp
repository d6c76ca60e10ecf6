// Forty Thieves-type games: two packs, columns that build down, eight foundations that
// build up (Elma: four, beside four reserves that build down), and a stock turned one card
// at a time onto the waste (Bureau: twice; Giant and Yeast Dough deal it in rows onto the
// columns). Every game of the family is a row of the one table below and one setup.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

// ---- the family's own handlers -----------------------------------------------------------

// Indian: down in any other suit, single cards only; an empty column takes any card.
void OtherSuitDownAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && (!top || OtherSuitDownWrapping(top, ACard));
}

// Bureau: down in alternate colours (a King on an Ace too), runs from the columns; an empty
// column takes nothing.
void BureauTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  TCard* c = ACard;
  TDeck* source = c ? c->HostDeck : nullptr;
  TCard* top = Sender->TopCard();
  if (!c || !top || (source && source->Tag == pkNoRunsOut)) return;
  // Cards of the waste lie in order only by chance: they never move as a run.
  g.RunOntoCard(Sender, ACard, Action, AltColourDownWrapping, AltColourDownWrapping,
                source && source != g.Waste && source->Tag != pkWaste);
}

// Lucas: the Aces are dealt, so only the autoplay and the end of the game remain.
void Lucas_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  if (g.AutoplayOff == 0) AutoToFoundationUp(g.Foundation.First(8), g.Tableau.First(13), g.Waste, RuleSuitUp, 1, true);
  g.WinOrStuckCheck(8);
}

// ---- layouts -------------------------------------------------------------------------------

struct TPos {
  int Left, Top;
};

// Where the piles lie (left, top in pixels); i counts from 1.
struct TLayout {
  TPos Stock, Waste;
  TPos (*FoundationAt)(int i);
  TPos (*ColumnAt)(int i);
  int ColumnVShift;
  TPos (*ReserveAt)(int i) = nullptr;
};

// Stock and waste top left, the foundations beside them, the columns in one row below.
constexpr TLayout RowLayout{.Stock = {10, 5}, .Waste = {100, 5},
                            .FoundationAt = [](int i) { return TPos{192 + 73 * (i - 1), 5}; },
                            .ColumnAt = [](int i) { return TPos{10 + 77 * (i - 1), 130}; }, .ColumnVShift = 18};
// The same with nine columns spaced wider.
constexpr TLayout WideRowLayout{.Stock = {10, 5}, .Waste = {100, 5},
                                .FoundationAt = RowLayout.FoundationAt,
                                .ColumnAt = [](int i) { return TPos{10 + 87 * (i - 1), 130}; }, .ColumnVShift = 18};
// Foundations across the top, the columns below them, stock and waste at the bottom left.
constexpr TLayout LowStockLayout{.Stock = {10, 390}, .Waste = {100, 390},
                                 .FoundationAt = [](int i) { return TPos{10 + 85 * (i - 1), 5}; },
                                 .ColumnAt = [](int i) { return TPos{10 + 85 * (i - 1), 110}; }, .ColumnVShift = 14};
// The same with four foundations and the four reserves beside them.
constexpr TLayout LowStockReservesLayout{
    .Stock = {10, 390}, .Waste = {100, 390}, .FoundationAt = LowStockLayout.FoundationAt,
    .ColumnAt = [](int i) { return TPos{10 + 85 * (i - 1), 115}; }, .ColumnVShift = 15,
    .ReserveAt = [](int i) { return TPos{350 + 85 * (i - 1), 5}; }};
// Thirteen columns in two rows around stock and waste, the foundations in two columns at
// the right.
constexpr TLayout ThirteenColumnsLayout{
    .Stock = {10, 5}, .Waste = {10, 120},
    .FoundationAt = [](int i) { return TPos{620 + 78 * ((i - 1) % 2), 5 + 100 * ((i - 1) / 2)}; },
    .ColumnAt =
        [](int i) {
          if (i <= 6) return TPos{120 + 78 * (i - 1), 5};
          if (i == 7) return TPos{510, 275};
          if (i == 8) return TPos{42, 275};
          return TPos{120 + 78 * (i - 9), 275};
        },
    .ColumnVShift = 16};
// Twelve columns in two rows of six, the foundations in two columns at the right.
constexpr TLayout TwelveColumnsLayout{
    .Stock = {10, 5}, .Waste = {10, 125},
    .FoundationAt = [](int i) { return TPos{595 + 78 * ((i - 1) % 2), 5 + 110 * ((i - 1) / 2)}; },
    .ColumnAt = [](int i) { return TPos{105 + 79 * (i - 1 - 6 * ((i - 1) / 6)), i <= 6 ? 5 : 285}; },
    .ColumnVShift = 16};
// The stock alone top left, deals rows; the gathering pile below is freed after the deal.
constexpr TLayout GiantLayout{.Stock = {10, 5}, .Waste = {100, 390},
                              .FoundationAt = [](int i) { return TPos{120 + 75 * (i - 1), 5}; },
                              .ColumnAt = [](int i) { return TPos{120 + 75 * (i - 1), 150}; }, .ColumnVShift = 17};

// ---- the games -------------------------------------------------------------------------------

enum class TStockKind { OneCard, Counted, Row };

// Base cards taken out of the ordered pack before any random draw.
enum class TBases { None, LucasAces, ElmaAcesAndKings };

// One game of the family as its row of the family table.
struct TFortyThievesRow {
  int Game;
  const TLayout* At = &RowLayout;
  int Columns = 10;
  // The rounds dealt over all columns, one letter each, bottom first: u face up, d face down.
  const char* Rounds = "uuuu";
  TStockKind Stock = TStockKind::OneCard;
  int Foundations = 8;
  TCardRule FoundationRule = RuleSuitUp;
  int BaseRank = 1;  // -1: none, the deal puts the bases there
  bool Wait = true;
  TBinder<TDeckEvent> FoundationAdd = Bind<&G::AddToFoundation>;
  TBinder<TDeckEvent> FoundationSelect = Bind<&G::DenyHandler>;
  TBinder<TDeckEvent> ColumnAdd;
  TBinder<TDeckEEvent> DoubleClick = Bind<&G::SendToFoundation>;  // of the waste and the columns
  bool TurnUpOnFoundations = false, TurnUpOnColumns = false;      // OnAfterMove TurnUpExposed
  bool Refill = false;                                            // OnAfterMove RefillSpace of both
  int Reserves = 0;                                               // descending, a King dealt to each
  TBases Bases = TBases::None;
  TBinder<TNotifyEvent> Timer = Bind<&G::Uni_Timer>;
  int Score = -104;  // after the deal
};

constexpr auto SuitDownRuns = Bind<&G::SuitDownRunAdd>;
constexpr auto SuitDownOrEmpty = Bind<&G::AddSuitDownOrEmpty>;
constexpr auto Sequence = Bind<&G::SequenceTableauAdd>;

constexpr TFortyThievesRow FortyThievesGames[] = {
    {.Game = 15, .At = &LowStockLayout, .Columns = 8, .Rounds = "uuuuu",
     .FoundationSelect = Bind<&G::TakeBackExceptAce>, .ColumnAdd = Bind<&G::AnyDownTableauAdd>},
    {.Game = 20, .At = &LowStockReservesLayout, .Columns = 8, .Foundations = 4, .FoundationRule = nullptr,
     .BaseRank = -1, .ColumnAdd = Bind<&G::AnyDownTableauAdd>, .DoubleClick = Bind<&G::ElmaDoubleClick>,
     .Reserves = 4, .Bases = TBases::ElmaAcesAndKings, .Timer = Bind<&G::Elma_Timer>, .Score = -64},
    {.Game = 27, .ColumnAdd = Bind<&G::SuitDownTableauAdd>},
    {.Game = 36, .Wait = false, .ColumnAdd = SuitDownRuns},
    {.Game = 38, .Rounds = "dddu", .ColumnAdd = Sequence, .TurnUpOnFoundations = true, .TurnUpOnColumns = true},
    {.Game = 39, .Rounds = "dduu", .ColumnAdd = Sequence, .TurnUpOnFoundations = true, .TurnUpOnColumns = true},
    {.Game = 40, .Rounds = "duu", .ColumnAdd = Bind<&OtherSuitDownAdd>, .TurnUpOnFoundations = true,
     .TurnUpOnColumns = true},
    {.Game = 57, .At = &ThirteenColumnsLayout, .Columns = 13, .Rounds = "uuu", .FoundationRule = nullptr,
     .BaseRank = -1, .ColumnAdd = Bind<&G::SuitDownTableauAdd>, .Bases = TBases::LucasAces,
     .Timer = Bind<&Lucas_Timer>, .Score = -64},
    {.Game = 58, .ColumnAdd = Bind<&G::KingAlbertTableauAdd>},
    {.Game = 75, .At = &TwelveColumnsLayout, .Columns = 12, .Rounds = "uuu", .Wait = false,
     .ColumnAdd = SuitDownRuns, .Refill = true},
    {.Game = 76, .At = &TwelveColumnsLayout, .Columns = 12, .Rounds = "uuuu", .Wait = false,
     .ColumnAdd = SuitDownRuns, .Refill = true},
    {.Game = 77, .At = &TwelveColumnsLayout, .Columns = 12, .Rounds = "uuu", .Wait = false,
     .ColumnAdd = SuitDownOrEmpty, .Refill = true},
    {.Game = 78, .At = &TwelveColumnsLayout, .Columns = 12, .Rounds = "uuu", .BaseRank = 12, .Wait = false,
     .ColumnAdd = SuitDownOrEmpty, .Refill = true},
    {.Game = 79, .At = &TwelveColumnsLayout, .Columns = 12, .Rounds = "u", .Wait = false, .ColumnAdd = SuitDownRuns,
     .Refill = true},
    {.Game = 99, .At = &WideRowLayout, .Columns = 9, .ColumnAdd = Bind<&G::KingAlbertTableauAdd>,
     .TurnUpOnFoundations = true},
    {.Game = 130, .At = &ThirteenColumnsLayout, .Columns = 13, .ColumnAdd = Bind<&G::KingAlbertTableauAdd>},
    {.Game = 116, .At = &GiantLayout, .Columns = 8, .Rounds = "u", .Stock = TStockKind::Row,
     .FoundationAdd = Bind<&G::AddSuitUp>, .ColumnAdd = Sequence},
    {.Game = 149, .At = &ThirteenColumnsLayout, .Columns = 13, .Rounds = "dudu", .Stock = TStockKind::Counted,
     .FoundationRule = RuleAltColourUp, .FoundationAdd = Bind<&G::AltColourFoundationAdd>,
     .ColumnAdd = Bind<&BureauTableauAdd>, .DoubleClick = Bind<&G::AltColourToFoundation>,
     .TurnUpOnFoundations = true, .TurnUpOnColumns = true},
    {.Game = 151, .At = &GiantLayout, .Columns = 8, .Rounds = "uuu", .Stock = TStockKind::Row,
     .FoundationAdd = Bind<&G::AddSuitUp>, .ColumnAdd = Sequence},
};

// Takes the card at `position` (from the top) of the ordered gathering pile, face up.
void TakeBase(G& g, TDeck* pile, int position) {
  pile->TakeCardFrom(g.Waste, position);
  pile->TopCard()->SetFace(true);
}

void SetupFortyThievesGame(G& g) {
  const TFortyThievesRow& row = RowOf(FortyThievesGames, g.Game);
  const TLayout& at = *row.At;
  const int foundations = row.Foundations;
  const bool counted = row.Stock == TStockKind::Counted;
  TBoard& b = *g.Board1;
  if (counted) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = 2;
  }
  const auto turnUp = [](bool on) { return on ? Bind<&G::TurnUpExposed> : nullptr; };
  const auto refill = row.Refill ? Bind<&G::RefillSpace> : nullptr;

  // The gathering pile comes first and stays as the waste (not where the stock deals rows).
  g.Waste = g.Pile(at.Waste.Left, at.Waste.Top).Spread(2, 2).Tag(counted ? pkStock : pkWaste).Empty(seNothing)
                .Add<&G::DenyHandler>().Double(row.DoubleClick);
  TPileBuilder stock = g.Pile(at.Stock.Left, at.Stock.Top).Spread(2, 2).Tag(pkPlain)
                           .Empty(counted ? seGreenRing : seRedCross).Add<&G::DenyHandler>();
  switch (row.Stock) {
    case TStockKind::OneCard:
      stock.Select<&G::DealOneToWaste>();
      break;
    case TStockKind::Counted:
      stock.Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
      break;
    case TStockKind::Row:
      stock.Select<&G::DealRow>();
      g.DealRowPiles = row.Columns;
      break;
  }
  g.Stock = stock;
  for (int i = 1; i <= foundations; ++i) {
    const TPos p = at.FoundationAt(i);
    g.Foundation[i] = g.Pile(p.Left, p.Top).Empty(seFoundation).Select(row.FoundationSelect)
                          .Add(row.FoundationAdd).After(row.Refill ? refill : turnUp(row.TurnUpOnFoundations))
                          .DeckTag(foundations).Rule(row.FoundationRule).CardVal(row.BaseRank).Wait(row.Wait);
  }
  for (int i = 1; i <= row.Reserves; ++i) {
    const TPos p = at.ReserveAt(i);
    g.Reserve[i] = g.Pile(p.Left, p.Top).Empty(seFoundation).Add<&G::ReserveSuitDownAdd>().Wait(true);
  }
  for (int i = 1; i <= row.Columns; ++i) {
    const TPos p = at.ColumnAt(i);
    g.Tableau[i] = g.Pile(p.Left, p.Top).Spread(0, at.ColumnVShift).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(row.Columns).Add(row.ColumnAdd).Double(row.DoubleClick)
                       .After(row.Refill ? refill : turnUp(row.TurnUpOnColumns));
  }

  g.GatherCards(g.Waste, 2);
  // Positions count from the top of the ordered pack at each take: the second pack's Aces
  // of Spades, Hearts, Diamonds and Clubs, then the first pack's; Elma's Kings likewise.
  switch (row.Bases) {
    case TBases::None:
      break;
    case TBases::LucasAces:
      for (int i = 1; i <= 8; ++i) TakeBase(g, g.Foundation[i], 13 + 12 * (i - 1));
      break;
    case TBases::ElmaAcesAndKings:
      for (int i = 1; i <= 4; ++i) TakeBase(g, g.Foundation[i], 13 + 12 * (i - 1));
      for (int i = 1; i <= 4; ++i) TakeBase(g, g.Reserve[i], 1 + 11 * (i - 1));
      break;
  }
  for (const char* round = row.Rounds; *round; ++round)
    for (int i = 1; i <= row.Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, *round == 'u');
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the base cards the deal put on the foundations.
  b.SetScore(row.Score);

  if (row.Stock == TStockKind::Row) g.FreePile(g.Waste);
  if (counted) {
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  }
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(foundations)};
  if (row.Reserves) g.InterchangeablePiles.push_back(g.Reserve.First(row.Reserves));
  // A row dealt from the stock goes to the columns in their order: there they differ.
  if (row.Stock != TStockKind::Row) g.InterchangeablePiles.push_back(g.Tableau.First(row.Columns));
}

constexpr auto FortyThievesGameIndices = GamesOf(FortyThievesGames);

}  // namespace

extern constinit const TFamily FortyThievesFamily{"Forty Thieves", FortyThievesGameIndices, &SetupFortyThievesGame};

}  // namespace Games
