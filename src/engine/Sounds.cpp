#include "engine/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/ByteStream.h"

namespace Cardscmp {
namespace {

constexpr double Pi = std::numbers::pi;
// Peak level of every sound, 10^(−3/20): −3 dBFS leaves headroom for the mixer.
constexpr double PeakLevel = 0.70794578438413791;

// Number of samples of a sound lasting `ms` milliseconds, rounded to the nearest.
std::size_t SampleCount(int ms, int rate) {
  return static_cast<std::size_t>((static_cast<long long>(ms) * rate + 500) / 1000);
}

// The noise source: a fixed-seed xorshift, so every run synthesises the same bytes.
class TNoise {
 public:
  explicit TNoise(std::uint32_t seed) : State(seed ? seed : 1u) {}
  // Uniform in [-1, 1).
  double Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return static_cast<double>(State) / 2147483648.0 - 1.0;
  }
  // Uniform in [0, 1).
  double Unit() { return 0.5 * (Next() + 1.0); }

 private:
  std::uint32_t State;
};

// A second-order section (the usual audio cookbook forms), direct form I.
class TBiquad {
 public:
  static TBiquad BandPass(double rate, double freq, double q) {
    const double w = 2 * Pi * freq / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return TBiquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
  }
  static TBiquad HighPass(double rate, double freq, double q) {
    const double w = 2 * Pi * freq / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return TBiquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
  }
  static TBiquad LowPass(double rate, double freq, double q) {
    const double w = 2 * Pi * freq / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return TBiquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
  }
  double operator()(double x) {
    const double y = B0 * x + B1 * X1 + B2 * X2 - A1 * Y1 - A2 * Y2;
    X2 = X1;
    X1 = x;
    Y2 = Y1;
    Y1 = y;
    return y;
  }

 private:
  TBiquad(double b0, double b1, double b2, double a0, double a1, double a2)
      : B0(b0 / a0), B1(b1 / a0), B2(b2 / a0), A1(a1 / a0), A2(a2 / a0) {}
  double B0, B1, B2, A1, A2;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
};

// Raised-cosine fades over the first and last samples, so the sound starts and ends at
// exact silence and the player never hears a step.
void FadeEdges(std::vector<double>& s, std::size_t fadeIn, std::size_t fadeOut) {
  const std::size_t n = s.size();
  if (n == 0) return;
  fadeIn = std::max<std::size_t>(1, std::min(fadeIn, n));
  fadeOut = std::max<std::size_t>(1, std::min(fadeOut, n));
  for (std::size_t k = 0; k < fadeIn; ++k)
    s[k] *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(k) / static_cast<double>(fadeIn));
  for (std::size_t k = 0; k < fadeOut; ++k)
    s[n - 1 - k] *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(k) / static_cast<double>(fadeOut));
}

void Normalise(std::vector<double>& s) {
  double peak = 0;
  for (const double v : s) peak = std::max(peak, std::abs(v));
  if (peak <= 0) return;
  const double gain = PeakLevel / peak;
  for (double& v : s) v *= gain;
}

// A complete RIFF/WAVE image of mono PCM at the given rate and width (8 or 16 bits).
Platform::TSoundImage WaveImage(const std::vector<double>& samples, int rate, int bits) {
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(bits / 8);
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size()) * blockAlign;
  const std::uint32_t pad = dataSize & 1u;
  Platform::TByteWriter w;
  w.Raw(std::span(reinterpret_cast<const std::uint8_t*>("RIFF"), 4));
  w.U32(4 + (8 + 16) + (8 + dataSize + pad));
  w.Raw(std::span(reinterpret_cast<const std::uint8_t*>("WAVEfmt "), 8));
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(1);  // mono
  w.U32(static_cast<std::uint32_t>(rate));
  w.U32(static_cast<std::uint32_t>(rate) * blockAlign);
  w.U16(static_cast<std::uint16_t>(blockAlign));
  w.U16(static_cast<std::uint16_t>(bits));
  w.Raw(std::span(reinterpret_cast<const std::uint8_t*>("data"), 4));
  w.U32(dataSize);
  for (const double v : samples) {
    const double x = std::clamp(v, -1.0, 1.0);
    if (bits == 8)
      w.U8(static_cast<std::uint8_t>(128 + std::lround(x * 127)));
    else
      w.I16(static_cast<std::int16_t>(std::lround(x * 32767)));
  }
  w.Zeros(pad);
  return std::make_shared<const std::vector<std::uint8_t>>(w.Take());
}

