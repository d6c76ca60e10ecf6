// Even and Odd and Boulevard: foundations that build up by twos, four from the Aces and four
// from the Twos, fed from a one-card stock and a tableau that takes nothing; spaces in the
// tableau are filled from the waste by themselves.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8;
constexpr int Piles[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 6, 6, 6};  // cards per tableau pile
constexpr int TableauPiles = static_cast<int>(std::size(Piles));

// Two ranks up in any suit, never past the King: the Ace piles take the odd ranks up to the
// King, the Two piles the even ones up to the Queen.
bool RuleTwoUpNoWrap(const TCard* A, const TCard* B) {
  return A && B && A->Face() && B->Face() && B->Rank() == A->Rank() + 2;
}
// Two ranks up in suit, round the corner: a Queen is followed by the Ace, a King by the Two.
bool RuleSuitTwoUp(const TCard* A, const TCard* B) {
  return A && B && A->Face() && B->Face() && A->Suit() == B->Suit() && B->Rank() == (A->Rank() + 1) % 13 + 1;
}

void EvenAndOddFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = RuleTwoUpNoWrap(Sender->TopCard(), ACard);
}
void BoulevardFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->CardsCount() < 13 && RuleSuitTwoUp(Sender->TopCard(), ACard);
}

// The games offer no automatic play: only the bases go to their piles by themselves, and
// one space is filled from the waste.
void TwoUpTimer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto aces = g.Foundation.Range(1, 4), twos = g.Foundation.Range(5, 8);
  const auto tableau = g.Tableau.First(TableauPiles);
  PlaceBaseCards(aces, tableau, g.Waste, 1, true);
  PlaceBaseCards(twos, tableau, g.Waste, 2, true);
  if (TCard* w = g.Waste->TopCard()) {
    for (TDeck* t : tableau) {
      if (t->TopCard()) continue;
      t->MoveCards(w);
      break;
    }
  }
  // Won when every card is home: nothing left in the stock, the waste or the tableau.
  bool home = !g.Stock->TopCard() && !g.Waste->TopCard();
  for (const TDeck* t : tableau) home = home && !t->TopCard();
  if (home) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  g.Board1->RuleTimer().Start();
}

void Even_And_Odd_Timer(G& g) { TwoUpTimer(g); }
void Boulevard_Timer(G& g) { TwoUpTimer(g); }

struct TTwoUpRow {
  int Game;
  int Packs;
  int Passes = 0;  // 0: no redeal
  TCardRule Rule;
  TBinder<TDeckEvent> FoundationAdd;
  TBinder<TNotifyEvent> Timer;
  int Score;
};

constexpr TTwoUpRow TwoUpGames[] = {
    {.Game = 73, .Packs = 1, .Rule = RuleTwoUpNoWrap, .FoundationAdd = Bind<&EvenAndOddFoundationAdd>,
     .Timer = Bind<&Even_And_Odd_Timer>, .Score = -52},
    {.Game = 74, .Packs = 2, .Passes = 3, .Rule = RuleSuitTwoUp, .FoundationAdd = Bind<&BoulevardFoundationAdd>,
     .Timer = Bind<&Boulevard_Timer>, .Score = -104},
};

// Stock and waste top left, the eight foundations beside them; nine single cards in a row
// below, three fans of six under them.
void SetupTwoUpGame(G& g) {
  const TTwoUpRow& row = RowOf(TwoUpGames, g.Game);
  TBoard& b = *g.Board1;
  if (row.Passes) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = row.Passes;
  }
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::AskFoundationsDoubleClick>();
  TPileBuilder stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(row.Passes ? seGreenRing : seRedCross)
                           .Add<&G::DenyHandler>().Select<&G::DealOneCounted>();
  if (row.Passes) stock.EmptyClick<&G::RedealCounted>();
  g.Stock = stock;
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(192 + 73 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add(row.FoundationAdd).Rule(row.Rule).CardVal(i <= 4 ? 1 : 2)
                          .DeckTag(Foundations);
  for (int i = 1; i <= TableauPiles; ++i) {
    const bool fan = Piles[i - 1] > 1;
    g.Tableau[i] = g.Pile(fan ? 10 + 140 * (i - 10) : 10 + 77 * (i - 1), fan ? 250 : 130).Spread(0, fan ? 20 : 0)
                       .Tag(pkPlain).Empty(seOutline).CanShow(fan).DeckTag(i == 1 ? TableauPiles : 0)
                       .Add<&G::DenyHandler>().Double<&G::AskFoundationsDoubleClick>();
  }

  g.GatherCards(g.Waste, row.Packs);
  b.SetScore(row.Score);
  for (int i = 1; i <= TableauPiles; ++i)
    for (int k = 1; k <= Piles[i - 1]; ++k) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  if (row.Passes) {
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  }
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.Range(1, 4), g.Foundation.Range(5, 8)};
}

constexpr auto TwoUpGameIndices = GamesOf(TwoUpGames);

}  // namespace

extern constinit const TFamily TwoUpFamily{"Even and Odd", TwoUpGameIndices, &SetupTwoUpGame};

}  // namespace Games
