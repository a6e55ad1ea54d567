/*
 * Keeps the settings in memory, loads them from the preference store and writes changes back. The
 * public setters all go through setzen(), which updates the field, writes it with schreiben_() and
 * then tells the listeners. A value that could not be written waits in `nachholen_` until
 * nachholen() or a later change of the same key stores it. initialisieren() has to come first,
 * since it supplies the store.
 */
#include "einstellungen.hpp"

#include <stdexcept>

#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella {

using namespace schluessel;

void AppEinstellungen::initialisieren() { initialisieren(PraeferenzSpeicher::instanz()); }

void AppEinstellungen::initialisieren(PraeferenzSpeicher& prefs) {
  // Only the address is kept, so the store must outlive this object.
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
  text(kErscheinungsbild, erscheinungsbild_);
  notifyListeners();
}

template <typename T>
void AppEinstellungen::setzen(T& feld, const T& wert, const char* key) {
  // After a failed write the field already holds the new value, so setting it again ends here;
  // nachholen() is the way to retry.
  if (feld == wert) return;
  if (!prefs_) throw std::logic_error("AppEinstellungen used before initialisieren()");
  feld = wert;
  // Read before the erase below, which may empty the map; comparing the two states shows whether
  // signalSpeicherStand() is due.
  const bool vorher = nichtGespeichert();
  // The new value replaces an older one still waiting under this key, which must not be written
  // over it later.
  nachholen_.erase(key);
  try {
    schreiben_(key, Wert(wert));
  } catch (const SpeicherFehler&) {
    // The value goes back into the waiting list before the signal, so handlers already see
    // nichtGespeichert() as true.
    nachholen_.insert_or_assign(key, Wert(wert));
    if (!vorher) speicherStand_.emit();
    throw;
  }
  if (vorher && !nichtGespeichert()) speicherStand_.emit();
  notifyListeners();
}

void AppEinstellungen::schreiben_(const std::string& key, const Wert& wert) {
  if (const bool* b = std::get_if<bool>(&wert)) prefs_->setBool(key, *b);
  else prefs_->setString(key, std::get<std::string>(wert));
}

// `prefs_` is set whenever something waits here, because setzen() checks it before filling the
// map. An empty map returns early without a signal.
bool AppEinstellungen::nachholen() {
  if (nachholen_.empty()) return true;
  for (auto it = nachholen_.begin(); it != nachholen_.end();) {
    try {
      schreiben_(it->first, it->second);
      it = nachholen_.erase(it);
    } catch (const SpeicherFehler&) {
      // A failed key stays for the next call, and the remaining ones still get their try.
      ++it;
    }
  }
  if (nachholen_.empty()) speicherStand_.emit();
  return nachholen_.empty();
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
void AppEinstellungen::setErscheinungsbild(const std::string& w) {
  setzen(erscheinungsbild_, w, kErscheinungsbild);
}

sigc::connection AppEinstellungen::addListener(const sigc::slot<void()>& listener) {
  return geaendert_.connect(listener);
}

void AppEinstellungen::notifyListeners() { geaendert_.emit(); }

}  // namespace korvella
