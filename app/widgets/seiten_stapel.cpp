/*
 * Finds the page stack around a widget by walking up its parents, starting with the widget itself.
 */
#include "widgets/seiten_stapel.hpp"

#include <gtkmm/container.h>
#include <gtkmm/widget.h>

namespace korvella {

SeitenStapel* SeitenStapel::von(Gtk::Widget& widget) {
  for (Gtk::Widget* w = &widget; w != nullptr; w = w->get_parent()) {
    if (auto* stapel = dynamic_cast<SeitenStapel*>(w)) return stapel;
  }
  return nullptr;
}

}  // namespace korvella
