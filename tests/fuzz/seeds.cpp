// fuzz-seeds DIR: writes a seed corpus for every fuzz target into DIR/seeds/<target>/ (and
// makes DIR/corpus/<target>/ for what the fuzzer finds, and DIR/findings/), made by
// the program itself: player lists and user lists as it saves them, its settings, JPEG
// pictures from libjpeg's own compressor, and move records of random play on every game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "appearance/Settings.h"
#include "framework/SavedGames.h"
#include "fuzz/Inputs.h"
#include "i18n/LangFile.h"
#include "platform/Files.h"
#include "records/GameLog.h"
#include "games/Catalogue.h"
#include "records/Players.h"
#include "soak/Soak.h"

namespace fs = std::filesystem;
using Fuzz::TBytes;

namespace {

// Set once by main before a seeds function runs; the output folders and the scratch files all hang
// from it.
fs::path Root;
// Counts the calls to Write for the closing message, and gives LangSeeds its file names.
int Written = 0;

// The corpus folder is made here too, so a target has both folders as soon as it has one seed.
// Writing the same target and name twice leaves one file but counts two.
void Write(const std::string& target, const std::string& name, const TBytes& bytes) {
  const fs::path dir = Root / "seeds" / target;
  fs::create_directories(dir);
  fs::create_directories(Root / "corpus" / target);
  std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
  ++Written;
}

// The order matters: the first seed takes the list untouched, and the editor is closed before
// games are recorded, so the recorded games belong to the list as edited. The fuzz target decodes
// these seeds with the counterpart of Fuzz::Encode, so both must agree on the fields of
// TPlayersInput.
void PlayersSeeds() {
  Appearance::TSettings settings;
  Records::TPlayerList list;
  Write("fuzz_players", "default", Fuzz::Encode(Fuzz::TPlayersInput{1, 0, {"Default"}, list.PlayersDat()}));
  Records::TPlayerListEditor editor(list, 0);
  // Names with letters outside ASCII take the sorting and the comparison ignoring case past plain
  // bytes.
  editor.Add("Émile");
  editor.Add("zoë");
  editor.Close();
  list.RecordWin(108, 120, 0.002);
  list.RecordLoss(108, -42);
  list.RecordLoss(3, Records::NoScore);
  list.StoreSettings(settings);
  // The count, the active player and the names come from StoreSettings on the same list that gives
  // PlayersDat, so names and statistics blocks line up.
  Write("fuzz_players", "three", Fuzz::Encode(Fuzz::TPlayersInput{settings.Players, settings.Active_Player,
                                                                   settings.PlayerNames, list.PlayersDat()}));
  Write("fuzz_players", "short", Fuzz::Encode(Fuzz::TPlayersInput{2, 1, {"A", "B"}, TBytes(100, 7)}));
}

// Settings files as the program's store writes them, and as people edit them.
void SettingsFileSeeds() {
  // This target reads its input directly as the text of the file, so the seeds are raw bytes
  // without any encoding around them.
  const auto text = [](const std::string& name, const std::string& ini) {
    Write("fuzz_settings_file", name, TBytes(ini.begin(), ini.end()));
  };
  // Doubled backslashes put the escapes into the file as text, while \xC3\xBC are two real bytes,
  // the UTF-8 form of ü. The letter r after them is no hex digit, so it ends the escape where it
  // should.
  text("store", "[General]\nGame_Options=@ByteArray(\\0\\x1\\b\\0\\n\\0\\x30\\x2)\nStatistics=@ByteArray(\\0\\0\\x1\\0)\n\n"
                "[Cards]\nBack=3\nGame=108\nPCountry=\"Z\xC3\xBCrich, Schweiz\"\nVersion=2.6\n\n"
                "[Players]\nActive_Player=1\nCustoms=0\nPlayers=2\nU1=Ann\nU2=\"  Bob  \"\n");
  // Several oddities in one file: CRLF line ends, a percent escape in a key (%31 is the character
  // 1), a slash inside a key and a section header without its closing bracket.
  text("edited", "; by hand\r\n[Players]\r\nU%31=@@at\r\nPlayers/U2=nested\r\n[Players\r\nU3=a\\x41\\0b, c\r\n");
  text("empty", "");
  text("root", "Statistics=@ByteArray()\nU1=root\n[Cards]\n");
}

void ListsSeeds() {
  Games::TGameLists lists;
  Write("fuzz_custom_lists", "default", Fuzz::Encode(Fuzz::TListsInput{lists.Customs(), lists.CustomNames(), lists.CustomDat()}));
  // 108 comes twice, so the list also meets a game that was added before.
  for (const int g : {108, 3, 7, 150, 108}) lists.AddToRecentlyPlayed(g);
  Write("fuzz_custom_lists", "recent",
        Fuzz::Encode(Fuzz::TListsInput{lists.Customs(), {"Favorites", "Recently Played Games", "Mine"}, lists.CustomDat()}));
  // std::nullopt stands for no lists file at all, which is a different input from a file of zero
  // bytes.
  Write("fuzz_custom_lists", "nofile", Fuzz::Encode(Fuzz::TListsInput{3, {"A", "B", "C"}, std::nullopt}));
}

void SettingsSeeds() {
  Appearance::TSettings s = Appearance::TSettings::Defaults(32);
  Fuzz::TRecordingStore plain;
  s.Save(plain);
  Write("fuzz_settings", "defaults", Fuzz::EncodeSettingsOf(plain.Values));
  // Each count is set together with its names, because the settings target demands that Players
  // and Customs equal the number of names.
  s.Players = 3;
  s.PlayerNames = {"Ann", "Bob", "Cy"};
  s.Customs = 3;
  s.CustomNames = {"Favorites", "Recently Played Games", "Mine"};
  s.Back = 100;
  s.BoardColor = 0x123456;
  s.GameOptions[108].AutoplayOff = 1;
  s.Statistics = Appearance::TLegacyStatistics{};
  Fuzz::TRecordingStore rich;
  s.Save(rich);
  Write("fuzz_settings", "players", Fuzz::EncodeSettingsOf(rich.Values));
  // Works on a copy of the values already saved, so this seed differs from the one before only in
  // BoardColor. The new text is 0xFFFFFFFF, a number too large for a signed 32-bit integer.
  auto hex = rich.Values;
  for (auto& [key, value] : hex)
    if (key.Name == "BoardColor") value = {'0', 'x', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F'};
  Write("fuzz_settings", "hex", Fuzz::EncodeSettingsOf(hex));
}

// Compresses a picture into memory with libjpeg. The callback pixel(x, y, p) must fill
// `components` samples at p for each pixel. The library's standard error handler ends the process
// on a fatal error, so there is no failure result to handle here.
template <typename F>
TBytes Jpeg(int width, int height, J_COLOR_SPACE space, int components, bool progressive, int restart, F pixel) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The error handler has to be in place before jpeg_create_compress, which already reports
  // through it.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  // Starting from a null buffer and size 0 makes jpeg_mem_dest allocate the memory itself, and
  // enlarge it as the picture grows.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = space;
  // Needs in_color_space already set, as the defaults are chosen from it. Quality, restart
  // interval and progression come afterwards, since the defaults would overwrite them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 75, TRUE);
  info.restart_interval = static_cast<unsigned>(restart);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width * components));
  // jpeg_write_scanlines advances next_scanline, so the loop has no counter of its own.
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) pixel(x, static_cast<int>(info.next_scanline), &row[static_cast<std::size_t>(x * components)]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffer and size are final only after jpeg_finish_compress, which flushes the last bytes; the
  // memory may have moved since the start.
  TBytes bytes(buffer, buffer + size);
  // Destroying the compressor does not release the output buffer; it belongs to the caller and
  // comes from malloc.
  std::free(buffer);
  return bytes;
}

