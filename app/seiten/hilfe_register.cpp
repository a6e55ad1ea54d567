// The shopping list's menu entry "Hilfe" opens the list's help in the current language.

#include "einstellungen.hpp"
#include "logik/listen_ansicht.hpp"
#include "seiten/hilfe_dialog.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/seiten_register.hpp"

namespace korvella {

namespace {

const bool registriert = [] {
  korvellaSeiten().menue[menue::kHilfe] = [](KorvellaPage& seite) {
    zeigeHilfe(seite, HilfeSeite::einkaufsliste, seite.einstellungen.aktuelleSprache());
  };
  return true;
}();

}  // namespace

}  // namespace korvella
