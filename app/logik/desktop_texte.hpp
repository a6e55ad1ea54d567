#pragma once

#include <string>

namespace korvella {

// Texts of printing, undo and the keyboard shortcuts, which the built-in text table does not
// carry, in the five languages; any other code gets the German text.
enum class DesktopText {
  drucken,           // the main-menu entry and the print job's name
  druckenFehlt,      // no printing on this desktop
  ohneKategorie,     // heading of printed articles whose category is gone
  seiteVonGesamt,    // "Seite {n} von {m}"
  rueckgaengig,      // the action of a short message
  artikelGeloescht,  // "\"{name}\" gelöscht"
  kategorieGeloescht,
  alleArtikelGeloescht,
  tastenkuerzel,     // title of the shortcuts window
  kuerzelListe,      // section: the shopping list
  kuerzelAllgemein,  // section: everywhere
  artikelHinzufuegen,
  artikelSuchen,
  supermarktNr,      // "n-th supermarket"
  beenden,
  hilfe,
  schliessenZurueck,  // Escape
  zurueck,            // Alt+Left
  bestaetigen,        // Enter in a dialog
  tastenkuerzelZeigen,
};

// "{name}" is replaced by `name`.
std::string desktopText(DesktopText text, const std::string& sprache, const std::string& name = "");

}  // namespace korvella
