// Canfield-type games: a reserve whose top card is in play, a short row of columns refilled
// from it, and foundations that build up in suit round the corner from a base the deal
// fixes. Canfield keeps its piles in rows of its own and draws three; Chameleon, Storehause
// and Rainbow share one setup driven by a row per game.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

// ---- Canfield ---------------------------------------------------------------------------

// Canfield's piles: the reserve, the foundations (row A) and the columns (row B).
TDeck*& CanfieldReserve(G& g) { return g.SmallPiles[1]; }

// The first empty foundation of row A receives the card, face up; false when none is empty.
bool ToFirstEmptyRowA(G& g, TCard* card) {
  for (int f = 1; f <= 4; ++f) {
    if (g.PilesA[f] && !g.PilesA[f]->TopCard()) {
      g.PilesA[f]->MoveCards(card);
      card->SetFace(true);
      return true;
    }
  }
  return false;
}

// Alternate colours down, a King on an Ace too; a run of a column moves as a unit, and an
// empty column (the reserve is used up) takes any single card without asking.
void CanfieldTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  if (!Sender->TopCard()) {
    Action = true;
    return;
  }
  G::RunOntoCard(Sender, ACard, Action, AltColourDownWrapping, AltColourDownWrapping);
}

// The game is won within the move that completes the foundations.
void CanfieldFoundationAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  g.CanfieldTableauAfterMove(Source, Dest, ACard);
  for (int f = 1; f <= 4; ++f)
    if (!g.PilesA[f] || g.PilesA[f]->CardsCount() != 13) return;
  g.GameWon();
}

void CanfieldDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (int f = 1; f <= 4; ++f) {
    if (!g.PilesA[f] || !RuleSuitUp(g.PilesA[f]->TopCard(), card)) continue;
    g.SendCard(card, g.PilesA[f]);
    return;
  }
}

// Base cards from the columns, the reserve and the draw (or the waste under it), then one
// automatic move. The win is noticed by the foundations; there is no stuck check.
void Kanf_TTimer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  const auto foundations = g.PilesA.First(4);
  const auto columns = g.PilesB.First(4);
  TDeck* reserve = CanfieldReserve(g);
  PlaceBaseCards(foundations, columns, nullptr, g.BaseRank, true);
  if (TCard* top = reserve->TopCard(); top && top->Rank() == g.BaseRank && ToFirstEmptyRowA(g, top))
    if (TCard* next = reserve->TopCard()) next->SetFace(true);
  if (TCard* top = g.DrawFan->TopCard()) {
    if (top->Rank() == g.BaseRank) ToFirstEmptyRowA(g, top);
  } else if (TCard* waste = g.Waste->TopCard(); waste && waste->Rank() == g.BaseRank) {
    ToFirstEmptyRowA(g, waste);
  }
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, columns, g.DrawFan, RuleSuitUp, g.BaseRank, false);
    if (!g.DrawFan->TopCard()) AutoToFoundationUp(foundations, columns, reserve, RuleSuitUp, g.BaseRank, false);
  }
  if (!g.Won) timer.Start();
}

void SetupCanfield(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Select<&G::UnderFanSelect>()
                .Add<&G::DenyHandler>().Double<&CanfieldDoubleClick>();
  g.DrawFan = g.Pile(100, 5).Spread(15, 0).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                  .Double<&CanfieldDoubleClick>();
  g.Stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .Select<&G::DealThree>().EmptyClick<&G::RedealThree>();
  TDeck* reserve = CanfieldReserve(g) = g.Pile(5, 130).Spread(0, 5).Tag(pkReserve).Empty(seOutline)
                                            .Add<&G::DenyHandler>().Double<&CanfieldDoubleClick>();
  for (int i = 1; i <= 4; ++i)
    g.PilesA[i] = g.Pile(250 + 80 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                      .Add<&G::CanfieldFoundationAdd>().After<&CanfieldFoundationAfterMove>();
  for (int i = 1; i <= 4; ++i)
    g.PilesB[i] = g.Pile(250 + 80 * (i - 1), 130).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                      .Add<&CanfieldTableauAdd>().After<&G::CanfieldTableauAfterMove>()
                      .Double<&CanfieldDoubleClick>();

  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  for (int k = 1; k <= 13; ++k) g.DealTo(reserve, g.Waste, false);
  reserve->TopCard()->SetFace(true);
  for (int i = 1; i <= 4; ++i) g.DealTo(g.PilesB[i], g.Waste, true);
  g.BaseRank = g.DealTo(g.PilesA[1], g.Waste, true)->Rank();
  for (int i = 1; i <= 4; ++i) g.PilesA[i]->CardVal = g.BaseRank;
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The base card dealt to the first foundation already scores.
  g.Board1->SetScore(-47);

  // An undone or redone draw must bring the fan back onto the waste's top card.
  g.Board1->OnAfterUndo = TBoardEvent::Of<&G::DrawFanOntoWaste>(&g);
  g.Board1->OnAfterRedo = TBoardEvent::Of<&G::DrawFanOntoWaste>(&g);
  g.InstallTimer<&Kanf_TTimer>();
  g.InterchangeablePiles = {g.PilesA.First(4), g.PilesB.First(4)};
}

constexpr int CanfieldGames[] = {3};

// ---- Chameleon, Storehause and Rainbow -------------------------------------------------------

// Base cards and automatic moves from the columns, the waste and the reserve; an empty
// column takes the reserve's top card.
void ReserveTimer(G& g, int columns, int baseRank, bool safeOnly) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(4);
  const auto tableau = g.Tableau.First(columns);
  TDeck* reserve = g.Reserve[1];
  PlaceBaseCards(foundations, tableau, g.Waste, baseRank, true);
  PlaceBaseCards(foundations, tableau, reserve, baseRank, true);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, g.Waste, RuleSuitUp, baseRank, safeOnly);
    AutoToFoundationUp(foundations, tableau, reserve, RuleSuitUp, baseRank, safeOnly);
  }
  for (int i = 1; i <= columns; ++i)
    if (!g.Tableau[i]->TopCard() && reserve->TopCard()) g.Tableau[i]->MoveCards(reserve->TopCard());
  g.WinOrStuckCheck(4);
}

