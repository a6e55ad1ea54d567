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
  s.vorherSchreibStand = k_.bestand.schreibStand();
  // A save still waiting for idle time counts as what the store is about to hold.
  for (const auto& key : keys) s.gespeichert[key] = k_.bestand.gespeicherterText(key);
  return s;
}

void RueckgaengigVerlauf::anbieten(RueckgaengigStand stand, const std::string& text,
                                   std::chrono::milliseconds dauer) {
  // A change made while the page is not shown has no message; nothing before it can be taken
  // back any more either, which the write count already says.
  if (!k_.oberflaeche.istAngezeigt()) return;
  stand.nummer = ++nummer_;
  stand.schreibStand = k_.bestand.schreibStand();
  const unsigned long nummer = stand.nummer;
  verlauf_.push_back(std::move(stand));
  while (verlauf_.size() > kTiefe) verlauf_.pop_front();
  const Lebenszeichen lebt = leben_.zeichen();
  k_.oberflaeche.zeigeNachrichtMitAktion(
      text, dauer, desktopText(DesktopText::rueckgaengig, k_.sprache()),
      [this, lebt, nummer] {
        if (lebt.lebt() && !verlauf_.empty() && verlauf_.back().nummer == nummer) machen();
      },
      // Once the message is gone the change stays in the history.
      [] {});
}

bool RueckgaengigVerlauf::kann() const {
  return !verlauf_.empty() && verlauf_.back().schreibStand == k_.bestand.schreibStand() &&
         verlauf_.back().supermarktId == k_.supermarktId();
}

bool RueckgaengigVerlauf::machen() {
  if (!kann()) {
    // The lists changed since: putting any kept state back would lose that change.
    if (!verlauf_.empty() && verlauf_.back().supermarktId == k_.supermarktId()) verlauf_.clear();
    return false;
  }
  RueckgaengigStand s = std::move(verlauf_.back());
  verlauf_.pop_back();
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
  // The lists are now as the change before left them, unless something else was written in
  // between; then that change's chance ends here.
  if (!verlauf_.empty()) {
    if (verlauf_.back().schreibStand == s.vorherSchreibStand)
      verlauf_.back().schreibStand = k_.bestand.schreibStand();
    else
      verlauf_.clear();
  }
  k_.neuZeichnen();
  return true;
}

}  // namespace korvella
