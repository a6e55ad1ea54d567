#pragma once

#include <memory>

#include <gtkmm/button.h>

#include "logik/artikel_formular_state.hpp"
#include "widgets/formular_artikel.hpp"

namespace korvella {

// What the add and the edit page show alike: the article form filled from the state, the save
// button and the two scan buttons. Page-specific widgets are the page's own.
struct ArtikelFormularAnsicht {
  // The form with the state's field texts and categories; `standardproduktHaken` adds the
  // "as standard product" check box.
  static std::unique_ptr<ArtikelFormular> formularBauen(ArtikelFormularState& s,
                                                        bool standardproduktHaken);
  // Sends every edit of the form to the state; the photo's close button and tap are the page's.
  static void verbinden(ArtikelFormular& f, ArtikelFormularState& s);
  // The app bar's scan buttons, connected to the state.
  static Gtk::Button* barcodeKnopf(ArtikelFormularState& s);
  static Gtk::Button* textScanKnopf(ArtikelFormularState& s);
  // The save button follows whether a save is possible now.
  static void speichernZeichnen(Gtk::Button& speichern, const ArtikelFormularState& s);
};

}  // namespace korvella
