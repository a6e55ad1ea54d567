#pragma once

namespace korvella {

class KorvellaPage;

// Prints the shown supermarket's open articles in store order through the printing plugin:
// the desktop's print dialog with its preview and "Print to File". Also the main menu's
// "drucken" entry and Ctrl+P. False, with a short message, when no printing is available.
bool listeDrucken(KorvellaPage& seite);

}  // namespace korvella
