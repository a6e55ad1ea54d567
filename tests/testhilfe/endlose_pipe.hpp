#pragma once

// A pipe that never ends: a thread writes the same bytes into it until the reading side is
// closed. Its path (/proc/self/fd/N) opens the pipe like a file named on a command line.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

namespace korvella::test {

class EndlosePipe {
 public:
  explicit EndlosePipe(std::string stueck = std::string(4096, 'x')) {
    // The writer learns of the closed reader from EPIPE, not from a signal that ends the test.
    ::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    lesen_ = fds[0];
    schreiber_ = std::thread([fd = fds[1], stueck = std::move(stueck)] {
      while (::write(fd, stueck.data(), stueck.size()) > 0) {
      }
      ::close(fd);
    });
  }
  ~EndlosePipe() {
    if (lesen_ >= 0) ::close(lesen_);
    if (schreiber_.joinable()) schreiber_.join();
  }
  EndlosePipe(const EndlosePipe&) = delete;
  EndlosePipe& operator=(const EndlosePipe&) = delete;

  std::filesystem::path pfad() const { return "/proc/self/fd/" + std::to_string(lesen_); }

 private:
  int lesen_ = -1;
  std::thread schreiber_;
};

}  // namespace korvella::test
