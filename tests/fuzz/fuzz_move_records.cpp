// Move records as a saved game stores them, on a fresh deal of a built game: redo as far
// as the records go, undo back to the start, let the rule timer run; whatever the records
// say, the table stays whole (every card in one pile or none, the piles' links agree, the
// history position within the history) and nothing hangs.
#include "cli/Driver.h"
#include "fuzz/Inputs.h"
#include "soak/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& games = Fuzz::BuiltGames();
  if (games.empty()) return 0;
  Fuzz::TMovesInput in = Fuzz::DecodeMoves({data, size}, 600);
  Cli::TDriver d;
  std::string error;
  if (!d.Deal(games[static_cast<std::size_t>(in.GameIndex) % games.size()], in.Number, error)) Fuzz::Fail(error);
  Cardscmp::TBoard& b = *d.Main.Board1;
  b.History = std::move(in.Records);
  b.HistoryPos = -1;
  const auto check = [&](const char* when) {
    if (const std::string v = Soak::CheckTable(d.Main); !v.empty()) Fuzz::Fail(std::string(when) + ": " + v);
  };
  const auto last = [&] { return static_cast<int>(b.History.size()) - 1; };
  for (std::size_t i = 0; i <= b.History.size() + 1 && b.HistoryPos < last(); ++i) {
    const int before = b.HistoryPos;
    if (!d.Apply("redo", error)) Fuzz::Fail(error);
    check("redo");
    if (b.HistoryPos <= before) break;
  }
  for (std::size_t i = 0; i <= b.History.size() + 1 && b.HistoryPos >= 0; ++i) {
    const int before = b.HistoryPos;
    if (!d.Apply("undo", error)) Fuzz::Fail(error);
    check("undo");
    if (b.HistoryPos >= before) break;
  }
  b.RuleTimer().Start();
  for (int i = 0; i < 8; ++i) {
    d.Platform.Tick();
    check("tick");
  }
  return 0;
}
