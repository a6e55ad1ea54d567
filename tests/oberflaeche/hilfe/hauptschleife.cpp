#include "hilfe/hauptschleife.hpp"

#include <gtk/gtk.h>

#include "logik/datei_lesen.hpp"

namespace korvella::test {

void gtkStarten() {
  static const bool gestartet = gtk_init_check(nullptr, nullptr);
  (void)gestartet;
}

void laufenBisRuhig() {
  while (true) {
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    // A file read on a worker thread brings its result to the loop when it is done.
    if (dateienImHintergrund() == 0) return;
    g_main_context_iteration(nullptr, TRUE);
  }
}

bool laufenBis(const std::function<bool()>& fertig, std::chrono::milliseconds grenze) {
  bool abgelaufen = false;
  guint wecker = g_timeout_add(
      static_cast<guint>(grenze.count()),
      [](gpointer daten) -> gboolean {
        *static_cast<bool*>(daten) = true;
        return G_SOURCE_REMOVE;
      },
      &abgelaufen);
  while (!fertig() && !abgelaufen) g_main_context_iteration(nullptr, TRUE);
  if (!abgelaufen) g_source_remove(wecker);
  return fertig();
}

}  // namespace korvella::test
