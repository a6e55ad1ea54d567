#include "thema.hpp"

#include <gtkmm.h>

#include "korvella_engine/einstieg.h"

namespace korvella {

std::string themaDatei() {
  const char* daten = korvella_engine_get_daten_pfad();
  return Glib::build_filename(daten ? daten : "data", "theme.css");
}

void themaLaden(const std::string& datei) {
  auto screen = Gdk::Screen::get_default();
  if (!screen) return;
  auto provider = Gtk::CssProvider::create();
  provider->signal_parsing_error().connect(
      [](const Glib::RefPtr<const Gtk::CssSection>& abschnitt, const Glib::Error& fehler) {
        g_printerr("korvellapp: %s:%u: %s\n",
                   abschnitt && abschnitt->get_file() ? abschnitt->get_file()->get_path().c_str()
                                                      : "theme",
                   abschnitt ? abschnitt->get_start_line() + 1 : 0, fehler.what().c_str());
      });
  try {
    provider->load_from_path(datei);
  } catch (const Glib::Error& fehler) {
    g_printerr("korvellapp: theme %s not loaded: %s\n", datei.c_str(), fehler.what().c_str());
    return;
  }
  Gtk::StyleContext::add_provider_for_screen(screen, provider,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace korvella
