#pragma once
// What the benchmarks of Qt windows share: an offscreen application around the run, and a
// watch for a widget's first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace QtBench {

// Installed on a widget, notes that it was painted.
class TPaintWatch : public QObject {
 public:
  bool Painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) Painted = true;
    return QObject::eventFilter(watched, event);
  }
};

// The registered benchmarks, run inside an application on the offscreen platform.
inline int RunOffscreen(int argc, char** argv, void (*setUp)() = nullptr) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (setUp) setUp();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace QtBench
