#include "zustand.hpp"

#include <stdexcept>

#include "korvella_app.hpp"
#include "seiten/korvella_page.hpp"

namespace korvella::screenshots {

namespace {
std::vector<Zustand>& tabelle() {
  static std::vector<Zustand> t;
  return t;
}
}  // namespace

Registrierung::Registrierung(Zustand zustand) { tabelle().push_back(std::move(zustand)); }

const std::vector<Zustand>& alleZustaende() { return tabelle(); }

KorvellaPage& listenSeite(Gtk::Widget& wurzel) {
  KorvellaApp* app = KorvellaApp::von(wurzel);
  auto* seite = app ? dynamic_cast<KorvellaPage*>(&app->startseite()) : nullptr;
  if (seite == nullptr) throw std::runtime_error("the shopping list did not start");
  return *seite;
}

}  // namespace korvella::screenshots
