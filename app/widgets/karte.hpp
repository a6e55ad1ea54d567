#pragma once

#include <gtkmm/box.h>

namespace korvella {

// A Material card: a raised surface with rounded corners that holds one item or section.
class Karte : public Gtk::Box {
 public:
  explicit Karte(Gtk::Orientation richtung = Gtk::ORIENTATION_VERTICAL, int abstand = 0);
};

}  // namespace korvella
