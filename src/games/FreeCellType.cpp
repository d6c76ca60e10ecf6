// FreeCell-type games: every card dealt face up into columns, single-card cells beside
// them, runs moved through free spaces one card at a time.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

// ---- the family's own handlers ---------------------------------------------------------

// Alternate colours down; nothing is built on an Ace, so a King on an Ace is no run.
void FreeCellTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.FreeSpaceTableauAdd(Sender, ACard, Action, clicked, AltColourDown);
}

// In suit, up or down.
void CastleTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.FreeSpaceTableauAdd(Sender, ACard, Action, clicked, SuitUpOrDownWrapping);
}

void StalactitesDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  const auto sendTo = [&](TDeck* pile) {
    g.SendCard(card, pile);
  };
  for (int f = 1; f <= 4; ++f) {
    TDeck* pile = g.Foundation[f];
    if (!pile) continue;
    TCard* top = pile->TopCard();
    // The thirteenth card of a foundation is its reserve card, which the timer plays.
    if ((!top && pile->CardVal == card->Rank()) || (top && RuleAnyUp(top, card) && pile->CardsCount() <= 11)) {
      sendTo(pile);
      return;
    }
  }
  if (Sender->Tag == pkReserve) return;
  for (int i = 9; i <= 10; ++i) {
    if (g.Tableau[i] && !g.Tableau[i]->TopCard()) {
      sendTo(g.Tableau[i]);
      return;
    }
  }
}

void Castle_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(4);
  const auto tableau = g.Tableau.First(10);
  PlaceBaseCards(foundations, tableau, nullptr, 1, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, tableau, nullptr, RuleSuitUp, 1, true);
  g.WinOrStuckCheck(4);
}

void Stalactites_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  for (int i = 1; i <= 4; ++i) {
    TCard* card = g.Reserve[i] ? g.Reserve[i]->TopCard() : nullptr;
    if (card && g.Foundation[i] && RuleAnyUp(g.Foundation[i]->TopCard(), card)) g.Foundation[i]->MoveCards(card);
  }
  g.WinOrStuckCheck(4);
}

// ---- the games of the FreeCell layout ------------------------------------------------

// One game of the family that differs from FreeCell only in numbers and handlers. Columns
// lie at (10 + step × (i − 1), 115) with VShift 20, cells at (10 + step × k, 5).
struct TFreeCellRow {
  int Game;
  int Columns, ColumnStep;
  int Cells, CellStep;  // after the columns in Tableau
  int FoundationLeft, FoundationTop, FoundationDx, FoundationDy;
  bool FoundationRule = true;  // Rule and DeckTag for Uni_Timer (Castle's timer reads none)
  bool Wait = false;
  int Rounds, LastRoundTo;  // rounds over the columns, then one card each to T1..LastRoundTo
  TBinder<TDeckEvent> ColumnAdd;
  TBinder<TDeckEEvent> ColumnDouble = Bind<&G::SendToFoundation>;
  TBinder<TNotifyEvent> Timer = Bind<&G::Uni_Timer>;
};

constexpr TFreeCellRow FreeCellGames[] = {
    {.Game = 32, .Columns = 8, .ColumnStep = 78, .Cells = 4, .CellStep = 75, .FoundationLeft = 330,
     .FoundationTop = 5, .FoundationDx = 75, .FoundationDy = 0, .Wait = true, .Rounds = 6, .LastRoundTo = 4,
     .ColumnAdd = Bind<&FreeCellTableauAdd>},
    {.Game = 145, .Columns = 8, .ColumnStep = 78, .Cells = 4, .CellStep = 75, .FoundationLeft = 330,
     .FoundationTop = 5, .FoundationDx = 75, .FoundationDy = 0, .Rounds = 6, .LastRoundTo = 4,
     .ColumnAdd = Bind<&G::SuitDownTableauAdd>},
    {.Game = 61, .Columns = 8, .ColumnStep = 78, .Cells = 8, .CellStep = 78, .FoundationLeft = 650,
     .FoundationTop = 5, .FoundationDx = 0, .FoundationDy = 100, .Rounds = 5, .LastRoundTo = 12,
     .ColumnAdd = Bind<&G::SuitDownTableauAdd>},
    {.Game = 28, .Columns = 10, .ColumnStep = 75, .Cells = 2, .CellStep = 75, .FoundationLeft = 460,
     .FoundationTop = 5, .FoundationDx = 75, .FoundationDy = 0, .FoundationRule = false, .Wait = true,
     .Rounds = 4, .LastRoundTo = 12, .ColumnAdd = Bind<&CastleTableauAdd>,
     .ColumnDouble = Bind<&G::CastleDoubleClick>, .Timer = Bind<&Castle_Timer>},
};

