// The settings page in each translation mode and without "Mehrsprachig", the four help
// dialogs in German and another language, and the update dialog with and without a download.

#include <filesystem>
#include <string>

#include <glibmm/main.h>
#include <gtkmm.h>

#include "korvella_app.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/einstellungen_page.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/hilfe_dialog.hpp"
#include "seiten/update_dialog.hpp"
#include "demo_daten.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

// Pages and dialogs appear without their transitions, so a busy machine never catches them
// half-way.
void spaeter(Fertig fertig) { Glib::signal_timeout().connect_once(fertig, 450); }

// Writes to the default GTK settings object, so the change holds for the whole process and not
// just one widget. The openers call it before they navigate or show a dialog, because a transition
// already running could still end up in the picture.
void ohneAnimation() { Gtk::Settings::get_default()->property_gtk_enable_animations() = false; }

// Demo data plus a few stored settings.
std::function<void(const std::filesystem::path&)> mit(
    std::vector<std::pair<const char*, std::string>> texte,
    std::vector<std::pair<const char*, bool>> schalter = {}) {
  // Both lists are captured by value, since the returned function runs long after mit() and its
  // arguments are gone. The demo data is written first and the settings go on top, so a key set
  // here has the last word. Keys that are not named here keep whatever the demo data or the app's
  // defaults give them.
  return [texte, schalter](const std::filesystem::path& v) {
    demoDatenSchreiben(v);
    PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
    for (const auto& [k, w] : texte) prefs.setString(k, w);
    for (const auto& [k, w] : schalter) prefs.setBool(k, w);
  };
}

// Takes the same route as a choice in the list page's menu, so wurzel must be showing the list
// page when this runs. It returns at once; fertig follows 450 ms later from the main loop.
void einstellungenOeffnen(Gtk::Widget& wurzel, Fertig fertig) {
  ohneAnimation();
  listenSeite(wurzel).state().menueGewaehlt("einstellungen");
  spaeter(fertig);
}


// Each Registrierung in this namespace is a constant whose constructor runs before main(), so a
// state is added by defining one more object. It bundles the name, a description, the function
// that fills the data directory and the function that brings the screen into position.
const Registrierung oben({"einstellungen", "settings page as it opens", demoDatenSchreiben,
                          einstellungenOeffnen});
// Only the translator type is stored here. The translation mode is left alone, so this state
// relies on online being what the app uses without a stored value.
const Registrierung online({"einstellungen_online",
                            "settings page, lower half: translating online, DeepL chosen",
                            mit({{schluessel::kUebersetzerTyp, "deepl"}}), einstellungenUnten});
const Registrierung offline({"einstellungen_offline",
                             "settings page: translating offline, dividers without services",
                             mit({{schluessel::kUebersetzungsModus, "offline"}}),
                             einstellungenUnten});
const Registrierung kategorien(
    {"einstellungen_nur_kategorien", "settings page: categories only, chips sorted A-Z",
     mit({{schluessel::kUebersetzungsModus, "kategorien"}, {schluessel::kChipsSortierung, "aufsteigend"}}),
     einstellungenUnten});
// The empty first list means no text settings; both values are switches and go through setBool. It
// uses the opener without scrolling, so the picture shows the top of the page.
const Registrierung einsprachig(
    {"einstellungen_einsprachig",
     "settings page with Mehrsprachig off: no language switch row, no translator choice",
     mit({}, {{schluessel::kMehrsprachig, false}, {schluessel::kProduktChipsAnzeigen, false}}),
     einstellungenOeffnen});

// When no app belongs to wurzel, no dialog is shown but fertig is still called, so whoever waits
// for this state is not left hanging.
void hilfe(Gtk::Widget& wurzel, HilfeSeite seite, const char* sprache, Fertig fertig) {
  ohneAnimation();
  if (auto* app = KorvellaApp::von(wurzel)) zeigeHilfe(app->aktuelleSeite(), seite, sprache);
  spaeter(fertig);
}

// NAME serves twice: as the identifier of the constant and, turned into a string, as the end of
// the state's name. For example, notizbuch_fr defines a constant notizbuch_fr with the state name
// "hilfe_notizbuch_fr". NAME must therefore be a valid identifier and unique in this namespace.
// Page and language are pasted into the lambda, which captures nothing.
#define KORVELLA_HILFE(NAME, SEITE, SPRACHE, TEXT)                                        \
  const Registrierung NAME({"hilfe_" #NAME, TEXT, demoDatenSchreiben,                    \
                            [](Gtk::Widget& w, Fertig f) { hilfe(w, SEITE, SPRACHE, f); }})

