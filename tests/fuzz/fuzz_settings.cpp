// The settings as the store holds them, whatever a hand-edited file put there: every
// value reads as itself or its default, and settings saved and read again are the same.
#include "appearance/Settings.h"
#include "fuzz/Inputs.h"

using namespace Appearance;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::TMemorySettingsStore store;
  Fuzz::FillStore({data, size}, store);
  TSettings s;
  s.Load(store);

  // Integers read back as written.
  for (const auto& key : Fuzz::SettingsKeys()) {
    if (key.Binary) continue;
    if (const auto text = store.ReadString(key.Section, key.Name))
      if (const auto v = ParseInteger(*text); v && ParseInteger(FormatInteger(*v)) != v)
        Fuzz::Fail("integer " + *text + " does not read back as written");
  }
  if (s.Game < 0 || s.Game > 159) Fuzz::Fail("Game outside 0..159");
  if (!((s.Back >= 1 && s.Back <= 13) || s.Back == 100)) Fuzz::Fail("Back outside its values");
  if (s.UndoOption < 0 || s.UndoOption > 2) Fuzz::Fail("UndoOption outside 0..2");
  if (s.Players < 0 || s.Players > MaxNameCount || static_cast<int>(s.PlayerNames.size()) != s.Players)
    Fuzz::Fail("the player names do not follow Players");
  if (s.Customs < 0 || s.Customs > MaxNameCount || static_cast<int>(s.CustomNames.size()) != s.Customs)
    Fuzz::Fail("the list names do not follow Customs");
  for (const TGameOption& o : s.GameOptions)
    if (o.Width <= 0 || o.Height <= 0 || (o.AutoplayOff != 0 && o.AutoplayOff != 1))
      Fuzz::Fail("a game's window record is unusable");

  Platform::TMemorySettingsStore saved;
  if (!s.Save(saved)) Fuzz::Fail("saving to memory failed");
  TSettings again;
  again.Load(saved);
  TSettings expected = s;
  expected.Version = std::string(SettingsVersion);
  if (!(again == expected)) Fuzz::Fail("settings saved and read again differ");
  return 0;
}
