// Games whose pack (or what the deal leaves of it) lies face up in one pile: its top card
// goes to a few tableau piles, and those give cards only to the foundations. Sir Tommy and
// Lady Betty share one setup driven by a row per game; Swedish Patience and Divorce have
// their own.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

// ---- Sir Tommy and Lady Betty --------------------------------------------------------------

// An Ace uncovered by the move goes home with it; the game is won, or found stuck, at once,
// as there is no rule timer.
void AceOutAfterMove(G& g, TDeck* Source, TDeck*, TCard*) {
  if (TCard* top = Source ? Source->TopCard() : nullptr; top && top->Rank() == 1)
    g.MoveToFirstEmptyFoundation(top, 4);
  bool won = true;
  for (int f = 1; f <= 4; ++f) won = won && g.Foundation[f] && g.Foundation[f]->CardsCount() == 13;
  if (won) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
}

// Ace to King regardless of suit.
void SirTommyFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = top && top->Rank() != 13 && RuleAnyUp(top, ACard);
}

// One game as its row: the waste at (10, 5), foundations at top 5 and the tableau piles at
// top 110, both from left 160 stepping by 78.
struct TSirTommyRow {
  int Game;
  int TableauPiles;
  TBinder<TDeckEvent> FoundationAdd;
  TBinder<TDeckEEvent> ToFoundation;
};

constexpr TSirTommyRow SirTommyGames[] = {
    {.Game = 8, .TableauPiles = 4, .FoundationAdd = Bind<&SirTommyFoundationAdd>,
     .ToFoundation = Bind<&G::SirTommyDoubleClick>},
    {.Game = 9, .TableauPiles = 6, .FoundationAdd = Bind<&G::AddToFoundation>,
     .ToFoundation = Bind<&G::SendToFoundationBelowKing>},
};

void SetupSirTommyGame(G& g) {
  const TSirTommyRow& row = RowOf(SirTommyGames, g.Game);
  g.Waste = g.Pile(10, 5).Spread(2, 2).Tag(pkWaste).Empty(seRedCross).Add<&G::DenyHandler>()
                .Double(row.ToFoundation);
  g.Stock = g.Pile(120, 5).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(160 + 78 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation).CardVal(1)
                          .Select<&G::DenyHandler>().Add(row.FoundationAdd).After<&AceOutAfterMove>();
  for (int i = 1; i <= row.TableauPiles; ++i)
    g.Tableau[i] = g.Pile(160 + 78 * (i - 1), 110).Spread(0, 18).Tag(pkColumn).Empty(seGreenRing).CanShow()
                       .Add<&G::FromWasteOnlyAdd>().After<&AceOutAfterMove>().Double(row.ToFoundation);

  g.GatherCards(g.Stock, 1);
  g.Board1->SetScore(-52);
  for (int k = 1; k <= 52; ++k) g.DealTo(g.Waste, g.Stock, true);
  if (TCard* top = g.Waste->TopCard(); top->Rank() == 1) {
    g.Foundation[1]->TakeCardFrom(g.Waste, 1);
    g.Board1->SetScore(-47);
  }
  g.FreePile(g.Stock);
  g.InterchangeablePiles = {g.Foundation.First(4), g.Tableau.First(row.TableauPiles)};
}

constexpr auto SirTommyGameIndices = GamesOf(SirTommyGames);

// ---- Swedish Patience ------------------------------------------------------------------------

// Up in any suit round the corner, without a limit: each foundation takes 52 cards.
void AnyUpAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = RuleAnyUp(Sender->TopCard(), ACard);
}

void SwedishAfterMove(G& g, TDeck*, TDeck*, TCard*) {
  if (g.Foundation[1]->CardsCount() + g.Foundation[2]->CardsCount() == 104) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
}

// Each of the two foundations holds 52 cards.
void SwedishDoubleClick(G& g, TDeck* Sender) { g.SendTopCard(Sender, RuleAnyUp, 2, 52); }

