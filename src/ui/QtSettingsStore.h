#pragma once
// The settings store on an INI file: "Cards" and "Players" are groups, root values sit
// under [General], binary values are byte arrays.

#include <QSettings>
#include <QString>
#include <memory>

#include "platform/SettingsStore.h"

namespace Ui {

class TQtSettingsStore final : public Platform::ISettingsStore {
 public:
  // ~/.config/Quillet Cards/Kardenza.ini
  TQtSettingsStore();
  // An explicit file (--config FILE or KARDENZA_CONFIG).
  explicit TQtSettingsStore(const QString& fileName);

  std::optional<std::string> ReadString(std::string_view section, std::string_view name) const override;
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view section,
                                                       std::string_view name) const override;
  void WriteString(std::string_view section, std::string_view name, std::string_view value) override;
  void WriteBinary(std::string_view section, std::string_view name,
                   const std::vector<std::uint8_t>& value) override;
  bool Exists(std::string_view section, std::string_view name) const override;
  void Delete(std::string_view section, std::string_view name) override;
  // Writes the file. QSettings writes a temporary file beside it and renames it over the
  // old one, so a failed write leaves the old file whole.
  bool Flush() override;
  // Reads the file afresh (after writing what is pending): another copy of the program
  // may have written it since.
  bool Reload() override;

  QString FileName() const { return Settings->fileName(); }

 private:
  std::unique_ptr<QSettings> Settings;
  bool Dirty = false;  // written to since the last flush
};

}  // namespace Ui
