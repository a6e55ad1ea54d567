// korvella drucken [--supermarkt NAME] --pdf DATEI
#include <iostream>

#include <glibmm/datetime.h>

#include "befehl.hpp"
#include "laden.hpp"
#include "druck/druck_layout.hpp"
#include "einstellungen.hpp"
#include "logik/druck_liste.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/oberflaeche.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella::cli {

namespace {

// The list's state derives what is printed; it runs without a screen: nothing is shown,
// every dialog would answer "cancel" (none is asked for).
class OhneOberflaeche : public KorvellaOberflaeche {
 public:
  void neuZeichnen() override {}
  bool istAngezeigt() const override { return true; }
  void zeigeNachricht(const std::string&, std::chrono::milliseconds) override {}
  Aufgabe<std::optional<std::string>> zeigeVerschiebenDialog(VerschiebenDialog) override {
    return Aufgabe<std::optional<std::string>>::fertigMit(std::nullopt);
  }
  Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog) override {
    return Aufgabe<bool>::fertigMit(false);
  }
  Aufgabe<FarbWahl> zeigeFarbDialog(FarbDialog) override {
    return Aufgabe<FarbWahl>::fertigMit(FarbWahl{});
  }
  Aufgabe<std::optional<bool>> zeigeAlleLoeschenDialog(AlleLoeschenDialog) override {
    return Aufgabe<std::optional<bool>>::fertigMit(std::nullopt);
  }
  Aufgabe<std::optional<std::string>> zeigeTextEingabe(TextEingabeDialog) override {
    return Aufgabe<std::optional<std::string>>::fertigMit(std::nullopt);
  }
  Aufgabe<std::optional<std::string>> zeigeSprachDialog(
      std::shared_ptr<SprachDialogZustand>) override {
    return Aufgabe<std::optional<std::string>>::fertigMit(std::nullopt);
  }
  void zeigeHilfe(const std::string&) override {}
};

class OhnePlattform : public Plattform {
 public:
  void setWakelock(bool) override {}
  void updatePruefungStarten() override {}
};

int drucken(std::vector<std::string> args) {
  const auto name = optionNehmen(args, "--supermarkt");
  const auto pdf = optionNehmen(args, "--pdf");
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("drucken takes no arguments besides its options");
  if (!pdf || pdf->empty()) throw AufrufFehler("drucken needs --pdf DATEI");

  auto& prefs = PraeferenzSpeicher::instanz();
  AppEinstellungen einstellungen;
  einstellungen.initialisieren(prefs);
  ListenBestand bestand(prefs);
  // As for the listing: a load that stops at damaged data leaves the store as it was.
  std::vector<ListenBestand::SpeicherAuftrag> auftraege;
  bestand.setSpeicherPlaner(
      [&](ListenBestand::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
  if (!bestand.laden()) {
    const auto& b = *bestand.beschaedigteListe();
    std::cerr << "korvella: cannot read " << listenBeschreibung(b) << " (key \"" << b.key
              << "\"): " << b.grund << "\nNothing was changed and nothing printed.\n";
    return kDatenBeschaedigt;
  }
  ladeAuftraegeSchreiben(auftraege);
  bestand.setSpeicherPlaner({});

  if (name) {
    const Supermarkt* gefunden = nullptr;
    for (const auto& s : bestand.supermaerkte())
      if (s.name == *name) {
        gefunden = &s;
        break;
      }
    if (!gefunden) {
      std::cerr << "korvella: no supermarket named \"" << *name << "\"\n";
      return kNichtGefunden;
    }
    if (gefunden->id != bestand.ausgewaehlterSupermarktId()) {
      auto gelesen = bestand.leseArtikel(gefunden->id);
      if (gelesen.fehler) {
        std::cerr << "korvella: cannot read " << listenBeschreibung(*gelesen.fehler) << ": "
                  << gelesen.fehler->grund << "\nNothing was printed.\n";
        return kDatenBeschaedigt;
      }
      // Shown here only, in memory: printing never changes the selection that is stored.
      bestand.ausgewaehlterSupermarktIdBearbeiten() = gefunden->id;
      bestand.artikelBearbeiten() = std::move(gelesen.artikel);
    }
  }
  OhneOberflaeche oberflaeche;
  OhnePlattform plattform;
  KorvellaPageState state(einstellungen, bestand, oberflaeche, plattform);

  const std::string sprache = einstellungen.aktuelleSprache();
  UiUebersetzer::setCurrentLanguage(sprache);
  UiUebersetzer::_uiTranslate = [&sprache](const std::string& key) {
    return UiTexte::translate(key, sprache);
  };
  UiUebersetzer::_getKategorien = [&state]() -> const std::vector<Kategorie>& {
    return state._kategorien;
  };
  const DruckListe liste = druckListe(state, sprache, Glib::DateTime::create_now_local());
  UiUebersetzer::_uiTranslate = {};
  UiUebersetzer::_getKategorien = {};
  if (auto fehler = pdfSchreiben(liste, *pdf); !fehler.empty()) {
    std::cerr << "korvella: cannot write " << *pdf << ": " << fehler << "\n";
    return kNichtGefunden;
  }
  return kOk;
}

const Registrierung r({"drucken", "write a supermarket's shopping list as a printable PDF",
                       "Usage: korvella drucken [--supermarkt NAME] --pdf DATEI\n\n"
                       "Writes the open articles of the selected supermarket, or of the\n"
                       "supermarket called NAME, as the print dialog of korvellapp lays them\n"
                       "out: grouped by category in that supermarket's order, with tick boxes,\n"
                       "in the interface language, on A4 pages.\n\n"
                       "Exit status 1 when no supermarket is called NAME or the file cannot be\n"
                       "written (an existing file is then left as it was), 3 when a stored list\n"
                       "cannot be read.\n",
                       drucken});

}  // namespace

}  // namespace korvella::cli
