// Games with a stock turned one card at a time onto a waste, foundations and columns dealt
// round by round: they differ in numbers, in what builds on what and in their timers, so
// one setup deals them all from a row per game.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

// Up in any suit; wraps (an Ace on a King).
constexpr TFits AnyUpWrapping = &Detail::Fits<&RuleAnyUp, true>;

// ---- the family's own handlers ---------------------------------------------------------

// Cornfield: columns build up in any suit; runs move as a unit, an empty column takes any
// card or, asked, the whole run.
void CornfieldTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.SequenceAdd(Sender, ACard, Action, clicked, AnyUpWrapping, AnyUpWrapping);
}

// Columns built down in suit whose runs move as a unit (Voracious, Twelve Sleeping Maids II,
// Overage).
void InSuitDownRunAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.SequenceAdd(Sender, ACard, Action, clicked, SuitDownWrapping, SuitDownWrapping);
}

// A reserve's face-down top card sleeps until the player clicks it; a face-up one may be
// taken.
void WakeMaid(G&, TDeck* Sender, TCard*&, bool& Action, bool clicked) {
  TCard* top = Sender->TopCard();
  Action = top && top->Face();
  if (top && !top->Face() && clicked) top->SetFace(true);
}

// ---- rule timers ------------------------------------------------------------------------

// The foundations take every card that fits, safe or not: bases go home with autoplay
// off too, everything else with autoplay on.
void Voracious_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(g.Foundation[1]->DeckTag);
  const auto tableau = g.Tableau.First(g.Tableau[1]->DeckTag);
  PlaceBaseCards(foundations, tableau, g.Waste, g.BaseRank, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, tableau, g.Waste, RuleSuitUp, g.BaseRank, false);
  g.WinOrStuckCheck(static_cast<int>(foundations.size()));
}

// ---- the games -------------------------------------------------------------------------

// Where the piles lie (left, top in pixels); foundations and columns step to the right.
struct TLayout {
  int StockLeft = 10, StockTop = 5, WasteLeft = 100, WasteTop = 5;
  int FoundationLeft = 192, FoundationTop = 5, FoundationStep = 73;
  int ColumnLeft = 10, ColumnTop = 130, ColumnStep = 77, ColumnVShift = 18;
  int ReserveLeft = 10, ReserveTop = 120, ReserveStep = 77;
};

// Stock and waste top left, the foundations beside them, the columns in one row below (the
// window grows to fit twelve).
constexpr TLayout TwoPacks{};
// Six or seven wide columns under eight foundations.
constexpr TLayout SixColumns{.ColumnLeft = 80, .ColumnStep = 100};
constexpr TLayout SevenColumns{.ColumnLeft = 40, .ColumnStep = 100};
// A row of reserves between the foundations and the columns.
constexpr TLayout ReserveRow{.ColumnTop = 240};

// Which of a column's cards lie face up after the deal.
enum class TFaces { AllUp, Alternate /* the first, third, … from the bottom */ };

struct TFoundations {
  int Count = 8;
  int Base = 1;
  TCardRule Rule = RuleSuitUp;  // read by Uni_Timer
  TBinder<TDeckEvent> Add = Bind<&G::AddToFoundation>;
  TBinder<TDeckEEvent> SendHome = Bind<&G::SendToFoundation>;  // double click on waste and columns
};

struct TColumns {
  int Count;
  int Rounds;  // cards per column, dealt in rounds over all columns
  TFaces Faces = TFaces::AllUp;
  TBinder<TDeckEvent> Add;
};

// Squared reserves dealt pile by pile, face down; each wakes by a click.
struct TReserves {
  int Count = 0;
  int Cards = 0;
};

// One game of the family as its row.
struct TOneCardStockRow {
  int Game;
  const TLayout* At = &TwoPacks;
  int Packs = 2;
  int Passes = 0;  // passes through the stock; 0: no redeal
  TFoundations Foundations;
  TColumns Columns;
  TReserves Reserves;
  TBinder<TNotifyEvent> Timer = Bind<&G::Uni_Timer>;
  int Score = -104;
};

