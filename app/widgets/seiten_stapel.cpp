#include "widgets/seiten_stapel.hpp"

#include <gtkmm/container.h>
#include <gtkmm/widget.h>

#include "korvella_engine/einstieg.h"

namespace korvella {

namespace {

SeitenStapel* stapelUnter(Gtk::Widget* w, int tiefe) {
  if (w == nullptr) return nullptr;
  if (auto* stapel = dynamic_cast<SeitenStapel*>(w)) return stapel;
  auto* behaelter = dynamic_cast<Gtk::Container*>(w);
  if (behaelter == nullptr || tiefe == 0) return nullptr;
  for (Gtk::Widget* kind : behaelter->get_children())
    if (auto* stapel = stapelUnter(kind, tiefe - 1)) return stapel;
  return nullptr;
}

}  // namespace

SeitenStapel* SeitenStapel::imFenster() {
  GtkWindow* fenster = korvella_engine_get_fenster();
  if (fenster == nullptr) return nullptr;
  // The window holds the engine's view, which holds the root: a few levels at most.
  return stapelUnter(Glib::wrap(GTK_WIDGET(fenster)), 4);
}

SeitenStapel* SeitenStapel::von(Gtk::Widget& widget) {
  for (Gtk::Widget* w = &widget; w != nullptr; w = w->get_parent()) {
    if (auto* stapel = dynamic_cast<SeitenStapel*>(w)) return stapel;
  }
  return nullptr;
}

}  // namespace korvella
