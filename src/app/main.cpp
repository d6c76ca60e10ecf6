// Kardenza's entry point: one running copy per data folder, a splash, the main window and
// the event loop; or a command-line job that needs no window (the picture sheet).

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <sys/socket.h>
#include <unistd.h>

#include "framework/TableJson.h"
#include "ui/AboutBox.h"
#include "ui/AppIcon.h"
#include "ui/MainWindow.h"
#include "ui/PictureSheet.h"
#include "ui/Translation.h"

namespace {

struct TOptions {
  QString PictureSheet;  // --picture-sheet OUT.png
  QString WriteIcons;    // --write-icons DIR
  double Ratio = 1;      // --ratio R
  QString DumpTable;     // --dump-table-on-exit FILE
  int QuitAfterMs = -1;  // --quit-after-ms N
  Ui::TStartOptions Start;
};

void Usage() {
  std::fputs(
      "usage: kardenza [--config FILE] [--data-dir DIR] [--language NAME] [SAVED-GAME.kdz]\n"
      "                [--dump-table-on-exit FILE] [--quit-after-ms N]\n"
      "       kardenza --picture-sheet OUT.png [--ratio R]\n"
      "       kardenza --write-icons DIR\n",
      stderr);
}

// Parses what matters before the application object exists; false on a bad command line.
bool ParseOptions(int argc, char** argv, TOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    auto number = [&](double& out) {
      char* end = nullptr;
      out = std::strtod(argv[++i], &end);
      return end && *end == '\0';
    };
    double v = 0;
    if (a == "--picture-sheet" && hasValue) {
      o.PictureSheet = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--write-icons" && hasValue) {
      o.WriteIcons = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--ratio" && hasValue) {
      if (!number(v) || !(v >= 1 && v <= 8)) return false;
      o.Ratio = v;
    } else if (a == "--dump-table-on-exit" && hasValue) {
      o.DumpTable = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--quit-after-ms" && hasValue) {
      if (!number(v) || v < 0 || v > 86400000) return false;
      o.QuitAfterMs = static_cast<int>(v);
    } else if (a == "--config" && hasValue) {
      o.Start.ConfigFile = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--language" && hasValue) {
      o.Start.Language = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--data-dir" && hasValue) {
      o.Start.DataDir = QString::fromLocal8Bit(argv[++i]);
    } else if (a.starts_with("-platform") || a.starts_with("-style") || a.starts_with("-display")) {
      ++i;  // Qt's own options take one value; QApplication reads them
    } else if (!a.starts_with("-")) {
      if (o.Start.OpenFile.isEmpty()) o.Start.OpenFile = QString::fromLocal8Bit(argv[i]);
    } else {
      return false;
    }
  }
  if (o.Start.ConfigFile.isEmpty()) o.Start.ConfigFile = qEnvironmentVariable("KARDENZA_CONFIG");
  if (o.Start.DataDir.isEmpty()) o.Start.DataDir = qEnvironmentVariable("KARDENZA_DATA_DIR");
  return true;
}

// SIGTERM and SIGINT close the window like the player does, whatever dialog is open: every
// event loop ends (a modal dialog's too, which then answers as cancelled), and once the
// handlers have returned, main() closes the window. A signal while closing ends the loop
// of a message box the closing shows.
int SignalPipe[2] = {-1, -1};
bool Signalled = false;
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(SignalPipe[0], &byte, 1);
}

void CloseOnSignals(QApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char byte;
    [[maybe_unused]] const auto n = ::read(SignalPipe[1], &byte, 1);
    Signalled = true;
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// One running copy per user and data folder: a second start wakes the first and ends.
QString InstanceName(const QString& dataDir) {
  const QByteArray key = (qEnvironmentVariable("USER") + "|" + QDir(dataDir).absolutePath()).toUtf8();
  return "Kardenza-" + QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
}

bool WakeRunningCopy(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(500)) return false;
  socket.write("raise");
  socket.waitForBytesWritten(500);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  // The picture sheet and the icons need no screen.
  if ((!options.PictureSheet.isEmpty() || !options.WriteIcons.isEmpty()) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kardenza"));
  QApplication::setOrganizationName(QStringLiteral("Quillet Cards"));
  QApplication::setDesktopFileName(QStringLiteral("kardenza"));
  QApplication::setWindowIcon(Ui::AppIcon());

  if (!options.WriteIcons.isEmpty()) {
    if (Ui::WriteAppIcons(options.WriteIcons)) return 0;
    std::fprintf(stderr, "kardenza: cannot write the icons into %s\n", qPrintable(options.WriteIcons));
    return 1;
  }

  if (!options.PictureSheet.isEmpty()) {
    if (Ui::WritePictureSheet(options.PictureSheet, options.Ratio)) return 0;
    std::fprintf(stderr, "kardenza: cannot write %s\n", qPrintable(options.PictureSheet));
    return 1;
  }

  if (options.Start.DataDir.isEmpty())
    options.Start.DataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kardenza";
  QDir().mkpath(options.Start.DataDir);
  const QString instance = InstanceName(options.Start.DataDir);
  if (WakeRunningCopy(instance)) return 0;
  QLocalServer::removeServer(instance);  // a copy that crashed leaves its socket behind
  QLocalServer server;
  server.listen(instance);

  if (!options.Start.Language.isEmpty()) {
    Ui::TKAppLanguage::Instance().LangDirs = Ui::DefaultLangDirs(options.Start.DataDir);
    Ui::TKAppLanguage::Instance().SetLanguage(options.Start.Language);  // the window says what went wrong
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  Ui::TSplashForm splash(screen ? screen->depth() : 32);
  if (screen) splash.move(screen->geometry().center() - splash.rect().center());

  CloseOnSignals(app);
  Ui::TMainWindow window(options.Start);
  QObject::connect(&server, &QLocalServer::newConnection, &window, [&] {
    while (QLocalSocket* peer = server.nextPendingConnection()) {
      peer->deleteLater();
      window.RestoreApplication();
    }
  });
  // Maximised as the last run ended; un-maximising gives back the game's own size.
  if (window.Main().Settings.Maximised)
    window.showMaximized();
  else
    window.show();
  // The splash goes up with the window, in the same pass of the event loop: building the
  // window takes less time than painting a splash before it would.
  splash.show();
  splash.raise();  // over the new window where no window manager keeps it on top
  splash.HideAfter(2000);
  if (options.QuitAfterMs >= 0) QTimer::singleShot(options.QuitAfterMs, &window, &QWidget::close);
  const int result = app.exec();
  if (Signalled) window.CloseWithoutAsking();

  if (!options.DumpTable.isEmpty()) {
    const auto& main = window.Main();
    QSaveFile out(options.DumpTable);
    const std::string json = Framework::TableJson(main, main.GameNumber, main.WonCount > 0);
    if (!out.open(QIODevice::WriteOnly) || out.write(json.data(), static_cast<qint64>(json.size())) < 0 ||
        !out.commit()) {
      std::fprintf(stderr, "kardenza: cannot write %s\n", qPrintable(options.DumpTable));
      return result ? result : 1;
    }
  }
  return result;
}
