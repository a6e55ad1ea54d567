#include "main.hpp"

#include <libintl.h>

#include <exception>
#include <memory>

#include <gtkmm.h>

#include "erscheinungsbild.hpp"
#include "logik/app_einstellungen.hpp"
#include "korvella_app.hpp"
#include "korvella_engine/einstieg.h"
#include "logik/daten_sperre.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/ml_translator.hpp"
#include "thema.hpp"
#include "utils/ui_texte.hpp"
#include "widgets/start_fehler.hpp"

namespace korvella {

namespace {

// The engine's window is plain GTK; gtkmm needs its wrappers set up before the first widget.
void bindungVorbereiten() {
  Gtk::Main::init_gtkmm_internals();
  // Texts built into GTK itself (standard dialogs, tooltips) stay English whatever the
  // desktop's language; the application's own texts follow its language setting.
  bindtextdomain("gtk30", "/nonexistent");
  bindtextdomain("gtk30-properties", "/nonexistent");
  // GLib warns when the name is set twice (a second start inside one test process).
  if (g_strcmp0(g_get_application_name(), "korvella") != 0) Glib::set_application_name("korvella");
  auto einstellungen = Gtk::Settings::get_default();
  // The theme builds on GTK's default whatever the desktop's theme is; light until the setting
  // "Erscheinungsbild" or the desktop asks for dark (Erscheinungsbild switches the variant).
  einstellungen->property_gtk_theme_name() = "Adwaita";
  einstellungen->property_gtk_application_prefer_dark_theme() = false;
  // Focus moving into a selectable text (the start error's file name) must not select it all.
  einstellungen->property_gtk_label_select_on_focus() = false;
}

}  // namespace

void main() {
  bindungVorbereiten();
  eigeneSchriftenLaden(programmDatenVerzeichnis());
  themaLaden(themaDatei());

  Gtk::Widget* wurzel = nullptr;
  // Held for the life of the process; a new start inside the same process (tests) lets go of
  // the old one first.
  static std::unique_ptr<DatenSperre> sperre;
  sperre.reset();
  const auto verzeichnis = datenVerzeichnis();
  sperre = DatenSperre::nehmen(verzeichnis);
  if (!sperre) {
    // Another window owns this data: say so in its language and touch nothing.
    std::string sprache = PraeferenzSpeicher::textNurLesen(
                              verzeichnis / PraeferenzSpeicher::kDateiname, schluessel::kSprache)
                              .value_or("de");
    if (!UiTexte::hatSprache(sprache)) sprache = "de";
    wurzel = Gtk::make_managed<StartFehler>(StartFehler::Texte{
        UiTexte::translate("bereits_geoeffnet_titel", sprache),
        UiTexte::translate("bereits_geoeffnet_hinweis", sprache),
        UiTexte::translate("fenster_schliessen", sprache)});
    korvella_engine_run_app(GTK_WIDGET(wurzel->gobj()));
    return;
  }
  try {
    // The one store of the run; from here on it is handed on, through the settings.
    PraeferenzSpeicher& speicher = PraeferenzSpeicher::instanz();
    MlTranslator::initialize(speicher);
    // The one settings object of the run; pages keep references to it until the process ends.
    static auto* einstellungen = new AppEinstellungen();
    einstellungen->initialisieren(speicher);
    // Light or dark before the first frame; like the settings it lives for the process.
    static auto* erscheinungsbild = new Erscheinungsbild(*einstellungen, dunkelThemaDatei());
    (void)erscheinungsbild;
    wurzel = Gtk::make_managed<KorvellaApp>(*einstellungen);
  } catch (const SpeicherFehler& fehler) {
    // Nothing has been written; say which file is in the way instead of starting empty.
    wurzel = Gtk::make_managed<StartFehler>(fehler.what());
  }
  korvella_engine_run_app(GTK_WIDGET(wurzel->gobj()));
}

}  // namespace korvella

extern "C" __attribute__((visibility("default"))) int korvella_einstieg(const char* const*) {
  try {
    korvella::main();
    return 0;
  } catch (const std::exception& fehler) {
    g_printerr("korvellapp: %s\n", fehler.what());
  } catch (...) {
    g_printerr("korvellapp: unknown failure while starting\n");
  }
  return 1;
}
