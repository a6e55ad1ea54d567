#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "enums/mengeneinheit.hpp"
#include "logik/artikel_eingabe.hpp"
#include "logik/aufgabe.hpp"
#include "logik/lebenszeichen.hpp"
#include "logik/oberflaeche.hpp"
#include "models/json_text_map.hpp"

namespace korvella {

class AppEinstellungen;
class FotoPlattform;
struct Kategorie;

// What both article pages' states need from their view besides drawing again.
class ArtikelFormularOberflaeche : public Oberflaeche {
 public:
  // A short message at the bottom of the screen.
  virtual void zeigeNachricht(const std::string& text) = 0;
};

// The article form's fields and the rules the add and the edit page share: the typed texts,
// the unit, the language fields, the scan buttons and picking a photo. Each page's state adds
// its category, photo area and save.
class ArtikelFormularState {
 public:
  virtual ~ArtikelFormularState();
  ArtikelFormularState(const ArtikelFormularState&) = delete;
  ArtikelFormularState& operator=(const ArtikelFormularState&) = delete;

  // Field texts. A change of a name redraws when the save button's state flips.
  const std::string& name() const { return name_; }
  void setName(std::string text);
  std::string sprachName(const std::string& code) const;
  void setSprachName(const std::string& code, std::string text);
  const std::string& bemerkung() const { return bemerkung_; }
  void setBemerkung(std::string text) { bemerkung_ = std::move(text); }
  const std::string& anzahl() const { return anzahl_; }
  void setAnzahl(std::string text) { anzahl_ = std::move(text); }
  const std::string& preis() const { return preis_; }
  void setPreis(std::string text) { preis_ = std::move(text); }
  const std::string& menge() const { return menge_; }
  void setMenge(std::string text) { menge_ = std::move(text); }

  // The unit drop-down; redraws.
  const std::optional<Mengeneinheit>& ausgewaehlteEinheit() const { return einheit_; }
  void waehleEinheit(std::optional<Mengeneinheit> einheit);

  // The category drop-down: its entries and the choice, which redraws.
  virtual std::vector<KategorieEintrag> kategorieEintraege() const = 0;
  virtual void waehleKategorie(std::string name) = 0;

  // What the page shows.
  virtual bool speichernAktiv() const = 0;
  bool sprachFelderSichtbar() const;
  std::vector<SprachFeld> sprachFelder() const;
  bool autokorrektur() const;
  // Interface text of `key` in the current language (title, labels, tooltips).
  std::string text(const std::string& key) const;

  // The photo area's add button.
  virtual Aufgabe<void> _fotoAuswaehlen() = 0;
  // The scan buttons: neither scanner exists on the desktop.
  void _scanBarcode();
  void _scanText();

 protected:
  // `sprachen`: the ordered language codes ("de" first); one name field per other code.
  ArtikelFormularState(const AppEinstellungen& einstellungen, std::vector<std::string> sprachen,
                       const std::vector<Kategorie>& kategorien, ArtikelFormularOberflaeche& ui,
                       FotoPlattform& plattform);

  // The photo the user picked from the gallery after the size checks; none when the page went
  // away, the user cancelled or the picture was refused (the user was told why).
  Aufgabe<std::optional<std::filesystem::path>> fotoWaehlen_();
  // The edit page's remove button follows the name, so every change of it redraws there.
  virtual bool nameAendertAnsicht_() const { return false; }

  const AppEinstellungen& einstellungen_;
  std::vector<std::string> sprachen_;
  const std::vector<Kategorie>& kategorien_;
  ArtikelFormularOberflaeche& formularUi_;
  FotoPlattform& plattform_;

  std::string name_;
  // One entry per language other than German, present from the start.
  TextMap sprachNamen_;
  std::string bemerkung_;
  std::string anzahl_ = "1";
  std::string preis_;
  std::string menge_;
  std::optional<Mengeneinheit> einheit_;
  // False once the state is gone; checked after every wait.
  Lebenslinie leben_{formularUi_};
};

}  // namespace korvella
