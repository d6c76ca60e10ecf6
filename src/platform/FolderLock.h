#pragma once
// The data folder's advisory lock. Every read-modify-write of a data file (players.dat,
// custom.dat, the game log) holds it, so the window and any number of kardenza-cli runs on
// one folder never overwrite each other's records. It is held for the few milliseconds of
// a write; a writer that cannot have it waits a little, then gives up and says so.
//
// The lock is the folder's own (flock on the folder), so there is no lock file to leave
// behind. Within one process it may be taken again while held (an exit that writes several
// files, each writer taking it too); it is released with the outermost holder.

#include <filesystem>
#include <string>

namespace Platform {

// How long a writer waits for another one, in milliseconds.
inline constexpr int DefaultLockWaitMs = 5000;

class TFolderLock {
 public:
  // Waits up to waitMs for the lock of `folder` (0: one try). A folder that does not exist
  // cannot be locked.
  explicit TFolderLock(const std::filesystem::path& folder, int waitMs = DefaultLockWaitMs);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  bool Held() const { return Key.size() > 0; }
  explicit operator bool() const { return Held(); }
  // Why the lock is not held, as a sentence naming the folder.
  const std::string& Error() const { return Why; }

 private:
  std::string Key;  // the folder as the process's table of held locks knows it
  std::string Why;
};

}  // namespace Platform
