#pragma once

#include <map>
#include <string>
#include <variant>

#include <sigc++/sigc++.h>

namespace korvella {

class PraeferenzSpeicher;

// The user's settings for the whole run. Created once at start, loaded with initialisieren(),
// shared by reference; every change is written at once and announced to the listeners.
class AppEinstellungen {
 public:
  // All defaults; touches no store.
  AppEinstellungen() = default;
  AppEinstellungen(const AppEinstellungen&) = delete;
  AppEinstellungen& operator=(const AppEinstellungen&) = delete;

  // Takes the store and reads every setting (missing keys keep their defaults), then notifies
  // the listeners once. Throws SpeicherFehler when the store cannot be opened.
  void initialisieren(PraeferenzSpeicher& prefs);
  void initialisieren();

  const std::string& aktuelleSprache() const { return aktuelleSprache_; }
  bool mehrsprachig() const { return mehrsprachig_; }
  bool spracheToggleSichtbar() const { return spracheToggleSichtbar_; }
  bool bildschirmAn() const { return bildschirmAn_; }
  bool updateCheckAktiviert() const { return updateCheckAktiviert_; }
  bool produktChipsAnzeigen() const { return produktChipsAnzeigen_; }
  const std::string& spracheingabeModus() const { return spracheingabeModus_; }
  const std::string& uebersetzungsModus() const { return uebersetzungsModus_; }
  bool autokorrektur() const { return autokorrektur_; }
  const std::string& chipsSortierung() const { return chipsSortierung_; }
  // "system", "hell" or "dunkel" (logik/erscheinungsbild_wahl.hpp).
  const std::string& erscheinungsbild() const { return erscheinungsbild_; }

  // Each setter: an equal value does nothing; otherwise the value is taken, written and the
  // listeners are told. A failed write keeps the new value in memory and for nachholen(),
  // tells nobody and throws SpeicherFehler. Using a setter before initialisieren() throws
  // std::logic_error.
  void setAktuelleSprache(const std::string& wert);
  void setMehrsprachig(bool wert);
  void setSpracheToggleSichtbar(bool wert);
  void setBildschirmAn(bool wert);
  void setUpdateCheckAktiviert(bool wert);
  void setProduktChipsAnzeigen(bool wert);
  void setSpracheingabeModus(const std::string& wert);
  void setUebersetzungsModus(const std::string& wert);
  void setAutokorrektur(bool wert);
  void setChipsSortierung(const std::string& wert);
  void setErscheinungsbild(const std::string& wert);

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
  template <typename T>
  void setzen(T& feld, const T& wert, const char* key);

  using Wert = std::variant<bool, std::string>;
  void schreiben_(const std::string& key, const Wert& wert);

  PraeferenzSpeicher* prefs_ = nullptr;
  sigc::signal<void()> geaendert_;
  std::map<std::string, Wert> nachholen_;
  sigc::signal<void()> speicherStand_;

  std::string aktuelleSprache_ = "de";
  bool mehrsprachig_ = true;
  bool spracheToggleSichtbar_ = true;
  bool bildschirmAn_ = false;
  bool updateCheckAktiviert_ = true;
  bool produktChipsAnzeigen_ = true;
  std::string spracheingabeModus_ = "tastatur";
  std::string uebersetzungsModus_ = "online";
  bool autokorrektur_ = true;
  std::string chipsSortierung_ = "unsortiert";
  std::string erscheinungsbild_ = "system";
};

}  // namespace korvella