void Chameleon_Timer(G& g) { ReserveTimer(g, 3, g.BaseRank, false); }

void Storehause_Timer(G& g) { ReserveTimer(g, 4, g.Foundation[1]->CardVal, g.Foundation[1]->Wait); }

enum class TReserveStock { OneCardOnce, OneCardCounted };

// How the foundations get their base cards.
enum class TBase {
  FromDeal,  // a random card dealt to F1; its rank is the base of all four
  Twos,      // the four 2s, taken from the ordered pack before any random draw
};

// One game as its row of the family table. Stock at (10, 5), waste at (100, 5), foundations
// and columns at top 5 and 125 stepping by 79, the reserve at (100, 125).
struct TReserveGameRow {
  int Game;
  int FoundationLeft;
  TBase Base = TBase::FromDeal;
  bool BaseRankField = false;  // the base is kept in BaseRank too
  bool Wait = false;           // safe-only automatic moves
  int ReserveCards;
  int Columns, ColumnLeft;
  TBinder<TDeckEvent> ColumnAdd;
  TReserveStock Stock = TReserveStock::OneCardCounted;  // counted: three passes
  TBinder<TNotifyEvent> Timer;
  int Score;
};

constexpr TReserveGameRow ReserveGames[] = {
    {.Game = 90, .FoundationLeft = 200, .BaseRankField = true, .ReserveCards = 12, .Columns = 3,
     .ColumnLeft = 237, .ColumnAdd = Bind<&G::AnyDownRunAdd>, .Stock = TReserveStock::OneCardOnce,
     .Timer = Bind<&Chameleon_Timer>, .Score = -47},
    {.Game = 91, .FoundationLeft = 220, .Base = TBase::Twos, .ReserveCards = 13, .Columns = 4, .ColumnLeft = 220,
     .ColumnAdd = Bind<&G::SuitDownRunAdd>, .Timer = Bind<&Storehause_Timer>, .Score = -32},
    {.Game = 147, .FoundationLeft = 220, .Wait = true, .ReserveCards = 13, .Columns = 4, .ColumnLeft = 220,
     .ColumnAdd = Bind<&CanfieldTableauAdd>, .Timer = Bind<&Storehause_Timer>, .Score = -47},
};

void SetupReserveGame(G& g) {
  const TReserveGameRow& row = RowOf(ReserveGames, g.Game);
  TBoard& b = *g.Board1;
  const bool counted = row.Stock == TReserveStock::OneCardCounted;
  if (counted) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = 3;
  }

  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToFoundationBelowKing>();
  TPileBuilder stock = g.Pile(10, 5).Spread(2, 2).Tag(pkPlain).Add<&G::DenyHandler>();
  if (counted)
    stock.Empty(seGreenRing).Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
  else
    stock.Empty(seRedCross).Select<&G::DealOneToWaste>();
  g.Stock = stock;
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(row.FoundationLeft + 79 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(4).Rule(RuleSuitUp).Wait(row.Wait);
  g.Reserve[1] = g.Pile(100, 125).Spread(0, 4).Tag(pkPlain).DeckTag(4).Empty(seNothing).Add<&G::DenyHandler>()
                     .Double<&G::SendToFoundationBelowKing>();
  for (int i = 1; i <= row.Columns; ++i)
    g.Tableau[i] = g.Pile(row.ColumnLeft + 79 * (i - 1), 125).Spread(0, 18).Tag(pkColumn).DeckTag(12)
                       .Empty(seOutline).CanShow().Add(row.ColumnAdd).Double<&G::SendToFoundationBelowKing>();

  g.GatherCards(g.Waste, 1);
  b.SetScore(-52);
  int base = 2;
  if (row.Base == TBase::Twos) {
    // Counted from the top of the ordered pack at each take: F4 gets the first 2, F1 the last.
    for (int i = 4; i >= 1; --i) {
      g.Foundation[i]->TakeCardFrom(g.Waste, 12 + 13 * (i - 1));
      g.Foundation[i]->TopCard()->SetFace(true);
    }
  } else {
    base = g.DealTo(g.Foundation[1], g.Waste, true)->Rank();
  }
  for (int i = 1; i <= 4; ++i) g.Foundation[i]->CardVal = base;
  if (row.BaseRankField) g.BaseRank = base;
  for (int k = 1; k <= row.ReserveCards; ++k) g.DealTo(g.Reserve[1], g.Waste, true);
  for (int i = 1; i <= row.Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the cards the deal put on the foundations.
  b.SetScore(row.Score);

  if (counted) {
    // Undoing past the last pass brings the redeal mark back.
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  }
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(4), g.Tableau.First(row.Columns)};
}

constexpr auto ReserveGameIndices = GamesOf(ReserveGames);

}  // namespace

extern constinit const TFamily CanfieldFamily{"Canfield", CanfieldGames, &SetupCanfield};
extern constinit const TFamily ChameleonFamily{"Chameleon", ReserveGameIndices, &SetupReserveGame};

}  // namespace Games
