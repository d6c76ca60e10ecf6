/*
 * Checks the three built-in sounds and the WAV reader. The sounds are tested as files, byte by
 * byte in the header, and then as signals, by converting the samples to fractions of full scale
 * and comparing levels between stretches of time. The reader gets small images put together by the
 * helpers further down, some unusual but valid and some malformed. A recording player shows what
 * PlaySoundData passes on.
 */
#include "engine/Sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Cardscmp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads four bytes, low byte first. The top byte is widened before the shift, because a value of
// 128 or more shifted by 24 would not fit a signed int.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::string Tag(const Bytes& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

// Samples as fractions of full scale (−1 … 1).
std::vector<double> Samples(const TWavInfo& w) {
  std::vector<double> s;
  // 8-bit samples are unsigned with silence at 128, 16-bit ones are signed and low byte first.
  // Both are scaled so that one set of limits serves both formats.
  if (w.BitsPerSample == 8) {
    for (const std::uint8_t v : w.Pcm) s.push_back((v - 128) / 128.0);
  } else {
    for (std::size_t i = 0; i + 1 < w.Pcm.size(); i += 2)
      s.push_back(static_cast<std::int16_t>(w.Pcm[i] | w.Pcm[i + 1] << 8) / 32768.0);
  }
  return s;
}

// The root mean square level of samples from up to, but not including, to. The range must not be
// empty, or the division is by zero.
double Rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

struct TSoundCase {
  const char* Name;
  // The getter is stored rather than the image, so that nothing is synthesised while the static
  // table is built.
  const Platform::TSoundImage& (*Image)();
  int Rate;
  int Bits;
  std::size_t SampleCount;  // duration × rate, rounded
};

const TSoundCase SoundCases[] = {
    {"Select", &SelectSound, 22050, 16, 3749},  // 0.17 s
    {"Turn", &TurnSound, 11025, 8, 3528},       // 0.32 s
    {"Win", &WinSound, 11025, 8, 22050},        // 2 s
};

class SoundImage : public testing::TestWithParam<TSoundCase> {};

