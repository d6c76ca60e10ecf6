// The card engine's move primitives on a bare model: no view, no animation, no sound.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Deck.h"

namespace {

using namespace Cardscmp;

// Two fanned columns on a table without a surface; the first holds `run` + 6 face-up cards.
struct TBench {
  explicit TBench(int run) {
    for (int id = 1; id <= 104; ++id) {
      TCard* c = Form.Create<TCard>();
      c->CardID = id;
      c->SetCardFace(CardFaceOfID(id));
      c->Hide();
    }
    Board = Form.Create<TBoard>();
    A = Pile(20);
    B = Pile(120);
    Board->Recording = false;
    for (int i = 0; i < run + 6; ++i) {
      TCard* c = Form.FindCard(i + 1);
      c->SetFace(true);
      A->AddCard(c);
      c->Show();
      c->BringToFront();
    }
    Board->Recording = true;
  }
  TDeck* Pile(int left) {
    TDeck* d = Form.Create<TDeck>();
    d->SetPos(left, 20);
    d->SetVShift(18);
    d->SetHostBoard(Board);
    return d;
  }
  TForm Form;
  TBoard* Board = nullptr;
  TDeck* A = nullptr;
  TDeck* B = nullptr;
};

// A run of `range(0)` cards from one column to the other, undone and redone, then back.
// The history starts afresh before each move: undo takes back every record of the same
// card in a row, and the run going back and forth would otherwise pile up into one step.
void MoveUndoRedo(benchmark::State& state) {
  const int run = static_cast<int>(state.range(0));
  TBench t(run);
  for (auto _ : state) {
    t.Board->ClearHistory();
    t.B->MoveCards(t.A->CardAt(run));
    t.Board->Undo();
    t.Board->Redo();
    t.Board->ClearHistory();
    t.A->MoveCards(t.B->CardAt(run));
    t.Board->Undo();
    t.Board->Redo();
  }
  benchmark::DoNotOptimize(t.A->TopCard());
  state.SetItemsProcessed(state.iterations() * 2 * run);
}
BENCHMARK(MoveUndoRedo)->Arg(1)->Arg(5)->Arg(13);

// The move alone, without the history.
void MoveOnly(benchmark::State& state) {
  TBench t(1);
  t.Board->Recording = false;
  for (auto _ : state) {
    t.B->MoveCards(t.A->TopCard());
    t.A->MoveCards(t.B->TopCard());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(MoveOnly);

}  // namespace

BENCHMARK_MAIN();
