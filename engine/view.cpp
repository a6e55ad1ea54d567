/*
 * Runs the application inside a GTK box and reports when its first frame is laid out. Realising
 * the view fetches the entry routine, from the library or a substitute, and calls it. Before
 * returning, that routine calls korvella_engine_run_app(), which packs the root and queues an idle
 * callback; the callback sizes the widgets and emits "first-frame". The korvella_engine_ functions
 * find the view through aktuelle_view, so it must be set before the entry routine runs.
 */
#include "korvella_engine/view.h"

#include <cstdarg>
#include <cstdlib>

#include <gmodule.h>

#include "korvella_engine/einstieg.h"

struct _KorvellaView {
  GtkBox parent_instance;
  KorvellaProjekt* projekt;
  GdkRGBA hintergrund;
  // Borrowed: the box holds the reference once the root is packed.
  GtkWidget* wurzel;
  gboolean gestartet;
  gboolean erster_frame_gemeldet;
  gboolean fokus_gewuenscht;
  // Id of the queued idle callback; 0 means none is waiting.
  guint erster_frame_quelle;
};

namespace {

enum { kSignalErsterFrame, kSignalAnzahl };
guint signale[kSignalAnzahl];

// The view whose entry routine runs or ran last; the application library reaches the engine
// through it. Cleared when that view goes.
KorvellaView* aktuelle_view = nullptr;
KorvellaEinstieg ersatz_einstieg = nullptr;

void registry_iface_init(KorvellaPluginRegistryInterface* iface);

}  // namespace

G_DEFINE_TYPE_WITH_CODE(KorvellaView, korvella_view, GTK_TYPE_BOX,
                        G_IMPLEMENT_INTERFACE(KORVELLA_TYPE_PLUGIN_REGISTRY,
                                              registry_iface_init))

