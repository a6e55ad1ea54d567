#pragma once

// Scripted screens for page states: dialogs answered by the test, messages and dialogs
// recorded. Header-only, shared by the logic and the GTK tests.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <optional>
#include <string>
#include <vector>

#include "logik/antwort.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/oberflaeche.hpp"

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

// A page, scripted: `beimOeffnen` plays what the user does on the page; then the page closes
// at once with the next of `antworten` (Ergebnis{} when none is left), or, with `aufhalten`,
// stays open in `offen` until the test answers it. `aufrufe` keeps every call it was opened
// with.
template <SeitenAufruf A>
struct SeitenSkript {
  using Ergebnis = typename A::Ergebnis;
  using Wert = std::conditional_t<std::is_void_v<Ergebnis>, bool, Ergebnis>;

  std::function<void(A&)> beimOeffnen;
  std::deque<Wert> antworten;
  bool aufhalten = false;
  std::vector<Antwort<Ergebnis>> offen;
  std::vector<A> aufrufe;
  int geoeffnet = 0;

  Aufgabe<Ergebnis> oeffnen(A& a) {
    ++geoeffnet;
    if (beimOeffnen) beimOeffnen(a);
    aufrufe.push_back(a);
    if (aufhalten) {
      offen.emplace_back();
      return offen.back().aufgabe();
    }
    Antwort<Ergebnis> sofort;
    if constexpr (std::is_void_v<Ergebnis>) {
      sofort.geben();
    } else if (antworten.empty()) {
      sofort.geben(Ergebnis{});
    } else {
      sofort.geben(std::move(antworten.front()));
      antworten.pop_front();
    }
    return sofort.aufgabe();
  }
};

// Opens a scripted page with a call whose type was wiped (by id alone: a default call).
template <SeitenAufruf A>
Aufgabe<SeitenAntwort> skriptOeffnen(SeitenSkript<A>& skript, SeitenAnfrage anfrage) {
  if (!anfrage.aufruf) {
    if constexpr (std::default_initializable<A>) {
      anfrage.aufruf = std::make_shared<A>();
    } else {
      return Aufgabe<SeitenAntwort>::fertigMit(SeitenAntwort{});
    }
  }
  if (anfrage.typ != nullptr && *anfrage.typ != typeid(A))
    throw std::logic_error("page " + anfrage.seite + " opened with another call");
  return seitenAntwort(skript.oeffnen(*static_cast<A*>(anfrage.aufruf.get())));
}

// Scripted pages of any call type, for every page state's fake screen. A page is there once
// the test asked for its script with seite<Aufruf>(), or named its id in `seiten` (a page
// opened by id alone then just closes again). Every opening is recorded in `geoeffneteSeiten`.
class FakeSeiten {
 public:
  template <SeitenAufruf A>
  SeitenSkript<A>& seite() {
    const std::string id(A::kSeite);
    auto it = skripte_.find(id);
    if (it == skripte_.end()) {
      auto skript = std::make_shared<SeitenSkript<A>>();
      Eintrag e;
      e.typ = &typeid(A);
      e.halter = skript;
      e.oeffnen = [roh = skript.get()](SeitenAnfrage anfrage) {
        return skriptOeffnen(*roh, std::move(anfrage));
      };
      it = skripte_.emplace(id, std::move(e)).first;
    }
    if (*it->second.typ != typeid(A)) throw std::logic_error("page " + id + " has another call");
    return *static_cast<SeitenSkript<A>*>(it->second.halter.get());
  }

  bool vorhanden(std::string_view id) const {
    return skripte_.contains(std::string(id)) || seiten.contains(std::string(id));
  }
  Aufgabe<SeitenAntwort> oeffnen(SeitenAnfrage anfrage) {
    geoeffneteSeiten.push_back(anfrage.seite);
    auto it = skripte_.find(anfrage.seite);
    if (it == skripte_.end()) return Aufgabe<SeitenAntwort>::fertigMit(SeitenAntwort{});
    return it->second.oeffnen(std::move(anfrage));
  }

  std::set<std::string> seiten;
  std::vector<std::string> geoeffneteSeiten;

 private:
  struct Eintrag {
    const std::type_info* typ = nullptr;
    std::shared_ptr<void> halter;
    std::function<Aufgabe<SeitenAntwort>(SeitenAnfrage)> oeffnen;
  };
  std::map<std::string, Eintrag> skripte_;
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
  void zeigeHilfe(const std::string& sprache) override { hilfeGezeigt.push_back(sprache); }
  Aufgabe<std::optional<std::string>> zeigeSprachDialog(
      std::shared_ptr<SprachDialogZustand> zustand) override {
    ++sprachDialogeGezeigt;
    std::optional<std::string> a;
    if (sprachDialog) a = sprachDialog(*zustand);
    return Aufgabe<std::optional<std::string>>::fertigMit(std::move(a));
  }

  // The list's own pages are always there.
  bool seiteVorhanden(std::string_view seite) const override {
    return seite == ArtikelHinzufuegenAufruf::kSeite || seite == ArtikelBearbeitenEingaben::kSeite ||
           seite == ArtikelSucheEingaben::kSeite || seite == KategorieSeiteAufruf::kSeite ||
           seiten.vorhanden(seite);
  }
  Aufgabe<SeitenAntwort> seiteOeffnen(SeitenAnfrage anfrage) override {
    const std::string id = anfrage.seite;
    if (id == ArtikelHinzufuegenAufruf::kSeite) {
      seiten.geoeffneteSeiten.push_back(id);
      return skriptOeffnen(artikelHinzufuegen, std::move(anfrage));
    }
    if (id == ArtikelBearbeitenEingaben::kSeite) {
      seiten.geoeffneteSeiten.push_back(id);
      return skriptOeffnen(artikelBearbeiten, std::move(anfrage));
    }
    if (id == ArtikelSucheEingaben::kSeite) {
      seiten.geoeffneteSeiten.push_back(id);
      return skriptOeffnen(artikelSuche, std::move(anfrage));
    }
    if (id == KategorieSeiteAufruf::kSeite) {
      seiten.geoeffneteSeiten.push_back(id);
      return skriptOeffnen(kategorieSeite, std::move(anfrage));
    }
    return seiten.oeffnen(std::move(anfrage));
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
  std::vector<std::string> hilfeGezeigt;
  int sprachDialogeGezeigt = 0;

  Skript<std::optional<std::string>> verschieben;
  Skript<bool> bestaetigen;
  Skript<FarbWahl> farbe;
  Skript<std::optional<bool>> alleLoeschen;
  Skript<std::optional<std::string>> textEingabe;
  std::function<std::optional<std::string>(SprachDialogZustand&)> sprachDialog;
  // Other pages, and what was opened.
  FakeSeiten seiten;
  SeitenSkript<ArtikelHinzufuegenAufruf> artikelHinzufuegen;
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
