#pragma once
// The game-rule side of the main window: the table, the 104 cards, the per-game pile
// fields every game's setup fills, the generator that makes deals reproducible, and the
// handlers and rule-timer handlers of the games. A game is a setup registered for its
// index plus the handlers it installs; shared handlers are defined in SharedHandlers.cpp,
// each family's own in its family's file.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Deck.h"
#include "engine/Rules.h"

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

// A 1-based array of pile references, as the games index them.
template <std::size_t N>
struct TPiles {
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

class TPileBuilder;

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

  // Runs the setup of a game on a cleared table; false when its setup is not built yet.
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
  bool Won = false;

  // The move dialogs, asked only while a handler runs for a real click.
  int EmptyColDlg();
  int SuitForm(const std::vector<int>& suits);

  // ---- shared handlers -------------------------------------------------------------
  void DenyHandler(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AddToFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AddSuitUp(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AddSuitDownOrEmpty(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SendToFoundation(TDeck* Sender);
  void TurnUpExposed(TDeck* Source, TDeck* Dest, TCard* ACard);
  void DealOneToWaste(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void DealOneCounted(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void RedealCounted(TDeck* Sender);
  void RedealAndMark(TDeck* Sender);
  void DealThree(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void RedealThree(TDeck* Sender);
  void StockMarkAfterUndo(TDeck* Sender);
  void StockMarkAfterRedo(TDeck* Sender);
  void DrawFanAfterRedo(TDeck* Sender);
  void AltDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SequenceTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Uni_Timer();
  void CheckStuckTimer();

  // ---- Klondike type (KlondikeType.cpp) ----------------------------------------------
  void SetupKlondikeType();    // the games with a stock: one row each
  void SetupKingAlbertType();  // King Albert, Raglan, White Scarf, Somerset
  void KingAlbertTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void TakeBackExceptAce(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void ThumbTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void WhiteheadTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AgnesTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AddSameColourUp(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AgnesToFoundation(TDeck* Sender);
  // Deals one card face up onto each of the first 8 tableau piles (Agnes: 7).
  void DealRow(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void KingReserveAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Klondike_Timer();
  void Scarf_Timer();
  void Scarf2_Timer();
  void KA_Timer();
  void Batsford_Timer();
  // Klondike's and Scarf's timer: the draw-three stock over this many columns.
  void DrawThreeTimer(int columns);
  // ---- end of Klondike type

  // ---- FreeCell type (FreeCellType.cpp) ----------------------------------------------
  void SetupFreeCellType();  // FreeCell, Baker's Game, Eight Off, Castle: one row each
  void SetupStalactites();
  void CellAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void FreeCellTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SuitDownTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void CastleTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void FreeCellDoubleClick(TDeck* Sender);
  void CastleDoubleClick(TDeck* Sender);
  void AnySuitFoundationAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void StalactitesDoubleClick(TDeck* Sender);
  void Castle_Timer();
  void Stalactites_Timer();
  // Whether U may lie on L in a tableau run (L nil: U is the bottom card of its pile).
  using TFits = bool (*)(const TCard* L, const TCard* U);
  // The tableau add of every game that moves runs card by card through the empty
  // Tableau entries (the free spaces): a run of at most E + 1 cards, one undo step.
  void FreeSpaceTableauAdd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, TFits Fits);
  // ---- end of FreeCell type

  // ---- Forty Thieves type (FortyThievesType.cpp) -------------------------------------
  void SetupFortyThievesType();  // the games of the row layout: one row each
  // ---- end of Forty Thieves type

 protected:
  virtual void StuckChanged() {}

  // Setup helpers.
  TPileBuilder Pile(int left, int top);
  // Makes cards 1..52*packs visible and puts them face down, in order, on the pile.
  void GatherCards(TDeck* pile, int packs);
  // Deals a random card of the gathering pile onto the pile, face up or down.
  TCard* DealTo(TDeck* pile, TDeck* from, bool faceUp);
  // Moves the card onto the first empty one of Foundation[1..n]; false when none is empty.
  bool MoveToFirstEmptyFoundation(TCard* card, int n);
  // Installs the rule timer's handler.
  template <auto Member>
  void InstallTimer() {
    Board1->RuleTimer().OnTimer = Cardscmp::TNotifyEvent::Of<Member>(this);
  }
  // Stops the timer and either ends the game or runs the stuck check and restarts it.
  void WinOrStuckCheck(int foundations);

 private:
  friend class TPileBuilder;
  void PlaceDrawFan();
  bool Stuck = false;
};

// A setup's pile, built fluently: Pile(100, 5).Spread(2, 2).Tag(1).Empty(4)
//   .Add<&TGameRules::DenyHandler>();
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
  template <auto M>
  TPileBuilder& Select() {
    D->OnSelect = Cardscmp::TDeckEvent::Of<M>(&G);
    return *this;
  }
  template <auto M>
  TPileBuilder& Add() {
    D->OnAddWithRule = Cardscmp::TDeckEvent::Of<M>(&G);
    return *this;
  }
  template <auto M>
  TPileBuilder& Double() {
    D->OnDoubleSelect = Cardscmp::TDeckEEvent::Of<M>(&G);
    return *this;
  }
  template <auto M>
  TPileBuilder& EmptyClick() {
    D->OnEmptySelect = Cardscmp::TDeckEEvent::Of<M>(&G);
    return *this;
  }
  template <auto M>
  TPileBuilder& After() {
    D->OnAfterMove = Cardscmp::TDeckNEvent::Of<M>(&G);
    return *this;
  }

 private:
  TGameRules& G;
  TDeck* D;
};

// The setup of each game index, by family.
struct TSetupEntry {
  int Game;
  void (TGameRules::*Setup)();
};
std::span<const TSetupEntry> KlondikeTypeSetups();
std::span<const TSetupEntry> FreeCellTypeSetups();
std::span<const TSetupEntry> FortyThievesTypeSetups();

}  // namespace Games