void SetupSwedish(G& g) {
  g.Waste = g.Pile(10, 5).Spread(2, 2).Tag(pkWaste).Empty(seRedCross).Add<&G::DenyHandler>()
                .Double<&SwedishDoubleClick>();
  g.Stock = g.Pile(120, 5).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 2; ++i)
    g.Foundation[i] = g.Pile(i == 1 ? 265 : 425, 5).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&AnyUpAdd>().After<&SwedishAfterMove>();
  for (int i = 1; i <= 10; ++i)
    g.Tableau[i] = g.Pile(5 + 76 * (i - 1), 130).Spread(0, 17).Tag(pkColumn).Empty(seGreenRing).CanShow()
                       .Add<&G::FromWasteOnlyAdd>().After<&SwedishAfterMove>().Double<&SwedishDoubleClick>();
  g.Reserve[1] = g.Pile(345, 5).Spread(2, 2).Tag(pkColumn).Empty(seNothing).CanShow().Add<&G::DenyHandler>()
                     .After<&SwedishAfterMove>().Double<&SwedishDoubleClick>();

  g.GatherCards(g.Stock, 2);
  g.Board1->SetScore(-104);
  for (int k = 1; k <= 20; ++k) g.DealTo(g.Reserve[1], g.Stock, true);
  for (int i = 1; i <= 2; ++i) g.DealTo(g.Foundation[i], g.Stock, true);
  while (g.Stock->CardsCount()) g.DealTo(g.Waste, g.Stock, true);
  // The start score already counts the two base cards.
  g.Board1->SetScore(-94);
  g.FreePile(g.Stock);
  g.InterchangeablePiles = {g.Foundation.First(2), g.Tableau.First(10)};
}

constexpr int SwedishGames[] = {153};

// ---- Divorce ----------------------------------------------------------------------------------

// Two ranks down in suit: King, Jack, …, Ace and Queen, Ten, …, Two.
void DownByTwoAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = top && ACard && ACard->Rank() + 2 == top->Rank() && ACard->Suit() == top->Suit();
}

// Won when the stock and the tableau piles are used up; no automatic moves.
void Divorce_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  bool empty = !g.Stock->TopCard();
  for (int i = 1; i <= 4; ++i) empty = empty && !g.Tableau[i]->TopCard();
  if (empty) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

void SetupDivorce(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Empty(seNothing);
  // The stock is played from like a waste: its top card goes to the tableau or home.
  g.Stock = g.Pile(10, 140).Spread(2, 2).Tag(pkWaste).Empty(seRedCross).Add<&G::DenyHandler>()
                .Double<&G::AskFoundationsDoubleClick>();
  for (int i = 1; i <= 8; ++i)
    g.Foundation[i] = g.Pile(i <= 4 ? 5 + 75 * (i - 1) : 305 + 75 * (i - 5), 10).Tag(pkStock).Empty(seFoundation)
                          .DeckTag(8).CardVal(i <= 4 ? 13 : 12).Select<&G::DenyHandler>().Add<&DownByTwoAdd>();
  for (int i = 1; i <= 4; ++i)
    g.Tableau[i] = g.Pile(185 + 90 * (i - 1), 140).Spread(0, 18).Tag(10).DeckTag(12).Empty(seGreenRing)
                       .Add<&G::FromWasteOnlyAdd>().Double<&G::AskFoundationsDoubleClick>();

  g.GatherCards(g.Waste, 1);
  g.Board1->SetScore(-52);
  // Counted from the top of the ordered pack at each take: the Kings, then the Queens, of
  // Spades, Hearts, Diamonds and Clubs.
  constexpr int positions[] = {1, 13, 25, 37, 1, 12, 23, 34};
  for (int i = 1; i <= 8; ++i) {
    g.Foundation[i]->TakeCardFrom(g.Waste, positions[i - 1]);
    g.Foundation[i]->TopCard()->SetFace(true);
  }
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, true);
  g.Board1->SetScore(-12);
  g.FreePile(g.Waste);
  g.InstallTimer<&Divorce_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(8), g.Tableau.First(4)};
}

constexpr int DivorceGames[] = {85};

}  // namespace

extern constinit const TFamily SirTommyFamily{"Sir Tommy", SirTommyGameIndices, &SetupSirTommyGame};
extern constinit const TFamily SwedishFamily{"Swedish Patience", SwedishGames, &SetupSwedish};
extern constinit const TFamily DivorceFamily{"Divorce", DivorceGames, &SetupDivorce};

}  // namespace Games