KORVELLA_HILFE(einkaufsliste_de, HilfeSeite::einkaufsliste, "de", "the list's help in German");
KORVELLA_HILFE(einkaufsliste_en, HilfeSeite::einkaufsliste, "en", "the list's help in English");
KORVELLA_HILFE(notizbuch_de, HilfeSeite::notizbuch, "de", "the notebook's help in German");
KORVELLA_HILFE(notizbuch_fr, HilfeSeite::notizbuch, "fr", "the notebook's help in French");
KORVELLA_HILFE(kategorien_de, HilfeSeite::kategorien, "de", "category management help, German");
KORVELLA_HILFE(kategorien_cs, HilfeSeite::kategorien, "cs", "category management help, Czech");
KORVELLA_HILFE(supermaerkte_de, HilfeSeite::supermaerkte, "de", "supermarket help, German");
// hilfe() hands "en" on unchanged, so the choice of German text is made behind zeigeHilfe and not
// here.
KORVELLA_HILFE(supermaerkte_en, HilfeSeite::supermaerkte, "en",
               "supermarket help asked in English: German all the same");
#undef KORVELLA_HILFE

// The version is the same for both states, and only download differs: with std::nullopt the dialog
// gets no address at all. The optional is taken by value and moved into the dialog's data.
void update(Gtk::Widget& wurzel, std::optional<std::string> download, Fertig fertig) {
  ohneAnimation();
  if (auto* app = KorvellaApp::von(wurzel))
    zeigeUpdateDialog(app->aktuelleSeite(), UpdateDialog{"1.0.5", std::move(download)});
  spaeter(fertig);
}

const Registrierung updateMit({"update_mit_download",
                               "update dialog offering a download", demoDatenSchreiben,
                               [](Gtk::Widget& w, Fertig f) {
                                 update(w, "https://example.org/korvellapp-1.0.5.tar.gz", f);
                               }});
const Registrierung updateOhne({"update_ohne_download",
                                "update dialog without a download address: only Später",
                                demoDatenSchreiben, [](Gtk::Widget& w, Fertig f) {
                                  update(w, std::nullopt, f);
                                }});

}  // namespace

namespace {

// Searches depth first and tests a widget before its children, so the first match in that order
// wins when a name occurs twice. GTK reports the class name for a widget that was never given one,
// so a search name should not look like a class name.
Gtk::Widget* benannt(Gtk::Widget& w, const std::string& name) {
  if (w.get_name() == name) return &w;
  if (auto* c = dynamic_cast<Gtk::Container*>(&w))
    for (Gtk::Widget* kind : c->get_children())
      if (Gtk::Widget* f = benannt(*kind, name)) return f;
  return nullptr;
}

// Opens the settings page from the menu and scrolls it: the widget named `ziel` to the top, or
// to the end without one.
void einstellungenGerollt(Gtk::Widget& wurzel, Fertig fertig, std::string ziel) {
  ohneAnimation();
  auto* app = KorvellaApp::von(wurzel);
  // Ends at once, because the timer callback below dereferences app without another test.
  if (app == nullptr) return fertig();
  listenSeite(wurzel).state().menueGewaehlt("einstellungen");
  // The page needs to be built and laid out first: before that, neither the scroll range nor the
  // widget's position has a useful value. With the wait after scrolling, fertig comes about 1350
  // ms after the menu choice.
  Glib::signal_timeout().connect_once(
      [app, fertig, ziel] {
        if (auto* huelle = dynamic_cast<Gtk::Container*>(&app->aktuelleSeite()))
          for (auto* kind : huelle->get_children())
            if (auto* seite = dynamic_cast<EinstellungenPage*>(kind)) {
              auto adj = seite->rollen().get_vadjustment();
              // The end of the page is the starting value, and it stays in force when there is no
              // target, when the target is not found or when its position can't be worked out.
              double wert = adj->get_upper();
              int x = 0;
              int y = 0;
              // y becomes the target's distance from the top of the scrolled child. Taking off 16
              // leaves a small gap above it: a box at y = 640 gives a scroll value of 624.
              if (Gtk::Widget* w = ziel.empty() ? nullptr : benannt(*seite, ziel);
                  w && seite->rollen().get_child() &&
                  w->translate_coordinates(*seite->rollen().get_child(), 0, 0, x, y))
                wert = y - 16;
              // GTK limits the value to the range that can be scrolled, so passing the full upper
              // bound is fine. With an upper bound of 2000 and a visible height of 700 the page
              // stops at 1300.
              adj->set_value(wert);
            }
        spaeter(fertig);
      },
      900);
}

}  // namespace

// The lower half, where the info box and the translator choice are.
void einstellungenUnten(Gtk::Widget& wurzel, Fertig fertig) {
  // The name must match the one the settings page gives its widget. If it doesn't, the page
  // scrolls to its end and shows the same part as einstellungenEnde.
  einstellungenGerollt(wurzel, std::move(fertig), "info-box");
}

// The end of the page, where the sync section is.
void einstellungenEnde(Gtk::Widget& wurzel, Fertig fertig) {
  einstellungenGerollt(wurzel, std::move(fertig), "");
}

}  // namespace korvella::screenshots
