// Games played from a stock turned one card at a time onto the waste, with foundations that
// build up from a base, columns that build down and, in some, one reserve whose top card is
// in play. They differ in numbers, in the order their piles are laid, in what builds on what
// and in how often the stock may be turned, so one setup deals them all from a row per game.
#include <array>

#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

// ---- the family's own handlers -----------------------------------------------------------

// Down in alternate colours (a King on an Ace too), one card at a time; an empty column
// takes any card.
void AltDownOrEmptyAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && (!top || AltColourDownWrapping(top, ACard));
}

// The empty stock takes the waste back, face down, as often as the player likes.
void RedealWithoutLimit(G& g, TDeck* Sender) {
  if (g.Waste && g.Waste->TopCard()) Sender->TurnOver(g.Waste, true);
}

// A stock turned without limit can be turned again while it or the waste holds a card: its
// empty look says so (for the player and the stuck check), after every undo and redo too.
void MarkEndlessStock(G& g, TDeck*) {
  if (!g.Stock || !g.Waste) return;
  const int look = g.Stock->TopCard() || g.Waste->TopCard() ? seGreenRing : seRedCross;
  if (g.Stock->ShowEmpty() == look) return;
  g.Stock->SetShowEmpty(look);
  g.Stock->Invalidate();
}

// ---- rule timers ---------------------------------------------------------------------------

// Base cards from the columns, the reserve and the waste go to the empty foundations, even
// with automatic play off; with it on, safe cards follow one per tick. The foundations'
// count, rule and base come from Foundation[1], the columns' count from Tableau[1].
void HomeFromColumnsAndReserve(G& g) {
  g.Board1->RuleTimer().Stop();
  TDeck* f1 = g.Foundation[1];
  TDeck* t1 = g.Tableau[1];
  if (!f1 || !t1) return;
  const auto foundations = g.Foundation.First(f1->DeckTag);
  std::array<TDeck*, decltype(g.Tableau)::Size + 1> sources{};
  const int columns = t1->DeckTag;
  for (int i = 1; i <= columns; ++i) sources[static_cast<std::size_t>(i - 1)] = g.Tableau[i];
  sources[static_cast<std::size_t>(columns)] = g.Reserve[1];  // nil where there is none: skipped
  const std::span<TDeck* const> from{sources.data(), static_cast<std::size_t>(columns + 1)};
  PlaceBaseCards(foundations, from, g.Waste, f1->CardVal, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, from, g.Waste, f1->Rule, f1->CardVal, f1->Wait);
  g.WinOrStuckCheck(f1->DeckTag);
}

// The games' timers make the same automatic moves (King Solomon's Cave's also keeps its
// endless stock's look); each keeps its own name.
constexpr auto Rectangle_Timer = &HomeFromColumnsAndReserve;
constexpr auto Desire_Timer = &HomeFromColumnsAndReserve;
constexpr auto Doubt_Timer = &HomeFromColumnsAndReserve;
constexpr auto Stairs_Timer = &HomeFromColumnsAndReserve;
constexpr auto Diff_Timer = &HomeFromColumnsAndReserve;
constexpr auto Favor_Timer = &HomeFromColumnsAndReserve;

void Solomon_Timer(G& g) {
  MarkEndlessStock(g, nullptr);
  HomeFromColumnsAndReserve(g);
}

// ---- layouts -------------------------------------------------------------------------------

struct TPos {
  int Left, Top;
};

// Where the piles lie (left, top in pixels); i counts from 1.
struct TLayout {
  TPos Stock{10, 5}, Waste{100, 5};
  TPos (*FoundationAt)(int i);
  TPos (*ColumnAt)(int i);
  TPos Reserve{10, 125};
  int ColumnVShift = 18;
};

// Stock and waste top left, eight foundations beside them, the columns in one row below
// (the window grows to fit twelve).
constexpr TLayout EightAndTwelve{.FoundationAt = [](int i) { return TPos{192 + 73 * (i - 1), 5}; },
                                 .ColumnAt = [](int i) { return TPos{10 + 77 * (i - 1), 130}; }};
// The same with the reserve at the end of the foundations' row and fourteen columns.
constexpr TLayout EightAndFourteen{.FoundationAt = EightAndTwelve.FoundationAt,
                                   .ColumnAt = [](int i) { return TPos{10 + 75 * (i - 1), 130}; },
                                   .Reserve = {800, 5}};
