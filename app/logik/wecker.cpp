/*
 * Builds one-shot timers from GLib timeout sources on the calling thread's default main context.
 * Cancelling searches that same context, so it has to come from a thread with the context the
 * timer was set on.
 */
#include "logik/wecker.hpp"

#include <algorithm>
#include <memory>

#include <glib.h>

namespace korvella {

namespace {

class GlibWecker : public Wecker {
 public:
  Id nach(std::chrono::milliseconds dauer, std::function<void()> aufgabe) override {
    // The source owns this heap copy; its destroy notify frees it whether the timer ran or was
    // cancelled.
    auto* a = new std::function<void()>(std::move(aufgabe));
    GSource* quelle = g_timeout_source_new(static_cast<guint>(std::max<long long>(0, dauer.count())));
    g_source_set_callback(
        quelle,
        [](gpointer d) -> gboolean {
          (*static_cast<std::function<void()>*>(d))();
          return G_SOURCE_REMOVE;
        },
        a, [](gpointer d) { delete static_cast<std::function<void()>*>(d); });
    GMainContext* kontext = g_main_context_ref_thread_default();
    const Id id = g_source_attach(quelle, kontext);
    // The context holds its own reference since the attach, so ours can go.
    g_source_unref(quelle);
    g_main_context_unref(kontext);
    return id;
  }

  void abbrechen(Id id) override {
    if (id == 0) return;
    GMainContext* kontext = g_main_context_ref_thread_default();
    if (GSource* q = g_main_context_find_source_by_id(kontext, id)) g_source_destroy(q);
    g_main_context_unref(kontext);
  }
};

}  // namespace

Wecker& glibWecker() {
  static GlibWecker w;
  return w;
}

}  // namespace korvella
