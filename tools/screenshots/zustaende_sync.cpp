// The settings' sync section (not set up, and set up with a last sync and an error) and the
// share dialog with its QR code.

#include <filesystem>
#include <string>

#include <glibmm/main.h>
#include <gtkmm.h>

#include "korvella_app.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/einstellungen_page.hpp"
#include "seiten/korvella_page.hpp"
#include "demo_daten.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

void ohneAnimation() { Gtk::Settings::get_default()->property_gtk_enable_animations() = false; }

// Demo data with the sync set up against a port of this computer where nothing listens: the
// start's sync fails at once, as it does without a network.
void eingerichtet(const std::filesystem::path& v) {
  demoDatenSchreiben(v);
  PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
  prefs.setString(schluessel::kSyncUrl, "http://127.0.0.1:9/dav/anna/");
  prefs.setString(schluessel::kSyncBenutzer, "anna");
  prefs.setString(schluessel::kSyncLetzte, "2026-12-17 18:42:05");
  GeheimSpeicher(v, GeheimSpeicher::Ort::nurDatei).schreiben(schluessel::kSyncPasswort,
                                                              "korvella-demo-passwort");
}

void teilen(Gtk::Widget& wurzel, Fertig fertig) {
  ohneAnimation();
  listenSeite(wurzel).listeTeilen();
  Glib::signal_timeout().connect_once(fertig, 450);
}

const Registrierung leer({"einstellungen_sync", "settings page, sync section not set up",
                          demoDatenSchreiben, einstellungenEnde});
const Registrierung gesetzt({"einstellungen_sync_eingerichtet",
                             "settings page, sync set up: shortened password, last sync, the "
                             "server unreachable",
                             eingerichtet, einstellungenEnde});
const Registrierung dialog({"teilen_dialog", "share dialog: the list as text and QR code",
                            demoDatenSchreiben, teilen});
const Registrierung leiste({"einkaufsliste_sync", "the list with the sync's state in the app bar",
                            eingerichtet, [](Gtk::Widget&, Fertig f) {
                              Glib::signal_timeout().connect_once(f, 900);
                            }});

}  // namespace
}  // namespace korvella::screenshots
