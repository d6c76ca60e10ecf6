#pragma once
// The file dialogs of the saved-game commands: "&Open Game...", "Sa&ve Game" and
// "Save &As...". TMain_F decides the folder, the proposed name and everything that happens
// with the file; these only ask the player.

#include <memory>

#include "framework/Main_F.h"

class QFileDialog;
class QWidget;

namespace Ui {

// The dialog for one of the core's requests, set up and not yet shown.
std::unique_ptr<QFileDialog> MakeFileDialog(const Framework::TMain_F::TFileRequest& request, bool save,
                                            QWidget* parent);
// "&Open Game...". True when a game was opened: the window then takes that game's size.
bool OpenGame1Dialog(Framework::TMain_F& main, QWidget* parent);
// "Sa&ve Game": writes without asking.
void Save1Command(Framework::TMain_F& main);
// "Save &As...".
void SaveAs1Dialog(Framework::TMain_F& main, QWidget* parent);

}  // namespace Ui
