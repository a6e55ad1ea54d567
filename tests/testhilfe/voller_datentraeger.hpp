#pragma once

// A full disk for this process, without root or a mount: no file may grow past a few bytes
// while this lives (RLIMIT_FSIZE). SIGXFSZ is ignored meanwhile, so a write that would grow a
// file fails with EFBIG, as one on a full disk fails with ENOSPC; reading is unaffected.

#include <csignal>

#include <sys/resource.h>

namespace korvella::test {

class VollerDatentraeger {
 public:
  VollerDatentraeger() {
    ::getrlimit(RLIMIT_FSIZE, &alt_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit neu = alt_;
    neu.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &neu);
  }
  ~VollerDatentraeger() { freigeben(); }
  VollerDatentraeger(const VollerDatentraeger&) = delete;
  VollerDatentraeger& operator=(const VollerDatentraeger&) = delete;

  // The disk has room again.
  void freigeben() {
    if (!aktiv_) return;
    ::setrlimit(RLIMIT_FSIZE, &alt_);
    std::signal(SIGXFSZ, signal_);
    aktiv_ = false;
  }

 private:
  rlimit alt_{};
  void (*signal_)(int) = SIG_DFL;
  bool aktiv_ = true;
};

}  // namespace korvella::test
