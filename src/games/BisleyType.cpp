// Bisley-type games: most deal the whole pack face up into many short columns without a
// stock, often after taking the Aces (or the Kings) straight to the foundations; two
// two-pack games deal a row from their stock and refill every space at once.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using namespace Runs;
using G = TGameRules;

namespace {

// ---- the family's own handlers ---------------------------------------------------------

// One rank up or down in suit on any card but a King; single cards, nothing on a space.
void BisleyTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = top && ACard && (RuleAnyUp(top, ACard) || RuleAnyDown(top, ACard)) && top->Rank() != 13 &&
           ACard->Suit() == top->Suit();
}

// Up or down in alternate colours; a space takes any card.
void RoyalFamilyTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && (!top || Runs::AltColourUpOrDownWrapping(top, ACard));
}

// Down in suit; single cards, a space takes any card.
void BlockadeTableauAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && (!Sender->TopCard() || RuleSuitDown(Sender->TopCard(), ACard));
}

// The columns are gathered and dealt again, four cards each: once, and for good.
void RoyalFamilyRedeal(G& g, TDeck* Sender) {
  TBoard& b = *g.Board1;
  if (b.Rotation_Counter() >= b.Rotation_Number) return;
  b.Animate = false;
  b.SetRotation_Counter(b.Rotation_Counter() + 1);
  if (b.Rotation_Counter() == b.Rotation_Number) Sender->SetShowEmpty(seRedCross);
  const int columns = g.Tableau[1]->DeckTag;
  for (int c = columns; c >= 1; --c)
    while (TCard* top = g.Tableau[c]->TopCard()) Sender->MoveCards(top);
  for (int round = 1; round <= 4; ++round)
    for (int c = 1; c <= columns && Sender->CardsCount(); ++c)
      g.Tableau[c]->TakeCardFrom(Sender, g.RandomCard(Sender->CardsCount()));
  b.Animate = true;
  g.StartAfresh();
}

// The King pile beside the Ace of the King's suit.
TDeck* KingPileFor(G& g, const TCard* king) {
  for (int r = 1; r <= 4; ++r) {
    const TCard* ace = g.Foundation[r]->TopCard();
    if (ace && ace->Suit() == king->Suit()) return g.Reserve[r];
  }
  return nullptr;
}

// Kings on top of the columns go to their King piles.
void MoveKingsHome(G& g) {
  for (int c = 1; c <= 12; ++c) {
    TCard* top = g.Tableau[c]->TopCard();
    if (top && top->Rank() == 13)
      if (TDeck* pile = KingPileFor(g, top)) pile->MoveCards(top);
  }
}

void Bisley_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  MoveKingsHome(g);
  if (g.AutoplayOff == 0) {
    for (int c = 1; c <= 12; ++c) {
      TCard* card = g.Tableau[c]->TopCard();
      if (!card) continue;
      if (card->Rank() == 13) {
        if (TDeck* pile = KingPileFor(g, card)) pile->MoveCards(card);
        continue;
      }
      for (int f = 1; f <= 4; ++f) {
        if (RuleSuitUp(g.Foundation[f]->TopCard(), card)) {
          g.Foundation[f]->MoveCards(card);
          break;
        }
        if (RuleSuitDown(g.Reserve[f]->TopCard(), card)) {
          g.Reserve[f]->MoveCards(card);
          break;
        }
      }
    }
  }
  // Where the two piles of a suit meet, the King pile goes onto the Ace pile.
  for (int r = 1; r <= 4; ++r)
    while (TCard* top = g.Reserve[r]->TopCard()) {
      if (!RuleAnyUp(g.Foundation[r]->TopCard(), top)) break;
      g.Foundation[r]->MoveCards(top);
    }
  g.WinOrStuckCheck(4);
}

// ---- setup pieces ----------------------------------------------------------------------

// Cards 1..52 face up: the cards of `baseRank` straight onto Foundation[1..4] (Clubs,
// Diamonds, Hearts, Spades), the others onto the gathering pile.
void GatherWithBases(G& g, TDeck* pile, int baseRank) {
  for (int i = 1; i <= 52; ++i) {
    TCard* c = g.Cards[i];
    c->Show();
    c->SetFace(true);
    const bool base = (i - 1) % 13 == baseRank - 1;
    (base ? g.Foundation[(i - 1) / 13 + 1] : pile)->AddCard(c);
    c->BringToFront();
  }
}

