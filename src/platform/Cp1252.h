#pragma once
// Single-byte text on disk is Windows-1252; text in memory is UTF-8.

#include <string>
#include <string_view>

namespace Platform {

// Every byte has a character (the five unassigned bytes stand for the C1 controls of
// the same number), so this never fails.
std::string Cp1252ToUtf8(std::string_view text);
// A character Windows-1252 cannot hold, and every malformed UTF-8 sequence, becomes "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace Platform
