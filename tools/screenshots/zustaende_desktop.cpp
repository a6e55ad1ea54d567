// The desktop side of the list: the window of keyboard shortcuts (German and English) and the
// print preview of the shown supermarket's list, through the real printing plugin.

#include <glib.h>
#include <glibmm/main.h>
#include <gtkmm/window.h>

#include "demo_daten.hpp"
#include "drucken_plugin.h"
#include "korvella_engine/dienste.hpp"
#include "korvella_engine/plugin_registry.h"
#include "logik/app_einstellungen.hpp"
#include "logik/listen_ansicht.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/tastenkuerzel_fenster.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

// Once a window of its own has been mapped and drawn.
void wennGezeigt(Gtk::Window& fenster, Fertig fertig) {
  auto warten = std::make_shared<sigc::connection>();
  *warten = Glib::signal_timeout().connect(
      [&fenster, fertig, warten] {
        if (!fenster.get_mapped()) return true;
        Glib::signal_timeout().connect_once(fertig, 300);
        return false;
      },
      20);
}

// In the interface language, as Ctrl+? opens it.
void tastenkuerzel(Gtk::Widget& wurzel, Fertig fertig) {
  KorvellaPage& liste = listenSeite(wurzel);
  wennGezeigt(zeigeTastenkuerzel(liste, liste.einstellungen.aktuelleSprache()), std::move(fertig));
}

void englischeDemoDaten(const std::filesystem::path& verzeichnis) {
  demoDatenSchreiben(verzeichnis);
  PraeferenzSpeicher prefs(verzeichnis / PraeferenzSpeicher::kDateiname);
  prefs.setString(schluessel::kSprache, "en");
}

const Registrierung kuerzelDeutsch({"tastenkuerzel", "Ctrl+?: the keyboard shortcuts in German",
                                    demoDatenSchreiben, [](Gtk::Widget& w, Fertig fertig) {
                                      tastenkuerzel(w, std::move(fertig));
                                    }});

const Registrierung kuerzelEnglisch({"tastenkuerzel_englisch",
                                     "Ctrl+?: the keyboard shortcuts in English",
                                     englischeDemoDaten, [](Gtk::Widget& w, Fertig fertig) {
                                       tastenkuerzel(w, std::move(fertig));
                                     }});

const Registrierung vorschau(
    {"druck_vorschau", "Ctrl+P: the print preview of the shown supermarket's list",
     demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
       // The program's own printing plugin, opened straight into its preview.
       g_autoptr(KorvellaPluginRegistrar) registrar =
           korvella_plugin_registrar_new("korvella_drucken");
       drucken_plugin_register_with_registrar(registrar);
       g_setenv("KORVELLA_DRUCK_VORSCHAU", "1", TRUE);
       listenSeite(wurzel).state().menueGewaehlt(menue::kDrucken);
       auto warten = std::make_shared<sigc::connection>();
       *warten = Glib::signal_timeout().connect(
           [fertig, warten] {
             for (Gtk::Window* w : Gtk::Window::list_toplevels())
               if (w->get_name() == "druck-vorschau" && w->get_mapped()) {
                 Glib::signal_timeout().connect_once(fertig, 300);
                 return false;
               }
             return true;
           },
           20);
     }});

}  // namespace
}  // namespace korvella::screenshots