// Twelve columns in two rows of six, 79 pixels apart, at tops 5 and 275.
int TwoRowsLeft(int x0, int i) { return x0 + 79 * ((i - 1) % 6); }
int TwoRowsTop(int i) { return i <= 6 ? 5 : 275; }

// ---- Bisley ----------------------------------------------------------------------------

void SetupBisley(G& g) {
  g.Stock = g.Pile(580, 5).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(500, 5 + 110 * (i - 1)).Tag(pkWaste).Empty(seFoundation)
                          .Select<&G::DenyHandler>().Add<&G::AddToFoundation>();
  for (int i = 1; i <= 4; ++i)
    g.Reserve[i] = g.Pile(580, 5 + 110 * (i - 1)).Tag(pkWaste).Empty(seFoundation).CardVal(13)
                       .Select<&G::DenyHandler>().Add<&G::SuitDownAdd>();
  for (int i = 1; i <= 12; ++i)
    g.Tableau[i] = g.Pile(TwoRowsLeft(5, i), TwoRowsTop(i)).Spread(0, 18).Tag(pkColumn).Empty(seOutline).CanShow()
                       .Add<&BisleyTableauAdd>().Double<&G::BisleyDoubleClick>();

  g.Board1->SetScore(-52);
  GatherWithBases(g, g.Stock, 1);
  for (int i = 1; i <= 48; ++i) g.DealTo(g.Tableau[(i - 1) % 12 + 1], g.Stock, true);
  MoveKingsHome(g);

  g.FreePile(g.Stock);
  g.InstallTimer<&Bisley_Timer>();
  g.InterchangeablePiles = {g.Tableau.First(12)};
}

constexpr int BisleyGames[] = {10};

// ---- Martha, Martha + and Star ----------------------------------------------------------

// Which of a column's four cards lie face up, from the bottom.
enum class TFaces { Alternate, TopOnly, All };

struct TMarthaRow {
  int Game;
  TFaces Faces;
  bool Wait = true;
  TBinder<TDeckEvent> ColumnAdd = Bind<&G::SequenceTableauAdd>;
  bool SingleCardsToSpaces = true;  // a space takes the top card alone, without asking
};

constexpr TMarthaRow MarthaGames[] = {
    {.Game = 37, .Faces = TFaces::Alternate},
    {.Game = 55, .Faces = TFaces::TopOnly},
    {.Game = 120, .Faces = TFaces::All, .Wait = false, .ColumnAdd = Bind<&G::SuitDownRunAdd>,
     .SingleCardsToSpaces = false},
};

void SetupMartha(G& g) {
  const TMarthaRow& row = RowOf(MarthaGames, g.Game);
  g.SingleCardsToSpaces = row.SingleCardsToSpaces;
  g.Stock = g.Pile(580, 5).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(500, 5 + 110 * (i - 1)).Tag(pkWaste).Empty(seFoundation)
                          .Select<&G::DenyHandler>().Add<&G::AddToFoundation>().After<&G::TurnUpExposed>()
                          .DeckTag(4).Rule(RuleSuitUp).CardVal(1).Wait(row.Wait);
  for (int i = 1; i <= 12; ++i)
    g.Tableau[i] = g.Pile(TwoRowsLeft(5, i), TwoRowsTop(i)).Spread(0, 17).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(12).Add(row.ColumnAdd).Double<&G::SendToFoundation>().After<&G::TurnUpExposed>();

  g.Board1->SetScore(-52);
  GatherWithBases(g, g.Stock, 1);
  for (int c = 1; c <= 12; ++c)
    for (int k = 1; k <= 4; ++k) {
      const bool up = row.Faces == TFaces::All || k == 4 || (row.Faces == TFaces::Alternate && k % 2 == 0);
      g.DealTo(g.Tableau[c], g.Stock, up);
    }

  g.FreePile(g.Stock);
  g.InstallTimer<&G::Uni_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(4), g.Tableau.First(12)};
}

