/*
 * Lets the category and supermarket management logic run without a window, with one fake for each
 * of the two screens. Dialogs are answered in three ways: from a Skript that is used up in order,
 * from a hook that works on the dialog's shared state and returns the answer, or, for file
 * choosers, from a fixed path. The records are written before the answer is given, so a test can
 * look at them while a held dialog is still open.
 */
#pragma once

// Scripted screens for category and supermarket management. Dialogs answer from the test's
// scripts (cancel when none is left); the "spielen" hooks act on a dialog's state like a user
// before it answers. Header-only, shared by the logic and the GTK tests.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logik/fakes/fake_oberflaeche.hpp"
#include "logik/kategorien_verwaltung_state.hpp"
#include "logik/supermaerkte_verwaltung_state.hpp"

namespace korvella::test {

class FakeKategorienVerwaltung : public KategorienVerwaltungOberflaeche {
 public:
  void neuZeichnen() override { ++neuGezeichnet; }
  bool istAngezeigt() const override { return angezeigt; }
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) override {
    nachrichten.push_back({text, dauer});
  }
  Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) override {
    bestaetigungen.push_back(std::move(d));
    return bestaetigen.naechste();
  }
  Aufgabe<bool> zeigeZusammenfuehrenAuswahl(
      std::shared_ptr<ZusammenfuehrenAuswahl> auswahl) override {
    ++auswahlGezeigt;
    // Keeps the flow's own object, not a copy, so after the hook it shows the selection as the
    // user left it.
    letzteAuswahl = auswahl;
    bool weiter = false;
    // The hook's return value is the answer; without a hook the dialog counts as cancelled.
    if (auswahlSpielen) weiter = auswahlSpielen(*auswahl);
    return Aufgabe<bool>::fertigMit(weiter);
  }
  Aufgabe<std::optional<ZusammenfuehrenEingabe>> zeigeZusammenfuehrenName(
      ZusammenfuehrenNameDialog d) override {
    nameDialoge.push_back(std::move(d));
    return name.naechste();
  }
  Aufgabe<ImportWahl> zeigeImportOption(ImportOptionDialog d) override {
    importDialoge.push_back(std::move(d));
    return importWahl.naechste();
  }
  Aufgabe<void> oeffneKategorieSeite(KategorieSeiteAufruf aufruf) override {
    // The page script gets this function's own copy of the call. Its hook runs before the call is
    // stored in kategorieSeite.aufrufe, so the stored call includes what the hook changed.
    return kategorieSeite.oeffnen(aufruf);
  }
  Aufgabe<std::optional<std::filesystem::path>> dateiZumSpeichern(std::string titel,
                                                                  std::string vorschlag,
                                                                  std::string endung) override {
    // One entry per chooser, in the order title, suggestion, ending.
    speicherDialoge.push_back({titel, vorschlag, endung});
    // The same target is given on every call; while zielDatei is unset the chooser is cancelled.
    return Aufgabe<std::optional<std::filesystem::path>>::fertigMit(zielDatei);
  }
  Aufgabe<std::optional<std::filesystem::path>> dateiZumOeffnen(std::string endung) override {
    oeffnenDialoge.push_back(endung);
    return Aufgabe<std::optional<std::filesystem::path>>::fertigMit(quellDatei);
  }

  int neuGezeichnet = 0;
  bool angezeigt = true;
  std::vector<FakeOberflaeche::Nachricht> nachrichten;
  std::vector<BestaetigungsDialog> bestaetigungen;
  Skript<bool> bestaetigen;
  int auswahlGezeigt = 0;
  std::shared_ptr<ZusammenfuehrenAuswahl> letzteAuswahl;
  std::function<bool(ZusammenfuehrenAuswahl&)> auswahlSpielen;
  std::vector<ZusammenfuehrenNameDialog> nameDialoge;
  Skript<std::optional<ZusammenfuehrenEingabe>> name;
  std::vector<ImportOptionDialog> importDialoge;
  // Once the answers are used up this gives a default ImportWahl{}.
  Skript<ImportWahl> importWahl;
  SeitenSkript<KategorieSeiteAufruf> kategorieSeite;
  std::vector<std::vector<std::string>> speicherDialoge;
  std::vector<std::string> oeffnenDialoge;
  std::optional<std::filesystem::path> zielDatei;
  std::optional<std::filesystem::path> quellDatei;
};

class FakeSupermaerkteVerwaltung : public SupermaerkteVerwaltungOberflaeche {
 public:
  void neuZeichnen() override { ++neuGezeichnet; }
  bool istAngezeigt() const override { return angezeigt; }
  Aufgabe<bool> zeigeSupermarktDialog(std::shared_ptr<SupermarktDialogZustand> z) override {
    // Copied before the hook acts, so the entry shows what the dialog was opened with, not what
    // the user entered. The flow reads the entered values from z itself.
    supermarktDialoge.push_back(*z);
    bool ja = false;
    // The hook must both edit the state and return true to confirm; edits with false play a user
    // who types and then cancels.
    if (supermarktSpielen) ja = supermarktSpielen(*z);
    return Aufgabe<bool>::fertigMit(ja);
  }
  Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) override {
    bestaetigungen.push_back(std::move(d));
    return bestaetigen.naechste();
  }
  Aufgabe<bool> zeigeReihenfolgeDialog(std::shared_ptr<ReihenfolgeZustand> z) override {
    reihenfolgeTitel.push_back(z->titel);
    // Taken before the hook reorders anything. If the list opens as A, B and the hook swaps them,
    // the entry stays A, B while the flow reads B, A from z.
    reihenfolgeAmAnfang.push_back(z->reihenfolge());
    bool ja = false;
    if (reihenfolgeSpielen) ja = reihenfolgeSpielen(*z);
    return Aufgabe<bool>::fertigMit(ja);
  }

  int neuGezeichnet = 0;
  bool angezeigt = true;
  std::vector<SupermarktDialogZustand> supermarktDialoge;
  std::function<bool(SupermarktDialogZustand&)> supermarktSpielen;
  std::vector<BestaetigungsDialog> bestaetigungen;
  Skript<bool> bestaetigen;
  // Has one entry per order dialog, at the same index as its starting order in
  // reihenfolgeAmAnfang.
  std::vector<std::string> reihenfolgeTitel;
  std::vector<std::vector<std::string>> reihenfolgeAmAnfang;
  std::function<bool(ReihenfolgeZustand&)> reihenfolgeSpielen;
};

}  // namespace korvella::test
