#pragma once
// The help viewer: pages help/<context>.html and help/contents.html found beside the
// executable (build tree) or under the installation prefix, shown in a small browser with
// back, forward, contents and find in the page. A topic or link without a page shows the
// contents page.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace Ui {

class THelpViewer : public QDialog {
  Q_OBJECT

 public:
  // Pages are looked up in `folders`, first match wins.
  explicit THelpViewer(QStringList folders, QWidget* parent = nullptr);

  // Opens a topic (0: the contents); false when there is no help at all.
  bool OpenContext(int context);
  // Finds `text` in the page after the cursor (before it, backwards), wrapping round once.
  bool Find(const QString& text, bool backwards = false);

  QTextBrowser* Browser() const { return Page; }
  QUrl Current() const;

 private:
  void Follow(const QUrl& link);
  void Open(const QString& file);
  void Changed();

  QStringList Folders;
  QTextBrowser* Page = nullptr;
  QLineEdit* FindText = nullptr;
  QToolButton* BackButton = nullptr;
  QToolButton* ForwardButton = nullptr;
};

// Shows a topic in the application's viewer (one window, reused); while a modal dialog
// is open the viewer opens over it, modal too.
void ShowHelp(QWidget* parent, int context, const QString& title);
// The folders searched for help pages, first match wins.
QStringList HelpFolders();
// The folder of the program's installed data (share/kardenza under the prefix, or the
// executable's folder in the build tree), first match wins.
QStringList DataFolders();

}  // namespace Ui
