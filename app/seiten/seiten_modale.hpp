#pragma once

namespace Gtk {
class Widget;
}

namespace korvella {

class KorvellaApp;
class ModalEbene;

// The layer for dialogs of the page that `von` sits on: the shopping list's, a full page's, or,
// for any other page, one kept with the page's outermost overlay for as long as it lives.
// Null when `von` sits on no overlay at all.
ModalEbene* modaleEbeneVon(Gtk::Widget& von);

// The application root shown in the program's window; null outside the program (tests).
KorvellaApp* laufendeApp();

}  // namespace korvella
