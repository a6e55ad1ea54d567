#pragma once

#include <memory>

#include "logik/aufgabe.hpp"
#include "logik/update_pruefung.hpp"

namespace Gtk {
class Widget;
}

namespace korvella {

// "Update verfügbar" over the page `seite` sits on. True for "Jetzt aktualisieren" (offered
// only with a download address), false for "Später" or when the page goes away. A tap beside
// the dialog does not close it.
Aufgabe<bool> zeigeUpdateDialog(Gtk::Widget& seite, UpdateDialog d);

// The update check's screen in the running program: the dialog appears over whichever page is
// on top of `wurzel`, for as long as `wurzel` lives; addresses open through the URL launcher.
std::shared_ptr<UpdateOberflaeche> updateOberflaecheFuer(Gtk::Widget& wurzel);

}  // namespace korvella
