#pragma once

#include "logik/app_einstellungen.hpp"
#include "logik/oberflaeche.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella {

// "Bildschirm immer an": the platform's wake lock follows the setting. What the platform was
// last told is kept, so a settings change from another page switches it exactly once.
class Wachhalten {
 public:
  Wachhalten(AppEinstellungen& einstellungen, Plattform& plattform)
      : einstellungen_(einstellungen), plattform_(plattform) {}

  void setzen(bool an) {
    if (an == an_) return;
    an_ = an;
    plattform_.setWakelock(an);
  }
  void folgen() { setzen(einstellungen_.bildschirmAn()); }
  // The user's switch: the setting and the lock.
  void umschalten() {
    const bool an = !einstellungen_.bildschirmAn();
    try {
      einstellungen_.setBildschirmAn(an);
    } catch (const SpeicherFehler&) {
      // Kept in memory for this run; the lock follows what the user pressed.
    }
    setzen(an);
  }

 private:
  AppEinstellungen& einstellungen_;
  Plattform& plattform_;
  bool an_ = false;
};

}  // namespace korvella
