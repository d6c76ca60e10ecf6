#pragma once
// How the record windows (statistics, top scores, the win dialog) write the values of a
// statistics record: times as a clock reads, ratios and averages as fixed-point numbers,
// and the numbers read back from those texts for sorting.

#include <cstdint>
#include <string>
#include <string_view>

namespace Records {

// A best time that is not there yet.
inline constexpr const char* NoTimeText = "##:##:##";

// A duration as the time of day it would be: "hh:nn:ss  " (two blanks follow; a day and
// more wraps round). Milliseconds are rounded, seconds cut.
std::string DurationText(double days);
// DurationText, or NoTimeText for 0 (no win yet).
std::string BestTimeText(double days);
// num / den as fixed-point text with `decimals` decimals, the last rounded half away from
// zero, exactly; `separator` between the whole and the decimals. A value with more than
// `precision` digits before the separator comes in scientific notation ("1.2345679E+8").
// 0 when den is 0.
std::string FixedText(std::int64_t num, std::int64_t den, int decimals, int precision, char separator = '.');
// The real number a cell text stands for, read back with the same separator; 0 for a text
// that is none.
double CellValue(std::string_view text, char separator = '.');

}  // namespace Records
