// One full repaint of a dealt table, offscreen: every pile and card of a Klondike deal.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <memory>

#include "QtBench.h"
#include "engine/Board.h"
#include "engine/Card.h"
#include "games/GameRules.h"
#include "ui/BoardView.h"

namespace {

using namespace Cardscmp;

struct TDealtTable {
  TDealtTable() {
    View.resize(779, 568);
    View.SetFrameInterval(0);
    Rules = std::make_unique<Games::TGameRules>(Platform::TPlatform{&View});
    View.SetForm(Rules.get());
    Rules->Game = 108;
    Rules->Generator.Seed = 2024;
    Rules->Board1->Recording = false;
    Rules->RunSetup();
    Rules->Board1->Recording = true;
  }
  ~TDealtTable() {
    View.SetForm(nullptr);
    Rules.reset();
  }
  Ui::TBoardView View;
  std::unique_ptr<Games::TGameRules> Rules;
};

// The whole table drawn into a fresh image at a device pixel ratio of range(0) / 100.
void RenderTable(benchmark::State& state) {
  TDealtTable t;
  const qreal ratio = static_cast<qreal>(state.range(0)) / 100;
  for (auto _ : state) {
    QImage image = t.View.Render(QSize(779, 568), ratio);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel("ratio " + std::to_string(ratio).substr(0, 4));
}
BENCHMARK(RenderTable)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The widget's own path: everything invalidated, then painted through the backbuffer.
void RepaintWidget(benchmark::State& state) {
  TDealtTable t;
  t.View.show();
  QApplication::processEvents();  // exposed, so repaints really paint
  for (auto _ : state) {
    for (TCard* c : t.Rules->CardList()) c->Invalidate();
    t.View.RepaintNow();
  }
}
BENCHMARK(RepaintWidget)->Unit(benchmark::kMicrosecond);

// One step of a drag: the top card of the seventh column carried a few pixels on, and what
// it left and covers painted (run with QT_SCALE_FACTOR=2 for a ratio-2 screen).
void DragStep(benchmark::State& state) {
  TDealtTable t;
  t.View.show();
  QApplication::processEvents();
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, t.View.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&t.View, &e);
  };
  const QPointF start(10 + 90 * 6 + 35, 125 + 17 * 6 + 48);
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    const QPointF at = start + QPointF(10 + step % 40, 10 + step % 30);
    ++step;
    send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    t.View.repaint(t.View.ToWidget(QRect(t.View.ToTable(at) - QPoint(90, 110), QSize(180, 220))));
  }
  send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
  state.SetLabel("ratio " + std::to_string(t.View.devicePixelRatioF()).substr(0, 4));
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return QtBench::RunOffscreen(argc, argv); }
