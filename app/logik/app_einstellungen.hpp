#pragma once

#include <array>
#include <map>
#include <string>
#include <variant>

#include <sigc++/sigc++.h>

#include "logik/einstellungen_tabelle.hpp"

namespace korvella {

class PraeferenzSpeicher;

// The user's settings for the whole run. Created once at start, loaded with initialisieren(),
// shared by reference; every change is written at once and announced to the listeners. What
// each setting is, where it is stored and its default: kEinstellungen.
class AppEinstellungen {
 public:
  using Wert = std::variant<bool, std::string>;

  // All defaults; touches no store.
  AppEinstellungen();
  AppEinstellungen(const AppEinstellungen&) = delete;
  AppEinstellungen& operator=(const AppEinstellungen&) = delete;

  // Takes the store and reads every setting in table order (missing keys and values of the
  // wrong kind keep their defaults), then notifies the listeners once. Throws SpeicherFehler
  // when the store cannot be opened.
  void initialisieren(PraeferenzSpeicher& prefs);
  // The run's preference store, as given to initialisieren(): pages and states reach it here,
  // through the settings their SeitenKontext carries. Throws std::logic_error before.
  PraeferenzSpeicher& speicher() const;

  // A setting's value; a switch's as a truth value, a choice's or text's as text. Asking for
  // the other kind throws std::logic_error.
  bool wahr(Einstellung e) const;
  const std::string& text(Einstellung e) const;

  // An equal value does nothing; otherwise the value is taken, written and the listeners are
  // told. A failed write keeps the new value in memory and for nachholen(), tells nobody and
  // throws SpeicherFehler. Using it before initialisieren(), or with a value of the other
  // kind, throws std::logic_error.
  void setzen(Einstellung e, Wert wert);

  // The properties by name.
  const std::string& aktuelleSprache() const { return text(Einstellung::aktuelleSprache); }
  bool mehrsprachig() const { return wahr(Einstellung::mehrsprachig); }
  bool spracheToggleSichtbar() const { return wahr(Einstellung::spracheToggleSichtbar); }
  bool bildschirmAn() const { return wahr(Einstellung::bildschirmAn); }
  bool updateCheckAktiviert() const { return wahr(Einstellung::updateCheckAktiviert); }
  bool produktChipsAnzeigen() const { return wahr(Einstellung::produktChipsAnzeigen); }
  const std::string& spracheingabeModus() const { return text(Einstellung::spracheingabeModus); }
  const std::string& uebersetzungsModus() const { return text(Einstellung::uebersetzungsModus); }
  bool autokorrektur() const { return wahr(Einstellung::autokorrektur); }
  const std::string& chipsSortierung() const { return text(Einstellung::chipsSortierung); }
  // "system", "hell" or "dunkel" (logik/erscheinungsbild_wahl.hpp).
  const std::string& erscheinungsbild() const { return text(Einstellung::erscheinungsbild); }

  void setAktuelleSprache(const std::string& w) { setzen(Einstellung::aktuelleSprache, w); }
  void setMehrsprachig(bool w) { setzen(Einstellung::mehrsprachig, w); }
  void setSpracheToggleSichtbar(bool w) { setzen(Einstellung::spracheToggleSichtbar, w); }
  void setBildschirmAn(bool w) { setzen(Einstellung::bildschirmAn, w); }
  void setUpdateCheckAktiviert(bool w) { setzen(Einstellung::updateCheckAktiviert, w); }
  void setProduktChipsAnzeigen(bool w) { setzen(Einstellung::produktChipsAnzeigen, w); }
  void setSpracheingabeModus(const std::string& w) { setzen(Einstellung::spracheingabeModus, w); }
  void setUebersetzungsModus(const std::string& w) { setzen(Einstellung::uebersetzungsModus, w); }
  void setAutokorrektur(bool w) { setzen(Einstellung::autokorrektur, w); }
  void setChipsSortierung(const std::string& w) { setzen(Einstellung::chipsSortierung, w); }
  void setErscheinungsbild(const std::string& w) { setzen(Einstellung::erscheinungsbild, w); }

  // Settings whose write failed (a locked store, a full disk) wait here, newest value per key,
  // until nachholen() stores them; a later write of the same key that succeeds replaces it.
  bool nichtGespeichert() const { return !nachholen_.empty(); }
  // Tries every waiting setting once; true when none is left.
  bool nachholen();
  // Emitted when nichtGespeichert() changes.
  sigc::signal<void()>& signalSpeicherStand() { return speicherStand_; }

  // Listeners are called in the order they were added.
  sigc::connection addListener(const sigc::slot<void()>& listener);
  void notifyListeners();

 private:
  void schreiben_(const std::string& key, const Wert& wert);

  PraeferenzSpeicher* prefs_ = nullptr;
  sigc::signal<void()> geaendert_;
  std::map<std::string, Wert> nachholen_;
  sigc::signal<void()> speicherStand_;
  std::array<Wert, kEinstellungen.size()> werte_;
};

}  // namespace korvella