// A card snapping onto a pile: a few milliseconds of band-passed noise that dies away
// fast, over a faint low knock that gives the table some body.
Platform::TSoundImage SynthesiseSelect() {
  constexpr int Rate = 22050;
  std::vector<double> s(SampleCount(170, Rate));
  TNoise noise(0x5E1EC7u);
  TBiquad band = TBiquad::BandPass(Rate, 3000, 0.8);
  TBiquad air = TBiquad::HighPass(Rate, 6500, 0.7);
  double bodyPhase = 0;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const double t = static_cast<double>(k) / Rate;
    const double n = noise.Next();
    const double attack = std::min(1.0, t / 0.0004);
    const double snap = attack * std::exp(-t / 0.0045) * (band(n) + 0.35 * air(n));
    // The knock glides down a little, as a struck board does.
    const double freq = 140 + 50 * std::exp(-t / 0.02);
    bodyPhase += 2 * Pi * freq / Rate;
    const double body = (1 - std::exp(-t / 0.0012)) * std::exp(-t / 0.022) * std::sin(bodyPhase);
    s[k] = snap + 0.12 * body;
  }
  FadeEdges(s, Rate / 2000, Rate / 100);
  Normalise(s);
  return WaveImage(s, Rate, 16);
}

// The pack riffled: a train of tiny noise clicks whose density swells and fades, over a
// soft swish of air.
Platform::TSoundImage SynthesiseTurn() {
  constexpr int Rate = 11025;
  const std::size_t count = SampleCount(320, Rate);
  const double length = static_cast<double>(count) / Rate;
  std::vector<double> clicks(count, 0.0);
  TNoise noise(0x70A1Du);
  double phase = 0.35;
  for (std::size_t k = 0; k < count; ++k) {
    const double shape = std::sin(Pi * static_cast<double>(k) / static_cast<double>(count));
    phase += 240.0 * std::pow(shape, 1.5) / Rate;  // clicks per second at the swell's top
    if (phase < 1) continue;
    phase -= 1 + 0.35 * noise.Unit();  // a little irregularity, as real cards fall
    const double amp = (0.35 + 0.65 * shape) * (0.7 + 0.3 * noise.Unit());
    for (std::size_t j = 0; j < 28 && k + j < count; ++j)
      clicks[k + j] += amp * std::exp(-static_cast<double>(j) / 3.2) * noise.Next();
  }
  std::vector<double> s(count);
  TBiquad crisp = TBiquad::HighPass(Rate, 1400, 0.7);
  TBiquad swish = TBiquad::BandPass(Rate, 2200, 0.5);
  for (std::size_t k = 0; k < count; ++k) {
    const double t = static_cast<double>(k) / Rate;
    const double shape = std::sin(Pi * t / length);
    s[k] = crisp(clicks[k]) + 0.18 * shape * shape * swish(noise.Next());
  }
  FadeEdges(s, Rate / 500, Rate / 100);
  Normalise(s);
  return WaveImage(s, Rate, 8);
}

