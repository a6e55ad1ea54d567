#pragma once

#include <string>

namespace korvella {

// theme.css in the assets folder of the running program.
std::string themaDatei();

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

}  // namespace korvella
