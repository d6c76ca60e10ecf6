#pragma once
// TKAppLanguage, the one language of the running program, and TKMLang, the translation of
// one window: every named component's caption and hint replaced by the current language
// file's text, and given back its own when the language is "Native" again.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "i18n/LangFile.h"

class QMessageBox;
class QWidget;

namespace Ui {

struct TLanguageChoice {
  QString Name;  // as the file names itself ("Deutsch")
  QString File;
};

class TKAppLanguage {
 public:
  static TKAppLanguage& Instance();

  // The folders searched for language files, in order.
  QStringList LangDirs;
  QString Current() const { return CurrentName; }
  bool IsNative() const { return !Loaded; }
  const I18n::TKLangFile* File() const { return Loaded.get(); }

  // "Native" first, then every readable language file of the folders, by name.
  std::vector<TLanguageChoice> Available() const;
  // Makes `name` current (a language's own name, or its file's) and translates every
  // window. A missing or unreadable file leaves the current language; `error` says why.
  bool SetLanguage(const QString& name, QString* error = nullptr);

  // A window to translate now and at every change, until it is destroyed. Every window
  // of the program is also translated as it is first shown, registered or not.
  void Register(QWidget* window);
  // Called after every change (the main window's menus follow their own model).
  std::function<void()> OnChanged;

  // The text of a main-menu item: the current language's when `native` is the item's
  // own caption, else `native` translated as a composed text ("Klondike Help").
  QString MenuText(const std::string& name, const std::string& native) const;

 private:
  QString CurrentName = I18n::NativeLanguage;
  std::shared_ptr<const I18n::TKLangFile> Loaded;
  std::vector<QPointer<QWidget>> Windows;
  std::unique_ptr<QObject> Watcher;  // translates windows as they are shown
};

// TKMLang's translation of one window with `file` (nullptr: its native texts).
void TranslateWindow(QWidget* window, const I18n::TKLangFile* file);

// The texts of a window as the translation sees them (component, property, text), every
// named component's, listed or not.
std::vector<I18n::TNativeText> WindowTexts(QWidget* window);

// A text the program composed (a message, a status text, a header, a list item) in the
// current language (I18n::Translate); the text itself in the native language.
QString Tr(std::string_view text);
QString Tr(const char* text);
QString Tr(const QString& text);
// The [Strings] entry `name` in the current language (I18n::StringText).
QString TrName(std::string_view name, std::string_view native);
// The standard buttons of a message box (OK, Cancel, Yes, No) in the current language.
void TranslateButtons(QMessageBox& box);

// The default language folders: "lang" beside the program (the build tree) and in the
// installed data folder, where the help pages are found, and "lang" in the user's data
// folder.
QStringList DefaultLangDirs(const QString& dataDir);

}  // namespace Ui
