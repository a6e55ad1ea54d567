#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/farb_wahl.hpp"
#include "logik/oberflaeche.hpp"
#include "models/korvella_item.hpp"
#include "utils/color_utils.hpp"
#include "logik/lebenszeichen.hpp"

namespace korvella {

struct Kategorie;

// One row of the search results, built afresh for every rebuild.
struct SucheItem {
  std::string anzeigeName;
  // The standard product's name, or the article's name.
  std::string name;
  std::string kategorie;
  std::string kategorieAnzeige;
  bool aufListe = false;
  // A copy for drawing; actions find the record on the list by its identifier.
  std::optional<KorvellanItem> artikel;

  bool operator==(const SucheItem&) const = default;
};

// What the search page's state needs from its view besides drawing the results again (the
// count line, the rows or the empty text) and telling whether it is still shown.
class ArtikelSucheOberflaeche : public Oberflaeche {
 public:
  virtual void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) = 0;
  virtual void schliessen() = 0;
  // The count dialog (AnzahlDialogZustand); none when cancelled.
  virtual Aufgabe<std::optional<long long>> zeigeAnzahlDialog() = 0;
  // The colour dialog for this article (farbDialogFelder).
  virtual Aufgabe<FarbWahl> zeigeFarbDialog(const KorvellanItem& artikel) = 0;
};

// What the shopping-list screen hands to the search page.
struct ArtikelSucheEingaben {
  static constexpr std::string_view kSeite = "artikel_suche";
  using Ergebnis = void;

  const std::vector<Kategorie>& kategorien;
  // Stores the current list after an article was changed in place.
  std::function<void(const KorvellanItem&)> artikelGeaendert;
  // Adds an article by name with a count and redraws the screen. True when it was added;
  // the screen refuses a name that is already open on the list (and says so itself).
  std::function<bool(const std::string& name, const std::string& kategorie, long long anzahl)>
      artikelHinzufuegen;
  std::function<void()> neuZeichnen;
  // The current supermarket's articles, read afresh for every rebuild.
  std::function<std::vector<KorvellanItem>&()> artikel;
  // Removes every article with this identifier, redraws the screen and stores the list.
  std::function<void(const std::string& id)> artikelEntfernen;
  // Opens the edit page for this very record of the list.
  std::function<Aufgabe<void>(KorvellanItem&)> artikelBearbeiten;
};

// The article search page's data and rules.
class ArtikelSucheState {
 public:
  static constexpr const char* kHinweis = "Artikel suchen...";
  static constexpr const char* kFarbeAendernTooltip = "Farbe \u00E4ndern";
  static constexpr const char* kEntfernenTooltip = "Aus Einkaufsliste entfernen";
  static constexpr std::chrono::milliseconds kNachrichtDauer{2000};

  ArtikelSucheState(ArtikelSucheEingaben eingaben, ArtikelSucheOberflaeche& ui);
  ~ArtikelSucheState();
  ArtikelSucheState(const ArtikelSucheState&) = delete;
  ArtikelSucheState& operator=(const ArtikelSucheState&) = delete;

  const std::string& query() const { return query_; }
  // Every change of the search field's text; rebuilds and redraws.
  void setQuery(std::string text);
  // The clear button, shown while the query is not empty.
  bool leerenSichtbar() const { return !query_.empty(); }

  const std::vector<SucheItem>& ergebnisse() const { return ergebnisse_; }
  // "<n> Artikel"
  std::string anzahlText() const;
  // Shown instead of the rows when there are none.
  std::string leerText() const;
  // The row's background: the article's colour at half opacity, if it has one.
  static std::optional<Farbe> zeilenHintergrund(const SucheItem& item);

  // Tapping a row: edit an article that is on the list, else ask a count and add.
  Aufgabe<void> zeileAntippen(SucheItem item);
  // The remove button of a row with an article. By value: the rows are rebuilt meanwhile.
  void entfernen(SucheItem item);
  // The colour button of a row with an article.
  Aufgabe<void> _farbeAendern(SucheItem item);

  // The results for the present query, sorted by display name.
  std::vector<SucheItem> _gefilterteArtikel() const;

 private:
  void neuBauen();
  KorvellanItem* findeArtikel(const std::string& id) const;
  struct Anzeige {
    std::string name;
    std::string klein;
  };
  // The display name of a product (or category) or of an article, with its lower-case form.
  const Anzeige& anzeige_(const std::string& name, const std::optional<TextMap>& uebersetzungen,
                          bool produkt) const;

  const std::vector<Kategorie>& kategorien_;
  std::function<void(const KorvellanItem&)> artikelGeaendert_;
  std::function<bool(const std::string&, const std::string&, long long)> artikelHinzufuegen_;
  std::function<void()> neuZeichnen_;
  std::function<std::vector<KorvellanItem>&()> artikel_;
  std::function<void(const std::string&)> artikelEntfernen_;
  std::function<Aufgabe<void>(KorvellanItem&)> artikelBearbeiten_;
  ArtikelSucheOberflaeche& ui_;

  std::string query_;
  std::vector<SucheItem> ergebnisse_;
  // Display names by name, for the language and the number of online translations they were
  // looked up with.
  mutable std::unordered_map<std::string, Anzeige> produktAnzeigen_;
  mutable std::unordered_map<std::string, Anzeige> artikelAnzeigen_;
  mutable Anzeige eigene_;
  mutable std::pair<std::string, std::size_t> anzeigenStand_;
  Lebenslinie leben_{ui_};
};

// The count dialog: starts at 1, held within 1 to 999.
class AnzahlDialogZustand {
 public:
  static constexpr long long kMinimum = 1;
  static constexpr long long kMaximum = 999;

  long long wert() const { return wert_; }
  bool minusAktiv() const { return wert_ > kMinimum; }
  bool plusAktiv() const { return wert_ < kMaximum; }
  void minus() {
    if (minusAktiv()) --wert_;
  }
  void plus() {
    if (plusAktiv()) ++wert_;
  }

 private:
  long long wert_ = kMinimum;
};

}  // namespace korvella
