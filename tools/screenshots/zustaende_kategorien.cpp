// Categories and supermarkets: the category page (new, edited, the translation dialogs), category
// management (list, merge dialogs, import choice) and supermarket management (list, colour
// grid, category order), in German and English, opened from the list screen's menu.

#include <string>

#include <glibmm/main.h>
#include <gtkmm.h>

#include "demo_daten.hpp"
#include "logik/app_einstellungen.hpp"
#include "korvella_app.hpp"
#include "logik/listen_ansicht.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/kategorie_seite.hpp"
#include "seiten/kategorien_verwaltung_seite.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/seiten_register.hpp"
#include "seiten/supermaerkte_verwaltung_seite.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

KorvellaApp* app(Gtk::Widget& wurzel) { return KorvellaApp::von(wurzel); }

// Gives null unless the list page is the current one. The menu and kategorieSeite both start from
// it, so they work only before another page has been opened.
KorvellaPage* liste(Gtk::Widget& wurzel) {
  auto* a = app(wurzel);
  return a && a->seitenAnzahl() > 0 ? dynamic_cast<KorvellaPage*>(&a->aktuelleSeite()) : nullptr;
}

// The opened page is a direct child of the container that the app reports as current. The states
// call this inside a timer, once the page has had time to appear, and skip their step when it
// returns null.
template <typename Seite>
Seite* oben(Gtk::Widget& wurzel) {
  auto* a = app(wurzel);
  if (a == nullptr) return nullptr;
  auto* huelle = dynamic_cast<Gtk::Container*>(&a->aktuelleSeite());
  if (huelle == nullptr) return nullptr;
  for (Gtk::Widget* kind : huelle->get_children())
    if (auto* s = dynamic_cast<Seite*>(kind)) return s;
  return nullptr;
}

// Depth first, the widget itself before its children, so the first match wins. Dialogs are found
// this way only while they sit inside the widget tree that is passed in.
Gtk::Widget* finde(Gtk::Widget& w, const std::string& name) {
  if (w.get_name() == name) return &w;
  if (auto* c = dynamic_cast<Gtk::Container*>(&w))
    for (Gtk::Widget* kind : c->get_children())
      if (Gtk::Widget* f = finde(*kind, name)) return f;
  return nullptr;
}

// Looks for the widget name, not the visible label, so it works in either language. A name that is
// missing or belongs to something other than a button is ignored, because the cast then gives
// null.
void druecken(Gtk::Widget& wurzel, const std::string& name) {
  if (auto* b = dynamic_cast<Gtk::Button*>(finde(wurzel, name))) b->clicked();
}

// Returns at once and runs f a single time from the main loop. Nested calls therefore add up: a
// step followed by a default wait takes about 1200 ms.
void spaeter(std::function<void()> f, unsigned ms = 600) {
  Glib::signal_timeout().connect_once(std::move(f), ms);
}

void englisch(const std::filesystem::path& v) {
  demoDatenSchreiben(v);
  PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
  prefs.setString(schluessel::kSprache, "en");
}

// Does nothing when the list page isn't current. The step that follows then finds no page of its
// type and is skipped, but f is still called.
void menue(Gtk::Widget& wurzel, std::string_view wert) {
  if (auto* p = liste(wurzel)) p->state().menueGewaehlt(std::string(wert));
}

// The category page for the list's first category (edit) or a new one.
void kategorieSeite(Gtk::Widget& wurzel, bool bearbeiten) {
  auto* p = liste(wurzel);
  if (p == nullptr) return;
  auto& s = p->state();
  // An existing category is opened through the list's own edit function. With an empty list the
  // edit request falls through to a new category, so a page opens in either case. The new page's
  // callback drops the result, and the list is not changed by it.
  if (bearbeiten && !s._kategorien.empty()) {
    s._kategorieBearbeiten(s._kategorien.front());
  } else {
    KategorieSeiteAufruf a{std::nullopt, p->einstellungen.mehrsprachig(),
                           p->einstellungen.aktuelleSprache(), [](Kategorie) {}};
    oeffneSeite(SeitenKontext{p->einstellungen, app(wurzel), &p->bestand()}, std::move(a));
  }
}

using Schritt = std::function<void(Gtk::Widget&, Fertig)>;

void zustand(const std::string& name, const char* beschreibung, bool en, Schritt schritt) {
  // Owns the registrations for the rest of the program. It is a local static because zustand is
  // first called during static initialisation, when a namespace-level vector defined further down
  // would not be ready yet.
  static std::vector<std::unique_ptr<Registrierung>> alle;
  alle.push_back(std::make_unique<Registrierung>(
      Zustand{name, beschreibung, en ? englisch : demoDatenSchreiben,
              [schritt](Gtk::Widget& w, Fertig f) {
                // The picture shows the page, not a moment of the cross-fade towards it.
                Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
                schritt(w, std::move(f));
              }}));
}

