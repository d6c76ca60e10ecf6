#pragma once
// Saved games: a game index, a game number and the table's move history, which reopening
// replays on a fresh deal of the same game. One format serves the player's ".kdz" files,
// "AutoSaved.KDZ" written at exit and "LF.lpg", which receives every won game.
//
// Layout, little-endian: a 48-byte header (game, number, record count N, position,
// start time, time of saving, finished byte, 3 zero bytes, move count, 8 zero bytes),
// N 28-byte move records, then the trailer 200.
//
// The TMain_F side (saving, opening, the menu states, the start-up load and the auto-save
// at exit) is declared in Main_F.h and defined in SavedGames.cpp.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/MoveRecord.h"

namespace Games {
class TGameRules;
}

namespace Framework {

inline constexpr std::size_t SavedGameHeaderSize = 48;
inline constexpr std::int32_t SavedGameTrailer = 200;
// The data-folder file every won game goes to; written only.
inline constexpr const char* FinishedGameFileName = "LF.lpg";
// The file dialogs' filter, "description|pattern".
inline constexpr const char* SavedGameFilter = "Kardenza game (*.kdz)|*.kdz";

struct TSavedGame {
  std::int32_t Game = 0;
  std::int32_t GameNumber = 0;
  std::int32_t Position = -1;  // index of the last record done; 0 in a finished game's file
  double StartTime = 0;        // the table's start time when saved
  double SaveTime = 0;
  bool Finished = false;
  std::int32_t MoveCount = 0;
  std::vector<Cardscmp::TMoveRecord> History;
};

std::vector<std::uint8_t> EncodeSavedGame(const TSavedGame& game);

// Why a file is not taken as a saved game.
enum class TSavedGameError {
  None,
  Short,           // not even a whole header
  GameOutOfRange,  // the header's game index is not 0..159
  BadTrailer,      // the records and trailer 200 are not where the record count puts them
};

// Reads the bytes of a saved-game file. On failure `game` holds the header as far as it
// could be read and the records are left empty. Bytes after the trailer are ignored.
TSavedGameError DecodeSavedGame(std::span<const std::uint8_t> bytes, TSavedGame& game);
// A sentence for the player or a script, e.g. "the game index 160 is not 0..159".
std::string DescribeSavedGameError(TSavedGameError error, const TSavedGame& game);

// How many of the records, from the first, replay cleanly on the table as it is now (a
// fresh deal): each names piles and cards that are there, moves a card from the pile it
// lies on, and undo or redo of it ends. A record that would make redo stop or stall, and
// everything after it, is not counted.
std::size_t ReplayablePrefix(const Games::TGameRules& table, std::span<const Cardscmp::TMoveRecord> records);

// The name "Save &As..." proposes: the game's name, "_", the number and ".kdz", every blank
// turned into "_" (Napoleon_Leaves_Moscow_123.kdz).
std::string SuggestedSaveName(int game, std::int32_t number);

}  // namespace Framework
