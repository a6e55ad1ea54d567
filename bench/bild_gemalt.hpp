#pragma once

// Painted-frame timing shared by the window benchmarks.

#include <algorithm>
#include <chrono>

#include <gtkmm/window.h>

namespace korvella::bench {

// Runs the main loop until `fenster` has painted a frame; returns the time spent dispatching
// (waiting for the frame clock's tick is not work). `laengster` gets the longest single dispatch.
inline double bildGemalt(Gtk::Window& fenster, double* laengster = nullptr) {
  using Zeit = std::chrono::steady_clock;
  GdkFrameClock* uhr = gtk_widget_get_frame_clock(GTK_WIDGET(fenster.gobj()));
  bool gemalt = false;
  const gulong id = g_signal_connect_swapped(uhr, "after-paint",
                                             G_CALLBACK(+[](bool* g) { *g = true; }), &gemalt);
  double arbeit = 0;
  while (!gemalt) {
    const auto t = Zeit::now();
    if (g_main_context_iteration(nullptr, FALSE)) {
      const double d = std::chrono::duration<double>(Zeit::now() - t).count();
      arbeit += d;
      if (laengster) *laengster = std::max(*laengster, d);
    } else {
      g_main_context_iteration(nullptr, TRUE);
    }
  }
  g_signal_handler_disconnect(uhr, id);
  return arbeit;
}

}  // namespace korvella::bench
