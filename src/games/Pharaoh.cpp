// Pharaoh: four foundations, each started by a dealt card of any rank, build up in
// alternating colours round the corner, as long as they like. A click on the stock deals a
// card onto each of four piles, whose top cards go only to the foundations. When the stock is
// empty the table's "Re&Deal" button gathers the four piles back into it, four times in a
// game. There is no rule timer: the game is won when the last card reaches a foundation.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Piles = 4, Foundations = 4, StockCards = 44;
// Five passes through the stock: the deal's and four by the button.
constexpr int Passes = 5;

// On a card of the other colour one rank lower (a King takes an Ace), however many cards the
// foundation holds; an empty foundation takes nothing.
void PharaohFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && top && RuleAltColourUp(top, ACard);
}

void SendToPharaohFoundation(G& g, TDeck* Sender) {
  g.SendTopCard(Sender, RuleAltColourUp, Foundations, 52);
}

// The button's state follows the stock: it may be pressed only with the stock empty and a
// pass left.
void UpdateButton(G& g) {
  if (!g.GameButton || !g.Stock) return;
  const TBoard& b = *g.Board1;
  g.GameButton->Enabled = !g.Stock->TopCard() && b.Rotation_Counter() < b.Rotation_Number;
  g.GameButton->Invalidate();
}

void DealToPiles(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.DealRow(Sender, ACard, Action, clicked);
  if (clicked) UpdateButton(g);
}

// The four piles go back into the stock, to be dealt again by clicks on it: one undo step.
void PharaohRedeal(G& g) {
  TBoard& b = *g.Board1;
  if (!g.Stock || g.Stock->TopCard() || b.Rotation_Counter() >= b.Rotation_Number) return;
  if (!g.GatherPilesToStock(Piles)) return;
  if (b.Rotation_Counter() == b.Rotation_Number) g.Stock->SetShowEmpty(seRedCross);
  g.Stock->Invalidate();
  UpdateButton(g);
}

// Won with every card on the foundations, noticed after each card that arrives there.
void PharaohAfterMove(G& g, TDeck*, TDeck*, TCard*) {
  if (g.Stock->TopCard()) return;
  for (int i = 1; i <= Piles; ++i)
    if (g.Tableau[i]->TopCard()) return;
  if (!g.Won) g.GameWon();
}

void AfterUndoOrRedo(G& g, TDeck*) {
  if (!g.Stock) return;
  const TBoard& b = *g.Board1;
  g.Stock->SetShowEmpty(b.Rotation_Counter() == b.Rotation_Number ? seRedCross : seNothing);
  g.Stock->Invalidate();
  UpdateButton(g);
}

void SetupPharaoh(G& g) {
  TBoard& b = *g.Board1;
  b.SetRotation_Counter(1);
  b.Rotation_Number = Passes;

  // A click on the empty stock does nothing: the button redeals.
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seNothing).Add<&G::DenyHandler>()
                .Select<&DealToPiles>();
  g.DealRowPiles = Piles;
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(130 + 80 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&PharaohFoundationAdd>().DeckTag(Foundations);
  for (int i = 1; i <= Piles; ++i)
    g.Tableau[i] = g.Pile(130 + 80 * (i - 1), 125).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Piles).Add<&G::DenyHandler>().Double<&SendToPharaohFoundation>();

  // The cards are gathered in a pile of their own, freed after the deal.
  g.Waste = g.Pile(10, 300).Spread(2, 2).Empty(seNothing);
  g.GatherCards(g.Waste, 1);
  for (int i = 1; i <= Foundations; ++i) g.DealTo(g.Foundation[i], g.Waste, true);
  for (int i = 1; i <= Piles; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int k = 1; k <= StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);
  g.FreePile(g.Waste);
  // The foundation cards already count.
  b.SetScore(-52 + 5 * Foundations);

  auto* button = g.Create<TButtonControl>();
  button->SetBounds(5, 125, 80, 26);
  button->Caption = "Re&Deal";
  button->OnClick = Bind<&PharaohRedeal>(&g);
  button->Enabled = false;
  g.GameButton = button;

  for (int f = 1; f <= Foundations; ++f) TPileBuilder(g, g.Foundation[f]).After<&PharaohAfterMove>();
  b.OnAfterUndo = TBoardEvent::Of<&AfterUndoOrRedo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&AfterUndoOrRedo>(&g);
  // A redeal gathers the piles in their order, so only the foundations are alike.
  g.InterchangeablePiles = {g.Foundation.First(Foundations)};
}

constexpr int PharaohGames[] = {13};

}  // namespace

extern constinit const TFamily PharaohFamily{"Pharaoh", PharaohGames, &SetupPharaoh};

}  // namespace Games
