/*
 * Switches the texts of the program's windows between the native language and one loaded language
 * file. The single TKAppLanguage holds the file, its name and the registered windows. SetLanguage
 * loads a file and retranslates registered and visible windows, while an event filter catches the
 * others as they are shown. TranslateWindow splits a window into slots, and Apply sets each one,
 * keeping the native text and the last text shown as dynamic properties on the widget. The Tr
 * functions read the same file at each call, so a text already composed stays as it is until it is
 * composed again.
 */
#include "ui/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <map>

#include "ui/HelpViewer.h"

namespace Ui {

namespace {

// 16 MiB. ReadFile asks for one byte more, so a file of exactly this size passes and a larger one
// is noticed without being read whole.
constexpr qint64 MaxLangFileBytes = 16 * 1024 * 1024;

// Gives either the parsed file or a message in the native language; callers test which of the two
// they hold and translate the message themselves.
std::variant<I18n::TKLangFile, std::string> ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::string("No such language file \"" + path.toStdString() + "\"");
  const QByteArray bytes = f.read(MaxLangFileBytes + 1);
  if (bytes.size() > MaxLangFileBytes) return std::string(I18n::ShortFileMessage);
  return I18n::ReadLangFile({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size())},
                            path.toStdString());
}

// The native text the program's own texts list for this property: only those are
// translated, so a text the program composes while running is never replaced.
const std::string* Listed(const std::string& component, const char* property) {
  // Built on the first call and never changed after, so the pointers handed out stay valid. If a
  // component and property are listed twice, emplace keeps the first text.
  static const std::map<std::pair<std::string, std::string>, std::string> listed = [] {
    std::map<std::pair<std::string, std::string>, std::string> out;
    for (const I18n::TNativeText& t : I18n::NativeTexts()) out.emplace(std::pair{t.Component, t.Property}, t.Text);
    return out;
  }();
  const auto it = listed.find({component, property});
  return it == listed.end() ? nullptr : &it->second;
}

// Sets one property, keeping the native text the first time.
void Apply(QObject* object, const char* key, const QString& now, const std::function<void(const QString&)>& set,
           const I18n::TKLangFile* file, const std::string& component, const char* property) {
  const std::string* listed = Listed(component, property);
  if (!listed) return;
  // Two properties per kind of text, such as "kdzNativeCaption" and "kdzShownCaption", so a
  // widget's caption and hint are tracked apart.
  const QByteArray stored = QByteArray("kdzNative") + key;
  const QByteArray shown = QByteArray("kdzShown") + key;
  QVariant native = object->property(stored);
  // A text the program has put there itself ("Statistics for player 'Ann'") stays.
  if (!native.isValid()) {
    // The comparison ignores outer spaces, but the text is stored untrimmed, so going back to the
    // native language restores it exactly.
    if (now.trimmed() != QString::fromStdString(*listed).trimmed()) return;
    object->setProperty(stored, now);
    native = now;
  } else if (now != native.toString() && now != object->property(shown).toString()) {
    // The text is neither the native one nor the one last set here, so the program has replaced it
    // since. With native "Game" and shown "Spiel", a current "Ann" is left alone.
    return;
  }
  // With no file, no entry or an empty entry, the native text is used. This is also how a window
  // returns to its own language.
  std::optional<std::string> text = file ? file->Text(component, property) : std::nullopt;
  const QString next = text && !text->empty() ? QString::fromStdString(*text) : native.toString();
  // Remembered so that the next change of language recognises this text as its own and may replace
  // it.
  object->setProperty(shown, next);
  set(next);
}

// Translates each window the first time it is shown after a change of language.
class TShowWatcher : public QObject {
 public:
  // A window that has never been marked has an empty "kdzLanguage", which differs from the current
  // name, so its native texts are recorded even when no file is loaded. Returning false lets the
  // event go on to its widget.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      const TKAppLanguage& language = TKAppLanguage::Instance();
      if (w->isWindow() && !w->objectName().isEmpty() &&
          w->property("kdzLanguage").toString() != language.Current()) {
        TranslateWindow(w, language.File());
        w->setProperty("kdzLanguage", language.Current());
      }
    }
    return false;
  }
};

}  // namespace

TKAppLanguage& TKAppLanguage::Instance() {
  static TKAppLanguage language;
  // The filter needs the application object. If Instance is called before that exists, a later
  // call installs it, and once only.
  if (!language.Watcher && QCoreApplication::instance()) {
    language.Watcher = std::make_unique<TShowWatcher>();
    QCoreApplication::instance()->installEventFilter(language.Watcher.get());
  }
  return language;
}

