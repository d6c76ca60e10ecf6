// The settings file as kardenza-cli reads it and writes the player list back into it,
// whatever a hand-edited or damaged file holds: each value written reads back as written,
// every other value reads as it did before, and writing the same values again changes
// nothing.
#include <map>
#include <variant>

#include "cli/IniSettings.h"
#include "fuzz/Inputs.h"

namespace {

// Every value the reader puts into a store, by section and name (the last one read wins,
// as in the store).
class TRecordingStore final : public Platform::ISettingsStore {
 public:
  using TValue = std::variant<std::string, std::vector<std::uint8_t>>;
  std::map<std::pair<std::string, std::string>, TValue> Values;

  std::optional<std::string> ReadString(std::string_view section, std::string_view name) const override {
    const auto it = Values.find({std::string(section), std::string(name)});
    if (it == Values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
  }
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
  void WriteString(std::string_view section, std::string_view name, std::string_view value) override {
    Values[{std::string(section), std::string(name)}] = std::string(value);
  }
  void WriteBinary(std::string_view section, std::string_view name, const std::vector<std::uint8_t>& value) override {
    Values[{std::string(section), std::string(name)}] = value;
  }
  bool Exists(std::string_view, std::string_view) const override { return false; }
  void Delete(std::string_view, std::string_view) override {}
  bool Flush() override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TRecordingStore before;
  Cli::ParseIniSettings(text, before);

  // The player list's values as kardenza-cli writes them: the names it read, the counts
  // from the file's own bytes.
  std::vector<Cli::TIniValue> values;
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "U" + std::to_string(k);
    values.push_back({"Players", name, before.ReadString("Players", name).value_or("Player \"" + name + "\", 2nd")});
  }
  values.push_back({"Players", "Players", "3"});
  values.push_back({"Players", "Active_Player", "0"});
  std::vector<std::uint8_t> statistics(804);
  for (std::size_t i = 0; i < statistics.size(); ++i) statistics[i] = size ? data[i % size] : 0;
  values.push_back({"", "Statistics", statistics});

  const std::string after = Cli::SetIniValues(text, values);
  TRecordingStore written;
  Cli::ParseIniSettings(after, written);
  for (const Cli::TIniValue& v : values) {
    const auto it = written.Values.find({v.Section, v.Name});
    if (it == written.Values.end() || it->second != TRecordingStore::TValue(v.Value))
      Fuzz::Fail("the value " + v.Section + "/" + v.Name + " does not read back as written");
  }
  for (const auto& [key, value] : before.Values) {
    bool set = false;
    for (const Cli::TIniValue& v : values) set = set || (key.first == v.Section && key.second == v.Name);
    if (set) continue;
    const auto it = written.Values.find(key);
    if (it == written.Values.end() || it->second != value)
      Fuzz::Fail("the value " + key.first + "/" + key.second + " changed though nobody wrote it");
  }
  if (Cli::SetIniValues(after, values) != after) Fuzz::Fail("writing the same values again changes the file");
  return 0;
}
