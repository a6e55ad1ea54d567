#pragma once

// One-shot timers on the main loop behind an interface, so that a test can move time by hand
// instead of waiting for it.

#include <chrono>
#include <functional>

namespace korvella {

class Wecker {
 public:
  using Id = unsigned;
  virtual ~Wecker() = default;
  // Runs `aufgabe` once after `dauer`; the id cancels it.
  virtual Id nach(std::chrono::milliseconds dauer, std::function<void()> aufgabe) = 0;
  // Cancelling a timer that has run or an id of 0 does nothing.
  virtual void abbrechen(Id id) = 0;
};

// GLib timeouts on the thread's default main context.
Wecker& glibWecker();

}  // namespace korvella
