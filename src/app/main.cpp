// Kardenza's entry point: the window with the card table, or one of the command-line jobs
// that need no window (the picture sheet).

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <sys/socket.h>
#include <unistd.h>

#include "engine/Card.h"
#include "engine/Deck.h"
#include "ui/HostWindow.h"
#include "ui/PictureSheet.h"

namespace {

struct TOptions {
  QString PictureSheet;    // --picture-sheet OUT.png
  double Ratio = 1;        // --ratio R
  QString DumpTable;       // --dump-table-on-exit FILE
  std::optional<unsigned> Seed;  // --seed N
  int QuitAfterMs = -1;    // --quit-after-ms N
};

void Usage() {
  std::fputs(
      "usage: kardenza [--seed N] [--dump-table-on-exit FILE] [--quit-after-ms N]\n"
      "       kardenza --picture-sheet OUT.png [--ratio R]\n",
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
    } else if (a == "--ratio" && hasValue) {
      if (!number(v) || !(v >= 1 && v <= 8)) return false;
      o.Ratio = v;
    } else if (a == "--dump-table-on-exit" && hasValue) {
      o.DumpTable = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--seed" && hasValue) {
      if (!number(v) || v < 0 || v > 4294967295.0) return false;
      o.Seed = static_cast<unsigned>(v);
    } else if (a == "--quit-after-ms" && hasValue) {
      if (!number(v) || v < 0 || v > 86400000) return false;
      o.QuitAfterMs = static_cast<int>(v);
    } else if (a.starts_with("-platform") || a.starts_with("-style") || a.starts_with("-display")) {
      ++i;  // Qt's own options take one value; QApplication reads them
    } else if (!a.starts_with("-")) {
      continue;  // a saved game to open: not yet
    } else {
      return false;
    }
  }
  return true;
}

QString CardText(int cardFace) {
  static constexpr std::string_view ranks = "A23456789TJQK", suits = "CDHS";
  const int r = Cardscmp::RankOf(cardFace), s = Cardscmp::SuitOf(cardFace);
  if (r < 1 || r > 13 || s < 1 || s > 4) return QStringLiteral("??");
  return QString(QChar(ranks[r - 1])) + QChar(suits[s - 1]);
}

// Every pile in creation order with its cards bottom to top.
QByteArray TableJson(const Cardscmp::TForm& form) {
  QJsonArray piles;
  for (const Cardscmp::TDeck* d : form.Decks()) {
    QJsonArray cards;
    std::vector<const Cardscmp::TCard*> stack;
    for (const Cardscmp::TCard* c = d->TopCard(); c; c = c->Below) stack.push_back(c);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      cards.append(QJsonObject{{"id", (*it)->CardID}, {"card", CardText((*it)->CardFace())},
                               {"up", (*it)->Face()}});
    piles.append(QJsonObject{{"id", d->DeckID()}, {"left", d->Left()}, {"top", d->Top()},
                             {"count", d->CardsCount()}, {"cards", cards}});
  }
  return QJsonDocument(QJsonObject{{"piles", piles}}).toJson(QJsonDocument::Indented);
}

// SIGTERM and SIGINT end the event loop like closing the window does.
int SignalPipe[2] = {-1, -1};
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(SignalPipe[0], &byte, 1);
}

void QuitOnSignals(QApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char byte;
    [[maybe_unused]] const auto n = ::read(SignalPipe[1], &byte, 1);
    QApplication::closeAllWindows();
    QApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  // The picture sheet needs no screen.
  if (!options.PictureSheet.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kardenza"));
  QApplication::setOrganizationName(QStringLiteral("Quillet Cards"));

  if (!options.PictureSheet.isEmpty()) {
    if (Ui::WritePictureSheet(options.PictureSheet, options.Ratio)) return 0;
    std::fprintf(stderr, "kardenza: cannot write %s\n", qPrintable(options.PictureSheet));
    return 1;
  }

  QuitOnSignals(app);
  const unsigned seed =
      options.Seed ? *options.Seed : static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch());
  Ui::THostWindow window(seed);
  window.show();
  if (options.QuitAfterMs >= 0) QTimer::singleShot(options.QuitAfterMs, &window, &QWidget::close);
  const int result = app.exec();

  if (!options.DumpTable.isEmpty()) {
    QSaveFile out(options.DumpTable);
    if (!out.open(QIODevice::WriteOnly) || out.write(TableJson(window.Form())) < 0 || !out.commit()) {
      std::fprintf(stderr, "kardenza: cannot write %s\n", qPrintable(options.DumpTable));
      return result ? result : 1;
    }
  }
  return result;
}
