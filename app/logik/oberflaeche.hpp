#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "logik/aufgabe.hpp"

namespace korvella {

// A page call: the values a page is opened with. It names its page once and says what the page
// answers when it closes (void for nothing):
//
//   struct ArtikelSucheEingaben {
//     static constexpr std::string_view kSeite = "artikel_suche";
//     using Ergebnis = void;
//     ...
//   };
//
// A page left without an answer, or one that is not there, answers Ergebnis{}.
template <typename A>
concept SeitenAufruf = requires {
  { A::kSeite } -> std::convertible_to<std::string_view>;
  typename A::Ergebnis;
} && (std::is_void_v<typename A::Ergebnis> || std::default_initializable<typename A::Ergebnis>);

// A page call with its type wiped, as it travels from a state to whoever opens pages. `aufruf`
// holds an object of `typ`; both are empty for a page opened by its id alone (a main-menu
// entry), which the page then gets default-built.
struct SeitenAnfrage {
  std::string seite;
  const std::type_info* typ = nullptr;
  std::shared_ptr<void> aufruf;
};

// The answer of a page with its type wiped: an object of the call's Ergebnis, or null.
using SeitenAntwort = std::shared_ptr<void>;

// Turns a page's own task into the wiped answer (for the registry and for fakes).
template <typename T>
Aufgabe<SeitenAntwort> seitenAntwort(Aufgabe<T> ende) {
  if constexpr (std::is_void_v<T>) {
    co_await ende;
    co_return SeitenAntwort{};
  } else {
    T wert = co_await ende;
    co_return std::make_shared<T>(std::move(wert));
  }
}

// What every page state needs from its screen. The GTK page implements it; tests use scripted
// fakes. Kept narrow on purpose: a state never sees a widget, only these calls. Each page's
// own interface (messages, dialogs) derives from this one.
class Oberflaeche {
 public:
  virtual ~Oberflaeche() = default;

  // Build the view again from the state.
  virtual void neuZeichnen() = 0;
  // False once the page is gone; checked before acting on the end of any wait.
  virtual bool istAngezeigt() const = 0;

  // ---- Pages: the one way to open one ----
  // Whether the page can be opened now; a button or menu entry leading to it is insensitive
  // until then. None by default.
  virtual bool seiteVorhanden(std::string_view seite) const {
    (void)seite;
    return false;
  }
  // Opens the page over this one and ends when it closes, with its answer.
  template <SeitenAufruf A>
  Aufgabe<typename A::Ergebnis> oeffneSeite(A aufruf);
  // A page whose call carries nothing (the main menu's pages), by its id.
  Aufgabe<void> oeffneSeite(std::string_view seite) {
    auto offen = seiteOeffnen(SeitenAnfrage{std::string(seite), nullptr, nullptr});
    co_await offen;
  }

 protected:
  // Implemented by whoever shows pages: by default there is nowhere to show one, and the call
  // answers at once with nothing.
  virtual Aufgabe<SeitenAntwort> seiteOeffnen(SeitenAnfrage anfrage) {
    (void)anfrage;
    return Aufgabe<SeitenAntwort>::fertigMit(SeitenAntwort{});
  }
};

template <SeitenAufruf A>
Aufgabe<typename A::Ergebnis> Oberflaeche::oeffneSeite(A aufruf) {
  using E = typename A::Ergebnis;
  SeitenAnfrage anfrage{std::string(A::kSeite), &typeid(A), std::make_shared<A>(std::move(aufruf))};
  auto offen = seiteOeffnen(std::move(anfrage));
  SeitenAntwort antwort = co_await offen;
  if constexpr (!std::is_void_v<E>) {
    if (!antwort) co_return E{};
    co_return std::move(*static_cast<E*>(antwort.get()));
  }
}

// Services of the desktop that a state asks for, behind the host's plugins.
class Plattform {
 public:
  virtual ~Plattform() = default;

  // Keep the screen from dimming and locking while `an` is true.
  virtual void setWakelock(bool an) = 0;
  // Ask the update server whether a newer version exists; returns at once, the check runs on
  // and tells the user itself.
  virtual void updatePruefungStarten() = 0;
};

}  // namespace korvella
