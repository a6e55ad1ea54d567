// The exchange dialogs of the shopping list: export options (both modes), the import selection
// (both modes) and the import option dialog, in German and in English.

#include <string>
#include <vector>

#include <glibmm/main.h>
#include <gtkmm.h>

#include "demo_daten.hpp"
#include "korvella_app.hpp"
#include "logik/listen_export.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/austausch_dialoge.hpp"
#include "seiten/korvella_page.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

// Registers the pictures of the exchange dialogs, once per language, while the program loads. For
// each picture a data function fills the directory and sets the language; a show function then
// finds the page through this helper, opens a dialog on it and calls `fertig` when the picture can
// be taken. Dialogs that need input are worked by pressing buttons found by their text, one timed
// step after another. The import dialogs are fed with a file exported from the running store. The
// helper gives nullptr without an app or when another kind of page is showing.
KorvellaPage* seite(Gtk::Widget& wurzel) {
  auto* app = KorvellaApp::von(wurzel);
  return app ? dynamic_cast<KorvellaPage*>(&app->aktuelleSeite()) : nullptr;
}

// Waits 450 ms before `fertig`, so that the dialog opened just before has time to appear.
void spaeter(Fertig fertig) { Glib::signal_timeout().connect_once(fertig, 450); }

// Presses the button below `w` whose label or accessible name is `text`, as a user would.
bool druecken(Gtk::Widget& w, const std::string& text) {
  // A button that does not match falls through to the container branch, since a Gtk::Button can
  // hold children of its own.
  if (auto* b = dynamic_cast<Gtk::Button*>(&w)) {
    bool passt = b->get_label() == text || b->get_accessible()->get_name() == text;
    if (passt) {
      b->clicked();
      return true;
    }
  }
  if (auto* c = dynamic_cast<Gtk::Container*>(&w)) {
    // The children are gathered before any is searched, because a press may rebuild the dialog
    // while forall is still walking it. After a hit the loop returns at once and leaves the
    // remaining pointers alone.
    std::vector<Gtk::Widget*> kinder;
    c->forall([&kinder](Gtk::Widget& k) { kinder.push_back(&k); });
    for (auto* k : kinder)
      if (druecken(*k, text)) return true;
  }
  return false;
}

// Runs `schritte` one after the other, each after the dialog has redrawn.
void nacheinander(KorvellaPage& p, std::vector<std::function<void(Gtk::Widget&)>> schritte, Fertig fertig) {
  // The recursion ends here. Six steps take at least 6 × 150 + 450 = 1350 ms before `fertig` runs.
  if (schritte.empty()) {
    spaeter(fertig);
    return;
  }
  Glib::signal_timeout().connect_once(
      [&p, schritte, fertig]() mutable {
        // The topmost modal is looked up anew for each step. Without one the step is dropped but
        // still removed below, so the chain reaches `fertig` all the same.
        if (Modal* m = p.modale().oben()) schritte.front()(m->inhalt());
        schritte.erase(schritte.begin());
        nacheinander(p, std::move(schritte), fertig);
      },
      150);
}

// The language is written after the demo data, so this choice is the last one to reach the store.
void mitSprache(const std::filesystem::path& v, const char* sprache) {
  demoDatenSchreiben(v);
  PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
  prefs.setString(schluessel::kSprache, sprache);
}

// A file with every section, made from the demo store itself.
std::string beispielDatei(KorvellaPage& p) {
  auto& austausch = AustauschAnsicht::von(p).austausch();
  ExportOptionen o = exportStandardOptionen(austausch.exportQuelle());
  o.standardProdukte = true;
  o.bilder = true;
  // Source and options come from the same page that later imports the text.
  return exportErstellen(austausch.exportQuelle(), o).text;
}

void exportAlle(Gtk::Widget& wurzel, Fertig fertig) {
  if (auto* p = seite(wurzel)) AustauschAnsicht::von(*p).austausch()._exportDialog();
  spaeter(fertig);
}

