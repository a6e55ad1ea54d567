#include "logik/korvella_page_state.hpp"

#include "logik/app_einstellungen.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

// ---- Load ----------------------------------------------------------------------------------

bool KorvellaPageState::_ladenDaten() {
  const bool ok = bestand_.laden([this](bool artikelVorhanden) {
    if (artikelVorhanden) _prefetchTranslations();
    // After the prefetch on purpose: the first load's names are fetched when a page asks.
    if (einstellungen_.aktuelleSprache() != "de" && einstellungen_.mehrsprachig())
      UiUebersetzer::_onlineEnabled = true;
  });
  if (!ok) {
    // The page stays in its loading state; the redraw lets it show what stopped the load.
    neuZeichnen_();
    return false;
  }

  _laedt = false;
  neuZeichnen_();

  if (einstellungen_.bildschirmAn()) wachhalten_.setzen(true);
  if (einstellungen_.updateCheckAktiviert()) plattform_.updatePruefungStarten();
  return true;
}

void KorvellaPageState::nachImport() {
  setKategorieFilter(KategorieFilter::mitNichtErledigten);
  if (einstellungen_.updateCheckAktiviert()) plattform_.updatePruefungStarten();
}

void KorvellaPageState::_ladeStandardProdukteBilder() { bestand_.standardProdukteBilderLaden(); }

void KorvellaPageState::_prefetchTranslations() { vorab_.holen(artikel_); }

Sicherung KorvellaPageState::mitLeererListeFortfahren() { return reparatur_.fortfahren(); }

void KorvellaPageState::reparaturVerlassen() { reparatur_.verlassen(); }

// ---- Undo ----------------------------------------------------------------------------------

bool KorvellaPageState::kannRueckgaengig() const { return rueckgaengig_.kann(); }

bool KorvellaPageState::rueckgaengigMachen() { return rueckgaengig_.machen(); }

}  // namespace korvella
