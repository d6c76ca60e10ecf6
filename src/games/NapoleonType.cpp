// Napoleon Leaves Moscow and Napoleon Takes Moscow: two packs, eight foundations up in suit
// from the Ace, sixteen one-card reserves that give their cards and take none, eight columns
// built down in suit whose empty places take only a King, and a stock turned one card at a
// time with three passes. The two games share one setup driven by a row each.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Reserves = 16, Columns = 8, Passes = 3, King = 13;

// One game of the family as its row of the family table.
struct TNapoleonRow {
  int Game;
  int ColumnCards;  // dealt to each column, in rounds, face up
  int StockCards;   // the rest, face down
  TFits Fits;       // how a card lies on the one below it in a column
};

constexpr TNapoleonRow NapoleonGames[] = {
    {.Game = 25, .ColumnCards = 5, .StockCards = 48, .Fits = SuitDown},
    {.Game = 26, .ColumnCards = 4, .StockCards = 56, .Fits = SuitDownWrapping},
};

// Down in suit by the row's rule; runs in suit move together; an empty column takes a King
// with the run he heads.
void NapoleonTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  const TFits fits = RowOf(NapoleonGames, g.Game).Fits;
  if (Sender->TopCard()) {
    G::RunOntoCard(Sender, ACard, Action, fits, fits);
    return;
  }
  TCard* head = RunHeadOfRank(ACard, fits, King, ACard->HostDeck && ACard->HostDeck->Tag == pkColumn);
  if (!head) return;
  ACard = head;
  Action = true;
}

// Aces from the columns, the reserves and the waste go home, even with automatic play off;
// with it on, safe cards follow, one from the columns and one from the reserves per tick.
void Napoleon_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto tableau = g.Tableau.First(Columns);
  const auto reserves = g.Reserve.First(Reserves);
  PlaceBaseCards(foundations, tableau, g.Waste, 1, true);
  PlaceBaseCards(foundations, reserves, nullptr, 1, true);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, g.Waste, RuleSuitUp, 1, true);
    AutoToFoundationUp(foundations, reserves, nullptr, RuleSuitUp, 1, true);
  }
  g.WinOrStuckCheck(Foundations);
}

void SetupNapoleon(G& g) {
  const TNapoleonRow& row = RowOf(NapoleonGames, g.Game);
  TBoard& b = *g.Board1;
  b.SetRotation_Counter(1);
  b.Rotation_Number = Passes;

  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToAcceptingFoundation>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(192 + 73 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(Foundations).Rule(RuleSuitUp).CardVal(1);
  // The reserves in two rows of eight between the foundations and the columns.
  for (int i = 1; i <= Reserves; ++i)
    g.Reserve[i] = g.Pile(10 + 77 * ((i - 1) % 8), 110 + 100 * ((i - 1) / 8)).Spread(2, 2).Tag(pkReserve)
                       .Empty(seNothing).Add<&G::DenyHandler>().Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 77 * (i - 1), 315).Spread(0, 16).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&NapoleonTableauAdd>().Double<&G::SendToAcceptingFoundation>();

  g.GatherCards(g.Waste, 2);
  b.SetScore(-104);
  for (int i = 1; i <= Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  for (int round = 1; round <= row.ColumnCards; ++round)
    for (int i = 1; i <= Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int k = 1; k <= row.StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);

  g.BaseRank = 1;
  b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  g.InstallTimer<&Napoleon_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Reserve.First(Reserves), g.Tableau.First(Columns)};
}

constexpr auto NapoleonGameIndices = GamesOf(NapoleonGames);

}  // namespace

extern constinit const TFamily NapoleonFamily{"Napoleon", NapoleonGameIndices, &SetupNapoleon};

}  // namespace Games
