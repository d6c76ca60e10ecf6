#pragma once
// The game-rule side of the main window: the table, the 104 cards, the per-game pile
// fields every game's setup fills, the generator that makes deals reproducible, the
// handlers several families share and the helpers setups are written with. A game is a row
// of its family's table; the family's setup lays it out and installs its handlers. A
// family's own handlers, timers and rows live in its file (KlondikeType.cpp, …) and are
// declared nowhere else; the list of families is in Families.cpp.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Deck.h"
#include "engine/Rules.h"
#include "games/Runs.h"

namespace Games {

using Cardscmp::TBoard;
using Cardscmp::TCard;
using Cardscmp::TDeck;

// The program's own generator: a linear congruential generator (134775813, 1).
class TGenerator {
 public:
  std::uint32_t Seed = 0;
  // 0 .. n-1; Random(0) is 0 and still advances the state.
  std::uint32_t Random(std::uint32_t n) {
    Seed = Seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Seed) * n) >> 32);
  }
};

// What a pile is, as the handlers tell piles apart by their `Tag`. The numbers are data the
// games set, so they stay as they are.
enum TPileKind : int {
  pkPlain = 0,
  pkWaste = 1,           // a waste, or a single squared pile (reserves, some foundations)
  pkStock = 2,
  pkColumn = 4,          // a tableau column: runs may be taken from it
  pkReserve = 5,         // reserves, cells and the rows of fanned games
  pkPairWaste = 6,       // the waste of a pairing game
  pkNoColumnQuestion = 9,  // a column moved from without asking column or single card
  pkClosed = 14,         // a pile that takes no card
  pkNoRunsOut = 15,      // nothing goes from it onto a column
  pkNoRefill = 20,       // a pile RefillSpace leaves empty
  pkPyramidPlace = 100,  // 100 + the place's index
};

// A 1-based array of pile references, as the games index them.
template <std::size_t N>
struct TPiles {
  static constexpr std::size_t Size = N;
  std::array<TDeck*, N + 1> Items{};
  TDeck*& operator[](std::size_t i) { return Items[i]; }
  TDeck* operator[](std::size_t i) const { return Items[i]; }
  // Entries 1.. before the first nil.
  int Count() const {
    int n = 0;
    while (n < static_cast<int>(N) && Items[n + 1]) ++n;
    return n;
  }
  // Entries first..last as a list for the foundation procedures.
  std::span<TDeck* const> Range(int first, int last) const {
    return {Items.data() + first, static_cast<std::size_t>(last - first + 1)};
  }
  std::span<TDeck* const> First(int n) const { return Range(1, n); }
  void Clear() { Items.fill(nullptr); }
};

class TGameRules;
class TPileBuilder;

// A handler as a family's row names it: bound to the table when the setup installs it.
// Bind<&TGameRules::AddToFoundation>, or Bind<&OwnHandler> for a family's free function.
template <class TEvent>
using TBinder = TEvent (*)(TGameRules*);
template <auto F>
inline constexpr TBinder<Cardscmp::TMethodFor<F>> Bind = &Cardscmp::TMethodFor<F>::template Of<F>;

// What the player answered to "Move &column" / "Move &single card".
enum class TColumnChoice { Column, Single, Cancel };

class TGameRules : public Cardscmp::TForm {
 public:
  explicit TGameRules(Platform::TPlatform platform = {});
  ~TGameRules() override;

  TBoard* Board1 = nullptr;
  std::array<TCard*, 105> Cards{};  // Cards[1..104]

  int Game = 0;
  int AutoplayOff = 0;
  bool ShowStuckMessage = true;
  TGenerator Generator;

  // Per-game pile fields; nil until the current game's setup sets them.
  TDeck* Waste = nullptr;
  TDeck* Stock = nullptr;
  TDeck* DrawFan = nullptr;
  TPiles<12> SmallPiles;
  TPiles<52> PilesA, PilesB, PilesC, PilesD;
  TPiles<52> Tableau;
  TPiles<52> Reserve;
  TPiles<52> Foundation;
  int BaseRank = 0;
  Cardscmp::TButtonControl* GameButton = nullptr;

  // Per-game choices the shared handlers read; each setup that differs sets them.
  // An empty column takes only the single top card, without asking (Martha).
  bool SingleCardsToSpaces = false;
  // The piles a click on a row-dealing stock deals to: Tableau[1..n].
  int DealRowPiles = 8;
  // A click on the empty stock shuffles and deals the table anew (StartAfresh): a step the
  // solver cannot take back.
  bool RedealsAfresh = false;