// A game won: a rising arpeggio and the chord it builds, soft at the onset, ringing out.
Platform::TSoundImage SynthesiseWin() {
  constexpr int Rate = 11025;
  std::vector<double> s(SampleCount(2000, Rate), 0.0);
  struct TNote {
    double Start, Freq, Decay, Gain;
  };
  constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50;
  const TNote notes[] = {
      {0.00, C5, 0.20, 1.0},  {0.13, E5, 0.20, 1.0},  {0.26, G5, 0.20, 1.0},
      {0.39, C6, 0.30, 1.1},  {0.62, C5, 0.65, 0.45}, {0.62, E5, 0.65, 0.4},
      {0.62, G5, 0.65, 0.4},  {0.62, C6, 0.65, 0.5},
  };
  // A few soft harmonics, all well below the Nyquist frequency of 5 512 Hz.
  const double harmonics[] = {1.0, 0.4, 0.2, 0.1};
  for (const TNote& note : notes) {
    const auto first = static_cast<std::size_t>(std::lround(note.Start * Rate));
    for (std::size_t k = first; k < s.size(); ++k) {
      const double t = static_cast<double>(k - first) / Rate;
      const double attack = t < 0.015 ? 0.5 - 0.5 * std::cos(Pi * t / 0.015) : 1.0;
      const double env = note.Gain * attack * std::exp(-t / note.Decay);
      if (t > 0.015 && env < 1e-5) break;
      double v = 0;
      for (int h = 0; h < 4; ++h) v += harmonics[h] * std::sin(2 * Pi * note.Freq * (h + 1) * t);
      s[k] += env * v;
    }
  }
  FadeEdges(s, Rate / 200, Rate / 7);
  Normalise(s);
  return WaveImage(s, Rate, 8);
}

std::uint32_t U32At(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
         static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}
std::uint16_t U16At(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}
bool TagAt(std::span<const std::uint8_t> d, std::size_t at, const char* tag) {
  return std::memcmp(d.data() + at, tag, 4) == 0;
}

}  // namespace

const Platform::TSoundImage& SelectSound() {
  static const Platform::TSoundImage image = SynthesiseSelect();
  return image;
}

const Platform::TSoundImage& TurnSound() {
  static const Platform::TSoundImage image = SynthesiseTurn();
  return image;
}

const Platform::TSoundImage& WinSound() {
  static const Platform::TSoundImage image = SynthesiseWin();
  return image;
}

void PlaySoundData(Platform::ISoundPlayer& player, const Platform::TSoundImage& image) {
  if (image) player.Play(image);
}

std::optional<TWavInfo> ParseWav(std::span<const std::uint8_t> image) {
  if (image.size() < 12 || !TagAt(image, 0, "RIFF") || !TagAt(image, 8, "WAVE")) return std::nullopt;
  // Chunks end where the RIFF header says, or at the end of the image if that comes first
  // (a chunk running past it is caught below).
  const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(U32At(image, 4));
  const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(riffEnd, image.size()));

  std::optional<TWavInfo> format;
  std::optional<std::span<const std::uint8_t>> data;
  std::size_t at = 12;
  while (end - at >= 8 && !(format && data)) {
    const std::uint64_t size = U32At(image, at + 4);
    const std::size_t body = at + 8;
    if (size > end - body) return std::nullopt;
    const auto chunk = image.subspan(body, static_cast<std::size_t>(size));
    if (TagAt(image, at, "fmt ") && !format) {
      if (chunk.size() < 16) return std::nullopt;
      TWavInfo info;
      const int tag = U16At(chunk, 0);
      info.Channels = U16At(chunk, 2);
      info.SampleRate = static_cast<int>(std::min<std::uint32_t>(U32At(chunk, 4), 0x7FFFFFFF));
      const int blockAlign = U16At(chunk, 12);
      info.BitsPerSample = U16At(chunk, 14);
      if (tag != 1 || (info.Channels != 1 && info.Channels != 2) ||
          (info.BitsPerSample != 8 && info.BitsPerSample != 16) || info.SampleRate <= 0 ||
          blockAlign != info.Channels * info.BitsPerSample / 8)
        return std::nullopt;
      format = info;
    } else if (TagAt(image, at, "data") && !data) {
      data = chunk;
    }
    // Chunks start on even offsets; the pad byte after an odd chunk may be missing at the end.
    at = body + static_cast<std::size_t>(size);
    if ((size & 1u) && at < end) ++at;
  }
  if (!format || !data) return std::nullopt;
  const std::size_t frame = static_cast<std::size_t>(format->Channels * format->BitsPerSample / 8);
  format->Pcm = data->first(data->size() / frame * frame);
  return format;
}

}  // namespace Cardscmp
