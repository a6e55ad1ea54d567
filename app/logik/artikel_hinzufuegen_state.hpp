#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "enums/mengeneinheit.hpp"
#include "logik/artikel_eingabe.hpp"
#include "logik/aufgabe.hpp"
#include "logik/oberflaeche.hpp"
#include "models/artikel_hinzufuegen_result.hpp"
#include "models/json_text_map.hpp"
#include "logik/lebenszeichen.hpp"

namespace korvella {

class AppEinstellungen;
class FotoPlattform;
struct Kategorie;

// What the add page's state needs from its view besides drawing again (save button,
// drop-down choices, photo area, check box) and telling whether it is still shown.
class ArtikelHinzufuegenOberflaeche : public Oberflaeche {
 public:
  // A short message at the bottom of the screen.
  virtual void zeigeNachricht(const std::string& text) = 0;
  // Close the page and hand the result to whoever opened it.
  virtual void schliessen(ArtikelHinzufuegenResult ergebnis) = 0;
};

// The add-article page's data and rules. The view shows the fields from here, forwards every
// change and every button press, and draws again when told to.
class ArtikelHinzufuegenState {
 public:
  // `sprachen`: the ordered language codes ("de" first); one name field per other code.
  ArtikelHinzufuegenState(const AppEinstellungen& einstellungen, std::vector<std::string> sprachen,
                          const std::vector<Kategorie>& kategorien,
                          ArtikelHinzufuegenOberflaeche& ui, FotoPlattform& plattform);
  ~ArtikelHinzufuegenState();
  ArtikelHinzufuegenState(const ArtikelHinzufuegenState&) = delete;
  ArtikelHinzufuegenState& operator=(const ArtikelHinzufuegenState&) = delete;

  // Field texts. Changing the German name redraws when the save button's state flips.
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

  // Choices; each redraws.
  const std::optional<std::string>& ausgewaehlteKategorie() const { return kategorie_; }
  void waehleKategorie(std::string name);
  const std::optional<Mengeneinheit>& ausgewaehlteEinheit() const { return einheit_; }
  void waehleEinheit(std::optional<Mengeneinheit> einheit);
  bool alsStandardprodukt() const { return alsStandardprodukt_; }
  void setAlsStandardprodukt(bool wert);
  // The picked photo, shown in the photo area; its close button calls fotoVerwerfen().
  const std::optional<std::filesystem::path>& gewaehltesFoto() const { return foto_; }
  void fotoVerwerfen();

  // What the page shows.
  bool speichernAktiv() const;
  bool sprachFelderSichtbar() const;
  std::vector<SprachFeld> sprachFelder() const;
  std::vector<KategorieEintrag> kategorieEintraege() const;
  bool autokorrektur() const;
  // Interface text of `key` in the current language (title, labels, tooltips).
  std::string text(const std::string& key) const;

  // The buttons.
  Aufgabe<void> _speichern();
  Aufgabe<void> _fotoAuswaehlen();
  void _scanBarcode();
  void _scanText();

 private:
  const AppEinstellungen& einstellungen_;
  std::vector<std::string> sprachen_;
  const std::vector<Kategorie>& kategorien_;
  ArtikelHinzufuegenOberflaeche& ui_;
  FotoPlattform& plattform_;

  std::string name_;
  TextMap sprachNamen_;
  std::string bemerkung_;
  std::string anzahl_ = "1";
  std::string preis_;
  std::string menge_;
  std::optional<std::string> kategorie_;
  std::optional<Mengeneinheit> einheit_;
  std::optional<std::filesystem::path> foto_;
  bool alsStandardprodukt_ = false;
  // A second press while the photo is being copied must not give a second article.
  bool speichertGerade_ = false;
  // False once the state is gone; checked after every wait.
  Lebenslinie leben_{ui_};
};

}  // namespace korvella
