// Castle-type games: rows fanned to the left and right of a central column of foundations,
// cards moved singly. In the Masterpiece group the first card built on a foundation decides
// whether all four go up or down; in Chessboard the first card played to a foundation fixes
// the base of all four. The Masterpiece group shares one setup, the other games another,
// each driven by a row per game.
#include <array>

#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

// The cards the four foundations hold together.
int FoundationCards(const G& g) {
  int n = 0;
  for (int f = 1; f <= 4; ++f) n += g.Foundation[f] ? g.Foundation[f]->CardsCount() : 0;
  return n;
}

void SetFoundationRules(G& g, TCardRule rule) {
  for (int f = 1; f <= 4; ++f) g.Foundation[f]->Rule = rule;
}

bool SuitUpOrDown(const TCard* top, const TCard* card) { return RuleSuitUp(top, card) || RuleSuitDown(top, card); }

// ---- the Masterpiece group --------------------------------------------------------------------

// The direction the first card built on a foundation fixed: up or down in suit, nil while
// only the bases lie there.
TCardRule BuiltDirection(const G& g) {
  for (int f = 1; f <= 4; ++f) {
    const TCard* built = g.Foundation[f]->TopCard();
    if (built && built->Below) return RuleSuitUp(built->Below, built) ? &RuleSuitUp : &RuleSuitDown;
  }
  return nullptr;
}

// Up or down in suit from the base; the first card built fixes the direction of all four,
// which the foundations keep in their Rule.
void DirectionFoundationAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || Sender->CardsCount() >= 13) return;
  const TCard* top = Sender->TopCard();
  if (const TCardRule rule = BuiltDirection(g)) {
    SetFoundationRules(g, rule);
    Action = rule(top, ACard);
    return;
  }
  if (FoundationCards(g) == 4) Action = SuitUpOrDown(top, ACard);
}

// Only a column of Tag 4: any card when empty, else one rank up or down in suit.
void DirectionTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || Sender->Tag != pkColumn) return;
  const TCard* top = Sender->TopCard();
  Action = !top || SuitUpOrDown(top, ACard);
}

void DirectionDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  const TCardRule rule = BuiltDirection(g);
  const bool open = FoundationCards(g) == 4;
  for (int f = 1; f <= 4; ++f) {
    TDeck* pile = g.Foundation[f];
    const TCard* top = pile->TopCard();
    const bool fits = rule ? rule(top, card) : open && pile->CardsCount() < 13 && SuitUpOrDown(top, card);
    if (!fits) continue;
    g.SendCard(card, pile);
    return;
  }
}

// The cell holds one card, never one of the two closed bottom rows.
void MasterpieceCellAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && !Sender->TopCard() && !(ACard->HostDeck && ACard->HostDeck->Tag == pkClosed);
}

// Its card comes out only once one of the two bottom rows is empty.
void MasterpieceCellSelect(G& g, TDeck*, TCard*&, bool& Action, bool) {
  Action = !g.Tableau[1]->TopCard() || !g.Tableau[2]->TopCard();
}

void Masterpiece_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  const int cards = FoundationCards(g);
  // The foundations' Rule follows what lies on them: open again after an undo back to the
  // bases, and set by the first build however it came (a click, a double click, a redo).
  const TCardRule rule = BuiltDirection(g);
  SetFoundationRules(g, rule);
  if (g.AutoplayOff == 0 && cards > 4 && (rule == &RuleSuitUp || rule == &RuleSuitDown)) {
    const auto foundations = g.Foundation.First(4);
    const auto play = rule == &RuleSuitUp ? &AutoToFoundationUp : &AutoToFoundationDown;
    play(foundations, g.Tableau.First(10), nullptr, rule, g.BaseRank, false);
    if (g.Reserve[1] && (!g.Tableau[1]->TopCard() || !g.Tableau[2]->TopCard()))
      play(foundations, g.Reserve.First(1), nullptr, rule, g.BaseRank, false);
  }
  bool won = true;
  for (int f = 1; f <= 4; ++f) won = won && g.Foundation[f]->CardsCount() == 13;
  if (won) {
    g.GameWon();
    return;
  }
  if (cards > 4) g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

