#include "hilfe/hauptschleife.hpp"

#include <gtk/gtk.h>

#include <utility>
#include <vector>

#include "logik/datei_lesen.hpp"

namespace korvella::test {

namespace {

// Every test program of a run shares one X server, and without a window manager the X input
// focus goes to whichever window lies under the pointer, often one of another test program.
// GTK then treats this program's windows as inactive, and some keys act differently there (a
// flow box keeps Tab on its child). A test plays the user sitting at its own window: a window
// that is shown gets the focus, and the focus leaving for another program is not passed on.
void fokusAmEigenenFenster() {
  gdk_event_handler_set(
      [](GdkEvent* e, gpointer) {
        if (e->type == GDK_FOCUS_CHANGE && e->focus_change.in == FALSE &&
            e->focus_change.send_event == FALSE)
          return;
        gtk_main_do_event(e);
        if (e->type != GDK_MAP || e->any.window == nullptr ||
            gdk_window_get_window_type(e->any.window) != GDK_WINDOW_TOPLEVEL)
          return;
        GdkEvent* fokus = gdk_event_new(GDK_FOCUS_CHANGE);
        fokus->focus_change.window = GDK_WINDOW(g_object_ref(e->any.window));
        fokus->focus_change.send_event = TRUE;
        fokus->focus_change.in = TRUE;
        GdkDisplay* anzeige = gdk_window_get_display(e->any.window);
        gdk_event_set_device(fokus, gdk_seat_get_keyboard(gdk_display_get_default_seat(anzeige)));
        gtk_main_do_event(fokus);
        gdk_event_free(fokus);
      },
      nullptr, nullptr);
}

}  // namespace

void gtkStarten() {
  static const bool gestartet = [] {
    const bool ok = gtk_init_check(nullptr, nullptr);
    if (ok) fokusAmEigenenFenster();
    return ok;
  }();
  (void)gestartet;
}

namespace {

void abarbeiten() {
  while (true) {
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    // A file read on a worker thread brings its result to the loop when it is done.
    if (dateienImHintergrund() == 0) return;
    g_main_context_iteration(nullptr, TRUE);
  }
}

// Lets every shown window draw one frame. A window lays itself out at its next frame, and the
// frame clock waits for that on a timer, which a busy machine may not have run out when the
// loop is otherwise idle; without this a test could read sizes from before the change.
void einBildAbwarten() {
  struct Warten {
    int offen = 0;
    std::vector<std::pair<GdkFrameClock*, gulong>> verbindungen;
  } warten;
  GList* fenster = gtk_window_list_toplevels();
  for (GList* l = fenster; l != nullptr; l = l->next) {
    auto* w = GTK_WIDGET(l->data);
    if (!gtk_widget_get_mapped(w)) continue;
    GdkFrameClock* uhr = gtk_widget_get_frame_clock(w);
    if (uhr == nullptr) continue;
    ++warten.offen;
    // Each clock counts once: after-paint may come again before the others are done.
    auto* gemeldet = new bool(false);
    using Paar = std::pair<Warten*, bool*>;
    void (*gemalt)(GdkFrameClock*, gpointer) = [](GdkFrameClock*, gpointer daten) {
      auto* paar = static_cast<Paar*>(daten);
      if (!*paar->second) {
        *paar->second = true;
        --paar->first->offen;
      }
    };
    gulong id = g_signal_connect_data(
        uhr, "after-paint", G_CALLBACK(gemalt), new Paar(&warten, gemeldet),
        +[](gpointer daten, GClosure*) {
          auto* paar = static_cast<Paar*>(daten);
          delete paar->second;
          delete paar;
        },
        GConnectFlags(0));
    warten.verbindungen.emplace_back(static_cast<GdkFrameClock*>(g_object_ref(uhr)), id);
    gdk_frame_clock_request_phase(uhr, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
  }
  g_list_free(fenster);
  // A frozen clock (a window waiting for the window manager) does not hold the test up.
  if (warten.offen > 0) laufenBis([&] { return warten.offen <= 0; }, std::chrono::seconds(2));
  for (auto& [uhr, id] : warten.verbindungen) {
    g_signal_handler_disconnect(uhr, id);
    g_object_unref(uhr);
  }
}

}  // namespace

void laufenBisRuhig() {
  abarbeiten();
  einBildAbwarten();
  abarbeiten();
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
