/*
 * Finds the program's assets and hands them to the desktop libraries: fonts to fontconfig and
 * Pango, style sheets to GTK. Both theme paths start from the folder the engine names. A font or
 * style sheet that cannot be loaded is reported on stderr and left out, so the caller carries on
 * without it.
 */
#include "thema.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <filesystem>

#include <gtkmm.h>

#include "korvella_engine/einstieg.h"

namespace korvella {

std::string programmDatenVerzeichnis() {
  const char* daten = korvella_engine_get_daten_pfad();
  // The fallback is relative, so it depends on the working directory.
  return daten ? daten : "data";
}

std::string themaDatei() { return Glib::build_filename(programmDatenVerzeichnis(), "theme.css"); }

std::string dunkelThemaDatei() {
  return Glib::build_filename(programmDatenVerzeichnis(), "theme-dunkel.css");
}

int eigeneSchriftenLaden(const std::string& verzeichnis) {
  namespace fs = std::filesystem;
  // With an error code, a missing folder gives an empty range instead of an exception, and the
  // result is 0.
  std::error_code ec;
  int hinzu = 0;
  for (const auto& eintrag : fs::directory_iterator(fs::path(verzeichnis) / "fonts", ec)) {
    const auto endung = eintrag.path().extension();
    if (endung != ".ttf" && endung != ".otf") continue;
    const auto pfad = eintrag.path().string();
    if (FcConfigAppFontAddFile(FcConfigGetCurrent(),
                               reinterpret_cast<const FcChar8*>(pfad.c_str())) == FcTrue) {
      ++hinzu;
    } else {
      g_printerr("korvellapp: font %s not loaded\n", pfad.c_str());
    }
  }
  // Pango may have read fontconfig's list already (the window exists): let it read it again.
  if (hinzu > 0) {
    // The type check also fails for null, so a font map not built on fontconfig is left alone.
    if (auto* karte = pango_cairo_font_map_get_default(); PANGO_IS_FC_FONT_MAP(karte))
      pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(karte));
  }
  return hinzu;
}

Glib::RefPtr<Gtk::CssProvider> stilLesen(const std::string& datei) {
  auto provider = Gtk::CssProvider::create();
  // Connected before loading, because the errors are emitted while the file is parsed. Sections
  // count lines from 0, hence the + 1.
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
    return {};
  }
  return provider;
}

void themaLaden(const std::string& datei) {
  auto screen = Gdk::Screen::get_default();
  // Without a display there is no screen to attach a provider to.
  if (!screen) return;
  if (auto provider = stilLesen(datei))
    Gtk::StyleContext::add_provider_for_screen(screen, provider,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace korvella
