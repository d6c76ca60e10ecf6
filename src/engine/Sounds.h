#pragma once
// The engine's three sounds, synthesised once as in-memory WAV images.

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

}  // namespace Cardscmp