constexpr auto MarthaGameIndices = GamesOf(MarthaGames);

// ---- Royal Family ----------------------------------------------------------------------

void SetupRoyalFamily(G& g) {
  TBoard& b = *g.Board1;
  b.SetRotation_Counter(1);
  b.Rotation_Number = 2;
  g.RedealsAfresh = true;
  g.Stock = g.Pile(10, 5).Spread(2, 2).Empty(seGreenRing).Add<&G::DenyHandler>().EmptyClick<&RoyalFamilyRedeal>();
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(600, 5 + 110 * (i - 1)).Tag(pkWaste).Empty(seFoundation)
                          .Select<&G::DenyHandler>().Add<&G::SuitDownAdd>()
                          .DeckTag(4).Rule(RuleSuitDown).CardVal(13).Wait(true);
  for (int i = 1; i <= 12; ++i)
    g.Tableau[i] = g.Pile(TwoRowsLeft(105, i), TwoRowsTop(i)).Spread(0, 17).Tag(pkColumn).Empty(seOutline)
                       .CanShow().DeckTag(12).Add<&RoyalFamilyTableauAdd>().Double<&G::SuitDownToFoundation>();

  b.SetScore(-52);
  GatherWithBases(g, g.Stock, 13);
  for (int c = 1; c <= 12; ++c)
    for (int k = 1; k <= 4; ++k) g.DealTo(g.Tableau[c], g.Stock, true);

  g.InstallTimer<&G::Uni_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(4), g.Tableau.First(12)};
}

constexpr int RoyalFamilyGames[] = {84};

// ---- Baker's Dozen and the games dealt like it ------------------------------------------

// Columns in up to two rows: the first `FirstRow` from (ColumnLeft, Top1) `Step1` apart,
// the rest from (ColumnLeft, Top2) `Step2` apart; foundations from (FoundationLeft,
// FoundationTop) by (Dx, Dy).
struct TLayout {
  int ColumnLeft, FirstRow, Step1, Top1, Step2, Top2;
  int FoundationLeft, FoundationTop, Dx, Dy;
};

constexpr TLayout BakersLayout{.ColumnLeft = 5, .FirstRow = 7, .Step1 = 79, .Top1 = 5, .Step2 = 95, .Top2 = 275,
                               .FoundationLeft = 570, .FoundationTop = 5, .Dx = 0, .Dy = 106};
constexpr TLayout GoodMeasureLayout{.ColumnLeft = 5, .FirstRow = 10, .Step1 = 76, .Top1 = 120, .Step2 = 76,
                                    .Top2 = 120, .FoundationLeft = 5, .FoundationTop = 5, .Dx = 101, .Dy = 0};
constexpr TLayout ScotchLayout{.ColumnLeft = 5, .FirstRow = 9, .Step1 = 77, .Top1 = 5, .Step2 = 77, .Top2 = 275,
                               .FoundationLeft = 700, .FoundationTop = 5, .Dx = 0, .Dy = 106};

struct TBakersRow {
  int Game;
  const TLayout* At = &BakersLayout;
  int Columns = 13;
  int PileCards = 4;          // dealt column by column
  int LastColumnCards = 0;    // the last column's, when it differs
  bool KingsToBottom = false;
  int AcesHome = 0;           // the first Aces drawn that go to the foundations
  TCardRule FoundationRule = RuleSuitUp;
  TBinder<TDeckEvent> FoundationAdd = Bind<&G::AddToFoundation>;
  TBinder<TDeckEvent> ColumnAdd = Bind<&G::AnyDownAdd>;
  TBinder<TDeckEEvent> ColumnDouble = Bind<&G::SendToFoundation>;
};

constexpr TBakersRow BakersGames[] = {
    {.Game = 97, .KingsToBottom = true},
    {.Game = 135, .At = &GoodMeasureLayout, .Columns = 10, .PileCards = 5, .KingsToBottom = true, .AcesHome = 2},
    {.Game = 136, .ColumnAdd = Bind<&G::AnyDownTableauAdd>},
    {.Game = 137, .ColumnAdd = Bind<&G::KingAlbertTableauAdd>},
    {.Game = 139, .At = &ScotchLayout, .Columns = 18, .PileCards = 3, .LastColumnCards = 1,
     .FoundationRule = RuleAltColourUp, .FoundationAdd = Bind<&G::AltColourFoundationAdd>,
     .ColumnDouble = Bind<&G::AltColourToFoundation>},
};