TEST_P(SoundImage, HeaderIsCanonicalMonoPcm) {
  const TSoundCase& c = GetParam();
  ASSERT_TRUE(c.Image());
  const Bytes& b = *c.Image();
  const std::uint32_t dataSize = static_cast<std::uint32_t>(c.SampleCount * (c.Bits / 8));
  // 44 is the 12-byte RIFF header, the 24-byte fmt chunk and the 8-byte data header. An odd data
  // size adds one pad byte, which dataSize itself does not count.
  ASSERT_EQ(b.size(), 44 + dataSize + (dataSize & 1));
  EXPECT_EQ(Tag(b, 0), "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 8 less than the file.
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(Tag(b, 8), "WAVE");
  EXPECT_EQ(Tag(b, 12), "fmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(U16(b, 20), 1);  // PCM
  EXPECT_EQ(U16(b, 22), 1);  // mono
  EXPECT_EQ(U32(b, 24), static_cast<std::uint32_t>(c.Rate));
  EXPECT_EQ(U32(b, 28), static_cast<std::uint32_t>(c.Rate * c.Bits / 8));
  EXPECT_EQ(U16(b, 32), c.Bits / 8);
  EXPECT_EQ(U16(b, 34), c.Bits);
  EXPECT_EQ(Tag(b, 36), "data");
  EXPECT_EQ(U32(b, 40), dataSize);

  const auto info = ParseWav(b);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Channels, 1);
  EXPECT_EQ(info->SampleRate, c.Rate);
  EXPECT_EQ(info->BitsPerSample, c.Bits);
  // Pcm points into the image instead of holding a copy, so the image has to outlive the parsed
  // result.
  EXPECT_EQ(info->Pcm.data(), b.data() + 44);
  EXPECT_EQ(info->Pcm.size(), dataSize);
}

TEST_P(SoundImage, StartsAndEndsSilentAndPeaksNearMinus3dB) {
  const TSoundCase& c = GetParam();
  const auto info = ParseWav(*c.Image());
  ASSERT_TRUE(info);
  if (c.Bits == 8) {
    EXPECT_EQ(info->Pcm.front(), 128);
    EXPECT_EQ(info->Pcm.back(), 128);
  } else {
    EXPECT_EQ(info->Pcm[0] | info->Pcm[1] << 8, 0);
    EXPECT_EQ(info->Pcm[info->Pcm.size() - 2] | info->Pcm.back() << 8, 0);
  }
  const auto s = Samples(*info);
  // No step at either edge: the sound ramps up from silence and has died away at the end.
  EXPECT_LT(std::abs(s[1]), 0.1);
  // Half a millisecond is 11 samples at 22050 Hz and 5 at 11025 Hz.
  const std::size_t halfMs = static_cast<std::size_t>(c.Rate / 2000);
  for (std::size_t i = 0; i < halfMs; ++i)
    EXPECT_LT(std::abs(s[s.size() - 1 - i]), 0.05) << "sample from end " << i;
  double peak = 0;
  for (const double v : s) peak = std::max(peak, std::abs(v));
  // The limits allow a peak from about 0.67 to 0.75 of full scale. An all-silent image gives minus
  // infinity here and fails the lower one.
  const double dbfs = 20 * std::log10(peak);
  EXPECT_GT(dbfs, -3.5);
  EXPECT_LT(dbfs, -2.5);
}

TEST_P(SoundImage, IsSynthesisedOnce) {
  const TSoundCase& c = GetParam();
  // Two calls must return the same object, not just equal bytes.
  EXPECT_EQ(c.Image().get(), c.Image().get());
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundImage, testing::ValuesIn(SoundCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SoundShape, SelectIsAShortSnap) {
  const auto s = Samples(*ParseWav(*SelectSound()));
  // Nearly all the energy lies in the first 30 ms; the rest is the body dying away.
  const std::size_t cut = 22050 * 30 / 1000;
  // The cut is at sample 661, so this compares the first 30 ms with the remaining 140 ms.
  EXPECT_GT(Rms(s, 0, cut), 8 * Rms(s, cut, s.size()));
}

TEST(SoundShape, TurnSwellsAndFades) {
  const auto s = Samples(*ParseWav(*TurnSound()));
  const std::size_t n = s.size();
  // With 3528 samples these are the first 441, the middle 882 and the last 441, or 40, 80 and 40
  // ms.
  const double head = Rms(s, 0, n / 8), middle = Rms(s, n * 3 / 8, n * 5 / 8), tail = Rms(s, n * 7 / 8, n);
  EXPECT_GT(middle, 1.5 * head);
  EXPECT_GT(middle, 1.5 * tail);
  // A riffle, not a hiss: the level jumps click by click, so short windows differ a lot.
  double quietest = 1, loudest = 0;
  // Eleven samples are about 1 ms. Only the middle quarter is scanned, so the swell and the fade
  // do not count as jumps.
  for (std::size_t i = n * 3 / 8; i + 11 <= n * 5 / 8; i += 11) {
    quietest = std::min(quietest, Rms(s, i, i + 11));
    loudest = std::max(loudest, Rms(s, i, i + 11));
  }
  EXPECT_GT(loudest, 3 * quietest);
}

TEST(SoundShape, WinRingsForMostOfItsLength) {
  const auto s = Samples(*ParseWav(*WinSound()));
  // The opening half second must itself be audible, otherwise the comparison with a tenth of it
  // would prove little.
  const double opening = Rms(s, 0, 11025 / 2);
  EXPECT_GT(opening, 0.05);
  EXPECT_GT(Rms(s, 11025, 11025 * 3 / 2), opening / 10);  // the chord still sounds after 1 s
}

class TRecordingPlayer final : public Platform::ISoundPlayer {
 public:
  // Keeps what it is given instead of playing it, so the test can compare count and identity.
  void Play(const Platform::TSoundImage& image) override { Played.push_back(image); }
  std::vector<Platform::TSoundImage> Played;
};

TEST(PlaySoundData, HandsTheImageToThePlayerAndSkipsNil) {
  TRecordingPlayer player;
  // A nil image must stop before the player, which would otherwise record an empty entry.
  PlaySoundData(player, nullptr);
  EXPECT_TRUE(player.Played.empty());
  PlaySoundData(player, TurnSound());
  PlaySoundData(player, TurnSound());
  ASSERT_EQ(player.Played.size(), 2u);
  EXPECT_EQ(player.Played[1], TurnSound());
}

// Hand-built images for the reader.
void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// The size field counts the body without the pad byte: three bytes are written as size 3 and take
// four. Passing pad as false leaves that byte out.
Bytes Chunk(const char* tag, const Bytes& body, bool pad = true) {
  Bytes b(tag, tag + 4);
  Put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && (body.size() & 1)) b.push_back(0);
  return b;
}
Bytes Fmt(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits, int blockAlign = -1) {
  // A negative blockAlign means the matching value, such as 2 * 16 / 8 = 4 for 16-bit stereo. A
  // given value goes into the byte rate as well.
  const unsigned align = blockAlign >= 0 ? static_cast<unsigned>(blockAlign) : channels * bits / 8;
  Bytes b;
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  return Chunk("fmt ", b);
}
Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
  Bytes body(form, form + 4);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("RIFF", body);
}
const Bytes Pcm4 = {1, 2, 3, 4};

