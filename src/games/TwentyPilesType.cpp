// Two packs, four Ace piles up in suit and four King piles down in suit, and twenty piles
// whose top cards go only home. Grandfather and Colorado feed the twenty from the waste or the
// stock and refill an emptied one at once; Twenty deals rows over them and fills its spaces.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Piles = 20, PerRow = 10, HomePiles = 4;

enum class TFeed {
  Waste,  // the stock deals one card to a waste, with a count of passes
  Stock,  // the stock's top card lies face up and is played from there
  Row,    // a click on the stock deals a card onto each of the twenty
};

struct TTwentyRow {
  int Game;
  TFeed Feed;
  int Passes = 0;  // Waste feed: the number of passes through the stock
  TBinder<TNotifyEvent> Timer;
  TBinder<TDeckNEvent> AfterMove;  // of the home piles and the twenty
  TBinder<TDeckEvent> PileAdd = Bind<&G::FromWasteOnlyAdd>;
  bool Bases = false;  // the second pack's Aces and Kings start the home piles
};

// Every Ace pile and every King pile holds 13 cards.
bool HomeFull(const G& g) {
  for (const auto& home : {g.Foundation.First(HomePiles), g.Reserve.First(HomePiles)})
    for (const TDeck* d : home)
      if (!d || d->CardsCount() != 13) return false;
  return true;
}

// Bases onto the empty Ace and King piles, then the cards that fit, from the twenty piles and
// the waste; won when every Ace and King pile holds 13 cards.
void Grandfather_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  const auto aces = g.Foundation.First(HomePiles);
  const auto kings = g.Reserve.First(HomePiles);
  const auto piles = g.Tableau.First(Piles);
  PlaceBaseCards(aces, piles, g.Waste, 1, false);
  PlaceBaseCards(kings, piles, g.Waste, 13, false);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(aces, piles, g.Waste, RuleSuitUp, 1, false);
    AutoToFoundationDown(kings, piles, g.Waste, RuleSuitDown, 13, false);
  }
  if (HomeFull(g)) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

// Refills the pile a card left; the stock's next card then lies face up, ready to be played.
void StockUpAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard) {
  g.RefillSpace(Source, Dest, ACard);
  if (TCard* top = g.Stock ? g.Stock->TopCard() : nullptr; top && !top->Face()) top->SetFace(true);
}

// A card goes onto an empty pile of the twenty only, from wherever it is.
void TwentyPileAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && !Sender->TopCard();
}

// No automatic play: every empty pile of the twenty takes the stock's top card; won when
// every Ace and King pile holds 13 cards.
void Twenty_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  for (int i = 1; i <= Piles; ++i) {
    TCard* top = g.Stock ? g.Stock->TopCard() : nullptr;
    if (!top || g.Tableau[i]->TopCard()) continue;
    top->SetFace(true);
    g.Tableau[i]->MoveCards(top);
  }
  if (HomeFull(g)) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

constexpr TTwentyRow TwentyGames[] = {
    {.Game = 80, .Feed = TFeed::Waste, .Passes = 2, .Timer = Bind<&Grandfather_Timer>,
     .AfterMove = Bind<&G::RefillSpace>},
    {.Game = 81, .Feed = TFeed::Row, .Timer = Bind<&Twenty_Timer>, .PileAdd = Bind<&TwentyPileAdd>, .Bases = true},
    {.Game = 82, .Feed = TFeed::Stock, .Timer = Bind<&G::Colorado_Timer>, .AfterMove = Bind<&StockUpAfterMove>},
};

// Stock and waste top left, the Ace piles and the King piles beside them; the twenty piles in
// two rows of ten below.
void SetupTwentyPiles(G& g) {
  const TTwentyRow& row = RowOf(TwentyGames, g.Game);
  TBoard& b = *g.Board1;
  const bool waste = row.Feed == TFeed::Waste;
  if (waste) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = row.Passes;
    g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                  .Double<&G::BisleyDoubleClick>();
    g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                  .Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
  } else {
    // The gathering pile only deals; Colorado's stock top card is played like a waste's.
    g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkPlain).Empty(seNothing);
    TPileBuilder stock = g.Pile(10, 5).Spread(2, 2).Empty(seRedCross).Add<&G::DenyHandler>();
    if (row.Feed == TFeed::Row)
      stock.Tag(pkStock).Select<&G::DeckStockSelect>();
    else
      stock.Tag(pkWaste).Double<&G::BisleyDoubleClick>();
    g.Stock = stock;
  }
  for (int i = 1; i <= HomePiles; ++i)
    g.Foundation[i] = g.Pile(200 + 78 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().After(row.AfterMove).DeckTag(HomePiles).Rule(RuleSuitUp)
                          .CardVal(1).Wait(false);
  for (int i = 1; i <= HomePiles; ++i)
    g.Reserve[i] = g.Pile(530 + 78 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                       .Add<&G::ReserveSuitDownAdd>().After(row.AfterMove).DeckTag(HomePiles).Rule(RuleSuitDown)
                       .CardVal(13).Wait(false);
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(10 + 78 * ((i - 1) % PerRow), i <= PerRow ? 120 : 370).Spread(0, 15).Tag(pkColumn)
                       .Empty(seOutline).CanShow().DeckTag(Piles).Add(row.PileAdd)
                       .Double<&G::BisleyDoubleClick>().After(row.AfterMove);

  g.GatherCards(g.Waste, 2);
  // Every card dealt onto a home pile counts 5, as one played there.
  b.SetScore(-104);
  if (row.Bases) {
    // Counted from the top of the ordered packs: the second pack's Aces of Spades, Hearts,
    // Diamonds and Clubs, then its Kings in the same order.
    for (int i = 1; i <= HomePiles; ++i) g.Foundation[i]->TakeCardFrom(g.Waste, 13 + 12 * (i - 1));
    for (int i = 1; i <= HomePiles; ++i) g.Reserve[i]->TakeCardFrom(g.Waste, 1 + 11 * (i - 1));
    for (int i = 1; i <= HomePiles; ++i) {
      g.Foundation[i]->TopCard()->SetFace(true);
      g.Reserve[i]->TopCard()->SetFace(true);
    }
  }
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);
  if (!waste) {
    if (row.Feed == TFeed::Stock) g.Stock->TopCard()->SetFace(true);
    g.FreePile(g.Waste);
  } else {
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  }
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(HomePiles), g.Reserve.First(HomePiles)};
}

constexpr auto TwentyGameIndices = GamesOf(TwentyGames);

}  // namespace

extern constinit const TFamily TwentyPilesFamily{"Grandfather", TwentyGameIndices, &SetupTwentyPiles};

}  // namespace Games
