// Steeplechase: two packs, eight foundations that start with a Nine and build up in
// alternate colours through the King and the Ace to the Eight, eight columns down in
// alternate colours, a reserve of thirteen face-up cards played from its top, and a stock
// turned one card at a time onto the waste, never again.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Columns = 8, ReserveCards = 13, StockCards = 82, BaseRank = 9;

// Up in alternate colours on a card, thirteen at most; the Nines arrive by the rule timer.
void SteepleFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->CardsCount() < 13 && RuleAltColourUp(Sender->TopCard(), ACard);
}

// Down in alternate colours, a King on an Ace too; runs move; an empty column takes any card,
// asking column or single card.
void SteepleTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  g.SequenceAdd(Sender, ACard, Action, clicked, Runs::AltColourDownWrapping, Runs::AltColourDownWrapping);
}

// Nines from the columns, the reserve and the waste go home, even with automatic play off;
// with it on, safe cards follow one per tick.
void Steeplechase_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  TDeck* sources[Columns + 1] = {};
  for (int i = 1; i <= Columns; ++i) sources[i - 1] = g.Tableau[i];
  sources[Columns] = g.Reserve[1];
  PlaceBaseCards(foundations, sources, g.Waste, BaseRank, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, sources, g.Waste, RuleAltColourUp, BaseRank, true);
  g.WinOrStuckCheck(Foundations);
}

void SetupSteeplechase(G& g) {
  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToAcceptingFoundation>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(192 + 73 * (i - 1), 5).Empty(seFoundation).Select<&G::DenyHandler>()
                          .Add<&SteepleFoundationAdd>().DeckTag(Foundations).Rule(RuleAltColourUp)
                          .CardVal(BaseRank);
  // The reserve fanned to the right below the stock, so that every card shows.
  g.Reserve[1] = g.Pile(10, 125).Spread(15, 0).Tag(pkWaste).Empty(seNothing).DeckTag(1).Add<&G::DenyHandler>()
                     .Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(10 + 77 * (i - 1), 245).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&SteepleTableauAdd>().Double<&G::SendToAcceptingFoundation>();

  g.GatherCards(g.Waste, 2);
  // The first foundation starts with the first pack's Nine of Clubs, counted from the top of
  // the ordered packs, before any random draw.
  g.Foundation[1]->TakeCardFrom(g.Waste, 104 - BaseRank + 1);
  g.Foundation[1]->TopCard()->SetFace(true);
  for (int k = 1; k <= ReserveCards; ++k) g.DealTo(g.Reserve[1], g.Waste, true);
  for (int i = 1; i <= Columns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  for (int k = 1; k <= StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts the foundation's Nine.
  g.Board1->SetScore(-99);

  g.BaseRank = BaseRank;
  g.InstallTimer<&Steeplechase_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Columns)};
}

constexpr int SteeplechaseGames[] = {19};

}  // namespace

extern constinit const TFamily SteeplechaseFamily{"Steeplechase", SteeplechaseGames, &SetupSteeplechase};

}  // namespace Games
