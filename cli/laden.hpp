#pragma once

// Loading the lists as korvellapp does, for commands that read or change them (as "liste" does).

#include <iostream>
#include <memory>
#include <vector>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "logik/app_einstellungen.hpp"
#include "logik/daten_sperre.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

inline int beschaedigteDaten(const BeschaedigteListe& b) {
  std::cerr << "korvella: cannot read " << feld(listenBeschreibung(b)) << " (key \"" << feld(b.key)
            << "\"): " << feld(b.grund) << "\n"
            << "The data is in " << b.speicherDatei.string() << "; nothing was changed.\n"
            << "Repair the value with 'korvella einstellung " << feld(b.key)
            << " TEXT' or restore the file from a backup.\n";
  return kDatenBeschaedigt;
}

// The companion's list store: it has no later to try a refused write again, so it keeps none
// (see schreibSperreNehmen).
constexpr auto kBeiFehler = ListenBestand::BeiFehler::verwerfen;

// Writes a load produced (first-run defaults). While korvellapp owns the data directory they
// are left out: its lists are its business, and a reading command only reads.
inline void ladeAuftraegeSchreiben(std::vector<ListenBestand::SpeicherAuftrag>& auftraege) {
  std::unique_ptr<DatenSperre> sperre;
  if (!schreibSperreGehalten()) {
    sperre = DatenSperre::nehmen(datenVerzeichnis());
    if (!sperre) return;
  }
  for (auto& a : auftraege) a();
}

// The settings and the list store, loaded.
struct GeladeneDaten {
  AppEinstellungen einstellungen;
  std::unique_ptr<ListenBestand> bestand;
};

// Loads everything; none (after the message) when a stored list is damaged. Writes of the
// load (first-run defaults) wait until the whole load has succeeded: a command that stops at
// damaged data leaves the store exactly as it found it. Later saves are written at once.
inline std::unique_ptr<GeladeneDaten> datenLaden(int& fehlercode) {
  auto& prefs = PraeferenzSpeicher::instanz();
  auto d = std::make_unique<GeladeneDaten>();
  d->einstellungen.initialisieren(prefs);
  d->bestand = std::make_unique<ListenBestand>(prefs, kBeiFehler);
  std::vector<ListenBestand::SpeicherAuftrag> auftraege;
  d->bestand->setSpeicherPlaner(
      [&](ListenBestand::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
  if (!d->bestand->laden()) {
    fehlercode = beschaedigteDaten(*d->bestand->beschaedigteListe());
    return nullptr;
  }
  ladeAuftraegeSchreiben(auftraege);
  d->bestand->setSpeicherPlaner({});
  return d;
}

}  // namespace korvella::cli