// One pack: four foundations beside stock and waste, the reserve below the stock and the
// columns right of it.
constexpr TLayout FourBesideReserve{.FoundationAt = [](int i) { return TPos{230 + 80 * (i - 1), 5}; },
                                    .ColumnAt = [](int i) { return TPos{120 + 90 * (i - 1), 130}; },
                                    .Reserve = {10, 130}};
// Two packs: eight foundations beside stock and waste, the reserve below the stock and the
// columns right of it.
constexpr TLayout EightBesideReserve{.FoundationAt = EightAndTwelve.FoundationAt,
                                     .ColumnAt = [](int i) { return TPos{100 + 85 * (i - 1), 130}; },
                                     .Reserve = {10, 130}};
// One pack without a reserve: four foundations beside stock and waste, the columns below.
constexpr TLayout FourAndColumns{.FoundationAt = FourBesideReserve.FoundationAt,
                                 .ColumnAt = [](int i) { return TPos{10 + 90 * (i - 1), 130}; }};
// The same with twelve columns.
constexpr TLayout FourAndTwelve{.FoundationAt = FourBesideReserve.FoundationAt,
                                .ColumnAt = EightAndTwelve.ColumnAt};

// ---- the games -------------------------------------------------------------------------------

enum class TRedeal { None, Counted, WithoutLimit };

struct TFoundations {
  int Count = 8;
  int Base = 1;
  bool BaseDealt = false;  // Foundation[1] starts with the first pack's base card of Clubs
  TCardRule Rule = RuleSuitUp;
  TBinder<TDeckEvent> Add = Bind<&G::AddToFoundation>;
};

struct TColumns {
  int Count;
  int Rounds;  // cards per column, dealt face up in rounds over all columns
  TBinder<TDeckEvent> Add;
  bool BeforeFoundations = false;  // created and dealt before the foundations
};

// One game of the family as its row.
struct TStockAndWasteRow {
  int Game;
  const TLayout* At = &EightAndTwelve;
  int Packs = 2;
  TRedeal Redeal = TRedeal::None;
  int Passes = 0;  // with TRedeal::Counted
  TFoundations Foundations;
  int ReserveCards = 0;  // one squared reserve, its top card face up; 0: none
  TColumns Columns;
  bool Refill = false;  // a column emptied by a move takes the waste's (else the stock's) top card
  TBinder<TDeckEEvent> SendHome = Bind<&G::SendToFoundation>;  // double click
  TBinder<TNotifyEvent> Timer;
  int Score;
};

constexpr TStockAndWasteRow StockAndWasteGames[] = {
    {.Game = 43, .Foundations = {.Base = 7, .BaseDealt = true},
     .Columns = {.Count = 12, .Rounds = 3, .Add = Bind<&G::AddSuitDownOrEmpty>}, .Timer = Bind<Rectangle_Timer>,
     .Score = -99},
    {.Game = 44, .At = &EightAndFourteen, .ReserveCards = 12,
     .Columns = {.Count = 14, .Rounds = 1, .Add = Bind<&G::SuitDownRunAdd>}, .Timer = Bind<Desire_Timer>,
     .Score = -104},
    {.Game = 45, .At = &FourBesideReserve, .Packs = 1, .Redeal = TRedeal::Counted, .Passes = 3,
     .Foundations = {.Count = 4}, .ReserveCards = 15,
     .Columns = {.Count = 5, .Rounds = 1, .Add = Bind<&G::SuitDownRunAdd>}, .Timer = Bind<Doubt_Timer>, .Score = -52},
    {.Game = 48, .At = &EightBesideReserve, .Redeal = TRedeal::Counted, .Passes = 2, .ReserveCards = 29,
     .Columns = {.Count = 8, .Rounds = 4, .Add = Bind<&G::SequenceTableauAdd>}, .Timer = Bind<Stairs_Timer>,
     .Score = -104},
    {.Game = 49, .At = &FourAndColumns, .Packs = 1, .Redeal = TRedeal::Counted, .Passes = 2,
     .Foundations = {.Count = 4, .Rule = RuleAltColourUp, .Add = Bind<&G::AltColourFoundationAdd>},
     .Columns = {.Count = 6, .Rounds = 1, .Add = Bind<&AltDownOrEmptyAdd>},
     .SendHome = Bind<&G::AltColourToFoundation>, .Timer = Bind<Diff_Timer>, .Score = -52},
    {.Game = 102, .Redeal = TRedeal::WithoutLimit,
     .Columns = {.Count = 12, .Rounds = 3, .Add = Bind<&G::SuitDownRunAdd>, .BeforeFoundations = true},
     .Timer = Bind<&Solomon_Timer>, .Score = -104},
    {.Game = 150, .At = &FourAndTwelve, .Packs = 1, .Foundations = {.Count = 4},
     .Columns = {.Count = 12, .Rounds = 1, .Add = Bind<&G::AddSuitDownOrEmpty>}, .Refill = true,
     .SendHome = Bind<&G::SendToFoundationBelowKing>, .Timer = Bind<Favor_Timer>, .Score = -52},
};

