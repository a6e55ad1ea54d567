// Pages in windows of other sizes and with texts longer than usual: the main menu in a short
// window, the exchange dialogs and the category page in a tall one, an unfolded row in a narrow
// one, a category named with 300 letters, and the management pages in Polish and English.

#include <string>
#include <vector>

#include <glibmm/main.h>
#include <gtkmm.h>

#include "demo_daten.hpp"
#include "korvella_app.hpp"
#include "logik/app_einstellungen.hpp"
#include "logik/dialog_daten.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/artikel_hinzufuegen_seite.hpp"
#include "seiten/austausch_dialoge.hpp"
#include "seiten/kategorie_seite.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/seiten_register.hpp"
#include "widgets/artikel_zeile.hpp"
#include "widgets/formular_artikel.hpp"
#include "widgets/kategorie_section.hpp"
#include "widgets/listen_app_bar.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

// Returns null without an app, with no page open, or when the current page is something other than
// the list. Callers fetch the pointer before they open another page, since afterwards the list is
// no longer the current one.
KorvellaPage* seite(Gtk::Widget& wurzel) {
  auto* app = KorvellaApp::von(wurzel);
  return app && app->seitenAnzahl() > 0 ? dynamic_cast<KorvellaPage*>(&app->aktuelleSeite()) : nullptr;
}

// Finds a page of the given type among the direct children of the current page's container; deeper
// levels are not searched. Call it from a timer after opening the page, and expect null if another
// page is on top.
template <typename Seite>
Seite* oben(Gtk::Widget& wurzel) {
  auto* app = KorvellaApp::von(wurzel);
  if (app == nullptr) return nullptr;
  auto* huelle = dynamic_cast<Gtk::Container*>(&app->aktuelleSeite());
  if (huelle == nullptr) return nullptr;
  for (Gtk::Widget* kind : huelle->get_children())
    if (auto* s = dynamic_cast<Seite*>(kind)) return s;
  return nullptr;
}

void spaeter(std::function<void()> f, unsigned ms = 500) { Glib::signal_timeout().connect_once(std::move(f), ms); }

// Presses the button below `w` whose label or accessible name is `text`, as a user would.
bool druecken(Gtk::Widget& w, const std::string& text) {
  // A button that doesn't match is still searched as a container, because a GTK button is one too.
  // The first match is pressed and ends the whole search.
  if (auto* b = dynamic_cast<Gtk::Button*>(&w)) {
    if (b->get_label() == text || b->get_accessible()->get_name() == text) {
      b->clicked();
      return true;
    }
  }
  if (auto* c = dynamic_cast<Gtk::Container*>(&w)) {
    std::vector<Gtk::Widget*> kinder;
    // forall also reaches internal children, which get_children leaves out. They are collected
    // before any is visited, so a click handler that adds or removes widgets can't disturb the
    // walk. After a click the recursion returns straight away and the remaining pointers are not
    // touched.
    c->forall([&kinder](Gtk::Widget& k) { kinder.push_back(&k); });
    for (auto* k : kinder)
      if (druecken(*k, text)) return true;
  }
  return false;
}

// The language is stored after the demo data, so it wins over any language the demo data may
// bring.
void mitSprache(const std::filesystem::path& v, const char* sprache) {
  demoDatenSchreiben(v);
  PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
  prefs.setString(schluessel::kSprache, sprache);
}

using Schritt = std::function<void(Gtk::Widget&, Fertig)>;

// A state in a window of its own size: the window is resized first, the page laid out anew.
void zustand(const std::string& name, const std::string& beschreibung, const char* sprache, int breite, int hoehe,
             Schritt schritt) {
  // Keeps the registrations alive until the program ends. As a local static it is set up on the
  // first call, which matters because the calls come during static initialisation. The unique_ptr
  // keeps each Registrierung at its address when the vector grows.
  static std::vector<std::unique_ptr<Registrierung>> alle;
  // The size is appended to the description, as in "an unfolded row in a narrow window (380x700)".
  // The data function stores sprache as a bare pointer and uses it later, so callers must pass a
  // string literal or something that lives as long.
  alle.push_back(std::make_unique<Registrierung>(Zustand{
      name, beschreibung + " (" + std::to_string(breite) + "x" + std::to_string(hoehe) + ")",
      [sprache](const std::filesystem::path& v) { mitSprache(v, sprache); },
      [breite, hoehe, schritt](Gtk::Widget& w, Fertig f) {
        Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
        if (auto* fenster = dynamic_cast<Gtk::Window*>(w.get_toplevel())) fenster->resize(breite, hoehe);
        // resize is only a request that the main loop carries out later. The 300 ms let the new
        // layout settle before the step opens or measures anything. w is held by reference and
        // must outlive the timer.
        spaeter([&w, schritt, f] { schritt(w, f); }, 300);
      }}));
}

void exportEinzelne(Gtk::Widget& w, Fertig f) {
  auto* p = seite(w);
  if (p == nullptr) return f();
  // The button texts are read from the page's own translations, so the two presses below also work
  // in a language other than German. The dialog gets 200 ms to appear before it is searched. A
  // missing dialog or button changes only the picture, since f is called either way.
  AustauschAnsicht::von(*p).austausch()._exportDialog();
  const std::string supermaerkte = p->state().text("einzelne_supermaerkte_exportieren");
  const std::string kategorien = p->state().text("einzelne_kategorien_exportieren");
  spaeter([p, supermaerkte, kategorien, f] {
    if (Modal* m = p->modale().oben()) {
      druecken(m->inhalt(), supermaerkte);
      druecken(m->inhalt(), kategorien);
    }
    spaeter(f);
  }, 200);
}

