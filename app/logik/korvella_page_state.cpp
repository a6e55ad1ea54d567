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

  if (einstellungen_.bildschirmAn()) wakelockSetzen_(true);
  if (einstellungen_.updateCheckAktiviert()) plattform_.updatePruefungStarten();
  return true;
}

void KorvellaPageState::nachImport() {
  setKategorieFilter(KategorieFilter::mitNichtErledigten);
  if (einstellungen_.updateCheckAktiviert()) plattform_.updatePruefungStarten();
}

void KorvellaPageState::_ladeStandardProdukteBilder() { bestand_.standardProdukteBilderLaden(); }

void KorvellaPageState::_prefetchTranslations() {
  UiUebersetzer::prefetchTranslations(einstellungen_.aktuelleSprache(), _artikel);
}

Sicherung KorvellaPageState::mitLeererListeFortfahren() {
  if (!bestand_.beschaedigteListe() && reparatur_) {
    Sicherung s = bestand_.mitLeererListeFortfahren(reparatur_->key);
    if (!s.ok()) return s;
    reparatur_.reset();
    _supermarktWechseln(reparaturId_);
    return s;
  }
  Sicherung s = bestand_.mitLeererListeFortfahren();
  if (s.ok()) _ladenDaten();
  return s;
}

void KorvellaPageState::reparaturVerlassen() {
  reparatur_.reset();
  neuZeichnen_();
}

void KorvellaPageState::neuZeichnen_() {
  if (oberflaeche_.istAngezeigt()) oberflaeche_.neuZeichnen();
}

}  // namespace korvella
