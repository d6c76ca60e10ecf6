// Fan-type games: the pack laid out in fans of three cards spread to the right, of which
// only the top card plays; some gather the fans and deal them again a few times through a
// click on the empty stock. Flower Garden deals a bouquet of single cards and six beds.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

// ---- the family's own handlers ---------------------------------------------------------

// A card of the top card's rank, onto a fan of fewer than three cards.
void TroikaTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = top && ACard && top->Rank() == ACard->Rank() && Sender->CardsCount() < 3;
}

// One rank up or down in any suit, onto a fan of fewer than three cards.
void ShamrocksTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = top && (RuleAnyUp(top, ACard) || RuleAnyDown(top, ACard)) && Sender->CardsCount() < 3;
}

// One rank up or down in suit; nothing on an empty fan.
void AlternativeTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = top && (RuleSuitUp(top, ACard) || RuleSuitDown(top, ACard));
}

// Onto the red Aces' piles up, else onto the black Kings' piles down.
void AlternativeDoubleClick(G& g, TDeck* Sender) {
  TCard* x = Sender->TopCard();
  if (!x) return;
  for (int f = 1; f <= 2; ++f) {
    TDeck* pile = RuleSuitUp(g.Foundation[f]->TopCard(), x)     ? g.Foundation[f]
                  : RuleSuitDown(g.Reserve[f]->TopCard(), x) ? g.Reserve[f]
                                                               : nullptr;
    if (!pile) continue;
    g.SendCard(x, pile);
    return;
  }
}

// Gathers Tableau[n..1] onto the stock and deals them again, up to three cards a fan from
// the first; a step that cannot be undone.
void RedealFans(G& g, TDeck* stock, int n) {
  TBoard& b = *g.Board1;
  if (b.Rotation_Counter() >= b.Rotation_Number) return;
  b.Animate = false;
  b.SetRotation_Counter(b.Rotation_Counter() + 1);
  if (b.Rotation_Counter() == b.Rotation_Number) stock->SetShowEmpty(seRedCross);
  for (int c = n; c >= 1; --c)
    while (TCard* top = g.Tableau[c]->TopCard()) stock->MoveCards(top);
  for (int c = 1; c <= n && stock->CardsCount(); ++c)
    for (int k = 1; k <= 3 && stock->CardsCount(); ++k) g.Tableau[c]->TakeCardFrom(stock, g.RandomCard(stock->CardsCount()));
  b.Animate = true;
  g.StartAfresh();
}

void FanRedeal(G& g, TDeck* Sender) { RedealFans(g, Sender, g.Tableau[1]->DeckTag); }

void AlternativeRedeal(G& g, TDeck* Sender) { RedealFans(g, Sender, 16); }

// The stock's empty look follows the redeals left.
void StockLookAfterUndo(G& g, TDeck*) {
  if (!g.Stock) return;
  g.Stock->SetShowEmpty(g.Board1->Rotation_Counter() == g.Board1->Rotation_Number ? seRedCross : seGreenRing);
  g.Stock->Invalidate();
}

// The overlapping bouquet is drawn in pile order again.
void BouquetAfterUndo(G& g, TDeck*) {
  for (int c = 1; c <= 16; ++c)
    if (TCard* top = g.Tableau[c] ? g.Tableau[c]->TopCard() : nullptr) top->BringToFront();
}

// ---- rule timers ------------------------------------------------------------------------

void TT_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  if (g.AutoplayOff == 0) AutoToFoundationUp(g.Foundation.First(4), g.Tableau.First(18), g.Waste, RuleSuitUp, 1, true);
  g.WinOrStuckCheck(4);
}

void Stalls_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(4);
  const auto bouquet = g.Tableau.First(16);
  const auto beds = g.Reserve.First(6);
  PlaceBaseCards(foundations, bouquet, nullptr, 1, true);
  PlaceBaseCards(foundations, beds, nullptr, 1, true);
  if (g.AutoplayOff == 0) {
    AutoToFoundationUp(foundations, bouquet, nullptr, RuleSuitUp, 1, true);
    AutoToFoundationUp(foundations, beds, nullptr, RuleSuitUp, 1, true);
  }
  g.WinOrStuckCheck(4);
}

void Alternative_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  if (g.AutoplayOff == 0) {
    const auto fans = g.Tableau.First(16);
    AutoToFoundationUp(g.Foundation.First(2), fans, nullptr, RuleSuitUp, 1, false);
    AutoToFoundationDown(g.Reserve.First(2), fans, nullptr, RuleSuitDown, 13, false);
  }
  g.WinOrStuckCheck(4);  // the two Ace piles and the two King piles
}

