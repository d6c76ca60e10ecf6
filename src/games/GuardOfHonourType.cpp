// Guard of Honour, Terrace, Blondes and Brunettes: a reserve whose top card plays only to the
// foundations, nine columns built down in alternate colours one card at a time, a stock
// turned one card at a time onto the waste, and eight foundations built round the corner to
// thirteen cards.
// In Guard of Honour and Terrace three columns are dealt a card and the foundations wait for
// the player: the first card played to any of them sets the base rank of all eight, which
// then build up in alternate colours. Guard of Honour turns its waste over once and fills a
// space with any card; Terrace has one pass and fills a space only from the waste. Neither
// has a rule timer: the moves themselves notice the win and the stuck state.
// Blondes and Brunettes deals a card to every column and the first Queen to the first
// foundation; the foundations build up in suit from the Queens, which its rule timer sends
// home with the cards that follow.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Foundations = 8, Columns = 9;

void GuardFoundationAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
void GuardAfterMove(G& g, TDeck* Source, TDeck* Dest, TCard* ACard);
void Guard_Timer(G& g);

struct TGuardRow {
  int Game;
  int ReserveCards;
  int DealtColumns = 3;              // columns dealt one card each, from the first
  int Passes = 1;                    // through the stock; 1: no redeal
  bool SpacesFromWasteOnly = true;   // an empty column takes only the waste's top card
  // 0: the player chooses the base; otherwise its rank, and the first foundation starts with
  // the first pack's Club of that rank.
  int Base = 0;
  TBinder<TDeckEvent> FoundationAdd = Bind<&GuardFoundationAdd>;
  TBinder<TDeckNEvent> AfterMove = Bind<&GuardAfterMove>;  // for games without a rule timer
  TBinder<TNotifyEvent> Timer = nullptr;
  int Score = -104;
};

constexpr TGuardRow GuardGames[] = {
    {.Game = 131, .ReserveCards = 13, .Passes = 2, .SpacesFromWasteOnly = false},
    {.Game = 132, .ReserveCards = 11},
    {.Game = 133, .ReserveCards = 10, .DealtColumns = Columns, .Base = 12,
     .FoundationAdd = Bind<&G::CanfieldFoundationAdd>, .AfterMove = nullptr, .Timer = Bind<&Guard_Timer>,
     .Score = -99},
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
void GuardAfterMove(G& g, TDeck*, TDeck*, TCard*) { g.WinOrStuck(Foundations); }

// The bases go home from the columns, the waste and the reserve, even with automatic play
// off; with it on, cards follow up in suit as soon as they are safe, one per tick.
void Guard_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto columns = g.Tableau.First(Columns);
  const int base = g.Foundation[1]->CardVal;
  for (TDeck* extra : {g.Waste, g.Reserve[1]}) PlaceBaseCards(foundations, columns, extra, base, true);
  if (g.AutoplayOff == 0)
    for (TDeck* extra : {g.Waste, g.Reserve[1]}) AutoToFoundationUp(foundations, columns, extra, RuleSuitUp, base, true);
  g.WinOrStuckCheck(Foundations);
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
                .Double<&G::SendToAcceptingFoundation>().After(row.AfterMove);
  TPileBuilder stock = g.Pile(5, 5).Spread(2, 2).Tag(pkStock).Add<&G::DenyHandler>();
  if (redeals)
    stock.Empty(seGreenRing).Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
  else
    stock.Empty(seRedCross).Select<&G::DealOneToWaste>();
  g.Stock = stock;
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(200 + 78 * (i - 1), 5).Empty(seFoundation).DeckTag(Foundations)
                          .CardVal(row.Base ? row.Base : -1).Select<&G::DenyHandler>().Add(row.FoundationAdd)
                          .After(row.AfterMove);
  g.Reserve[1] = g.Pile(5, 120).Spread(0, 5).Tag(pkPlain).Empty(seNothing).Add<&G::DenyHandler>()
                     .Double<&G::SendToAcceptingFoundation>();
  for (int i = 1; i <= Columns; ++i)
    g.Tableau[i] = g.Pile(122 + 78 * (i - 1), 120).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(Columns).Add<&GuardTableauAdd>().Double<&G::SendToAcceptingFoundation>()
                       .After(row.AfterMove);

  g.GatherCards(g.Waste, 2);
  if (row.Base) {
    // Counted from the top of the ordered packs, before any random draw.
    g.Foundation[1]->TakeCardFrom(g.Waste, 104 - row.Base + 1);
    g.Foundation[1]->TopCard()->SetFace(true);
  }
  for (int k = 1; k <= row.ReserveCards; ++k) g.DealTo(g.Reserve[1], g.Waste, true);
  for (int i = 1; i <= row.DealtColumns; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->TopCard()) g.DealTo(g.Stock, g.Waste, false);
  // The start score already counts a base card the deal put home.
  b.SetScore(row.Score);

  if (redeals) {
    // Undoing past the last pass brings the redeal mark back.
    b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
    b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  }
  if (row.Timer) {
    g.BaseRank = row.Base;
    g.InstallTimer(row.Timer(&g));
  }
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.Tableau.First(Columns)};
}

constexpr auto GuardGameIndices = GamesOf(GuardGames);

}  // namespace

extern constinit const TFamily GuardOfHonourFamily{"Guard of Honour", GuardGameIndices, &SetupGuardOfHonour};

}  // namespace Games
