#pragma once

// One picture of korvella_screenshots: what is in the data directory before the start, and
// what is done after the first frame. Each page adds its states in a file of its own:
//
//   const Registrierung r({"einstellungen", "settings page, filled", demoDatenSchreiben,
//                          [](Gtk::Widget& wurzel, Fertig fertig) {
//                            KorvellaApp::von(wurzel)->seiteOeffnen(...);
//                            fertig();
//                          }});
//
// The picture is taken once fertig() has been called and the window has been drawn again.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtkmm/widget.h>

namespace korvella {
class KorvellaPage;
}

namespace korvella::screenshots {

using Fertig = std::function<void()>;

struct Zustand {
  // File name without ".png"; says what the picture shows ("einkaufsliste_gefiltert").
  std::string name;
  std::string beschreibung;
  // Fills the fresh data directory (the store is closed again before the start); empty leaves
  // it empty.
  std::function<void(const std::filesystem::path& datenVerzeichnis)> daten;
  // Brings the running application into the state. `wurzel` is what the entry routine built:
  // a KorvellaApp, or the start error page when the store could not be opened. Empty: the
  // first frame is the picture.
  std::function<void(Gtk::Widget& wurzel, Fertig fertig)> zeigen;
};

class Registrierung {
 public:
  explicit Registrierung(Zustand zustand);
};

// Another picture of a state registered elsewhere (in the dark look, under another GTK theme):
// named basis + endung, with `vorher` run after the state's own data, before the start.
struct Abwandlung {
  std::string basis;
  std::string endung;
  std::string beschreibung;
  std::function<void(const std::filesystem::path& datenVerzeichnis)> vorher;
};

class AbwandlungRegistrierung {
 public:
  explicit AbwandlungRegistrierung(Abwandlung abwandlung);
};

// The shopping list at the bottom of the application's page stack (`wurzel` is a KorvellaApp).
// A main-menu page opens from it as the user would: listenSeite(w).state().menueGewaehlt("...").
KorvellaPage& listenSeite(Gtk::Widget& wurzel);

// The settings page opened from the menu, scrolled to the translator info box, or to its end.
void einstellungenUnten(Gtk::Widget& wurzel, Fertig fertig);
void einstellungenEnde(Gtk::Widget& wurzel, Fertig fertig);

// In the order of registration, file by file.
const std::vector<Zustand>& alleZustaende();

}  // namespace korvella::screenshots
