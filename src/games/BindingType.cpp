// Binding and Guards Collar, one rule timer for both: base cards from the columns, the
// reserves and the waste start the foundations, even with automatic play off; with it on,
// cards follow by the Rule, CardVal and Wait of Foundation[1].
//
// Binding: two packs; eight foundations build up from the Seven in any suit, round the
// corner to the Six. A click on the stock deals a card onto each of five piles; twenty
// single reserve cards and a reserve of ten (the waste, one card showing) feed the
// foundations too, and a pile emptied by a move is refilled from that reserve. The empty
// stock gathers the five piles back, twice in a game.
#include "games/Families.h"
#include "games/GameRules.h"

#include <vector>

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

// Won with Foundation[1..n] full, n the DeckTag of Foundation[1].
void Binding_Timer(G& g) {
  TDeck* f1 = g.Foundation[1];
  if (!f1) return;
  g.Board1->RuleTimer().Stop();
  const int n = f1->DeckTag;
  std::vector<TDeck*> sources;
  for (int i = 1, m = g.Tableau.Count(); i <= m; ++i) sources.push_back(g.Tableau[i]);
  for (int i = 1, m = g.Reserve.Count(); i <= m; ++i) sources.push_back(g.Reserve[i]);
  const auto foundations = g.Foundation.First(n);
  PlaceBaseCards(foundations, sources, g.Waste, f1->CardVal, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, sources, g.Waste, f1->Rule, f1->CardVal, f1->Wait);
  g.WinOrStuckCheck(n);
}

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
  g.InstallTimer<&Binding_Timer>();
  // A redeal gathers the piles in their order: only the reserves and foundations are alike.
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Reserve.First(Reserves)};
}

constexpr int BindingGames[] = {31};

// Guards Collar: one pack; four foundations build up in suit from the Jack, round the corner
// to the Ten. A collar of thirteen single reserve cards and the waste of a one-card stock feed
// them and four columns, which build up or down in any suit, one card at a time; an emptied
// column stays empty.
namespace Collar {
constexpr int Columns = 4, Reserves = 13, Foundations = 4, StockCards = 34;
constexpr int Jack = 11;
}  // namespace Collar

// One rank above or below the top card in any suit (a King and an Ace follow each other);
// an empty column takes nothing.
void GuardsColumnAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && top && (RuleAnyUp(top, ACard) || RuleAnyDown(top, ACard));
}

void SetupGuardsCollar(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToFoundation>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  for (int i = 1; i <= Collar::Columns; ++i)
    g.Tableau[i] = g.Pile(600 + 78 * (i - 1), 120).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Collar::Columns).Add<&GuardsColumnAdd>().Double<&G::SendToFoundation>();
  // The collar: seven reserves in a row, six below them in the gaps.
  for (int i = 1; i <= Collar::Reserves; ++i) {
    const int left = i <= 7 ? 10 + 78 * (i - 1) : 49 + 78 * (i - 8);
    g.Reserve[i] = g.Pile(left, i <= 7 ? 120 : 235).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                       .Double<&G::SendToFoundation>();
  }
  for (int i = 1; i <= Collar::Foundations; ++i)
    g.Foundation[i] = g.Pile(250 + 80 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(Collar::Foundations).Rule(RuleSuitUp)
                          .CardVal(Collar::Jack)
                          .Wait(true);

  // The Jack of Spades lies third from the top of the ordered pack: it starts the first
  // foundation before any random draw.
  g.GatherCards(g.Waste, 1);
  g.Foundation[1]->TakeCardFrom(g.Waste, 3);
  g.Foundation[1]->TopCard()->SetFace(true);
  for (int k = 1; k <= Collar::StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);
  for (int i = 1; i <= Collar::Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= Collar::Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  // The start score already counts the Jack on the foundation.
  g.Board1->SetScore(-47);

  g.BaseRank = Collar::Jack;
  g.InstallTimer<&Binding_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Collar::Foundations), g.Reserve.First(Collar::Reserves),
                            g.Tableau.First(Collar::Columns)};
}

constexpr int GuardsCollarGames[] = {157};

}  // namespace

extern constinit const TFamily BindingFamily{"Binding", BindingGames, &SetupBinding};
extern constinit const TFamily GuardsCollarFamily{"Guards Collar", GuardsCollarGames, &SetupGuardsCollar};

}  // namespace Games
