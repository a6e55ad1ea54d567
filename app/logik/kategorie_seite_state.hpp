#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/dialog_daten.hpp"
#include "logik/oberflaeche.hpp"
#include "models/json_text_map.hpp"
#include "models/kategorie.hpp"
#include "logik/lebenszeichen.hpp"

namespace korvella {

// The missing-translations dialog. The automatic button is drawn grey with its "not available"
// text and does nothing when `automatischMoeglich` is false.
struct UebersetzungsDialog {
  std::string titel;
  // "Für folgende Sprachen fehlen Übersetzungen: Polnisch, Englisch"
  std::string text;
  // The two small grey lines: the German name and the number of German products.
  std::string deutschZeile;
  std::string produkteZeile;
  std::string abbrechen;
  std::string schrittweise;
  std::string automatisch;
  std::string ohneUebersetzungen;
  bool automatischMoeglich = false;

  bool operator==(const UebersetzungsDialog&) const = default;
};
enum class UebersetzungsWahl { abbrechen, schrittweise, automatisch, ohneUebersetzungen };

// The progress dialog of the automatic translation; it cannot be dismissed.
struct FortschrittsAnzeige {
  // Steps done / all steps; none for a running bar.
  std::optional<double> anteil;
  std::string status;
  // Grey line under the status; not shown when empty.
  std::string detail;

  bool operator==(const FortschrittsAnzeige&) const = default;
};

// A message in a dialog with one button that only closes it.
struct MeldungsDialog {
  std::string titel;
  std::string text;
  std::string ok;

  bool operator==(const MeldungsDialog&) const = default;
};

// The step dialog for one language. Its fields edit the page's fields of `sprache`; its
// translate buttons call schrittNameUebersetzen() and schrittProdukteUebersetzen(), and all its
// buttons are insensitive while beschaeftigt().
struct SchrittDialog {
  std::string sprache;
  std::string titel;
  std::string nameLabel;
  std::string produkteLabel;
  // Hints: the German name and the German products joined by ", ".
  std::string nameHinweis;
  std::string produkteHinweis;
  // "Deutsch: Obst" or "Original: Obst"
  std::string originalZeile;
  std::string abbrechen;
  std::string nameUebersetzen;
  std::string produkteUebersetzen;
  // "Weiter" while languages remain, else "Speichern" (in the language being edited).
  std::string weiter;
  bool letzte = false;

  bool operator==(const SchrittDialog&) const = default;
};
enum class SchrittWahl { abbrechen, weiter };

// What the category page's state needs from its view.
class KategorieSeiteOberflaeche : public Oberflaeche {
 public:
  virtual void zeigeNachricht(const std::string& text) = 0;
  // Closing in any other way answers "abbrechen".
  virtual Aufgabe<UebersetzungsWahl> zeigeUebersetzungsDialog(UebersetzungsDialog d) = 0;
  // Opens the progress dialog, or updates it when open; none closes it.
  virtual void zeigeFortschritt(std::optional<FortschrittsAnzeige> f) = 0;
  virtual Aufgabe<void> zeigeMeldung(MeldungsDialog d) = 0;
  virtual Aufgabe<SchrittWahl> zeigeSchrittDialog(SchrittDialog d) = 0;
  // The record has been handed over: close the page.
  virtual void schliessen() = 0;
};

// The connectivity test the missing-translations dialog waits for.
using Verbindungstest = std::function<Aufgabe<bool>()>;

// The category page's data and rules: the name and product fields of all five languages, the
// icon, and saving with the translation flows. The page never stores anything; it hands the
// finished record to the opener's callback.
class KategorieSeiteState {
 public:
  // `test`: the page's opener passes hatInternetVerbindung() on the run's store.
  KategorieSeiteState(KategorieSeiteAufruf aufruf, KategorieSeiteOberflaeche& ui,
                      Verbindungstest test);
  ~KategorieSeiteState();
  KategorieSeiteState(const KategorieSeiteState&) = delete;
  KategorieSeiteState& operator=(const KategorieSeiteState&) = delete;

  // "de", "pl", "en", "cs", "nl".
  static const std::vector<std::string>& alleSprachen();
  // The 54 icon choices in order: Material name and code point.
  struct IconWahl {
    std::string_view name;
    char32_t codePoint;
  };
  static const std::vector<IconWahl>& iconWahlen();

