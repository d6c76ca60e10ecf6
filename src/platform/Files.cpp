#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                    std::uintmax_t maxSize) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  char buffer[65536];
  while (bytes.size() < maxSize) {
    const auto want = std::min<std::uintmax_t>(sizeof buffer, maxSize - bytes.size());
    in.read(buffer, static_cast<std::streamsize>(want));
    if (in.gcount() <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The new content goes to a temporary file beside the old one, reaches the disk, and only
// then replaces it, so a failure at any point leaves the old file whole.
bool WriteFileReplacing(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  return WriteFileReplacing(file, bytes, file.string() + ".tmp");
}

bool WriteFileReplacing(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        const std::filesystem::path& temp) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) ok = false;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace Platform
