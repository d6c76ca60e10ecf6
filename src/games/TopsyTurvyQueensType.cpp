// Topsy-Turvy Queens, King's Secrets and Locked Cards: two packs, eight foundations (row A)
// that build up in suit (from a King through the Ace to the Queen; in Locked Cards from the
// Ace to the King), eight columns (row B) that build down in suit (Locked Cards: in
// alternating colours), a one-card stock, and seven face-down secrets (row C). Each redeal of
// the stock reveals the next secret, so there are as many redeals as secrets.
#include <array>

#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

constexpr int Secrets = 7, Foundations = 8, Columns = 8;
constexpr int King = 13, Queen = 12, Ace = 1;

void SecretsColumnAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
void LockedColumnAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
void Check_Kings_TTimer(G& g);
void Locked_Timer(G& g);

// One game of the family as its row of the family table.
struct TSecretsRow {
  int Game;
  int ColumnCards;    // dealt to each column, face up
  int StockCards;     // the rest, face down
  int EmptyTakes = 0;  // the rank an empty column takes; 0: any card
  int BaseRank = King;
  TBinder<TDeckEvent> ColumnAdd = Bind<&SecretsColumnAdd>;
  TBinder<TNotifyEvent> Timer = Bind<&Check_Kings_TTimer>;
};

constexpr TSecretsRow SecretsGames[] = {
    {.Game = 1, .ColumnCards = 4, .StockCards = 65},
    {.Game = 2, .ColumnCards = 5, .StockCards = 57, .EmptyTakes = Queen},
    {.Game = 152, .ColumnCards = 5, .StockCards = 57, .BaseRank = Ace, .ColumnAdd = Bind<&LockedColumnAdd>,
     .Timer = Bind<&Locked_Timer>},
};

// Where the piles lie (left, top in pixels).
struct TLayout {
  int StockLeft, WasteLeft, Top;
  int FoundationLeft, FoundationStep;
  int SecretLeft, SecretTop, SecretStep;
  int ColumnLeft, ColumnTop, ColumnStep, ColumnVShift;
};

constexpr TLayout At{.StockLeft = 10, .WasteLeft = 100, .Top = 5,
                     .FoundationLeft = 180, .FoundationStep = 72,
                     .SecretLeft = 48, .SecretTop = 125, .SecretStep = 77,
                     .ColumnLeft = 10, .ColumnTop = 245, .ColumnStep = 77, .ColumnVShift = 18};

int EmptyTakes(const G& g) { return RowOf(SecretsGames, g.Game).EmptyTakes; }

// ---- handlers --------------------------------------------------------------------------------

// A secret is taken only once it lies face up.
void SecretSelect(G&, TDeck*, TCard*& ACard, bool& Action, bool) { Action = ACard && ACard->Face(); }

// Down in suit, a King on an Ace too, so that a column read from its top is the order the
// foundations take. Runs in suit move together; an empty column takes any card (asking
// column or single card), or in King's Secrets only a Queen, with the run she heads.
void SecretsColumnAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard) return;
  const int takes = EmptyTakes(g);
  if (Sender->TopCard() || takes == 0) {
    g.SequenceAdd(Sender, ACard, Action, clicked, SuitDownWrapping, SuitDownWrapping);
    return;
  }
  TCard* head = RunHeadOfRank(ACard, SuitDownWrapping, takes, ACard->HostDeck && ACard->HostDeck->Tag == pkColumn);
  if (!head) return;
  ACard = head;
  Action = true;
}

// Down in alternating colours, a King on an Ace too; runs move together, and an empty
// column takes any card, asking column or single card.
void LockedColumnAdd(G& g, TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (ACard) g.SequenceAdd(Sender, ACard, Action, clicked, AltColourDownWrapping, AltColourDownWrapping);
}

// The top card goes to the first foundation of row A that takes it.
void SendToRowA(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card || !card->Face()) return;
  for (int f = 1; f <= Foundations; ++f) {
    TDeck* d = g.PilesA[f];
    if (!d || d->CardsCount() >= 13 || !RuleSuitUp(d->TopCard(), card)) continue;
    g.SendCard(card, d);
    return;
  }
}

