#pragma once

// The one way files are read whole: with a byte limit that counts the bytes as they arrive.
// The size a file claims is never trusted, so a device (/dev/zero), a pipe or a file that grows
// while it is read stops at the limit like a large regular file does.

#include <cstddef>
#include <filesystem>
#include <string>

#include "logik/aufgabe.hpp"

namespace korvella {

struct DateiGelesen {
  enum class Art { ok, nichtLesbar, zuGross };
  Art art = Art::nichtLesbar;
  // All bytes, when ok; nothing otherwise.
  std::string text;
  // Why it could not be read (the system's words), when nichtLesbar.
  std::string grund;

  bool ok() const { return art == Art::ok; }
  bool zuGross() const { return art == Art::zuGross; }
};

// Reads at most `maxBytes`; a source with more is refused as zuGross after reading one byte
// past the limit. A FIFO without a writer reads as empty instead of blocking the open.
DateiGelesen dateiBegrenztLesen(const std::filesystem::path& pfad, std::size_t maxBytes);

// One line from an open descriptor such as standard input, without its line end: at most
// `maxBytes`, counted as they arrive; a longer line (or endless input without a line end) is
// zuGross. Stops at the first line end, so a terminal answers after one line.
DateiGelesen zeileBegrenztLesen(int fd, std::size_t maxBytes);

// The same on a worker thread, so the window keeps drawing while a large file is read.
Aufgabe<DateiGelesen> dateiBegrenztLaden(std::filesystem::path pfad, std::size_t maxBytes);
// Files being read by dateiBegrenztLaden right now (main loop only). Tests wait for them
// before they look at what the reading brings.
std::size_t dateienImHintergrund();

// A byte count for messages: "32 MiB", "1 GiB", "500 KiB", "100 Bytes".
std::string groessenText(std::size_t bytes);

}  // namespace korvella
