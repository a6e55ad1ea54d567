#pragma once

// The help dialog of a screen:
//
//   zeigeHilfe(*this, HilfeSeite::kategorien, sprache);   // from a help button's handler
//
// opens over the page that the widget sits on and returns at once; its button or a tap beside
// it closes it.

#include <string>
#include <vector>

#include <glibmm/ustring.h>

#include "utils/hilfe_utils.hpp"

namespace Gtk {
class Widget;
}

namespace korvella {

// A screen's own help: its title and entries, in the language its help uses.
void zeigeHilfe(Gtk::Widget& screen, HilfeSeite seite, const std::string& sprache);

// Any title and entries; the texts in `sprache` (German for codes the entries do not know).
void zeigeHilfe(Gtk::Widget& screen, const Glib::ustring& titel,
                const std::vector<HilfeItem>& items, const std::string& sprache);

}  // namespace korvella
