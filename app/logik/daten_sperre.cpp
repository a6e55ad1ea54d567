#include "logik/daten_sperre.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korvella {

std::unique_ptr<DatenSperre> DatenSperre::nehmen(const std::filesystem::path& verzeichnis) {
  const auto datei = verzeichnis / kDateiname;
  const int fd = ::open(datei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::unique_ptr<DatenSperre>(new DatenSperre(-1));
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int fehler = errno;
    ::close(fd);
    if (fehler == EWOULDBLOCK) return nullptr;
    return std::unique_ptr<DatenSperre>(new DatenSperre(-1));
  }
  return std::unique_ptr<DatenSperre>(new DatenSperre(fd));
}

bool DatenSperre::vergeben(const std::filesystem::path& verzeichnis) {
  // A shared lock conflicts only with an owner's exclusive one and is dropped at once.
  const auto datei = verzeichnis / kDateiname;
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool belegt = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return belegt;
}

DatenSperre::~DatenSperre() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace korvella