// Where a column lies and how it is fanned and tagged.
struct TRowAt {
  int Left, Top, GShift, VShift, Tag, Empty;
};

enum class TDirectionDeal {
  Aces,     // the Aces by position, four rounds over T1..10, one more each to T3..10
  BaseRank  // a random base, its three others home as met, the rest from the bottom
};

struct TDirectionRow {
  int Game;
  int FoundationLeft, FoundationTop;
  std::array<TRowAt, 10> Rows;
  TDirectionDeal Deal;
  std::array<bool, 10> FifthCard;  // which rows take a fifth card (the base-rank deal)
  bool Cell = false;
};

// T1, T2 along the bottom, then pairs upwards: odd rows on the left, even on the right.
constexpr std::array<TRowAt, 10> MasterpieceRows(int bottomTag, int bottomEmpty) {
  std::array<TRowAt, 10> rows{};
  rows[0] = {5, 407, 15, 0, bottomTag, bottomEmpty};
  rows[1] = {505, 407, 15, 0, bottomTag, bottomEmpty};
  for (int k = 0; k < 4; ++k) {
    rows[static_cast<std::size_t>(2 + 2 * k)] = {5, 306 - 101 * k, 15, 0, pkColumn, seOutline};
    rows[static_cast<std::size_t>(3 + 2 * k)] = {505, 306 - 101 * k, 15, 0, pkColumn, seOutline};
  }
  return rows;
}

// Favorite: T1, T2 as vertical columns at the sides, the others between them.
constexpr std::array<TRowAt, 10> FavoriteRows() {
  std::array<TRowAt, 10> rows{};
  rows[0] = {5, 5, 0, 25, pkClosed, seNothing};
  rows[1] = {685, 5, 0, 25, pkClosed, seNothing};
  for (int k = 0; k < 4; ++k) {
    rows[static_cast<std::size_t>(2 + 2 * k)] = {85, 308 - 101 * k, 15, 0, pkColumn, seOutline};
    rows[static_cast<std::size_t>(3 + 2 * k)] = {435, 308 - 101 * k, 15, 0, pkColumn, seOutline};
  }
  return rows;
}

constexpr TDirectionRow DirectionGames[] = {
    {.Game = 121, .FoundationLeft = 320, .FoundationTop = 3, .Rows = MasterpieceRows(pkClosed, seNothing),
     .Deal = TDirectionDeal::Aces, .FifthCard = {false, false, true, true, true, true, true, true, true, true},
     .Cell = true},
    {.Game = 122, .FoundationLeft = 330, .FoundationTop = 3, .Rows = MasterpieceRows(pkColumn, seOutline),
     .Deal = TDirectionDeal::BaseRank,
     .FifthCard = {false, false, true, true, true, true, true, true, true, true}},
    {.Game = 124, .FoundationLeft = 340, .FoundationTop = 5, .Rows = FavoriteRows(),
     .Deal = TDirectionDeal::BaseRank, .FifthCard = {true, true, false, false, true, true, true, true, true, true}},
};

