#include "seiten/seiten_modale.hpp"

#include <gtkmm/container.h>
#include <gtkmm/overlay.h>

#include "seiten/korvella_page.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/modal.hpp"
#include "widgets/seiten_stapel.hpp"

namespace korvella {

namespace {

constexpr const char* kEbeneSchluessel = "korvella-modale-ebene";

ModalEbene* eigeneEbene(Gtk::Overlay& seite) {
  GObject* o = G_OBJECT(seite.gobj());
  if (auto* e = static_cast<ModalEbene*>(g_object_get_data(o, kEbeneSchluessel))) return e;
  auto* e = new ModalEbene(seite);
  g_object_set_data_full(o, kEbeneSchluessel, e,
                         [](gpointer p) { delete static_cast<ModalEbene*>(p); });
  return e;
}

}  // namespace

ModalEbene* modaleEbeneVon(Gtk::Widget& von) {
  Gtk::Overlay* aeusserste = nullptr;
  for (Gtk::Widget* w = &von; w != nullptr; w = w->get_parent()) {
    if (auto* liste = dynamic_cast<KorvellaPage*>(w)) return &liste->modale();
    if (auto* seite = dynamic_cast<FormularSeite*>(w)) return &seite->modale();
    // The root is not a page: its overlay covers every page at once.
    if (dynamic_cast<SeitenStapel*>(w)) break;
    if (auto* o = dynamic_cast<Gtk::Overlay*>(w)) aeusserste = o;
  }
  return aeusserste ? eigeneEbene(*aeusserste) : nullptr;
}

}  // namespace korvella
