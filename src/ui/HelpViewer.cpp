/*
 * Shows help pages in a text browser with its own history, search field and title. A context
 * number (OpenContext) or a clicked link (Follow) is turned into a file by the framework's lookup
 * over Folders, and the browser then loads that file. Changed follows the browser's signals and
 * keeps the buttons and the title in step with the page. ShowHelp picks the window: one shared
 * viewer that stays open beside the game, or a temporary modal one over a modal dialog.
 */
#include "ui/HelpViewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/HelpPages.h"

namespace Ui {

namespace {

std::vector<std::filesystem::path> Paths(const QStringList& folders) {
  std::vector<std::filesystem::path> paths;
  for (const QString& f : folders) paths.emplace_back(f.toStdString());
  return paths;
}

QString FromPath(const std::filesystem::path& p) { return QDir::cleanPath(QString::fromStdString(p.string())); }

// Becomes null by itself when the viewer is deleted, on close or together with its parent, so
// ShowHelp can test it and build a new one.
QPointer<THelpViewer> Shared;

}  // namespace

// A program in /opt/k/bin gives /opt/k/bin first and then /opt/k/share/kardenza; cleanPath folds
// the "..".
QStringList DataFolders() {
  const QString app = QCoreApplication::applicationDirPath();
  return {app, QDir::cleanPath(app + "/../share/kardenza")};
}

QStringList HelpFolders() {
  QStringList folders;
  for (const QString& f : DataFolders()) folders << f + "/help";
  return folders;
}

THelpViewer::THelpViewer(QStringList folders, QWidget* parent) : QDialog(parent), Folders(std::move(folders)) {
  setObjectName("HelpViewer");
  setWindowTitle("Kardenza Help");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* bar = new QHBoxLayout;
  const auto button = [&](const QString& text, const QString& icon, QStyle::StandardPixmap fallback,
                          const QString& tip) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setIcon(QIcon::fromTheme(icon, style()->standardIcon(fallback)));
    b->setToolButtonStyle(::Qt::ToolButtonTextBesideIcon);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  BackButton = button("&Back", "go-previous", QStyle::SP_ArrowBack, "Back (Alt+Left)");
  ForwardButton = button("&Forward", "go-next", QStyle::SP_ArrowForward, "Forward (Alt+Right)");
  QToolButton* contents = button("&Contents", "go-home", QStyle::SP_DirHomeIcon, "All games and how to play");
  bar->addStretch(1);
  auto* findLabel = new QLabel("F&ind:", this);
  FindText = new QLineEdit(this);
  FindText->setObjectName("FindText");
  FindText->setPlaceholderText("Find in page");
  FindText->setClearButtonEnabled(true);
  findLabel->setBuddy(FindText);
  bar->addWidget(findLabel);
  bar->addWidget(FindText);
  layout->addLayout(bar);

  Page = new QTextBrowser(this);
  Page->setObjectName("HelpPage");
  Page->setOpenLinks(false);  // every link goes through Follow, so a missing page never shows blank
  layout->addWidget(Page, 1);

  connect(BackButton, &QToolButton::clicked, Page, &QTextBrowser::backward);
  connect(ForwardButton, &QToolButton::clicked, Page, &QTextBrowser::forward);
  connect(contents, &QToolButton::clicked, this, [this] { OpenContext(0); });
  connect(Page, &QTextBrowser::anchorClicked, this, &THelpViewer::Follow);
  connect(Page, &QTextBrowser::sourceChanged, this, &THelpViewer::Changed);
  connect(Page, &QTextBrowser::historyChanged, this, &THelpViewer::Changed);
  connect(FindText, &QLineEdit::returnPressed, this, [this] { Find(FindText->text()); });
  // textEdited comes from typing, so the red of a failed search goes as soon as the player changes
  // the text.
  connect(FindText, &QLineEdit::textEdited, this, [this] { FindText->setStyleSheet({}); });
  new QShortcut(QKeySequence::Back, this, [this] { Page->backward(); });
  new QShortcut(QKeySequence::Forward, this, [this] { Page->forward(); });
  new QShortcut(QKeySequence::Find, this, [this] {
    FindText->setFocus();
    FindText->selectAll();
  });
  new QShortcut(QKeySequence::FindNext, this, [this] { Find(FindText->text()); });
  new QShortcut(QKeySequence::FindPrevious, this, [this] { Find(FindText->text(), true); });
  resize(640, 560);
  // No signal has come yet; this disables Back and Forward and sets the plain title.
  Changed();
}

QUrl THelpViewer::Current() const { return Page->source(); }

bool THelpViewer::OpenContext(int context) {
  const auto page = Framework::FindHelpPage(Paths(Folders), context);
  if (!page) {
    // setHtml replaces the text but not the source, so no sourceChanged follows and Changed is
    // called by hand.
    Page->setHtml("<h3>No help</h3><p>The help pages of Kardenza are not installed.</p>");
    Changed();
    return false;
  }
  Open(FromPath(*page));
  return true;
}

void THelpViewer::Open(const QString& file) {
  const QUrl url = QUrl::fromLocalFile(file);
  // setSource does not load a page again when the address is the same. The reload matters after
  // the "No help" text, which covers the page while the source still names the old file.
  if (Page->source() == url)
    Page->reload();
  else
    Page->setSource(url);
}

// Resolves the link against the page shown and sorts it: an address that is not a local file goes
// to the desktop, an anchor in the same page just scrolls, and another file is looked up in the
// help folders. A link the lookup cannot resolve leaves the page as it is.
void THelpViewer::Follow(const QUrl& link) {
  const QUrl target = Page->source().resolved(link);
  if (!target.isLocalFile()) {
    QDesktopServices::openUrl(target);
    return;
  }
  if (target.adjusted(QUrl::RemoveFragment) == Page->source().adjusted(QUrl::RemoveFragment)) {
    if (target.hasFragment()) Page->scrollToAnchor(target.fragment());
    return;
  }
  const auto page = Framework::ResolveHelpLink(target.toLocalFile().toStdString(), Paths(Folders));
  if (!page) return;
  QUrl url = QUrl::fromLocalFile(FromPath(*page));
  // The lookup may answer with another page than the one linked; the anchor is kept just when both
  // are the same file, since it has no meaning elsewhere.
  if (QFileInfo(url.toLocalFile()) == QFileInfo(target.toLocalFile())) url.setFragment(target.fragment());
  Page->setSource(url);
}

bool THelpViewer::Find(const QString& text, bool backwards) {
  if (text.isEmpty()) return false;
  const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags{};
  bool found = Page->find(text, flags);
  if (!found) {
    // Round once from the other end of the page.
    QTextCursor cursor = Page->textCursor();
    // The second search covers the whole page, so a second miss means the text is not there. The
    // cursor then stays at the end it was moved to.
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    Page->setTextCursor(cursor);
    found = Page->find(text, flags);
  }
  FindText->setStyleSheet(found ? QString() : QString("QLineEdit { background: #f8d0d0; }"));
  return found;
}

void THelpViewer::Changed() {
  BackButton->setEnabled(Page->isBackwardAvailable());
  ForwardButton->setEnabled(Page->isForwardAvailable());
  const QString title = Page->documentTitle();
  const QString help = "Kardenza Help";
  // A page titled "Klondike" gives "Klondike - Kardenza Help"; an untitled page or one titled
  // "Kardenza Help" gives the plain name, not the name twice.
  setWindowTitle(title.isEmpty() || title == help ? help : title + " - " + help);
}

void ShowHelp(QWidget* parent, int context, const QString&) {
  // A modal dialog blocks input to the other windows, the shared viewer among them. A separate
  // viewer, child of the dialog, runs here until it is closed and is then destroyed.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != Shared) {
    THelpViewer viewer(HelpFolders(), modal);
    viewer.OpenContext(context);
    viewer.exec();
    return;
  }
  if (!Shared) {
    Shared = new THelpViewer(HelpFolders(), parent ? parent->window() : nullptr);
    Shared->setAttribute(::Qt::WA_DeleteOnClose);
  }
  Shared->OpenContext(context);
  Shared->show();
  // The viewer may already be open behind the main window.
  Shared->raise();
  Shared->activateWindow();
}

}  // namespace Ui