// The page filled as a user would before saving with languages missing.
void kategorieTeilweise(Gtk::Widget& w) {
  // Fills German and Polish with a name and four products each and leaves the other languages
  // empty, which is the gap the translation dialogs need. Does nothing if the category page isn't
  // on top.
  if (auto* k = oben<KategorieSeite>(w)) {
    auto& z = k->zustand();
    z.setName("de", "Tiefkühl");
    z.setProdukte("de", "Pizza, Spinat, Eis, Pommes");
    z.setName("pl", "Mrożonki");
    z.setProdukte("pl", "Pizza, Szpinak, Lody, Frytki");
    // Index 18 is the nineteenth choice, so the icon list must have at least that many entries.
    // The icon is set through its code point, as a tap on the grid would report it.
    z.iconTippen(KategorieSeiteState::iconWahlen()[18].codePoint);
    // The values went into the state and not into the input fields, so the surface has to be
    // redrawn to show them.
    k->oberflaeche().neuZeichnen();
  }
}

// Called on the spot, so the states are registered before main() runs; the bool is only there to
// trigger that.
const bool registriert = [] {
  // Each state is registered twice, German without a suffix and English with "_en":
  // "kategorie_seite_neu" and "kategorie_seite_neu_en". n refers to s by reference and is used
  // only within the same round; the step lambdas don't capture it, as they run much later.
  for (bool en : {false, true}) {
    const std::string s = en ? "_en" : "";
    auto n = [&s](const char* basis) { return std::string(basis) + s; };
    zustand(n("kategorie_seite_neu"), "category page: a new category, all five languages", en,
            [](Gtk::Widget& w, Fertig f) {
              kategorieSeite(w, false);
              spaeter(f);
            });
    zustand(n("kategorie_seite_bearbeiten"), "category page: the first category, icon chosen", en,
            [](Gtk::Widget& w, Fertig f) {
              kategorieSeite(w, true);
              // The page is looked up only inside the timer, after it has had 600 ms to open. w is
              // captured by reference and must outlive the timers, while f is copied because each
              // timer passes it on.
              spaeter([&w, f] {
                if (auto* k = oben<KategorieSeite>(w)) {
                  k->zustand().iconTippen(KategorieSeiteState::iconWahlen()[5].codePoint);
                  // Scrolled to the icon grid.
                  k->icons().grab_focus();
                }
                spaeter(f, 300);
              });
            });
    zustand(n("kategorie_uebersetzungen_fehlen"),
            "category page: the missing-translations dialog (offline in the picture)", en,
            [](Gtk::Widget& w, Fertig f) {
              kategorieSeite(w, false);
              spaeter([&w, f] {
                kategorieTeilweise(w);
                // Calls the state's save function directly, so no button has to be found. The wait
                // of 5600 ms is the limit of 5 s named below plus the usual 600 ms for the dialog
                // to appear.
                if (auto* k = oben<KategorieSeite>(w)) k->zustand()._speichern();
                // The connectivity test gives up after at most 5 s.
                spaeter(f, 5600);
              });
            });
    zustand(n("kategorie_schritt_dialog"), "category page: the step dialog for English", en,
            [](Gtk::Widget& w, Fertig f) {
              kategorieSeite(w, false);
              spaeter([&w, f] {
                kategorieTeilweise(w);
                // Starts the step-by-step translation directly, without saving first. English
                // comes first in the list, so its dialog is the one in the picture. The name and
                // the four products repeat the German values from kategorieTeilweise, so the
                // dialog fits the page behind it.
                if (auto* k = oben<KategorieSeite>(w))
                  k->zustand()._starteSchrittweiseUebersetzung(
                      {"en", "cs"}, "Tiefkühl", {"Pizza", "Spinat", "Eis", "Pommes"});
                spaeter(f);
              });
            });
    zustand(n("kategorie_fortschritt"), "category page: the automatic translation's progress", en,
            [](Gtk::Widget& w, Fertig f) {
              kategorieSeite(w, false);
              spaeter([&w, f] {
                kategorieTeilweise(w);
                if (auto* k = oben<KategorieSeite>(w)) {
                  // No translation runs; a made-up progress is handed to the surface, so the
                  // picture is the same each time. The division uses floating-point numbers on
                  // purpose of the value: 5.0 / 15.0 is about 0.33, while 5 / 15 in integers would
                  // be 0.
                  FortschrittsAnzeige a{5.0 / 15.0, "\u00DCbersetze Produkte...",
                                        "Produkt 2/4: Spinat"};
                  k->oberflaeche().zeigeFortschritt(a);
                }
                spaeter(f);
              });
            });
    zustand(n("kategorie_anzahl_fehler"), "category page: the product count check after translating",
            en, [](Gtk::Widget& w, Fertig f) {
              kategorieSeite(w, false);
              spaeter([&w, f] {
                // The message is shown directly with a fixed product count, so the check itself
                // never runs. Its title and button come from the page's translations and follow
                // the chosen language.
                if (auto* k = oben<KategorieSeite>(w))
                  k->oberflaeche().zeigeMeldung(
                      {k->zustand().text("fehler"),
                       "Nach der \u00DCbersetzung stimmt die Produktanzahl nicht:\n\nEnglisch: 3 (4)",
                       k->zustand().text("ok")});
                spaeter(f);
              });
            });
    zustand(n("kategorien_verwalten"), "category management: the list", en,
            [](Gtk::Widget& w, Fertig f) {
              // The page is chosen by the id from the page register, the same value the menu uses,
              // so a renamed id needs no change here.
              menue(w, seiten::kKategorien.id);
              spaeter(f);
            });
    zustand(n("kategorien_zusammenfuehren"), "category management: merge, three selected", en,
            [](Gtk::Widget& w, Fertig f) {
              menue(w, seiten::kKategorien.id);
              spaeter([&w, f] {
                if (auto* k = oben<KategorienVerwaltungSeite>(w)) {
                  k->zustand()._kategorienZusammenfuehren();
                  // Ticks the second, first and fourth chip, in that order and not in list order.
                  // An index past the end gives null and is skipped, so a shorter list just
                  // selects fewer. The box is looked up again for each index, so a handler that
                  // rebuilds the chips leaves no stale pointer behind. The widget named
                  // "auswahl-chips" must be a FlowBox.
                  for (int i : {1, 0, 3})
                    if (auto* chips = finde(*k, "auswahl-chips"))
                      if (auto* c = dynamic_cast<Gtk::FlowBox*>(chips)->get_child_at_index(i))
                        if (auto* t = dynamic_cast<Gtk::ToggleButton*>(c->get_child()))
                          t->set_active(true);
                }
                spaeter(f);
              });
            });
    zustand(n("kategorien_zusammenfuehren_name"), "category management: merge, the name dialog",
            en, [](Gtk::Widget& w, Fertig f) {
              menue(w, seiten::kKategorien.id);
              spaeter([&w, f] {
                if (auto* k = oben<KategorienVerwaltungSeite>(w)) {
                  k->zustand()._kategorienZusammenfuehren();
                  // Two chips are ticked before "weiter" is pressed, all in the same callback, so
                  // the name dialog opens on a finished selection. set_active sends the same
                  // toggled signal as a click, which is how the dialog learns of the choice.
                  for (int i : {1, 0})
                    if (auto* chips = finde(*k, "auswahl-chips"))
                      if (auto* c = dynamic_cast<Gtk::FlowBox*>(chips)->get_child_at_index(i))
                        if (auto* t = dynamic_cast<Gtk::ToggleButton*>(c->get_child()))
                          t->set_active(true);
                  druecken(*k, "weiter");
                }
                spaeter(f);
              });
            });
    zustand(n("supermaerkte_verwalten"), "supermarket management: the list", en,
            [](Gtk::Widget& w, Fertig f) {
              menue(w, seiten::kSupermaerkte.id);
              spaeter(f);
            });
    zustand(n("supermarkt_farbraster"), "supermarket management: the add dialog with the colours",
            en, [](Gtk::Widget& w, Fertig f) {
              menue(w, seiten::kSupermaerkte.id);
              spaeter([&w, f] {
                if (auto* k = oben<SupermaerkteVerwaltungSeite>(w)) {
                  k->zustand()._supermarktHinzufuegen();
                  // The entry is searched right after the call, without a timer, so the add dialog
                  // must be built by the time _supermarktHinzufuegen returns. It must also lie
                  // below the management page in the widget tree. If it isn't found, the picture
                  // shows the dialog without a name.
                  if (auto* e = dynamic_cast<Gtk::Entry*>(finde(*k, "supermarkt-name")))
                    e->set_text("Penny");
                }
                spaeter(f);
              });
            });
    zustand(n("supermarkt_bearbeiten"), "supermarket management: the edit dialog", en,
            [](Gtk::Widget& w, Fertig f) {
              menue(w, seiten::kSupermaerkte.id);
              spaeter([&w, f] {
                if (auto* k = oben<SupermaerkteVerwaltungSeite>(w))
                  k->zustand()._supermarktBearbeiten(1);
                spaeter(f);
              });
            });
    zustand(n("supermarkt_reihenfolge"), "supermarket management: the category order dialog", en,
            [](Gtk::Widget& w, Fertig f) {
              menue(w, seiten::kSupermaerkte.id);
              spaeter([&w, f] {
                // Opens the dialog through the state instead of a click on a row, so the picture
                // doesn't depend on where the row's button is. If the management page isn't on top
                // after the wait, the step is skipped and f still ends the state.
                if (auto* k = oben<SupermaerkteVerwaltungSeite>(w))
                  k->zustand()._kategorieReihenfolgeAendern(0);
                spaeter(f);
              });
            });
  }
  return true;
}();

}  // namespace
}  // namespace korvella::screenshots
