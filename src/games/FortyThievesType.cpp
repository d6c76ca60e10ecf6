// Forty Thieves-type games: two packs, columns that build down, eight foundations that
// build up, and a stock turned one card at a time onto the waste, never redealt. The games
// of the row layout share one setup driven by a row per game.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

// Where the piles lie (left, top in pixels); foundations and columns step to the right.
struct TLayout {
  int StockLeft, StockTop, WasteLeft, WasteTop;
  int FoundationLeft, FoundationTop, FoundationStep;
  int ColumnLeft, ColumnTop, ColumnStep, ColumnVShift;
};

// Stock and waste top left, the foundations beside them, the columns in one row below.
constexpr TLayout RowLayout{.StockLeft = 10, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                            .FoundationLeft = 192, .FoundationTop = 5, .FoundationStep = 73,
                            .ColumnLeft = 10, .ColumnTop = 130, .ColumnStep = 77, .ColumnVShift = 18};
// Foundations across the top, the columns below them, stock and waste at the bottom left.
constexpr TLayout LowStockLayout{.StockLeft = 10, .StockTop = 390, .WasteLeft = 100, .WasteTop = 390,
                                 .FoundationLeft = 10, .FoundationTop = 5, .FoundationStep = 85,
                                 .ColumnLeft = 10, .ColumnTop = 110, .ColumnStep = 85, .ColumnVShift = 14};

// One game of the family as its row of the family table.
struct TFortyThievesRow {
  int Game;
  const TLayout* At = &RowLayout;
  int Columns = 10;
  int Rounds;      // cards dealt to each column, in rounds over all columns
  int FaceUp;      // of them, the top ones that lie face up
  int StockCards;  // the rest, face down
  TCardRule FoundationRule = RuleSuitUp;
  int BaseRank = 1;
  bool Wait = true;
  TBinder<TDeckEvent> FoundationAdd = Bind<&G::AddToFoundation>;
  TBinder<TDeckEvent> FoundationSelect = Bind<&G::DenyHandler>;
  TBinder<TDeckEvent> ColumnAdd;
  bool TurnUpOnFoundations = false, TurnUpOnColumns = false;  // OnAfterMove TurnUpExposed
  TBinder<TNotifyEvent> Timer = Bind<&G::Uni_Timer>;
  int Score = -104;
};

constexpr TFortyThievesRow FortyThievesGames[] = {
    {.Game = 15, .At = &LowStockLayout, .Columns = 8, .Rounds = 5, .FaceUp = 5, .StockCards = 64,
     .FoundationSelect = Bind<&G::TakeBackExceptAce>, .ColumnAdd = Bind<&G::AnyDownTableauAdd>},
    {.Game = 27, .Rounds = 4, .FaceUp = 4, .StockCards = 64, .ColumnAdd = Bind<&G::SuitDownTableauAdd>},
    {.Game = 58, .Rounds = 4, .FaceUp = 4, .StockCards = 64, .ColumnAdd = Bind<&G::KingAlbertTableauAdd>},
};

void SetupFortyThievesGame(G& g) {
  const TFortyThievesRow& row = RowOf(FortyThievesGames, g.Game);
  const TLayout& at = *row.At;
  constexpr int foundations = 8;
  const auto turnUp = [](bool on) { return on ? Bind<&G::TurnUpExposed> : nullptr; };

  // The gathering pile comes first and stays as the waste.
  g.Waste = g.Pile(at.WasteLeft, at.WasteTop).Spread(2, 2).Tag(pkWaste).Empty(seNothing)
                .Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  g.Stock = g.Pile(at.StockLeft, at.StockTop).Spread(2, 2).Tag(pkPlain).Empty(seRedCross)
                .Add<&G::DenyHandler>().Select<&G::DealOneToWaste>();
  for (int i = 1; i <= foundations; ++i)
    g.Foundation[i] = g.Pile(at.FoundationLeft + at.FoundationStep * (i - 1), at.FoundationTop).Empty(seFoundation)
                          .Select(row.FoundationSelect).Add(row.FoundationAdd).After(turnUp(row.TurnUpOnFoundations))
                          .DeckTag(foundations).Rule(row.FoundationRule).CardVal(row.BaseRank).Wait(row.Wait);
  for (int i = 1; i <= row.Columns; ++i)
    g.Tableau[i] = g.Pile(at.ColumnLeft + at.ColumnStep * (i - 1), at.ColumnTop).Spread(0, at.ColumnVShift)
                       .Tag(pkColumn).Empty(seOutline).CanShow().DeckTag(row.Columns).Add(row.ColumnAdd)
                       .Double<&G::SendToFoundation>().After(turnUp(row.TurnUpOnColumns));

  g.GatherCards(g.Waste, 2);
  g.Board1->SetScore(row.Score);
  for (int round = 1; round <= row.Rounds; ++round)
    for (int i = 1; i <= row.Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, round > row.Rounds - row.FaceUp);
  for (int k = 1; k <= row.StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);

  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(foundations), g.Tableau.First(row.Columns)};
}

constexpr auto FortyThievesGameIndices = GamesOf(FortyThievesGames);

}  // namespace

extern constinit const TFamily FortyThievesFamily{"Forty Thieves", FortyThievesGameIndices, &SetupFortyThievesGame};

}  // namespace Games
