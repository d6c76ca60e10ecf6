// Saved-game files (".kdz", "AutoSaved.KDZ") opened as the program opens them: the header
// and records read back as they were written, and a file of a built game deals it and
// replays what fits, after which the table is whole (only the deal's cards on it, every
// card in one pile) and undo to the start and redo to the end both end.
#include <filesystem>

#include "cli/Driver.h"
#include "framework/SavedGames.h"
#include "fuzz/Inputs.h"
#include "support/DataFiles.h"
#include "platform/Files.h"
#include "soak/Check.h"

using namespace Framework;

namespace {

bool Same(const TSavedGame& a, const TSavedGame& b) {
  const auto bits = [](double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  return a.Game == b.Game && a.GameNumber == b.GameNumber && a.Position == b.Position &&
         bits(a.StartTime) == bits(b.StartTime) && bits(a.SaveTime) == bits(b.SaveTime) && a.Finished == b.Finished &&
         a.MoveCount == b.MoveCount && a.History == b.History;
}

const std::filesystem::path& File() {
  static const std::filesystem::path file = Fuzz::ScratchDir() / "game.kdz";
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TSavedGame saved;
  if (DecodeSavedGame({data, size}, saved) != TSavedGameError::None) return 0;
  TSavedGame again;
  if (DecodeSavedGame(EncodeSavedGame(saved), again) != TSavedGameError::None || !Same(saved, again))
    Fuzz::Fail("a saved game written and read again differs");
  if (!Games::TGameRules::HasSetup(saved.Game) || saved.History.size() > 2000) return 0;

  if (!Platform::WriteFileReplacing(File(), std::vector<std::uint8_t>(data, data + size)))
    Fuzz::Fail("cannot write the temporary file");
  Cli::TDriver fresh;
  std::string error;
  if (!fresh.Deal(saved.Game, saved.GameNumber, error)) Fuzz::Fail(error);
  const std::vector<bool> dealt = Soak::DealtCards(fresh.Main);

  Cli::TDriver d;
  if (!d.Open(File().string(), error)) Fuzz::Fail("a saved game of a built game is refused: " + error);
  // A game that reopened short of where it was saved is said, with the file kept as it was.
  const bool whole = d.Main.Board1->History.size() == saved.History.size() && d.Main.Board1->HistoryPos >= saved.Position;
  const auto kept = Fakes::KeptFiles(File());
  if (whole != d.Main.DataMessages.empty() || whole != kept.empty())
    Fuzz::Fail("a game that reopened short is not said, or one that reopened whole is");
  for (const auto& k : kept) {
    if (Platform::ReadFileBytes(k) != std::vector<std::uint8_t>(data, data + size))
      Fuzz::Fail("the kept file is not the file as it was");
    std::filesystem::remove(k);
  }
  const auto check = [&](const char* when) {
    if (const std::string v = Soak::CheckTable(d.Main, &dealt); !v.empty()) Fuzz::Fail(std::string(when) + ": " + v);
  };
  check("opened");
  Cardscmp::TBoard& b = *d.Main.Board1;
  if (b.History.size() > saved.History.size()) Fuzz::Fail("opening added records");
  for (std::size_t i = 0; i <= b.History.size() + 1 && b.HistoryPos >= 0; ++i) {
    const int before = b.HistoryPos;
    d.Apply("undo", error);
    check("undo");
    if (b.HistoryPos >= before) Fuzz::Fail("undo of a replayed record stalls");
  }
  const int last = static_cast<int>(b.History.size()) - 1;
  for (std::size_t i = 0; i <= b.History.size() + 1 && b.HistoryPos < last; ++i) {
    const int before = b.HistoryPos;
    d.Apply("redo", error);
    check("redo");
    if (b.HistoryPos <= before) Fuzz::Fail("redo of a replayed record stalls");
  }
  return 0;
}
