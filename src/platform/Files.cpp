/*
 * Reads whole files, replaces them through a temporary file and a rename, and sets damaged ones
 * aside under a dated name. Both ways of replacing a file differ only in how they open the
 * temporary; they then share the same write, sync and rename sequence. Setting aside tries
 * numbered names until one is free, by moving or by copying. System calls report through errno, so
 * its value has to survive until the message is built.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    // A signal that arrives before anything was written is no failure, so the same part is tried
    // again. A short write just advances the count and the loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns zero sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename reaches the disk with the folder's own entry list.
void SyncFolder(const std::filesystem::path& file) {
  // A bare file name has an empty parent path, which cannot be opened; it means the current
  // folder.
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the file already has its new name, so a failure to sync the folder is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes the bytes to the open file, makes them durable and renames it over `file`; the
// temporary is gone afterwards whatever happened.
bool Finish(int fd, const std::filesystem::path& temp, const std::filesystem::path& file,
            const std::vector<std::uint8_t>& bytes, std::string* error) {
  // The content must be on disk before the rename; otherwise a crash could leave the final name
  // pointing at data that was never stored.
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  // Saved at once, because the close and unlink calls below may overwrite errno.
  int failure = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    if (error) *error = WriteErrorText(file, failure);
    return false;
  }
  SyncFolder(file);
  return true;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

// Moves `from` to `to` unless `to` exists; errno EEXIST when it does.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The check for an existing target and the rename are one step in the kernel, so no file can
  // appear in between and be overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean the rename flag is unsupported. The link call below also fails with
  // EEXIST on a taken name, so callers see the same result either way.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that kind of rename: a second name, then the first one goes.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool CopyNoReplace(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& to) {
  // O_EXCL makes the open fail with EEXIST when the name exists, which the caller takes as a cue
  // to try the next one.
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  const int failure = errno;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(to.c_str());
    errno = failure == EEXIST ? EIO : failure;  // never taken for "the name is taken"
  }
  return ok;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                    std::uintmax_t maxSize) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  char buffer[65536];
  while (bytes.size() < maxSize) {
    // The last request is cut to what is left of the limit, so a longer file comes back truncated
    // to maxSize without an error.
    const auto want = std::min<std::uintmax_t>(sizeof buffer, maxSize - bytes.size());
    in.read(buffer, static_cast<std::streamsize>(want));
    // Both the end of the file and a read error end up here; the bad() test after the loop tells
    // them apart.
    if (in.gcount() <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFileReplacing(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        std::string* error) {
  // A name of its own for every write: two processes saving at once never share one.
  std::string pattern = file.string() + ".tmp-XXXXXX";
  // mkostemp replaces the X's in place, so pattern holds the real file name from here on. It
  // creates the file for the owner only, hence the wider mode set below.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = WriteErrorText(file, errno);
    return false;
  }
  ::fchmod(fd, 0644);
  return Finish(fd, pattern, file, bytes, error);
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code ec;
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Prefix and exact length must both match: for players.dat the prefix has 16 characters, so
    // only names of 22 qualify.
    if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
  }
}

bool WriteFileReplacing(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        const std::filesystem::path& temp, std::string* error) {
  // O_TRUNC empties a temporary left under this fixed name by an earlier run.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = WriteErrorText(file, errno);
    return false;
  }
  return Finish(fd, temp, file, bytes, error);
}

std::string WriteErrorText(const std::filesystem::path& file, int error) {
  return "Cannot write " + file.string() + ": " + std::strerror(error) + ".";
}

std::optional<std::filesystem::path> KeepDamaged(const std::filesystem::path& file, TKeep how,
                                                 std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<std::filesystem::path> {
    if (error) *error = "Cannot keep " + file.string() + " aside: " + why + ".";
    return std::nullopt;
  };
  std::optional<std::vector<std::uint8_t>> bytes;
  // The bytes are read once, before any name is tried, so an unreadable file fails without
  // creating anything.
  if (how == TKeep::Copy) {
    bytes = ReadFileBytes(file, std::numeric_limits<std::uintmax_t>::max());
    if (!bytes) return fail("it cannot be read");
  }
  const std::string base = file.string() + ".damaged-" + Today();
  // The first name has no number; the second try ends in "-2", the third in "-3".
  for (int n = 1; n <= 1000; ++n) {
    const std::filesystem::path kept = n == 1 ? base : base + "-" + std::to_string(n);
    const bool done = how == TKeep::Move ? MoveNoReplace(file, kept) : CopyNoReplace(*bytes, kept);
    if (done) {
      SyncFolder(kept);
      return kept;
    }
    // Only a taken name is worth another try; any other error is reported right away.
    if (errno != EEXIST) return fail(std::strerror(errno));
  }
  return fail("every name for it is taken");
}

std::string KeptDamagedText(const std::filesystem::path& file, const std::filesystem::path& kept) {
  return file.string() + " could not be read whole; it is kept as " + kept.string() + ".";
}

}  // namespace Platform
