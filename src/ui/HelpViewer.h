#pragma once
// Help pages by context number: help/<context>.html (contents: help/contents.html) in
// the data or program folder, shown in a small in-app browser.

#include <QString>

class QWidget;

namespace Ui {

// Context 0 opens the contents page.
void ShowHelp(QWidget* parent, int context, const QString& title);
// The folders searched for help pages, first match wins.
QStringList HelpFolders();

}  // namespace Ui
