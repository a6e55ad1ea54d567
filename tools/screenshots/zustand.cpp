/*
 * Collects the states that other files register during static initialisation and hands them out as
 * one list. The first call of alleZustaende() appends the variants, each built from its base, and
 * keeps the result, so later registrations do not appear in it. listenSeite() gives the states'
 * steps the shopping list, or throws.
 */
#include "zustand.hpp"

#include <stdexcept>

#include "korvella_app.hpp"
#include "seiten/korvella_page.hpp"

namespace korvella::screenshots {

namespace {
// Static inside the function, so the table exists even when another file's global registers first.
std::vector<Zustand>& tabelle() {
  static std::vector<Zustand> t;
  return t;
}
std::vector<Abwandlung>& abwandlungen() {
  static std::vector<Abwandlung> a;
  return a;
}
}  // namespace

Registrierung::Registrierung(Zustand zustand) { tabelle().push_back(std::move(zustand)); }

AbwandlungRegistrierung::AbwandlungRegistrierung(Abwandlung abwandlung) {
  abwandlungen().push_back(std::move(abwandlung));
}

// The files register in no fixed order: the variants are made on first use, after all of them.
const std::vector<Zustand>& alleZustaende() {
  static const std::vector<Zustand> alle = [] {
    std::vector<Zustand> t = tabelle();
    for (const auto& a : abwandlungen()) {
      const Zustand* basis = nullptr;
      // Only registered states are searched, so a variant can't build on another variant; with
      // equal names the last one wins.
      for (const auto& z : tabelle())
        if (z.name == a.basis) basis = &z;
      if (basis == nullptr) throw std::logic_error("no state " + a.basis + " to vary");
      Zustand z = *basis;
      z.name += a.endung;
      z.beschreibung = a.beschreibung;
      z.daten = [daten = basis->daten, vorher = a.vorher](const std::filesystem::path& v) {
        if (daten) daten(v);
        vorher(v);
      };
      t.push_back(std::move(z));
    }
    return t;
  }();
  return alle;
}

KorvellaPage& listenSeite(Gtk::Widget& wurzel) {
  KorvellaApp* app = KorvellaApp::von(wurzel);
  auto* seite = app ? dynamic_cast<KorvellaPage*>(&app->startseite()) : nullptr;
  if (seite == nullptr) throw std::runtime_error("the shopping list did not start");
  return *seite;
}

}  // namespace korvella::screenshots
