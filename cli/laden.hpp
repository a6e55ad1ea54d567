#pragma once

// Loading the lists as korvellapp does, for commands that read or change them (as "liste" does).

#include <iostream>
#include <memory>
#include <vector>

#include "befehl.hpp"
#include "einstellungen.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/oberflaeche.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

// The load runs as in the app, without a screen or desktop services behind it.
class OhneOberflaeche : public Oberflaeche {
 public:
  void neuZeichnen() override {}
  bool istAngezeigt() const override { return true; }
};

class OhnePlattform : public Plattform {
 public:
  void setWakelock(bool) override {}
  void updatePruefungStarten() override {}
};

inline int beschaedigt(const BeschaedigteListe& b) {
  std::cerr << "korvella: cannot read " << listenBeschreibung(b) << " (key \"" << b.key
            << "\"): " << b.grund << "\n"
            << "The data is in " << b.speicherDatei.string() << "; nothing was changed.\n"
            << "Repair the value with 'korvella einstellung " << b.key
            << " TEXT' or restore the file from a backup.\n";
  return kDatenBeschaedigt;
}

// The settings and the shopping-list state over the store, loaded.
struct GeladeneDaten {
  AppEinstellungen einstellungen;
  OhneOberflaeche oberflaeche;
  OhnePlattform plattform;
  std::unique_ptr<KorvellaPageState> state;
};

// Loads everything; none (after the message) when a stored list is damaged. Writes of the
// load (first-run defaults) wait until the whole load has succeeded: a command that stops at
// damaged data leaves the store exactly as it found it. Later saves are written at once.
inline std::unique_ptr<GeladeneDaten> datenLaden(int& fehlercode) {
  auto& prefs = PraeferenzSpeicher::instanz();
  auto d = std::make_unique<GeladeneDaten>();
  d->einstellungen.initialisieren(prefs);
  d->state =
      std::make_unique<KorvellaPageState>(d->einstellungen, prefs, d->oberflaeche, d->plattform);
  std::vector<KorvellaPageState::SpeicherAuftrag> auftraege;
  d->state->setSpeicherPlaner(
      [&](KorvellaPageState::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
  if (!d->state->_ladenDaten()) {
    fehlercode = beschaedigt(*d->state->beschaedigteListe());
    return nullptr;
  }
  for (auto& a : auftraege) a();
  d->state->setSpeicherPlaner({});
  return d;
}

}  // namespace korvella::cli
