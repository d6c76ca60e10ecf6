/*
 * Turns a player's statistics block and game log into the text handed in for the top scores.
 * StatisticsText builds a plain head and a digit-substituted body, and PublishText puts the
 * player's details in front and cuts the whole into lines. Neither calls CheckPublisher, so the
 * caller has to run it before generating.
 */
#include "records/Publishing.h"

#include <algorithm>
#include <vector>

#include "records/LogScan.h"

namespace Records {

namespace {

// The deal numbers of the player's first wins of each game, as far as the counting goes.
using TWonDeals = std::array<std::vector<std::int32_t>, StatRecordCount>;

// One pass over the log serves every game at once. Wins are taken in file order until a game holds
// RepeatedWinsWindow of them; later ones are dropped.
TWonDeals FirstWonDeals(const std::filesystem::path& log, std::string_view player) {
  TWonDeals won;
  ForEachRecordOf(log, player, [&](const TLogView& r) {
    if (!r.IsWon()) return;
    const std::int32_t game = r.Game();
    // The number comes from the log and indexes a fixed array, so one outside the range must be
    // skipped.
    if (game < 0 || game >= StatRecordCount) return;
    auto& deals = won[static_cast<std::size_t>(game)];
    if (deals.size() < static_cast<std::size_t>(RepeatedWinsWindow)) deals.push_back(r.GameNumber());
  });
  return won;
}

// Works on its own copy, since sorting reorders it. Deals 5, 5, 9, 5 sort to 5, 5, 5, 9 with two
// distinct, so 4 - 2 = 2 repeats.
int Repeats(std::vector<std::int32_t> deals) {
  std::sort(deals.begin(), deals.end());
  const auto distinct = std::unique(deals.begin(), deals.end()) - deals.begin();
  return static_cast<int>(static_cast<std::ptrdiff_t>(deals.size()) - distinct);
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int RepeatedWins(const std::filesystem::path& log, std::string_view player, int game) {
  if (game < 0 || game >= StatRecordCount) return 0;
  return Repeats(std::move(FirstWonDeals(log, player)[static_cast<std::size_t>(game)]));
}

std::string SubstituteDigits(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= '0' && c <= '9') c = PublishDigits[static_cast<std::size_t>(c - '0')];
  return out;
}

std::string StatisticsText(std::string_view player, const TStatBlock& block, const std::filesystem::path& log) {
  std::string head = std::string(PublishHead) + std::string(player) + "~" + std::string(PublishEdition) + "~";
  // The log is read once, and only when some game has been won often enough to ask.
  const bool repeatsCount = std::any_of(block.Records.begin(), block.Records.end(),
                                        [](const TStatRecord& r) { return r.Total() > 0 && r.Won > 2; });
  const TWonDeals won = repeatsCount ? FirstWonDeals(log, player) : TWonDeals{};
  std::string body;
  long long total = 0, lost = 0, wins = 0, repeated = 0;
  for (int g = 0; g < StatRecordCount; ++g) {
    const TStatRecord& r = block.Records[static_cast<std::size_t>(g)];
    if (r.Total() <= 0) continue;
    // Keep this threshold in step with repeatsCount: with a lower one here the log might not have
    // been read, and the repeats would come out as 0.
    if (r.Won > 2) repeated += Repeats(won[static_cast<std::size_t>(g)]);
    total += r.Total();
    lost += r.Lost;
    wins += r.Won;
    body += std::to_string(g) + ":" + std::to_string(r.Lost) + "," + std::to_string(r.Won) + ".";
  }
  body += "~" + std::to_string(total) + "." + std::to_string(lost) + "." + std::to_string(wins) + ":" +
          std::to_string(repeated) + "~e";
  // The head stays outside the substitution, so digits in the player's name survive. In the body
  // "3:4,6." becomes "0:5,1.".
  return head + SubstituteDigits(body);
}

std::optional<TPublishRefusal> CheckPublisher(std::string_view name, std::string_view city, std::string_view email) {
  if (name.empty()) return TPublishRefusal{PublishNameMissing, 1};
  if (city.empty()) return TPublishRefusal{PublishCityMissing, 2};
  if (email.find('@') == std::string_view::npos) return TPublishRefusal{PublishEmailMissing, 3};
  return std::nullopt;
}

std::string BreakLines(std::string_view text, int length) {
  std::string out;
  out.reserve(text.size() + text.size() / static_cast<std::size_t>(std::max(length, 1)) * 2 + 2);
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // A character ends where the next byte starts another.
    if (i + 1 < text.size() && IsUtf8Continuation(text[i + 1])) continue;
    // At length 63, 130 characters break after 63 and 126, and a text of exactly 63 ends with a
    // break. Testing length first avoids a remainder by zero; 0 or less gives no breaks.
    if (length > 0 && ++count % length == 0) out += "\r\n";
  }
  return out;
}

std::string PublishText(std::string_view name, std::string_view city, std::string_view email,
                        std::string_view statsText) {
  const std::string text =
      "KDZT~(" + std::string(name) + "|" + std::string(city) + "|" + std::string(email) + ")" + std::string(statsText);
  return BreakLines(text);
}

bool PublishFieldKeyAccepted(std::string_view fieldText, char32_t key) { return !(key == U' ' && fieldText.empty()); }

}  // namespace Records
