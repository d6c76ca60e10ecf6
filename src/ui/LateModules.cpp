/*
 * Finds the score history's chart module on first use, loads it and calls the function it has
 * registered through SetScoreHistoryShower.
 */
#include "ui/LateModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

#include "ui/Translation.h"

namespace Ui {

QStringList ModuleCandidates(const QString& file) {
  const QString bin = QCoreApplication::applicationDirPath();
  return {bin + "/" + file, QDir::cleanPath(bin + "/" KARDENZA_MODULE_DIR "/" + file)};
}

namespace {

// A static inside a function exists from its first use, so a module may register while its own
// static objects are being built.
TShowScoreHistory& Shower() {
  static TShowScoreHistory show = nullptr;
  return show;
}

}  // namespace

void SetScoreHistoryShower(TShowScoreHistory show) { Shower() = show; }

void ShowScoreHistory(Framework::TMain_F& main, QWidget* parent) {
  if (!Shower()) {
    // Loading the module registers its window; QLibrary keeps it loaded until the end.
    for (const QString& file : ModuleCandidates("kardenza-charts.so")) {
      QLibrary module(file);
      // A module that loads without registering does not end the search; the next candidate is
      // tried.
      if (QFileInfo::exists(file) && module.load() && Shower()) break;
    }
  }
  if (Shower()) {
    Shower()(main, parent);
    return;
  }
  QMessageBox::warning(parent, "Kardenza", Tr("The score history cannot be shown: its chart module is missing."));
}

}  // namespace Ui
