#pragma once

// The one way to open a page. A page is described once, in its own .cpp file, by one
// registration line: its call type (which names the page and its answer, see
// logik/oberflaeche.hpp) and its factory.
//
//   const bool registriert = seiteRegistrieren<ArtikelSucheEingaben>(
//       [](const SeitenKontext& k, ArtikelSucheEingaben e) {
//         return std::make_unique<ArtikelSuchePage>(k.einstellungen, std::move(e));
//       });
//
// A state opens it with `co_await ui.oeffneSeite(ArtikelSucheEingaben{...})` (or, for a page
// whose call carries nothing, `ui.oeffneSeite("kategorien")`); a view or test with
// `oeffneSeite(kontext, aufruf)`. Every button and menu entry that leads to a page stays
// visible but insensitive until the page is registered.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "logik/aufgabe.hpp"
#include "logik/oberflaeche.hpp"

namespace Gtk {
class Widget;
}

namespace korvella {

class AppEinstellungen;
class ListenBestand;
class SeitenStapel;
class Plattform;

// What every page factory gets besides its call. Everything here outlives the page.
struct SeitenKontext {
  AppEinstellungen& einstellungen;
  // The root the page is shown on. Null outside the application (a test that builds only the
  // list page): the page is then built and let go at once, and answers as if left.
  SeitenStapel* app = nullptr;
  // Every stored list of the run.
  ListenBestand* bestand = nullptr;
  // The desktop's services (wake lock, update check).
  Plattform* plattform = nullptr;
};

// The registered pages of the process, by id.
class SeitenRegister {
 public:
  using Oeffner = std::function<Aufgabe<SeitenAntwort>(const SeitenKontext&, SeitenAnfrage)>;
  struct Eintrag {
    const std::type_info* typ = nullptr;
    Oeffner oeffnen;
  };

  // False (and a critical message) when the id is taken already.
  bool registrieren(std::string seite, Eintrag eintrag);
  bool vorhanden(std::string_view seite) const;
  // Builds the page, shows it over the top page and ends when it closes. A page that is not
  // registered, or a call of another type than the registered one, answers nothing at once.
  Aufgabe<SeitenAntwort> oeffnen(const SeitenKontext& kontext, SeitenAnfrage anfrage) const;
  // For tests: take a page away again.
  void entfernen(std::string_view seite);

  std::map<std::string, Eintrag, std::less<>> eintraege;
};

// The one register of the process.
SeitenRegister& seitenRegister();

// Shows a built page over the application's top page (wrapped so that it may close itself from
// its own handlers); without an application it is let go at once.
void seiteZeigen(const SeitenKontext& kontext, std::unique_ptr<Gtk::Widget> seite);

// Registers the page of call type A. `fabrik(const SeitenKontext&, A)` returns a
// std::unique_ptr to the page widget, which has `Aufgabe<X> ende()`: X is A::Ergebnis (any X
// when that is void). The page answers ende() when it closes, and when it is destroyed before.
template <SeitenAufruf A, typename Fabrik>
bool seiteRegistrieren(Fabrik fabrik) {
  SeitenRegister::Eintrag e;
  e.typ = &typeid(A);
  e.oeffnen = [fabrik = std::move(fabrik)](const SeitenKontext& k,
                                           SeitenAnfrage anfrage) -> Aufgabe<SeitenAntwort> {
    if constexpr (!std::default_initializable<A>) {
      // Opened by its id alone, but the page needs its call.
      if (!anfrage.aufruf) return Aufgabe<SeitenAntwort>::fertigMit(SeitenAntwort{});
    }
    auto seite = [&] {
      if constexpr (std::default_initializable<A>) {
        if (!anfrage.aufruf) return fabrik(k, A{});
      }
      return fabrik(k, std::move(*static_cast<A*>(anfrage.aufruf.get())));
    }();
    using Ende = decltype(seite->ende());
    static_assert(std::is_void_v<typename A::Ergebnis> ||
                      std::is_same_v<Ende, Aufgabe<typename A::Ergebnis>>,
                  "the page's ende() must answer the call's Ergebnis");
    Ende ende = seite->ende();
    seiteZeigen(k, std::move(seite));
    return seitenAntwort(std::move(ende));
  };
  return seitenRegister().registrieren(std::string(A::kSeite), std::move(e));
}

// Opens the page of call type A over the application's top page.
template <SeitenAufruf A>
Aufgabe<typename A::Ergebnis> oeffneSeite(const SeitenKontext& kontext, A aufruf);

// The screens that open pages through the register (the list page, tests, screenshots).
class SeitenOberflaeche : public Oberflaeche {
 public:
  explicit SeitenOberflaeche(SeitenKontext kontext) : kontext_(kontext) {}
  void neuZeichnen() override {}
  bool istAngezeigt() const override { return true; }
  bool seiteVorhanden(std::string_view seite) const override {
    return seitenRegister().vorhanden(seite);
  }
  Aufgabe<SeitenAntwort> seiteOeffnen(SeitenAnfrage anfrage) override {
    return seitenRegister().oeffnen(kontext_, std::move(anfrage));
  }

 private:
  SeitenKontext kontext_;
};

template <SeitenAufruf A>
Aufgabe<typename A::Ergebnis> oeffneSeite(const SeitenKontext& kontext, A aufruf) {
  // The page holds the context's references, not the context itself.
  SeitenOberflaeche ui(kontext);
  return ui.oeffneSeite(std::move(aufruf));
}

}  // namespace korvella
