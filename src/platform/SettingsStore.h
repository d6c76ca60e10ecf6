#pragma once
// The per-user settings store: named values in sections. The root section ("") holds the
// binary values, "Cards" and "Players" hold the options as text. src/ui backs it with an
// INI file; MemorySettingsStore serves tests and headless runs.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

inline constexpr std::string_view RootSection = "";

class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;

  // Nothing when the value is missing or is not of the kind asked for.
  virtual std::optional<std::string> ReadString(std::string_view section, std::string_view name) const = 0;
  virtual std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view section,
                                                               std::string_view name) const = 0;
  // Writing creates the section when it is missing and replaces a value of either kind.
  virtual void WriteString(std::string_view section, std::string_view name, std::string_view value) = 0;
  virtual void WriteBinary(std::string_view section, std::string_view name,
                           const std::vector<std::uint8_t>& value) = 0;
  virtual bool Exists(std::string_view section, std::string_view name) const = 0;
  virtual void Delete(std::string_view section, std::string_view name) = 0;
  // Makes every write so far durable; false when the store could not be written.
  virtual bool Flush() = 0;
  // Reads the values again from where they are kept, so what another copy of the program
  // wrote since shows (writes not yet flushed are flushed first). A store that lives only
  // in memory has nothing to reread.
  virtual bool Reload() { return true; }
};

// Values in memory only. Flush succeeds unless told to fail, so tests can see how callers
// react to a store that cannot be written.
class TMemorySettingsStore final : public ISettingsStore {
 public:
  using TValue = std::variant<std::string, std::vector<std::uint8_t>>;

  std::optional<std::string> ReadString(std::string_view section, std::string_view name) const override {
    const TValue* v = Find(section, name);
    if (!v || !std::holds_alternative<std::string>(*v)) return std::nullopt;
    return std::get<std::string>(*v);
  }
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view section,
                                                       std::string_view name) const override {
    const TValue* v = Find(section, name);
    if (!v || !std::holds_alternative<std::vector<std::uint8_t>>(*v)) return std::nullopt;
    return std::get<std::vector<std::uint8_t>>(*v);
  }
  void WriteString(std::string_view section, std::string_view name, std::string_view value) override {
    Values[Key(section, name)] = std::string(value);
  }
  void WriteBinary(std::string_view section, std::string_view name,
                   const std::vector<std::uint8_t>& value) override {
    Values[Key(section, name)] = value;
  }
  bool Exists(std::string_view section, std::string_view name) const override {
    return Find(section, name) != nullptr;
  }
  void Delete(std::string_view section, std::string_view name) override { Values.erase(Key(section, name)); }
  bool Flush() override {
    ++Flushes;
    return !FailFlush;
  }

  std::size_t Size() const { return Values.size(); }
  int FlushCount() const { return Flushes; }
  bool FailFlush = false;

 private:
  using TKey = std::pair<std::string, std::string>;
  static TKey Key(std::string_view section, std::string_view name) {
    return {std::string(section), std::string(name)};
  }
  const TValue* Find(std::string_view section, std::string_view name) const {
    const auto it = Values.find(Key(section, name));
    return it == Values.end() ? nullptr : &it->second;
  }

  std::map<TKey, TValue> Values;
  int Flushes = 0;
};

}  // namespace Platform
