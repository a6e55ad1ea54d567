#include "einstellungen.hpp"

#include <stdexcept>

#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella {

using namespace schluessel;

void AppEinstellungen::initialisieren() { initialisieren(PraeferenzSpeicher::instanz()); }

void AppEinstellungen::initialisieren(PraeferenzSpeicher& prefs) {
  prefs_ = &prefs;
  // A stored value is taken as it is; one of the wrong kind counts as missing.
  auto text = [&](const char* key, std::string& feld) {
    if (auto v = prefs.getString(key)) feld = *v;
  };
  auto wahr = [&](const char* key, bool& feld) {
    if (auto v = prefs.getBool(key)) feld = *v;
  };
  text(kSprache, aktuelleSprache_);
  wahr(kMehrsprachig, mehrsprachig_);
  wahr(kSpracheToggleSichtbar, spracheToggleSichtbar_);
  wahr(kWakelock, bildschirmAn_);
  wahr(kUpdateCheckAktiviert, updateCheckAktiviert_);
  wahr(kProduktChipsAnzeigen, produktChipsAnzeigen_);
  text(kSpracheingabeModus, spracheingabeModus_);
  text(kUebersetzungsModus, uebersetzungsModus_);
  wahr(kAutokorrektur, autokorrektur_);
  text(kChipsSortierung, chipsSortierung_);
  notifyListeners();
}

template <typename T>
void AppEinstellungen::setzen(T& feld, const T& wert, const char* key) {
  if (feld == wert) return;
  if (!prefs_) throw std::logic_error("AppEinstellungen used before initialisieren()");
  feld = wert;
  if constexpr (std::is_same_v<T, bool>) prefs_->setBool(key, wert);
  else prefs_->setString(key, wert);
  notifyListeners();
}

void AppEinstellungen::setAktuelleSprache(const std::string& w) { setzen(aktuelleSprache_, w, kSprache); }
void AppEinstellungen::setMehrsprachig(bool w) { setzen(mehrsprachig_, w, kMehrsprachig); }
void AppEinstellungen::setSpracheToggleSichtbar(bool w) {
  setzen(spracheToggleSichtbar_, w, kSpracheToggleSichtbar);
}
void AppEinstellungen::setBildschirmAn(bool w) { setzen(bildschirmAn_, w, kWakelock); }
void AppEinstellungen::setUpdateCheckAktiviert(bool w) {
  setzen(updateCheckAktiviert_, w, kUpdateCheckAktiviert);
}
void AppEinstellungen::setProduktChipsAnzeigen(bool w) {
  setzen(produktChipsAnzeigen_, w, kProduktChipsAnzeigen);
}
void AppEinstellungen::setSpracheingabeModus(const std::string& w) {
  setzen(spracheingabeModus_, w, kSpracheingabeModus);
}
void AppEinstellungen::setUebersetzungsModus(const std::string& w) {
  setzen(uebersetzungsModus_, w, kUebersetzungsModus);
}
void AppEinstellungen::setAutokorrektur(bool w) { setzen(autokorrektur_, w, kAutokorrektur); }
void AppEinstellungen::setChipsSortierung(const std::string& w) {
  setzen(chipsSortierung_, w, kChipsSortierung);
}

sigc::connection AppEinstellungen::addListener(const sigc::slot<void()>& listener) {
  return geaendert_.connect(listener);
}

void AppEinstellungen::notifyListeners() { geaendert_.emit(); }

}  // namespace korvella