void SetupDirectionGame(G& g) {
  const TDirectionRow& row = RowOf(DirectionGames, g.Game);
  g.Waste = g.Pile(100, 410).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(10, 410).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(row.FoundationLeft, row.FoundationTop + 101 * (i - 1)).Empty(seFoundation)
                          .Select<&G::DenyHandler>().Add<&DirectionFoundationAdd>();
  if (row.Cell)
    g.Reserve[1] = g.Pile(320, 407).Empty(seGreenRing).Add<&MasterpieceCellAdd>().Select<&MasterpieceCellSelect>()
                       .Double<&DirectionDoubleClick>();
  for (int i = 1; i <= 10; ++i) {
    const TRowAt& at = row.Rows[static_cast<std::size_t>(i - 1)];
    g.Tableau[i] = g.Pile(at.Left, at.Top).Spread(at.GShift, at.VShift).Tag(at.Tag).Empty(at.Empty).CanShow()
                       .Add<&DirectionTableauAdd>().Double<&DirectionDoubleClick>();
  }

  if (row.Deal == TDirectionDeal::Aces) {
    g.GatherCards(g.Waste, 1);
    g.Board1->SetScore(-52);
    // Counted from the top of the ordered pack: the Aces of Spades, Hearts, Diamonds, Clubs.
    for (int i = 1; i <= 4; ++i) {
      g.Foundation[i]->TakeCardFrom(g.Waste, 13 + 12 * (i - 1));
      g.Foundation[i]->TopCard()->SetFace(true);
    }
    for (int round = 1; round <= 4; ++round)
      for (int i = 1; i <= 10; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
    for (int i = 1; i <= 10; ++i)
      if (row.FifthCard[static_cast<std::size_t>(i - 1)]) g.DealTo(g.Tableau[i], g.Waste, true);
    g.BaseRank = 1;
  } else {
    g.GatherCards(g.Stock, 1);
    g.Board1->SetScore(-52);
    g.BaseRank = g.DealTo(g.Foundation[1], g.Stock, true)->Rank();
    for (int i = 1; i <= 4; ++i) g.Foundation[i]->CardVal = g.BaseRank;
    // The shuffle goes through the waste; the other three base cards go home as they come.
    int next = 2;
    for (int k = 1; k <= 51; ++k) {
      TCard* c = g.DealTo(g.Waste, g.Stock, true);
      if (c && c->Rank() == g.BaseRank && next <= 4) g.Foundation[next++]->TakeCardFrom(g.Waste, 1);
    }
    // From the bottom of the waste: four rounds, then the fifth cards.
    const auto fromBottom = [&g](TDeck* pile) {
      pile->TakeCardFrom(g.Waste, g.Waste->CardsCount());
      pile->TopCard()->SetFace(true);
    };
    for (int i = 1; i <= 40; ++i) fromBottom(g.Tableau[(i - 1) % 10 + 1]);
    for (int i = 1; i <= 10; ++i)
      if (row.FifthCard[static_cast<std::size_t>(i - 1)]) fromBottom(g.Tableau[i]);
  }
  // The start score already counts the four base cards.
  g.Board1->SetScore(-32);

  g.FreePile(g.Waste);
  g.FreePile(g.Stock);
  g.InstallTimer<&Masterpiece_Timer>();
  g.InterchangeablePiles.push_back(g.Foundation.First(4));
  if (row.Rows[0].Tag == pkClosed) {
    g.InterchangeablePiles.push_back(g.Tableau.Range(1, 2));
    g.InterchangeablePiles.push_back(g.Tableau.Range(3, 10));
  } else {
    g.InterchangeablePiles.push_back(g.Tableau.First(10));
  }
}

constexpr auto DirectionGameIndices = GamesOf(DirectionGames);

// ---- the other games --------------------------------------------------------------------------

// Chessboard: no base until the first card played to a foundation names it.
bool BaseChosen(const G& g) { return g.Foundation[1]->CardVal != -1; }

void SetBase(G& g, int rank) {
  for (int f = 1, n = g.Foundation[1]->DeckTag; f <= n; ++f) {
    g.Foundation[f]->CardVal = rank;
    g.Foundation[f]->Invalidate();
  }
}

// The first card played to an empty foundation, whatever its rank, is the base of all four
// and starts the rule timer; later, up in suit from the base, round the corner.
void ChessboardFoundationAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard) return;
  if (Sender->CardVal == -1) {
    // A query while no base is chosen: any card may start.
    Action = true;
    if (!clicked) return;
    SetBase(g, ACard->Rank());
    g.InstallTimer<&G::Uni_Timer>();
    return;
  }
  Action = RuleSuitUp(Sender->TopCard(), ACard);
}

void ChessboardTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && BaseChosen(g) && (!top || SuitUpOrDown(top, ACard));
}

// Undone back to empty foundations: the base is open again and nothing plays by itself.
void ChessboardAfterUndo(G& g, TDeck*) {
  if (FoundationCards(g) != 0) return;
  SetBase(g, -1);
  g.Board1->RuleTimer().OnTimer = {};
}

// Redone to the first card played home: its rank is the base again.
void ChessboardAfterRedo(G& g, TDeck*) {
  if (FoundationCards(g) != 1) return;
  for (int f = 1; f <= 4; ++f)
    if (const TCard* c = g.Foundation[f]->TopCard()) SetBase(g, c->Rank());
  g.InstallTimer<&G::Uni_Timer>();
}

void Beleaguered2_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(4);
  const auto tableau = g.Tableau.First(8);
  const auto reserves = g.Reserve.First(12);
  PlaceBaseCards(foundations, tableau, nullptr, 1, false);
  PlaceBaseCards(foundations, reserves, nullptr, 1, false);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, nullptr, RuleSuitUp, 1, false);
    AutoToFoundationUp(foundations, reserves, nullptr, RuleSuitUp, 1, false);
  }
  g.WinOrStuckCheck(4);
}

// Avenue: down in any suit; runs move onto a card they fit. An empty row takes a King, or a
// run headed by a King that does not lie at the bottom of its pile; from the waste only a King.
void AvenueTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  TCard* c = ACard;
  if (!c) return;
  const auto fits = Runs::AnyDownWrapping;
  TDeck* source = c->HostDeck;
  // The waste is squared: the cards under its top are not a run the player can see.
  const bool runs = source && source != g.Waste;
  if (Sender->TopCard()) {
    g.RunOntoCard(Sender, ACard, Action, fits, fits, runs);
    return;
  }
  if (c->Rank() == 13) {
    Action = true;
    return;
  }
  if (!runs || source->Tag == pkWaste) return;
  TCard* x = c;
  while (fits(x->Below, x) && x->Below->Rank() != 1) x = x->Below;
  if (x->Rank() != 13 || !x->Below) return;
  Action = true;
  if (clicked) ACard = x;
}

// How the foundations are laid out: a column at FoundationLeft, or two side by side.
struct TCastleRow {
  int Game;
  int Packs = 1;
  int Foundations = 4;
  int FoundationLeft, FoundationTop = 5;
  bool FoundationPairs = false;  // two columns of foundations, 78 apart
  bool Wait = false;
  TBinder<TDeckEvent> FoundationAdd = Bind<&G::AddSuitUp>;
  int Columns;
  int OddLeft, EvenLeft, ColumnTop = 5, GShift;
  int FirstLeft = 0;  // T1's own left (Fortress's layout), 0: as the other odd columns
  int ColumnTag = pkReserve;
  bool AcesFirst = false;   // the four Aces go to F1..4 before any random draw
  bool Citadel = false;     // Aces and the cards that fit on them go home during the deal
  int Rounds, ExtraTo = 0;  // rounds over the columns, then one card each to T1..ExtraTo
  int Reserves = 0;         // Beleaguered Castle II: a card each after the columns
  TBinder<TDeckEvent> ColumnAdd;
  TBinder<TDeckEEvent> ColumnDouble = Bind<&G::CastleDoubleClick>;
  bool KeepStock = false;  // a stock turned one card at a time onto the waste, never again
  int StockLeft = 10, StockTop = 410, WasteLeft = 100, WasteTop = 410;
  TBinder<TNotifyEvent> Timer = Bind<&G::Uni_Timer>;
  bool ChosenBase = false;  // Chessboard
};

