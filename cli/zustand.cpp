#include "zustand.hpp"

#include <iostream>

#include "befehl.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

bool Zustand::laden() {
  auto& prefs = PraeferenzSpeicher::instanz();
  einstellungen.initialisieren(prefs);
  state = std::make_unique<KorvellaPageState>(einstellungen, prefs, oberflaeche, plattform);
  std::vector<KorvellaPageState::SpeicherAuftrag> auftraege;
  state->setSpeicherPlaner(
      [&](KorvellaPageState::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
  const bool ok = state->_ladenDaten();
  state->setSpeicherPlaner({});
  if (!ok) return false;
  for (auto& a : auftraege) a();
  return true;
}

int beschaedigt(const BeschaedigteListe& b) {
  std::cerr << "korvella: cannot read " << listenBeschreibung(b) << " (key \"" << b.key
            << "\"): " << b.grund << "\n"
            << "The data is in " << b.speicherDatei.string() << "; nothing was changed.\n"
            << "Repair the value with 'korvella einstellung " << b.key
            << " TEXT' or restore the file from a backup.\n";
  return kDatenBeschaedigt;
}

}  // namespace korvella::cli