TEST(ParseWav, FindsFormatAndDataAcrossOtherChunks) {
  struct TCase {
    const char* Name;
    Bytes Image;
    int Channels, Rate, Bits;
    Bytes Pcm;
  };
  Bytes trailing = Riff({Fmt(1, 1, 8000, 8), Chunk("data", Pcm4)});
  // Added after Riff has written its size, so these seven bytes lie outside the RIFF form and have
  // to be ignored.
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k', 9, 9, 9});
  // A 16-bit stereo frame takes 4 bytes, so of 6 data bytes the reader keeps the first 4. Empty
  // data is still a valid image.
  const TCase cases[] = {
      {"plain", Riff({Fmt(1, 1, 8000, 8), Chunk("data", Pcm4)}), 1, 8000, 8, Pcm4},
      {"odd chunk padded first", Riff({Chunk("LIST", {7, 7, 7}), Fmt(1, 2, 44100, 16), Chunk("data", Pcm4)}),
       2, 44100, 16, Pcm4},
      {"data before fmt", Riff({Chunk("data", Pcm4), Fmt(1, 1, 11025, 16)}), 1, 11025, 16, Pcm4},
      {"odd data, no pad at the end", Riff({Fmt(1, 1, 8000, 8), Chunk("data", {5, 6, 7}, false)}), 1, 8000,
       8, {5, 6, 7}},
      {"partial frame cut", Riff({Fmt(1, 2, 8000, 16), Chunk("data", {1, 2, 3, 4, 5, 6})}), 2, 8000, 16,
       Pcm4},
      {"bytes after the RIFF end", trailing, 1, 8000, 8, Pcm4},
      {"empty data", Riff({Fmt(1, 1, 8000, 8), Chunk("data", {})}), 1, 8000, 8, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto info = ParseWav(c.Image);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Channels, c.Channels);
    EXPECT_EQ(info->SampleRate, c.Rate);
    EXPECT_EQ(info->BitsPerSample, c.Bits);
    EXPECT_EQ(Bytes(info->Pcm.begin(), info->Pcm.end()), c.Pcm);
  }
}

TEST(ParseWav, RefusesMalformedImages) {
  const Bytes good = Riff({Fmt(1, 1, 8000, 8), Chunk("data", Pcm4)});
  // Changes one byte in a copy, so the good image stays intact for the other cases.
  auto patched = [&](std::size_t at, std::uint8_t v) {
    Bytes b = good;
    b[at] = v;
    return b;
  };
  const Bytes select = *SelectSound();
  Bytes hugeChunk = Riff({Fmt(1, 1, 8000, 8), Chunk("data", Pcm4)});
  // Offset 40 is the data size: 12 bytes of RIFF header, 24 of fmt chunk and 4 of tag. At this
  // size, adding it to an offset in 32 bits would wrap round.
  for (int i = 0; i < 4; ++i) hugeChunk[12 + 24 + 4 + i] = 0xFF;  // data size 0xFFFFFFFF
  // The parentheses give 14 bytes of value 1, two short of the 16 a fmt body needs.
  Bytes shortFmt = Riff({Chunk("fmt ", Bytes(14, 1)), Chunk("data", Pcm4)});

  struct TCase {
    const char* Name;
    Bytes Image;
  };
  // Mostly one defect a case, so a refusal points at its cause. Eleven bytes are one short of the
  // RIFF header, 30 bytes end inside the fmt body, and a RIFF size of 20 instead of 40 ends the
  // form at byte 28.
  const TCase cases[] = {
      {"empty", {}},
      {"header only", Bytes(good.begin(), good.begin() + 11)},
      {"truncated in the data", Bytes(select.begin(), select.end() - 100)},
      {"truncated in the fmt chunk", Bytes(good.begin(), good.begin() + 30)},
      {"wrong RIFF magic", patched(0, 'X')},
      {"wrong WAVE magic", Riff({Fmt(1, 1, 8000, 8), Chunk("data", Pcm4)}, "AVI ")},
      {"chunk size past the end", hugeChunk},
      {"fmt chunk too short", shortFmt},
      {"no fmt chunk", Riff({Chunk("data", Pcm4)})},
      {"no data chunk", Riff({Fmt(1, 1, 8000, 8)})},
      {"ADPCM", Riff({Fmt(2, 1, 8000, 4), Chunk("data", Pcm4)})},
      {"float", Riff({Fmt(3, 1, 8000, 32), Chunk("data", Pcm4)})},
      {"extensible", Riff({Fmt(0xFFFE, 1, 8000, 16), Chunk("data", Pcm4)})},
      {"24 bits", Riff({Fmt(1, 1, 8000, 24), Chunk("data", Pcm4)})},
      {"no channels", Riff({Fmt(1, 0, 8000, 8), Chunk("data", Pcm4)})},
      {"six channels", Riff({Fmt(1, 6, 8000, 16), Chunk("data", Pcm4)})},
      {"rate 0", Riff({Fmt(1, 1, 0, 8), Chunk("data", Pcm4)})},
      {"block align wrong", Riff({Fmt(1, 2, 8000, 16, 2), Chunk("data", Pcm4)})},
      {"RIFF size cuts the data", patched(4, 20)},
  };
  for (const TCase& c : cases) {
    EXPECT_FALSE(ParseWav(c.Image)) << c.Name;
  }
}

}  // namespace
}  // namespace Cardscmp
