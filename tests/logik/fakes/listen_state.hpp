#pragma once

// A shopping-list state on a list store of its own: the store goes with the state, as the
// screen's goes with its page, so a test that drops the state also runs the store's last writes.

#include <memory>

#include "logik/korvella_page_state.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::test {

struct MitBestandLoeschen {
  ListenBestand* bestand = nullptr;
  void operator()(KorvellaPageState* state) const {
    delete state;
    delete bestand;
  }
};
using ListenState = std::unique_ptr<KorvellaPageState, MitBestandLoeschen>;

inline ListenState listenState(AppEinstellungen& einstellungen, PraeferenzSpeicher& speicher,
                               KorvellaOberflaeche& ui, Plattform& plattform) {
  auto bestand = std::make_unique<ListenBestand>(speicher);
  auto state = std::make_unique<KorvellaPageState>(einstellungen, *bestand, ui, plattform);
  return ListenState(state.release(), MitBestandLoeschen{bestand.release()});
}

}  // namespace korvella::test
