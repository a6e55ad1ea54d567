#pragma once

// Only one process may own a data directory: two windows that each keep their lists in memory
// and write them whole would overwrite each other's changes. The owner holds an advisory lock
// on a file in the directory; the kernel drops it when the process ends, however it ends, so a
// crash never leaves a stale lock behind.

#include <filesystem>
#include <memory>

namespace korvella {

class DatenSperre {
 public:
  static constexpr const char* kDateiname = "korvellapp.lock";

  // The lock on `verzeichnis`, or nullptr when another process holds it. When the lock file
  // cannot be made at all (a read-only directory) the result holds no lock; the store reports
  // that directory's real problem when it opens.
  static std::unique_ptr<DatenSperre> nehmen(const std::filesystem::path& verzeichnis);

  // Whether another process holds the lock right now (without taking it).
  static bool vergeben(const std::filesystem::path& verzeichnis);

  ~DatenSperre();
  DatenSperre(const DatenSperre&) = delete;
  DatenSperre& operator=(const DatenSperre&) = delete;

 private:
  explicit DatenSperre(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace korvella
