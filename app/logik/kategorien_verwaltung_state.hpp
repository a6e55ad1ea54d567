#pragma once

#include <set>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/seiten.hpp"
#include "logik/aufgabe.hpp"
#include "logik/dialog_daten.hpp"
#include "logik/oberflaeche.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "logik/lebenszeichen.hpp"

namespace korvella {

// The merge's first dialog: which categories. The view draws the chips from here, calls
// tippen() on a tap and draws again.
class ZusammenfuehrenAuswahl {
 public:
  // `namen`: the translated names, in list order.
  explicit ZusammenfuehrenAuswahl(std::vector<std::string> namen);

  std::string titel;
  std::string text;
  std::string zielLabel;
  std::string abbrechen;
  std::string weiter;

  const std::vector<std::string>& namen() const { return namen_; }
  bool ausgewaehlt(std::size_t i) const;
  // An unmarked chip joins the selection; a marked one leaves it only while more than two are
  // selected.
  void tippen(std::size_t i);
  // Positions in the order they were selected.
  const std::vector<std::size_t>& auswahl() const { return auswahl_; }
  // The selected positions in list order, for the target chips.
  std::vector<std::size_t> inListenReihenfolge() const;
  bool weiterAktiv() const { return auswahl_.size() >= 2; }
  // "3 Kategorien ausgewählt", empty with fewer than two.
  std::string anzahlZeile() const;

 private:
  std::vector<std::string> namen_;
  std::vector<std::size_t> auswahl_;
};

// The merge's second dialog: the new name and whether the originals go. "Zusammenführen" does
// nothing while the name is blank.
struct ZusammenfuehrenNameDialog {
  std::string titel;
  std::string text;
  std::string nameLabel;
  std::string name;
  std::string hinweis;
  std::string haekchenTitel;
  std::string haekchenUntertitel;
  std::string abbrechen;
  std::string zusammenfuehren;

  bool operator==(const ZusammenfuehrenNameDialog&) const = default;
};
struct ZusammenfuehrenEingabe {
  std::string name;
  bool urspruenglicheLoeschen = true;
};

enum class ImportWahl { abbrechen, ersetzen, hinzufuegen };

// What category management needs from its view.
class KategorienVerwaltungOberflaeche : public Oberflaeche {
 public:
  virtual void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) = 0;
  // True for the red confirm button.
  virtual Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) = 0;
  // True for "Weiter"; the dialog changes `auswahl` as the user taps.
  virtual Aufgabe<bool> zeigeZusammenfuehrenAuswahl(
      std::shared_ptr<ZusammenfuehrenAuswahl> auswahl) = 0;
  virtual Aufgabe<std::optional<ZusammenfuehrenEingabe>> zeigeZusammenfuehrenName(
      ZusammenfuehrenNameDialog d) = 0;
  virtual Aufgabe<ImportWahl> zeigeImportOption(ImportOptionDialog d) = 0;
  // Shown over this page until it closes.
  virtual Aufgabe<void> oeffneKategorieSeite(KategorieSeiteAufruf aufruf) = 0;
  // The file chooser: a path to write, or a file to read; none when cancelled.
  virtual Aufgabe<std::optional<std::filesystem::path>> dateiZumSpeichern(
      std::string titel, std::string vorschlag, std::string endung) = 0;
  virtual Aufgabe<std::optional<std::filesystem::path>> dateiZumOeffnen(std::string endung) = 0;
};

// How category management is opened: from the list's main menu, with nothing.
struct KategorienVerwaltungAufruf {
  static constexpr std::string_view kSeite = seiten::kKategorien.id;
  using Ergebnis = void;
};

// Category management: works on copies of the screen's categories and the selected
// supermarket's articles and hands each whole changed list back at once.
class KategorienVerwaltungState {
 public:
  struct Eingaben {
    const std::vector<Kategorie>& kategorien;
    std::function<void(std::vector<Kategorie>)> kategorienGeaendert;
    const std::vector<KorvellanItem>& artikel;
    std::function<void(std::vector<KorvellanItem>)> artikelGeaendert;
    std::string sprache;
    bool mehrsprachig = true;
  };

  KategorienVerwaltungState(Eingaben eingaben, KategorienVerwaltungOberflaeche& ui);
  ~KategorienVerwaltungState();
  KategorienVerwaltungState(const KategorienVerwaltungState&) = delete;
  KategorienVerwaltungState& operator=(const KategorienVerwaltungState&) = delete;

  static constexpr std::chrono::milliseconds kNachrichtDauer{4000};

  const std::vector<Kategorie>& kategorien() const { return _kategorien; }
  const std::vector<KorvellanItem>& artikel() const { return _artikel; }

  // What a card shows.
  std::string anzeigeName(const Kategorie& k) const;
  std::string produktZeile(const Kategorie& k) const;
  std::string text(const std::string& key) const;
  std::string zusammenfuehrenTooltip() const;

  // A drop: `neu` counts the dragged card still in place.
  void verschieben(std::size_t alt, std::size_t neu);

  Aufgabe<void> _kategorieHinzufuegen();
  Aufgabe<void> _kategorieBearbeiten(std::size_t index);
  Aufgabe<void> _kategorieLoeschen(std::size_t index);
  Aufgabe<void> _kategorienZusammenfuehren();
  Aufgabe<void> _exportCategories();
  Aufgabe<void> _importCategories();

  // The merge itself, after both dialogs; `auswahl` in selection order.
  void zusammenfuehren(const std::vector<std::size_t>& auswahl, const std::string& name,
                       bool urspruenglicheLoeschen);

 private:
  void kategorienMelden_();
  // The names shown and stored of every category but those in `ohneIds`.
  std::vector<std::string> vergebeneNamen_(const std::set<std::string>& ohneIds) const;
  void nachricht_(const std::string& text) { ui_.zeigeNachricht(text, kNachrichtDauer); }

  std::vector<Kategorie> _kategorien;
  std::vector<KorvellanItem> _artikel;
  std::string _aktuelleSprache;
  bool _mehrsprachig;
  std::function<void(std::vector<Kategorie>)> kategorienGeaendert_;
  std::function<void(std::vector<KorvellanItem>)> artikelGeaendert_;
  KategorienVerwaltungOberflaeche& ui_;
  Lebenslinie leben_{ui_};
};

}  // namespace korvella
