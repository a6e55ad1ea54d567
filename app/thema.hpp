#pragma once

#include <string>

namespace korvella {

// theme.css in the assets folder of the running program.
std::string themaDatei();

// Applies the style sheet to every window of the process. A missing or broken file is
// reported on stderr and leaves GTK's own look: the program stays usable.
void themaLaden(const std::string& datei);

}  // namespace korvella