void menueOeffnen(Gtk::Widget& w, Fertig f) {
  if (auto* p = seite(w)) p->appBar().menue().popover().popup();
  spaeter(f);
}

void zeileAufklappen(Gtk::Widget& w, Fertig f) {
  auto* p = seite(w);
  if (p == nullptr) return f();
  // Looks for the first row on screen, category by category. Each section is asked for every
  // article, and zeile gives null for those it has no row for. If the first section holds only the
  // second article, the first lookup fails and the second one unfolds that row. The return leaves
  // both loops, so exactly one row opens and f is called once.
  for (const auto& k : p->state()._kategorien) {
    KategorieSection* s = p->section(k.id);
    if (s == nullptr) continue;
    for (const auto& a : p->state()._artikel) {
      if (ArtikelZeileWidget* z = s->zeile(a.id)) {
        z->setAusgeklappt(true);
        return spaeter(f);
      }
    }
  }
  f();
}

void kategorieSeite(Gtk::Widget& w, Fertig f) {
  auto* p = seite(w);
  if (p == nullptr) return f();
  // No category is passed, and the callback drops the result, so nothing done on this page reaches
  // the list.
  KategorieSeiteAufruf a{std::nullopt, p->einstellungen.mehrsprachig(), p->einstellungen.aktuelleSprache(),
                         [](Kategorie) {}};
  oeffneSeite(SeitenKontext{p->einstellungen, KorvellaApp::von(w), &p->bestand()}, std::move(a));
  spaeter([&w, f] {
    // Scrolled to the icon grid and the note below it.
    if (auto* k = oben<KategorieSeite>(w)) k->icons().grab_focus();
    spaeter(f, 300);
  });
}

void langerKategorienameOeffnen(Gtk::Widget& w, Fertig f) {
  auto* p = seite(w);
  if (p == nullptr) return f();
  // Static, so the list outlives this function while the page is open. It is filled anew from the
  // page's categories on each call; otherwise a second call would add the long category twice. The
  // page's own list stays as it is.
  static std::vector<Kategorie> kategorien;
  kategorien = p->state()._kategorien;
  Kategorie lang;
  lang.id = "lang";
  lang.name = "Sehr lange Kategorie ";
  while (lang.name.size() < 300) lang.name += "mit einem Namen, der kein Ende nimmt, ";
  // The start has 21 letters and each round adds 38, so the loop ends after eight rounds with 325,
  // which is cut to 300. The text is pure ASCII, so the cut can't split a character.
  lang.name.resize(300);
  kategorien.insert(kategorien.begin(), lang);
  oeffneSeite(SeitenKontext{p->einstellungen, KorvellaApp::von(w)},
              ArtikelHinzufuegenAufruf{p->einstellungen, {"de", "pl", "en", "cs", "nl"}, kategorien});
  spaeter([&w, f] {
    if (auto* s = oben<ArtikelHinzufuegenSeite>(w)) {
      s->formular().name().eingabe().set_text("Aepfel");
      // Index 0 is the long category because it was inserted at the front of the list.
      s->formular().kategorie().auswahl().set_active(0);
    }
    spaeter(f, 300);
  });
}

void verwaltung(Gtk::Widget& w, Fertig f, const char* wert) {
  if (auto* p = seite(w)) p->state().menueGewaehlt(wert);
  spaeter(f, 600);
}

// The lambda is called on the spot, so all states of this file are registered during static
// initialisation. The bool itself carries no information.
const bool registriert = [] {
  zustand("fenster_menue_niedrig", "main menu in a short window: it scrolls", "de", 1280, 500, menueOeffnen);
  zustand("fenster_menue_720", "main menu with every entry down to Drucken", "de", 1280, 720, menueOeffnen);
  zustand("fenster_export_hoch", "export options, chosen supermarkets and categories, tall window", "de", 1280,
          1000, exportEinzelne);
  zustand("fenster_kategorie_seite_breit", "category page: all icons and the note below them", "de", 1280, 1000,
          kategorieSeite);
  zustand("fenster_zeile_schmal", "an unfolded row in a narrow window", "de", 380, 700, zeileAufklappen);
  zustand("fenster_langer_kategoriename", "add-article page with a 300-letter category chosen", "de", 1280, 720,
          langerKategorienameOeffnen);
  zustand("fenster_langer_kategoriename_schmal", "add-article page with a 300-letter category chosen", "de", 380,
          700, langerKategorienameOeffnen);
  // sprache points to string literals, so the pointer that zustand keeps stays valid after the
  // loop. Two languages with two pages each give four states, such as "verwaltung_kategorien_pl".
  for (const char* sprache : {"pl", "en"}) {
    const std::string s = sprache;
    zustand("verwaltung_kategorien_" + s, "category management in " + s, sprache, 1280, 720,
            [](Gtk::Widget& w, Fertig f) { verwaltung(w, f, "kategorien"); });
    zustand("verwaltung_supermaerkte_" + s, "supermarket management in " + s, sprache, 1280, 720,
            [](Gtk::Widget& w, Fertig f) { verwaltung(w, f, "supermaerkte"); });
  }
  return true;
}();

}  // namespace
}  // namespace korvella::screenshots
