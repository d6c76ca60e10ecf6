// Forty Thieves-type games: two packs, columns that build down, eight foundations that
// build up, and a stock turned one card at a time onto the waste, never redealt. The games
// of the row layout share one setup driven by a row per game.
#include <array>
#include <iterator>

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
constexpr TLayout RowLayout{10, 5, 100, 5, 192, 5, 73, 10, 130, 77, 18};

// One game of the family as its row of the family table.
struct TFortyThievesRow {
  int Game;
  const TLayout* Layout;
  int Columns;
  int Rounds;               // cards dealt to each column, in rounds over all columns
  int FaceUp;               // of them, the top ones that lie face up
  int StockCards;           // the rest, face down
  TCardRule FoundationRule;
  int BaseRank;
  bool Wait;
  TDeckEvent (*FoundationAdd)(G*);
  TDeckEvent (*ColumnAdd)(G*);
  bool TurnUpOnFoundations, TurnUpOnColumns;  // OnAfterMove TurnUpExposed
  TNotifyEvent (*Timer)(G*);
  int Score;
};

constexpr auto ToFoundation = &TDeckEvent::Of<&G::AddToFoundation>;
constexpr auto SuitDown = &TDeckEvent::Of<&G::SuitDownTableauAdd>;
constexpr auto KingAlbert = &TDeckEvent::Of<&G::KingAlbertTableauAdd>;
constexpr auto Uni = &TNotifyEvent::Of<&G::Uni_Timer>;

constexpr TFortyThievesRow FortyThievesGames[] = {
    // game layout columns | deal: rounds up stock | foundations: rule base wait add | column add
    // | turn up: foundations columns | timer score
    {27, &RowLayout, 10, 4, 4, 64, RuleSuitUp, 1, true, ToFoundation, SuitDown, false, false, Uni, -104},
    {58, &RowLayout, 10, 4, 4, 64, RuleSuitUp, 1, true, ToFoundation, KingAlbert, false, false, Uni, -104},
};

const TFortyThievesRow& RowOf(int game) {
  for (const TFortyThievesRow& r : FortyThievesGames)
    if (r.Game == game) return r;
  return FortyThievesGames[0];
}

}  // namespace

std::span<const TSetupEntry> FortyThievesTypeSetups() {
  static const auto setups = [] {
    std::array<TSetupEntry, std::size(FortyThievesGames)> t{};
    std::size_t i = 0;
    for (const TFortyThievesRow& r : FortyThievesGames) t[i++] = {r.Game, &G::SetupFortyThievesType};
    return t;
  }();
  return setups;
}

void TGameRules::SetupFortyThievesType() {
  const TFortyThievesRow& row = RowOf(Game);
  const TLayout& at = *row.Layout;
  constexpr int foundations = 8;

  // The gathering pile comes first and stays as the waste.
  Waste = Pile(at.WasteLeft, at.WasteTop).Spread(2, 2).Tag(1).Empty(seNothing)
              .Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  Stock = Pile(at.StockLeft, at.StockTop).Spread(2, 2).Tag(0).Empty(seRedCross)
              .Add<&G::DenyHandler>().Select<&G::DealOneToWaste>();
  for (int i = 1; i <= foundations; ++i) {
    TPileBuilder f = Pile(at.FoundationLeft + at.FoundationStep * (i - 1), at.FoundationTop).Empty(seFoundation)
                         .Select<&G::DenyHandler>()
                         .DeckTag(foundations).Rule(row.FoundationRule).CardVal(row.BaseRank).Wait(row.Wait);
    if (row.TurnUpOnFoundations) f.After<&G::TurnUpExposed>();
    Foundation[i] = f;
    Foundation[i]->OnAddWithRule = row.FoundationAdd(this);
  }
  for (int i = 1; i <= row.Columns; ++i) {
    TPileBuilder column = Pile(at.ColumnLeft + at.ColumnStep * (i - 1), at.ColumnTop).Spread(0, at.ColumnVShift)
                              .Tag(4).Empty(seOutline).CanShow().DeckTag(row.Columns).Double<&G::SendToFoundation>();
    if (row.TurnUpOnColumns) column.After<&G::TurnUpExposed>();
    Tableau[i] = column;
    Tableau[i]->OnAddWithRule = row.ColumnAdd(this);
  }

  GatherCards(Waste, 2);
  Board1->SetScore(row.Score);
  for (int round = 1; round <= row.Rounds; ++round)
    for (int i = 1; i <= row.Columns; ++i) DealTo(Tableau[i], Waste, round > row.Rounds - row.FaceUp);
  for (int k = 1; k <= row.StockCards; ++k) DealTo(Stock, Waste, false);

  Board1->RuleTimer().OnTimer = row.Timer(this);
  InterchangeablePiles = {Foundation.First(foundations), Tableau.First(row.Columns)};
}

}  // namespace Games
