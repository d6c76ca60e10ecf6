// Stacks and Cruel: one pack in a row of columns of four cards, which build down in suit one
// card at a time and take nothing when empty; four foundations build up in suit from the Ace.
// The stock holds nothing: a click on it picks the columns up in their order and deals them
// again in fours, without shuffling, so a column's cards keep their order and move on to the
// next column. Cruel deals the Aces to the foundations and redeals as often as the player
// likes; Stacks deals its columns face down but the top card and redeals twice.
#include <utility>
#include <vector>

#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 4, ColumnCards = 4;

// One game of the family as its row of the family table.
struct TCruelRow {
  int Game;
  int Columns;
  bool TopUpOnly = false;  // the columns' cards lie face down but the top one
  bool AcesDealt = false;  // the Aces start the foundations before any random draw
  int Passes = 0;          // through the deal and the redeals; 0: redeals without limit
  TBinder<TDeckEEvent> DoubleClick = Bind<&G::SendToFoundation>;
  TBinder<TNotifyEvent> Timer = Bind<&G::Uni_Timer>;
  int Score = -52;  // after the deal
};

// Aces go home, even with automatic play off, a face-down card left on top of a column turns
// up, and with automatic play on safe cards follow; won with four full foundations.
void Stacks_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const int n = g.Tableau[1]->DeckTag;
  const auto foundations = g.Foundation.First(Foundations);
  const auto columns = g.Tableau.First(n);
  for (TDeck* c : columns)
    if (TCard* top = c->TopCard(); top && !top->Face()) top->SetFace(true);
  PlaceBaseCards(foundations, columns, nullptr, 1, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, columns, nullptr, RuleSuitUp, 1, true);
  g.WinOrStuckCheck(Foundations);
}

constexpr TCruelRow CruelGames[] = {
    {.Game = 33, .Columns = 13, .TopUpOnly = true, .Passes = 3,
     .DoubleClick = Bind<&G::SendToFoundationBelowKing>, .Timer = Bind<&Stacks_Timer>},
    {.Game = 111, .Columns = 12, .AcesDealt = true, .Score = -32},
};

const TCruelRow& Row(const G& g) { return RowOf(CruelGames, g.Game); }

// The stock's empty look: a ring while a redeal is left, a cross after the last.
void StockLook(G& g) {
  const TBoard& b = *g.Board1;
  const bool last = Row(g).Passes && b.Rotation_Counter() >= b.Rotation_Number;
  g.Stock->SetShowEmpty(last ? seRedCross : seGreenRing);
  g.Stock->Invalidate();
}

void StockLookAfterUndo(G& g, TDeck*) {
  if (g.Stock) StockLook(g);
}

// Picks the columns up and deals them again in fours from the first column, one undo step.
void CruelRedeal(G& g, TDeck* Sender) {
  const TCruelRow& row = Row(g);
  const TBoard& b = *g.Board1;
  if (row.Passes && b.Rotation_Counter() >= b.Rotation_Number) return;
  const auto deal = [&] {
    for (int c = 1; c <= row.Columns && Sender->TopCard(); ++c)
      for (int k = 1; k <= ColumnCards; ++k) {
        TCard* top = Sender->TopCard();
        if (!top) break;
        top->SetFace(!row.TopUpOnly || k == ColumnCards || !top->Below);
        g.Tableau[c]->MoveCards(top);
      }
  };
  // The columns rest meanwhile: the dealt cards are no player's moves.
  std::vector<TDeckNEvent> after;
  for (int c = 1; c <= row.Columns; ++c) after.push_back(std::exchange(g.Tableau[c]->OnAfterMove, {}));
  const bool redealt = g.GatherPilesToStock(row.Columns, deal);
  for (int c = 1; c <= row.Columns; ++c) g.Tableau[c]->OnAfterMove = after[static_cast<std::size_t>(c - 1)];
  if (redealt) StockLook(g);
}

void SetupCruelGame(G& g) {
  const TCruelRow& row = Row(g);
  TBoard& b = *g.Board1;
  if (row.Passes) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = row.Passes;
  }
  const auto turnUp = row.TopUpOnly ? Bind<&G::TurnUpExposed> : nullptr;

  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .EmptyClick<&CruelRedeal>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(250 + 80 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().After(turnUp).DeckTag(Foundations).Rule(RuleSuitUp)
                          .CardVal(1).Wait(true);
  for (int i = 1; i <= row.Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 75 * (i - 1), 125).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(row.Columns).Add<&G::SuitDownAdd>().Double(row.DoubleClick).After(turnUp);

  // The stock gathers the cards and deals them all: it starts empty.
  g.GatherCards(g.Stock, 1);
  // Positions count from the top of the ordered pack at each take: the Aces of Spades,
  // Hearts, Diamonds and Clubs.
  if (row.AcesDealt)
    for (int i = 1; i <= Foundations; ++i) {
      g.Foundation[i]->TakeCardFrom(g.Stock, 13 + 12 * (i - 1));
      g.Foundation[i]->TopCard()->SetFace(true);
    }
  for (int round = 1; round <= ColumnCards; ++round)
    for (int i = 1; i <= row.Columns; ++i) g.DealTo(g.Tableau[i], g.Stock, !row.TopUpOnly || round == ColumnCards);
  // The start score already counts the Aces on the foundations.
  b.SetScore(row.Score);

  g.BaseRank = 1;
  b.OnAfterUndo = TBoardEvent::Of<&StockLookAfterUndo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&StockLookAfterUndo>(&g);
  g.InstallTimer(row.Timer(&g));
  // A redeal picks the columns up in their order: only the foundations are alike.
  g.InterchangeablePiles = {g.Foundation.First(Foundations)};
}

constexpr auto CruelGameIndices = GamesOf(CruelGames);

}  // namespace

extern constinit const TFamily CruelFamily{"Cruel", CruelGameIndices, &SetupCruelGame};

}  // namespace Games
