// One pack without a stock: four foundations, columns that build down in alternate colours,
// and a block of one-card reserves that take nothing but give their cards to the columns and
// the foundations. The games share one setup driven by a row per game.
#include <array>

#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 4;

// Aces from the columns and then the reserves go home, even with automatic play off; with it
// on, safe cards follow, one from the columns and one from the reserves per tick.
void ColumnsAndReservesTimer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto tableau = g.Tableau.First(g.Tableau[1]->DeckTag);
  const auto reserves = g.Reserve.First(g.Reserve[1]->DeckTag);
  PlaceBaseCards(foundations, tableau, nullptr, 1, true);
  PlaceBaseCards(foundations, reserves, nullptr, 1, true);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, nullptr, RuleSuitUp, 1, true);
    AutoToFoundationUp(foundations, reserves, nullptr, RuleSuitUp, 1, true);
  }
  g.WinOrStuckCheck(Foundations);
}

void BP_Timer(G& g) { ColumnsAndReservesTimer(g); }

// Where the piles lie: foundations in a row at the top left, the columns below them, the
// reserves in a block of ReserveColumns on the right.
struct TLayout {
  int FoundationStep;
  int ColumnTop, ColumnStep, ColumnVShift;
  int ReserveLeft, ReserveColumns, ReserveStepX, ReserveStepY;
};

constexpr TLayout Block{.FoundationStep = 77, .ColumnTop = 115, .ColumnStep = 77, .ColumnVShift = 18,
                        .ReserveLeft = 480, .ReserveColumns = 4, .ReserveStepX = 74, .ReserveStepY = 100};

// One game of the family as its row of the family table.
struct TColumnsAndReservesRow {
  int Game;
  const TLayout* At = &Block;
  int Columns;
  int Rounds;  // cards dealt to each column, in rounds over all columns
  int FaceUp;  // of them, the top ones that lie face up
  int Reserves;
  TBinder<TDeckEvent> ColumnAdd;
  TBinder<TNotifyEvent> Timer;
  int Score = -52;
};

constexpr TColumnsAndReservesRow ColumnsAndReservesGames[] = {
    {.Game = 5, .Columns = 6, .Rounds = 6, .FaceUp = 3, .Reserves = 16, .ColumnAdd = Bind<&G::SequenceTableauAdd>,
     .Timer = Bind<&BP_Timer>},
};

void SetupColumnsAndReserves(G& g) {
  const TColumnsAndReservesRow& row = RowOf(ColumnsAndReservesGames, g.Game);
  const TLayout& at = *row.At;
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(at.ReserveLeft, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(10 + at.FoundationStep * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(Foundations).Rule(RuleSuitUp).CardVal(1);
  for (int i = 1; i <= row.Columns; ++i)
    g.Tableau[i] = g.Pile(10 + at.ColumnStep * (i - 1), at.ColumnTop).Spread(0, at.ColumnVShift).Tag(pkColumn)
                       .Empty(seOutline).CanShow().DeckTag(row.Columns).Add(row.ColumnAdd)
                       .Double<&G::SendToFoundation>().After<&G::TurnUpExposed>();
  for (int i = 1; i <= row.Reserves; ++i)
    g.Reserve[i] = g.Pile(at.ReserveLeft + at.ReserveStepX * ((i - 1) % at.ReserveColumns),
                          5 + at.ReserveStepY * ((i - 1) / at.ReserveColumns))
                       .Spread(2, 2).Tag(pkReserve).Empty(seNothing).DeckTag(row.Reserves).Add<&G::DenyHandler>()
                       .Double<&G::SendToFoundation>();

  g.GatherCards(g.Waste, 1);
  for (int round = 1; round <= row.Rounds; ++round)
    for (int i = 1; i <= row.Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, round > row.Rounds - row.FaceUp);
  for (int i = 1; i <= row.Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  g.Board1->SetScore(row.Score);
  g.BaseRank = 1;

  g.FreePile(g.Waste);
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(row.Columns),
                            g.Reserve.First(row.Reserves)};
}

constexpr auto ColumnsAndReservesGameIndices = GamesOf(ColumnsAndReservesGames);

}  // namespace

extern constinit const TFamily ColumnsAndReservesFamily{"Obstacle-race", ColumnsAndReservesGameIndices,
                                                        &SetupColumnsAndReserves};

}  // namespace Games
