#pragma once

// Scripted screens for page states: dialogs answered by the test, messages and dialogs
// recorded. Header-only, shared by the logic and the GTK tests.

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logik/antwort.hpp"
#include "logik/korvella_oberflaeche.hpp"

namespace korvella::test {

// The answers of one kind of dialog. Given answers are used in order; when none is left the
// dialog answers `abbrechen`. With `aufhalten` every dialog stays open in `offen` until the
// test answers it (give every held answer before the test ends, or its flow leaks).
template <typename T>
struct Skript {
  std::deque<T> antworten;
  T abbrechen{};
  bool aufhalten = false;
  std::vector<Antwort<T>> offen;
  int gezeigt = 0;

  Aufgabe<T> naechste() {
    ++gezeigt;
    if (aufhalten) {
      offen.emplace_back();
      return offen.back().aufgabe();
    }
    if (antworten.empty()) return Aufgabe<T>::fertigMit(abbrechen);
    T a = std::move(antworten.front());
    antworten.pop_front();
    return Aufgabe<T>::fertigMit(std::move(a));
  }
};

// A page that stays open until `offen` is answered when `aufhalten` is set; otherwise it runs
// `beimOeffnen` (what the user does on the page) and closes at once.
template <typename Eingaben>
struct SeitenSkript {
  std::function<void(Eingaben&)> beimOeffnen;
  bool aufhalten = false;
  std::vector<Antwort<void>> offen;
  int geoeffnet = 0;

  Aufgabe<void> oeffnen(Eingaben& e) {
    ++geoeffnet;
    if (beimOeffnen) beimOeffnen(e);
    if (aufhalten) {
      offen.emplace_back();
      return offen.back().aufgabe();
    }
    Antwort<void> sofort;
    sofort.geben();
    return sofort.aufgabe();
  }
};

class FakeOberflaeche : public KorvellaOberflaeche {
 public:
  struct Nachricht {
    std::string text;
    std::chrono::milliseconds dauer;
    bool operator==(const Nachricht&) const = default;
  };

  void neuZeichnen() override { ++neuGezeichnet; }
  bool istAngezeigt() const override { return angezeigt; }
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) override {
    nachrichten.push_back({text, dauer});
  }
  // Recorded like any message; the test presses the action or lets the message end.
  void zeigeNachrichtMitAktion(const std::string& text, std::chrono::milliseconds dauer,
                               const std::string& aktionText, std::function<void()> aktion,
                               std::function<void()> ende) override {
    nachrichten.push_back({text, dauer});
    letzteAktion = {aktionText, std::move(aktion), std::move(ende)};
  }
  struct Aktion {
    std::string text;
    std::function<void()> druecken;
    std::function<void()> ende;
  };

  Aufgabe<std::optional<std::string>> zeigeVerschiebenDialog(VerschiebenDialog d) override {
    verschiebenDialoge.push_back(std::move(d));
    return verschieben.naechste();
  }
  Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) override {
    bestaetigungen.push_back(std::move(d));
    return bestaetigen.naechste();
  }
  Aufgabe<FarbWahl> zeigeFarbDialog(FarbDialog d) override {
    farbDialoge.push_back(std::move(d));
    return farbe.naechste();
  }
  Aufgabe<std::optional<bool>> zeigeAlleLoeschenDialog(AlleLoeschenDialog d) override {
    alleLoeschenDialoge.push_back(std::move(d));
    return alleLoeschen.naechste();
  }
  Aufgabe<std::optional<std::string>> zeigeTextEingabe(TextEingabeDialog d) override {
    textEingaben.push_back(std::move(d));
    return textEingabe.naechste();
  }
  // `sprachDialog` plays the user: it taps on the dialog state and returns the answer.
  Aufgabe<std::optional<std::string>> zeigeSprachDialog(
      std::shared_ptr<SprachDialogZustand> zustand) override {
    ++sprachDialogeGezeigt;
    std::optional<std::string> a;
    if (sprachDialog) a = sprachDialog(*zustand);
    return Aufgabe<std::optional<std::string>>::fertigMit(std::move(a));
  }

  Aufgabe<std::optional<ArtikelHinzufuegenResult>> oeffneArtikelHinzufuegen(
      ArtikelHinzufuegenAufruf aufruf) override {
    hinzufuegenSprachen = aufruf.sprachen;
    hinzufuegenKategorien = aufruf.kategorien.size();
    return artikelHinzufuegen.naechste();
  }
  Aufgabe<void> oeffneArtikelBearbeiten(ArtikelBearbeitenEingaben e) override {
    return artikelBearbeiten.oeffnen(e);
  }
  Aufgabe<void> oeffneArtikelSuche(ArtikelSucheEingaben e) override {
    return artikelSuche.oeffnen(e);
  }
  Aufgabe<void> oeffneKategorieSeite(KategorieSeiteAufruf a) override {
    return kategorieSeite.oeffnen(a);
  }

  int neuGezeichnet = 0;
  bool angezeigt = true;
  std::vector<Nachricht> nachrichten;
  std::optional<Aktion> letzteAktion;

  std::vector<VerschiebenDialog> verschiebenDialoge;
  std::vector<BestaetigungsDialog> bestaetigungen;
  std::vector<FarbDialog> farbDialoge;
  std::vector<AlleLoeschenDialog> alleLoeschenDialoge;
  std::vector<TextEingabeDialog> textEingaben;
  int sprachDialogeGezeigt = 0;
  std::vector<std::string> hinzufuegenSprachen;
  std::size_t hinzufuegenKategorien = 0;

  Skript<std::optional<std::string>> verschieben;
  Skript<bool> bestaetigen;
  Skript<FarbWahl> farbe;
  Skript<std::optional<bool>> alleLoeschen;
  Skript<std::optional<std::string>> textEingabe;
  std::function<std::optional<std::string>(SprachDialogZustand&)> sprachDialog;
  Skript<std::optional<ArtikelHinzufuegenResult>> artikelHinzufuegen;
  SeitenSkript<ArtikelBearbeitenEingaben> artikelBearbeiten;
  SeitenSkript<ArtikelSucheEingaben> artikelSuche;
  SeitenSkript<KategorieSeiteAufruf> kategorieSeite;
};

// Records the platform calls in order ("wakelock an", "wakelock aus", "update").
class FakePlattform : public Plattform {
 public:
  void setWakelock(bool an) override { aufrufe.push_back(an ? "wakelock an" : "wakelock aus"); }
  void updatePruefungStarten() override { aufrufe.push_back("update"); }

  std::vector<std::string> aufrufe;
};

}  // namespace korvella::test
