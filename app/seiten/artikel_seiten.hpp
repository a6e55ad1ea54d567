#pragma once

// How the shopping-list screen opens the article pages. Each call pushes the page on the
// application's page stack at once and ends when the page closes:
//
//   auto ergebnis = co_await oeffneArtikelHinzufuegenSeite(app, einstellungen, _sprachen,
//                                                          _kategorien);
//   co_await oeffneArtikelBearbeitenSeite(app, ArtikelBearbeitenEingaben{...});
//   co_await oeffneArtikelsucheSeite(app, ArtikelSucheEingaben{...});
//
// Everything handed over by reference must outlive the page (the screen's lists do).

#include <optional>
#include <string>
#include <vector>

#include "logik/artikel_bearbeiten_state.hpp"
#include "logik/artikelsuche_state.hpp"
#include "logik/aufgabe.hpp"
#include "models/artikel_hinzufuegen_result.hpp"

namespace korvella {

class AppEinstellungen;
class KorvellaApp;
struct Kategorie;

// The result when the user saved, none when the page was left any other way.
Aufgabe<std::optional<ArtikelHinzufuegenResult>> oeffneArtikelHinzufuegenSeite(
    KorvellaApp& app, const AppEinstellungen& einstellungen, std::vector<std::string> sprachen,
    const std::vector<Kategorie>& kategorien);

// Ends when the page closes; the saved callback has run by then if the user saved.
Aufgabe<void> oeffneArtikelBearbeitenSeite(KorvellaApp& app, ArtikelBearbeitenEingaben eingaben);

// Ends when the page closes. Tapping an article on the list closes the page first and then
// calls `eingaben.artikelBearbeiten`, which opens the edit page in its place.
Aufgabe<void> oeffneArtikelsucheSeite(KorvellaApp& app, ArtikelSucheEingaben eingaben);

}  // namespace korvella
