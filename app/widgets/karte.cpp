/*
 * Builds a box whose look comes from the style class "karte".
 */
#include "widgets/karte.hpp"

namespace korvella {

Karte::Karte(Gtk::Orientation richtung, int abstand) : Gtk::Box(richtung, abstand) {
  get_style_context()->add_class("karte");
}

}  // namespace korvella
