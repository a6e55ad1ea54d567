#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "logik/aufgabe.hpp"
#include "logik/korvella_oberflaeche.hpp"

namespace Gtk {
class Widget;
}

namespace korvella {

class KorvellaPage;

// How the pages reached from the shopping list are opened. A page registers itself here from
// its own file (a static registration, as the companion's commands do), so the list needs no
// edit when a page arrives. Until a page is registered, every button and menu entry that leads
// to it stays visible but insensitive.
struct KorvellaSeiten {
  // Each opens its page over the shopping list (`von` is a widget of it) and ends when the
  // page closes.
  std::function<Aufgabe<std::optional<ArtikelHinzufuegenResult>>(Gtk::Widget& von,
                                                                 ArtikelHinzufuegenAufruf)>
      artikelHinzufuegen;
  std::function<Aufgabe<void>(Gtk::Widget& von, ArtikelBearbeitenEingaben)> artikelBearbeiten;
  std::function<Aufgabe<void>(Gtk::Widget& von, ArtikelSucheEingaben)> artikelSuche;
  std::function<Aufgabe<void>(Gtk::Widget& von, KategorieSeiteAufruf)> kategorie;
  // Main-menu entries whose pages the screen opens ("hilfe", "supermaerkte", "kategorien",
  // "notizbuch", "artikel_import", "artikel_export", "einstellungen"): value -> action.
  std::map<std::string, std::function<void(KorvellaPage&)>> menue;
};

// The one table of the process.
KorvellaSeiten& korvellaSeiten();

}  // namespace korvella
