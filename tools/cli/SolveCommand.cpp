/*
 * Deals one game, plays the given actions on it and searches the resulting position for a win.
 * SolveCommand reads all arguments before it deals, so a malformed option costs no search. One
 * driver carries the position from Deal through Apply to the solver, and SolutionJson formats the
 * answer.
 */
#include "cli/SolveCommand.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "cli/Args.h"
#include "cli/Driver.h"
#include "framework/Json.h"

namespace Cli {

namespace {

int Usage() {
  std::cerr << "usage: kardenza-cli solve GAME NUMBER [ACTION...] [--max-states N] [--max-seconds S]\n";
  return 2;
}

int Refuse(const std::string& message) {
  std::cerr << "kardenza-cli: " << message << "\n";
  return 2;
}

// Accepts a number only if it fills the whole string and lies in lo..hi, both included. The output
// may already hold an out-of-range number when this returns false, so callers must stop then.
template <class T>
bool Parse(const std::string& s, T lo, T hi, T& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

}  // namespace

std::string SolutionJson(const Solver::TSolution& s) {
  Framework::TJson j;
  j.BeginObject().Key("result").Value(Solver::ResultName(s.Result));
  j.Key("actions").BeginArray();
  for (const std::string& a : s.Actions) j.Value(a);
  j.EndArray();
  j.Key("states").Value(static_cast<long long>(s.States));
  j.Key("bytes").Value(static_cast<long long>(s.Bytes));
  // Rounds to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
  j.Key("seconds").Value(std::round(s.Seconds * 1000) / 1000);
  // A win is found, and a loss proved, by a search that sees the face-down cards.
  j.Key("face_down_cards_known").Value(true);
  if (s.Cancelled) j.Key("cancelled").Value(true);
  if (!s.Error.empty()) j.Key("error").Value(s.Error);
  j.EndObject();
  return j.Text();
}

int SolveCommand(const std::vector<std::string>& args) {
  if (args.size() < 3) return Usage();
  int game = 0;
  std::int32_t number = 0;
  if (!Parse(args[1], 0, 159, game)) {
    std::cerr << "GAME must be 0..159: " << args[1] << "\n";
    return 2;
  }
  if (!Parse<std::int32_t>(args[2], 0, 2147483647, number)) {
    std::cerr << "NUMBER must be 0..2147483647: " << args[2] << "\n";
    return 2;
  }
  Solver::TLimits limits;
  std::vector<std::string> actions;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A following word that starts with "--" is not taken as a value, so "--max-states
    // --max-seconds 5" is refused for its first option. A single dash does count, and "-5" then
    // fails the range check.
    const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
    if ((a == "--max-states" || a == "--max-seconds") && !hasValue) return Refuse(a + " needs a number");
    if (a == "--max-states") {
      const std::string& v = args[++i];
      if (!Parse<std::uint64_t>(v, 1, UINT64_MAX, limits.MaxStates))
        return Refuse("--max-states must be a whole number from 1 up: " + v);
    } else if (a == "--max-seconds") {
      // A double from text without locale trouble.
      const std::string& v = args[++i];
      double seconds = 0;
      const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
      // from_chars also reads "inf" and "nan". The negated comparison catches NaN, for which every
      // ordering test is false, and isfinite catches infinity.
      if (ec != std::errc() || p != v.data() + v.size() || !(seconds > 0) || !std::isfinite(seconds))
        return Refuse("--max-seconds must be a number of seconds above 0: " + v);
      limits.MaxSeconds = seconds;
    } else if (a.rfind("--", 0) == 0) {
      return Refuse("solve has no option " + a);
    } else {
      actions.push_back(a);
    }
  }
  TDriver driver;
  std::string error;
  if (!driver.Deal(game, number, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  for (const std::string& a : actions) {
    // Actions run in the order given, each on the table the previous one left. The first refused
    // one ends the command before any search.
    if (!driver.Apply(a, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }
  const Solver::TSolution solution = Solver::Solve(driver.Main, limits);
  if (!WriteOutput(SolutionJson(solution), error)) {
    std::cerr << error << "\n";
    return 1;
  }
  // A loss or an undecided search still exits with 0; only an error reported by the solver gives
  // 1.
  return solution.Error.empty() ? 0 : 1;
}

}  // namespace Cli