  // The generator's seed when the current game's setup began: the same seed and setup
  // deal the same cards again (a solver's copy of the table starts from it).
  std::uint32_t DealSeed = 0;
  // Sets of piles that behave alike wherever they lie, so two tables that differ only by
  // swapping their contents are the same position. A setup declares them; none is safe.
  std::vector<std::span<TDeck* const>> InterchangeablePiles;

  bool YouAreStuck() const { return Stuck; }
  void SetYouAreStuck(bool value);

  // 1..count, for drawing a random card counted from the top of a pile.
  int RandomCard(int count) { return static_cast<int>(Generator.Random(static_cast<std::uint32_t>(count))) + 1; }

  // Runs the setup of a game on a cleared table; false for a game no family deals.
  // An index outside 0..159 runs game 0 and sets Game to 0.
  bool RunSetup();
  static bool HasSetup(int game);
  // Deals the current game from `seed` as New Game does on a cleared table: no passes
  // counted, nothing recorded, an empty history, the rule timer started. False as RunSetup.
  bool DealFrom(std::uint32_t seed);

  // Frees every pile, hides, turns down and detaches every card, clears the pile fields.
  void ClearTable();

  // True when no move is possible (never when ShowStuckMessage is off).
  bool StuckCheck();
  // Fills the table's hint list with every (pile, card) a pile would accept.
  void BuildHints();
  bool ForEachMove(const std::function<bool(TDeck* dest, TCard* card)>& visit, bool stockIsAMove);

  // The game is won: the framework runs the win sequence. Stops the rule timer here.
  virtual void GameWon();
  // Whether the game may be saved; the framework keeps its menu in step.
  virtual void SetCanSave(bool) {}
  bool Won = false;

  // The move dialogs, asked only while a handler runs for a real click.
  int EmptyColDlg();
  int SuitForm(const std::vector<int>& suits);
  // TEmptyColDlg's answer.
  TColumnChoice AskEmptyColumn();
  // The question for a run moved onto an empty pile: true for "Move &column"; false for
  // "Move &single card", ACard as it is, and for Cancel, ACard nil so that nothing moves.
  bool AskMoveColumn(TCard*& ACard);