void exportEinzelne(Gtk::Widget& wurzel, Fertig fertig) {
  auto* p = seite(wurzel);
  if (!p) return fertig();
  AustauschAnsicht::von(*p).austausch()._exportDialog();
  // The button texts come from the page's state, so the same steps work in German and in English.
  const std::string t1 = p->state().text("einzelne_supermaerkte_exportieren");
  const std::string t2 = p->state().text("einzelne_kategorien_exportieren");
  // Each section is first switched by its own button, then two entries are pressed. The category
  // names are read when their step runs; at(2) throws with fewer than three categories.
  nacheinander(*p,
               {[t1](Gtk::Widget& d) { druecken(d, t1); }, [](Gtk::Widget& d) { druecken(d, "Aldi"); },
                [](Gtk::Widget& d) { druecken(d, "Lidl"); }, [t2](Gtk::Widget& d) { druecken(d, t2); },
                [p](Gtk::Widget& d) { druecken(d, p->state()._kategorien.at(0).name); },
                [p](Gtk::Widget& d) { druecken(d, p->state()._kategorien.at(2).name); }},
               fertig);
}

void importAuswahl(Gtk::Widget& wurzel, Fertig fertig) {
  if (auto* p = seite(wurzel)) AustauschAnsicht::von(*p).austausch()._importCsvContent(beispielDatei(*p));
  spaeter(fertig);
}

void importEinzelne(Gtk::Widget& wurzel, Fertig fertig) {
  auto* p = seite(wurzel);
  if (!p) return fertig();
  AustauschAnsicht::von(*p).austausch()._importCsvContent(beispielDatei(*p));
  const std::string t1 = p->state().text("einzelne_supermaerkte_exportieren");
  const std::string t2 = p->state().text("einzelne_kategorien_exportieren");
  nacheinander(*p,
               {[t1](Gtk::Widget& d) { druecken(d, t1); }, [t2](Gtk::Widget& d) { druecken(d, t2); },
                [p](Gtk::Widget& d) { druecken(d, p->state()._kategorien.at(1).name); }},
               fertig);
}

void importOption(Gtk::Widget& wurzel, Fertig fertig) {
  auto* p = seite(wurzel);
  if (!p) return fertig();
  AustauschAnsicht::von(*p).austausch()._importCsvContent(beispielDatei(*p));
  const std::string weiter = p->state().text("weiter");
  // One press on the continue button leads from the selection to the option dialog.
  nacheinander(*p, {[weiter](Gtk::Widget& d) { druecken(d, weiter); }}, fertig);
}

struct Bild {
  const char* name;
  const char* beschreibung;
  // A plain function pointer, so only functions or lambdas without captures fit.
  void (*zeigen)(Gtk::Widget&, Fertig);
};

const Bild kBilder[] = {
    {"austausch_export_alle", "export options: every supermarket and category", exportAlle},
    {"austausch_export_einzelne", "export options: chosen supermarkets and categories", exportEinzelne},
    {"austausch_import_auswahl", "import selection: every section of the file", importAuswahl},
    {"austausch_import_einzelne", "import selection: chosen supermarkets and categories", importEinzelne},
    {"austausch_import_option", "import option: replace or add", importOption},
};

// The value only serves to run the loop at load time. Five pictures in two languages give ten
// registrations, such as "austausch_export_alle_de"; the dark variants refer to these full names,
// language ending included.
const bool registriert = [] {
  for (const auto& b : kBilder) {
    for (const char* sprache : {"de", "en"}) {
      Registrierung({std::string(b.name) + "_" + sprache, std::string(b.beschreibung) + " (" + sprache + ")",
                     [sprache](const std::filesystem::path& v) { mitSprache(v, sprache); }, b.zeigen});
    }
  }
  return true;
}();

}  // namespace
}  // namespace korvella::screenshots
