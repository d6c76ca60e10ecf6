/*
 * Converts the numbers of a statistics record into cell texts and back. Times are fractions of a
 * day cut into clock fields, while ratios and averages go through FixedText in integer arithmetic.
 * CellValue reads such a number back for sorting and needs the separator it was written with; a
 * clock text gives 0.
 */
#include "records/RecordTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace Records {

std::string DurationText(double days) {
  if (!std::isfinite(days)) days = 0;
  const double fraction = std::fabs(days - std::trunc(days));
  // Rounding to milliseconds first absorbs the small error of a day fraction: 59.9996 s becomes
  // 60000 ms and shows as one minute, while 59.9994 s still shows 59 seconds.
  const long long ms = std::llround(fraction * 86400000.0);
  const long long secs = ms / 1000;
  char buf[32];
  // A fraction just below a full day can round up to 86400000 ms; the remainder by 24 then shows
  // hour 00 instead of 24.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld  ", secs / 3600 % 24, secs / 60 % 60, secs % 60);
  return buf;
}

std::string BestTimeText(double days) { return days > 0 ? DurationText(days) : std::string(NoTimeText); }

std::string FixedText(std::int64_t num, std::int64_t den, int decimals, int precision, char separator) {
  if (den == 0) num = 0, den = 1;
  const bool negative = (num < 0) != (den < 0);
  // Whole numbers of 64 bits at most come in here (a score sum times 100, a count):
  // 128-bit arithmetic keeps the rounding exact.
  using U = unsigned __int128;
  // Widened before negating, because the lowest 64-bit value has no positive counterpart in 64
  // bits.
  const U n = static_cast<U>(num < 0 ? -static_cast<__int128>(num) : num);
  const U d = static_cast<U>(den < 0 ? -static_cast<__int128>(den) : den);
  U scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  U q = n * scale / d;
  // Rounds on the scaled integer, so a carry reaches the whole part by itself: 999/1000 with two
  // decimals gives 99, remainder 900, hence 100 and "1.00".
  if (2 * (n * scale % d) >= d) ++q;
  const U whole = q / scale, part = q % scale;
  const std::string wholeText = [&] {
    std::string s;
    U w = whole;
    do {
      s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
      w /= 10;
    } while (w);
    return s;
  }();
  if (static_cast<int>(wholeText.size()) > precision) {
    // Too wide for fixed point: precision significant digits and a power of ten.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", std::max(precision - 1, 0), static_cast<double>(num) / static_cast<double>(den));
    std::string s = buf;
    const auto e = s.find('E');
    if (e != std::string::npos) {
      std::string mantissa = s.substr(0, e), exponent = s.substr(e + 1);
      const char sign = exponent.empty() ? '+' : exponent[0];
      std::string digits = exponent.substr(exponent[0] == '+' || exponent[0] == '-' ? 1 : 0);
      // Strips the exponent's padding, "08" to "8", but keeps the last digit so that "00" leaves
      // "0".
      digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
      if (const auto dot = mantissa.find('.'); dot != std::string::npos) mantissa[dot] = separator;
      s = mantissa + "E" + sign + digits;
    }
    return s;
  }
  // A negative value that rounds to zero loses its sign: -1/1000 with two decimals is "0.00".
  std::string s = (negative && q != 0 ? "-" : "") + wholeText;
  if (decimals > 0) {
    std::string digits(static_cast<std::size_t>(decimals), '0');
    U p = part;
    for (int i = decimals - 1; i >= 0; --i, p /= 10) digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(p % 10));
    s += separator;
    s += digits;
  }
  return s;
}

double CellValue(std::string_view text, char separator) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  for (char& c : s)
    if (c == separator) c = '.';
  double v = 0;
  const char* first = s.data();
  if (!s.empty() && *first == '+') ++first;
  const auto [p, ec] = std::from_chars(first, s.data() + s.size(), v);
  // The whole text must be a number: "12:30" stops at the colon and counts as 0, and so does an
  // infinity.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return 0;
  return v;
}

}  // namespace Records
