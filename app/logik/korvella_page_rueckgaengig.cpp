// Taking back a deletion, reset or move of the shopping list while its message shows.
#include "logik/app_einstellungen.hpp"
#include "logik/desktop_texte.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/korvella_page_state.hpp"

namespace korvella {

RueckgaengigStand KorvellaPageState::schnappschuss_(const std::vector<std::string>& keys) const {
  RueckgaengigStand s;
  s.artikel = _artikel;
  s.kategorien = _kategorien;
  s.ausgewaehlteArtikel = _ausgewaehlteArtikel;
  s.auswahlModus = _auswahlModus;
  s.kategorieFilter = _kategorieFilter;
  s.supermarktId = _ausgewaehlterSupermarktId;
  // A save still waiting for idle time counts as what the store is about to hold.
  for (const auto& key : keys) s.gespeichert[key] = bestand_.gespeicherterText(key);
  return s;
}

void KorvellaPageState::rueckgaengigAnbieten_(RueckgaengigStand stand, const std::string& text,
                                             std::chrono::milliseconds dauer) {
  stand.nummer = ++rueckgaengigNummer_;
  stand.schreibStand = bestand_.schreibStand();
  const unsigned long nummer = stand.nummer;
  rueckgaengig_ = std::move(stand);
  if (!oberflaeche_.istAngezeigt()) {
    rueckgaengig_.reset();
    return;
  }
  const Lebenszeichen lebt = leben_.zeichen();
  oberflaeche_.zeigeNachrichtMitAktion(
      text, dauer, desktopText(DesktopText::rueckgaengig, einstellungen_.aktuelleSprache()),
      [this, lebt, nummer] {
        if (lebt.lebt() && rueckgaengig_ && rueckgaengig_->nummer == nummer)
          rueckgaengigMachen();
      },
      // Once the message is gone the change stays; a newer one keeps its own chance.
      [this, lebt, nummer] {
        if (lebt.lebt() && rueckgaengig_ && rueckgaengig_->nummer == nummer)
          rueckgaengig_.reset();
      });
}

bool KorvellaPageState::kannRueckgaengig() const {
  return rueckgaengig_ && rueckgaengig_->schreibStand == bestand_.schreibStand() &&
         rueckgaengig_->supermarktId == _ausgewaehlterSupermarktId;
}

bool KorvellaPageState::rueckgaengigMachen() {
  if (!kannRueckgaengig()) {
    rueckgaengig_.reset();
    return false;
  }
  RueckgaengigStand s = std::move(*rueckgaengig_);
  rueckgaengig_.reset();
  _artikel = std::move(s.artikel);
  _kategorien = std::move(s.kategorien);
  _ausgewaehlteArtikel = std::move(s.ausgewaehlteArtikel);
  _auswahlModus = s.auswahlModus;
  _kategorieFilter = s.kategorieFilter;
  // Written at once, so no older text of the change that is still waiting can land after.
  for (auto& [key, text] : s.gespeichert) {
    if (text)
      bestand_.textSpeichern(key, std::move(*text), Warten::ja);
    else
      bestand_.entfernen(key);
  }
  neuZeichnen_();
  return true;
}

}  // namespace korvella
