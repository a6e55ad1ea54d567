#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "enums/mengeneinheit.hpp"
#include "logik/artikel_eingabe.hpp"
#include "logik/artikel_formular_state.hpp"
#include "logik/aufgabe.hpp"
#include "logik/oberflaeche.hpp"
#include "logik/standard_daten.hpp"
#include "models/json_text_map.hpp"
#include "models/korvella_item.hpp"

namespace korvella {

class AppEinstellungen;
class FotoPlattform;
class PraeferenzSpeicher;
struct Kategorie;

// What the edit page's state needs from its view besides drawing again (buttons or menu
// entries, drop-downs, photo area) and telling whether it is still shown.
class ArtikelBearbeitenOberflaeche : public ArtikelFormularOberflaeche {
 public:
  virtual void schliessen() = 0;
  // The remove-standard-product dialog with buttons "abbrechen" and "loeschen"; true for
  // "loeschen".
  virtual Aufgabe<bool> frageStandardProduktEntfernen(const std::string& titel,
                                                      const std::string& text) = 0;
};

// What the shopping-list screen hands to the edit page. Everything by reference lives as long
// as the screen.
struct ArtikelBearbeitenEingaben {
  static constexpr std::string_view kSeite = "artikel_bearbeiten";
  using Ergebnis = void;

  const AppEinstellungen& einstellungen;
  // The ordered language codes, "de" first.
  std::vector<std::string> sprachen;
  const std::vector<Kategorie>& kategorien;
  // The selected supermarket's list; `artikel` is one of its elements.
  std::vector<KorvellanItem>& artikelListe;
  const StandardProdukte& standardProdukte;
  const KorvellanItem& artikel;
  std::string supermarktId;
  PraeferenzSpeicher& prefs;
  // The screen stores its list and redraws.
  std::function<void()> gespeichert;
  // The screen removes the name from the first category holding it.
  std::function<void(const std::string& name)> standardProduktEntfernen;
  // The screen's standard-product pictures: product name -> picture as base64 text.
  const TextMap& standardProdukteBilder;
};

// What the photo area shows, decided in this order.
struct FotoAnzeige {
  enum class Art {
    keins,         // the add-photo button
    gewaehlt,      // a photo picked on this page; `quelle` is its file
    standardBild,  // the name's standard-product picture; `quelle` is the base64 text
    gespeichert,   // the article's own photo; `quelle` is its file
  };
  Art art = Art::keins;
  std::string quelle;

  bool operator==(const FotoAnzeige&) const = default;
};

// The edit-article page's data and rules. It changes the article record in the list when
// saving, and nothing before.
class ArtikelBearbeitenState : public ArtikelFormularState {
 public:
  // Up to this width the app bar shows a menu instead of the scan and delete buttons.
  static constexpr int kMenueBisBreite = 400;

  ArtikelBearbeitenState(ArtikelBearbeitenEingaben eingaben, ArtikelBearbeitenOberflaeche& ui,
                         FotoPlattform& plattform);
  ~ArtikelBearbeitenState() override;

  // The fields start with the article's values; every change of the German name redraws.

  // The category drop-down; redraws.
  const std::string& ausgewaehlteKategorie() const { return _ausgewaehlteKategorie; }
  void waehleKategorie(std::string name) override;

  // The photo area and its close button.
  FotoAnzeige fotoAnzeige() const;
  void fotoSchliessen();

  // What the page shows.
  bool speichernAktiv() const override;
  // The delete button, or the red menu entry.
  bool standardProduktEntfernenSichtbar() const { return _istAktuellerNameStandardProdukt(); }
  static bool menueStattKnoepfe(int breite) { return breite <= kMenueBisBreite; }
  // The categories, plus the article's own when no category of that name exists, so that
  // saving without a change keeps it.
  std::vector<KategorieEintrag> kategorieEintraege() const override;

  // The buttons.
  Aufgabe<void> _speichern();
  Aufgabe<void> _fotoAuswaehlen() override;
  Aufgabe<void> _standardProduktEntfernenDialog();

  bool _istStandardProdukt() const;
  bool _istAktuellerNameStandardProdukt() const;
  std::optional<std::string> _originalKategorie() const;
  std::optional<std::string> _standardProduktBild() const { return standardProduktBild_; }

  // Writes the list as indented JSON to "artikel.json" in the documents directory and under
  // "korvellApp_" + supermarket id in the store. False when either write failed.
  static Aufgabe<bool> _speichernArtikel(std::string listenText, std::filesystem::path dokumente,
                                         PraeferenzSpeicher* prefs, std::string supermarktId);
  static std::string artikelListeAlsText(const std::vector<KorvellanItem>& artikel);

 private:
  struct Vorgang;
  static Aufgabe<void> speichereVorgang(std::shared_ptr<Vorgang> v);
  bool nameAendertAnsicht_() const override { return true; }

  std::vector<KorvellanItem>& artikelListe_;
  const StandardProdukte& standardProdukte_;
  // The record as it was at opening; found again in the list by position and id.
  KorvellanItem original_;
  std::size_t position_;
  std::string supermarktId_;
  PraeferenzSpeicher& prefs_;
  std::function<void()> gespeichert_;
  std::function<void(const std::string&)> standardProduktEntfernen_;
  std::optional<std::string> standardProduktBild_;
  ArtikelBearbeitenOberflaeche& ui_;

  std::string _ausgewaehlteKategorie;
  std::optional<std::string> fotoPath_;
  std::optional<std::filesystem::path> gewaehltesFoto_;
  bool entfernenMarke_ = false;
  bool speichertGerade_ = false;
};

}  // namespace korvella
