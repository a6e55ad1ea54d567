#pragma once

#include <glibmm/ustring.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "utils/material_icons.hpp"

namespace korvella {

// Every icon of the application is a character of the Material Icons font, named by its
// Material name: materialIconLabel(materialIcon("shopping_cart")).
Gtk::Label* materialIconLabel(char32_t codePoint, int pixel = 24);

// A round, flat button with an icon, as in app bars and list rows. The tooltip also names it
// for screen readers.
Gtk::Button* iconKnopf(char32_t codePoint, const Glib::ustring& tooltip);

// The floating action button: a large icon on the primary container colour.
Gtk::Button* fab(char32_t codePoint, const Glib::ustring& tooltip);

}  // namespace korvella