// ---- the games of fans ------------------------------------------------------------------

enum class TGather {
  LastFan,      // on the last fan, which keeps the card left over
  ExtraFan,     // on one more fan, freed after the deal
  Stock,        // in the stock, which serves for the redeals
};

// Base cards taken by position before any random draw, counted from the top of the
// ordered pack at each take: the pile (Foundation[i]) and the position.
struct TBaseTake {
  int Foundation, Position;
};

struct TFanRow {
  int Game;
  int Fans;
  int FanStep, FanGShift = 9;
  int FanEmpty = seOutline;
  TGather Gather = TGather::LastFan;
  bool SquaredWhileDealing = false;  // the gathering fan is spread only after the deal
  bool AcesHome = false;             // an Ace dealt goes at once to the first empty foundation
  int FoundationLeft = 125;
  int KingPiles = 0;                 // the last foundations are Reserve[1..n], building down
  TBaseTake Bases[4] = {};
  bool UniTimerTags = true;          // DeckTag, Rule and Wait on the foundations, DeckTag on the fans
  bool Wait = false;
  int Passes = 0;                    // with a redeal stock
  TBinder<TDeckEEvent> Redeal = Bind<&FanRedeal>;
  TBinder<TDeckEvent> FanAdd;
  TBinder<TDeckEEvent> FanDouble = Bind<&G::SendToFoundation>;
  TBinder<TNotifyEvent> Timer = Bind<&G::Uni_Timer>;
};

constexpr TFanRow FanGames[] = {
    {.Game = 7, .Fans = 18, .FanStep = 120, .FanGShift = 18, .SquaredWhileDealing = true, .AcesHome = true,
     .FoundationLeft = 5, .UniTimerTags = false, .FanAdd = Bind<&TroikaTableauAdd>, .Timer = Bind<&TT_Timer>},
    {.Game = 24, .Fans = 18, .FanStep = 120, .FanGShift = 18, .SquaredWhileDealing = true, .FoundationLeft = 5,
     .Wait = true, .FanAdd = Bind<&ShamrocksTableauAdd>},
    {.Game = 54, .Fans = 18, .FanStep = 123, .Passes = 3, .FanAdd = Bind<&G::SuitDownAdd>},
    {.Game = 140, .Fans = 16, .FanStep = 130, .Gather = TGather::Stock,
     .Bases = {{1, 13}, {2, 25}, {3, 37}, {4, 49}}, .Passes = 3, .FanAdd = Bind<&G::SuitDownAdd>},
    {.Game = 53, .Fans = 16, .FanStep = 123, .FanEmpty = seNothing, .Gather = TGather::ExtraFan, .KingPiles = 2,
     .Bases = {{4, 1}, {3, 39}, {2, 38}, {1, 25}}, .UniTimerTags = false, .Passes = 2,
     .Redeal = Bind<&AlternativeRedeal>, .FanAdd = Bind<&AlternativeTableauAdd>,
     .FanDouble = Bind<&AlternativeDoubleClick>, .Timer = Bind<&Alternative_Timer>},
};

