#pragma once

// The dialogs and the sheet of the article pages, drawn on a page's modal layer. Each answers
// exactly once: with the button's value, or with its cancel value when it is dismissed (scrim,
// Escape) or goes away with its page, so no waiting flow is left behind.

#include <optional>
#include <string>
#include <vector>

#include "logik/artikelsuche_state.hpp"
#include "logik/aufgabe.hpp"
#include "widgets/modal.hpp"

namespace korvella {

// The photo-source sheet with its single entry "Galerie": true when it was taken.
Aufgabe<bool> zeigeFotoQuellenBlatt(ModalEbene& ebene, const std::string& galerieText);

// A question with "abbrechen" and a red "loeschen" button: true for "loeschen".
Aufgabe<bool> zeigeLoeschenFrage(ModalEbene& ebene, const std::string& titel,
                                 const std::string& text, const std::string& abbrechen,
                                 const std::string& loeschen);

// The count dialog: minus, the count (1 to 999) and plus; none for "abbrechen".
Aufgabe<std::optional<long long>> zeigeAnzahlAuswahl(ModalEbene& ebene, const std::string& titel,
                                                     const std::string& text,
                                                     const std::string& abbrechen,
                                                     const std::string& hinzufuegen);

// The colour dialog with the given swatches (farbDialogFelder).
Aufgabe<FarbWahl> zeigeFarbAuswahl(ModalEbene& ebene, const std::string& titel,
                                   const std::vector<FarbFeld>& felder,
                                   const std::string& abbrechen);

// The picture over the whole page to zoom and move; the close button, a tap beside it or
// Escape closes it.
void zeigeFotoGross(ModalEbene& ebene, const std::optional<std::string>& quelle);

}  // namespace korvella