// The King just dealt onto the column goes under the cards dealt there before it, which
// come back in their order (through the two temporary piles).
void KingToBottom(G& g, TDeck* column) {
  TDeck* king = g.SmallPiles[1];
  TDeck* rest = g.Stock;
  king->TakeCardFrom(column, 1);
  while (column->CardsCount()) rest->TakeCardFrom(column, 1);
  column->TakeCardFrom(king, 1);
  while (rest->CardsCount()) column->TakeCardFrom(rest, 1);
}

void SetupBakersDozen(G& g) {
  const TBakersRow& row = RowOf(BakersGames, g.Game);
  const TLayout& at = *row.At;
  g.Waste = g.Pile(580, 5).Spread(2, 2).Empty(seNothing);
  g.Stock = g.Pile(580, 5).Spread(2, 2).Empty(seNothing);
  g.SmallPiles[1] = g.Pile(580, 5).Spread(2, 2).Empty(seNothing);
  for (int i = 1; i <= 4; ++i)
    g.Foundation[i] = g.Pile(at.FoundationLeft + at.Dx * (i - 1), at.FoundationTop + at.Dy * (i - 1)).Tag(pkWaste)
                          .Empty(seFoundation).Select<&G::DenyHandler>().Add(row.FoundationAdd)
                          .After<&G::TurnUpExposed>().DeckTag(4).Rule(row.FoundationRule).CardVal(1).Wait(true);
  for (int i = 1; i <= row.Columns; ++i) {
    const bool first = i <= at.FirstRow;
    const int left = at.ColumnLeft + (first ? at.Step1 * (i - 1) : at.Step2 * (i - at.FirstRow - 1));
    g.Tableau[i] = g.Pile(left, first ? at.Top1 : at.Top2).Spread(0, 17).Tag(pkColumn).Empty(seOutline).CanShow()
                       .DeckTag(row.Columns).Add(row.ColumnAdd).Double(row.ColumnDouble);
  }

  g.Board1->SetScore(-52);
  g.GatherCards(g.Waste, 1);
  int acesHome = 0;
  for (int c = 1; c <= row.Columns; ++c) {
    TDeck* column = g.Tableau[c];
    const int cards = c == row.Columns && row.LastColumnCards ? row.LastColumnCards : row.PileCards;
    for (int j = 1; j <= cards; ++j) {
      TCard* card = g.DealTo(column, g.Waste, true);
      while (card && acesHome < row.AcesHome && card->Rank() == 1) {
        g.Foundation[++acesHome]->MoveCards(card);
        card = g.DealTo(column, g.Waste, true);
      }
      if (row.KingsToBottom && j > 1 && column->TopCard() && column->TopCard()->Rank() == 13) KingToBottom(g, column);
    }
  }

  g.FreePile(g.Waste);
  g.FreePile(g.Stock);
  g.FreePile(g.SmallPiles[1]);
  g.InstallTimer<&G::Uni_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(4), g.Tableau.First(row.Columns)};
}

constexpr auto BakersGameIndices = GamesOf(BakersGames);

// ---- Caprice and Blockade ----------------------------------------------------------------

// Two packs; the stock deals a row onto the columns and every pile a card leaves is
// refilled at once. Columns lie as in Royal Family.
struct TRefillRow {
  int Game;
  bool KingPiles;  // Caprice: the second pack's Aces and Kings start the Ace and King piles
  int Foundations;
  int FoundationLeft, FoundationDx;  // foundation i at (Left + Dx × ((i − 1) mod 2), 5 + 110 × row)
  int PerRow;                        // foundations side by side
  int ColumnVShift;
  TBinder<TDeckEvent> ColumnAdd;
  TBinder<TDeckEEvent> ColumnDouble;
  TBinder<TNotifyEvent> Timer;
};

