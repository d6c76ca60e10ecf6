// Toad, Depot and Double Toad: a face-up reserve pile (two in Double Toad) played only to the
// foundations, a stock whose top card is turned up by a click and then played to a
// foundation or to any of five piles, which pass their top cards only to the foundations.
// Eight foundations build up in any suit to thirteen cards from their base (the Ace; the
// Ten in Depot, whose first Ten the deal lays out), the bases going home by the rule timer.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Piles = 5;

struct TToadRow {
  int Game;
  int WasteCards;       // left face up on the waste: the reserve of Toad and Depot
  int Reserves;         // Double Toad's two reserves instead of the waste
  int ReserveCards;
  int Base;             // the foundations' base rank
  bool FirstBaseDealt;  // Foundation[1] starts with the first pack's Club of the base rank
  TBinder<TNotifyEvent> Timer;
  int Score;
};

void Toad_Timer(G& g);
void Double_Toad_Timer(G& g);

constexpr TToadRow ToadGames[] = {
    {.Game = 142, .WasteCards = 13, .Reserves = 0, .ReserveCards = 0, .Base = 1, .FirstBaseDealt = false,
     .Timer = Bind<&Toad_Timer>, .Score = -104},
    {.Game = 143, .WasteCards = 18, .Reserves = 0, .ReserveCards = 0, .Base = 10, .FirstBaseDealt = true,
     .Timer = Bind<&Toad_Timer>, .Score = -99},
    {.Game = 144, .WasteCards = 0, .Reserves = 2, .ReserveCards = 13, .Base = 1, .FirstBaseDealt = false,
     .Timer = Bind<&Double_Toad_Timer>, .Score = -104},
};

// One rank up in any suit onto a card, thirteen at most; the bases arrive by the rule timer.
void ToadFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->CardsCount() < 13 && RuleAnyUp(Sender->TopCard(), ACard);
}

// Bases go home from the piles, the reserves and the stock, even with automatic play off;
// with it on, safe cards follow, one per tick.
void ToadMoves(G& g, std::span<TDeck* const> reserves) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto piles = g.Tableau.First(Piles);
  const int base = g.Foundation[1]->CardVal;
  // The stock counts once its top card is turned up.
  const TCard* turned = g.Stock->TopCard();
  TDeck* stock = turned && turned->Face() ? g.Stock : nullptr;
  for (TDeck* extra : reserves) PlaceBaseCards(foundations, piles, extra, base, true);
  PlaceBaseCards(foundations, piles, stock, base, true);
  if (g.AutoplayOff == 0) {
    for (TDeck* extra : reserves) AutoToFoundationUp(foundations, piles, extra, RuleAnyUp, base, true);
    AutoToFoundationUp(foundations, piles, stock, RuleAnyUp, base, true);
  }
  g.WinOrStuckCheck(Foundations);
}

void Toad_Timer(G& g) {
  TDeck* waste[] = {g.Waste};
  ToadMoves(g, waste);
}

void Double_Toad_Timer(G& g) { ToadMoves(g, g.Reserve.First(2)); }

void SetupToad(G& g) {
  const TToadRow& row = RowOf(ToadGames, g.Game);
  // The reserves fanned down below the stock, the piles to their right, the foundations along
  // the top.
  if (row.WasteCards)
    g.Waste = g.Pile(5, 120).Spread(0, 5).Tag(pkPlain).Empty(seNothing).Add<&G::DenyHandler>()
                  .Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= row.Reserves; ++i)
    g.Reserve[i] = g.Pile(5 + 82 * (i - 1), 120).Spread(0, 5).Tag(pkPlain).Empty(seNothing)
                       .Add<&G::DenyHandler>().Double<&G::SendToAcceptingFoundation>();
  // The stock is the pile the five piles are fed from.
  g.Stock = g.Pile(5, 5).Spread(2, 2).Tag(pkWaste).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::StockTopSelect>().Double<&G::SendToAcceptingFoundation>();
  const int left = row.Reserves ? 202 : 120;
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(left + 82 * (i - 1), 120).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Piles).Add<&G::FromWasteOnlyAdd>().Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(120 + 82 * (i - 1), 5).Empty(seFoundation)
                          .Select<&G::DenyHandler>().Add<&ToadFoundationAdd>().DeckTag(Foundations)
                          .Rule(RuleAnyUp).CardVal(row.Base);

  // Gathered in a pile of its own, made last and freed after the deal, so that the waste
  // and the stock both get their cards at random.
  TDeck* gathering = g.Pile(5, 5).Empty(seNothing);
  g.GatherCards(gathering, 2);
  if (row.FirstBaseDealt) {
    // Counted from the top of the ordered packs, before any random draw.
    g.Foundation[1]->TakeCardFrom(gathering, 104 - row.Base + 1);
    g.Foundation[1]->TopCard()->SetFace(true);
  }
  for (int k = 1; k <= row.WasteCards; ++k) g.DealTo(g.Waste, gathering, true);
  for (int i = 1; i <= row.Reserves; ++i)
    for (int k = 1; k <= row.ReserveCards; ++k) g.DealTo(g.Reserve[i], gathering, true);
  while (gathering->TopCard()) g.DealTo(g.Stock, gathering, false);
  g.FreePile(gathering);
  g.Board1->SetScore(row.Score);

  g.BaseRank = row.Base;
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Piles)};
}

constexpr auto ToadGameIndices = GamesOf(ToadGames);

}  // namespace

extern constinit const TFamily ToadFamily{"Toad", ToadGameIndices, &SetupToad};

}  // namespace Games
