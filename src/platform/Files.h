#pragma once
// Reading and writing whole data files without ever leaving a half-written one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Platform {

// The file's bytes, at most maxSize of them; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                    std::uintmax_t maxSize = 64u << 20);
// The new content goes to a temporary file beside the old one, reaches the disk, and only
// then replaces it, so a failure at any point leaves the old file whole.
bool WriteFileReplacing(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// The same through a temporary file of the caller's choosing (same folder as `file`).
bool WriteFileReplacing(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        const std::filesystem::path& temp);

}  // namespace Platform
