#pragma once
// Helpers for tests of data files: a disk that is full for this process, the files kept
// aside as damaged, and another holder of a data folder's lock.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace Fakes {

// While it lives, no file of this process grows beyond `bytes` (writes past it fail as on
// a full disk); the signal such a write raises is ignored.
class TFullDisk {
 public:
  explicit TFullDisk(rlim_t bytes = 0) {
    ::getrlimit(RLIMIT_FSIZE, &Old);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = Old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
  }
  TFullDisk(const TFullDisk&) = delete;
  TFullDisk& operator=(const TFullDisk&) = delete;

 private:
  rlimit Old{};
  void (*OldHandler)(int) = SIG_DFL;
};

// The files kept aside for `file` ("NAME.damaged-..."), sorted by name.
inline std::vector<std::filesystem::path> KeptFiles(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> kept;
  std::error_code ec;
  const std::string prefix = file.filename().string() + ".damaged-";
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path(), ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0) kept.push_back(e.path());
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Holds the lock of a data folder as another copy of the program would.
class TOtherLockHolder {
 public:
  explicit TOtherLockHolder(const std::filesystem::path& folder)
      : Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    Held = Fd >= 0 && ::flock(Fd, LOCK_EX | LOCK_NB) == 0;
  }
  ~TOtherLockHolder() {
    if (Fd >= 0) ::close(Fd);
  }
  TOtherLockHolder(const TOtherLockHolder&) = delete;
  TOtherLockHolder& operator=(const TOtherLockHolder&) = delete;
  bool Held = false;

 private:
  int Fd;
};

}  // namespace Fakes
