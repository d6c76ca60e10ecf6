#pragma once
// Every persistent option of the program: read once when the main window is created,
// written once when it closes. Each field is named after its key; the section values are
// text ("Cards" and "Players"), the two binary values sit at the root of the store.
//
// Encoding: integers are written in decimal and read in decimal or as "0x" hex; Booleans
// are written "1"/"0" and read as any integer (non-zero is true). A value that is missing,
// not a number or out of its range reads as its default; a binary value of the wrong size
// is ignored and its target keeps the defaults.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"

namespace Appearance {

inline constexpr std::string_view CardsSection = "Cards";
inline constexpr std::string_view PlayersSection = "Players";

// The layout version written at every exit.
inline constexpr std::string_view SettingsVersion = "2.6";

// Records kept per game index; 160..200 are unused but persisted.
inline constexpr int GameOptionCount = 201;
inline constexpr std::size_t GameOptionsSize = 2010;  // 201 records of 10 bytes
inline constexpr std::size_t StatisticsSize = 804;    // 201 pairs of 16-bit counts

// Guards against a hand-edited count that would make start-up read millions of names.
inline constexpr int MaxNameCount = 1000;

// Window position and size and the autoplay switch remembered for one game.
struct TGameOption {
  std::int16_t Top = 8;
  std::int16_t Left = 10;
  std::int16_t Height = 568;
  std::int16_t Width = 779;
  std::int16_t AutoplayOff = 0;
  bool operator==(const TGameOption&) const = default;
};

// Lost and won counts of one game, kept for settings of versions without a player list.
struct TLegacyStat {
  std::uint16_t Lost = 0;
  std::uint16_t Won = 0;
  bool operator==(const TLegacyStat&) const = default;
};

using TGameOptions = std::array<TGameOption, GameOptionCount>;
using TLegacyStatistics = std::array<TLegacyStat, GameOptionCount>;

inline constexpr std::string_view DefaultWebSite = "https://kardenza.example";
inline constexpr std::string_view DefaultSupportMail = "support@kardenza.example";

// Screens of this many bits per pixel or fewer start with a plain, unfaded table.
inline constexpr int LowColourBits = 8;

struct TSettings {
  // Section "Cards".
  std::string Version = "1.2";  // as read; Save always writes SettingsVersion
  int Game = 1;
  int Group = 0;  // an entry of the Select Solitaire category drop-down; its owner checks the upper end
  std::string PName;
  std::string PCountry;
  std::string PEmail;
  int Back = 1;  // 1..13, or 100 for the picture in CustBackFile
  bool Warnings = true;
  int UndoOption = 2;      // 0 none, 1 one move, 2 multi-level
  int BoardColor = 32768;  // 0x00BBGGRR
  int Pattern_Type = 1;    // 0 colour, 1 built-in texture, 2 picture file
  bool Fade = true;
  int Direction = 0;  // 0 vertical, 1 horizontal
  std::string Pattern_Name = "Cloth3";
  std::string Pattern_File;
  std::string CustBackFile;
  bool Play_Sound = true;
  bool Tray = false;
  bool ShowStuckMessage = true;
  bool Show_Empty = false;
  int StatState = 0;  // 0 all records, 1 filled records
  bool Save_On_Exit = false;
  bool Minimize_On_ESC = false;
  bool Confirm_On_Exit = false;
  std::string Saved_Solitaire;  // carried through unchanged
  bool StatusBar = true;
  std::string Language = "Native";  // the windows' language: "Native" or a language file's name
  bool Maximised = false;  // the main window was maximised when the program last ended
  // The maker's web site (the about box, the Help menu's pages) and support mail address
  // (the about box); an empty value reads as the default.
  std::string Web_Site = std::string(DefaultWebSite);
  std::string Support_Mail = std::string(DefaultSupportMail);

  // Section "Players".
  int Players = 0;  // 0: no player list yet
  int Active_Player = 0;  // used as it stands; the player list checks it
  std::vector<std::string> PlayerNames;  // "U1".."Un", n = Players; "Default" when missing
  int Customs = 0;  // 0: no user game lists yet
  std::vector<std::string> CustomNames;  // "C1".."Cn", n = Customs; MissingCustomName when missing

  // Binary values at the root.
  TGameOptions GameOptions{};                   // "Game_Options"
  // "Statistics": nothing when absent or unreadable. The player list takes it over only
  // when Players is 0 and refreshes it from the active player before Save; Save leaves
  // the stored value alone while this is empty.
  std::optional<TLegacyStatistics> Statistics;

  bool operator==(const TSettings&) const = default;

  // The defaults for a screen of the given colour depth (bits per pixel times planes).
  static TSettings Defaults(int colourBits);

  // Reads every value; what is missing or unreadable keeps the default for colourBits.
  void Load(const Platform::ISettingsStore& store, int colourBits = 32);
  // Writes every value and flushes; false when the store could not be written.
  bool Save(Platform::ISettingsStore& store) const;
};

inline constexpr std::string_view DefaultPlayerName = "Default";
inline constexpr std::string_view MissingCustomName = "XXXXXXXX";

// The value encodings, for whoever reads or writes a single value.
std::optional<std::int32_t> ParseInteger(std::string_view text);
std::string FormatInteger(std::int32_t value);
std::string FormatBoolean(bool value);

std::vector<std::uint8_t> EncodeGameOptions(const TGameOptions& options);
// Nothing when the value is not exactly GameOptionsSize bytes.
std::optional<TGameOptions> DecodeGameOptions(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> EncodeStatistics(const TLegacyStatistics& stats);
// Nothing when the value is not exactly StatisticsSize bytes.
std::optional<TLegacyStatistics> DecodeStatistics(const std::vector<std::uint8_t>& bytes);

}  // namespace Appearance
