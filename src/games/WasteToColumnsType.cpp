// Games whose columns are built only from the waste: a column's card never moves to another
// column, it goes home or stays. Four Packs has no foundations at all: every card of the
// stock must find its place on ten columns built up regardless of suit (built in suit, two
// passes leave dozens of cards over in every deal). Eight Sages builds its eight columns down
// in alternate colours from the waste and plays them off to eight foundations. One setup
// deals both from a row per game.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

// Up in any suit; wraps (an Ace on a King).
constexpr TFits AnyUpWrapping = &Detail::Fits<&RuleAnyUp, true>;

// One game of the family as its row.
struct TWasteToColumnsRow {
  int Game;
  int Columns;
  int Foundations = 0;  // eight, up in suit from the Ace, or none
  TFits Onto;           // how a card from the waste lies on a column's top card
  int Passes = 2;
  bool RuleTimer = true;  // Uni_Timer; without it the columns' moves tell the win
  int Score = NoScore;
};

constexpr TWasteToColumnsRow WasteToColumnsGames[] = {
    {.Game = 35, .Columns = 10, .Onto = AnyUpWrapping, .RuleTimer = false},
    {.Game = 119, .Columns = 8, .Foundations = 8, .Onto = AltColourDownWrapping, .Score = -104},
};

// Only the waste's top card goes onto a column: onto a card by the row's rule, onto an
// empty column whatever it is.
void WasteOntoColumnAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || !g.Waste || ACard->HostDeck != g.Waste) return;
  const TCard* top = Sender->TopCard();
  Action = !top || RowOf(WasteToColumnsGames, g.Game).Onto(top, ACard);
}

// The first column that takes the waste's top card receives it.
void WasteToColumnDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  for (int i = 1, n = g.Tableau.Count(); i <= n; ++i) {
    TCard* c = card;
    bool accept = true;
    WasteOntoColumnAdd(g, g.Tableau[i], c, accept, false);
    if (!accept) continue;
    g.SendCard(card, g.Tableau[i]);
    return;
  }
}

// Without foundations or a rule timer: won once the stock and the waste are used up, else
// the stuck check, after every card that arrives on a column.
void AllPlacedAfterMove(G& g, TDeck*, TDeck*, TCard*) {
  if (!g.Stock->TopCard() && !g.Waste->TopCard()) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
}

// The one-card stock, and the stuck check once the card lies on the waste and the stock
// shows whether it can be turned again.
void DealOneAndCheck(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.DealOneCounted(Sender, ACard, Action, clicked);
  if (clicked) AllPlacedAfterMove(g, Sender, g.Waste, nullptr);
}

void SetupWasteToColumns(G& g) {
  const TWasteToColumnsRow& row = RowOf(WasteToColumnsGames, g.Game);
  TBoard& b = *g.Board1;
  b.SetRotation_Counter(1);
  b.Rotation_Number = row.Passes;
  const auto after = row.RuleTimer ? nullptr : Bind<&AllPlacedAfterMove>;
  const auto toFoundation = row.Foundations ? Bind<&G::SendToFoundation> : nullptr;

  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double(row.Foundations ? toFoundation : Bind<&WasteToColumnDoubleClick>);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .Select(row.RuleTimer ? Bind<&G::DealOneCounted> : Bind<&DealOneAndCheck>)
                .EmptyClick<&G::RedealCounted>();
  for (int i = 1; i <= row.Foundations; ++i)
    g.Foundation[i] = g.Pile(192 + 73 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(row.Foundations).Rule(RuleSuitUp).CardVal(1)
                          .Wait(true);
  // Nothing is taken from a column for another one: pkNoRunsOut.
  for (int i = 1; i <= row.Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 77 * (i - 1), 125).Spread(0, 18).Tag(pkNoRunsOut).Empty(seOutline).CanShow()
                       .DeckTag(row.Columns).Add<&WasteOntoColumnAdd>().Double(toFoundation).After(after);

  g.GatherCards(g.Waste, 2);
  b.SetScore(row.Score);
  for (int i = 1; i <= row.Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);

  g.BaseRank = 1;
  b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  if (row.RuleTimer) g.InstallTimer<&G::Uni_Timer>();
  g.InterchangeablePiles = {g.Tableau.First(row.Columns)};
  if (row.Foundations) g.InterchangeablePiles.push_back(g.Foundation.First(row.Foundations));
}

constexpr auto WasteToColumnsGameIndices = GamesOf(WasteToColumnsGames);

}  // namespace

extern constinit const TFamily WasteToColumnsFamily{"Waste to columns", WasteToColumnsGameIndices,
                                                    &SetupWasteToColumns};

}  // namespace Games
