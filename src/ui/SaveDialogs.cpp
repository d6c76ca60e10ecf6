#include "ui/SaveDialogs.h"

#include <QFileDialog>

#include "ui/Translation.h"

namespace Ui {

namespace {

using TRequest = Framework::TMain_F::TFileRequest;

// "Kardenza game (*.kdz)|*.kdz" -> "Kardenza game (*.kdz)": Qt reads the pattern from the
// brackets of the description.
QString QtFilter(const std::string& filter) {
  return Tr(filter.substr(0, filter.find('|')));
}

Framework::TMain_F::TAskFile Asker(bool save, QWidget* parent) {
  return [save, parent](const TRequest& request) -> std::optional<std::string> {
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, save, parent);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return dialog->selectedFiles().front().toStdString();
  };
}

}  // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(const TRequest& request, bool save, QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  dialog->setObjectName(save ? "SaveDialog1" : "OpenDialog1");
  // The same dialog on every desktop, and one the tests can reach.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setNameFilter(QtFilter(request.Filter));
  if (!request.Folder.empty()) dialog->setDirectory(QString::fromStdString(request.Folder.string()));
  if (save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix("kdz");
    dialog->setOption(QFileDialog::DontConfirmOverwrite);  // an existing game is replaced without asking
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  if (!request.FileName.empty()) dialog->selectFile(QString::fromStdString(request.FileName));
  return dialog;
}

bool OpenGame1Dialog(Framework::TMain_F& main, QWidget* parent) {
  return main.OpenGame1Click(Asker(false, parent));
}

void Save1Command(Framework::TMain_F& main) { main.SaveAs1Click(true); }

void SaveAs1Dialog(Framework::TMain_F& main, QWidget* parent) { main.SaveAs1Click(false, Asker(true, parent)); }

}  // namespace Ui
