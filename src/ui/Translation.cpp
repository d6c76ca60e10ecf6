#include "ui/Translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace Ui {

namespace {

constexpr qint64 MaxLangFileBytes = 16 * 1024 * 1024;

std::variant<I18n::TKLangFile, std::string> ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::string("No such language file \"" + path.toStdString() + "\"");
  const QByteArray bytes = f.read(MaxLangFileBytes + 1);
  if (bytes.size() > MaxLangFileBytes) return std::string(I18n::ShortFileMessage);
  return I18n::ReadLangFile({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size())},
                            path.toStdString());
}

// Sets one property, keeping the native text the first time.
void Apply(QObject* object, const char* key, const QString& now, const std::function<void(const QString&)>& set,
           const I18n::TKLangFile* file, const std::string& component, const char* property) {
  const QByteArray stored = QByteArray("kdzNative") + key;
  QVariant native = object->property(stored);
  if (!native.isValid()) {
    object->setProperty(stored, now);
    native = now;
  }
  std::optional<std::string> text = file ? file->Text(component, property) : std::nullopt;
  set(text && !text->empty() ? QString::fromStdString(*text) : native.toString());
}

}  // namespace

TKAppLanguage& TKAppLanguage::Instance() {
  static TKAppLanguage language;
  return language;
}

std::vector<TLanguageChoice> TKAppLanguage::Available() const {
  std::vector<TLanguageChoice> out{{I18n::NativeLanguage, {}}};
  for (const QString& dir : LangDirs) {
    for (const QFileInfo& info : QDir(dir).entryInfoList({"*.lng"}, QDir::Files, QDir::Name)) {
      const auto read = ReadFile(info.filePath());
      const auto* file = std::get_if<I18n::TKLangFile>(&read);
      if (!file || file->Native || file->Names.empty()) continue;
      const QString name = QString::fromStdString(file->Names.front());
      const bool known = std::any_of(out.begin(), out.end(), [&](const TLanguageChoice& c) {
        return c.Name.compare(name, Qt::CaseInsensitive) == 0;
      });
      if (!known) out.push_back({name, info.filePath()});
    }
  }
  return out;
}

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
      QString tried = LangDirs.isEmpty() ? file : QDir(LangDirs.front()).filePath(file);
      for (const QString& dir : LangDirs)
        if (QFile::exists(QDir(dir).filePath(file))) tried = QDir(dir).filePath(file);
      const auto read = ReadFile(tried);
      if (error)
        *error = std::holds_alternative<std::string>(read)
                     ? QString::fromStdString(std::get<std::string>(read)) + " (" + tried + ")"
                     : "No such language file \"" + tried + "\"";
      return false;
    }
    auto read = ReadFile(path);
    if (auto* message = std::get_if<std::string>(&read)) {
      if (error) *error = QString::fromStdString(*message) + " (" + path + ")";
      return false;
    }
    next = std::make_shared<const I18n::TKLangFile>(std::move(std::get<I18n::TKLangFile>(read)));
  }
  Loaded = std::move(next);
  CurrentName = chosen;
  Windows.erase(std::remove_if(Windows.begin(), Windows.end(), [](const QPointer<QWidget>& w) { return !w; }),
                Windows.end());
  for (const QPointer<QWidget>& w : Windows) TranslateWindow(w, Loaded.get());
  if (OnChanged) OnChanged();
  return true;
}

void TKAppLanguage::Register(QWidget* window) {
  Windows.emplace_back(window);
  if (Loaded) TranslateWindow(window, Loaded.get());
}

QString TKAppLanguage::MenuText(const std::string& name, const std::string& native) const {
  if (Loaded) {
    const std::string component = "Main_F." + name;
    for (const I18n::TNativeText& t : I18n::NativeTexts())
      if (t.Component == component && t.Property == "Caption" && t.Text == native)
        if (auto text = Loaded->Text(component, "Caption"); text && !text->empty())
          return QString::fromStdString(*text);
  }
  return QString::fromStdString(native);
}

void TranslateWindow(QWidget* window, const I18n::TKLangFile* file) {
  if (!window) return;
  const std::string owner = window->objectName().toStdString();
  Apply(window, "Caption", window->windowTitle(), [window](const QString& t) { window->setWindowTitle(t); }, file,
        owner + "." + owner, "Caption");
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const std::string name = w->objectName().toStdString();
    if (name.empty() || name.rfind("qt_", 0) == 0) continue;
    const std::string component = owner + "." + name;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      Apply(w, "Caption", button->text(), [button](const QString& t) { button->setText(t); }, file, component,
            "Caption");
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->pixmap().isNull() && !label->text().isEmpty())
        Apply(w, "Caption", label->text(), [label](const QString& t) { label->setText(t); }, file, component,
              "Caption");
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      Apply(w, "Caption", group->title(), [group](const QString& t) { group->setTitle(t); }, file, component,
            "Caption");
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
        const int index = tabs->indexOf(w);
        if (index >= 0)
          Apply(w, "Caption", tabs->tabText(index), [tabs, index](const QString& t) { tabs->setTabText(index, t); },
                file, component, "Caption");
      }
    }
    if (!w->toolTip().isEmpty() || w->property("kdzNativeHint").isValid())
      Apply(w, "Hint", w->toolTip(), [w](const QString& t) { w->setToolTip(t); }, file, component, "Hint");
  }
}

QStringList DefaultLangDirs(const QString& dataDir) {
  const QString app = QCoreApplication::applicationDirPath();
  QStringList dirs{app + "/lang", QDir::cleanPath(app + "/../share/kardenza/lang")};
  if (!dataDir.isEmpty()) dirs << QDir(dataDir).filePath("lang");
  return dirs;
}

}  // namespace Ui
