#include "ui/HelpViewer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace Ui {

QStringList HelpFolders() {
  const QString app = QCoreApplication::applicationDirPath();
  QStringList folders{app + "/help", app + "/../share/kardenza/help"};
#ifdef KARDENZA_SOURCE_HELP
  folders << QStringLiteral(KARDENZA_SOURCE_HELP);
#endif
  return folders;
}

void ShowHelp(QWidget* parent, int context, const QString& title) {
  const QString name = context == 0 ? "contents.html" : QString::number(context) + ".html";
  QString found;
  for (const QString& folder : HelpFolders()) {
    if (QFileInfo::exists(folder + "/" + name)) {
      found = QDir(folder).absoluteFilePath(name);
      break;
    }
  }
  QDialog dialog(parent);
  dialog.setObjectName("HelpViewer");
  dialog.setWindowTitle(title.isEmpty() ? "Kardenza Help" : title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* browser = new QTextBrowser(&dialog);
  browser->setOpenExternalLinks(true);
  if (found.isEmpty())
    browser->setHtml(QString("<h3>No help page</h3><p>There is no help page for topic %1 yet.</p>").arg(context));
  else
    browser->setSource(QUrl::fromLocalFile(found));
  layout->addWidget(browser);
  dialog.resize(560, 480);
  dialog.exec();
}

}  // namespace Ui