constexpr TCastleRow CastleGames[] = {
    {.Game = 123, .FoundationLeft = 330, .Wait = true, .Columns = 8, .OddLeft = 5, .EvenLeft = 505, .GShift = 15,
     .AcesFirst = true, .Rounds = 6, .ColumnAdd = Bind<&G::AnyDownTableauAdd>},
    {.Game = 127, .FoundationLeft = 320, .Wait = true, .Columns = 8, .OddLeft = 5, .EvenLeft = 495, .GShift = 14,
     .Citadel = true, .Rounds = 0, .ColumnAdd = Bind<&G::AnyDownTableauAdd>},
    {.Game = 128, .FoundationLeft = 330, .Wait = true, .Columns = 8, .OddLeft = 5, .EvenLeft = 505, .GShift = 14,
     .Rounds = 6, .ExtraTo = 4, .ColumnAdd = Bind<&G::AnyDownTableauAdd>},
    {.Game = 138, .FoundationLeft = 330, .Wait = true, .FoundationAdd = Bind<&G::AddToFoundation>, .Columns = 8,
     .OddLeft = 5, .EvenLeft = 505, .GShift = 14, .Rounds = 6, .ExtraTo = 4, .ColumnAdd = Bind<&G::AnyDownRunAdd>},
    {.Game = 125, .FoundationLeft = 250, .Columns = 8, .OddLeft = 5, .EvenLeft = 355, .GShift = 14, .Rounds = 5,
     .Reserves = 12, .ColumnAdd = Bind<&G::SuitUpOrDownAdd>, .Timer = Bind<&Beleaguered2_Timer>},
    {.Game = 126, .FoundationLeft = 280, .Columns = 10, .OddLeft = 20, .EvenLeft = 410, .GShift = 15, .FirstLeft = 5,
     .Rounds = 5, .ExtraTo = 2, .ColumnAdd = Bind<&G::SuitUpOrDownAdd>},
    {.Game = 129, .FoundationLeft = 320, .FoundationAdd = Bind<&ChessboardFoundationAdd>, .Columns = 10,
     .OddLeft = 20, .EvenLeft = 410, .GShift = 15, .FirstLeft = 5, .Rounds = 5, .ExtraTo = 2,
     .ColumnAdd = Bind<&ChessboardTableauAdd>, .Timer = nullptr, .ChosenBase = true},
    {.Game = 146, .Packs = 2, .Foundations = 8, .FoundationLeft = 300, .FoundationTop = 120,
     .FoundationPairs = true, .Wait = true, .FoundationAdd = Bind<&G::AddToFoundation>, .Columns = 8,
     .OddLeft = 5, .EvenLeft = 495, .ColumnTop = 120, .GShift = 15, .ColumnTag = pkColumn, .Rounds = 4,
     .ColumnAdd = Bind<&AvenueTableauAdd>, .ColumnDouble = Bind<&G::SendToFoundation>, .KeepStock = true,
     .StockLeft = 290, .StockTop = 5, .WasteLeft = 378, .WasteTop = 5},
};

