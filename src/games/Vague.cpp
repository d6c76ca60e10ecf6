// Vague: eighteen places of one card each and four foundations that the player starts with
// any card and builds up in suit round the corner to thirteen cards. A click on the stock
// turns its top card up, to be played to a foundation or into an empty place. Without a
// rule timer the moves notice the win and the stuck state.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 4, Places = 18, PlacesPerRow = 9;

// Any card on an empty foundation; on a card, one rank up in suit, thirteen at most.
void VagueFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && ACard->Face() && Sender->CardsCount() < 13 && (!top || RuleSuitUp(top, ACard));
}

// A place holds one card: an empty place takes the stock's top card, nothing else (a card
// moved from place to place changes nothing).
void VaguePlaceAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && ACard->Face() && ACard->HostDeck == g.Stock && !Sender->TopCard();
}

void VagueAfterMove(G& g, TDeck*, TDeck*, TCard*) { g.WinOrStuck(Foundations); }

void SetupVague(G& g) {
  // The gathering pile only deals the cards.
  g.Waste = g.Pile(5, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing);
  g.Stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::StockTopSelect>()
                .Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(200 + 82 * (i - 1), 5).Empty(seFoundation).DeckTag(Foundations).Select<&G::DenyHandler>()
                          .Add<&VagueFoundationAdd>().After<&VagueAfterMove>();
  for (int i = 1; i <= Places; ++i)
    g.Tableau[i] = g.Pile(5 + 82 * ((i - 1) % PlacesPerRow), 125 + 110 * ((i - 1) / PlacesPerRow))
                       .Tag(pkReserve).Empty(seOutline).DeckTag(Places).Add<&VaguePlaceAdd>()
                       .Double<&G::SendToAcceptingFoundation>().After<&VagueAfterMove>();

  g.GatherCards(g.Waste, 1);
  for (int i = 1; i <= Places; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  g.Board1->SetScore(-52);
  g.FreePile(g.Waste);

  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Places)};
}

constexpr int VagueGames[] = {134};

}  // namespace

extern constinit const TFamily VagueFamily{"Vague", VagueGames, &SetupVague};

}  // namespace Games
