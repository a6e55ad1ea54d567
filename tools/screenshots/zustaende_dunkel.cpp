// The dark look: the main pages, a dialog, a menu and the help with the setting
// "Erscheinungsbild" on "Dunkel"; the list under a high-contrast inverse GTK theme (the desktop's
// dark wish); and the light look chosen on a desktop whose GTK theme is dark.

#include <filesystem>

#include <glib.h>

#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

// Derives further pictures from ones registered under their own names elsewhere, by changing the
// look and nothing else. The function returned here runs on the data directory: it stores the
// chosen look and, if a theme is given, puts it in the environment before GTK starts. The
// constants below pair such a function with a base name, a suffix and a description, and register
// themselves when they are constructed at load time.
std::function<void(const std::filesystem::path&)> wahl(const char* erscheinungsbild,
                                                        const char* gtkTheme = nullptr) {
  // Both pointers are kept as they are and read later, so callers must pass string literals or
  // other text that lives that long. Without a theme the environment stays untouched, and a
  // GTK_THEME inherited from the shell remains in force.
  return [erscheinungsbild, gtkTheme](const std::filesystem::path& v) {
    PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
    prefs.setString(schluessel::kErscheinungsbild, erscheinungsbild);
    // Read by GTK when it starts, which comes after the data.
    if (gtkTheme != nullptr) g_setenv("GTK_THEME", gtkTheme, TRUE);
  };
}

// `basis` must repeat the name of an existing picture exactly. The description is put together
// from `was`: "shopping list" becomes "shopping list, dark look (Erscheinungsbild: Dunkel)".
AbwandlungRegistrierung dunkel(const char* basis, const char* was) {
  return AbwandlungRegistrierung(
      {basis, "_dunkel", std::string(was) + ", dark look (Erscheinungsbild: Dunkel)",
       wahl("dunkel")});
}

// The constants are never read; constructing them is what counts. They sit in the unnamed
// namespace, so names such as `menue` or `farbe` can be used again in the other files.
const AbwandlungRegistrierung liste = dunkel("einkaufsliste_gefuellt", "shopping list");
const AbwandlungRegistrierung leer = dunkel("einkaufsliste_erster_start", "first start");
const AbwandlungRegistrierung menue = dunkel("einkaufsliste_menue", "the main menu");
const AbwandlungRegistrierung verschieben = dunkel("einkaufsliste_verschieben", "move dialog");
const AbwandlungRegistrierung farbe = dunkel("einkaufsliste_farbdialog", "colour dialog");
const AbwandlungRegistrierung anzahl = dunkel("einkaufsliste_anzahl", "quantity sheet");
const AbwandlungRegistrierung hinzufuegen =
    dunkel("artikel_hinzufuegen_ausgefuellt", "add-article page filled in");
const AbwandlungRegistrierung bearbeiten = dunkel("artikel_bearbeiten_foto", "edit-article page");
const AbwandlungRegistrierung suche = dunkel("artikelsuche_gefiltert", "article search");
const AbwandlungRegistrierung einstellungen = dunkel("einstellungen", "settings page");
// Shares its base with the light variant at the end; the suffixes keep the two apart.
const AbwandlungRegistrierung einstellungenUntenDunkel =
    dunkel("einstellungen_online", "settings page, translator choice");
const AbwandlungRegistrierung notizbuch = dunkel("notizbuch_normal", "notebook page");
const AbwandlungRegistrierung verteilen = dunkel("notizbuch_verteilen", "notebook, distributing");
const AbwandlungRegistrierung verwaltung = dunkel("notizbuch_verwaltung", "notebook management");
const AbwandlungRegistrierung kategorie = dunkel("kategorie_seite_bearbeiten", "category page");
const AbwandlungRegistrierung kategorien = dunkel("kategorien_verwalten", "category management");
const AbwandlungRegistrierung supermaerkte = dunkel("supermarkt_bearbeiten", "supermarket dialog");
const AbwandlungRegistrierung hilfe = dunkel("hilfe_einkaufsliste_de", "help dialog");
const AbwandlungRegistrierung update = dunkel("update_mit_download", "update dialog");
// The base carries "_de" because the exchange dialogs are registered once per language.
const AbwandlungRegistrierung austausch = dunkel("austausch_export_einzelne_de", "export dialog");
const AbwandlungRegistrierung muster = dunkel("thema_muster", "sample page");

// The setting stays on "system" here, so the dark look has to come from the theme.
const AbwandlungRegistrierung kontrast(
    {"einkaufsliste_gefuellt", "_kontrast_invers",
     "shopping list under GTK_THEME=HighContrastInverse: dark, as the desktop asks",
     wahl("system", "HighContrastInverse")});
// The opposite case: setting and theme disagree, and the setting has to win.
const AbwandlungRegistrierung hellAufDunkel(
    {"einkaufsliste_gefuellt", "_hell_auf_dunkel",
     "shopping list, Erscheinungsbild Hell under GTK_THEME=Adwaita:dark: light all the same",
     wahl("hell", "Adwaita:dark")});
const AbwandlungRegistrierung einstellungenHellAufDunkel(
    {"einstellungen_online", "_hell_auf_dunkel",
     "settings page, Erscheinungsbild Hell under GTK_THEME=Adwaita:dark: radios, drop-downs",
     wahl("hell", "Adwaita:dark")});

}  // namespace
}  // namespace korvella::screenshots
