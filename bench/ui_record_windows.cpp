// The record windows opening on a game log of 100 000 deals, offscreen: from creating the
// window to its first paint. The score history reads the whole log and charts up to 20 000
// deals; the top scores rank the players' statistics (the log is there but not read).
//   OnePlayer: every deal is the shown player's Klondike (the chart's worst case).
//   Mixed:     20 players, deals spread over 160 games.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QtCharts/QChartView>
#include <algorithm>
#include <functional>
#include <memory>

#include "QtBench.h"
#include "framework/Main_F.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "records/GameLog.h"
#include "ui/charts/ScoreHistoryWindow.h"
#include "ui/TopScoresWindow.h"

namespace {

constexpr int LogRecords = 100000;
constexpr int Players = 20;

// A data folder with its log, and the main window's logic on it with its players.
struct TRecords {
  explicit TRecords(bool onePlayer) {
    Framework::TDataFiles files{Dir.path().toStdString()};
    std::vector<std::uint8_t> log;
    log.reserve(static_cast<std::size_t>(LogRecords) * Records::LogRecordSize);
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 134775813u + 1u; };
    for (int i = 0; i < LogRecords; ++i) {
      Records::TLogRecord r;
      r.Player = "Player " + std::to_string(onePlayer ? 0 : static_cast<int>(next() >> 16) % Players);
      r.Game = onePlayer ? 108 : static_cast<int>((next() >> 16) % 160);
      r.GameNumber = static_cast<std::int32_t>(next() >> 1);
      r.Won = (next() >> 20) % 3 == 0;
      r.Score = static_cast<std::int32_t>((next() >> 16) % 400) - 150;
      r.Moves = 100;
      r.Started = 46000 + i * 0.01;
      r.Duration = 0.003;
      const auto bytes = r.Encode();
      log.insert(log.end(), bytes.begin(), bytes.end());
    }
    Platform::WriteFileReplacing(files.Log(), log);
    Main = std::make_unique<Framework::TMain_F>(Platform::TPlatform{}, Store, files);
    Main->FormCreate();
    Main->Game = 108;
    Records::TPlayerListEditor editor(Main->Players, 0);
    for (int p = 0; p < Players; ++p) editor.Add("Player " + std::to_string(p));
    const auto names = editor.RowNames();
    editor.Select(static_cast<int>(std::find(names.begin(), names.end(), "Player 0") - names.begin()));
    editor.Close();
    for (int p = 0; p < Main->Players.PlayerCount(); ++p) {
      Records::TStatRecord& r = Main->Players.Block(p).Records[108];
      r.Won = static_cast<std::uint16_t>(p * 7 % 50);
      r.Lost = static_cast<std::uint16_t>(p * 3 % 40 + 1);
      r.TotalScore = p * 311 % 5000 - 1000;
      r.BestTime = r.Won ? 0.002 + p * 0.0001 : 0;
    }
  }
  QTemporaryDir Dir;
  Platform::TMemorySettingsStore Store;
  std::unique_ptr<Framework::TMain_F> Main;
};

// Creates the window, shows it and waits for the paint of `painted(window)`.
template <class TWindow>
void OpenToFirstPaint(benchmark::State& state, Framework::TMain_F& main,
                      const std::function<QWidget*(TWindow&)>& painted) {
  for (auto _ : state) {
    QtBench::TPaintWatch watch;
    auto window = std::make_unique<TWindow>(main);
    painted(*window)->installEventFilter(&watch);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!watch.Painted && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!watch.Painted) state.SkipWithError("the window never painted");
    state.PauseTiming();
    painted(*window)->removeEventFilter(&watch);
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void ScoreHistoryWindow(benchmark::State& state) {
  TRecords records(state.range(0) == 1);
  OpenToFirstPaint<Ui::TdgGraph>(state, *records.Main,
                                 [](Ui::TdgGraph& g) -> QWidget* { return g.Chart1->viewport(); });
  state.SetLabel(state.range(0) == 1 ? "OnePlayer" : "Mixed");
}

void TopScoresWindow(benchmark::State& state) {
  TRecords records(state.range(0) == 1);
  OpenToFirstPaint<Ui::THiscoreForm>(state, *records.Main,
                                     [](Ui::THiscoreForm& f) -> QWidget* { return f.StringGrid1->viewport(); });
  state.SetLabel(state.range(0) == 1 ? "OnePlayer" : "Mixed");
}

BENCHMARK(ScoreHistoryWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TopScoresWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return QtBench::RunOffscreen(argc, argv); }
