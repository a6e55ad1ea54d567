#include "logik/rueckgaengig_verlauf.hpp"

#include "logik/desktop_texte.hpp"

namespace korvella {

RueckgaengigStand RueckgaengigVerlauf::merken(const std::vector<std::string>& keys) const {
  RueckgaengigStand s;
  s.artikel = k_.artikel();
  s.kategorien = k_.kategorien();
  s.ausgewaehlteArtikel = k_.auswahl.ausgewaehlteArtikel;
  s.auswahlModus = k_.auswahl.auswahlModus;
  s.kategorieFilter = k_.auswahl.kategorieFilter;
  s.supermarktId = k_.supermarktId();
  // A save still waiting for idle time counts as what the store is about to hold.
  for (const auto& key : keys) s.gespeichert[key] = k_.bestand.gespeicherterText(key);
  return s;
}

void RueckgaengigVerlauf::anbieten(RueckgaengigStand stand, const std::string& text,
                                   std::chrono::milliseconds dauer) {
  stand.nummer = ++nummer_;
  stand.schreibStand = k_.bestand.schreibStand();
  const unsigned long nummer = stand.nummer;
  stand_ = std::move(stand);
  if (!k_.oberflaeche.istAngezeigt()) {
    stand_.reset();
    return;
  }
  const Lebenszeichen lebt = leben_.zeichen();
  k_.oberflaeche.zeigeNachrichtMitAktion(
      text, dauer, desktopText(DesktopText::rueckgaengig, k_.sprache()),
      [this, lebt, nummer] {
        if (lebt.lebt() && stand_ && stand_->nummer == nummer) machen();
      },
      // Once the message is gone the change stays; a newer one keeps its own chance.
      [this, lebt, nummer] {
        if (lebt.lebt() && stand_ && stand_->nummer == nummer) stand_.reset();
      });
}

bool RueckgaengigVerlauf::kann() const {
  return stand_ && stand_->schreibStand == k_.bestand.schreibStand() &&
         stand_->supermarktId == k_.supermarktId();
}

bool RueckgaengigVerlauf::machen() {
  if (!kann()) {
    stand_.reset();
    return false;
  }
  RueckgaengigStand s = std::move(*stand_);
  stand_.reset();
  k_.artikel() = std::move(s.artikel);
  k_.kategorien() = std::move(s.kategorien);
  k_.auswahl.ausgewaehlteArtikel = std::move(s.ausgewaehlteArtikel);
  k_.auswahl.auswahlModus = s.auswahlModus;
  k_.auswahl.kategorieFilter = s.kategorieFilter;
  // Written at once, so no older text of the change that is still waiting can land after.
  for (auto& [key, text] : s.gespeichert) {
    if (text)
      k_.bestand.textSpeichern(key, std::move(*text), ListenBestand::Warten::ja);
    else
      k_.bestand.entfernen(key);
  }
  k_.neuZeichnen();
  return true;
}

}  // namespace korvella
