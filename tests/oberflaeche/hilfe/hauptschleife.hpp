#pragma once

#include <chrono>
#include <functional>

namespace korvella::test {

// GTK for this test process; safe to call in every test.
void gtkStarten();

// Runs the main loop until nothing is ready to run any more.
void laufenBisRuhig();

// Runs the main loop, waiting for events (never sleeping), until `fertig` holds; false when
// `grenze` passed first, so a broken test fails instead of hanging.
bool laufenBis(const std::function<bool()>& fertig,
               std::chrono::milliseconds grenze = std::chrono::seconds(10));

}  // namespace korvella::test
