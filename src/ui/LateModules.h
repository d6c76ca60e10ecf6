#pragma once
// The parts of the program that a start does not need live in modules of their own, loaded
// when first used: the audio output (Qt Multimedia) and the score history's chart (Qt Charts).
// They lie beside the program in the build tree and under the library folder when installed.

#include <QString>
#include <QStringList>

class QWidget;

namespace Framework {
class TMain_F;
}

namespace Ui {

// Where the module `file` (e.g. "kardenza-audio.so") is looked for, in order.
QStringList ModuleCandidates(const QString& file);

// The score history window (charts/ScoreHistoryWindow.h), modal over `parent`, from the
// charts module, loaded the first time; where the module is missing, a message says so.
void ShowScoreHistory(Framework::TMain_F& main, QWidget* parent);

// How the charts module hands its window to the program: it registers it when loaded (or
// when linked in, as the tests do).
using TShowScoreHistory = void (*)(Framework::TMain_F& main, QWidget* parent);
void SetScoreHistoryShower(TShowScoreHistory show);

}  // namespace Ui