void SetupFanGame(G& g) {
  const TFanRow& row = RowOf(FanGames, g.Game);
  TBoard& b = *g.Board1;
  if (row.Passes) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = row.Passes;
    g.RedealsAfresh = true;
    g.Stock = g.Pile(10, 5).Spread(2, 2).Empty(seGreenRing).Add<&G::DenyHandler>().EmptyClick(row.Redeal);
  }
  const int fans = row.Fans + (row.Gather == TGather::ExtraFan ? 1 : 0);
  for (int i = 1; i <= fans; ++i) {
    const bool extra = i > row.Fans;
    TPileBuilder fan = extra ? g.Pile(497, 340) : g.Pile(5 + row.FanStep * ((i - 1) % 6), 120 + 110 * ((i - 1) / 6));
    const bool squared = extra || (i == row.Fans && row.SquaredWhileDealing);
    fan.Spread(squared ? 2 : row.FanGShift, 0).Tag(pkWaste).Empty(row.FanEmpty).CanShow().Add(row.FanAdd)
        .Double(row.FanDouble);
    if (row.UniTimerTags) fan.DeckTag(row.Fans);
    g.Tableau[i] = fan;
  }
  const int foundations = 4 - row.KingPiles;
  for (int i = 1; i <= foundations; ++i) {
    TPileBuilder f = g.Pile(row.FoundationLeft + 78 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation)
                         .Select<&G::DenyHandler>().Add<&G::AddSuitUp>().CardVal(1);
    if (row.UniTimerTags) f.DeckTag(4).Rule(RuleSuitUp).Wait(row.Wait);
    g.Foundation[i] = f;
  }
  for (int i = 1; i <= row.KingPiles; ++i) {
    g.Reserve[i] = g.Pile(row.FoundationLeft + 78 * (foundations + i - 1), 5).Tag(pkWaste).Empty(seFoundation)
                       .Select<&G::DenyHandler>().Add<&G::SuitDownAdd>().CardVal(13);
    g.Foundation[foundations + i] = g.Reserve[i];
  }

  TDeck* from = row.Gather == TGather::Stock ? g.Stock : g.Tableau[fans];
  b.SetScore(-52);
  g.GatherCards(from, 1);
  for (const TBaseTake& take : row.Bases) {
    if (!take.Foundation) continue;
    TDeck* f = g.Foundation[take.Foundation];
    f->TakeCardFrom(from, take.Position);
    f->TopCard()->SetFace(true);
  }
  const auto deal = [&](TDeck* fan) {
    TCard* card = g.DealTo(fan, from, true);
    if (card && row.AcesHome && card->Rank() == 1) g.MoveToFirstEmptyFoundation(card, 4);
  };
  const int dealtFans = row.Gather == TGather::LastFan ? row.Fans - 1 : row.Fans;
  for (int c = 1; c <= dealtFans; ++c)
    for (int k = 1; k <= 3; ++k) deal(g.Tableau[c]);
  if (row.Gather == TGather::LastFan) {
    for (TCard* c = from->TopCard(); c; c = c->Below) c->SetFace(true);
    if (row.SquaredWhileDealing) {
      // One more draw, of the single card left, which the fan then shows spread.
      deal(from);
      from->SetGShift(row.FanGShift);
    }
  }
  if (row.Gather == TGather::ExtraFan) g.FreePile(g.Tableau[fans]);

  if (row.Passes) {
    b.OnAfterUndo = TBoardEvent::Of<&StockLookAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&StockLookAfterUndo>(&g);
  }
  g.InstallTimer(row.Timer(&g));
  // A redeal gathers the fans in their order, so fans are alike only in the games without.
  g.InterchangeablePiles = {g.Foundation.First(foundations)};
  if (row.KingPiles) g.InterchangeablePiles.push_back(g.Reserve.First(row.KingPiles));
  if (!row.Passes) g.InterchangeablePiles.push_back(g.Tableau.First(row.Fans));
}

constexpr auto FanGameIndices = GamesOf(FanGames);

// ---- Flower Garden -----------------------------------------------------------------------

void SetupFlowerGarden(G& g) {
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(140 + 80 * (i - 1), 5).Tag(i <= 2 ? 1 : 2).Empty(seFoundation).CardVal(1)
                          .Select<&G::DenyHandler>().Add<&G::AddToFoundation>();
  // The bouquet: single cards that only go home.
  for (int i = 1; i <= 16; ++i)
    g.Tableau[i] = g.Pile(5 + 37 * (i - 1), 370).Tag(10 + i).Empty(seNothing).CanShow().Add<&G::DenyHandler>()
                       .Double<&G::SendToFoundationBelowKing>();
  // The beds.
  for (int i = 1; i <= 6; ++i)
    g.Reserve[i] = g.Pile(5 + 243 * ((i - 1) % 3), 120 + 120 * ((i - 1) / 3)).Spread(11, 0).Tag(pkColumn)
                       .Empty(seOutline).CanShow().Add<&G::AnyDownRunAdd>().Double<&G::SendToFoundationBelowKing>();

  TDeck* from = g.Foundation[1];
  g.GatherCards(from, 1);
  for (int i = 1; i <= 16; ++i) g.DealTo(g.Tableau[i], from, true);
  for (int k = 0; k < 36; ++k) g.DealTo(g.Reserve[k % 6 + 1], from, true);
  // Set after the deal: the cards gathered on the foundation and dealt from it counted.
  g.Board1->SetScore(-52);

  g.Board1->OnAfterUndo = TBoardEvent::Of<&BouquetAfterUndo>(&g);
  g.InstallTimer<&Stalls_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(4), g.Reserve.First(6)};
}

constexpr int FlowerGardenGames[] = {14};

}  // namespace

extern constinit const TFamily FanFamily{"Fan", FanGameIndices, &SetupFanGame};
extern constinit const TFamily FlowerGardenFamily{"Flower Garden", FlowerGardenGames, &SetupFlowerGarden};

}  // namespace Games
