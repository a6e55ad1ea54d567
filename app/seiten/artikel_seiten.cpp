/*
 * Opens the add, edit and search pages, each as a task that ends with its page. Every function
 * hands a new page to seiteOeffnen, takes the task from the page's ende() and awaits it; only the
 * add page's answer is passed on.
 */
#include "seiten/artikel_seiten.hpp"

#include <memory>

#include "einstellungen.hpp"
#include "korvella_app.hpp"
#include "seiten/artikel_bearbeiten_seite.hpp"
#include "seiten/artikel_hinzufuegen_seite.hpp"
#include "seiten/artikelsuche_seite.hpp"
#include "seiten/seiten_huelle.hpp"

namespace korvella {

Aufgabe<std::optional<ArtikelHinzufuegenResult>> oeffneArtikelHinzufuegenSeite(
    KorvellaApp& app, const AppEinstellungen& einstellungen, std::vector<std::string> sprachen,
    const std::vector<Kategorie>& kategorien) {
  auto& seite = seiteOeffnen(app, std::make_unique<ArtikelHinzufuegenSeite>(
                                 einstellungen, std::move(sprachen), kategorien));
  // Taken while the page is still open. After the wait the page has closed, so only the answer is
  // used from there on.
  auto ende = seite.ende();
  auto ergebnis = co_await ende;
  co_return ergebnis;
}

Aufgabe<void> oeffneArtikelBearbeitenSeite(KorvellaApp& app, ArtikelBearbeitenEingaben eingaben) {
  auto& seite = seiteOeffnen(app, std::make_unique<ArtikelBearbeitenSeite>(std::move(eingaben)));
  auto ende = seite.ende();
  co_await ende;
}

Aufgabe<void> oeffneArtikelsucheSeite(KorvellaApp& app, ArtikelSucheEingaben eingaben) {
  auto& seite =
      seiteOeffnen(app, std::make_unique<ArtikelSuchePage>(app.einstellungen, std::move(eingaben)));
  auto ende = seite.ende();
  co_await ende;
}

}  // namespace korvella
