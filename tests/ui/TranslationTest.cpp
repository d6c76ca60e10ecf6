/*
 * Checks that windows, messages and menus follow the chosen language and return to their own
 * texts. The first fixture writes small language files into a temporary directory, one good and
 * two unreadable; a derived one points the same language object at the shipped files. That object
 * is a single instance shared by the whole program, so each test must put it back to the native
 * language. One test also compares the built-in list of native texts with what the real windows
 * show.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "QtTestApp.h"
#include "framework/Main_F.h"
#include "i18n/LangFile.h"
#include "support/FakePlatform.h"
#include "ui/OptionsDialog.h"
#include "ui/Translation.h"

namespace Ui {
namespace {

class Translation : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Main.FormCreate();
    // Compiles a small source text and stores its binary form. std::get throws if the compiler
    // returned anything but a language file, so an error in this text stops the test here.
    // Options.Caption is the window's own title, and the other entries name components inside it.
    Write("deutsch.lng", I18n::WriteLangFile(std::get<I18n::TKLangFile>(I18n::CompileLangSource(
                             "Language = Deutsch\n[Options]\nOptions.Caption = Optionen\nOkBtn.Caption = &Gut\n"
                             "Background.Caption = Hintergrund\nUndoredo_RG.Caption = Zurück\n"
                             "IncludeBtn.Hint = Hinzu\n"))));
    // Begins like a version 3.10 file but stops after two more bytes, so reading it must fail as
    // incomplete.
    Write("kaputt.lng", {'L', 'F', '3', '.', '1', '0', 1, 0});
    // Carries a version number the reader does not know, which must give a different error from a
    // damaged file.
    Write("alt.lng", {'L', 'F', '9', '.', '0', '0'});
    // Replaces the whole list, so no language file outside the temporary directory can be found.
    Language.LangDirs = {Dir.path()};
  }
  void TearDown() override {
    // The instance outlives the fixture. Without this the next test would start in German and
    // search a deleted directory.
    Language.SetLanguage(I18n::NativeLanguage);
    Language.LangDirs.clear();
  }
  void Write(const QString& name, const std::vector<std::uint8_t>& bytes) {
    QFile f(Dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  QTemporaryDir Dir;
  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;
  // Depends on Dir, Fake and Store, which are therefore declared above it.
  Framework::TMain_F Main{Fake.Get(), Store, Framework::TDataFiles{Dir.filePath("data").toStdString()}};
  TKAppLanguage& Language = TKAppLanguage::Instance();
};

TEST_F(Translation, AnOpenWindowFollowsEveryChangeAndComesBackToItsOwnTexts) {
  TOptions dialog(Main, {});
  ASSERT_EQ(Language.Available().size(), 2u) << "Native and the one readable file";
  // The name is matched without regard to case: this call uses the file's lower-case name, another
  // test uses "Deutsch", and Current() gives the name written in the file.
  ASSERT_TRUE(Language.SetLanguage("deutsch"));
  EXPECT_EQ(Language.Current(), "Deutsch");
  EXPECT_EQ(dialog.windowTitle(), "Optionen");
  EXPECT_EQ(dialog.OkBtn->text(), "&Gut");
  // The caption of a page is shown as its tab's text, not on the page itself.
  EXPECT_EQ(dialog.PageControl1->tabText(1), "Hintergrund");
  EXPECT_EQ(dialog.Undoredo_RG->title(), "Zurück");
  EXPECT_EQ(dialog.IncludeBtn->toolTip(), "Hinzu");
  EXPECT_EQ(dialog.CancelBtn->text(), "&Cancel") << "what the file lacks keeps its own text";
  TOptions later(Main, {});
  EXPECT_EQ(later.OkBtn->text(), "&Gut") << "a window made afterwards starts translated";
  // The dialog was opened before any switch, so it must still know each designed text, the tool
  // tip included, after German has overwritten it.
  ASSERT_TRUE(Language.SetLanguage("Native"));
  EXPECT_EQ(dialog.windowTitle(), "Options");
  EXPECT_EQ(dialog.OkBtn->text(), "&OK");
  EXPECT_EQ(dialog.PageControl1->tabText(1), "Background");
  EXPECT_EQ(dialog.IncludeBtn->toolTip(), "Add selected game to Favorite games group");
}

TEST_F(Translation, AMissingOrBadFileLeavesTheLanguageInPlace) {
  ASSERT_TRUE(Language.SetLanguage("Deutsch"));
  struct Case {
    const char* Name;
    const char* Says;
  };
  // Each name fails for its own reason, and each failure must leave the German loaded above in
  // use.
  for (const Case c : {Case{"Klingonisch", "No such language file"}, Case{"kaputt", "incomplete or damaged"},
                       Case{"alt", "Can't read this version of language file"}}) {
    QString error;
    EXPECT_FALSE(Language.SetLanguage(c.Name, &error)) << c.Name;
    EXPECT_TRUE(error.contains(c.Says)) << error.toStdString();
    EXPECT_EQ(Language.Current(), "Deutsch");
  }
  EXPECT_EQ(Language.MenuText("Game1", "&Game"), "&Game") << "the file has no menu texts";
}

}  // namespace
}  // namespace Ui

#include "framework/Menu.h"
#include "ui/AboutBox.h"
#include "ui/ClearStatisticsDialog.h"
#include "ui/DeckOptionsDialog.h"
#include "ui/EmptyColumnDialog.h"
#include "ui/GameNumberDialog.h"
#include "ui/KingChoiceDialog.h"
#include "ui/PictureDialog.h"
#include "ui/PlayerListDialog.h"
#include "ui/PlayerNameDialog.h"
#include "ui/PublishWindow.h"
#include "ui/SelectGameDialog.h"
#include "ui/SolverPanel.h"
#include "ui/StatisticsWindow.h"
#include "ui/TopScoresWindow.h"
#include "ui/WinDialog.h"

namespace Ui {
namespace {

// Takes white space off both ends. Captions are often padded to place them, as in " Won:", and the
// native texts are listed without the padding.
std::string Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Every text the language files translate names a component of its window that shows
// exactly that text: a renamed component or a changed caption fails here, not silently
// in some language.
TEST_F(Translation, TheProgramsOwnTextsMatchItsWindows) {
  // Declared before the windows, so it still exists when the deck form that was given it is
  // destroyed.
  std::string back;
  std::vector<std::unique_ptr<QWidget>> windows;
  windows.emplace_back(new TOptions(Main, {}));
  windows.emplace_back(new TPictureForm(Main.Settings, "Cloth3"));
  windows.emplace_back(new TAboutBox(Main.Settings));
  windows.emplace_back(new TSplashForm(32));
  windows.emplace_back(new TGameDlg(Main));
  windows.emplace_back(new TShuffle_Form);
  windows.emplace_back(new TDeckForm(Main, back));
  windows.emplace_back(new TStatForm(Main));
  windows.emplace_back(new TWinDlg);
  windows.emplace_back(new TUser_Form(Main.Players, 0));
  windows.emplace_back(new TEditPlayer_Form);
  windows.emplace_back(new TCStatF(Main));
  windows.emplace_back(new TEmptyColDlg);
  windows.emplace_back(new TSuitForm);
  windows.emplace_back(new TSolverDlg(Solver::TSolution{}, false));
  windows.emplace_back(new TSolverStatus);
  windows.emplace_back(new THiscoreForm(Main));
  windows.emplace_back(new TWebPubForm(Main));
  // Keyed by component path and property, so a caption and a hint of the same component stay
  // apart.
  std::map<std::pair<std::string, std::string>, std::string> shown;
  std::set<std::string> owners;
  for (const auto& w : windows) {
    // Kept apart from the texts, so a window missing altogether is reported differently from a
    // missing component.
    owners.insert(w->objectName().toStdString());
    for (const I18n::TNativeText& t : WindowTexts(w.get())) shown[{t.Component, t.Property}] = Trimmed(t.Text);
  }
  for (const I18n::TNativeText& t : I18n::NativeTexts()) {
    // The part before the first dot names the window. A path without a dot is the window itself,
    // since find then gives npos and substr takes it all.
    const std::string owner = t.Component.substr(0, t.Component.find('.'));
    if (owner == I18n::StringsWindow) continue;  // composed while running, no component's
    if (owner == "Main_F") {
      // 7 is the length of "Main_F.", so "Main_F.Game1" becomes "Game1".
      const Framework::TMenuItem* item = Framework::FindItem(Main.MainMenu, t.Component.substr(7));
      bool top = false;
      // Top-level menus are looked up by name here. If FindItem does not return one, only its
      // presence is checked and not its caption.
      for (const auto& m : Main.MainMenu) top = top || m.Name == t.Component.substr(7);
      ASSERT_TRUE(item || top) << t.Component;
      if (item) {
        EXPECT_EQ(Trimmed(item->Caption), t.Text) << t.Component;
      }
      continue;
    }
    ASSERT_TRUE(owners.count(owner)) << "no window " << owner;
    const auto it = shown.find({t.Component, t.Property});
    ASSERT_NE(it, shown.end()) << t.Component << "." << t.Property;
    EXPECT_EQ(it->second, t.Text) << t.Component << "." << t.Property;
  }
}

}  // namespace
}  // namespace Ui

#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include "ui/QtPlatform.h"

namespace Ui {
namespace {

// The shipped translations as the program finds them beside itself.
class ShippedTranslation : public Translation {
 protected:
  // The base sets LangDirs to its temporary directory, so the shipped path must be set after it.
  void SetUp() override {
    Translation::SetUp();
    Language.LangDirs = {QStringLiteral(KARDENZA_LANG_FILES)};
  }
};

// The message box that shows next, read from inside its modal loop and answered No.
struct TBoxSeen {
  QString Title, Text;
  QStringList Buttons;
};
// Call this before opening the box, because the box blocks its caller. A 5 ms timer then looks for
// a visible message box from inside the modal loop. The next box must open while `seen` is still
// alive, since the timer writes to it.
void ReadNextBox(TBoxSeen& seen) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        // Stopped before the box is answered, so it cannot fire again on the same box. Deletion
        // waits for the event loop because the timer is still sending its signal.
        poll->stop();
        poll->deleteLater();
        seen.Title = box->windowTitle();
        seen.Text = box->text();
        for (QAbstractButton* b : box->buttons()) seen.Buttons << b->text();
        // Platforms order the buttons differently; sorting makes the list comparable.
        seen.Buttons.sort();
        // Either branch ends the modal loop and lets the blocked MessageBox call return.
        if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
        else box->reject();
        return;
      }
  });
  poll->start(5);
}

TEST_F(ShippedTranslation, MessagesHeadersAndListItemsFollowTheLanguage) {
  struct Case {
    const char* Language;
    const char* Message;
    QStringList Buttons;
    const char* Header;
    const char* Category;
    const char* Tab;
  };
  // Button texts are given in sorted order to match ReadNextBox. Native comes last, so it also
  // shows that the English texts return after two translations.
  for (const Case& c : {Case{"Deutsch", "Dieser Zug ist nicht erlaubt", {"&Ja", "&Nein"}, "Verh. G/V", "Alle Spiele",
                             "Gespielte Einträge"},
                        Case{"Français", "Ce coup n’est pas permis", {"&Non", "&Oui"}, "Rapport G/P", "Tous les jeux",
                             "Jeux joués"},
                        Case{"Native", "This move is not allowed", {"&No", "&Yes"}, "W/L Ratio", "All Games",
                             "Filled records"}}) {
    SCOPED_TRACE(c.Language);
    QString error;
    ASSERT_TRUE(Language.SetLanguage(c.Language, &error)) << error.toStdString();
    QWidget owner;
    TQtDialogs dialogs(&owner);
    TBoxSeen seen;
    ReadNextBox(seen);
    dialogs.MessageBox("This move is not allowed", "Kardenza", Platform::TMsgIcon::Warning,
                       Platform::TMsgButtons::YesNo);
    EXPECT_EQ(seen.Text, QString::fromUtf8(c.Message));
    EXPECT_EQ(seen.Buttons, c.Buttons);

    // Built after the switch, so it has to pick up the language by itself. Its header texts come
    // from the grid's model and not from a widget's caption.
    TStatForm stat(Main);
    EXPECT_EQ(stat.Statistics_SG->model()->headerData(Framework::scRatio, Qt::Horizontal).toString(),
              QString::fromUtf8(c.Header));
    EXPECT_EQ(stat.TabControl1->tabText(Framework::StatTabFilled), QString::fromUtf8(c.Tab));
    TGameDlg games(Main);
    games.show();
    EXPECT_EQ(games.GameType_CB->itemText(0), QString::fromUtf8(c.Category));
    games.hide();
  }
  // The loop ended on Native, where a composed caption comes back as given.
  EXPECT_EQ(Language.MenuText("GameHelp1", "Klondike Help"), "Klondike Help");
  ASSERT_TRUE(Language.SetLanguage("Deutsch"));
  // The game's name is kept while the words around it are translated and change places.
  EXPECT_EQ(Language.MenuText("GameHelp1", "Klondike Help"), "Hilfe zu Klondike") << "a composed menu caption";
  QString error;
  EXPECT_FALSE(Language.SetLanguage("Klingonisch", &error));
  // The error is itself given in the language still in use. Only its beginning is compared, as the
  // wanted name follows the opening quote.
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("Keine solche Sprachdatei „"))) << error.toStdString();
}

// A caption the program composed stays when the window is translated as it is shown.
TEST_F(ShippedTranslation, ACaptionTheProgramComposedIsNotTakenBackToTheDesignedOne) {
  ASSERT_TRUE(Language.SetLanguage("Deutsch"));
  TStatForm stat(Main);
  // Set before show(), which translates the window and could otherwise put the plain caption back.
  stat.setWindowTitle(Tr(Framework::StatisticsCaption("Ann")));
  stat.show();
  EXPECT_EQ(stat.windowTitle(), QString::fromUtf8("Statistik für den Spieler „Ann“"));
  stat.hide();
  TStatForm plain(Main);
  plain.show();
  // The counterpart: with no composed caption, the designed title is translated as usual.
  EXPECT_EQ(plain.windowTitle(), "Statistik");
  plain.hide();
}

}  // namespace
}  // namespace Ui
