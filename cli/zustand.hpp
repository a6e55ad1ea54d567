#pragma once

// The shopping-list state loaded as the app loads it, for commands that read or change lists.

#include <memory>

#include "logik/app_einstellungen.hpp"
#include "laden.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/listen_bestand.hpp"

namespace korvella::cli {

// The state runs without a screen: nothing is drawn, and every dialog it might ask answers
// "cancel", so no command waits for a user who is not there.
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
  void zeigeHilfe(const std::string&) override {}
  Aufgabe<std::optional<std::string>> zeigeSprachDialog(
      std::shared_ptr<SprachDialogZustand>) override {
    return Aufgabe<std::optional<std::string>>::fertigMit(std::nullopt);
  }
};

class OhnePlattform : public Plattform {
 public:
  void setWakelock(bool) override {}
  void updatePruefungStarten() override {}
};

// Settings and lists of the data directory. Writes of the load wait until it has succeeded, so a
// command that stops at damaged data leaves the store exactly as it found it.
struct Zustand {
  AppEinstellungen einstellungen;
  std::unique_ptr<ListenBestand> bestand;
  OhneOberflaeche oberflaeche;
  OhnePlattform plattform;
  std::unique_ptr<KorvellaPageState> state;

  // False when the load stopped at a damaged list (see state->beschaedigteListe()).
  bool laden();
};

}  // namespace korvella::cli
