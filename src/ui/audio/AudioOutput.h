#pragma once
// The audio module's own side: PCM played through Qt Multimedia's default output.

#include <QAudioFormat>

namespace Ui::Audio {

// The audio format of PCM of `bits` (8: unsigned, 16: signed) at `rate` Hz.
QAudioFormat FormatOf(int rate, int channels, int bits);

}  // namespace Ui::Audio