void JpegSeeds() {
  // The casts keep the low eight bits. Red wraps in the 24-pixel picture: x = 16 gives 256, stored
  // as 0. The other two stay in range, the largest blue being (16 ^ 15) * 8 = 248.
  const auto rgb = [](int x, int y, JSAMPLE* p) {
    p[0] = static_cast<JSAMPLE>(x * 16);
    p[1] = static_cast<JSAMPLE>(y * 16);
    p[2] = static_cast<JSAMPLE>((x ^ y) * 8);
  };
  Write("fuzz_jpeg", "rgb", Jpeg(16, 12, JCS_RGB, 3, false, 0, rgb));
  // 13 by 9 is no multiple of the 8-pixel block, so the blocks at the right and bottom edges are
  // padded.
  Write("fuzz_jpeg", "progressive", Jpeg(13, 9, JCS_RGB, 3, true, 0, rgb));
  // An interval of 1 asks for a restart after each coded unit. With the default halved colour
  // resolution a unit is 16 by 16 pixels, so 24 by 16 gives two units with one marker between
  // them.
  Write("fuzz_jpeg", "restarts", Jpeg(24, 16, JCS_RGB, 3, false, 1, rgb));
  Write("fuzz_jpeg", "grey", Jpeg(8, 8, JCS_GRAYSCALE, 1, false, 0, [](int x, int y, JSAMPLE* p) { *p = static_cast<JSAMPLE>(x * y * 4); }));
  // Samples wrap here as well: x = 7, y = 7, i = 3 gives 340, stored as 84.
  Write("fuzz_jpeg", "cmyk", Jpeg(8, 8, JCS_CMYK, 4, false, 0, [](int x, int y, JSAMPLE* p) {
          for (int i = 0; i < 4; ++i) p[i] = static_cast<JSAMPLE>((x + y + i) * 20);
        }));
}

