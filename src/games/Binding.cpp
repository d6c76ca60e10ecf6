// Binding: two packs; eight foundations build up from the Seven in any suit, round the
// corner to the Six. A click on the stock deals a card onto each of five piles; twenty
// single reserve cards and a reserve of ten (the waste, one card showing) feed the
// foundations too, and a pile emptied by a move is refilled from that reserve. The empty
// stock gathers the five piles back, twice in a game.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Piles = 5, Reserves = 20, Foundations = 8;
constexpr int WasteCards = 10, StockCards = 68;
constexpr int Seven = 7;
// Three passes through the stock: the deal's and two redeals.
constexpr int Passes = 3;

// One rank up in any suit, a King followed by an Ace, to thirteen cards; an empty foundation
// takes nothing (the Sevens start them by themselves).
void BindingFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && top && Sender->CardsCount() < 13 && RuleAnyUp(top, ACard);
}

void SendToBindingFoundation(G& g, TDeck* Sender) { g.SendTopCard(Sender, RuleAnyUp, Foundations); }

void BindingRedeal(G& g, TDeck* Sender) {
  TBoard& b = *g.Board1;
  if (b.Rotation_Counter() >= b.Rotation_Number || !g.GatherPilesToStock(Piles)) return;
  if (b.Rotation_Counter() == b.Rotation_Number) Sender->SetShowEmpty(seRedCross);
  Sender->Invalidate();
}

void SetupBinding(G& g) {
  TBoard& b = *g.Board1;
  b.SetRotation_Counter(1);
  b.Rotation_Number = Passes;

  // The waste is the reserve of ten that refills the piles: its next card turns up.
  g.Waste = g.SmallPiles[1] = g.Pile(100, 5).Spread(2, 2).Tag(pkReserve).Empty(seNothing)
                                  .Add<&G::DenyHandler>().Double<&SendToBindingFoundation>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .Select<&G::DealRow>().EmptyClick<&BindingRedeal>();
  g.DealRowPiles = Piles;
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(10 + 80 * (i - 1), 120).Spread(0, 16).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Piles).Add<&G::DenyHandler>().Double<&SendToBindingFoundation>()
                       .After<&G::CanfieldTableauAfterMove>();
  for (int i = 1; i <= Reserves; ++i)
    g.Reserve[i] = g.Pile(430 + 75 * ((i - 1) % 5), 120 + 105 * ((i - 1) / 5)).Tag(pkWaste).Empty(seNothing)
                       .Add<&G::DenyHandler>().Double<&SendToBindingFoundation>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(205 + 75 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&BindingFoundationAdd>().After<&G::CanfieldTableauAfterMove>()
                          .DeckTag(Foundations).Rule(RuleAnyUp).CardVal(Seven).Wait(true);

  // The cards are gathered in a pile of their own, freed after the deal, so that every pile
  // that keeps cards is dealt at random. The first Seven lies seventh from the top of the
  // ordered pack: it starts the first foundation before any random draw.
  TDeck* gather = g.Pile(10, 560).Spread(2, 2).Empty(seNothing);
  g.GatherCards(gather, 2);
  g.Foundation[1]->TakeCardFrom(gather, Seven);
  g.Foundation[1]->TopCard()->SetFace(true);
  for (int k = 1; k <= WasteCards; ++k) g.DealTo(g.Waste, gather, false);
  g.Waste->TopCard()->SetFace(true);
  for (int k = 1; k <= StockCards; ++k) g.DealTo(g.Stock, gather, false);
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], gather, true);
  for (int i = 1; i <= Reserves; ++i) g.DealTo(g.Reserve[i], gather, true);
  g.FreePile(gather);
  // The start score already counts the Seven on the foundation.
  b.SetScore(-99);

  g.BaseRank = Seven;
  b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  g.InstallTimer<&G::Binding_Timer>();
  // A redeal gathers the piles in their order: only the reserves and foundations are alike.
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Reserve.First(Reserves)};
}

constexpr int BindingGames[] = {31};

}  // namespace

extern constinit const TFamily BindingFamily{"Binding", BindingGames, &SetupBinding};

}  // namespace Games
