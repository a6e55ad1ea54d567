#pragma once

// A shopping-list state on a fresh store with a scripted screen, for tests of the list and of
// the views drawn from it.

#include <memory>
#include <optional>
#include <string>

#include "logik/app_einstellungen.hpp"
#include "logik/fakes/fake_oberflaeche.hpp"
#include "logik/fakes/listen_daten.hpp"
#include "logik/fakes/listen_state.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella::test {

class ListenUmgebung {
 public:
  ListenUmgebung() {
    UiUebersetzer::zuruecksetzen();
    prefs = std::make_unique<PraeferenzSpeicher>(dir.pfad() / PraeferenzSpeicher::kDateiname);
    einstellungen.initialisieren(*prefs);
  }
  virtual ~ListenUmgebung() {
    state.reset();
    UiUebersetzer::zuruecksetzen();
  }

  // What a user's store holds: Aldi (selected), Lidl and Edeka; on Aldi's list Milch (open)
  // and Brot (ticked off); the categories Getraenke and Milchprodukte.
  void bestand() {
    prefs->setString("supermaerkte", alsText(std::vector{supermarkt("s1", "Aldi", "#E31837"),
                                                         supermarkt("s2", "Lidl", "#00529B"),
                                                         supermarkt("s3", "Edeka", "#0066B3")}));
    prefs->setString("ausgewaehlterSupermarkt", "s1");
    prefs->setString("korvella_s1", alsText(std::vector{artikel("a1", "Milch", "Milchprodukte"),
                                                        artikel("a2", "Brot", "Backwaren", true)}));
    prefs->setString("kategorien",
                     alsText(std::vector{kategorie("k1", "Getraenke", {"Wasser", "Cola"}),
                                         kategorie("k2", "Milchprodukte", {"Milch", "Quark"})}));
  }

  // The page is shown: hooks, listener, load.
  KorvellaPageState& starten() {
    state = listenState(einstellungen, *prefs, ui, plattform);
    state->beimErstenAnzeigen();
    return *state;
  }

  std::optional<std::string> gespeichert(const std::string& key) const {
    return prefs->getString(key);
  }
  std::vector<KorvellanItem> gespeicherteArtikel(const std::string& supermarktId) const {
    auto text = gespeichert("korvella_" + supermarktId);
    return text ? ausText<KorvellanItem>(*text) : std::vector<KorvellanItem>{};
  }

  void sprache(const std::string& code) { einstellungen.setAktuelleSprache(code); }

  TempVerzeichnis dir;
  std::unique_ptr<PraeferenzSpeicher> prefs;
  AppEinstellungen einstellungen;
  FakeOberflaeche ui;
  FakePlattform plattform;
  ListenState state;
};

}  // namespace korvella::test