void SetupStockAndWasteGame(G& g) {
  const TStockAndWasteRow& row = RowOf(StockAndWasteGames, g.Game);
  const TLayout& at = *row.At;
  const TFoundations& f = row.Foundations;
  const TColumns& c = row.Columns;
  TBoard& b = *g.Board1;
  const bool counted = row.Redeal == TRedeal::Counted;
  if (counted) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = row.Passes;
  }

  // The gathering pile comes first and stays as the waste.
  g.Waste = g.Pile(at.Waste.Left, at.Waste.Top).Spread(2, 2).Tag(pkWaste).Empty(seNothing)
                .Add<&G::DenyHandler>().Double(row.SendHome);
  TPileBuilder stock = g.Pile(at.Stock.Left, at.Stock.Top).Spread(2, 2).Tag(pkStock)
                           .Empty(row.Redeal == TRedeal::None ? seRedCross : seGreenRing).Add<&G::DenyHandler>();
  switch (row.Redeal) {
    case TRedeal::None:
      stock.Select<&G::DealOneToWaste>();
      break;
    case TRedeal::Counted:
      stock.Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
      break;
    case TRedeal::WithoutLimit:
      stock.Select<&G::DealOneToWaste>().EmptyClick<&RedealWithoutLimit>();
      break;
  }
  g.Stock = stock;
  // A card taken from the reserve uncovers the next, wherever it goes; an emptied column is
  // refilled where the game says so.
  const auto after = row.Refill ? Bind<&G::RefillSpace> : row.ReserveCards ? Bind<&G::TurnUpExposed> : nullptr;
  const auto makeColumns = [&] {
    for (int i = 1; i <= c.Count; ++i) {
      const TPos p = at.ColumnAt(i);
      g.Tableau[i] = g.Pile(p.Left, p.Top).Spread(0, at.ColumnVShift).Tag(pkColumn).Empty(seOutline).CanShow()
                         .DeckTag(c.Count).Add(c.Add).Double(row.SendHome).After(after);
    }
  };
  if (c.BeforeFoundations) makeColumns();
  for (int i = 1; i <= f.Count; ++i) {
    const TPos p = at.FoundationAt(i);
    g.Foundation[i] = g.Pile(p.Left, p.Top).Empty(seFoundation).Select<&G::DenyHandler>().Add(f.Add)
                          .DeckTag(f.Count).Rule(f.Rule).CardVal(f.Base).Wait(true).After(after);
  }
  if (row.ReserveCards)
    g.Reserve[1] = g.Pile(at.Reserve.Left, at.Reserve.Top).Spread(2, 2).Tag(pkWaste).Empty(seNothing).DeckTag(1)
                       .Add<&G::DenyHandler>().Double(row.SendHome);
  if (!c.BeforeFoundations) makeColumns();

  g.GatherCards(g.Waste, row.Packs);
  const auto dealColumns = [&] {
    for (int round = 1; round <= c.Rounds; ++round)
      for (int i = 1; i <= c.Count; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  };
  if (c.BeforeFoundations) dealColumns();
  if (f.BaseDealt) {
    // Counted from the top of the ordered packs, before any random draw.
    g.Foundation[1]->TakeCardFrom(g.Waste, 52 * row.Packs - f.Base + 1);
    g.Foundation[1]->TopCard()->SetFace(true);
  }
  for (int k = 1; k <= row.ReserveCards; ++k) g.DealTo(g.Reserve[1], g.Waste, k == row.ReserveCards);
  if (!c.BeforeFoundations) dealColumns();
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts a base card the deal put on a foundation.
  b.SetScore(row.Score);

  g.BaseRank = f.Base;
  if (counted) {
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  } else if (row.Redeal == TRedeal::WithoutLimit) {
    b.OnAfterUndo = TBoardEvent::Of<&MarkEndlessStock>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&MarkEndlessStock>(&g);
  }
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(f.Count), g.Tableau.First(c.Count)};
}

constexpr auto StockAndWasteGameIndices = GamesOf(StockAndWasteGames);

}  // namespace

extern constinit const TFamily StockAndWasteFamily{"Stock and waste", StockAndWasteGameIndices,
                                                   &SetupStockAndWasteGame};

}  // namespace Games
