// One repaint of the whole table's background at ratio 1 on a large window: the tiled
// texture, the fade to black and the plain colour.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "ui/Backgrounds.h"

namespace {

constexpr QSize Largest{2560, 1440};

// The painter is made by the caller, outside the timed loop, and as a temporary it lives until
// this call returns. The image is reused too, which leaves only the painting and the QPainter's
// set-up in the time.
void Paint(benchmark::State& state, const Ui::TBoardView::TBackgroundPainter& painter) {
  QImage target(Largest, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&target);
    painter(p, target.rect());
    // Ends painting before the pixels are read below.
    p.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}

void TiledTexture(benchmark::State& state) { Paint(state, Ui::TiledPainter(*Ui::LoadTexture("Cloth3"))); }
void TiledWood(benchmark::State& state) { Paint(state, Ui::TiledPainter(*Ui::LoadTexture("Wood1"))); }
void Fade(benchmark::State& state) { Paint(state, Ui::FadePainter(32768, static_cast<int>(state.range(0)))); }
void PlainColour(benchmark::State& state) { Paint(state, Ui::ColourPainter(32768)); }

BENCHMARK(TiledTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(TiledWood)->Unit(benchmark::kMicrosecond);
// Each Arg is a separate run and reaches FadePainter as its second argument.
BENCHMARK(Fade)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainColour)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform plugin while it is constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
