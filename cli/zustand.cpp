/*
 * Builds the page state over the settings and lists of one shared store, and runs the writes its
 * load asked for only once that load has succeeded.
 */
#include "zustand.hpp"

#include <iostream>

#include "befehl.hpp"
#include "laden.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

bool Zustand::laden() {
  auto& prefs = PraeferenzSpeicher::instanz();
  einstellungen.initialisieren(prefs);
  bestand = std::make_unique<ListenBestand>(prefs, kBeiFehler);
  state = std::make_unique<KorvellaPageState>(einstellungen, *bestand, oberflaeche, plattform);
  std::vector<KorvellaPageState::SpeicherAuftrag> auftraege;
  state->setSpeicherPlaner(
      [&](KorvellaPageState::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
  const bool ok = state->_ladenDaten();
  // Reset on failure too, because the planner refers to the local auftraege.
  state->setSpeicherPlaner({});
  if (!ok) return false;
  ladeAuftraegeSchreiben(auftraege);
  return true;
}

}  // namespace korvella::cli
