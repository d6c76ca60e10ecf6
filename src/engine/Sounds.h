#pragma once
// The engine's three sounds, synthesised once as in-memory WAV images, and the small
// reader players use to get at the PCM inside such an image.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/Platform.h"

namespace Cardscmp {

// A card lands: 0.17 s, 16-bit mono, 22 050 Hz.
const Platform::TSoundImage& SelectSound();
// A pile is turned over: 0.32 s, 8-bit mono, 11 025 Hz.
const Platform::TSoundImage& TurnSound();
// A game is won: 2 s, 8-bit mono, 11 025 Hz.
const Platform::TSoundImage& WinSound();

// Starts playing the image asynchronously; nil plays nothing.
void PlaySoundData(Platform::ISoundPlayer& player, const Platform::TSoundImage& image);

// What a player needs of a WAV image: the PCM layout and the samples (a view into the
// image, whole sample frames only; 8-bit unsigned, 16-bit signed little-endian).
struct TWavInfo {
  int Channels = 0;
  int SampleRate = 0;
  int BitsPerSample = 0;
  std::span<const std::uint8_t> Pcm;
};

// Reads a RIFF/WAVE image: walks its chunks with bounds checks (odd sizes padded),
// takes the first "fmt " and "data" chunks. Anything but PCM, 8 or 16 bits, mono or
// stereo, or a chunk that runs past the end, gives nullopt.
std::optional<TWavInfo> ParseWav(std::span<const std::uint8_t> image);

}  // namespace Cardscmp