  // The languages shown: all five when multilingual, else only "de".
  const std::vector<std::string>& _sprachen() const { return sprachen_; }

  // Field texts of any of the five languages, shown or not.
  std::string name(const std::string& code) const;
  void setName(const std::string& code, std::string text);
  std::string produkte(const std::string& code) const;
  void setProdukte(const std::string& code, std::string text);

  const std::optional<long long>& ausgewaehltesIcon() const { return icon_; }
  // Tapping the selected icon clears the choice; another one selects it. Redraws.
  void iconTippen(char32_t codePoint);

  // Texts of the page in the interface language.
  std::string text(const std::string& key) const;
  std::string _getTitle() const;
  std::string _getSaveLabel() const;
  bool _isBearbeiten() const { return bearbeiten_; }
  static std::string _getSpracheName(const std::string& code);
  static std::string _getProdukteHint(const std::string& code);
  // Labels of a language's fields ("Kategoriename (Deutsch)", "Produkte (Deutsch)").
  std::string nameLabel(const std::string& code) const;
  std::string produkteLabel(const std::string& code) const;

  // A product field read as a list: split at ",", trimmed, empty pieces dropped.
  static std::vector<std::string> leseProdukte(const std::string& text);

  // The save button; also run again at the end of the translation flows.
  Aufgabe<void> _speichern();

  // The step dialog's own state and buttons.
  bool beschaeftigt() const { return beschaeftigt_; }
  double schrittFortschritt() const { return schrittFortschritt_; }
  const std::string& schrittStatus() const { return schrittStatus_; }
  Aufgabe<void> schrittNameUebersetzen();
  Aufgabe<void> schrittProdukteUebersetzen();

  // The flows, public for tests; each is reached through _speichern.
  Aufgabe<void> _pruefeInternetUndZeigeDialog(std::vector<std::string> fehlend,
                                              std::string deName,
                                              std::vector<std::string> deProdukte);
  Aufgabe<void> _fuehreOnlineUebersetzungAus(std::vector<std::string> fehlend, std::string deName,
                                             std::vector<std::string> deProdukte);
  // Escape on the progress of the automatic translation: nothing more is asked, the progress
  // closes, the page keeps what is done (names, and products of whole languages) and nothing
  // is saved yet.
  void uebersetzungAbbrechen();
  Aufgabe<void> _starteSchrittweiseUebersetzung(std::vector<std::string> fehlend,
                                                std::string deName,
                                                std::vector<std::string> deProdukte);
  void _speichernOhneUebersetzungen(std::string deName, std::vector<std::string> deProdukte,
                                    const std::vector<std::string>& fehlend);

 private:
  struct Schritt {
    std::string sprache;
    std::string deName;
    std::vector<std::string> deProdukte;
  };

  std::string jeSprache_(const char* de, const char* pl, const char* en, const char* cs,
                         const char* sonst) const;
  TextMap namenKarte_() const;
  std::optional<TextListenMap> produktUebersetzungen_() const;
  void uebergeben_(std::string deName, std::vector<std::string> deProdukte, TextMap namen,
                   std::optional<TextListenMap> produkte);
  void fortschritt_(int erledigt, int gesamt, std::string status, std::string detail);
  SchrittDialog schrittDialog_(const std::string& sprache, const std::string& deName,
                               const std::vector<std::string>& deProdukte, bool letzte) const;

  KategorieSeiteAufruf aufruf_;
  KategorieSeiteOberflaeche& ui_;
  Verbindungstest test_;
  bool bearbeiten_ = false;
  std::vector<std::string> sprachen_;
  TextMap namen_;
  TextMap produkte_;
  std::optional<long long> icon_;
  bool beschaeftigt_ = false;
  double schrittFortschritt_ = 0;
  std::string schrittStatus_;
  std::optional<Schritt> schritt_;
  // A second press while a name is being translated must not start a second save.
  bool speichertGerade_ = false;
  // Counts automatic translations and their cancellations: a run goes on only while it is the
  // last one counted.
  unsigned uebersetzungsLauf_ = 0;
  Lebenslinie leben_{ui_};
};

}  // namespace korvella
