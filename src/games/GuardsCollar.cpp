// Guards Collar: one pack; four foundations build up in suit from the Jack, round the corner
// to the Ten. A collar of thirteen single reserve cards and the waste of a one-card stock feed
// them and four columns, which build up or down in any suit, one card at a time; an emptied
// column stays empty.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Columns = 4, Reserves = 13, Foundations = 4, StockCards = 34;
constexpr int Jack = 11;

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
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(600 + 78 * (i - 1), 120).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&GuardsColumnAdd>().Double<&G::SendToFoundation>();
  // The collar: seven reserves in a row, six below them in the gaps.
  for (int i = 1; i <= Reserves; ++i) {
    const int left = i <= 7 ? 10 + 78 * (i - 1) : 49 + 78 * (i - 8);
    g.Reserve[i] = g.Pile(left, i <= 7 ? 120 : 235).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                       .Double<&G::SendToFoundation>();
  }
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(250 + 80 * (i - 1), 5).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&G::AddToFoundation>().DeckTag(Foundations).Rule(RuleSuitUp).CardVal(Jack)
                          .Wait(true);

  // The Jack of Spades lies third from the top of the ordered pack: it starts the first
  // foundation before any random draw.
  g.GatherCards(g.Waste, 1);
  g.Foundation[1]->TakeCardFrom(g.Waste, 3);
  g.Foundation[1]->TopCard()->SetFace(true);
  for (int k = 1; k <= StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);
  for (int i = 1; i <= Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int i = 1; i <= Reserves; ++i) g.DealTo(g.Reserve[i], g.Waste, true);
  // The start score already counts the Jack on the foundation.
  g.Board1->SetScore(-47);

  g.BaseRank = Jack;
  g.InstallTimer<&G::Binding_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Reserve.First(Reserves),
                            g.Tableau.First(Columns)};
}

constexpr int GuardsCollarGames[] = {157};

}  // namespace

extern constinit const TFamily GuardsCollarFamily{"Guards Collar", GuardsCollarGames, &SetupGuardsCollar};

}  // namespace Games
