#pragma once

#include <vector>

#include "logik/app_einstellungen.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "models/korvella_item.hpp"

namespace korvella {

// Asks the translator for every article name of the shown list ahead of the redraws that show
// them, unless the interface is German. The translator's requests end on their own; nothing
// here waits.
class UebersetzungVorab {
 public:
  explicit UebersetzungVorab(const AppEinstellungen& einstellungen) : einstellungen_(einstellungen) {}
  void holen(const std::vector<KorvellanItem>& artikel) const {
    UiUebersetzer::prefetchTranslations(einstellungen_.aktuelleSprache(), artikel);
  }

 private:
  const AppEinstellungen& einstellungen_;
};

}  // namespace korvella
