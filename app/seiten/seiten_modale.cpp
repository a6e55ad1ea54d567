/*
 * Finds where dialogs and pages attach. One lookup climbs from a widget through its parents to the
 * dialog layer of the page around it; the other goes down from the program window to the
 * application root. Both return null when nothing fits.
 */
#include "seiten/seiten_modale.hpp"

#include <gtkmm/container.h>
#include <gtkmm/overlay.h>

#include "korvella_app.hpp"
#include "korvella_engine/einstieg.h"
#include "seiten/korvella_page.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/modal.hpp"

namespace korvella {

namespace {

constexpr const char* kEbeneSchluessel = "korvella-modale-ebene";

ModalEbene* eigeneEbene(Gtk::Overlay& seite) {
  GObject* o = G_OBJECT(seite.gobj());
  if (auto* e = static_cast<ModalEbene*>(g_object_get_data(o, kEbeneSchluessel))) return e;
  auto* e = new ModalEbene(seite);
  // The overlay owns the layer: GObject runs the deleter when the overlay is finalised, so nobody
  // else may delete it.
  g_object_set_data_full(o, kEbeneSchluessel, e,
                         [](gpointer p) { delete static_cast<ModalEbene*>(p); });
  return e;
}

// Depth-first search; `tiefe` counts the levels left, so at 0 the widget itself is still tested
// but not its children.
KorvellaApp* appUnter(Gtk::Widget* w, int tiefe) {
  if (w == nullptr) return nullptr;
  if (auto* app = dynamic_cast<KorvellaApp*>(w)) return app;
  auto* behaelter = dynamic_cast<Gtk::Container*>(w);
  if (behaelter == nullptr || tiefe == 0) return nullptr;
  for (Gtk::Widget* kind : behaelter->get_children())
    if (auto* app = appUnter(kind, tiefe - 1)) return app;
  return nullptr;
}

}  // namespace

ModalEbene* modaleEbeneVon(Gtk::Widget& von) {
  Gtk::Overlay* aeusserste = nullptr;
  for (Gtk::Widget* w = &von; w != nullptr; w = w->get_parent()) {
    if (auto* liste = dynamic_cast<KorvellaPage*>(w)) return &liste->modale();
    if (auto* seite = dynamic_cast<FormularSeite*>(w)) return &seite->modale();
    // The root is not a page: its overlay covers every page at once.
    if (dynamic_cast<KorvellaApp*>(w)) break;
    // Overwritten on the way up, so the outermost overlay wins.
    if (auto* o = dynamic_cast<Gtk::Overlay*>(w)) aeusserste = o;
  }
  return aeusserste ? eigeneEbene(*aeusserste) : nullptr;
}

KorvellaApp* laufendeApp() {
  GtkWindow* fenster = korvella_engine_get_fenster();
  if (fenster == nullptr) return nullptr;
  // The window holds the engine's view, which holds the root: a few levels at most.
  return appUnter(Glib::wrap(GTK_WIDGET(fenster)), 4);
}

}  // namespace korvella