void SetupFreeCellGame(G& g) {
  const TFreeCellRow& row = RowOf(FreeCellGames, g.Game);
  const int columns = row.Columns;
  const int piles = columns + row.Cells;

  g.Waste = g.Pile(100, 410).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 410).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i) {
    TPileBuilder f = g.Pile(row.FoundationLeft + row.FoundationDx * (i - 1), row.FoundationTop + row.FoundationDy * (i - 1))
                         .Empty(seFoundation).Select<&G::DenyHandler>().Add<&G::AddToFoundation>()
                         .CardVal(1).Wait(row.Wait);
    if (row.FoundationRule) f.Rule(RuleSuitUp).DeckTag(4);
    g.Foundation[i] = f;
  }
  // The cells are created before the columns but follow them in Tableau, so that the
  // tableau sources of the automatic moves take in the cells too.
  for (int i = columns + 1; i <= piles; ++i)
    g.Tableau[i] = g.Pile(10 + row.CellStep * (i - columns - 1), 5).Tag(pkPlain).Empty(seGreenRing)
                       .Add<&G::CellAdd>().Double<&G::SendToFoundation>();
  for (int i = 1; i <= columns; ++i)
    g.Tableau[i] = g.Pile(10 + row.ColumnStep * (i - 1), 115).Spread(0, 20).Tag(pkColumn).Empty(seOutline)
                       .CanShow().Add(row.ColumnAdd).Double(row.ColumnDouble);
  g.Tableau[1]->DeckTag = piles;  // a count the timer reads, not a difference between columns
  g.InterchangeablePiles = {g.Tableau.First(columns), g.Tableau.Range(columns + 1, piles), g.Foundation.First(4)};

  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int round = 1; round <= row.Rounds; ++round)
    for (int i = 1; i <= columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= row.LastRoundTo; ++i) g.DealTo(g.Tableau[i], g.Waste, true);

  g.FreePile(g.Waste);
  g.FreePile(g.Stock);
  g.InstallTimer(row.Timer(&g));
}

constexpr auto FreeCellGameIndices = GamesOf(FreeCellGames);

// ---- Stalactites ---------------------------------------------------------------------

void SetupStalactites(G& g) {
  g.Waste = g.Pile(100, 390).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(305 + 75 * (i - 1), 105).Empty(seFoundation)
                          .Select<&G::DenyHandler>().Add<&G::AnySuitFoundationAdd>();
  for (int i = 1; i <= 4; ++i) g.Reserve[i] = g.Pile(305 + 75 * (i - 1), 5).Empty(seNothing).Select<&G::DenyHandler>();
  for (int i = 9; i <= 10; ++i)
    g.Tableau[i] = g.Pile(i == 9 ? 10 : 95, 5).Tag(pkReserve).Empty(seGreenRing)
                       .Add<&G::CellAdd>().Double<&StalactitesDoubleClick>();
  for (int i = 1; i <= 8; ++i)
    g.Tableau[i] = g.Pile(5 + 75 * (i - 1), 210).Spread(0, 14).Empty(seOutline).CanShow()
                       .Add<&G::DenyHandler>().Double<&StalactitesDoubleClick>();

  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int i = 1; i <= 4; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  for (int round = 1; round <= 6; ++round)
    for (int i = 1; i <= 8; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  // Each foundation starts one rank above its reserve card and ends with that card.
  for (int i = 1; i <= 4; ++i) g.Foundation[i]->CardVal = g.Reserve[i]->TopCard()->Rank() % 13 + 1;
  // Each foundation is paired with the reserve above it, so only the columns and the cells
  // are alike.
  g.InterchangeablePiles = {g.Tableau.First(8), g.Tableau.Range(9, 10)};

  g.FreePile(g.Waste);
  g.FreePile(g.Stock);
  g.InstallTimer<&Stalactites_Timer>();
}

constexpr int StalactitesGames[] = {141};

}  // namespace

extern constinit const TFamily FreeCellFamily{"FreeCell", FreeCellGameIndices, &SetupFreeCellGame};
extern constinit const TFamily StalactitesFamily{"Stalactites", StalactitesGames, &SetupStalactites};

}  // namespace Games
