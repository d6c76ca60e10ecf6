// Guard of Honour and Terrace: a reserve whose top card plays only to the foundations, nine
// columns built down in alternate colours one card at a time (three of them dealt a card),
// and eight foundations that wait for the player: the first card played to any of them sets
// the base rank of all eight, which then build up in alternate colours round the corner to
// thirteen cards. Guard of Honour turns its waste over once and fills a space with any card;
// Terrace has one pass and fills a space only from the waste. Neither has a rule timer: the
// moves themselves notice the win and the stuck state.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Columns = 9, DealtColumns = 3;

struct TGuardRow {
  int Game;
  int ReserveCards;
  int Passes;                    // through the stock; 1: no redeal
  bool SpacesFromWasteOnly;      // an empty column takes only the waste's top card
};

constexpr TGuardRow GuardGames[] = {
    {.Game = 131, .ReserveCards = 13, .Passes = 2, .SpacesFromWasteOnly = false},
    {.Game = 132, .ReserveCards = 11, .Passes = 1, .SpacesFromWasteOnly = true},
};

// The base rank the foundations share: that of the first card played to any of them, kept
// by the piles themselves so that undo gives the choice back. 0 while all are empty.
int SharedBase(const G& g) {
  for (int f = 1; f <= Foundations; ++f)
    if (const TDeck* d = g.Foundation[f]; d->TopCard()) return d->CardAt(d->CardsCount())->Rank();
  return 0;
}

// An empty foundation takes any card while no base is set, then only cards of the base
// rank; on a card, one rank up in the other colour (a King and then an Ace), to 13 cards.
void GuardFoundationAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || !ACard->Face() || Sender->CardsCount() >= 13) return;
  if (const TCard* top = Sender->TopCard()) {
    Action = RuleAltColourUp(top, ACard);
    return;
  }
  const int base = SharedBase(g);
  Action = base == 0 || ACard->Rank() == base;
}

// Down in alternate colours (a King on an Ace too), single cards from the waste or another
// column; the reserve plays only to the foundations.
void GuardTableauAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  const TDeck* source = ACard ? ACard->HostDeck : nullptr;
  if (!source || ACard != source->TopCard() || (source != g.Waste && source->Tag != pkColumn)) return;
  if (const TCard* top = Sender->TopCard()) {
    Action = Runs::AltColourDownWrapping(top, ACard);
    return;
  }
  Action = source == g.Waste || !RowOf(GuardGames, g.Game).SpacesFromWasteOnly;
}

// Without a rule timer the moves end the game: eight full foundations win, and the stuck
// state is brought up to date after every move.
void GuardAfterMove(G& g, TDeck*, TDeck*, TCard*) {
  bool won = true;
  for (int f = 1; f <= Foundations; ++f) won = won && g.Foundation[f]->CardsCount() == 13;
  if (won) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
}

void SetupGuardOfHonour(G& g) {
  const TGuardRow& row = RowOf(GuardGames, g.Game);
  TBoard& b = *g.Board1;
  const bool redeals = row.Passes > 1;
  if (redeals) {
    b.SetRotation_Counter(1);
    b.Rotation_Number = row.Passes;
  }

  g.Waste = g.Pile(95, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToAcceptingFoundation>().After<&GuardAfterMove>();
  TPileBuilder stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Add<&G::DenyHandler>();
  if (redeals)
    stock.Empty(seGreenRing).Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
  else
    stock.Empty(seRedCross).Select<&G::DealOneToWaste>();
  g.Stock = stock;
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(200 + 78 * (i - 1), 5).Empty(seFoundation).DeckTag(Foundations)
                          .Select<&G::DenyHandler>().Add<&GuardFoundationAdd>().After<&GuardAfterMove>();
  g.Reserve[1] = g.Pile(5, 120).Spread(0, 5).Tag(pkPlain).Empty(seNothing).Add<&G::DenyHandler>()
                     .Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(122 + 78 * (i - 1), 120).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&GuardTableauAdd>().Double<&G::SendToAcceptingFoundation>()
                       .After<&GuardAfterMove>();

  g.GatherCards(g.Waste, 2);
  for (int k = 1; k <= row.ReserveCards; ++k) g.DealTo(g.Reserve[1], g.Waste, true);
  for (int i = 1; i <= DealtColumns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  b.SetScore(-104);

  if (redeals) {
    // Undoing past the last pass brings the redeal mark back.
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  }
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Columns)};
}

constexpr auto GuardGameIndices = GamesOf(GuardGames);

}  // namespace

extern constinit const TFamily GuardOfHonourFamily{"Guard of Honour", GuardGameIndices, &SetupGuardOfHonour};

}  // namespace Games
