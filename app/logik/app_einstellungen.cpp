/*
 * Keeps one value per setting in an array indexed by the enum value, starts it with the table's
 * defaults and overlays what the store holds. initialisieren() supplies the store pointer, so it
 * has to run before a value can be changed. A change passes through setzen(): memory first, then
 * the store, then the listeners. A write that fails is parked in nachholen_ for a later retry, and
 * a second signal tells when that map becomes filled or empty.
 */
#include "logik/app_einstellungen.hpp"

#include <stdexcept>

#include "logik/praeferenz_speicher.hpp"

namespace korvella {

namespace {

bool istSchalter(Einstellung e) { return beschreibung(e).art == EinstellungArt::schalter; }

std::size_t platz(Einstellung e) { return static_cast<std::size_t>(e); }

}  // namespace

// Fixes the variant kind of each slot, bool for a switch and text otherwise; wahr() and text()
// throw on the other kind, so later writes must keep it.
AppEinstellungen::AppEinstellungen() {
  for (const auto& b : kEinstellungen) {
    if (b.art == EinstellungArt::schalter)
      werte_[platz(b.id)] = b.standardWahr;
    else
      werte_[platz(b.id)] = std::string(b.standardText);
  }
}

void AppEinstellungen::initialisieren(PraeferenzSpeicher& prefs) {
  prefs_ = &prefs;
  // A stored value is taken as it is; one of the wrong kind counts as missing.
  for (const auto& b : kEinstellungen) {
    if (b.art == EinstellungArt::schalter) {
      if (auto v = prefs.getBool(b.key)) werte_[platz(b.id)] = *v;
    } else {
      if (auto v = prefs.getString(b.key)) werte_[platz(b.id)] = *v;
    }
  }
  notifyListeners();
}

PraeferenzSpeicher& AppEinstellungen::speicher() const {
  if (!prefs_) throw std::logic_error("AppEinstellungen used before initialisieren()");
  return *prefs_;
}

bool AppEinstellungen::wahr(Einstellung e) const {
  if (const bool* b = std::get_if<bool>(&werte_[platz(e)])) return *b;
  throw std::logic_error("setting is no switch: " + std::string(beschreibung(e).name));
}

const std::string& AppEinstellungen::text(Einstellung e) const {
  if (const std::string* s = std::get_if<std::string>(&werte_[platz(e)])) return *s;
  throw std::logic_error("setting is a switch: " + std::string(beschreibung(e).name));
}

void AppEinstellungen::setzen(Einstellung e, Wert wert) {
  if (std::holds_alternative<bool>(wert) != istSchalter(e))
    throw std::logic_error("value of the wrong kind for " + std::string(beschreibung(e).name));
  Wert& feld = werte_[platz(e)];
  if (feld == wert) return;
  if (!prefs_) throw std::logic_error("AppEinstellungen used before initialisieren()");
  feld = wert;
  const std::string key = beschreibung(e).key;
  // Taken before the erase, so that the signal marks only a change between empty and not empty.
  // With one waiting key that now succeeds it fires; with two waiting keys one is left and it
  // stays quiet.
  const bool vorher = nichtGespeichert();
  nachholen_.erase(key);
  try {
    schreiben_(key, wert);
  } catch (const SpeicherFehler&) {
    nachholen_.insert_or_assign(key, std::move(wert));
    if (!vorher) speicherStand_.emit();
    throw;
  }
  if (vorher && !nichtGespeichert()) speicherStand_.emit();
  notifyListeners();
}

void AppEinstellungen::schreiben_(const std::string& key, const Wert& wert) {
  if (const bool* b = std::get_if<bool>(&wert))
    prefs_->setBool(key, *b);
  else
    prefs_->setString(key, std::get<std::string>(wert));
}

bool AppEinstellungen::nachholen() {
  if (nachholen_.empty()) return true;
  for (auto it = nachholen_.begin(); it != nachholen_.end();) {
    // Caught per entry, so one failing key does not keep the others from being tried.
    try {
      schreiben_(it->first, it->second);
      it = nachholen_.erase(it);
    } catch (const SpeicherFehler&) {
      ++it;
    }
  }
  if (nachholen_.empty()) speicherStand_.emit();
  return nachholen_.empty();
}

sigc::connection AppEinstellungen::addListener(const sigc::slot<void()>& listener) {
  return geaendert_.connect(listener);
}

void AppEinstellungen::notifyListeners() { geaendert_.emit(); }

}  // namespace korvella