std::vector<TLanguageChoice> TKAppLanguage::Available() const {
  // The native entry has an empty File, by which SetLanguage skips it when it looks for a file to
  // load.
  std::vector<TLanguageChoice> out{{I18n::NativeLanguage, {}}};
  for (const QString& dir : LangDirs) {
    for (const QFileInfo& info : QDir(dir).entryInfoList({"*.lng"}, QDir::Files, QDir::Name)) {
      const auto read = ReadFile(info.filePath());
      const auto* file = std::get_if<I18n::TKLangFile>(&read);
      // Leaves out files that cannot be read, that are marked native or that give no name.
      if (!file || file->Native || file->Names.empty()) continue;
      const QString name = QString::fromStdString(file->Names.front());
      // Names are compared without case and the first one found stays, so "Deutsch" in an earlier
      // folder hides "deutsch" in a later one.
      const bool known = std::any_of(out.begin(), out.end(), [&](const TLanguageChoice& c) {
        return c.Name.compare(name, Qt::CaseInsensitive) == 0;
      });
      if (!known) out.push_back({name, info.filePath()});
    }
  }
  return out;
}

// Nothing is changed until the new file has been read, so both failure returns leave the old
// language in force. An empty name means the native language, which is a null file.
bool TKAppLanguage::SetLanguage(const QString& name, QString* error) {
  std::shared_ptr<const I18n::TKLangFile> next;
  QString chosen = I18n::NativeLanguage;
  if (name.compare(I18n::NativeLanguage, Qt::CaseInsensitive) != 0 && !name.isEmpty()) {
    QString path;
    for (const TLanguageChoice& c : Available())
      if (!c.File.isEmpty() && (c.Name.compare(name, Qt::CaseInsensitive) == 0 ||
                                QFileInfo(c.File).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)) {
        path = c.File;
        chosen = c.Name;
        break;
      }
    if (path.isEmpty()) {
      // Named but not found among readable files: say which file was looked for and why.
      const QString file = QString::fromStdString(I18n::LangFileName(name.toStdString()));
      // Starts with the first folder and moves to one where the file does exist, so that the
      // message can tell an unreadable file from a missing one.
      QString tried = LangDirs.isEmpty() ? file : QDir(LangDirs.front()).filePath(file);
      for (const QString& dir : LangDirs)
        if (QFile::exists(QDir(dir).filePath(file))) tried = QDir(dir).filePath(file);
      const auto read = ReadFile(tried);
      if (error)
        *error = std::holds_alternative<std::string>(read)
                     ? Tr(std::get<std::string>(read)) + " (" + tried + ")"
                     : Tr("No such language file \"" + tried.toStdString() + "\"");
      return false;
    }
    // Available keeps only names and paths, so the file is read again here and may fail even
    // though it was listed.
    auto read = ReadFile(path);
    if (auto* message = std::get_if<std::string>(&read)) {
      if (error) *error = Tr(*message) + " (" + path + ")";
      return false;
    }
    next = std::make_shared<const I18n::TKLangFile>(std::move(std::get<I18n::TKLangFile>(read)));
  }
  // File and name are set before any window is touched, because Tr and the show filter read them
  // from here.
  Loaded = std::move(next);
  CurrentName = chosen;
  // Destroyed windows leave null pointers behind; they go first because the loop below
  // dereferences each entry.
  Windows.erase(std::remove_if(Windows.begin(), Windows.end(), [](const QPointer<QWidget>& w) { return !w; }),
                Windows.end());
  for (const QPointer<QWidget>& w : Windows) {
    TranslateWindow(w, Loaded.get());
    w->setProperty("kdzLanguage", CurrentName);
  }
  // Catches visible windows that were not registered. The mark keeps those done above from being
  // done twice, and hidden ones wait for the show filter.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->objectName().isEmpty() && w->property("kdzLanguage").toString() != CurrentName) {
      TranslateWindow(w, Loaded.get());
      w->setProperty("kdzLanguage", CurrentName);
    }
  // Runs last, so the callback already finds the new language in place.
  if (OnChanged) OnChanged();
  return true;
}

void TKAppLanguage::Register(QWidget* window) {
  Windows.emplace_back(window);
  // In the native language there is nothing to replace; Apply records the native texts at the
  // first translation.
  if (Loaded) TranslateWindow(window, Loaded.get());
  window->setProperty("kdzLanguage", CurrentName);
}