void LangSeeds() {
  for (const char* source : {"Language = Deutsch\n[Options]\nOkBtn.Caption = &OK\nWEChk.Hint =\n",
                             "Language = Native\nNative = 1\n[Main_F]\nGame1.Caption = &Game\n"}) {
    const auto compiled = I18n::CompileLangSource(source);
    // Written goes up with each seed, so the two names differ, but they depend on how many seeds
    // came before. std::get throws if the source did not compile, which stops the run.
    Write("fuzz_lang_file", std::to_string(Written), I18n::WriteLangFile(std::get<I18n::TKLangFile>(compiled)));
  }
  Write("fuzz_lang_file", "header", TBytes{'L', 'F', '3', '.', '1', '0'});
}

// Two games per built game, with numbers 7919 and 15838. The play seed k * 1000 + i differs
// between games and rounds while there are fewer than 1000 games, and the same build repeats the
// same play.
void MovesSeeds() {
  const auto& games = Fuzz::BuiltGames();
  for (std::size_t i = 0; i < games.size(); ++i) {
    for (std::uint64_t k = 1; k <= 2; ++k) {
      Soak::TCase c;
      c.Game = games[i];
      c.Number = static_cast<std::int32_t>(k * 7919);
      // Random play, stopped before the history check so the records are the play's.
      Cli::TDriver d;
      std::string error;
      if (!d.Deal(c.Game, c.Number, error)) continue;
      const auto source = Soak::RandomActions(k * 1000 + i, 120);
      std::vector<std::string> next;
      while (source(d, next) && d.Main.WonCount == 0) {
        for (const auto& a : next) d.Apply(a, error);
        // The source appends to the list, so without clearing it the earlier actions would be
        // played again.
        next.clear();
      }
      // A win clears the table, so such a game is left out rather than stored.
      if (d.Main.WonCount) continue;
      // The input holds the index into BuiltGames, while the file name carries the game's own
      // number. Changing the list of built games therefore changes which game a stored input
      // means.
      Fuzz::TMovesInput in{static_cast<int>(i), c.Number, d.Main.Board1->History};
      Write("fuzz_move_records", std::to_string(c.Game) + "-" + std::to_string(k), Fuzz::Encode(in));
    }
  }
}

// Saved games of random play on every built game, as the program writes them.
void SavedGameSeeds() {
  // One scratch file is overwritten for each game and removed at the end. It lies beside the seeds
  // folder, not in it, so it never becomes a seed.
  const fs::path file = Root / "seed.kdz";
  for (const int game : Fuzz::BuiltGames()) {
    Cli::TDriver d;
    std::string error;
    if (!d.Deal(game, 4711, error)) continue;
    const auto source = Soak::RandomActions(static_cast<std::uint64_t>(game), 60);
    std::vector<std::string> next;
    while (source(d, next) && d.Main.WonCount == 0) {
      for (const auto& a : next) d.Apply(a, error);
      next.clear();
    }
    if (d.Main.WonCount || !d.Save(file.string(), error)) continue;
    if (const auto bytes = Platform::ReadFileBytes(file)) Write("fuzz_saved_game", std::to_string(game), *bytes);
  }
  fs::remove(file);
}

// A game log of a few players' games, and one whose last record was cut short.
void GameLogSeeds() {
  const auto files = Records::TLogFiles::In(Root);
  // Starts without a log, so records left by an interrupted run do not end up in the seeds.
  fs::remove(files.Log);
  const char* players[] = {"Default", "Émile", "zoë"};
  for (int i = 0; i < 6; ++i) {
    Records::TLogRecord r;
    r.GameNumber = 1000 + i;
    // Spreads the records over different games: 0, 37, 74, 111, 148 and, after wrapping at 160,
    // 25.
    r.Game = (i * 37) % 160;
    r.Won = i % 2;
    r.Score = -42 + 5 * i;
    r.Moves = 10 * i;
    r.Started = 45000.5 + i;
    r.Duration = 0.001 * i;
    r.Player = players[i % 3];
    Records::AddLogRecord(files, r);
  }
  Records::SetLogComment(files, 1, "a comment");
  const auto bytes = Platform::ReadFileBytes(files.Log);
  if (bytes) {
    Write("fuzz_game_log", "log", *bytes);
    // Needs a log of at least 30 bytes, or the end of the range would lie before its start.
    Write("fuzz_game_log", "cut", TBytes(bytes->begin(), bytes->end() - 30));
  }
  fs::remove(files.Log);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz-seeds DIR\n";
    return 2;
  }
  Root = argv[1];
  std::error_code ec;
  // Only the generated seeds are cleared; corpus and findings keep what earlier fuzzing put there.
  fs::remove_all(Root / "seeds", ec);
  fs::create_directories(Root / "findings");
  PlayersSeeds();
  ListsSeeds();
  SettingsFileSeeds();
  SettingsSeeds();
  JpegSeeds();
  LangSeeds();
  // Plays the built games with the same random source as the soak run, and so does SavedGameSeeds.
  MovesSeeds();
  SavedGameSeeds();
  GameLogSeeds();
  std::cout << "fuzz-seeds: " << Written << " seeds in " << Root.string() << "\n";
  return 0;
}
