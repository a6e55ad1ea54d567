// The shopping list's help: its menu entry "Hilfe" in the current language.

#include "seiten/hilfe_dialog.hpp"
#include "seiten/korvella_page.hpp"

namespace korvella {

void KorvellaPage::zeigeHilfe(const std::string& sprache) {
  korvella::zeigeHilfe(*this, HilfeSeite::einkaufsliste, sprache);
}

}  // namespace korvella
