#pragma once
// Reading and writing whole data files without ever leaving a half-written one, keeping a
// file the program cannot read whole aside before anything is written over it, and what a
// data-file operation has to tell the player.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// One thing the player must hear about a data file: a failure (what was asked for was not
// done, for example a record not written) or a notice (a damaged file kept aside).
struct TDataMessage {
  std::string Text;
  bool Failed = false;
  bool operator==(const TDataMessage&) const = default;
};
using TDataReport = std::vector<TDataMessage>;

inline void Report(TDataReport* report, std::string text, bool failed) {
  if (report) report->push_back({std::move(text), failed});
}

// The file's bytes, at most maxSize of them; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                    std::uintmax_t maxSize = 64u << 20);
// The new content goes to a temporary file of a name no other writer uses, beside the old
// one, reaches the disk, and only then replaces it, so a failure at any point leaves the
// old file whole. On failure `error` (when given) says why, naming the file.
bool WriteFileReplacing(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        std::string* error = nullptr);
// Removes the temporary files WriteFileReplacing left for `file` when a writer was killed
// midway. Only for a caller that holds the folder's lock: no other writer's is in use then.
void RemoveStaleTemporaries(const std::filesystem::path& file);
// The same through a temporary file of the caller's choosing (same folder as `file`); only
// for callers that hold the folder's lock, since two writers would share it.
bool WriteFileReplacing(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        const std::filesystem::path& temp, std::string* error = nullptr);

// "Cannot write FILE: REASON." for the last failed system call.
std::string WriteErrorText(const std::filesystem::path& file, int error);

// How a file that cannot be read whole is kept: moved away (the program writes a fresh one
// in its place) or copied (the file stays in use).
enum class TKeep { Move, Copy };
// Keeps `file` as "FILE.damaged-YYYY-MM-DD" (today's local date), or with "-2", "-3" … added
// when that name is taken; an existing file is never replaced. The kept file's path, or
// nothing (with `error` saying why) when it could not be kept; then `file` is untouched.
std::optional<std::filesystem::path> KeepDamaged(const std::filesystem::path& file, TKeep how,
                                                 std::string* error = nullptr);
// The sentence that tells the player where a damaged file went.
std::string KeptDamagedText(const std::filesystem::path& file, const std::filesystem::path& kept);

}  // namespace Platform
