#include "ui/QtSettingsStore.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QVariant>

#include <sys/stat.h>

namespace Ui {

namespace {

// Which file a path names right now; a rename over it gives a new identity.
struct TFileIdentity {
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const TFileIdentity&) const = default;
};

TFileIdentity IdentityOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino};
}

QString Key(std::string_view section, std::string_view name) {
  const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (section.empty()) return n;
  return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + QLatin1Char('/') + n;
}

}  // namespace

TQtSettingsStore::TQtSettingsStore()
    : Settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("Quillet Cards"), QStringLiteral("Kardenza"))) {
  // Only this program reads the file; a failed atomic replace must not fall back to
  // rewriting the file in place.
  Settings->setAtomicSyncRequired(true);
}

TQtSettingsStore::TQtSettingsStore(const QString& fileName)
    : Settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {
  Settings->setAtomicSyncRequired(true);
}

std::optional<std::string> TQtSettingsStore::ReadString(std::string_view section, std::string_view name) const {
  const QVariant v = Settings->value(Key(section, name));
  if (!v.isValid()) return std::nullopt;
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString().toStdString();
    case QMetaType::QStringList:
      // An unquoted hand-edited value with commas in it reads as a list.
      return v.toStringList().join(QStringLiteral(", ")).toStdString();
    default:
      return std::nullopt;
  }
}

std::optional<std::vector<std::uint8_t>> TQtSettingsStore::ReadBinary(std::string_view section,
                                                                       std::string_view name) const {
  const QVariant v = Settings->value(Key(section, name));
  if (v.typeId() != QMetaType::QByteArray) return std::nullopt;
  const QByteArray bytes = v.toByteArray();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void TQtSettingsStore::WriteString(std::string_view section, std::string_view name, std::string_view value) {
  Dirty = true;
  Settings->setValue(Key(section, name), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void TQtSettingsStore::WriteBinary(std::string_view section, std::string_view name,
                                   const std::vector<std::uint8_t>& value) {
  Dirty = true;
  Settings->setValue(Key(section, name),
                     QByteArray(reinterpret_cast<const char*>(value.data()), static_cast<qsizetype>(value.size())));
}

bool TQtSettingsStore::Exists(std::string_view section, std::string_view name) const {
  return Settings->contains(Key(section, name));
}

void TQtSettingsStore::Delete(std::string_view section, std::string_view name) {
  Dirty = true;
  Settings->remove(Key(section, name));
}

bool TQtSettingsStore::Flush() {
  const TFileIdentity before = IdentityOf(Settings->fileName());
  Settings->sync();
  bool ok = false;
  switch (Settings->status()) {
    case QSettings::NoError:
      ok = true;
      break;
    case QSettings::FormatError:
      // The status keeps the first error, and a file that did not parse reports that even
      // when it was then rewritten. What was asked for is on disk if there was nothing to
      // write or the file was replaced.
      ok = !Dirty || IdentityOf(Settings->fileName()) != before;
      break;
    default:
      break;
  }
  if (ok) Dirty = false;
  return ok;
}

bool TQtSettingsStore::Reload() {
  const bool flushed = !Dirty || Flush();
  // A new reader, not sync(): that one trusts the file's time stamp, which another
  // writer in the same second may leave as it was.
  const QString file = Settings->fileName();
  Settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  Settings->setAtomicSyncRequired(true);
  return flushed;
}

}  // namespace Ui
