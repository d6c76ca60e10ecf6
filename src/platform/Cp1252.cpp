/*
 * Converts text between Windows-1252 bytes and UTF-8, one character at a time, with a Unicode code
 * point as the step between. Both directions use the same table for bytes 0x80 to 0x9F: decoding
 * indexes it by byte, encoding searches it for the code point. Other bytes equal their code points
 * and bypass it. Neither direction reports failure.
 */
#include "platform/Cp1252.h"

#include <cstdint>

namespace Platform {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough because the largest code point passed in is 0x2122, from the table. The
// euro sign 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (High[i] == c) return 0x80 + i;
  return '?';
}

// Decodes one code point starting at text[i] and advances i; a malformed sequence
// (bad lead, missing continuation, overlong, surrogate, beyond U+10FFFF) yields
// nothing and skips only its first byte.
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& c) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t b0 = byte(i);
  int extra;
  char32_t min;
  if (b0 < 0x80) {
    c = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    // The length test comes first, so a sequence cut off by the end of the text is never read past
    // it.
    if (i + static_cast<std::size_t>(k) >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // The smallest value for each length rejects overlong forms: C0 80 decodes to 0, which is below
  // 0x80.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return true;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<std::uint8_t>(ch);
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? High[b - 0x80] : static_cast<char32_t>(b));
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c;
    // Each failed call consumes one byte, so a cut-off E2 82 gives two question marks.
    out += static_cast<char>(NextCodePoint(text, i, c) ? ToCp1252(c) : '?');
  }
  return out;
}

}  // namespace Platform
