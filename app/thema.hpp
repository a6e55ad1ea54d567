#pragma once

#include <string>

#include <gtkmm/cssprovider.h>

namespace korvella {

// theme.css in the assets folder of the running program.
std::string themaDatei();
// theme-dunkel.css beside it: the dark values of the same named colours.
std::string dunkelThemaDatei();

// Makes the fonts in fonts/ of the assets folder known to this process only (fontconfig
// application fonts): the icons are characters of the Material Icons font, which the program
// carries, so an installation needs no system font package. Returns how many were added;
// a missing folder adds none and the system's fonts stay.
int eigeneSchriftenLaden(const std::string& datenVerzeichnis);

// The assets folder of the running program.
std::string programmDatenVerzeichnis();

// Applies the style sheet to every window of the process. A missing or broken file is
// reported on stderr and leaves GTK's own look: the program stays usable.
void themaLaden(const std::string& datei);

// A style sheet read from a file, or null when it is missing; parse errors are reported on stderr
// with their line.
Glib::RefPtr<Gtk::CssProvider> stilLesen(const std::string& datei);

}  // namespace korvella