namespace {

// Makes a new registrar on each call and keeps none, so asking twice for one name gives two
// objects.
KorvellaPluginRegistrar* registrar_fuer_plugin(KorvellaPluginRegistry*, const gchar* name) {
  return korvella_plugin_registrar_new(name);
}

void registry_iface_init(KorvellaPluginRegistryInterface* iface) {
  iface->get_registrar_for_plugin = registrar_fuer_plugin;
}

// The program cannot do anything useful without its interface: say so and end, rather than
// leave a window that never appears.
[[noreturn]] void abbrechen(const gchar* format, ...) G_GNUC_PRINTF(1, 2);
void abbrechen(const gchar* format, ...) {
  va_list args;
  va_start(args, format);
  g_autofree gchar* text = g_strdup_vprintf(format, args);
  va_end(args);
  g_printerr("korvellapp: %s\n", text);
  std::exit(EXIT_FAILURE);
}

KorvellaEinstieg einstieg_laden(KorvellaProjekt* projekt) {
  // A substitute wins before the library path is even read, so no library has to be there.
  if (ersatz_einstieg != nullptr) return ersatz_einstieg;
  const gchar* pfad = korvella_projekt_get_bibliothek_pfad(projekt);
  // Bound at once, so a library that does not fit fails here with a message, not later.
  GModule* modul = g_module_open(pfad, G_MODULE_BIND_LOCAL);
  if (modul == nullptr)
    abbrechen("cannot load the application library %s: %s", pfad, g_module_error());
  gpointer symbol = nullptr;
  // A symbol can be found and still have the value null, so both are tested before the cast.
  if (!g_module_symbol(modul, KORVELLA_EINSTIEG_SYMBOL, &symbol) || symbol == nullptr)
    abbrechen("the application library %s has no entry routine %s", pfad,
              KORVELLA_EINSTIEG_SYMBOL);
  // It registers types and keeps static state for the whole run.
  g_module_make_resident(modul);
  return reinterpret_cast<KorvellaEinstieg>(symbol);
}

void starten(KorvellaView* self) {
  // Set before the entry routine runs, so a view that is realised again does not start the
  // application twice.
  self->gestartet = TRUE;
  KorvellaEinstieg einstieg = einstieg_laden(self->projekt);
  // The weak pointer belongs to the earlier view. Left in place, the end of that view would set
  // aktuelle_view to null although it already points to the new one.
  if (aktuelle_view != nullptr)
    g_object_remove_weak_pointer(G_OBJECT(aktuelle_view), reinterpret_cast<gpointer*>(&aktuelle_view));
  aktuelle_view = self;
  g_object_add_weak_pointer(G_OBJECT(self), reinterpret_cast<gpointer*>(&aktuelle_view));

  gchar** argumente = korvella_projekt_get_einstieg_argumente(self->projekt);
  int status = einstieg(const_cast<const gchar* const*>(argumente));
  if (status != 0) abbrechen("the application library failed to start (status %d)", status);
  // The routine returned 0 but handed over no root while it ran.
  if (self->wurzel == nullptr) abbrechen("the application library built no interface");
}

gboolean erster_frame(gpointer daten) {
  auto* self = KORVELLA_VIEW(daten);
  // Returning G_SOURCE_REMOVE ends this source; with the old id still stored, dispose would try to
  // remove a source that is gone.
  self->erster_frame_quelle = 0;
  // Lay the root out at the size the window will open with; a hidden window never paints, so
  // this is the moment the first frame is ready.
  GtkWidget* widget = GTK_WIDGET(self);
  gint breite = -1;
  gint hoehe = -1;
  GtkWidget* oben = gtk_widget_get_toplevel(widget);
  // With no window above, the topmost widget comes back instead and both sizes stay -1.
  if (GTK_IS_WINDOW(oben)) gtk_window_get_default_size(GTK_WINDOW(oben), &breite, &hoehe);
  GtkRequisition minimum;
  gtk_widget_get_preferred_size(widget, &minimum, nullptr);
  // The larger value wins in each dimension: a default of 800 x -1 with a minimum of 300 x 450
  // gives 800 x 450.
  GtkAllocation flaeche = {0, 0, MAX(breite, minimum.width), MAX(hoehe, minimum.height)};
  gtk_widget_size_allocate(widget, &flaeche);

  // Marked before the signal, so a handler that swaps the root does not queue a second callback.
  self->erster_frame_gemeldet = TRUE;
  // A handler may destroy the view, and the focus check below still uses it.
  g_object_ref(self);
  g_signal_emit(self, signale[kSignalErsterFrame], 0);
  // The host shows the window in its handler; focus can only move into mapped widgets.
  if (self->fokus_gewuenscht && gtk_widget_get_mapped(widget))
    gtk_widget_child_focus(widget, GTK_DIR_TAB_FORWARD);
  g_object_unref(self);
  return G_SOURCE_REMOVE;
}

void korvella_view_realize(GtkWidget* widget) {
  // The parent goes first, so the view is already realised when the entry routine adds its root.
  GTK_WIDGET_CLASS(korvella_view_parent_class)->realize(widget);
  auto* self = KORVELLA_VIEW(widget);
  if (!self->gestartet) starten(self);
}

gboolean korvella_view_draw(GtkWidget* widget, cairo_t* cr) {
  auto* self = KORVELLA_VIEW(widget);
  // The background comes first; the parent's draw then paints the children over it.
  gdk_cairo_set_source_rgba(cr, &self->hintergrund);
  cairo_paint(cr);
  return GTK_WIDGET_CLASS(korvella_view_parent_class)->draw(widget, cr);
}

void korvella_view_grab_focus(GtkWidget* widget) {
  auto* self = KORVELLA_VIEW(widget);
  if (gtk_widget_get_mapped(widget)) {
    gtk_widget_child_focus(widget, GTK_DIR_TAB_FORWARD);
  } else {
    // Only remembered for now; erster_frame acts on it after the host's handler, if the view is
    // mapped by then.
    self->fokus_gewuenscht = TRUE;
  }
}

void korvella_view_dispose(GObject* object) {
  auto* self = KORVELLA_VIEW(object);
  // The idle callback holds a bare pointer to the view, so it must not outlive it. Dispose can run
  // more than once, hence the zeroed id.
  if (self->erster_frame_quelle != 0) {
    g_source_remove(self->erster_frame_quelle);
    self->erster_frame_quelle = 0;
  }
  self->wurzel = nullptr;
  g_clear_object(&self->projekt);
  G_OBJECT_CLASS(korvella_view_parent_class)->dispose(object);
}

}  // namespace

