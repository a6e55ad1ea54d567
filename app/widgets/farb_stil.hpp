#pragma once

#include <optional>
#include <string>

#include <gtkmm/widget.h>

#include "utils/color_utils.hpp"

namespace korvella {

// "#RRGGBB" or "rgba(r,g,b,a)" for CSS.
std::string cssFarbe(Farbe farbe);
std::string cssFarbe(Farbe farbe, double alpha);

// Gives one widget its own style rules ("background-color: #FFD700;"), for colours that come
// from data. The rules apply to the widget itself, not its children. Empty removes them. Equal
// rules share one provider, so a long list with a few colours costs a few providers.
void eigenerStil(Gtk::Widget& widget, const std::string& regeln);

// The page colour (the selected supermarket's) for every widget that carries one of these
// classes below a widget of class "korvella-page":
//   seitenfarbe-hg     filled with the colour, white text
//   seitenfarbe-text   text in the colour
//   seitenfarbe-tint   the colour at alpha 25 of 255 (section headers)
//   seitenfarbe-leicht the colour lightly tinted (the count box)
//   seitenfarbe        check boxes ticked in the colour
// One style sheet for the screen, rewritten only when the colour changes.
void seitenFarbeSetzen(Farbe farbe);

}  // namespace korvella
