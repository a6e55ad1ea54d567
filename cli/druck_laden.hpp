#pragma once

// The shown (or named) supermarket's open articles as the printed list lays them out, for the
// commands that print or share it.

#include <iostream>
#include <optional>
#include <string>

#include <glibmm/datetime.h>

#include "befehl.hpp"
#include "laden.hpp"
#include "logik/druck_liste.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "utils/ui_texte.hpp"
#include "zustand.hpp"

namespace korvella::cli {

// None (with the exit code in `fehlercode`, after the message) when no supermarket is called
// `name` or a stored list cannot be read.
inline std::optional<DruckListe> druckListeLaden(const std::optional<std::string>& name,
                                                 int& fehlercode) {
  // As for the listing: a load that stops at damaged data leaves the store as it was.
  const auto daten = datenLaden(fehlercode);
  if (!daten) return std::nullopt;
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
      fehlercode = kNichtGefunden;
      return std::nullopt;
    }
    if (gefunden->id != bestand.ausgewaehlterSupermarktId()) {
      auto gelesen = bestand.leseArtikel(gefunden->id);
      if (gelesen.fehler) {
        std::cerr << "korvella: cannot read " << feld(listenBeschreibung(*gelesen.fehler)) << ": "
                  << feld(gelesen.fehler->grund) << "\nNothing was written.\n";
        fehlercode = kDatenBeschaedigt;
        return std::nullopt;
      }
      // Shown here only, in memory: this never changes the selection that is stored.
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
  DruckListe liste = druckListe(state, sprache, Glib::DateTime::create_now_local());
  UiUebersetzer::_uiTranslate = {};
  UiUebersetzer::_getKategorien = {};
  return liste;
}

}  // namespace korvella::cli