// Uses the item's own entry only if `native` equals the listed caption exactly. A caption changed
// while running, or one with an empty translation, goes to Tr.
QString TKAppLanguage::MenuText(const std::string& name, const std::string& native) const {
  if (Loaded) {
    const std::string component = "Main_F." + name;
    for (const I18n::TNativeText& t : I18n::NativeTexts())
      if (t.Component == component && t.Property == "Caption" && t.Text == native)
        if (auto text = Loaded->Text(component, "Caption"); text && !text->empty())
          return QString::fromStdString(*text);
  }
  return Tr(native);
}

namespace {

// One translatable text of a window: where it is, how to read and set it.
struct TSlot {
  // The widget that carries Apply's stored properties; for a tab it is the page, not the tab
  // widget.
  QObject* Object;
  std::string Component;
  const char* Property;
  // Both functions hold plain pointers to widgets, so slots are made, used at once and dropped.
  std::function<QString()> Get;
  std::function<void(const QString&)> Set;
};

std::vector<TSlot> Slots(QWidget* window) {
  std::vector<TSlot> out;
  const std::string owner = window->objectName().toStdString();
  // The window's own title is keyed by its name twice, as in "HiscoreForm.HiscoreForm".
  out.push_back({window, owner + "." + owner, "Caption", [window] { return window->windowTitle(); },
                 [window](const QString& t) { window->setWindowTitle(t); }});
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const std::string name = w->objectName().toStdString();
    // Unnamed widgets have no key, and "qt_" is the prefix Qt gives its internal children.
    if (name.empty() || name.rfind("qt_", 0) == 0) continue;
    const std::string component = owner + "." + name;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      out.push_back({w, component, "Caption", [button] { return button->text(); },
                     [button](const QString& t) { button->setText(t); }});
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      out.push_back({w, component, "Caption", [label] { return label->text(); },
                     [label](const QString& t) { label->setText(t); }});
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      out.push_back({w, component, "Caption", [group] { return group->title(); },
                     [group](const QString& t) { group->setTitle(t); }});
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
      // A tab page sits in a stacked widget inside the tab widget, and its caption is the text of
      // its tab. The index is looked up at each use, so it stays right when tabs move.
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
        QPointer<QWidget> page(w);
        out.push_back({w, component, "Caption", [tabs, page] { return tabs->tabText(tabs->indexOf(page)); },
                       [tabs, page](const QString& t) { tabs->setTabText(tabs->indexOf(page), t); }});
      }
    }
    // Added for each named child, even one without a caption; Apply passes over those the program
    // does not list.
    out.push_back({w, component, "Hint", [w] { return w->toolTip(); }, [w](const QString& t) { w->setToolTip(t); }});
  }
  return out;
}

}  // namespace

void TranslateWindow(QWidget* window, const I18n::TKLangFile* file) {
  if (!window) return;
  // The slots are collected afresh each time, so controls added since the last translation are
  // included.
  for (const TSlot& slot : Slots(window))
    Apply(slot.Object, slot.Property, slot.Get(), slot.Set, file, slot.Component, slot.Property);
}

// Reads the texts as they stand now, so a translated window gives translated texts. Empty ones are
// left out, and the window must not be null.
std::vector<I18n::TNativeText> WindowTexts(QWidget* window) {
  std::vector<I18n::TNativeText> out;
  for (const TSlot& slot : Slots(window)) {
    const QString text = slot.Get();
    if (!text.isEmpty()) out.push_back({slot.Component, slot.Property, text.toStdString()});
  }
  return out;
}

QString Tr(std::string_view text) {
  return QString::fromStdString(I18n::Translate(TKAppLanguage::Instance().File(), text));
}

QString Tr(const char* text) { return Tr(std::string_view(text ? text : "")); }

// The temporary string lives until the whole expression ends, so the view stays valid during the
// inner call.
QString Tr(const QString& text) { return Tr(std::string_view(text.toStdString())); }

QString TrName(std::string_view name, std::string_view native) {
  return QString::fromStdString(I18n::StringText(TKAppLanguage::Instance().File(), name, native));
}

void TranslateButtons(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const char*> buttons[] = {
      {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Cancel"}, {QMessageBox::Yes, "&Yes"}, {QMessageBox::No, "&No"}};
  for (const auto& [which, text] : buttons)
    if (QAbstractButton* b = box.button(which)) b->setText(Tr(text));
}

QStringList DefaultLangDirs(const QString& dataDir) {
  QStringList dirs;
  for (const QString& folder : DataFolders()) dirs << folder + "/lang";  // where the help pages are
  // An empty data folder is skipped, since QDir would take it as the current directory. The order
  // matters: for equal names, Available keeps the earlier folder's file.
  if (!dataDir.isEmpty()) dirs << QDir(dataDir).filePath("lang");
  return dirs;
}

}  // namespace Ui
