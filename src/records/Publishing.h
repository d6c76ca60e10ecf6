#pragma once
// Publishing statistics: the text block a player pastes into the maker's web site (or
// mails to it) to be listed in its top scores. The block is built from the player's
// statistics block and the game log; the receiving site reads it, so its form is fixed to
// the character. Nothing is sent from here.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "records/Statistics.h"

namespace Records {

inline constexpr std::string_view PublishCaption = "Publish to Web";
// What the head of the statistics text says about the program and this edition of it.
inline constexpr std::string_view PublishHead = "KDZ2.6,";
inline constexpr std::string_view PublishEdition = "KZLINUX";  // at most seven characters
// The digit every digit of the body becomes ('0' becomes PublishDigits[0], …), agreed
// with the receiving site.
inline constexpr std::array<char, 10> PublishDigits = {'7', '3', '9', '0', '5', '8', '1', '6', '4', '2'};
// A game's repeated wins are counted over the first this many wins in the log.
inline constexpr int RepeatedWinsWindow = 200;
// A line break (CR LF) follows every this many characters of the generated block.
inline constexpr int PublishLineLength = 63;

// The maker's site: the submission form, the mail box for submissions, the list.
inline constexpr std::string_view PublishFormUrl = "https://kardenza.example/stat/submit.htm";
inline constexpr std::string_view PublishMailAddress = "stats@kardenza.example";
inline constexpr std::string_view PublishTopScoresUrl = "https://kardenza.example/stat/";

// The window's instructions, top to bottom.
inline constexpr std::array<std::string_view, 12> PublishInstructions = {
    "Publish your statistics to Kardenza Web site",
    "to be listed in the top scores list.",
    "Enter your name:",
    "Enter your city, state, country:",
    "Enter your email:",
    "Press Generate Statistics button",
    "to prepare your statistics for publishing: ",
    "Use Ctrl+C and Ctrl+V to copy and paste",
    "Paste your generated statistics into the form on web page:",
    "or send it by email to:",
    "(Paste your encripted statistics into the body of your message)",
    "View top scores on the Web:"};

inline constexpr std::string_view PublishWarningCaption = "Warning";
inline constexpr std::string_view PublishNameMissing = "You have to enter your name";
inline constexpr std::string_view PublishCityMissing = "You have to enter your city, state, country";
inline constexpr std::string_view PublishEmailMissing = "You have to enter your email address";

// How often `player` won a deal number of `game` again, over the first RepeatedWinsWindow
// wins of that game in the log (each repeat counts once: a, a, b, a gives 2). 0 without
// a log.
int RepeatedWins(const std::filesystem::path& log, std::string_view player, int game);

// Every digit of the text replaced by its image in PublishDigits.
std::string SubstituteDigits(std::string_view text);

// The statistics text of a player: "KDZ2.6," + name + "~" + edition + "~", then for each
// game with a counted deal "GAME:LOST,WON.", then "~TOTAL.LOST.WON:REPEATED~e", the
// digits of everything after the head substituted. Repeated wins count for games won more
// than twice.
std::string StatisticsText(std::string_view player, const TStatBlock& block, const std::filesystem::path& log);

// The player's details, checked before generating: the refusal to show and the field
// (1 name, 2 city, 3 e-mail) that gets the focus.
struct TPublishRefusal {
  std::string_view Text;
  int Field = 0;
  bool operator==(const TPublishRefusal&) const = default;
};
std::optional<TPublishRefusal> CheckPublisher(std::string_view name, std::string_view city, std::string_view email);

// A CR LF after every `length`th character (characters, not bytes, of UTF-8 text).
std::string BreakLines(std::string_view text, int length = PublishLineLength);
// The generated block: "KDZT~(" + name + "|" + city + "|" + e-mail + ")" + the
// statistics text, broken into lines.
std::string PublishText(std::string_view name, std::string_view city, std::string_view email,
                        std::string_view statsText);

// A blank typed into an empty detail field is dropped; everything else is taken.
bool PublishFieldKeyAccepted(std::string_view fieldText, char32_t key);

}  // namespace Records
