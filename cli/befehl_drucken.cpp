// korvella drucken [--supermarkt NAME] --pdf DATEI
#include <iostream>

#include <glibmm/datetime.h>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "druck/druck_layout.hpp"
#include "laden.hpp"
#include "logik/druck_liste.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "utils/ui_texte.hpp"
#include "zustand.hpp"

namespace korvella::cli {

namespace {

int drucken(std::vector<std::string> args) {
  const auto name = optionNehmen(args, "--supermarkt");
  const auto pdf = optionNehmen(args, "--pdf");
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("drucken takes no arguments besides its options");
  if (!pdf || pdf->empty()) throw AufrufFehler("drucken needs --pdf DATEI");

  // As for the listing: a load that stops at damaged data leaves the store as it was.
  int fehlercode = kOk;
  const auto daten = datenLaden(fehlercode);
  if (!daten) return fehlercode;
  AppEinstellungen& einstellungen = daten->einstellungen;
  ListenBestand& bestand = *daten->bestand;

  if (name) {
    const Supermarkt* gefunden = nullptr;
    for (const auto& s : bestand.supermaerkte())
      if (s.name == *name) {
        gefunden = &s;
        break;
      }
    if (!gefunden) {
      std::cerr << "korvella: no supermarket named \"" << feld(*name) << "\"\n";
      return kNichtGefunden;
    }
    if (gefunden->id != bestand.ausgewaehlterSupermarktId()) {
      auto gelesen = bestand.leseArtikel(gefunden->id);
      if (gelesen.fehler) {
        std::cerr << "korvella: cannot read " << feld(listenBeschreibung(*gelesen.fehler)) << ": "
                  << feld(gelesen.fehler->grund) << "\nNothing was printed.\n";
        return kDatenBeschaedigt;
      }
      // Shown here only, in memory: printing never changes the selection that is stored.
      bestand.ausgewaehlterSupermarktIdBearbeiten() = gefunden->id;
      bestand.artikelBearbeiten() = std::move(gelesen.artikel);
    }
  }
  OhneOberflaeche oberflaeche;
  OhnePlattform plattform;
  KorvellaPageState state(einstellungen, bestand, oberflaeche, plattform);

  const std::string sprache = einstellungen.aktuelleSprache();
  UiUebersetzer::setCurrentLanguage(sprache);
  UiUebersetzer::_uiTranslate = [&sprache](const std::string& key) {
    return UiTexte::translate(key, sprache);
  };
  UiUebersetzer::_getKategorien = [&state]() -> const std::vector<Kategorie>& {
    return state._kategorien;
  };
  const DruckListe liste = druckListe(state, sprache, Glib::DateTime::create_now_local());
  UiUebersetzer::_uiTranslate = {};
  UiUebersetzer::_getKategorien = {};
  if (auto fehler = pdfSchreiben(liste, *pdf); !fehler.empty()) {
    std::cerr << "korvella: cannot write " << *pdf << ": " << fehler << "\n";
    return kNichtGespeichert;
  }
  return kOk;
}

const Registrierung r({"drucken", "write a supermarket's shopping list as a printable PDF",
                       "Usage: korvella drucken [--supermarkt NAME] --pdf DATEI\n\n"
                       "Writes the open articles of the selected supermarket, or of the\n"
                       "supermarket called NAME, as the print dialog of korvellapp lays them\n"
                       "out: grouped by category in that supermarket's order, with tick boxes,\n"
                       "in the interface language, on A4 pages.\n\n"
                       "Exit status 1 when no supermarket is called NAME, 3 when a stored list\n"
                       "cannot be read, 4 when the file cannot be written (an existing file is\n"
                       "then left as it was).\n",
                       drucken});

}  // namespace

}  // namespace korvella::cli