static void korvella_view_class_init(KorvellaViewClass* klass) {
  G_OBJECT_CLASS(klass)->dispose = korvella_view_dispose;
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->realize = korvella_view_realize;
  widget_class->draw = korvella_view_draw;
  widget_class->grab_focus = korvella_view_grab_focus;
  signale[kSignalErsterFrame] =
      g_signal_new("first-frame", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr,
                   nullptr, nullptr, G_TYPE_NONE, 0);
}

static void korvella_view_init(KorvellaView* self) {
  gtk_orientable_set_orientation(GTK_ORIENTABLE(self), GTK_ORIENTATION_VERTICAL);
  self->hintergrund = {0.0, 0.0, 0.0, 1.0};
}

KorvellaView* korvella_view_new(KorvellaProjekt* projekt) {
  g_return_val_if_fail(KORVELLA_IS_PROJEKT(projekt), nullptr);
  auto* self = KORVELLA_VIEW(g_object_new(KORVELLA_TYPE_VIEW, nullptr));
  // The view's own reference, dropped in dispose.
  self->projekt = KORVELLA_PROJEKT(g_object_ref(projekt));
  return self;
}

void korvella_view_set_background_color(KorvellaView* self, const GdkRGBA* farbe) {
  g_return_if_fail(KORVELLA_IS_VIEW(self));
  g_return_if_fail(farbe != nullptr);
  self->hintergrund = *farbe;
  gtk_widget_queue_draw(GTK_WIDGET(self));
}

KorvellaProjekt* korvella_view_get_projekt(KorvellaView* self) {
  g_return_val_if_fail(KORVELLA_IS_VIEW(self), nullptr);
  return self->projekt;
}

void korvella_engine_run_app(GtkWidget* wurzel) {
  g_return_if_fail(GTK_IS_WIDGET(wurzel));
  KorvellaView* self = aktuelle_view;
  if (self == nullptr) {
    g_critical("korvella_engine_run_app: no view is starting");
    // Sinking and then releasing frees a floating root that nobody owns; one held elsewhere
    // survives.
    g_object_ref_sink(wurzel);
    g_object_unref(wurzel);
    return;
  }
  // This drops the box's reference, so the old root goes unless someone else holds it.
  if (self->wurzel != nullptr) gtk_container_remove(GTK_CONTAINER(self), self->wurzel);
  self->wurzel = wurzel;
  gtk_box_pack_start(GTK_BOX(self), wurzel, TRUE, TRUE, 0);
  gtk_widget_show(wurzel);
  // A second root before the first frame shares the callback already queued; after that frame none
  // is needed.
  if (!self->erster_frame_gemeldet && self->erster_frame_quelle == 0) {
    // After the handlers of the current event (the host finishes its set-up first), before
    // any idle work the application queued.
    self->erster_frame_quelle =
        g_idle_add_full(GDK_PRIORITY_REDRAW, erster_frame, self, nullptr);
  }
}

const gchar* korvella_engine_get_daten_pfad(void) {
  return aktuelle_view ? korvella_projekt_get_daten_pfad(aktuelle_view->projekt) : nullptr;
}

GtkWindow* korvella_engine_get_fenster(void) {
  if (aktuelle_view == nullptr) return nullptr;
  GtkWidget* oben = gtk_widget_get_toplevel(GTK_WIDGET(aktuelle_view));
  return GTK_IS_WINDOW(oben) ? GTK_WINDOW(oben) : nullptr;
}

void korvella_engine_einstieg_ersetzen(KorvellaEinstieg einstieg) { ersatz_einstieg = einstieg; }
