#pragma once

// The shopping-list state loaded as the app loads it, for commands that read or change lists.

#include <memory>

#include "einstellungen.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/oberflaeche.hpp"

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

// Settings and lists of the data directory. Writes of the load wait until it has succeeded, so a
// command that stops at damaged data leaves the store exactly as it found it.
struct Zustand {
  AppEinstellungen einstellungen;
  OhneOberflaeche oberflaeche;
  OhnePlattform plattform;
  std::unique_ptr<KorvellaPageState> state;

  // False when the load stopped at a damaged list (see state->beschaedigteListe()).
  bool laden();
};

// Reports a damaged list on stderr; the exit status for it.
int beschaedigt(const BeschaedigteListe& b);

}  // namespace korvella::cli