constexpr TOneCardStockRow OneCardStockGames[] = {
    {.Game = 60, .At = &SixColumns, .Passes = 3,
     .Foundations = {.Base = 13, .Rule = RuleSuitDown, .Add = Bind<&G::SuitDownAdd>,
                     .SendHome = Bind<&G::SuitDownToFoundation>},
     .Columns = {.Count = 6, .Rounds = 8, .Add = Bind<&CornfieldTableauAdd>}},
    {.Game = 62, .Columns = {.Count = 12, .Rounds = 1, .Add = Bind<&InSuitDownRunAdd>},
     .Timer = Bind<&Voracious_Timer>},
    {.Game = 64, .At = &SevenColumns,
     .Columns = {.Count = 7, .Rounds = 7, .Faces = TFaces::Alternate, .Add = Bind<&G::AnyDownRunAdd>}},
    {.Game = 66, .At = &ReserveRow, .Passes = 3, .Foundations = {.Base = 13},
     .Columns = {.Count = 8, .Rounds = 1, .Add = Bind<&InSuitDownRunAdd>}, .Reserves = {.Count = 12, .Cards = 4}},
    {.Game = 101, .At = &SixColumns, .Passes = 3, .Foundations = {.Add = Bind<&G::AddSuitUp>},
     .Columns = {.Count = 6, .Rounds = 7, .Add = Bind<&InSuitDownRunAdd>}},
    {.Game = 46, .Columns = {.Count = 8, .Rounds = 1, .Add = Bind<&G::AnyDownRunAdd>}},
};

void SetupOneCardStockGame(G& g) {
  const TOneCardStockRow& row = RowOf(OneCardStockGames, g.Game);
  const TLayout& at = *row.At;
  const TFoundations& f = row.Foundations;
  const TColumns& c = row.Columns;
  TBoard& b = *g.Board1;
  if (row.Passes) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = row.Passes;
  }

  // The gathering pile comes first and stays as the waste.
  g.Waste = g.Pile(at.WasteLeft, at.WasteTop).Spread(2, 2).Tag(pkWaste).Empty(seNothing)
                .Add<&G::DenyHandler>().Double(f.SendHome);
  TPileBuilder stock = g.Pile(at.StockLeft, at.StockTop).Spread(2, 2).Tag(pkStock)
                           .Empty(row.Passes > 1 ? seGreenRing : seRedCross).Add<&G::DenyHandler>()
                           .Select<&G::DealOneCounted>();
  if (row.Passes > 1) stock.EmptyClick<&G::RedealCounted>();
  g.Stock = stock;
  // A card leaving a column turns up the one it uncovers, wherever it goes.
  const auto turnUp = c.Faces == TFaces::AllUp ? nullptr : Bind<&G::TurnUpExposed>;
  for (int i = 1; i <= f.Count; ++i)
    g.Foundation[i] = g.Pile(at.FoundationLeft + at.FoundationStep * (i - 1), at.FoundationTop).Empty(seFoundation)
                          .Select<&G::DenyHandler>().Add(f.Add).DeckTag(f.Count).Rule(f.Rule).CardVal(f.Base)
                          .Wait(true).After(turnUp);
  const TReserves& r = row.Reserves;
  for (int i = 1; i <= r.Count; ++i)
    g.Reserve[i] = g.Pile(at.ReserveLeft + at.ReserveStep * (i - 1), at.ReserveTop).Spread(2, 2).Tag(pkWaste)
                       .Empty(seNothing).DeckTag(r.Count).Select<&WakeMaid>().Add<&G::DenyHandler>()
                       .Double(f.SendHome);
  for (int i = 1; i <= c.Count; ++i)
    g.Tableau[i] = g.Pile(at.ColumnLeft + at.ColumnStep * (i - 1), at.ColumnTop).Spread(0, at.ColumnVShift)
                       .Tag(pkColumn).Empty(seOutline).CanShow().DeckTag(c.Count).Add(c.Add).Double(f.SendHome)
                       .After(turnUp);

  g.GatherCards(g.Waste, row.Packs);
  b.SetScore(row.Score);
  const auto faceUp = [&c](int round) {
    switch (c.Faces) {
      case TFaces::AllUp:
        return true;
      case TFaces::Alternate:
        return round % 2 == 1;
    }
    return true;
  };
  for (int i = 1; i <= r.Count; ++i)
    for (int k = 1; k <= r.Cards; ++k) g.DealTo(g.Reserve[i], g.Waste, false);
  for (int round = 1; round <= c.Rounds; ++round)
    for (int i = 1; i <= c.Count; ++i) g.DealTo(g.Tableau[i], g.Waste, faceUp(round));
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);

  g.BaseRank = f.Base;
  if (row.Passes) {
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  }
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(f.Count), g.Tableau.First(c.Count)};
  if (r.Count) g.InterchangeablePiles.push_back(g.Reserve.First(r.Count));
}

constexpr auto OneCardStockGameIndices = GamesOf(OneCardStockGames);

}  // namespace

extern constinit const TFamily OneCardStockFamily{"One-card stock", OneCardStockGameIndices, &SetupOneCardStockGame};

}  // namespace Games
