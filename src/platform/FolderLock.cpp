/*
 * Holds an exclusive flock on a folder for as long as an object lives. A process-wide table maps
 * each locked folder to its open descriptor and a depth count, so nested holders share one lock
 * and the last to go releases it. A mutex guards the table but is not held while waiting for the
 * lock.
 */
#include "platform/FolderLock.h"

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

namespace {

// The locks this process holds: one open folder per lock, shared by nested holders. Locks
// belong to the process, so this table is the one piece of state shared by every table.
struct THeld {
  int Fd = -1;
  int Depth = 0;
};

struct TTable {
  std::mutex Mutex;
  std::map<std::string, THeld> Held;
};

TTable& Table() {
  static TTable table;
  return table;
}

// Resolving links and relative parts gives different spellings of one folder the same key, which
// nesting depends on.
std::string KeyOf(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::canonical(folder, ec);
  return (ec ? std::filesystem::absolute(folder, ec) : canonical).lexically_normal().string();
}

}  // namespace

TFolderLock::TFolderLock(const std::filesystem::path& folder, int waitMs) {
  const std::string key = KeyOf(folder.empty() ? std::filesystem::path(".") : folder);
  TTable& table = Table();
  {
    std::lock_guard guard(table.Mutex);
    // A second open of the folder would conflict with this process's own flock, so a nested holder
    // only raises the depth.
    if (auto it = table.Held.find(key); it != table.Held.end()) {
      ++it->second.Depth;
      Key = key;
      return;
    }
  }
  const int fd = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Why = "Cannot lock the data folder " + key + ": " + std::strerror(errno) + ".";
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs > 0 ? waitMs : 0);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    const int failure = errno;
    // The deadline is tested after an attempt, so a wait of 0 still tries once.
    if ((failure != EWOULDBLOCK && failure != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      if (failure == EWOULDBLOCK) {
        char waited[32];
        std::snprintf(waited, sizeof waited, "%.1f", (waitMs > 0 ? waitMs : 0) / 1000.0);
        Why = "The data folder " + key + " is busy: another copy of Kardenza kept it locked for " + waited +
              " seconds.";
      } else {
        Why = "Cannot lock the data folder " + key + ": " + std::strerror(failure) + ".";
      }
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::lock_guard guard(table.Mutex);
  table.Held[key] = {fd, 1};
  // Set only on success; an empty key tells the destructor there is nothing to release.
  Key = key;
}

TFolderLock::~TFolderLock() {
  if (Key.empty()) return;
  TTable& table = Table();
  std::lock_guard guard(table.Mutex);
  const auto it = table.Held.find(Key);
  // With two holders the first to go lowers the depth from 2 to 1 and leaves the descriptor open.
  if (it == table.Held.end() || --it->second.Depth > 0) return;
  ::close(it->second.Fd);  // releases the lock
  table.Held.erase(it);
}

}  // namespace Platform
