// The article pages offer themselves to the shopping list, which opens them from its add
// button, its search button and an article's edit action.

#include "korvella_app.hpp"
#include "seiten/artikel_seiten.hpp"
#include "seiten/seiten_register.hpp"

namespace korvella {

namespace {

Aufgabe<std::optional<ArtikelHinzufuegenResult>> hinzufuegen(Gtk::Widget& von,
                                                             ArtikelHinzufuegenAufruf a) {
  KorvellaApp* app = KorvellaApp::von(von);
  if (app == nullptr) co_return std::nullopt;
  auto seite = oeffneArtikelHinzufuegenSeite(*app, a.einstellungen, a.sprachen, a.kategorien);
  auto ergebnis = co_await seite;
  co_return ergebnis;
}

Aufgabe<void> bearbeiten(Gtk::Widget& von, ArtikelBearbeitenEingaben e) {
  KorvellaApp* app = KorvellaApp::von(von);
  if (app == nullptr) co_return;
  auto seite = oeffneArtikelBearbeitenSeite(*app, std::move(e));
  co_await seite;
}

Aufgabe<void> suchen(Gtk::Widget& von, ArtikelSucheEingaben e) {
  KorvellaApp* app = KorvellaApp::von(von);
  if (app == nullptr) co_return;
  auto seite = oeffneArtikelsucheSeite(*app, std::move(e));
  co_await seite;
}

const bool registriert = [] {
  KorvellaSeiten& seiten = korvellaSeiten();
  seiten.artikelHinzufuegen = hinzufuegen;
  seiten.artikelBearbeiten = bearbeiten;
  seiten.artikelSuche = suchen;
  return true;
}();

}  // namespace

}  // namespace korvella
