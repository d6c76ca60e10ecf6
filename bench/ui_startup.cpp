// Start-up to the first painted window, offscreen: the main window on a first start (no
// settings, an empty data folder) until its card table has painted once. The card
// pictures are drawn on the first run and kept, so later runs show a warm start.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include "ui/MainWindow.h"

namespace {

class TPaintWatch : public QObject {
 public:
  bool Painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) Painted = true;
    return QObject::eventFilter(watched, event);
  }
};

void StartToFirstPaint(benchmark::State& state) {
  QTemporaryDir dir;
  Ui::TStartOptions options;
  options.ConfigFile = dir.filePath("Kardenza.ini");
  options.DataDir = dir.filePath("data");
  for (auto _ : state) {
    TPaintWatch watch;
    auto* window = new Ui::TMainWindow(options);
    window->Board().installEventFilter(&watch);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!watch.Painted && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!watch.Painted) state.SkipWithError("the table never painted");
    state.PauseTiming();
    window->Board().removeEventFilter(&watch);
    delete window;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
// Registered in this order, the first run is the cold start (pictures not yet drawn).
BENCHMARK(StartToFirstPaint)->Name("StartToFirstPaint/cold")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartToFirstPaint)->Name("StartToFirstPaint/warm")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kardenza"));
  QApplication::setOrganizationName(QStringLiteral("Quillet Cards"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