// The empty stock, while redeals are left: the waste turns over into the stock and the next
// secret still face down turns up, one undo step. An empty waste still counts the redeal,
// so every secret comes to light.
void RevealAndRedeal(G& g, TDeck* Sender) {
  TBoard& b = *g.Board1;
  if (b.Rotation_Counter() == b.Rotation_Number || !g.Waste) return;
  b.BeginGroup();
  Sender->TurnOver(g.Waste, true);
  b.SetRotation_Counter(b.Rotation_Counter() + 1);
  for (int i = 1; i <= Secrets; ++i)
    if (TCard* c = g.PilesC[i] ? g.PilesC[i]->TopCard() : nullptr; c && !c->Face()) {
      c->SetFace(true);
      break;
    }
  b.EndGroup();
  if (b.Rotation_Counter() == b.Rotation_Number) Sender->SetShowEmpty(seRedCross);
  Sender->Invalidate();
}

// ---- the rule timer ------------------------------------------------------------------------

// Base cards (of BaseRank) from the columns, the secrets and the waste start the
// foundations, even with automatic play off; with it on, safe cards follow one per tick. Won
// with eight full foundations.
void RowsToFoundations(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  const auto foundations = g.PilesA.First(Foundations);
  std::array<TDeck*, Columns + Secrets> sources{};
  for (int i = 1; i <= Columns; ++i) sources[static_cast<std::size_t>(i - 1)] = g.PilesB[i];
  for (int i = 1; i <= Secrets; ++i) sources[static_cast<std::size_t>(Columns + i - 1)] = g.PilesC[i];
  PlaceBaseCards(foundations, sources, g.Waste, g.BaseRank, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, sources, g.Waste, RuleSuitUp, g.BaseRank, true);
  bool won = true;
  for (TDeck* f : foundations) won = won && f && f->CardsCount() == 13;
  if (won) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

// The Kings start the foundations.
void Check_Kings_TTimer(G& g) { RowsToFoundations(g); }

// The Aces start the foundations.
void Locked_Timer(G& g) { RowsToFoundations(g); }

// ---- the setup -----------------------------------------------------------------------------

void SetupSecrets(G& g) {
  const TSecretsRow& row = RowOf(SecretsGames, g.Game);
  // Eight passes: the first and one after each of the seven secrets' redeals.
  g.Board1->SetRotation_Counter(1);
  g.Board1->Rotation_Number = Secrets + 1;

  g.Waste = g.Pile(At.WasteLeft, At.Top).Spread(2, 2).Tag(pkWaste).Empty(seNothing)
                .Add<&G::DenyHandler>().Double<&SendToRowA>();
  g.Stock = g.Pile(At.StockLeft, At.Top).Spread(2, 2).Tag(pkStock).Empty(seGreenRing)
                .Add<&G::DenyHandler>().Select<&G::DealOneCounted>().EmptyClick<&RevealAndRedeal>();
  for (int i = 1; i <= Secrets; ++i)
    g.PilesC[i] = g.Pile(At.SecretLeft + At.SecretStep * (i - 1), At.SecretTop).Spread(2, 2).Tag(pkWaste)
                      .Empty(seNothing).Select<&SecretSelect>().Add<&G::DenyHandler>().Double<&SendToRowA>();
  for (int i = 1; i <= Foundations; ++i)
    g.PilesA[i] = g.Pile(At.FoundationLeft + At.FoundationStep * (i - 1), At.Top).Empty(seFoundation)
                      .Select<&G::DenyHandler>().Add<&G::AddToFoundation>().CardVal(row.BaseRank);
  for (int i = 1; i <= Columns; ++i)
    g.PilesB[i] = g.Pile(At.ColumnLeft + At.ColumnStep * (i - 1), At.ColumnTop).Spread(0, At.ColumnVShift)
                      .Tag(pkColumn).Empty(seOutline).CanShow().Add(row.ColumnAdd).Double<&SendToRowA>();

  g.GatherCards(g.Waste, 2);
  g.Board1->SetScore(-104);
  for (int i = 1; i <= Secrets; ++i) g.DealTo(g.PilesC[i], g.Waste, false);
  for (int round = 1; round <= row.ColumnCards; ++round)
    for (int i = 1; i <= Columns; ++i) g.DealTo(g.PilesB[i], g.Waste, true);
  for (int k = 1; k <= row.StockCards; ++k) g.DealTo(g.Stock, g.Waste, false);

  g.BaseRank = row.BaseRank;
  g.Board1->OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
  g.Board1->OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  g.InstallTimer(row.Timer(&g));
  g.InterchangeablePiles = {g.PilesA.First(Foundations), g.PilesB.First(Columns)};
}

constexpr auto SecretsGameIndices = GamesOf(SecretsGames);

}  // namespace

extern constinit const TFamily TopsyTurvyQueensFamily{"Topsy-Turvy Queens", SecretsGameIndices, &SetupSecrets};

}  // namespace Games
