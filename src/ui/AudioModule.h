#pragma once
// The audio output is a module of its own, loaded with the first sound: a start then pays
// nothing for Qt Multimedia and the sound server's libraries. This is the one entry point
// the module exports and the table of calls it hands out; plain C types only, so either side
// may be built alone.

#include <cstddef>

namespace Ui {

inline constexpr int AudioModuleVersion = 1;
inline constexpr const char* AudioModuleEntry = "KardenzaAudioModule";

struct TAudioModule {
  int Version = AudioModuleVersion;
  void* (*Open)() = nullptr;
  void (*Close)(void* output) = nullptr;
  // Starts PCM (8-bit unsigned or 16-bit signed, `channels` interleaved, at `rate` Hz) on the
  // default output, cutting what plays; the bytes must stay valid until Stop or the end.
  // False when nothing plays: no device, a format it refuses, an audio error.
  bool (*Play)(void* output, const unsigned char* pcm, std::size_t bytes, int rate, int channels, int bits) = nullptr;
  void (*Stop)(void* output) = nullptr;
  bool (*Playing)(const void* output) = nullptr;
};

using TAudioModuleEntry = const TAudioModule* (*)();

}  // namespace Ui