void SetupCastleGame(G& g) {
  const TCastleRow& row = RowOf(CastleGames, g.Game);
  TBoard& b = *g.Board1;
  TPileBuilder waste = g.Pile(row.WasteLeft, row.WasteTop).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  TPileBuilder stock = g.Pile(row.StockLeft, row.StockTop).Spread(2, 2);
  if (row.KeepStock) {
    waste.Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
    stock.Empty(seRedCross).Add<&G::DenyHandler>().Select<&G::DealOneToWaste>();
  } else {
    stock.Empty(seNothing);
  }
  g.Waste = waste;
  g.Stock = stock;
  for (int i = 1; i <= row.Foundations; ++i) {
    const int left = row.FoundationPairs ? row.FoundationLeft + 78 * ((i - 1) % 2) : row.FoundationLeft;
    const int top = row.FoundationTop + 101 * (row.FoundationPairs ? (i - 1) / 2 : i - 1);
    g.Foundation[i] = g.Pile(left, top).Empty(seFoundation).Select<&G::DenyHandler>().Add(row.FoundationAdd)
                          .DeckTag(row.Foundations).Rule(RuleSuitUp).CardVal(row.ChosenBase ? -1 : 1)
                          .Wait(row.Wait).Tag(row.ChosenBase ? pkWaste : pkPlain);
  }
  for (int i = 1; i <= row.Reserves; ++i)
    g.Reserve[i] = g.Pile(i <= 8 ? 5 + 85 * (i - 1) : 600, i <= 8 ? 410 : 5 + 100 * (i - 9)).Spread(2, 2)
                       .Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  for (int i = 1; i <= row.Columns; ++i) {
    const int left = i % 2 == 0 ? row.EvenLeft : i == 1 && row.FirstLeft ? row.FirstLeft : row.OddLeft;
    g.Tableau[i] = g.Pile(left, row.ColumnTop + 101 * ((i - 1) / 2)).Spread(row.GShift, 0).Tag(row.ColumnTag)
                       .Empty(seOutline).CanShow().DeckTag(row.Columns).Add(row.ColumnAdd).Double(row.ColumnDouble);
  }

  g.GatherCards(g.Waste, row.Packs);
  b.SetScore(-52 * row.Packs);
  if (row.AcesFirst) {
    // Counted from the top of the ordered pack: the Aces of Spades, Hearts, Diamonds, Clubs.
    for (int i = 1; i <= 4; ++i) {
      g.Foundation[i]->TakeCardFrom(g.Waste, 13 + 12 * (i - 1));
      g.Foundation[i]->TopCard()->SetFace(true);
    }
  }
  if (row.Citadel) {
    // Each card drawn goes home when it can; otherwise to the column its number names, so a
    // column whose card went home stays one card short.
    int k = 1;
    for (int i = 1; i <= 52; ++i) {
      TCard* c = g.DealTo(g.Stock, g.Waste, true);
      if (c->Rank() == 1) {
        g.Foundation[k++]->TakeCardFrom(g.Stock, 1);
        continue;
      }
      for (int f = 1; f < k && c->HostDeck == g.Stock; ++f)
        if (RuleSuitUp(g.Foundation[f]->TopCard(), c)) g.Foundation[f]->TakeCardFrom(g.Stock, 1);
      if (c->HostDeck == g.Stock) g.Tableau[(i - 1) % 8 + 1]->TakeCardFrom(g.Stock, 1);
    }
  }
  for (int round = 1; round <= row.Rounds; ++round)
    for (int i = 1; i <= row.Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= row.ExtraTo; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= row.Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  // The start score counts the cards the deal put on the foundations.
  int home = 0;
  for (int f = 1; f <= row.Foundations; ++f) home += g.Foundation[f]->CardsCount();
  b.SetScore(-52 * row.Packs + 5 * home);
  if (row.KeepStock) {
    while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  } else {
    g.FreePile(g.Waste);
    g.FreePile(g.Stock);
  }

  if (row.ChosenBase) {
    b.RuleTimer().OnTimer = {};
    b.OnAfterUndo = TBoardEvent::Of<&ChessboardAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&ChessboardAfterRedo>(&g);
  } else {
    g.InstallTimer(row.Timer(&g));
  }
  g.InterchangeablePiles = {g.Foundation.First(row.Foundations), g.Tableau.First(row.Columns)};
  if (row.Reserves) g.InterchangeablePiles.push_back(g.Reserve.First(row.Reserves));
}

constexpr auto CastleGameIndices = GamesOf(CastleGames);

// ---- Congress and Sheaf: single-card piles refilled from the waste or the stock ----------

struct TSingleCardRow {
  int Game;
  int Foundations;   // 8 in two columns, or 4 in one beside Sheaf's King reserves
  bool Wait;
  bool SecondPackBases = false;  // Sheaf: the second pack's Aces and Kings, by position
  TBinder<TDeckEvent> ColumnAdd;
  TBinder<TDeckEEvent> ToFoundation;
  TBinder<TNotifyEvent> Timer;
  int Score;
};

constexpr TSingleCardRow SingleCardGames[] = {
    {.Game = 158, .Foundations = 8, .Wait = true, .ColumnAdd = Bind<&G::AnyDownAdd>,
     .ToFoundation = Bind<&G::SendToFoundation>, .Timer = Bind<&G::Uni_Timer>, .Score = -104},
    {.Game = 159, .Foundations = 4, .Wait = false, .SecondPackBases = true, .ColumnAdd = Bind<&G::SuitUpOrDownAdd>,
     .ToFoundation = Bind<&G::ElmaDoubleClick>, .Timer = Bind<&G::Elma_Timer>, .Score = -64},
};

void SetupSingleCardGame(G& g) {
  const TSingleCardRow& row = RowOf(SingleCardGames, g.Game);
  const bool pairs = row.Foundations == 8;
  g.Waste = g.Pile(5, 150).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>().Double(row.ToFoundation);
  g.Stock = g.Pile(5, 5).Spread(2, 2).Empty(seRedCross).Add<&G::DenyHandler>().Select<&G::DealOneToWaste>();
  for (int i = 1; i <= row.Foundations; ++i)
    g.Foundation[i] = g.Pile(315 + (pairs ? 78 * ((i - 1) % 2) : 0), 5 + 101 * (pairs ? (i - 1) / 2 : i - 1))
                          .Empty(seFoundation).Select<&G::DenyHandler>().Add<&G::AddToFoundation>()
                          .After<&G::RefillSpace>().DeckTag(row.Foundations).Rule(RuleSuitUp).CardVal(1)
                          .Wait(row.Wait);
  if (row.SecondPackBases)
    for (int i = 1; i <= 4; ++i)
      g.Reserve[i] = g.Pile(393, 5 + 101 * (i - 1)).Empty(seFoundation).Add<&G::ReserveSuitDownAdd>()
                         .After<&G::RefillSpace>().Rule(RuleSuitDown).CardVal(13).Wait(false);
  for (int i = 1; i <= 8; ++i)
    g.Tableau[i] = g.Pile(i % 2 ? 180 : 530, 5 + 101 * ((i - 1) / 2)).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(8).Add(row.ColumnAdd).Double(row.ToFoundation).After<&G::RefillSpace>();

  g.GatherCards(g.Waste, 2);
  g.Board1->SetScore(-104);
  if (row.SecondPackBases) {
    // Counted from the top of the ordered packs at each take: the second pack's Aces of
    // Spades, Hearts, Diamonds and Clubs, then its Kings.
    const auto take = [&g](TDeck* pile, int position) {
      pile->TakeCardFrom(g.Waste, position);
      pile->TopCard()->SetFace(true);
    };
    for (int i = 1; i <= 4; ++i) take(g.Foundation[i], 13 + 12 * (i - 1));
    for (int i = 1; i <= 4; ++i) take(g.Reserve[i], 1 + 11 * (i - 1));
  }
  for (int i = 1; i <= 8; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the base cards.
  g.Board1->SetScore(row.Score);

  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(row.Foundations), g.Tableau.First(8)};
  if (row.SecondPackBases) g.InterchangeablePiles.push_back(g.Reserve.First(4));
}

constexpr auto SingleCardGameIndices = GamesOf(SingleCardGames);

}  // namespace

extern constinit const TFamily MasterpieceFamily{"Masterpiece", DirectionGameIndices, &SetupDirectionGame};
extern constinit const TFamily CastleFamily{"Castle", CastleGameIndices, &SetupCastleGame};
extern constinit const TFamily CongressFamily{"Congress", SingleCardGameIndices, &SetupSingleCardGame};

}  // namespace Games