constexpr TRefillRow RefillGames[] = {
    {.Game = 88, .KingPiles = true, .Foundations = 4, .FoundationLeft = 595, .FoundationDx = 0, .PerRow = 1,
     .ColumnVShift = 18, .ColumnAdd = Bind<&G::SuitUpOrDownAdd>, .ColumnDouble = Bind<&G::BisleyDoubleClick>,
     .Timer = Bind<&G::Colorado_Timer>},
    {.Game = 115, .KingPiles = false, .Foundations = 8, .FoundationLeft = 595, .FoundationDx = 78, .PerRow = 2,
     .ColumnVShift = 17, .ColumnAdd = Bind<&BlockadeTableauAdd>, .ColumnDouble = Bind<&G::SendToFoundation>,
     .Timer = Bind<&G::Uni_Timer>},
};

void SetupRefillGame(G& g) {
  const TRefillRow& row = RowOf(RefillGames, g.Game);
  g.Waste = g.Pile(100, 5).Spread(2, 2).Empty(seNothing);
  g.Stock = g.Pile(10, 5).Spread(2, 2).Empty(seRedCross).Tag(pkStock).Add<&G::DenyHandler>().Select<&G::DeckStockSelect>();
  for (int i = 1; i <= row.Foundations; ++i)
    g.Foundation[i] = g.Pile(row.FoundationLeft + row.FoundationDx * ((i - 1) % row.PerRow),
                             5 + 110 * ((i - 1) / row.PerRow))
                          .Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>().Add<&G::AddToFoundation>()
                          .After<&G::RefillSpace>().DeckTag(row.Foundations).Rule(RuleSuitUp).CardVal(1).Wait(false);
  if (row.KingPiles)
    for (int i = 1; i <= 4; ++i)
      g.Reserve[i] = g.Pile(673, 5 + 110 * (i - 1)).Tag(pkWaste).Empty(seFoundation).Select<&G::DenyHandler>()
                         .Add<&G::ReserveSuitDownAdd>().After<&G::RefillSpace>()
                         .DeckTag(4).Rule(RuleSuitDown).CardVal(13).Wait(false);
  for (int i = 1; i <= 12; ++i)
    g.Tableau[i] = g.Pile(TwoRowsLeft(105, i), TwoRowsTop(i)).Spread(0, row.ColumnVShift).Tag(pkColumn)
                       .Empty(seOutline).CanShow().DeckTag(12).Add(row.ColumnAdd).Double(row.ColumnDouble)
                       .After<&G::RefillSpace>();

  g.Board1->SetScore(-104);
  g.GatherCards(g.Waste, 2);
  if (row.KingPiles) {
    // Counted from the top of the ordered packs: the second pack's Aces of Spades, Hearts,
    // Diamonds and Clubs, then its Kings in the same order.
    for (int i = 1; i <= 4; ++i) g.Foundation[i]->TakeCardFrom(g.Waste, 13 + 12 * (i - 1));
    for (int i = 1; i <= 4; ++i) g.Reserve[i]->TakeCardFrom(g.Waste, 1 + 11 * (i - 1));
    for (int i = 1; i <= 4; ++i) {
      g.Foundation[i]->TopCard()->SetFace(true);
      g.Reserve[i]->TopCard()->SetFace(true);
    }
  }
  for (int i = 1; i <= 12; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);

  g.FreePile(g.Waste);
  g.InstallTimer(row.Timer(&g));
  // The row dealt from the stock goes to the columns in their order: only the foundations
  // and the King piles are alike.
  g.InterchangeablePiles = {g.Foundation.First(row.Foundations)};
  if (row.KingPiles) g.InterchangeablePiles.push_back(g.Reserve.First(4));
}

constexpr auto RefillGameIndices = GamesOf(RefillGames);

}  // namespace

extern constinit const TFamily BisleyFamily{"Bisley", BisleyGames, &SetupBisley};
extern constinit const TFamily MarthaFamily{"Martha", MarthaGameIndices, &SetupMartha};
extern constinit const TFamily RoyalFamilyFamily{"Royal Family", RoyalFamilyGames, &SetupRoyalFamily};
extern constinit const TFamily BakersDozenFamily{"Baker's Dozen", BakersGameIndices, &SetupBakersDozen};
extern constinit const TFamily RefillFamily{"Caprice", RefillGameIndices, &SetupRefillGame};

}  // namespace Games