  // ---- shared handlers -------------------------------------------------------------
  void DenyHandler(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AddToFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AddSuitUp(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void CellAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AnySuitFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void TakeBackExceptAce(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SendToFoundation(TDeck* Sender);
  void CastleDoubleClick(TDeck* Sender);
  void TurnUpExposed(TDeck* Source, TDeck* Dest, TCard* ACard);
  void DealOneToWaste(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void DealOneCounted(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void RedealCounted(TDeck* Sender);
  void DealThree(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // The waste under a draw of three: its top card plays only once the fan on it is empty.
  void UnderFanSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void RedealThree(TDeck* Sender);
  // Deals one card face up onto each of Tableau[1..DealRowPiles].
  void DealRow(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void StockMarkAfterUndo(TDeck* Sender);
  void StockMarkAfterRedo(TDeck* Sender);
  // After an undo or a redo, the fan back onto the waste's top card, where draws put it.
  void DrawFanOntoWaste(TDeck* Sender);
  void AltDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SequenceTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void KingAlbertTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SuitDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Uni_Timer();
  // Forty Thieves type, also dealt by Castle, Bisley and other games; CheckStuckTimer too.
  // Down in any suit (a King on an Ace too), runs through the free spaces.
  void AnyDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Down in suit; an ordered run of any length moves onto a card, without free spaces.
  void SuitDownRunAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // A pile emptied by a move takes the waste's top card, else the stock's.
  void RefillSpace(TDeck* Source, TDeck* Dest, TCard* ACard);
  // A descending reserve: down in suit, nothing on an Ace, nothing when empty.
  void ReserveSuitDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // To Foundation[1..4] up in suit, else to Reserve[1..4] down in suit.
  void ElmaDoubleClick(TDeck* Sender);
  void AltColourFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AltColourToFoundation(TDeck* Sender);
  // Four foundations up from the Ace and four reserves down from the King.
  void Elma_Timer();
  // Down in suit, single cards; an empty pile takes any card.
  void AddSuitDownOrEmpty(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Nothing but the stuck check.
  void CheckStuckTimer();
  // Canfield; Blondes and Brunettes, Binding; Chameleon, Storehause, Rainbow, Lady Betty,
  // Turncoats, Flower Garden, Stacks, Fortune's Favor, Eight Sphinxes, Alternations, Canister
  void CanfieldFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void CanfieldTableauAfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void SendToFoundationBelowKing(TDeck* Sender);
  void AnyDownRunAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Bisley- and Fan-type games and the games of the table that play by the same rules.
  void SuitDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void BisleyDoubleClick(TDeck* Sender);
  void SuitDownToFoundation(TDeck* Sender);
  void Colorado_Timer();
  void SuitUpOrDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AnyDownAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Deals one card face up onto each of Tableau[1..n], n the DeckTag of Tableau[1], as one
  // undo step: the columns' OnAfterMove handlers rest meanwhile.
  void DeckStockSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // A redeal that shuffles the table anew: it cannot be undone, and the game can no longer
  // be saved (a saved game replays its moves from the deal).
  void StartAfresh();
  // Sir Tommy, Lady Betty, Divorce, Swedish Patience; Colorado, Toad, Depot, Double Toad,
  // Short Solitaire, Even and Odd, Boulevard
  void FromWasteOnlyAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SirTommyDoubleClick(TDeck* Sender);
  void AskFoundationsDoubleClick(TDeck* Sender);
  // Double click of games whose foundations judge cards by their own add handler (Short
  // Solitaire, Steeplechase): the top card goes to the first foundation that accepts it.
  void SendToAcceptingFoundation(TDeck* Sender);
  // Simple, Constitution: each empty foundation takes a top card of its own base rank from
  // the columns or the reserves, even with automatic play off; then the win or stuck check.
  void Simple_Timer();
  // Pharaoh, Binding, Stacks, Cruel: Tableau[1..n] go back into the empty stock face down,
  // the first pile's cards on top, each pile in the order it was dealt, and the pass is
  // counted (a counter of -1 stays); then `deal` runs, all one undo step. A single turn-over,
  // so that undo and redo count one pass; the piles' OnAfterMove handlers rest meanwhile.
  // Nothing happens, and false, when the stock holds cards or the piles hold none.
  bool GatherPilesToStock(int n, const std::function<void()>& deal = {});
  // Peppy, New Manner, Barricade, Vassal: one rank up in any suit onto a card, at most 13
  // cards; nothing on an empty pile. The double click sends a top card to the first that fits.
  void AnyUpFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AnyUpToFoundation(TDeck* Sender);
  // Vague, Toad, Depot, Double Toad: a click turns the stock's face-down top card up; a
  // face-up top card is picked up, to be played from the stock itself.
  void StockTopSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

  // ---- pieces the handlers are made of ----------------------------------------------
  // The first of Foundation[1..n] (n 0: the entries before the first nil) that holds fewer
  // than `capacity` cards and on which `rule` puts Sender's top card receives it, unselected;
  // false when none does. A full foundation takes nothing: with two packs the other pack's
  // base would follow its last card round the corner, and the game could never be won.
  bool SendTopCard(TDeck* Sender, Cardscmp::TCardRule rule, int n = 0, int capacity = 13);
  // Onto a non-empty Sender: when the card lies on a run of a column (by `run`), the part of
  // the run whose lowest card fits the top card by `onto` moves; otherwise the single card
  // when it fits by `onto`.
  static void RunOntoCard(TDeck* Sender, TCard*& ACard, bool& Action, Runs::TFits run, Runs::TFits onto);
  // The same with runs taken from Sender's source when `runs` says so.
  static void RunOntoCard(TDeck* Sender, TCard*& ACard, bool& Action, Runs::TFits run, Runs::TFits onto, bool runs);
  // The card goes onto the pile, unselected and the table's selection cleared, as a double
  // click sends it.
  void SendCard(TCard* card, TDeck* pile);
  // The column rule of the sequence games: onto a card as RunOntoCard; an empty column
  // takes any card, and for a card on a run (by `run`) of a column asks column or single
  // card, where "Move &column" stops descending above a card of rank `stopAtRank` (0: none).
  void SequenceAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, Runs::TFits run, Runs::TFits onto,
                   int stopAtRank = 0);
  // The tableau add of every game that moves runs card by card through the empty Tableau
  // entries (the free spaces): a run of at most E + 1 cards, one undo step.
  void FreeSpaceTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, Runs::TFits fits);

  // ---- setup helpers ------------------------------------------------------------------
  TPileBuilder Pile(int left, int top);
  // Makes cards 1..52*packs visible and puts them face down, in order, on the pile.
  void GatherCards(TDeck* pile, int packs);
  // Deals a random card of the gathering pile onto the pile, face up or down.
  TCard* DealTo(TDeck* pile, TDeck* from, bool faceUp);
  // Moves the card onto the first empty one of Foundation[1..n]; false when none is empty.
  bool MoveToFirstEmptyFoundation(TCard* card, int n);
  // Frees a gathering pile and clears its field.
  void FreePile(TDeck*& pile);
  // Installs the rule timer's handler.
  void InstallTimer(Cardscmp::TNotifyEvent handler) { Board1->RuleTimer().OnTimer = handler; }
  template <auto F>
  void InstallTimer() {
    InstallTimer(Cardscmp::TNotifyEvent::Of<F>(this));
  }
  // Stops the timer and either ends the game or runs the stuck check and restarts it.
  void WinOrStuckCheck(int foundations);
  // The same for a game without a rule timer, after each move: true when the game is won.
  bool WinOrStuck(int foundations);

 protected:
  virtual void StuckChanged() {}

 private:
  void PlaceDrawFan();
  bool Stuck = false;
};

// A setup's pile, built fluently: Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing)
//   .Add<&TGameRules::DenyHandler>(); a row's handler goes in as .Add(row.ColumnAdd).
class TPileBuilder {
 public:
  TPileBuilder(TGameRules& rules, TDeck* deck) : G(rules), D(deck) {}
  operator TDeck*() const { return D; }
  TDeck* Deck() const { return D; }

  TPileBuilder& Spread(int gshift, int vshift) {
    D->SetGShift(gshift);
    D->SetVShift(vshift);
    return *this;
  }
  TPileBuilder& Tag(int tag) {
    D->Tag = tag;
    return *this;
  }
  TPileBuilder& Empty(int look) {
    D->SetShowEmpty(look);
    return *this;
  }
  TPileBuilder& DeckTag(int n) {
    D->DeckTag = n;
    return *this;
  }
  TPileBuilder& Rule(Cardscmp::TCardRule rule) {
    D->Rule = rule;
    return *this;
  }
  TPileBuilder& CardVal(int rank) {
    D->CardVal = rank;
    return *this;
  }
  TPileBuilder& Wait(bool wait) {
    D->Wait = wait;
    return *this;
  }
  TPileBuilder& CanShow(bool can = true) {
    D->CanShowCard = can;
    return *this;
  }
  template <auto F>
  TPileBuilder& Select() {
    return Select(Bind<F>);
  }
  template <auto F>
  TPileBuilder& Add() {
    return Add(Bind<F>);
  }
  template <auto F>
  TPileBuilder& Double() {
    return Double(Bind<F>);
  }
  template <auto F>
  TPileBuilder& EmptyClick() {
    return EmptyClick(Bind<F>);
  }
  template <auto F>
  TPileBuilder& After() {
    return After(Bind<F>);
  }
  // A nil binder leaves the event unassigned.
  TPileBuilder& Select(TBinder<Cardscmp::TDeckEvent> b) { return Set(D->OnSelect, b); }
  TPileBuilder& Add(TBinder<Cardscmp::TDeckEvent> b) { return Set(D->OnAddWithRule, b); }
  TPileBuilder& Double(TBinder<Cardscmp::TDeckEEvent> b) { return Set(D->OnDoubleSelect, b); }
  TPileBuilder& EmptyClick(TBinder<Cardscmp::TDeckEEvent> b) { return Set(D->OnEmptySelect, b); }
  TPileBuilder& After(TBinder<Cardscmp::TDeckNEvent> b) { return Set(D->OnAfterMove, b); }

 private:
  template <class TEvent>
  TPileBuilder& Set(TEvent& event, TBinder<TEvent> b) {
    event = b ? b(&G) : TEvent{};
    return *this;
  }
  TGameRules& G;
  TDeck* D;
};

// A family of games: the games it deals and the setup they share, which reads the game's
// row of the family table.
struct TFamily {
  const char* Name;
  std::span<const int> Games;
  void (*Setup)(TGameRules&);
};
// Every family, in a fixed order (Families.cpp).
std::span<const TFamily* const> Families();

// The game indices of a family table's rows, in row order.
template <class TRow, std::size_t N>
constexpr std::array<int, N> GamesOf(const TRow (&rows)[N]) {
  std::array<int, N> games{};
  for (std::size_t i = 0; i < N; ++i) games[i] = rows[i].Game;
  return games;
}
// The row of a game; a game without a row is a fault of the family list, never dealt as
// another game.
template <class TRow, std::size_t N>
const TRow& RowOf(const TRow (&rows)[N], int game) {
  for (const TRow& r : rows)
    if (r.Game == game) return r;
  throw std::logic_error("no row for game " + std::to_string(game));
}

}  // namespace Games
